/*
 * Two dialogs that borrow the HUD's magazine slots as their input. Each Init fills the labels,
 * plays an opening animation and hooks the slot views through SetSlotClicks only when that
 * animation ends. A click is turned back into a bullet by MagazineBulletAt, then framed on its
 * slot and shown as a card by CardAt. The one-slot dialog guards its end with answered_, while the
 * two-slot one also uses canOperate to refuse input once it is confirming or cancelling. The slot
 * clicks are taken away before the caller hears the answer.
 */
#include "Battle/UI/SlotPickDialogScripts.h"

#include "Battle/Manager/BattleManager.h"
#include "Battle/UI/BulletInfoScript.h"
#include "Battle/UI/BulletShowScript.h"
#include "Common/AnimationHelper.h"
#include "Core/GameObjectAudioHelper.h"
#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "Data/Local.h"
#include "Model/Item/BulletBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(MobileChooseBulletDialogScript);
ENGINE_REGISTER_COMPONENT(MobileExchangeBulletDialogScript);

namespace {
using Mode = BulletInfoScript::BulletInfoTypeEnum;

void Shown(engine::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}

void Interactable(engine::Button* b, bool on) {
    if (b) b->interactable = on;
}

// A card of the bullet in the place's stead: under the place's parent, at its position.
BulletInfoScript* CardAt(const engine::Ref<BulletInfoScript>& prefab, engine::Image* place, BulletBase* bullet,
                         Mode mode) {
    // Without a template or a bullet there is no card, and callers keep the null. Without a place
    // the card is still made, but with no parent and at its own position.
    if (!prefab || !bullet) return nullptr;
    engine::Transform* parent = place ? place->transform()->parent() : nullptr;
    BulletInfoScript* card = engine::Instantiate(prefab.get(), parent);
    // Laid out first, so the template's own place does not undo this one.
    if (auto* rect = card->GetComponent<engine::RectTransform>()) rect->Sync();
    if (place) card->transform()->setPosition(place->transform()->position());
    card->Init(bullet, mode);
    return card;
}

void FrameOnSlot(engine::Image* frame, BulletShowScript* slot) {
    if (!frame) return;
    frame->transform()->setPosition(slot->transform()->position());
    Shown(frame, true);
}

void Label(engine::Text* text, const char* key) {
    if (text) text->text = Local::GetUILocal(key);
}

void HideAllInfo() {
    if (MainBackManager* back = MainBackHelper::GetMainBack()) back->HideAllInfo();
}
}  // namespace

BulletBase* MagazineBulletAt(BattleManager* battle, int index) {
    PlayerBase* player = battle ? battle->CurrentPlayer() : nullptr;
    if (!player || index < 0 || index >= static_cast<int>(player->Magazine.size())) return nullptr;
    return player->Magazine[static_cast<size_t>(index)].get();
}

// The walk goes over the bullets in the magazine at this moment, so a bullet that enters later has
// no callback until this is called again.
void SetSlotClicks(BattleManager* battle, const std::function<void(BulletShowScript*)>& action) {
    PlayerBase* player = battle ? battle->CurrentPlayer() : nullptr;
    if (!player) return;
    for (const auto& bullet : player->Magazine)
        if (BulletShowScript* view = BulletShowScript::Of(bullet.get())) view->SetClickAction(action);
}

// ---- one slot ------------------------------------------------------------------------------------------

void MobileChooseBulletDialogScript::Fields(engine::FieldVisitor& v) {
    v("infotxt", infotxt);
    v("selected", selected);
    v("oneBorder", oneBorder);
    v("btnConfirm", btnConfirm);
    v("btnCancel", btnCancel);
    v("confirmTxt", confirmTxt);
    v("cancelTxt", cancelTxt);
    v("infoPrefab", infoPrefab);
}

void MobileChooseBulletDialogScript::Init(BattleManager* battle, const std::string& message,
                                          std::function<void(int)> chosen) {
    Shown(oneBorder.get(), false);
    BATTLE_MANAGER = battle;
    ChosenAction = std::move(chosen);
    if (infotxt) infotxt->text = message;
    Label(confirmTxt.get(), "Setting_Confirm");
    Label(cancelTxt.get(), "Cancel");
    AnimationHelper::HideAllUI(gameObject(), 0, 0);
    // The fade outlives nothing of ours: it may end after the dialog went.
    engine::Ref<MobileChooseBulletDialogScript> self(this);
    // Slots and buttons start to react only when the fade has ended. If the dialog was answered
    // before that, hooking the slots now would leave them waiting for a dialog that is closing.
    AnimationHelper::ShowAllUI(gameObject(), kFadeSeconds, 0, [self] {
        if (!self || self->answered_) return;
        SetSlotClicks(self->BATTLE_MANAGER.get(), [self](BulletShowScript* slot) {
            if (self) self->clickAction(slot);
        });
        if (self->btnCancel) self->btnCancel->onClick.Add([p = self.get()] { p->cancel(); }, self.get());
        if (self->btnConfirm) self->btnConfirm->onClick.Add([p = self.get()] { p->confirm(); }, self.get());
    });
}

