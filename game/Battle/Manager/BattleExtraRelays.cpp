// The battle's thin members over the extras manager, with the HUD's part of each.
#include "Battle/Manager/BattleExtraManager.h"
#include "Battle/Manager/BattleHud.h"
#include "Battle/Manager/BattleManager.h"
#include "Model/Item/UsableItemBase.h"

void BattleManager::UseBulletExchange() {
    // The energy is spent before the HUD refreshes, so that the refresh comes after the change.
    if (battleExtraManager) battleExtraManager->UseBulletExchange();
    if (battleUIManager) battleUIManager->RefreshBulletExchange();
}

RemainsBase* BattleManager::AddRemains(RemainsBase* remainsPrefab) {
    return battleExtraManager ? battleExtraManager->AddRemains(remainsPrefab) : nullptr;
}

UsableItemBase* BattleManager::AddUsableItem(UsableItemBase* itemPrefab) {
    UsableItemBase* item = battleExtraManager ? battleExtraManager->AddUsableItem(itemPrefab) : nullptr;
    // Showing the item is the battle's part; the extras manager only creates and lists it. Items
    // restored through the battle are therefore shown at once.
    if (item) item->Show();
    return item;
}

void BattleManager::AddUsableItemWithAnim(engine::Vector3 sourcePos, UsableItemBase* itemPrefab,
                                          std::function<void(UsableItemBase*)> finish) {
    // Handles are captured because the icon lands later, when the battle or the template may be
    // gone.
    engine::Ref<BattleManager> self(this);
    engine::Ref<UsableItemBase> prefab(itemPrefab);
    auto arrive = [self, prefab, finish = std::move(finish)] {
        // The item is made on landing, so room in the bag is judged then: with five held and two
        // icons in flight, the first gets in and the second bursts. finish is called either way,
        // with null when nothing was added.
        UsableItemBase* item = self && prefab ? self->AddUsableItem(prefab.get()) : nullptr;
        if (!item && self && self->battleUIManager) self->battleUIManager->ShowItemExplo(prefab.get());
        if (finish) finish(item);
    };
    // Without a HUD there is no flight, and the item is added within this call.
    if (battleUIManager) battleUIManager->ShowItemTransfer(sourcePos, itemPrefab, std::move(arrive));
    else arrive();
}

void BattleManager::RemoveUsableItem(UsableItemBase* item) {
    if (battleExtraManager) battleExtraManager->RemoveUsableItem(item);
}

SlotBuffBase* BattleManager::AddSlotBuff(SlotBuffBase* buffPrefab, int index) {
    return battleExtraManager ? battleExtraManager->AddSlotBuff(buffPrefab, index) : nullptr;
}

UnlimitLevelBuffBase* BattleManager::AddUnlimitBuff(const std::string& buffKey) {
    return battleExtraManager ? battleExtraManager->AddUnlimitBuff(buffKey) : nullptr;
}

bool BattleManager::CheckBECanUse(const std::string& key) const {
    // Without an extras manager there is no list of used keys, so every key may be used.
    return !battleExtraManager || battleExtraManager->CheckBECanUse(key);
}

void BattleManager::AddBEUsed(const std::string& key) {
    if (battleExtraManager) battleExtraManager->AddBEUsed(key);
}

void BattleManager::RemoveBEUsedBullet() {
    if (battleExtraManager) battleExtraManager->RemoveBEUsedBullet();
}

bool BattleManager::AddBlacksmithEnergy() {
    // The HUD reacts only to energy really gained; at the cap this answers false and the screen
    // stays as it is.
    const bool added = battleExtraManager && battleExtraManager->AddBlacksmithEnergy();
    if (added && battleUIManager) {
        battleUIManager->ShowAddSmith();
        battleUIManager->RefreshBlacksmith();
    }
    return added;
}
