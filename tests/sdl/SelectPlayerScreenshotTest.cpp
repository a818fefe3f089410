#include <gtest/gtest.h>

#include "Core/GameManager.h"
#include "Core/StandInRun.h"
#include "Data/UserData.h"
#include "Menu/SelectPlayerScript.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/Backend.h"
#include "sdl/GoldenPicture.h"
#include "sdl/ScreenshotScenes.h"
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
        auto* screen = OpenRunSetUp(app(), c.shown);
        ASSERT_TRUE(screen);
        backend.DrawFrame();
        backend.Present();
        CompareWithGolden(backend, c.golden, TempDir());
        engine::Destroy(screen->gameObject());
        app().RunFrames(1);
        GameManager::ResetForTests();
    }
}
