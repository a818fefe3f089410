// The usable item, carpet and weapon-part bases.
#include "Common/ContentPictures.h"
#include "Data/Local.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Item/CarpetBase.h"
#include "Model/Item/ItemCommon.h"
#include "Model/Item/UsableItemBase.h"
#include "Model/Item/WeaponPartBase.h"
#include "engine/core/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace {
// A template because it needs nothing but the three tag fields, which each of the item bases here
// declares for itself.
template <class Item>
void StoreTags(Item& item, int tag1, int tag2, int tag3) {
    item.ItemTag1 = tag1;
    item.ItemTag2 = tag2;
    item.ItemTag3 = tag3;
}
}  // namespace

// ---- usable item ---------------------------------------------------------------------------------

void UsableItemBase::Fields(engine::FieldVisitor& v) {
    v("itemKey", itemKey);
    v("imgRender", imgRender);
    v("itemQuality", itemQuality);
    v("disablePool", disablePool);
}

// Without an image, PictureOr receives an empty sprite name along with the family and key.
std::string UsableItemBase::Icon() const {
    return PictureOr(imgRender ? imgRender->sprite : std::string(), PictureFamily::Item, itemKey);
}

// The battle pointer and instance key are in place before OnInit, so the content can use them
// there. Unlike a relic, the item loads no balance parameters. It stays at zero scale until Show
// grows it.
void UsableItemBase::Init(BattleServices* battleManager, InstanceAction action) {
    instanceAction = std::move(action);
    ItemType = ItemTypeEnum::Usable;
    BATTLE_MANAGER = battleManager;
    GameObj = gameObject();
    ItemInstanceKey = ItemCommon::NewInstanceKey(battleManager);
    transform()->setLocalScale({0, 0, 0});
    OnInit();
}

void UsableItemBase::Show() { ItemCommon::ShowGrow(gameObject()); }

std::string UsableItemBase::GetName() { return Local::GetItemLocal(itemKey, false); }

void UsableItemBase::LoadTag(int tag1, int tag2, int tag3) { StoreTags(*this, tag1, tag2, tag3); }

void UsableItemBase::Remove(std::function<void(UsableItemBase*)> removeFinish) {
    // Set before the shrink starts, so clicks during those 0.1 s are refused by OnPointerClick.
    WaitDestroy = true;
    engine::Tween::Scale(gameObject(), {0, 0, 0}, 0.1f).OnComplete([this, removeFinish = std::move(removeFinish)] {
        // The callback runs while the item still has its parent and is still alive; only then is
        // it detached. Destruction follows about 1.1 s after Remove was called.
        if (removeFinish) removeFinish(this);
        transform()->SetParent(nullptr);
        engine::Destroy(gameObject(), 1.f);
    });
}

void UsableItemBase::OnPointerEnter(engine::PointerEventData&) {
    if (instanceAction) instanceAction(ActionTypeEnum::PointEnter, this);
}

void UsableItemBase::OnPointerExit(engine::PointerEventData&) {
    if (instanceAction) instanceAction(ActionTypeEnum::PointExit, this);
}

void UsableItemBase::OnPointerClick(engine::PointerEventData&) {
    // A click is dropped without a battle, while the battle refuses the player's input, or once
    // Remove has begun. WaitDestroy is set by Remove and not by the click itself.
    if (!BATTLE_MANAGER || !BATTLE_MANAGER->CanMainOperate() || WaitDestroy) return;
    OnClick();
}

// ---- carpet ----------------------------------------------------------------------------------------

void CarpetBase::Fields(engine::FieldVisitor& v) {
    v("itemKey", itemKey);
    v("imgRender", imgRender);
    v("itemQuality", itemQuality);
    v("defaultUnlock", defaultUnlock);
    v("unlockPrice", unlockPrice);
}

std::string CarpetBase::Icon() const {
    return PictureOr(imgRender ? imgRender->sprite : std::string(), PictureFamily::Carpet, itemKey);
}

// A carpet takes no pointer callback, and it keeps its own object in Obj where a usable item uses
// GameObj.
void CarpetBase::Init(BattleServices* battleManager) {
    ItemType = ItemTypeEnum::Carpet;
    BATTLE_MANAGER = battleManager;
    Obj = gameObject();
    ItemInstanceKey = ItemCommon::NewInstanceKey(battleManager);
    transform()->setLocalScale({0, 0, 0});
    OnInit();
}

void CarpetBase::LoadTag(int tag1, int tag2, int tag3) { StoreTags(*this, tag1, tag2, tag3); }
std::string CarpetBase::GetName() { return Local::GetItemLocal(itemKey, false); }
// The template flag is ignored, so a template and an instance show the same text. The second
// lookup argument is what separates this text from the name.
std::string CarpetBase::GetInfo(bool) { return Local::GetItemLocal(itemKey, true); }

// ---- weapon part -----------------------------------------------------------------------------------

void WeaponPartBase::Fields(engine::FieldVisitor& v) {
    // The picture is a plain string here, not an image reference, so it is visited directly.
    v("itemKey", itemKey);
    v("icon", icon);
    v("disablePool", disablePool);
    v("unlockLevel", unlockLevel);
}

// Leaves the scale alone, so a part is not hidden at first as the other items are. The quality is
// fixed to Normal before OnInit, which means the hook sees that value and may still replace it.
void WeaponPartBase::Init(BattleServices* battleManager) {
    ItemInstanceKey = ItemCommon::NewInstanceKey(battleManager);
    Obj = gameObject();
    BATTLE_MANAGER = battleManager;
    ItemQuality = ItemQualityEnum::Normal;
    OnInit();
}

void WeaponPartBase::LoadTag(int tag1, int tag2, int tag3) { StoreTags(*this, tag1, tag2, tag3); }
// Uses the same name lookup as usable items and carpets, so their keys share one set of names.
std::string WeaponPartBase::GetName() { return Local::GetItemLocal(itemKey, false); }
