/*
 * Shows the bullets or relics of a battle as a grid of slots, with an info card for the slot under
 * the pointer. A bag's Init stores the finish action, fills the slots and calls open, which fades
 * the mask in and grows the panel. Slots report the pointer entering and leaving to pointAction,
 * which swaps the card while canOperate is true. close shuts that gate, removes the card, shrinks
 * the panel and tells the opener through finishAction. The slots are built once, so later changes
 * to the battle's lists do not appear in an open viewer.
 */
#include "Battle/UI/BagViewerScripts.h"

#include "Battle/Manager/BattleManager.h"
#include "Battle/UI/BulletInfoScript.h"
#include "Battle/UI/PanelOrder.h"
#include "Battle/UI/QualityRing.h"
#include "Battle/UI/RemainsInfoScript.h"
#include "Common/AnimationHelper.h"
#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "Data/Local.h"
#include "Model/Item/BulletBase.h"
#include "Model/Item/RemainsBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(BulletBagSlotScript);
ENGINE_REGISTER_COMPONENT(RemainsBagSlotScript);
ENGINE_REGISTER_COMPONENT(BulletBagScript);
ENGINE_REGISTER_COMPONENT(RemainsBagScript);

namespace {
void Shown(engine::Component* c, bool shown) {
    // The null check lets a slot template leave out its marks.
    if (c) c->gameObject()->SetActive(shown);
}

// One slot per item, in order, from the viewer's template (a bare one when it names none), at
// scale 1 in the container.
template <class Slot, class Items, class Hover>
void FillSlots(std::vector<engine::Ref<Slot>>& list, const Items& items, const engine::Ref<Slot>& prefab,
               engine::GameObject* container, Hover hover) {
    engine::Transform* parent = container ? container->transform() : nullptr;
    for (const auto& item : items) {
        // Empty references get no slot, so the slot list can be shorter than the item list and
        // their indices need not match.
        if (!item) continue;
        // A bare slot has no images wired, which is why the slots' Init methods test each image
        // before using it.
        Slot* slot = prefab ? engine::Instantiate(prefab.get(), parent)
                            : engine::CreateGameObject("Slot", parent)->template AddComponent<Slot>();
        slot->transform()->setLocalScale({1, 1, 1});
        slot->Init(item.get(), hover);
        list.emplace_back(slot);
    }
}
}  // namespace

// ---- slots ---------------------------------------------------------------------------------------------

void BulletBagSlotScript::Fields(engine::FieldVisitor& v) {
    v("icon", icon);
    v("star", star);
    v("noTrip", noTrip);
    v("qualityFrame", qualityFrame);
}

void BulletBagSlotScript::Init(BulletBase* bullet, Action hover) {
    Bullet = bullet;
    action = std::move(hover);
    // The hover action is already stored, so a slot without a bullet still reports the pointer;
    // pointAction then closes the old card and opens none.
    if (!bullet) return;
    if (icon) icon->sprite = bullet->Icon();
    // The two marks exclude each other: level 1 shows the star, level -1 shows noTrip, and level 0
    // shows neither.
    Shown(star.get(), bullet->UpgradeLevel == 1);
    Shown(noTrip.get(), bullet->UpgradeLevel == -1);
    if (qualityFrame) {
        qualityFrame->sprite = QualityRing(bullet->itemQuality);
        // A quality without a ring sprite hides the frame rather than leaving an image with
        // nothing to draw.
        Shown(qualityFrame.get(), !qualityFrame->sprite.empty());
    }
}

void BulletBagSlotScript::OnPointerEnter(engine::PointerEventData&) {
    if (action) action(this, true);
}

void BulletBagSlotScript::OnPointerExit(engine::PointerEventData&) {
    if (action) action(this, false);
}

void RemainsBagSlotScript::Fields(engine::FieldVisitor& v) { v("icon", icon); }

void RemainsBagSlotScript::Init(RemainsBase* remains, Action hover) {
    Remains = remains;
    action = std::move(hover);
    if (remains && icon) icon->sprite = remains->Icon();
}

