#include "Menu/Startup/LogoMenu.h"

#include "Battle/UI/MenuServices.h"
#include "Common/Global.h"
#include "Core/GameManager.h"
#include "Core/GameObjectAudioHelper.h"
#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/App.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/render/Camera.h"

void LogoMenu::Fields(engine::FieldVisitor& v) {
    v("developMode", developMode);
    v("gameChannel", gameChannel);
    v("clip", clip);
}

// The engine has no online services to wait for, so the set-up runs as the scene is built.
void LogoMenu::Awake() { DesktopSetup(); }

void LogoMenu::DesktopSetup() {
    GameManager& gm = GameManager::Instance();
    gm.Init(developMode);
    gm.GameChannel = gameChannel;
    try {
        gm.LoadSource();
    } catch (const std::exception& e) {
        // Damaged content (a cut data file) leaves the game nothing to play: say which and stop.
        engine::Log::Error(std::string("content cannot be read: ") + e.what());
        engine::App::Instance().Fail(std::string("the content cannot be read: ") + e.what());
        return;
    }
    // A size asked for on the command line wins over the saved one.
    if (!engine::CommandLine::Value("--window")) ApplyScreenMode(gm.Config);
    if (MainBackManager* back = MainBackHelper::GetMainBack(this)) back->InitMusic();
    setupDone = true;
}

void LogoMenu::ApplyScreenMode(const ConfigModel& config) {
    if (config.FullScreen == 1) engine::Screen::SetResolution(1920, 1080, true);
    else if (config.ScreenXSize > 0 && config.ScreenYSize > 0)
        engine::Screen::SetResolution(config.ScreenXSize, config.ScreenYSize, false);
}

void LogoMenu::Start() { engine::StartRoutine(this, LogoSequence()); }

engine::Routine LogoMenu::LogoSequence() {
    // The sound's volume and the road both come from the settings the set-up loads.
    auto loaded = [this] { return setupDone; };
    co_await engine::Until(loaded);
    GameObjectAudioHelper::PlayClipOneShot(this, clip);
    co_await engine::Seconds(kLogoSeconds);
    const bool languageSaved = GameManager::Instance().Config.Language != GameLanguage::None;
    MenuServices::Jump(languageSaved ? Global::Scene_Main : Global::Scene_Language, true, false);
}

ENGINE_REGISTER_COMPONENT(LogoMenu);
