#pragma once
// The logo scenes of the mobile editions and of the cloud-account desktop edition, and the health
// advisory that opens the iPhoneCN road. Each logo scene starts the core, loads the settings, then
// the texts and balance data through the mobile load chain, shows its logo and goes on along its
// channel's road.
#include "Common/Enums.h"
#include "engine/core/GameObject.h"
#include "engine/time/Routine.h"

namespace engine {
class AudioClip;
class Button;
}  // namespace engine

// "MobileGlobalLogo": the language buttons on the first start, the logo, then the main scene.
class GlobalLogoScript : public engine::Component {
public:
    engine::Ref<engine::GameObject> Logo;
    engine::Ref<engine::GameObject> language;
    engine::Ref<engine::Button> btnCS, btnCT, btnEN;
    bool hited = false;

    static constexpr float kLogoFadeSeconds = 0.5f;
    static constexpr float kLogoSeconds = 1;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void selectLanguage(GameLanguage choice);

private:
    engine::Routine LogoSequence();
};

// "TapLogo": the store-platform edition's logo sequence, then the platform log-in.
class TapLogoScript : public engine::Component {
public:
    engine::AudioClip* clip = nullptr;
    engine::Ref<engine::GameObject> chinaLogo, logo;
    // An advisory panel this scene hides and never shows.
    engine::Ref<engine::GameObject> chinaAlert;
    engine::Ref<engine::Button> btnConfirm, btnCancel;
    bool canOperate = true;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;

private:
    engine::Routine LogoSequence();
};

// "TapChinaAlert": the health advisory of the iPhoneCN road; confirm goes on, cancel quits.
class TapChinaAlertManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> alert;
    engine::Ref<engine::Button> btnConfirm, btnCancel;
    bool canOperate = true;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void confirm();
    void cancel();
};

// "ChinaLogo": the cloud-account edition: sets up the cloud backend, shows the health advisory and
// goes on to the age check when a cloud user is remembered on the device, else to the log-in.
class ChinaLogoScript : public engine::Component {
public:
    bool developMode = false;
    GameChannelEnum gameChannel = GameChannelEnum::SteamCN;
    engine::AudioClip* clip = nullptr;
    engine::Ref<engine::GameObject> chinaLogo, chinaAlert, logo;
    engine::Ref<engine::Button> btnConfirm, btnCancel;
    bool canOperate = true;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void confirm();
    void cancel();
    // The advisory has faded in and its buttons answer.
    bool AdvisoryShown() const { return advisoryShown_; }

private:
    bool advisoryShown_ = false;
    engine::Routine AdvisorySequence();
    engine::Routine ConfirmSequence();
};

// "MobileLogo": a build that starts here: the logo, then the main scene, or the language choice of
// a first start on the global editions.
class MobileLogoScript : public engine::Component {
public:
    bool developMode = false;
    GameChannelEnum gameChannel = GameChannelEnum::Google;
    engine::AudioClip* clip = nullptr;

    static constexpr float kLogoSeconds = 1;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;

private:
    engine::Routine LogoSequence();
};
