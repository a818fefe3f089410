// The sub-managers' step entries as far as they exist; the ones still to be built hand their
// barrier names back so the machine walks whole rounds.
#include <algorithm>

#include "Battle/Manager/BattleEnemyManager.h"
#include "Battle/Manager/BattleManager.h"
#include "Battle/Manager/BattlePlayerManager.h"
#include "Battle/Manager/SubStepRelease.h"
#include "Battle/Manager/WorldChangeMaskScript.h"
#include "Model/Life/EnemyBase.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

void ReleaseSubStepNow(BattleManager* battle, const std::string& name) {
    if (battle) battle->FinishSubStep(name);
}

namespace {
engine::Routine releaseAtEndOfFrame(engine::Ref<BattleManager> battle, std::string name) {
    co_await engine::EndOfFrame();
    if (battle) battle->FinishSubStep(name);
}
}  // namespace

void ReleaseSubStepAtEndOfFrame(engine::Component* owner, BattleManager* battle, const std::string& name) {
    engine::StartRoutine(owner, releaseAtEndOfFrame(battle, name));
}

// ---- enemy manager --------------------------------------------------------------------------------
std::vector<EnemyBase*> BattleEnemyManager::LiveEnemyList() const {
    std::vector<EnemyBase*> out;
    for (const auto& e : EnemyList)
        if (e) out.push_back(e.get());
    return out;
}

std::vector<EnemyBase*> BattleEnemyManager::ActiveEnemyList() const {
    std::vector<EnemyBase*> out;
    for (EnemyBase* e : LiveEnemyList())
        if (!e->IsDead) out.push_back(e);
    return out;
}

void BattleEnemyManager::EnemyReadyNew() { ReleaseSubStepNow(BATTLE_MANAGER, ManagerName); }

void BattleEnemyManager::NotifyStartPlayerOperate(bool isStart) {
    for (EnemyBase* e : ActiveEnemyList()) e->NotifyStartPlayerOperate(isStart);
}



ENGINE_REGISTER_COMPONENT(BattleEnemyManager);

