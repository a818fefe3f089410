/*
 * Leads the mobile editions from launch to the main scene, the log-in or the language choice.
 * Apart from the advisory screen that only quits or goes on, each Start sets up GameManager and
 * its channel, starts the music and has the settings loaded before MobileLoad::Chain runs, as the
 * chain depends on them. Three of the scenes load first and play their logo from the chain's
 * continuation; GlobalLogoScript shows its logo first and loads afterwards. Continuations that
 * touch a component hold a Ref and test it, since the scene may have gone by then.
 */
#include "Menu/Startup/MobileLogoScenes.h"

#include <cstdio>

#include "Battle/UI/MenuServices.h"
#include "Common/AnimationHelper.h"
#include "Common/Global.h"
#include "Core/GameManager.h"
#include "Core/GameObjectAudioHelper.h"
#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "Data/UserData.h"
#include "Menu/Startup/MobileLoad.h"
#include "Menu/Startup/ServiceConfig.h"
#include "engine/audio/Audio.h"
#include "engine/core/App.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/platform/CloudBackend.h"
#include "engine/render/Camera.h"
#include "engine/services/Clock.h"
#include "engine/ui/Selectable.h"

namespace {

// Zero time and zero delay, for setting the first picture of a scene without a visible fade.
void HideAtOnce(engine::GameObject* obj) {
    if (obj) AnimationHelper::HideAllUI(obj, 0, 0);
}
void ShowAtOnce(engine::GameObject* obj) {
    if (obj) AnimationHelper::ShowAllUI(obj, 0, 0);
}
// Without an object to fade, done still runs, at once, so steps that hang on it are not lost when
// the scene leaves the object out.
void FadeIn(engine::GameObject* obj, float time, float delay, AnimationHelper::Action done = {}) {
    if (obj) AnimationHelper::ShowAllUI(obj, time, delay, std::move(done));
    else if (done) done();
}
void FadeOut(engine::GameObject* obj, float time, float delay = 0) {
    if (obj) AnimationHelper::HideAllUI(obj, time, delay);
}
void StartMusic(engine::Component* owner) {
    if (MainBackManager* back = MainBackHelper::GetMainBack(owner)) back->InitMusic();
}
// Goes straight to the scene loader, while JumpTo below goes through MenuServices; the scenes here
// use one or the other.
void LoadDirectly(const std::string& scene) { engine::App::Instance().scenes().LoadSceneAsync(scene); }
void JumpTo(const std::string& scene) { MenuServices::Jump(scene, true, false); }
void Wire(engine::Button* button, engine::Component* owner, std::function<void()> handler) {
    if (button) button->onClick.Add(std::move(handler), owner);
}
// The Chinese editions read their texts in Simplified Chinese whatever was saved before.
void SettingsInSimplifiedChinese() {
    GameManager& gm = GameManager::Instance();
    gm.ConfigPreInit();
    // Set after ConfigPreInit, which loads the saved settings, and before the caller starts the
    // chain, which reads the texts of the saved language.
    gm.Config.Language = GameLanguage::SChinese;
    UserData::SaveConfig(gm.Config);
}

}  // namespace

// ---- MobileGlobalLogo ----------------------------------------------------------------------------

void GlobalLogoScript::Fields(engine::FieldVisitor& v) {
    v("Logo", Logo);
    v("language", language);
    v("btnCS", btnCS);
    v("btnCT", btnCT);
    v("btnEN", btnEN);
}

void GlobalLogoScript::Start() {
    GameManager& gm = GameManager::Instance();
    gm.Init(false);
    gm.GameChannel = GameChannelEnum::Google;
    StartMusic(this);
    gm.ConfigPreInit();
    HideAtOnce(Logo.get());
    // A saved language skips the choice. The buttons are wired only on the other path, where the
    // sequence waits for selectLanguage to start it.
    if (gm.Config.Language != GameLanguage::None) {
        HideAtOnce(language.get());
        engine::StartRoutine(this, LogoSequence());
        return;
    }
    ShowAtOnce(language.get());
    Wire(btnCS.get(), this, [this] { selectLanguage(GameLanguage::SChinese); });
    Wire(btnCT.get(), this, [this] { selectLanguage(GameLanguage::TChinese); });
    Wire(btnEN.get(), this, [this] { selectLanguage(GameLanguage::English); });
}

void GlobalLogoScript::selectLanguage(GameLanguage choice) {
    // Only the first choice counts; a second click would start another sequence and with it a
    // second load chain.
    if (hited) return;
    hited = true;
    HideAtOnce(language.get());
    GameManager& gm = GameManager::Instance();
    gm.Config.Language = choice;
    // Saved before the sequence starts, because the load chain at its end reads the texts of the
    // saved language.
    UserData::SaveConfig(gm.Config);
    engine::StartRoutine(this, LogoSequence());
}

