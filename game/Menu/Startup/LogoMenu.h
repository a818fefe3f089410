#pragma once
// The desktop logo scene: loads the game's data and settings, applies the saved window mode,
// starts the music, plays the logo and goes on to the main scene, or to the language choice on
// the first start.
#include "Common/Enums.h"
#include "engine/core/GameObject.h"
#include "engine/time/Routine.h"

namespace engine {
class AudioClip;
}
struct ConfigModel;

class LogoMenu : public engine::Component {
public:
    bool developMode = false;
    GameChannelEnum gameChannel = GameChannelEnum::Steam;
    engine::AudioClip* clip = nullptr;

    static constexpr float kLogoSeconds = 1;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

    // The saved window mode: full screen at 1920 x 1080, or a window of the saved size.
    static void ApplyScreenMode(const ConfigModel& config);

private:
    bool setupDone = false;
    void DesktopSetup();
    engine::Routine LogoSequence();
};
