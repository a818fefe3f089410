#pragma once
// The settings panel over the battle: sound and music volumes in steps of 1, the collection book,
// leaving to the main scene (after a warning while the run is not saved yet) and abandoning the
// run after a confirmation. The battle stands still (time scale 0) while it is open, so the panel
// animates on unscaled time.
#include <functional>

#include "Common/PanelPause.h"
#include "engine/core/GameObject.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class BattleManager;

class BattleConfigScript : public engine::Component {
public:
    static constexpr float kFadeSeconds = 0.1f;
    static constexpr float kDestroyDelay = 0.5f;
    static constexpr int kVolumeMax = 10;

    engine::Ref<engine::Image> mask1, mask2;
    engine::Ref<engine::GameObject> border;
    engine::Ref<engine::Button> btnContinue, btnLose, btnQuit, btnCollection;
    engine::Ref<engine::Button> btnSoundLeft, btnSoundRight, btnMusicLeft, btnMusicRight;
    engine::Ref<engine::Text> txtSound, txtMusic;
    engine::Ref<engine::GameObject> abandonConfirm;
    engine::Ref<engine::Button> btnConfirmAbandon, btnCancelAbandon;
    // The warning that leaving now loses the run, which is saved only from its second wave on.
    engine::Ref<engine::GameObject> quitConfirm;
    engine::Ref<engine::Button> btnConfirmQuit, btnCancelQuit;

    std::function<void()> closeAction;
    bool processing = false;
    engine::Ref<BattleManager> BATTLE_MANAGER;

    void Fields(engine::FieldVisitor& v) override;
    void Init(std::function<void()> close, BattleManager* battle);
    void Update() override;
    void OnDestroy() override;

    // The buttons' handlers.
    void close();
    void collection();
    void quit();
    void abandon();
    void confirmAbandon();
    void cancelAbandon();
    void confirmQuit();
    void cancelQuit();
    void soundDown() { changeVolume(false, -1); }
    void soundUp() { changeVolume(false, 1); }
    void musicDown() { changeVolume(true, -1); }
    void musicUp() { changeVolume(true, 1); }

    // The buttons are live once the panel has opened.
    bool Opened() const { return opened_; }

private:
    bool opened_ = false;
    PanelPause pause_;
    void wireButtons();
    void leave();
    void showVolumes();
    void changeVolume(bool music, int step);
    // Masks out and panel shut, then done runs (with the battle moving again).
    void shut(std::function<void()> done);
};
