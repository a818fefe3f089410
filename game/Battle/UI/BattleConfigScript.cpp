/*
 * Runs the in-battle settings panel from opening to closing. Init holds the pause and plays the
 * opening, then wireButtons connects the handlers and sets opened_, which also admits Escape. From
 * there the processing flag decides what may act: close, collection, quit and abandon claim it and
 * turn down a second request, while a cancel handler, the collection's callback or a refused scene
 * change gives it back. Closing and a confirmed abandonment end in shut; going to the main scene
 * passes through leave.
 */
#include "Battle/UI/BattleConfigScript.h"

#include <algorithm>
#include <string>

#include "Battle/CoreDataSeam.h"
#include "Battle/Manager/BattleManager.h"
#include "Battle/UI/MenuServices.h"
#include "Battle/UI/PanelOrder.h"
#include "Common/Global.h"
#include "Core/GameManager.h"
#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "Data/UserData.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {
constexpr float kOpenScale = 4;

// The delay lets the two masks follow one another: the second starts at 0.1 s, just as the first
// ends.
void fade(engine::Image* image, float to, float delay) {
    if (image) engine::Tween::Alpha(image, to, BattleConfigScript::kFadeSeconds).SetDelay(delay).SetUnscaled();
}

void setShown(engine::Button* button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}

// A volume setting as the panel keeps it: always within 0..10.
int& clamped(int& volume) {
    // Writes the limited value back through the reference, so the config itself is corrected and
    // not just the number shown: a stored 14 becomes 10, a stored -1 becomes 0.
    volume = std::clamp(volume, 0, BattleConfigScript::kVolumeMax);
    return volume;
}
}  // namespace

void BattleConfigScript::Fields(engine::FieldVisitor& v) {
    v("mask1", mask1);
    v("mask2", mask2);
    v("border", border);
    v("btnContinue", btnContinue);
    v("btnLose", btnLose);
    v("btnQuit", btnQuit);
    v("btnCollection", btnCollection);
    v("btnSoundLeft", btnSoundLeft);
    v("btnSoundRight", btnSoundRight);
    v("btnMusicLeft", btnMusicLeft);
    v("btnMusicRight", btnMusicRight);
    v("txtSound", txtSound);
    v("txtMusic", txtMusic);
    v("abandonConfirm", abandonConfirm);
    v("btnConfirmAbandon", btnConfirmAbandon);
    v("btnCancelAbandon", btnCancelAbandon);
    v("quitConfirm", quitConfirm);
    v("btnConfirmQuit", btnConfirmQuit);
    v("btnCancelQuit", btnCancelQuit);
}

void BattleConfigScript::Init(std::function<void()> close, BattleManager* battle) {
    if (abandonConfirm) abandonConfirm->SetActive(false);
    if (quitConfirm) quitConfirm->SetActive(false);
    closeAction = std::move(close);
    BATTLE_MANAGER = battle;
    OverOpenPanels(this);
    // The battle waits while the player is in the menu.
    pause_.Hold();
    // The masks' own alphas are the targets of the opening fades, so they must be read before the
    // loop below zeroes them; read later, both fades would run from 0 to 0.
    const float alpha1 = mask1 ? mask1->color.a : 0;
    const float alpha2 = mask2 ? mask2->color.a : 0;
    for (engine::Image* mask : {mask1.get(), mask2.get()})
        if (mask) mask->SetAlpha(0);
    // Full width and no height, so the tween on Y alone unfolds the panel.
    if (border) border->transform()->setLocalScale({kOpenScale, 0, 0});
    showVolumes();
    fade(mask1.get(), alpha1, 0);
    fade(mask2.get(), alpha2, kFadeSeconds);
    if (!border) {
        wireButtons();
        return;
    }
    // The border is open at 0.1 s, while the second mask fades on until 0.2 s. The buttons are
    // therefore live before the opening has wholly ended, which shut has to allow for.
    engine::Tween::ScaleY(border.get(), kOpenScale, kFadeSeconds).SetUnscaled().OnComplete([this] { wireButtons(); });
}

void BattleConfigScript::wireButtons() {
    // Keeps the handlers from being added twice, which would make one click count as two.
    if (opened_) return;
    opened_ = true;
    auto wire = [this](engine::Button* button, void (BattleConfigScript::*handler)()) {
        if (button) button->onClick.Add([this, handler] { (this->*handler)(); }, this);
    };
    wire(btnContinue.get(), &BattleConfigScript::close);
    wire(btnLose.get(), &BattleConfigScript::abandon);
    wire(btnQuit.get(), &BattleConfigScript::quit);
    wire(btnCollection.get(), &BattleConfigScript::collection);
    wire(btnConfirmAbandon.get(), &BattleConfigScript::confirmAbandon);
    wire(btnCancelAbandon.get(), &BattleConfigScript::cancelAbandon);
    wire(btnConfirmQuit.get(), &BattleConfigScript::confirmQuit);
    wire(btnCancelQuit.get(), &BattleConfigScript::cancelQuit);
    wire(btnSoundLeft.get(), &BattleConfigScript::soundDown);
    wire(btnSoundRight.get(), &BattleConfigScript::soundUp);
    wire(btnMusicLeft.get(), &BattleConfigScript::musicDown);
    wire(btnMusicRight.get(), &BattleConfigScript::musicUp);
}

