/*
 * Lets the player pick one magazine slot, or two to swap, by borrowing the click handlers of the
 * HUD's slots. Each dialog opens from zero height and hooks the slots only once the opening
 * animation has ended, while Esc already works during it. Every way out unhooks the slots and
 * reports through ChosenAction, guarded by answered_ so that one result is given. The exchange
 * also borrows a HUD button, whose picture and interactable state it puts back before it reports.
 */
#include "Battle/UI/DesktopSlotDialogs.h"

#include "Battle/Manager/BattleManager.h"
#include "Battle/UI/BulletShowScript.h"
#include "Battle/UI/SlotPickDialogScripts.h"
#include "Common/AnimationHelper.h"
#include "Core/GameObjectAudioHelper.h"
#include "Data/Local.h"
#include "Model/Item/BulletBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/audio/Audio.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {
void Shown(engine::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}

void FrameOnSlot(engine::Image* frame, BulletShowScript* slot) {
    if (!frame || !slot) return;
    frame->transform()->setPosition(slot->transform()->position());
    Shown(frame, true);
}

// Zeroes the height and keeps the width and depth, both as the start of the opening and to make a
// closing dialog vanish at once.
void Flatten(engine::Component* dialog) {
    const engine::Vector3 scale = dialog->transform()->localScale();
    dialog->transform()->setLocalScale({scale.x, 0, scale.z});
}
}  // namespace

// ---- one slot ------------------------------------------------------------------------------------------

void ChooseBulletDialogScript::Fields(engine::FieldVisitor& v) {
    v("infotxt", infotxt);
    v("btnCancel", btnCancel);
}

void ChooseBulletDialogScript::Init(BattleManager* battle, const std::string& message, std::function<void(int)> chosen) {
    BATTLE_MANAGER = battle;
    ChosenAction = std::move(chosen);
    if (infotxt) infotxt->text = message;
    Flatten(this);
    AnimationHelper::Height(gameObject(), 1, kOpenSeconds, 0, [this] {
        // Esc may have answered during the 0.1 s opening; hooking the slots now would undo the
        // unhooking that answer did.
        if (answered_) return;
        // The handler is held outside the dialog, so it keeps a Ref and tests it instead of
        // relying on a bare this.
        SetSlotClicks(BATTLE_MANAGER.get(), [self = engine::Ref<ChooseBulletDialogScript>(this)](BulletShowScript* slot) {
            if (self) self->clickAction(slot);
        });
        if (btnCancel) btnCancel->onClick.Add([this] { cancel(); }, this);
    });
}

void ChooseBulletDialogScript::Update() {
    if (!canceling && engine::Input::GetKeyUp(engine::KeyCode::Escape)) {
        canceling = true;
        cancel();
    }
}

// A click on a slot without a bullet is ignored and the dialog stays open.
void ChooseBulletDialogScript::clickAction(BulletShowScript* slot) {
    if (!slot || !MagazineBulletAt(BATTLE_MANAGER.get(), slot->Index)) return;
    answer(slot->Index);
}

// -1 tells the caller that nothing was picked.
void ChooseBulletDialogScript::cancel() { answer(-1); }

// Once: a click and an Esc in one frame must not answer twice.
void ChooseBulletDialogScript::answer(int index) {
    if (answered_) return;
    answered_ = true;
    // Unhooked before the callback, so that handlers the callback may set for a next dialog are
    // not wiped afterwards.
    SetSlotClicks(BATTLE_MANAGER.get(), nullptr);
    if (ChosenAction) ChosenAction(index);
    Flatten(this);
    engine::Destroy(gameObject());
}

// ---- two slots -----------------------------------------------------------------------------------------

void ExchangeBulletDialogScript::Fields(engine::FieldVisitor& v) {
    v("oneBorder", oneBorder);
    v("otherBorder", otherBorder);
    v("infotxt", infotxt);
    v("btnCancel", btnCancel);
    v("selectFirstClip", selectFirstClip);
    v("selectSecondClip", selectSecondClip);
    v("selectNone", selectNone);
    v("selectOneIcon", selectOneIcon);
    v("selectTwoIcon", selectTwoIcon);
}

void ExchangeBulletDialogScript::showOnButton(const std::string& sprite) {
    if (BtnExchange)
        if (auto* image = BtnExchange->GetComponent<engine::Image>()) image->sprite = sprite;
}