engine::Routine GlobalLogoScript::LogoSequence() {
    co_await engine::EndOfFrame();
    if (GameManager::Instance().GameChannel == GameChannelEnum::Google) {
        FadeIn(Logo.get(), kLogoFadeSeconds, 0);
        // Counted from the start of the fade, which is not waited for, so kLogoSeconds includes
        // the fade-in time.
        co_await engine::Seconds(kLogoSeconds);
    }
    // The continuation needs nothing from this component, so it captures nothing; the chain itself
    // checks that the owner is still there.
    MobileLoad::Chain(this, false, [] { JumpTo(Global::Scene_Main); });
}

// ---- TapLogo -------------------------------------------------------------------------------------

void TapLogoScript::Fields(engine::FieldVisitor& v) {
    v("clip", clip);
    v("chinaLogo", chinaLogo);
    v("logo", logo);
    v("chinaAlert", chinaAlert);
    v("btnConfirm", btnConfirm);
    v("btnCancel", btnCancel);
}

void TapLogoScript::Start() {
    GameManager& gm = GameManager::Instance();
    gm.Init(false);
    // Also on the iPhoneCN road: from here on the game runs as the store-platform edition.
    gm.GameChannel = GameChannelEnum::TapTap;
    engine::Log::Info("channel: " + EnumName(gm.GameChannel));
    StartMusic(this);
    HideAtOnce(chinaAlert.get());
    HideAtOnce(logo.get());
    SettingsInSimplifiedChinese();
    engine::Ref<TapLogoScript> self(this);
    // The first logo stays on screen for as long as the loading takes, and the timed sequence
    // starts only afterwards.
    MobileLoad::Chain(this, false, [self] {
        if (self) engine::StartRoutine(self.get(), self->LogoSequence());
    });
}

engine::Routine TapLogoScript::LogoSequence() {
    GameObjectAudioHelper::PlayClipOneShot(this, clip);
    co_await engine::Seconds(1);
    FadeOut(chinaLogo.get(), 0.2f);
    co_await engine::Seconds(0.2f);
    FadeIn(logo.get(), 0.2f, 0.2f);
    co_await engine::Seconds(1);
    FadeOut(logo.get(), 0.2f);
    co_await engine::Seconds(0.2f);
    LoadDirectly(Global::Scene_TapLogin);
}

// ---- TapChinaAlert -------------------------------------------------------------------------------

void TapChinaAlertManager::Fields(engine::FieldVisitor& v) {
    v("alert", alert);
    v("btnConfirm", btnConfirm);
    v("btnCancel", btnCancel);
}

void TapChinaAlertManager::Start() {
    Wire(btnCancel.get(), this, [this] { cancel(); });
    Wire(btnConfirm.get(), this, [this] { confirm(); });
}

void TapChinaAlertManager::cancel() {
    if (!canOperate) return;
    canOperate = false;
    engine::App::Instance().Quit();
}

// Shares canOperate with cancel, so whichever button is pressed first decides and the other does
// nothing.
void TapChinaAlertManager::confirm() {
    if (!canOperate) return;
    if (alert) alert->SetActive(false);
    canOperate = false;
    LoadDirectly(Global::Scene_TapLogo);
}

// ---- ChinaLogo -----------------------------------------------------------------------------------

void ChinaLogoScript::Fields(engine::FieldVisitor& v) {
    v("developMode", developMode);
    v("gameChannel", gameChannel);
    v("clip", clip);
    v("chinaLogo", chinaLogo);
    v("chinaAlert", chinaAlert);
    v("logo", logo);
    v("btnConfirm", btnConfirm);
    v("btnCancel", btnCancel);
}

namespace {
// Fields are padded with zeros, so month 3 is written 03 and log lines stay aligned. An ordinary
// date takes 19 characters, well within the buffer, and snprintf would cut a longer one.
std::string LocalNow() {
    const auto t = engine::Clock::ToLocal(engine::Clock::Now());
    char text[32];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return text;
}
}  // namespace

// The cloud is initialised before the load chain starts, because ConfirmSequence, which follows
// the loading, asks it for the remembered user.
void ChinaLogoScript::Start() {
    HideAtOnce(chinaAlert.get());
    HideAtOnce(logo.get());
    GameManager& gm = GameManager::Instance();
    gm.Init(developMode);
    gm.GameChannel = gameChannel;
    StartMusic(this);

    const ServiceConfig services = ServiceConfig::Read();
    services.WarnAbout("cloud");
    engine::CloudBackend& cloud = engine::CloudBackend::Instance();
    cloud.Initialize({services.cloudAppId, services.cloudAppKey, services.cloudServer, services.caFile});
    // The hook captures nothing of this scene, so it does not depend on the component still being
    // there when a message arrives.
    cloud.SetLogHook([](engine::CloudLogLevel level, const std::string& message) {
        switch (level) {
            // Debug messages share the Info log, and the prefix tells them apart; other levels are
            // logged as they come, without prefix or time.
            case engine::CloudLogLevel::Debug: engine::Log::Info("[DEBUG] " + LocalNow() + " " + message); break;
            case engine::CloudLogLevel::Warn: engine::Log::Warn("[WARNING] " + LocalNow() + " " + message); break;
            case engine::CloudLogLevel::Error: engine::Log::Error("[ERROR] " + LocalNow() + " " + message); break;
            default: engine::Log::Info(message); break;
        }
    });

    SettingsInSimplifiedChinese();
    engine::Ref<ChinaLogoScript> self(this);
    MobileLoad::Chain(this, developMode, [self] {
        if (self) engine::StartRoutine(self.get(), self->AdvisorySequence());
    });
}