void RemainsBagSlotScript::OnPointerEnter(engine::PointerEventData&) {
    if (action) action(this, true);
}

void RemainsBagSlotScript::OnPointerExit(engine::PointerEventData&) {
    if (action) action(this, false);
}

// ---- the viewer ----------------------------------------------------------------------------------------

void BagViewerBase::Fields(engine::FieldVisitor& v) {
    v("canvas", canvas);
    v("mask", mask);
    v("border", border);
    v("container", container);
    v("btnClose", btnClose);
    v("titleTxt", titleTxt);
    v("closeTxt", closeTxt);
}

void BagViewerBase::open(const char* titleKey) {
    if (titleTxt) titleTxt->text = Local::GetUILocal(titleKey);
    if (closeTxt) closeTxt->text = Local::GetUILocal("BagClose");
    OverOpenPanels(this);
    // A viewer may open over a paused game (a tip, a dialog's bag button): it moves on real time.
    AnimationHelper::Hide(mask.get());
    if (mask) AnimationHelper::ChangeAlpha(mask.get(), kAnimSeconds, 0, 0, kMaskAlpha, true);
    if (!border) {
        // With no panel to grow there is nothing to wait for, so cards are allowed at once.
        canOperate = true;
        return;
    }
    // The panel starts at nothing and grows to kBorderScale in 0.2 seconds, overshooting slightly
    // because of the OutBack ease.
    border->transform()->setLocalScale({0, 0, 0});
    engine::Tween::Scale(border.get(), {kBorderScale, kBorderScale, 0}, kAnimSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetUnscaled()
        .OnComplete([this] {
            // The button is wired and cards are allowed only once the panel has its full size, so
            // clicks and hovers during the growth do nothing.
            if (btnClose) btnClose->onClick.Add([this] { close(); }, this);
            canOperate = true;
        });
}

void BagViewerBase::Update() {
    // Esc does not wait for canOperate, so it can close the viewer while it is still opening.
    if (engine::Input::GetKeyUp(engine::KeyCode::Escape)) close();
}

// Runs once: a second Esc while the panel shrinks would answer the opener twice.
void BagViewerBase::close() {
    if (closing_) return;
    closing_ = true;
    // The gate shuts before the card is removed, so a pointer event during the shrink cannot open
    // a new one.
    canOperate = false;
    closeCard();
    if (btnClose) btnClose->interactable = false;
    if (MainBackManager* back = MainBackHelper::GetMainBack()) back->HideAllInfo();
    // The fade starts from the mask's present alpha: leaving halfway through the opening does not
    // make it jump to full dimming first.
    if (mask) AnimationHelper::ChangeAlpha(mask.get(), kAnimSeconds, 0, mask->color.a, 0, true);
    auto done = [this] {
        // The opener is told before the viewer is destroyed, and only after the shrink has
        // finished.
        if (finishAction) finishAction();
        engine::Destroy(gameObject());
    };
    if (!border) {
        PutAwayPanel(gameObject(), kAnimSeconds);
        // Without a panel to shrink, the opener is told at once instead of after the animation.
        if (finishAction) finishAction();
        return;
    }
    // The opening may still run; its completion must not wire the button after this.
    engine::Tween::CancelTarget(border->transform());
    engine::Tween::Scale(border.get(), {0, 0, 0}, kAnimSeconds).SetUnscaled().OnComplete(done);
}

engine::Vector3 BagViewerBase::CardPosition(const engine::Transform* slot) {
    engine::Vector3 at = slot->position();
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return at;
    // The slot's place is in screen units and the offsets are in world units, so the point goes to
    // the world, is shifted and comes back.
    engine::Vector3 world = camera->ScreenToWorldPoint(at);
    // A slot at world height -1 gets its card at 1.5 and one at 2 gets it at -1.5; height 0 counts
    // as the lower half and gives 2.5.
    world.y += world.y <= 0 ? 2.5f : -3.5f;
    engine::Vector3 screen = camera->WorldToScreenPoint(world);
    // The slot's own depth is kept; only x and y come from the camera.
    return {screen.x, screen.y, at.z};
}

void BagViewerBase::placeCard(engine::GameObject* card, const engine::Transform* slot) {
    // Laid out first, so the template's own place does not undo this one.
    if (auto* rect = card->GetComponent<engine::RectTransform>()) rect->Sync();
    card->transform()->setPosition(CardPosition(slot));
}

// Cards hang from the canvas, or from the viewer itself when no canvas is set.
engine::Transform* BagViewerBase::cardParent() const { return canvas ? canvas->transform() : transform(); }

// ---- bullet bag ----------------------------------------------------------------------------------------

void BulletBagScript::Fields(engine::FieldVisitor& v) {
    // The base must be visited too, or the shared mask, panel, button and texts would be left out.
    BagViewerBase::Fields(v);
    v("slotPrefab", slotPrefab);
    v("infoPrefab", infoPrefab);
}

void BulletBagScript::Init(BattleManager* battle, std::function<void()> finish) {
    finishAction = std::move(finish);
    // Without a battle the viewer still opens, just with no slots.
    if (battle)
        FillSlots(list, battle->BulletPool(), slotPrefab, container.get(),
                  [this](BulletBagSlotScript* s, bool entered) { pointAction(s, entered); });
    open("BulletBag");
}

void BulletBagScript::pointAction(BulletBagSlotScript* slot, bool entered) {
    if (!canOperate) return;
    // The old card goes first, whichever event came, so at most one is open; a leaving pointer
    // needs nothing more.
    closeCard();
    if (!entered || !slot || !slot->Bullet || !infoPrefab) return;
    BulletInfoScript* card = engine::Instantiate(infoPrefab.get(), cardParent());
    card->Init(slot->Bullet.get(), BulletInfoScript::BulletInfoTypeEnum::ShowBulletInBattle);
    // The card is placed after its Init has filled it, and its position comes from the slot rather
    // than the pointer.
    placeCard(card->gameObject(), slot->transform());
    currentInfo = card;
}

void BulletBagScript::closeCard() {
    if (currentInfo) currentInfo->DestroySelf(0, 0);
    // Clearing the reference lets this be called again with no card open, as pointAction and close
    // both do.
    currentInfo = nullptr;
}

// ---- relic bag -----------------------------------------------------------------------------------------

void RemainsBagScript::Fields(engine::FieldVisitor& v) {
    BagViewerBase::Fields(v);
    v("slotPrefab", slotPrefab);
    v("infoPrefab", infoPrefab);
}

void RemainsBagScript::Init(BattleManager* battle, std::function<void()> finish) {
    finishAction = std::move(finish);
    // The battle is kept because a relic's card needs it at each hover, unlike a bullet's card,
    // which takes only the bullet.
    BATTLE_MANAGER = battle;
    if (battle)
        FillSlots(list, battle->RemainsList(), slotPrefab, container.get(),
                  [this](RemainsBagSlotScript* s, bool entered) { pointAction(s, entered); });
    open("RemainsCollection");
}

void RemainsBagScript::pointAction(RemainsBagSlotScript* slot, bool entered) {
    // While the viewer opens or closes, hovers are ignored; close has by then removed the last
    // card itself.
    if (!canOperate) return;
    closeCard();
    if (!entered || !slot || !slot->Remains || !infoPrefab) return;
    RemainsInfoScript* card = engine::Instantiate(infoPrefab.get(), cardParent());
    card->Init(BATTLE_MANAGER.get(), slot->Remains.get(), RemainsInfoScript::RemainsInfoTypeEnum::ShowRemainsInBattle);
    placeCard(card->gameObject(), slot->transform());
    currentInfo = card;
}

void RemainsBagScript::closeCard() {
    // The card is told to go here rather than with the panel, as its parent may be the canvas.
    if (currentInfo) currentInfo->DestroySelf(0, 0);
    currentInfo = nullptr;
}