// Each valid click replaces the choice, including a click on the slot already chosen, which
// rebuilds its card. Nothing is reported until confirm. An empty slot leaves the earlier choice as
// it was.
void MobileChooseBulletDialogScript::clickAction(BulletShowScript* slot) {
    engine::Log::Info("select");
    if (answered_ || !slot) return;
    BulletBase* bullet = MagazineBulletAt(BATTLE_MANAGER.get(), slot->Index);
    if (!bullet) return;
    // The old card goes at once, with no fade, because the new one takes the same position. Info
    // popups opened from it are closed as well.
    if (info) {
        info->DestroySelf(0, 0);
        HideAllInfo();
    }
    currentIndex = slot->Index;
    // Hiding the place does not disturb the card: CardAt reads only its parent and position, and
    // the card is its sibling, not its child.
    Shown(selected.get(), false);
    FrameOnSlot(oneBorder.get(), slot);
    info = CardAt(infoPrefab, selected.get(), bullet, Mode::ShowBulletInBattle);
}

void MobileChooseBulletDialogScript::confirm() {
    // With no slot chosen, confirm does nothing and the dialog stays open. Otherwise the caller
    // would get -1, which it reads as a cancel.
    if (currentIndex == -1) return;
    answer(currentIndex);
}

void MobileChooseBulletDialogScript::cancel() { answer(-1); }

// Once: a second press in the frame before the dialog goes must not answer again.
void MobileChooseBulletDialogScript::answer(int index) {
    if (answered_) return;
    answered_ = true;
    // The clicks are released before the callback, which may open another dialog that hooks the
    // same slots; releasing them afterwards would strip that dialog's hooks.
    SetSlotClicks(BATTLE_MANAGER.get(), nullptr);
    if (ChosenAction) ChosenAction(index);
    engine::Destroy(gameObject());
}

// ---- two slots -----------------------------------------------------------------------------------------

void MobileExchangeBulletDialogScript::Fields(engine::FieldVisitor& v) {
    v("firstSelect", firstSelect);
    v("secondSelect", secondSelect);
    v("oneBorder", oneBorder);
    v("otherBorder", otherBorder);
    v("infotxt", infotxt);
    v("btnRefresh", btnRefresh);
    v("btnConfirm", btnConfirm);
    v("btnCancel", btnCancel);
    v("refreshTxt", refreshTxt);
    v("confirmTxt", confirmTxt);
    v("cancelTxt", cancelTxt);
    v("selectFirstClip", selectFirstClip);
    v("selectSecondClip", selectSecondClip);
    v("infoPrefab", infoPrefab);
}

void MobileExchangeBulletDialogScript::Init(BattleManager* battle, std::function<void(bool)> chosen,
                                            engine::Button* btnExchange) {
    BATTLE_MANAGER = battle;
    ChosenAction = std::move(chosen);
    BtnExchange = btnExchange;
    if (infotxt) infotxt->text = Local::GetUILocal(Local::UIText::SelectExchangeBullet);
    Label(refreshTxt.get(), "ExchangeReset");
    Label(confirmTxt.get(), "Setting_Confirm");
    Label(cancelTxt.get(), "Cancel");
    Shown(oneBorder.get(), false);
    Shown(otherBorder.get(), false);
    // The dialog starts flat, with its y scale at 0, and opens to height 1; x and z keep the
    // template's values.
    engine::Vector3 scale = transform()->localScale();
    transform()->setLocalScale({scale.x, 0, scale.z});
    // The tween is the dialog's own: it ends with it.
    AnimationHelper::Height(gameObject(), 1, kOpenSeconds, 0, [this] {
        if (answered_) return;
        SetSlotClicks(BATTLE_MANAGER.get(), [self = engine::Ref<MobileExchangeBulletDialogScript>(this)](
                                                BulletShowScript* slot) {
            if (self) self->clickAction(slot);
        });
        if (btnCancel) btnCancel->onClick.Add([this] { cancel(); }, this);
        if (btnConfirm) btnConfirm->onClick.Add([this] { confirm(); }, this);
    });
    Interactable(BtnExchange.get(), false);
    // On a new dialog this sets the empty state: both places visible, both indexes -1, and the
    // confirm and reset buttons disabled.
    refresh();
    if (btnRefresh) btnRefresh->onClick.Add([this] { refresh(); }, this);
}

void MobileExchangeBulletDialogScript::refresh() {
    if (!canOperate) return;
    undo(true);
    undo(false);
    refreshButtons();
}