engine::Routine ChinaLogoScript::AdvisorySequence() {
    co_await engine::Seconds(1);
    FadeOut(chinaLogo.get(), 0.2f);
    engine::Ref<ChinaLogoScript> self(this);
    // The buttons are wired only when the fade-in is done, so a click on the half-visible advisory
    // neither confirms nor quits.
    FadeIn(chinaAlert.get(), 0.2f, 0.2f, [self] {
        if (!self) return;
        self->advisoryShown_ = true;
        Wire(self->btnCancel.get(), self.get(), [s = self.get()] { s->cancel(); });
        Wire(self->btnConfirm.get(), self.get(), [s = self.get()] { s->confirm(); });
    });
}

void ChinaLogoScript::cancel() {
    if (!canOperate) return;
    canOperate = false;
    engine::App::Instance().Quit();
}

// The gate is closed for good here: the sequence ends in a scene change, so nothing opens it
// again.
void ChinaLogoScript::confirm() {
    if (!canOperate) return;
    canOperate = false;
    engine::StartRoutine(this, ConfirmSequence());
}

engine::Routine ChinaLogoScript::ConfirmSequence() {
    GameObjectAudioHelper::PlayClipOneShot(this, clip);
    FadeOut(chinaAlert.get(), 0.2f, 0.2f);
    FadeIn(logo.get(), 0.2f, 0.2f);
    co_await engine::Seconds(1);
    engine::Ref<ChinaLogoScript> self(this);
    // The routine ends right after this call, so the callback needs its own Ref to learn whether
    // the scene is still there.
    engine::CloudBackend::Instance().CurrentUser([self](std::optional<engine::CloudUser> user, const std::string& error) {
        if (!self) return;
        // A question that fails is answered as "nobody": the log-in says what the backend says,
        // where the logo would stand for good.
        if (!error.empty()) engine::Log::Warn("start-up: the remembered cloud user cannot be asked for: " + error);
        // A remembered user skips the log-in scene and with it the copying of the cloud record, so
        // the local saves stay as they are.
        JumpTo(user ? Global::Scene_CheckAge : Global::Scene_Login);
    });
}

// ---- MobileLogo ----------------------------------------------------------------------------------

void MobileLogoScript::Fields(engine::FieldVisitor& v) {
    v("developMode", developMode);
    v("gameChannel", gameChannel);
    v("clip", clip);
}

// The engine has no online services to wait for, so the set-up runs as the scene starts.
void MobileLogoScript::Start() {
    GameManager& gm = GameManager::Instance();
    gm.Init(developMode);
    gm.GameChannel = gameChannel;
    // A size asked for on the command line wins, as on the desktop logo.
    if (!engine::CommandLine::Value("--window")) engine::Screen::SetResolution(1920, 1080, true);
    StartMusic(this);
    // The settings have to be in memory before the chain starts, and LogoSequence later reads the
    // language from them.
    gm.ConfigPreInit();
    engine::Ref<MobileLogoScript> self(this);
    MobileLoad::Chain(this, developMode, [self] {
        if (self) engine::StartRoutine(self.get(), self->LogoSequence());
    });
}

engine::Routine MobileLogoScript::LogoSequence() {
    GameObjectAudioHelper::PlayClipOneShot(this, clip);
    co_await engine::Seconds(kLogoSeconds);
    const GameManager& gm = GameManager::Instance();
    // A Chinese edition goes to the main scene even with no language saved. Another edition does
    // so only with a saved one; with None it goes to the language choice.
    const bool straight = gm.ChineseVersion() || gm.Config.Language != GameLanguage::None;
    JumpTo(straight ? Global::Scene_Main : Global::Scene_Language);
}

ENGINE_REGISTER_COMPONENT(GlobalLogoScript);
ENGINE_REGISTER_COMPONENT(TapLogoScript);
ENGINE_REGISTER_COMPONENT(TapChinaAlertManager);
ENGINE_REGISTER_COMPONENT(ChinaLogoScript);
ENGINE_REGISTER_COMPONENT(MobileLogoScript);