void ExchangeBulletDialogScript::Init(BattleManager* battle, std::function<void(bool)> chosen, engine::Button* btnExchange) {
    BATTLE_MANAGER = battle;
    ChosenAction = std::move(chosen);
    BtnExchange = btnExchange;
    // The button's picture must be saved before showOnButton replaces it below, as both ways out
    // restore it from originIcon.
    if (BtnExchange)
        if (auto* image = BtnExchange->GetComponent<engine::Image>()) originIcon = image->sprite;
    if (infotxt) infotxt->text = Local::GetUILocal(Local::UIText::SelectExchangeBullet);
    Shown(oneBorder.get(), false);
    Shown(otherBorder.get(), false);
    Flatten(this);
    AnimationHelper::Height(gameObject(), 1, kOpenSeconds, 0, [this] {
        if (answered_) return;
        SetSlotClicks(BATTLE_MANAGER.get(), [self = engine::Ref<ExchangeBulletDialogScript>(this)](BulletShowScript* slot) {
            if (self) self->clickAction(slot);
        });
        if (btnCancel) btnCancel->onClick.Add([this] { cancel(); }, this);
    });
    showOnButton(selectNone);
    // Locked while the dialog is open; cancel and the end of the exchange unlock it.
    if (BtnExchange) BtnExchange->interactable = false;
}

void ExchangeBulletDialogScript::Update() {
    if (!canceling && canOperate && engine::Input::GetKeyUp(engine::KeyCode::Escape)) {
        canceling = true;
        cancel();
    }
}

// The first pick is kept, and a second pick of the same bullet drops it again. Clicking slots 2,
// 2, 3, 5 sets oneIndex to 2, then -1, then 3, and the last click swaps 3 with 5.
void ExchangeBulletDialogScript::clickAction(BulletShowScript* slot) {
    if (!canOperate || !slot) return;
    BulletBase* bullet = MagazineBulletAt(BATTLE_MANAGER.get(), slot->Index);
    if (!bullet) return;
    if (!oneBullet) {
        oneBullet = bullet;
        oneIndex = slot->Index;
        FrameOnSlot(oneBorder.get(), slot);
        showOnButton(selectOneIcon);
        GameObjectAudioHelper::PlayClipOneShot(this, selectFirstClip);
        return;
    }
    // Compared by instance key, so two separate bullets of the same kind still count as two picks.
    if (oneBullet->ItemInstanceKey == bullet->ItemInstanceKey) {
        oneBullet = nullptr;
        oneIndex = -1;
        Shown(oneBorder.get(), false);
        showOnButton(selectNone);
        GameObjectAudioHelper::PlayClipOneShot(this, selectFirstClip);
        return;
    }
    otherBullet = bullet;
    otherIndex = slot->Index;
    FrameOnSlot(otherBorder.get(), slot);
    // From here neither a click nor Esc has an effect, so the exchange can't be cancelled halfway.
    canOperate = false;
    showOnButton(selectTwoIcon);
    SetSlotClicks(BATTLE_MANAGER.get(), nullptr);
    GameObjectAudioHelper::PlayClipOneShot(this, selectSecondClip);
    engine::Ref<ExchangeBulletDialogScript> self(this);
    // Passed to the exchange as its completion, so the dialog may be gone when it runs; the Ref
    // turns that case into a no-op.
    auto done = [self] {
        if (!self) return;
        self->showOnButton(self->originIcon);
        if (self->BtnExchange) self->BtnExchange->interactable = true;
        // The fade's callback gets its own Ref to the object, which is destroyed only after the
        // 0.2 s fade.
        engine::Ref<engine::GameObject> dialog(self->gameObject());
        AnimationHelper::HideAllUI(self->gameObject(), kFadeOutSeconds, 0, [dialog] {
            if (dialog) engine::Destroy(dialog.get());
        });
        if (!self->answered_) {
            self->answered_ = true;
            if (self->ChosenAction) self->ChosenAction(true);
        }
    };
    if (BATTLE_MANAGER) BATTLE_MANAGER->ExchangeMagazineBullet(oneIndex, otherIndex, done);
    else done();
}

// Drops a first pick without swapping and reports false. It does nothing once the second pick has
// been made.
void ExchangeBulletDialogScript::cancel() {
    if (!canOperate || answered_) return;
    canOperate = false;
    answered_ = true;
    Shown(oneBorder.get(), false);
    Shown(otherBorder.get(), false);
    showOnButton(originIcon);
    if (BtnExchange) BtnExchange->interactable = true;
    SetSlotClicks(BATTLE_MANAGER.get(), nullptr);
    if (ChosenAction) ChosenAction(false);
    Flatten(this);
    engine::Destroy(gameObject());
}

ENGINE_REGISTER_COMPONENT(ChooseBulletDialogScript);
ENGINE_REGISTER_COMPONENT(ExchangeBulletDialogScript);