// A click on a picked bullet takes that pick back, and a click on another one fills the first free
// side. Pick A, then B, then click A: the first side is empty and B stays second. A click on C now
// makes C the first. While both sides are filled, a third bullet changes nothing.
void MobileExchangeBulletDialogScript::clickAction(BulletShowScript* slot) {
    if (!canOperate || !slot) return;
    BulletBase* bullet = MagazineBulletAt(BATTLE_MANAGER.get(), slot->Index);
    if (!bullet) return;
    // Picks are compared by ItemInstanceKey, not by slot index.
    auto is = [bullet](const engine::Ref<BulletBase>& pick) {
        return pick && pick->ItemInstanceKey == bullet->ItemInstanceKey;
    };
    if (!oneBullet) {
        if (is(otherBullet)) cancelSecond();
        else pick(true, bullet, slot);
    } else if (is(oneBullet)) {
        cancelFirst();
    } else if (!otherBullet) {
        pick(false, bullet, slot);
    } else if (is(otherBullet)) {
        cancelSecond();
    }
    refreshButtons();
}

// Bullet, index, frame and card of a side are set together here and cleared together in undo; the
// two must stay in step. The place is hidden because the card stands in its stead.
void MobileExchangeBulletDialogScript::pick(bool first, BulletBase* bullet, BulletShowScript* slot) {
    (first ? oneBullet : otherBullet) = bullet;
    (first ? oneIndex : otherIndex) = slot->Index;
    FrameOnSlot((first ? oneBorder : otherBorder).get(), slot);
    GameObjectAudioHelper::PlayClipOneShot(this, first ? selectFirstClip : selectSecondClip);
    engine::Image* place = (first ? firstSelect : secondSelect).get();
    Shown(place, false);
    (first ? firstInfo : secondInfo) = CardAt(infoPrefab, place, bullet, Mode::ShowAddBullet);
}

void MobileExchangeBulletDialogScript::cancelFirst() { undo(true); }

void MobileExchangeBulletDialogScript::cancelSecond() { undo(false); }

// This is harmless on a side that is already empty, so refresh can call it for both without
// checking. The other side is not touched.
void MobileExchangeBulletDialogScript::undo(bool first) {
    Shown((first ? firstSelect : secondSelect).get(), true);
    engine::Ref<BulletInfoScript>& card = first ? firstInfo : secondInfo;
    if (card) card->DestroySelf(0, 0);
    card = nullptr;
    (first ? oneBullet : otherBullet) = nullptr;
    (first ? oneIndex : otherIndex) = -1;
    Shown((first ? oneBorder : otherBorder).get(), false);
}

void MobileExchangeBulletDialogScript::refreshButtons() {
    Interactable(btnConfirm.get(), oneBullet && otherBullet);
    // Reset is of use from the first pick on, while confirm needs both.
    Interactable(btnRefresh.get(), oneBullet || otherBullet);
}

void MobileExchangeBulletDialogScript::confirm() {
    if (!canOperate || !oneBullet || !otherBullet) return;
    // From here on clicks, reset and cancel are refused, so the two indexes cannot change while
    // the exchange runs.
    canOperate = false;
    SetSlotClicks(BATTLE_MANAGER.get(), nullptr);
    GameObjectAudioHelper::PlayClipOneShot(this, selectSecondClip);
    if (!BATTLE_MANAGER) {
        // No battle to swap in: nothing was exchanged.
        answer(false);
        engine::Destroy(gameObject());
        return;
    }
    engine::Ref<MobileExchangeBulletDialogScript> self(this);
    // The answer waits until the battle reports the exchange as done. Until then the dialog stays
    // up, locked.
    BATTLE_MANAGER->ExchangeMagazineBullet(oneIndex, otherIndex, [self] {
        if (!self) return;
        Interactable(self->BtnExchange.get(), true);
        // The fade's callback holds the game object through a Ref, so it destroys the dialog only
        // if it still exists by then.
        engine::Ref<engine::GameObject> dialog(self->gameObject());
        AnimationHelper::HideAllUI(self->gameObject(), kFadeOutSeconds, 0, [dialog] {
            if (dialog) engine::Destroy(dialog.get());
        });
        self->answer(true);
    });
}

void MobileExchangeBulletDialogScript::cancel() {
    if (!canOperate) return;
    canOperate = false;
    Shown(oneBorder.get(), false);
    Shown(otherBorder.get(), false);
    Interactable(BtnExchange.get(), true);
    // As in the one-slot dialog, the slots are freed before the callback, so hooks set by the
    // caller survive.
    SetSlotClicks(BATTLE_MANAGER.get(), nullptr);
    answer(false);
    engine::Vector3 scale = transform()->localScale();
    transform()->setLocalScale({scale.x, 0, scale.z});
    engine::Destroy(gameObject());
}

// This only reports, once. Unlike the one-slot dialog's answer it does not destroy anything,
// because the callers close the dialog in different ways: at once, or after a fade.
void MobileExchangeBulletDialogScript::answer(bool exchanged) {
    if (answered_) return;
    answered_ = true;
    if (ChosenAction) ChosenAction(exchanged);
}
