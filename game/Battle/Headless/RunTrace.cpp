#include "Battle/Headless/RunTrace.h"

#include <cstdio>

#include "Battle/Manager/BattleManager.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/ILife.h"

namespace {
std::string LifeName(ILife* life) {
    if (!life) return "-";
    return life->LifeKey.empty() ? life->gameObject()->name : life->LifeKey;
}
}  // namespace

void RunTrace::Attach(BattleManager& battle) {
    Detach();
    battle_ = &battle;
    BattleManager* bm = &battle;
    battle.StepObserver = [this, bm](Step step) {
        std::string line = std::string("step ") + StepName(step) + " wave " + std::to_string(bm->CurrentWave()) +
                           " round " + std::to_string(bm->CurrentRound());
        // The player's pick of the round, which the fight's first step is about to clear.
        if (EnemyBase* selected = bm->CurrentSelectEnemy.get())
            line += " selected cell " + std::to_string(bm->GetGridByXPos(selected->transform()->position().x));
        lines_.push_back(std::move(line));
    };
    afterAttack_ = battle.OnAfterAttack.AddDetached([this](ILife* target, AttackModelPtr, AttackResultModelPtr result) {
        lines_.push_back("hit " + LifeName(target) + " " + std::to_string(result ? result->TotalDamage : 0) + " hp " +
                         std::to_string(target ? target->HP : 0));
    });
    addBuff_ = battle.OnAddBuff.AddDetached([this](ILife*& target, BuffBase*& prefab, int& stack) {
        lines_.push_back("buff " + (prefab ? prefab->buffKey : std::string("-")) + " x" + std::to_string(stack) + " on " +
                         LifeName(target));
    });
    enemyDead_ = battle.OnEnemyDead.AddDetached([this](EnemyBase* enemy) { lines_.push_back("dead " + LifeName(enemy)); });
}

void RunTrace::Detach() {
    BattleManager* bm = battle_.get();
    battle_.reset();
    if (!bm) return;
    bm->StepObserver = nullptr;
    bm->OnAfterAttack.Remove(afterAttack_);
    bm->OnAddBuff.Remove(addBuff_);
    bm->OnEnemyDead.Remove(enemyDead_);
}

std::uint64_t RunTrace::Hash() const {
    std::uint64_t h = 0xCBF29CE484222325ull;
    auto mix = [&h](unsigned char c) { h = (h ^ c) * 0x100000001B3ull; };
    for (const auto& line : lines_) {
        for (unsigned char c : line) mix(c);
        mix('\n');
    }
    return h;
}

std::string HashText(std::uint64_t hash) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}
