#pragma once
// The enemy side: the portal and the enemies on the field, each round's spawn on shuffled spawn
// cells, and the enemy phase: every enemy that acts takes its turn, the wave's mine is laid, and
// the step is released once each has reported. An eliminate round's phase is the dead rush.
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
    engine::Ref<PortalBase> portalPrefab;
    engine::Ref<BattleManager> BATTLE_MANAGER;
    std::string ManagerName = "BattleEnemyManager";
    engine::Ref<PortalBase> CurrentPortal;
    std::vector<engine::Ref<EnemyBase>> EnemyList;
    int TotalKilled = 0;
    // Stand-ins: the basic numbers of single spawns in a battle without a game mode; and the
    // blacksmith energy orbs dropped so far.
    int BasicHp = 100;
    int BasicDamage = 10;
    int DroppedBlacksmithEnergy = 0;

    void Fields(engine::FieldVisitor& v) override;
    void LateUpdate() override;
    void InitData();
    void LoadData(const PlayingRecordModel& record);
    std::vector<EnemyBase*> ActiveEnemyList() const;
    std::vector<EnemyBase*> LiveEnemyList() const;
    void ResetEnemyTargetTimes();
    void EnemyReadyNew();
    void NotifyStartPlayerOperate(bool isStart);
    void EnemyRun();
    // Destroys the dead and drops them, and every entry whose object is gone, from EnemyList.
    void ClearDead();
    // The enemies whose turn has not reported yet.
    const std::vector<engine::Ref<EnemyBase>>& RunningEnemies() const { return running_; }

private:
    void setUpPortal();
    engine::Routine readyEnemyRound();
    // Places a spawn list on the shuffled spawn cells and releases the step once the last is shown.
    void placeGroup(const std::vector<EnemyBase*>& list);
    engine::Routine finishReadyAfter(float seconds);
    engine::Routine eliminate();
    void finishEnemyTurn(ILife* enemy, int phase);
    void releaseWhenDone(int phase);
    engine::Routine endOfPhase();
    engine::Routine watchPhase(int phase);
    std::vector<engine::Ref<EnemyBase>> running_;
    int phase_ = 0;
    bool phaseReleased_ = true;
};
