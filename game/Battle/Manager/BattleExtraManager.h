#pragma once
// Everything the player carries besides the character and the bullets. Relics, buffs and event
// buffs are not here yet; their steps report at the end of the frame, as when none acts.
#include <string>
#include <vector>

#include "Battle/CoreDataSeam.h"
#include "engine/core/GameObject.h"
#include "engine/time/Routine.h"

class BattleManager;
class RemainsBase;
class CarpetBase;
class SlotBuffBase;
class EventBuffBase;
class UnlimitLevelBuffBase;

class BattleExtraManager : public engine::Component {
public:
    engine::Ref<BattleManager> BATTLE_MANAGER;
    std::string ManagerName = "BattleExtraManager";
    std::string RemainsManagerName = "BattleRemainsManager";
    std::string EventBuffManagerName = "EventBuffManagerName";
    std::vector<engine::Ref<RemainsBase>> RemainsList;
    engine::Ref<CarpetBase> CurrentCarpet;
    int CurrentBulletChange = 0;
    int bulletChangeSpend = 2;
    int BlacksmithLevel = 1;
    int CurrentBlacksmith = 0;
    std::vector<int> BlacksmithProgressMax{10, 30, 60};
    std::vector<engine::Ref<SlotBuffBase>> SlotBuffs;
    std::vector<engine::Ref<EventBuffBase>> EventBuffs;
    std::vector<engine::Ref<UnlimitLevelBuffBase>> UnlimitLevelBuffs;

    void Init(BattleManager* battleManager);
    void InitData(const PlayingRecordModel&) {}
    void LoadData(const PlayingRecordModel&) {}
    void CheckEventBuff();
    void ClearTpBuff() {}
    void RunPlayerBuff();
    void RemainsRun();
    void RunEnemyBuff();
    void RemainsCheck() {}
    bool CheckBulletExchange() const { return CurrentBulletChange >= bulletChangeSpend; }
    // At most 6; false and no change when already full.
    bool AddBulletExchange(int addVal);
};
