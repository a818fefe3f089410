// The battle's pool and magazine services: the player and wave managers' work wrapped in the hub's hooks.
#include <algorithm>
#include <cstdlib>

#include "Battle/Manager/BattleManager.h"
#include "Battle/Manager/BattleExtraManager.h"
#include "Common/CodeNames.h"
#include "Common/SystemHelper.h"
#include "Model/Enchant/EnchantBase.h"
#include "Battle/Manager/BattlePlayerManager.h"
#include "Battle/Manager/BattleWaveManager.h"
#include "Common/Global.h"
#include "Model/Battle/BattleRecords.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Buff/SlotBuffBase.h"
#include "Model/Item/BulletBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/core/Registry.h"
#include "engine/resources/Resources.h"

// The hook runs before the pool call, so its listeners see the pool without the new bullet. The
// result is whatever the player manager hands back, or null when there is no player manager.
BulletBase* BattleManager::AddBullet(BulletBase* bullet, const EnchantDataList& enchantDatas, bool byBlacksmith) {
    OnAddBulletToPool.Raise(bullet, byBlacksmith);
    return battlePlayerManager ? battlePlayerManager->AddBulletPool(bullet, &enchantDatas, byBlacksmith) : nullptr;
}

void BattleManager::RemoveBulletPool(BulletBase* bulletTemplate, bool byDeleteSkill) {
    if (battlePlayerManager) battlePlayerManager->RemoveBulletPool(bulletTemplate, byDeleteSkill);
}

void BattleManager::RemoveAllBulletPoolByKey(const std::string& itemKey) {
    if (battlePlayerManager) battlePlayerManager->RemoveAllBulletPoolByKey(itemKey);
}

void BattleManager::AddBan(const std::string& itemKey) {
    if (battlePlayerManager) battlePlayerManager->AddBan(itemKey);
}

std::vector<ElementTypeEnum> BattleManager::GetBulletElementList() const {
    return battlePlayerManager ? battlePlayerManager->GetBulletElementList() : std::vector<ElementTypeEnum>{};
}

// Two hooks frame the draw: the first is handed the model the wave manager will draw with, the
// second the finished list. Both run even without a wave manager, so a listener of the second must
// cope with an empty list.
BulletList BattleManager::GetBulletSelection(ElementTypeEnum bulletType, int num, int currentRefreshTime,
                                             const std::vector<std::string>& excludes) {
    SelectionModifyModel model;
    model.CurrentRefreshTime = currentRefreshTime;
    OnBeforeBulletSelection.Raise(model);
    BulletList list = battleWaveManager ? battleWaveManager->GetBulletSelection(model, bulletType, num, excludes)
                                        : BulletList{};
    OnChangeBulletSelectPool.Raise(list);
    return list;
}

// The hook comes first because it is handed the quality that the draw below then uses.
BulletBase* BattleManager::GetSingleBullet(ItemQualityEnum quality) {
    OnExtraBulletSelection.Raise(quality);
    return battleWaveManager ? battleWaveManager->GetSingleBullet(quality) : nullptr;
}

BulletList BattleManager::GetBulletPrefab(ElementTypeEnum bulletType, ItemQualityEnum quality, int num) const {
    return battleWaveManager ? battleWaveManager->GetBulletPrefab(bulletType, quality, num) : BulletList{};
}

BuffBase* BattleManager::GetBuffPrefab(const std::string& buffKey) const {
    return engine::Resources::LoadKey<BuffBase>(Global::Path_Buff, buffKey);
}

SlotBuffBase* BattleManager::GetSlotBuffPrefab(const std::string& buffKey) const {
    return engine::Resources::LoadKey<SlotBuffBase>(Global::Path_SlotBuff, buffKey);
}

// The bullet has no influence on the draw; the empty name list means that no enchant class is left
// out.
EnchantDataList BattleManager::GetInitEnchant(BulletBase*, int typeNum, int stack) {
    return GetInitEnchantWithout(typeNum, stack, {});
}

