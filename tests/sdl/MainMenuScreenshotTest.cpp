/*
 * Draws the main menu scene on a 640 x 360 offscreen backend once per language and compares each
 * frame with that language's golden picture. Each pass opens its own backend, loads the game,
 * switches the language and only then loads the scene. It ends by resetting GameManager, so the
 * next pass loads its game after a reset.
 */
#include <gtest/gtest.h>

#include "Common/Global.h"
#include "Core/GameManager.h"
#include "Core/StandInRun.h"
#include "Data/Local.h"
#include "Menu/MainMenuManager.h"
#include "engine/core/Scene.h"
#include "engine/sdl/Backend.h"
#include "sdl/GoldenPicture.h"
#include "support/BattleScene.h"

namespace {
class MainMenuScreenshotTest : public BattleSceneTest {};
}  // namespace

// The shipped main scene with its main menu, once faded in, in each language.
TEST_F(MainMenuScreenshotTest, TheMainMenuInEachLanguage) {
    struct Case {
        const char* golden;
        GameLanguage language;
    };
    const Case cases[] = {
        {"main_menu_english", GameLanguage::English},
        {"main_menu_schinese", GameLanguage::SChinese},
        {"main_menu_tchinese", GameLanguage::TChinese},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        engine::sdl::Backend backend;
        std::string err;
        ASSERT_TRUE(backend.OpenOffscreen(640, 360, &err)) << err;
        StandInRun::EnsureGameLoaded();
        // Set after the game is loaded and before LoadScene, so the menu is built with this
        // language already in place.
        GameManager::Instance().Config.Language = c.language;
        Local::ClearCatch();
        ASSERT_TRUE(app().scenes().LoadScene(Global::Scene_Main));
        app().RunFrames(20);
        ASSERT_TRUE(engine::FindObjectOfType<MainMenuManager>());
        backend.DrawFrame();
        backend.Present();
        CompareWithGolden(backend, c.golden, TempDir());
        GameManager::ResetForTests();
    }
}
