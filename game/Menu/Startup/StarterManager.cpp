#include "Menu/Startup/StarterManager.h"

#include "Common/Global.h"
#include "engine/core/App.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"

void StarterManager::Fields(engine::FieldVisitor& v) { v("channel", channel); }

const std::string& StarterManager::LogoSceneOf(GameChannelEnum c) {
    switch (c) {
        case GameChannelEnum::Steam: return Global::Scene_Logo;
        case GameChannelEnum::TapTap: return Global::Scene_TapLogo;
        case GameChannelEnum::iPhoneCN: return Global::Scene_TapChinaAlert;
        case GameChannelEnum::iPhoneGlobal:
        case GameChannelEnum::Google: return Global::Scene_MobileGlobalLogo;
        default: return Global::Scene_ChinaLogo;
    }
}

std::string StarterManager::FirstLogoScene(GameChannelEnum c) {
    const std::string& logo = LogoSceneOf(c);
    if (logo == Global::Scene_Logo || engine::App::Instance().scenes().HasScene(logo)) return logo;
    engine::Log::Warn("start-up: channel " + EnumName(c) + " has no start-up road of its own in this build (no scene " +
                      logo + "); taking the desktop road");
    return Global::Scene_Logo;
}

void StarterManager::Awake() {
    // The engine's tweens have no fixed room to reserve: they grow as they are started.
    engine::Time::SetTimeScale(1.15f);
    engine::Time::SetTargetFrameRate(60);
    // A channel named on the command line stands in for the scene's, so one build tries every road.
    if (auto name = engine::CommandLine::Value("--channel")) {
        bool known = false;
        for (const auto& [value, n] : engine::EnumNames<GameChannelEnum>::Get())
            if (*name == n) {
                channel = value;
                known = true;
            }
        if (!known) engine::Log::Warn("start-up: unknown channel " + *name + "; keeping " + EnumName(channel));
    }
    // Straight through the engine: the back object and its mask bars do not exist yet.
    engine::App::Instance().scenes().LoadSceneAsync(FirstLogoScene(channel));
}

ENGINE_REGISTER_COMPONENT(StarterManager);
