// The enemy phase and the status steps of the lives' buffs.
#include <algorithm>

#include "Battle/Manager/BattleEnemyManager.h"
#include "Battle/Manager/BattleExtraManager.h"
#include "Battle/Manager/BattleManager.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PlayerBase.h"

namespace {
engine::Routine releaseAfter(engine::Ref<BattleManager> battle, std::string name, float delay) {
    co_await engine::Seconds(delay);
    if (battle) battle->FinishSubStep(name);
}
}  // namespace

void BattleEnemyManager::EnemyRun() {
    // A new phase number: a report that belongs to an earlier phase can never end this one.
    const int phase = ++phase_;
    running_.clear();
    engine::Ref<BattleManager> battle = BATTLE_MANAGER;
    if (battle) {
        for (EnemyBase* e : ActiveEnemyList())
            if (e->BATTLE_MANAGER && e->CheckAction(Step::EnemyRun)) running_.emplace_back(e);
    }
    if (running_.empty()) {
        phaseReleased_ = true;
        engine::StartRoutine(this, releaseAfter(battle, ManagerName, 0));
        return;
    }
    phaseReleased_ = false;
    engine::Ref<BattleEnemyManager> self(this);
    auto acting = running_;
    for (auto& e : acting)
        if (e) e->RunAction(Step::EnemyRun, [self, phase](ILife* life) {
            if (self) self->finishEnemyTurn(life, phase);
        });
    engine::StartRoutine(this, watchPhase(phase));
}

void BattleEnemyManager::finishEnemyTurn(ILife* enemy, int phase) {
    if (phase != phase_) return;
    auto it = std::find_if(running_.begin(), running_.end(), [enemy](const auto& e) { return e.get() == enemy; });
    if (it == running_.end()) return;
    running_.erase(it);
    releaseWhenDone(phase);
}

void BattleEnemyManager::releaseWhenDone(int phase) {
    // An enemy destroyed mid-turn can report no more: it counts as done.
    std::erase_if(running_, [](const auto& e) { return !e; });
    if (phase != phase_ || phaseReleased_ || !running_.empty()) return;
    phaseReleased_ = true;
    if (BATTLE_MANAGER) BATTLE_MANAGER->FinishSubStep(ManagerName);
}

engine::Routine BattleEnemyManager::watchPhase(int phase) {
    while (phase == phase_ && !phaseReleased_) {
        co_await engine::NextFrame();
        releaseWhenDone(phase);
    }
}

void BattleExtraManager::RunPlayerBuff() {
    float delay = 0;
    if (BATTLE_MANAGER)
        if (PlayerBase* player = BATTLE_MANAGER->CurrentPlayer()) delay = player->RunBuffs(BATTLE_MANAGER->CurrentStep);
    engine::StartRoutine(this, releaseAfter(BATTLE_MANAGER, ManagerName, delay));
}

void BattleExtraManager::RunEnemyBuff() {
    float delay = 0;
    if (BATTLE_MANAGER)
        for (EnemyBase* e : BATTLE_MANAGER->ActiveEnemyList())
            delay = std::max(delay, e->RunBuffs(BATTLE_MANAGER->CurrentStep));
    engine::StartRoutine(this, releaseAfter(BATTLE_MANAGER, ManagerName, delay));
}
