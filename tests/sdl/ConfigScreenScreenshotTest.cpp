#include <gtest/gtest.h>

#include "Common/Global.h"
#include "Core/GameManager.h"
#include "Core/StandInRun.h"
#include "Data/Local.h"
#include "Menu/ConfigManager.h"
#include "Menu/MainMenuManager.h"
#include "engine/core/Scene.h"
#include "engine/sdl/Backend.h"
#include "sdl/GoldenPicture.h"
#include "support/BattleScene.h"

namespace {
class ConfigScreenScreenshotTest : public BattleSceneTest {};
}  // namespace

// The settings screen over the main scene, opened from the main menu and grown in, on the desktop
// with a few settings away from their defaults.
TEST_F(ConfigScreenScreenshotTest, TheSettingsScreen) {
    engine::sdl::Backend backend;
    std::string err;
    ASSERT_TRUE(backend.OpenOffscreen(640, 360, &err)) << err;
    StandInRun::EnsureGameLoaded();
    ConfigModel& config = GameManager::Instance().Config;
    config.Language = GameLanguage::English;
    config.AudioConfig = 0;
    config.MusicConfig = 7;
    config.SpeedConfig = 2;
    config.FullScreen = 0;
    config.ScreenXSize = 1280;
    config.ScreenYSize = 800;
    Local::ClearCatch();
    ASSERT_TRUE(app().scenes().LoadScene(Global::Scene_Main));
    app().RunFrames(12);
    auto* menu = engine::FindObjectOfType<MainMenuManager>();
    ASSERT_TRUE(menu);
    menu->configGame();
    app().RunFrames(30);
    auto* screen = engine::FindObjectOfType<ConfigManager>();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->Opened());
    backend.DrawFrame();
    backend.Present();
    CompareWithGolden(backend, "config_screen", TempDir());
}
