#include <gtest/gtest.h>

#include "Battle/UI/BulletShowScript.h"
#include "Core/GameManager.h"
#include "Model/Item/BulletBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/sdl/Backend.h"
#include "sdl/GoldenPicture.h"
#include "support/BattleScene.h"

namespace {
class SlotPickScreenshotTest : public BattleSceneTest {};
}  // namespace

// The delete key's slot pick of the mobile editions over the battle scene, with the second slot
// chosen: its frame on the slot and its card in the dialog.
TEST_F(SlotPickScreenshotTest, TheSlotPickWithASlotChosen) {
    engine::sdl::Backend backend;
    std::string err;
    ASSERT_TRUE(backend.OpenOffscreen(640, 360, &err)) << err;
    OpenBattle();
    GameManager::Instance().GameChannel = GameChannelEnum::Google;
    battle().AddDeleteTimes(1);
    app().RunFrames(60);  // the charge's counter settles
    Release({engine::KeyCode::M});
    app().RunFrames(10);
    BulletBase* second = battle().CurrentPlayer()->Magazine.at(1).get();
    ASSERT_TRUE(second && second->BulletShow);
    Click(second->BulletShow.get());
    app().RunFrames(10);
    backend.DrawFrame();
    backend.Present();
    CompareWithGolden(backend, "slot_pick", TempDir());
}