EnchantDataList BattleManager::GetInitEnchantWithoutLaterAndFaster(int typeNum, int stack) {
    return GetInitEnchantWithout(typeNum, stack, {std::string(CodeName("LaterFireEnchantScript").name), std::string(CodeName("FasterFireEnchantScript").name)});
}

// Picks up to typeNum enchants at random and gives each the same stack. With typeNum 3 and only
// two eligible enchants the result has two entries; a typeNum of zero or less gives none.
EnchantDataList BattleManager::GetInitEnchantWithout(int typeNum, int stack, const std::vector<std::string>& classNames) {
    EnchantDataList out;
    if (!battleExtraManager) return out;
    auto& extras = *battleExtraManager;
    // The prefabs are loaded on the first call and kept by the extra manager. The flag, not the
    // list's size, records this, so a load that finds nothing is not repeated.
    if (!extras.EnchantsLoaded) {
        for (EnchantBase* e : engine::Resources::LoadAll<EnchantBase>(Global::Path_Enchant)) extras.Enchants.emplace_back(e);
        extras.EnchantsLoaded = true;
    }
    // These raw pointers borrow from extras.Enchants, which must not change while they are in use.
    std::vector<EnchantBase*> eligible;
    // One matching class name is enough to leave an enchant out. With no names none_of is true, so
    // only null entries and disablePool filter.
    for (const auto& e : extras.Enchants)
        if (e && !e->disablePool && std::none_of(classNames.begin(), classNames.end(), [&e](const std::string& name) {
                return engine::ComponentRegistry::IsA(e.get(), name);
            }))
            eligible.push_back(e.get());
    for (EnchantBase* e : SystemHelper::RandomOrder(eligible)) {
        // Tested before the push, so the list stops at exactly typeNum entries.
        if (static_cast<int>(out.size()) >= typeNum) break;
        out.push_back({e, stack});
    }
    return out;
}

namespace {
// The first magazine bullet, in slot order, that is not leaving and passes keep.
template <class Keep>
BulletBase* FirstInMagazine(const PlayerBase* player, Keep keep) {
    // Callers pass CurrentPlayer() straight in and rely on this check when there is no player.
    if (!player) return nullptr;
    for (const auto& b : player->Magazine)
        if (b && !b->WaitRemoveAtInstance() && keep(*b)) return b.get();
    return nullptr;
}
}  // namespace

// The instance key keeps the source from finding itself, since it shares its own column.
BulletBase* BattleManager::FindSameColBullet(BulletBase* source) const {
    if (!source) return nullptr;
    return FirstInMagazine(CurrentPlayer(), [source](BulletBase& b) {
        return b.GetMagazineCol() == source->GetMagazineCol() && b.ItemInstanceKey != source->ItemInstanceKey;
    });
}

// Left means the same row and one column less: a source in column 3 looks for column 2. An empty
// place there gives null.
BulletBase* BattleManager::FindLeftBullet(BulletBase* source) const {
    if (!source) return nullptr;
    return FirstInMagazine(CurrentPlayer(), [source](BulletBase& b) {
        return b.GetMagazineRow() == source->GetMagazineRow() && b.GetMagazineCol() == source->GetMagazineCol() - 1;
    });
}

// Compares the index each bullet carries, not its position in the list, so gaps in the magazine do
// no harm and an unknown index gives null.
BulletBase* BattleManager::GetMagazineBullet(int magazineIndex) const {
    return FirstInMagazine(CurrentPlayer(), [magazineIndex](BulletBase& b) { return b.MagazineIndex == magazineIndex; });
}

// Diagonal neighbours count, and so does a bullet compared with itself. Row 1, column 2 is near
// row 2, column 3, but not near row 1, column 4.
bool BattleManager::CheckNearbyMagazineBullet(BulletBase* one, BulletBase* other) {
    if (!one || !other) return false;
    return std::abs(one->GetMagazineRow() - other->GetMagazineRow()) <= 1 &&
           std::abs(one->GetMagazineCol() - other->GetMagazineCol()) <= 1;
}
