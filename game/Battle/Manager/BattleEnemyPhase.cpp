// The enemy phase (turns, the wave's mine, an eliminate round's dead rush) and the status steps of the lives' buffs.
#include <algorithm>

#include "Battle/Manager/BattleEnemyManager.h"
#include "Battle/Manager/BattleExtraManager.h"
#include "Battle/Manager/BattleManager.h"
#include "Battle/Manager/BattleWaveManager.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PlayerBase.h"
#include "Common/Global.h"
#include "engine/core/Log.h"

namespace {
engine::Routine releaseAfter(engine::Ref<BattleManager> battle, std::string name, float delay) {
    co_await engine::Seconds(delay);
    if (battle) battle->FinishSubStep(name);
}
}  // namespace

void BattleEnemyManager::EnemyRun() {
    // A new phase number: a report that belongs to an earlier phase can never end this one.
    const int phase = ++phase_;
    engine::Ref<BattleManager> battle = BATTLE_MANAGER;
    running_.clear();
    if (battle && battle->GetCurrentRoundAction() == RoundTypeEnum::EliminateRound) {
        phaseReleased_ = true;
        engine::StartRoutine(this, eliminate());
        return;
    }
    ClearDead();
    if (battle) {
        for (EnemyBase* e : ActiveEnemyList())
            if (e->BATTLE_MANAGER && e->CheckAction(Step::EnemyRun)) running_.emplace_back(e);
    }
    if (running_.empty()) {
        engine::Log::Info("enemy empty");
        phaseReleased_ = true;
        engine::StartRoutine(this, endOfPhase());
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
    engine::StartRoutine(this, endOfPhase());
}

engine::Routine BattleEnemyManager::watchPhase(int phase) {
    while (phase == phase_ && !phaseReleased_) {
        co_await engine::NextFrame();
        releaseWhenDone(phase);
    }
}

// The wave's mine, when the mode gives one for this round and none was laid in the wave yet.
engine::Routine BattleEnemyManager::endOfPhase() {
    BattleManager* battle = BATTLE_MANAGER.get();
    EnemyBase* mine = battle && battle->battleWaveManager ? battle->battleWaveManager->CheckMine() : nullptr;
    if (mine) {
        auto cells = battle->BornMineGridList();
        const MapGridModel cell = cells.empty() ? battle->GetGrid(Global::Param_MapGridNum - 1)
                                                : cells[static_cast<size_t>(
                                                      battle->Streams.Game.Range(0, static_cast<int>(cells.size())))];
        mine->SetDefaultPos(cell);
        const float shown = mine->Show(0);
        EnemyList.emplace_back(mine);
        if (shown > 0) co_await engine::Seconds(shown);
    }
    co_await engine::EndOfFrame();
    if (BATTLE_MANAGER) BATTLE_MANAGER->FinishSubStep(ManagerName);
}

// The last round of a wave: every living enemy rushes the player and dies without drops.
engine::Routine BattleEnemyManager::eliminate() {
    float longest = 0;
    for (EnemyBase* e : ActiveEnemyList()) {
        engine::Ref<EnemyBase> held(e);
        const float rush = e->ActiveDeadRush();
        if (held) longest = std::max(longest, rush);
    }
    co_await engine::Seconds(longest);
    ClearDead();
    co_await engine::Seconds(1);
    if (BATTLE_MANAGER) BATTLE_MANAGER->FinishSubStep(ManagerName);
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
