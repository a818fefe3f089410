#pragma once
// The enemy side: the portal and the enemies on the field, and the enemy phase: every enemy that
// acts takes its turn, and the step is released once each has reported. Spawning is not here yet;
// its step reports at once.
#include <string>
#include <vector>

#include "Battle/CoreDataSeam.h"
#include "engine/core/GameObject.h"
#include "engine/time/Routine.h"

class BattleManager;
class EnemyBase;
class ILife;
class PortalBase;

class BattleEnemyManager : public engine::Component {
public:
    engine::Ref<BattleManager> BATTLE_MANAGER;
    std::string ManagerName = "BattleEnemyManager";
    engine::Ref<PortalBase> CurrentPortal;
    std::vector<engine::Ref<EnemyBase>> EnemyList;
    int TotalKilled = 0;
    // Stand-ins: the basic numbers of single spawns in a battle without a game mode, and the
    // blacksmith energy dropped so far (until the energy orbs fly).
    int BasicHp = 100;
    int BasicDamage = 10;
    int DroppedBlacksmithEnergy = 0;

    void InitData() {}
    void LoadData(const PlayingRecordModel&) {}
    std::vector<EnemyBase*> ActiveEnemyList() const;
    std::vector<EnemyBase*> LiveEnemyList() const;
    void ResetEnemyTargetTimes() {}
    void EnemyReadyNew();
    void NotifyStartPlayerOperate(bool isStart);
    void EnemyRun();
    // The enemies whose turn has not reported yet.
    const std::vector<engine::Ref<EnemyBase>>& RunningEnemies() const { return running_; }

private:
    void finishEnemyTurn(ILife* enemy, int phase);
    void releaseWhenDone(int phase);
    engine::Routine watchPhase(int phase);
    std::vector<engine::Ref<EnemyBase>> running_;
    int phase_ = 0;
    bool phaseReleased_ = true;
};
