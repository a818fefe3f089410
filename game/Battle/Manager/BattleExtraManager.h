#pragma once
// Everything the player carries besides the character and the bullets: relics, usable items, the
// carpet, the run's buff lists, the battle events already offered, and the two energies.
#include <string>
#include <vector>

#include "Battle/CoreDataSeam.h"
#include "Common/Enums.h"

enum class TemporaryBuffTypeEnum;
#include "engine/core/GameObject.h"
#include "engine/time/Routine.h"

class BattleManager;
class RemainsBase;
class UsableItemBase;
class CarpetBase;
class TemporaryBuffBase;
class HugeUnitBase;
class SceneData;
class SlotBuffBase;
class EventBuffBase;
class LevelBuffBase;
class UnlimitLevelBuffBase;
class BulletBase;
class EnchantBase;
class ExchangeEnergyView;

class BattleExtraManager : public engine::Component {
public:
    static constexpr int UsableItemCap = 6;
    static constexpr int BulletChangeCap = 6;

    engine::Ref<BattleManager> BATTLE_MANAGER;
    std::string ManagerName = "BattleExtraManager";
    std::string RemainsManagerName = "BattleRemainsManager";
    std::string EventBuffManagerName = "EventBuffManagerName";
    std::vector<engine::Ref<EnchantBase>> Enchants;  // every enchant template, loaded on first use
    bool EnchantsLoaded = false;
    std::vector<engine::Ref<RemainsBase>> RemainsList;
    std::vector<engine::Ref<UsableItemBase>> UsableItemList;
    engine::Ref<CarpetBase> CurrentCarpet;
    int CurrentBulletChange = 0;
    int bulletChangeSpend = 2;
    int BlacksmithLevel = 1;
    int CurrentBlacksmith = 0;
    std::vector<int> BlacksmithProgressMax{10, 30, 60};
    std::vector<engine::Ref<TemporaryBuffBase>> TpBuffs;
    std::vector<engine::Ref<HugeUnitBase>> HugeUnits;
    std::vector<engine::Ref<SlotBuffBase>> SlotBuffs;
    std::vector<engine::Ref<EventBuffBase>> EventBuffs;
    std::vector<engine::Ref<LevelBuffBase>> LevelBuffs;
    std::vector<engine::Ref<UnlimitLevelBuffBase>> UnlimitLevelBuffs;
    std::vector<std::string> BEUsedList;
    // The HUD's exchange-energy indicators, told every new energy value.
    std::vector<engine::Ref<ExchangeEnergyView>> bulletChangeShows;

    void Init(BattleManager* battleManager);
    // A new Normal-mode run from its record.
    void InitData(const PlayingRecordModel& record);
    // A resumed run, or an Echo run started from the won run's record.
    void LoadData(const PlayingRecordModel& record);

    RemainsBase* AddRemains(RemainsBase* remainsPrefab);
    // None once UsableItemCap items are held, counting one still playing its removal.
    UsableItemBase* AddUsableItem(UsableItemBase* itemPrefab);
    void RemoveUsableItem(UsableItemBase* item);
    TemporaryBuffBase* AddTpBuff(TemporaryBuffBase* buffPrefab, int stack, int rowIndex,
                                 TemporaryBuffTypeEnum buffType, const std::vector<BulletBase*>& targets);
    void ClearTpBuff();
    SlotBuffBase* AddSlotBuff(SlotBuffBase* buffPrefab, int index);
    void AddEventBuff(EventBuffBase* eventBuff);
    UnlimitLevelBuffBase* AddUnlimitBuff(const std::string& buffKey);

    bool CheckBECanUse(const std::string& key) const;
    void AddBEUsed(const std::string& key);
    // Drops every key containing "Bullet" (case-sensitive).
    void RemoveBEUsedBullet();

    void CheckEventBuff();
    void RunPlayerBuff();
    void RemainsRun();
    void RunEnemyBuff();
    void RemainsCheck();
    // A new battle's huge unit from its scene data; none when the scene names none.
    void InitHugeUnits(SceneData* sceneData);
    void HugeUnitAction();

    // ---- exchange and blacksmith energy ----
    bool CheckBulletExchange() const { return CurrentBulletChange >= bulletChangeSpend; }
    void UseBulletExchange();
    // At most BulletChangeCap; false and no change when already full.
    bool AddBulletExchange(int addVal);
    // The energy cap of the blacksmith's level.
    int BlacksmithCap() const;
    // False and unchanged when one more would pass the cap.
    bool AddBlacksmithEnergy();
    // How many waiting orbs may still be collected.
    int CheckPickupBlacksmith() const;
    // Spends the energy of the highest level reached and answers that level, 0 when none.
    int CheckAndUseBlacksmithAction();
    void UpgradeBlacksmith();

private:
    void restoreRelicsAndItems(const PlayingRecordModel& record, bool restoreBroken);
    void loadCarpet(const CarpetModel& saved, bool loadTags);
    void loadLevelBuffs(int seed);
    void showRelicsAfter(float seconds);
};
