// Hover cards: at most one of each kind open at a time.
#include "Battle/Component/BattleUIManager.h"
#include "Battle/Manager/BattleManager.h"
#include "Battle/UI/BulletInfoScript.h"
#include "Battle/UI/BulletShowScript.h"
#include "Battle/UI/ItemTooltips.h"
#include "Battle/UI/RemainsInfoScript.h"
#include "Common/Global.h"
#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "Model/Buff/BuffWidgets.h"
#include "Model/Buff/LevelBuffBase.h"
#include "Model/Buff/SlotBuffBase.h"
#include "Model/Item/BulletBase.h"
#include "Model/Item/RemainsBase.h"
#include "Model/Item/UsableItemBase.h"
#include "engine/core/Fields.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"

namespace {
// A card counts as open until it is destroyed or about to be.
template <class T>
bool Open(const engine::Ref<T>& card) {
    // The ref is tested first, so an empty one never reaches gameObject(). A card already waiting
    // to be destroyed counts as closed, which keeps callers from destroying it a second time.
    return card && !card->gameObject()->IsDestroyPending();
}

// The field is passed by reference so that a loaded template stays in it: the path is read on
// first use, and a template already set in the field wins over it. A failed load leaves the field
// empty, so the next call tries again and this one returns null.
template <class T>
T* CardTemplate(engine::Ref<T>& field, const char* path) {
    if (!field) field = engine::Resources::Load<T>(path);
    return field.get();
}

// A card made under a canvas takes its template's anchored position once laid out; land that first,
// so the point given here stays.
template <class T>
T* MakeCard(T* prefab, engine::Vector3 at, engine::GameObject* canvas) {
    T* card = engine::Instantiate(prefab, canvas ? canvas->transform() : nullptr);
    if (!card) return nullptr;
    // The returned value is dropped on purpose; the read itself does the settling, so it has to
    // stay ahead of setPosition.
    if (auto* rect = card->template GetComponent<engine::RectTransform>()) rect->anchoredPosition();
    card->transform()->setPosition(at);
    return card;
}

// A HUD point taken as a screen point, moved up by world units through the main camera.
engine::Vector3 RaisedScreenPoint(engine::Vector3 screen, float worldUp) {
    engine::Camera* camera = engine::Camera::main();
    // Without a main camera the point comes back as given, unraised.
    if (!camera) return screen;
    engine::Vector3 world = camera->ScreenToWorldPoint(screen);
    world.y += worldUp;
    return camera->WorldToScreenPoint(world);
}

// Without a main camera the world point itself is used, so the card is still made.
engine::Vector3 ScreenPointOf(engine::Vector3 world) {
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->WorldToScreenPoint(world) : world;
}

// A buff's card goes on any show or hide of its kind; a show puts a new one at the buff's screen point.
template <class Card>
Card* ReplaceBuffCard(engine::Ref<Card>& current, engine::Ref<Card>& prefabField, const char* path, bool show,
                      engine::Component* buff, engine::GameObject* canvas) {
    if (Open(current)) current->DestroySelf();
    current = nullptr;
    // The old card is gone by now, so a hide needs no buff and a show with a null buff acts as a
    // hide.
    if (!show || !buff) return nullptr;
    Card* prefab = CardTemplate(prefabField, path);
    if (!prefab) return nullptr;
    current = MakeCard(prefab, ScreenPointOf(buff->transform()->position()), canvas);
    return current.get();
}

// Whether an open card's subject is the one the pointer left; a card whose subject is gone
// always goes, so it never stays up over nothing.
template <class Subject>
bool SameOrGone(const engine::Ref<Subject>& shown, const std::string& instanceKey) {
    // Instance keys are compared because enter and leave can overlap: if the pointer enters B
    // before the leave of A arrives, the card already shows B, the keys differ and B's card stays
    // up.
    return !shown || shown->ItemInstanceKey == instanceKey;
}
}  // namespace

// Template fields left empty here are filled from their default paths by CardTemplate on first
// use. An empty uiCanvas is allowed too: cards are then made without a parent.
void BattleUIManager::cardFields(engine::FieldVisitor& v) {
    v("uiCanvas", uiCanvas);
    v("bulletInfoPrefab", bulletInfoPrefab);
    v("slotBuffInfoPrefab", slotBuffInfoPrefab);
    v("remainsInfoPrefab", remainsInfoPrefab);
    v("levelBuffPrefab", levelBuffPrefab);
    v("echoBuffInfoPrefab", echoBuffInfoPrefab);
}

// The gate keeps cards from opening; a card already up still goes when the pointer leaves, so a
// dialog opened meanwhile does not strand it.
void BattleUIManager::PointEnterBullet(bool isEnter, BulletBase* bulletInstance) {
    if (!isEnter || playerOperating()) ShowBulletInfo(isEnter, bulletInstance);
}

void BattleUIManager::PointEnterUsableItem(ActionTypeEnum actionType, UsableItemBase* item) {
    // Any action other than PointEnter counts as leaving.
    const bool enter = actionType == ActionTypeEnum::PointEnter;
    if (!enter || playerOperating()) ShowUsableItemInfo(enter, item);
}

