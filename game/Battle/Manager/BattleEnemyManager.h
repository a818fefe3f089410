#pragma once
// The enemy side: the portal and the enemies on the field. Spawning and the enemy phase are not
// here yet; their steps report at once.
#include <string>
#include <vector>

#include "Battle/CoreDataSeam.h"
#include "engine/core/GameObject.h"

class BattleManager;
class EnemyBase;
class PortalBase;

class BattleEnemyManager : public engine::Component {
public:
    engine::Ref<BattleManager> BATTLE_MANAGER;
    std::string ManagerName = "BattleEnemyManager";
    engine::Ref<PortalBase> CurrentPortal;
    std::vector<engine::Ref<EnemyBase>> EnemyList;

    void InitData() {}
    void LoadData(const PlayingRecordModel&) {}
    std::vector<EnemyBase*> ActiveEnemyList() const;
    std::vector<EnemyBase*> LiveEnemyList() const;
    void ResetEnemyTargetTimes() {}
    void EnemyReadyNew();
    void NotifyStartPlayerOperate(bool isStart);
    void EnemyRun();
};
