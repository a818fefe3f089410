#include <gtest/gtest.h>

#include "Battle/Manager/BattleWaveManager.h"
#include "Battle/UI/BattleEventDialogScript.h"
#include "Core/GameManager.h"
#include "engine/sdl/Backend.h"
#include "sdl/GoldenPicture.h"
#include "support/BattleScene.h"

namespace {
class BattleEventScreenshotTest : public BattleSceneTest {};
}  // namespace

// The shipped first level's battle events after its third wave: the tea rest and the blacksmith
// over the dimmed battle, their figures on the lane below them.
TEST_F(BattleEventScreenshotTest, TheTeaRestAndTheBlacksmithAfterTheThirdWave) {
    engine::sdl::Backend backend;
    std::string err;
    ASSERT_TRUE(backend.OpenOffscreen(640, 360, &err)) << err;
    BattleManager& bm = OpenBattle();
    // The keyword table in the language the texts are read in, as the start-up road leaves it.
    GameManager::Instance().loadKeyword();
    BattleWaveManager& waves = *bm.battleWaveManager;
    waves.CurrentWave = 2;
    const BattleWaveDataBase* events = waves.GetBattleEvents();
    ASSERT_TRUE(events);
    waves.ShowWaveEvent(events, [] {});
    app().RunFrames(60);  // the cards and their figures have appeared
    ASSERT_TRUE(waves.CurrentEventDialog && waves.CurrentEventDialog->canOperate);
    backend.DrawFrame();
    backend.Present();
    CompareWithGolden(backend, "battle_events", TempDir());
}
