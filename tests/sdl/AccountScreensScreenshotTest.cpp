#include <gtest/gtest.h>

#include "Common/Global.h"
#include "Core/GameManager.h"
#include "Core/StandInRun.h"
#include "Data/Local.h"
#include "Menu/ConfigManager.h"
#include "Menu/MainMenuManager.h"
#include "Menu/Startup/CloudAccountScenes.h"
#include "engine/core/Scene.h"
#include "engine/sdl/Backend.h"
#include "sdl/GoldenPicture.h"
#include "support/BattleScene.h"

namespace {
class AccountScreensScreenshotTest : public BattleSceneTest {
protected:
    // The Chinese editions' screens, in the language they always run in.
    void SetUp() override {
        BattleSceneTest::SetUp();
        StandInRun::EnsureGameLoaded();
        GameManager::Instance().Config.Language = GameLanguage::SChinese;
        GameManager::Instance().GameChannel = GameChannelEnum::SteamCN;
        Local::ClearCatch();
    }
};
}  // namespace

// The cloud-account log-in and the identity-card registration as their scenes draw them.
TEST_F(AccountScreensScreenshotTest, TheLogInAndTheRegistration) {
    engine::sdl::Backend backend;
    std::string err;
    ASSERT_TRUE(backend.OpenOffscreen(640, 360, &err)) << err;
    for (const std::string& scene : {Global::Scene_Login, Global::Scene_RegisterCard}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(app().scenes().LoadScene(scene));
        app().RunFrames(2);
        backend.DrawFrame();
        backend.Present();
        CompareWithGolden(backend, "account_" + scene, TempDir());
    }
}

// The settings screen of iPhoneCN: the cloud-save row where the language row stands elsewhere, and
// the account deletion.
TEST_F(AccountScreensScreenshotTest, TheSettingsScreenWithTheCloudSave) {
    engine::sdl::Backend backend;
    std::string err;
    ASSERT_TRUE(backend.OpenOffscreen(640, 360, &err)) << err;
    GameManager::Instance().GameChannel = GameChannelEnum::iPhoneCN;
    ASSERT_TRUE(app().scenes().LoadScene(Global::Scene_Main));
    app().RunFrames(12);
    auto* menu = engine::FindObjectOfType<MainMenuManager>();
    ASSERT_TRUE(menu);
    menu->configGame();
    app().RunFrames(30);
    auto* screen = engine::FindObjectOfType<ConfigManager>();
    ASSERT_TRUE(screen && screen->Opened());
    backend.DrawFrame();
    backend.Present();
    CompareWithGolden(backend, "config_screen_cloud_save", TempDir());
}
