#include <gtest/gtest.h>

#include "Core/GameManager.h"
#include "Core/StandInRun.h"
#include "Data/UserData.h"
#include "Menu/SelectPlayerScript.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/Backend.h"
#include "sdl/GoldenPicture.h"
#include "support/BattleScene.h"

namespace {
class SelectPlayerScreenshotTest : public BattleSceneTest {};
}  // namespace

// The run set-up on the first start, once faded in: the first character open, and a character
// still waiting behind the roster's progress.
TEST_F(SelectPlayerScreenshotTest, TheRunSetUpWithAnOpenAndALockedCharacter) {
    struct Case {
        const char* golden;
        const char* shown;
    };
    for (const Case& c : {Case{"run_setup_unlocked", "LittleMagician"}, Case{"run_setup_locked", "Judge"}}) {
        SCOPED_TRACE(c.golden);
        engine::sdl::Backend backend;
        std::string err;
        ASSERT_TRUE(backend.OpenOffscreen(640, 360, &err)) << err;
        StandInRun::EnsureGameLoaded();
        GameManager& gm = GameManager::Instance();
        gm.MainVersion = 1.6f;
        gm.GameProcess = UserData::getDefaultGameProcess();
        gm.GameProcess.SelectPlayerKey = c.shown;
        MakeScreenshotCamera({0.05f, 0.04f, 0.09f, 1});
        auto* screen = engine::Instantiate(engine::Resources::LoadObject("Menu/SelectPlayer/SelectPlayer"))
                           ->GetComponent<SelectPlayerScript>();
        ASSERT_TRUE(screen);
        screen->Init([](MainMenuStatusEnum) {});
        ASSERT_TRUE(app().RunUntil([screen] { return screen->canOperate; }, 1));
        app().RunFrames(2);
        backend.DrawFrame();
        backend.Present();
        CompareWithGolden(backend, c.golden, TempDir());
        engine::Destroy(screen->gameObject());
        app().RunFrames(1);
        GameManager::ResetForTests();
    }
}