void BattleConfigScript::Update() {
    if (opened_ && engine::Input::GetKeyUp(engine::KeyCode::Escape)) close();
}

void BattleConfigScript::showVolumes() {
    ConfigModel& config = GameManager::Instance().Config;
    const int sound = clamped(config.AudioConfig);
    const int music = clamped(config.MusicConfig);
    if (txtSound) txtSound->text = std::to_string(sound);
    if (txtMusic) txtMusic->text = std::to_string(music);
    // An arrow disappears at its own end of the range: at 0 just the right one is left, at 10 just
    // the left one.
    setShown(btnSoundLeft.get(), sound > 0);
    setShown(btnSoundRight.get(), sound < kVolumeMax);
    setShown(btnMusicLeft.get(), music > 0);
    setShown(btnMusicRight.get(), music < kVolumeMax);
}

// The step may overshoot for a moment: 10 + 1 gives 11, and showVolumes brings it back to 10 in
// the config. Saving must therefore come after showVolumes, or the overshoot would be stored.
// While processing is set, as under an open confirmation, the volumes stay as they are.
void BattleConfigScript::changeVolume(bool music, int step) {
    if (processing) return;
    ConfigModel& config = GameManager::Instance().Config;
    int& volume = music ? config.MusicConfig : config.AudioConfig;
    volume += step;
    showVolumes();
    UserData::SaveConfig(config);
    if (!music) return;
    if (MainBackManager* back = MainBackHelper::GetMainBack()) back->SetBattleMusic();
}

void BattleConfigScript::close() {
    if (processing || !opened_) return;
    processing = true;
    shut([this] {
        if (closeAction) closeAction();
        PutAwayPanel(gameObject(), kDestroyDelay);
    });
}

void BattleConfigScript::collection() {
    if (processing) return;
    processing = true;
    // The callback may come after the panel is gone, so it holds a Ref and checks it instead of
    // using a bare this.
    engine::Ref<BattleConfigScript> self(this);
    MenuServices::OpenCollection([self] {
        if (self) self->processing = false;
    });
}

void BattleConfigScript::quit() {
    if (processing) return;
    // Claimed before the warning opens and kept while it shows, so neither Escape nor another
    // button can act beneath it. Without a quitConfirm object the panel leaves at once.
    processing = true;
    // The run is saved from its second wave on: before that, leaving loses it, and the player is told.
    if (quitConfirm && !BattleCoreSeam::GetPlayingRecord().GameRunning) {
        quitConfirm->SetActive(true);
        return;
    }
    leave();
}

void BattleConfigScript::confirmQuit() {
    // Processing is already set by quit here, so the visible warning is the guard instead. It is
    // hidden before leave runs, and a second click finds it inactive.
    if (!quitConfirm || !quitConfirm->activeSelf()) return;
    quitConfirm->SetActive(false);
    leave();
}

void BattleConfigScript::cancelQuit() {
    if (!quitConfirm || !quitConfirm->activeSelf()) return;
    quitConfirm->SetActive(false);
    processing = false;
}

void BattleConfigScript::leave() {
    // The change of scene runs on game time, whatever else holds the battle still beneath.
    PanelPause::ReleaseAll();
    // When the jump is accepted, processing stays set and the panel takes no more input during the
    // change. When it is refused, the panel takes its own hold again and becomes usable.
    if (MenuServices::Jump(Global::Scene_Main, true, false)) return;
    pause_.Hold();
    processing = false;
}

void BattleConfigScript::abandon() {
    if (processing) return;
    processing = true;
    if (abandonConfirm) abandonConfirm->SetActive(true);
}

void BattleConfigScript::cancelAbandon() {
    if (!abandonConfirm || !abandonConfirm->activeSelf()) return;
    abandonConfirm->SetActive(false);
    processing = false;
}

void BattleConfigScript::confirmAbandon() {
    if (!abandonConfirm || !abandonConfirm->activeSelf()) return;
    abandonConfirm->SetActive(false);
    shut([this] {
        // The battle ends the run as lost; its dialog lock stays under the result screen.
        if (BATTLE_MANAGER) BATTLE_MANAGER->Abandon();
        PutAwayPanel(gameObject(), kDestroyDelay);
    });
}

void BattleConfigScript::shut(std::function<void()> done) {
    // A close at 0.12 s would meet the second mask's opening fade still running; without the
    // cancel, two tweens would pull the same alpha in opposite directions.
    for (engine::Image* mask : {mask1.get(), mask2.get()})
        if (mask) engine::Tween::CancelTarget(mask);
    fade(mask1.get(), 0, 0);
    fade(mask2.get(), 0, kFadeSeconds);
    // Shared by both ways out: called directly when there is no border, otherwise once the border
    // has folded at 0.1 s. The pause is released first, so done already finds it lifted.
    auto finish = [this, done = std::move(done)] {
        pause_.Release();
        done();
    };
    if (!border) {
        finish();
        return;
    }
    engine::Tween::ScaleY(border.get(), 0, kFadeSeconds).SetUnscaled().OnComplete(std::move(finish));
}

// Covers a panel destroyed without passing through shut, whose hold would otherwise outlast it.
// After a normal close this is a second Release.
void BattleConfigScript::OnDestroy() { pause_.Release(); }

ENGINE_REGISTER_COMPONENT(BattleConfigScript);