// Drives two cards from one bullet: its own, and that of the buff on its magazine slot. A null
// bullet changes nothing, not even a card that is open; HideBulletInfo closes the bullet card
// without needing a subject.
void BattleUIManager::ShowBulletInfo(bool show, BulletBase* bullet) {
    if (!bullet) return;
    if (!show) {
        if (Open(currentBulletInfo) && SameOrGone(currentBulletInfo->Bullet, bullet->ItemInstanceKey)) {
            currentBulletInfo->DestroySelf(0, 0);
            currentBulletInfo = nullptr;
        }
        if (Open(currentSlotBuffInfo)) currentSlotBuffInfo->DestroySelf();
        return;
    }
    if (Open(currentBulletInfo)) currentBulletInfo->DestroySelf(0, 0);
    currentBulletInfo = nullptr;
    // The bullet's own widget gives the position when it has one, otherwise the magazine slot at
    // its index. With neither, the raised point starts from the origin.
    engine::GameObject* slot =
        bullet->BulletShow ? bullet->BulletShow->gameObject() : GetMagazineSlot(bullet->MagazineIndex);
    // Worked out once, because the slot buff's card below is placed at the same point.
    const engine::Vector3 at = RaisedScreenPoint(slot ? slot->transform()->position() : engine::Vector3{}, 3);
    if (BulletInfoScript* prefab = CardTemplate(bulletInfoPrefab, "Battle/UI/BulletInfo")) {
        BulletInfoScript* card = MakeCard(prefab, at, uiCanvas.get());
        card->Init(bullet, BulletInfoScript::BulletInfoTypeEnum::ShowBulletInBattle);
        currentBulletInfo = card;
    }

    if (Open(currentSlotBuffInfo)) currentSlotBuffInfo->DestroySelf();
    currentSlotBuffInfo = nullptr;
    if (!battle_) return;
    for (const auto& buff : battle_->SlotBuffs()) {
        // A slot buff belongs to the bullet when its SlotIndex equals the bullet's MagazineIndex.
        // The loop stops after the first match, so at most one buff card is opened even if several
        // buffs share the slot.
        if (!buff || buff->SlotIndex != bullet->MagazineIndex) continue;
        if (SlotBuffInfoScript* prefab = CardTemplate(slotBuffInfoPrefab, "Battle/UI/SlotBuffInfo")) {
            SlotBuffInfoScript* card = MakeCard(prefab, at, uiCanvas.get());
            card->Init(buff.get());
            currentSlotBuffInfo = card;
        }
        break;
    }
}

// Closes the bullet card whatever its subject is, and leaves the slot buff's card alone.
void BattleUIManager::HideBulletInfo() {
    if (Open(currentBulletInfo)) currentBulletInfo->DestroySelf(0, 0);
    currentBulletInfo = nullptr;
}

// The refs are not reset here. That holds because the other methods ask Open before they use
// either card.
void BattleUIManager::clearInfo() {
    if (MainBackManager* mainBack = MainBackHelper::GetMainBack()) mainBack->HideAllInfo();
    if (Open(currentSlotBuffInfo)) currentSlotBuffInfo->DestroySelf();
    if (Open(currentBulletInfo)) currentBulletInfo->DestroySelf(0, 0);
}

void BattleUIManager::ShowRemainsInfo(bool show, RemainsBase* remains) {
    if (!remains) return;
    if (!show) {
        if (Open(currentRemainsInfo) && SameOrGone(currentRemainsInfo->Remains, remains->ItemInstanceKey)) {
            currentRemainsInfo->DestroySelf(0, 0);
            currentRemainsInfo = nullptr;
        }
        return;
    }
    // A show replaces the open card without comparing keys, even for the same remains; only a hide
    // checks the subject.
    if (Open(currentRemainsInfo)) currentRemainsInfo->DestroySelf(0, 0);
    currentRemainsInfo = nullptr;
    RemainsInfoScript* prefab = CardTemplate(remainsInfoPrefab, "Battle/UI/RemainsInfo");
    if (!prefab) return;
    // Placed from the remains' own transform, raised by 2.6 world units.
    RemainsInfoScript* card =
        MakeCard(prefab, RaisedScreenPoint(remains->transform()->position(), 2.6f), uiCanvas.get());
    card->Init(battle_.get(), remains, RemainsInfoScript::RemainsInfoTypeEnum::ShowRemainsInBattle);
    currentRemainsInfo = card;
}

void BattleUIManager::ShowLevelBuffInfo(bool show, LevelBuffBase* buff) {
    // A card comes back only when one was made for a non-null buff, so buff can be read in the
    // body. On a hide the helper closes the old card and returns null, which skips Init.
    if (LevelBuffInfoScript* card = ReplaceBuffCard(currentLevelBuffInfo, levelBuffPrefab,
                                                    "Battle/UI/LevelBuffInfo", show, buff, uiCanvas.get()))
        card->Init(buff, buff->Level);
}

void BattleUIManager::ShowEchoBuffInfo(bool show, UnlimitLevelBuffBase* buff) {
    if (EchoBuffInfoScript* card = ReplaceBuffCard(currentEchoBuffInfo, echoBuffInfoPrefab,
                                                   "Battle/UI/EchoBuffInfo", show, buff, uiCanvas.get()))
        card->Init(buff);
}

// Any show or hide closes the open item card first, without asking which item it belongs to, so a
// null item also closes it.
void BattleUIManager::ShowUsableItemInfo(bool show, UsableItemBase* item) {
    if (Open(currentUsableItemInfo)) currentUsableItemInfo->DestroySelf();
    currentUsableItemInfo = nullptr;
    if (!show || !item) return;
    engine::GameObject* prefab = Global::Pre_UsableItemInfo();
    if (!prefab) return;
    // This template is a plain game object, so the script has to be looked up on the copy. The
    // offset of 200 is added straight to the item's position, with no trip through the camera as
    // for bullets and remains.
    engine::GameObject* card =
        MakeCard(prefab, item->transform()->position() + engine::Vector3{0, 200, 0}, uiCanvas.get());
    auto* info = card ? card->GetComponent<UsableItemInfoScript>() : nullptr;
    if (!info) return;
    info->Init(item);
    currentUsableItemInfo = info;
}
