/*
 * Turns a battle's steps, hits, buffs and deaths into text lines, keeps number figures beside
 * them, and folds both into one hash for comparing runs. Attach hangs one step observer and three
 * event handlers on the battle, and these append to the trace's two lists as the battle plays.
 * They capture the trace itself, so Detach has to take them off before the trace goes.
 */
#include "Battle/Headless/RunTrace.h"

#include <cstdio>

#include "Battle/Manager/BattleManager.h"
#include "Battle/Manager/BattleWaveManager.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/ILife.h"

namespace {
std::string LifeName(ILife* life) {
    if (!life) return "-";
    return life->LifeKey.empty() ? life->gameObject()->name : life->LifeKey;
}

// The run's damage total and the streams' mark, the figures of one moment of the battle.
std::string Standing(const BattleManager& bm) {
    const long long total = bm.battleWaveManager ? static_cast<long long>(bm.battleWaveManager->TotalDmg) : 0;
    return "damage " + std::to_string(total) + " draws " + HashText(RunTrace::DrawMark(bm));
}
}  // namespace

// Draws once from a copy of each stream and joins the two numbers. The multiplier keeps the
// streams apart: with a plain XOR, two streams giving the same number would cancel to 0 wherever
// they stood.
std::uint64_t RunTrace::DrawMark(const BattleManager& battle) {
    engine::Random own = battle.Streams.Game;
    engine::Random shared = engine::Random::Game();
    const std::uint64_t a = own.NextU64();
    const std::uint64_t b = shared.NextU64();
    return a ^ (b * 0x9E3779B97F4A7C15ull);
}

// Earlier lines and figures stay, since only Clear empties them; a second battle's record follows
// the first one's.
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
        figures_.push_back(std::string(StepName(step)) + " " + Standing(*bm));
    };
    afterAttack_ = battle.OnAfterAttack.AddDetached([this](ILife* target, AttackModelPtr attack, AttackResultModelPtr result) {
        const int dealt = result ? result->TotalDamage : 0;
        lines_.push_back("hit " + LifeName(target) + " " + std::to_string(dealt) + " hp " + std::to_string(target ? target->HP : 0));
        // What the hit asked for shows where the target's hit points cap what it took.
        std::string figure = "hit " + std::to_string(attack ? attack->Damage : 0) + " dealt " + std::to_string(dealt);
        if (result && result->IsCrit) figure += " crit";
        figures_.push_back(std::move(figure));
    });
    addBuff_ = battle.OnAddBuff.AddDetached([this](ILife*& target, BuffBase*& prefab, int& stack) {
        lines_.push_back("buff " + (prefab ? prefab->buffKey : std::string("-")) + " x" + std::to_string(stack) + " on " +
                         LifeName(target));
    });
    enemyDead_ = battle.OnEnemyDead.AddDetached([this](EnemyBase* enemy) { lines_.push_back("dead " + LifeName(enemy)); });
}

std::string RunTrace::closing() const {
    const BattleManager* bm = battle_.get();
    return bm ? "end " + Standing(*bm) : std::string();
}

// The closing figure is taken while battle_ is still set, because closing() reads it. Hash mixes
// that same text last while attached, so detaching leaves the hash unchanged. With no live battle
// nothing is added, which makes a repeated call harmless.
void RunTrace::Detach() {
    BattleManager* bm = battle_.get();
    if (bm) figures_.push_back(closing());
    battle_.reset();
    if (!bm) return;
    bm->StepObserver = nullptr;
    bm->OnAfterAttack.Remove(afterAttack_);
    bm->OnAddBuff.Remove(addBuff_);
    bm->OnEnemyDead.Remove(enemyDead_);
}

std::uint64_t RunTrace::Hash() const {
    std::uint64_t h = 0xCBF29CE484222325ull;
    auto mix = [&h](const std::string& line) {
        for (unsigned char c : line) h = (h ^ c) * 0x100000001B3ull;
        // The newline marks where a line ends: without it "ab", "c" and "a", "bc" would hash
        // alike.
        h = (h ^ static_cast<unsigned char>('\n')) * 0x100000001B3ull;
    };
    for (const auto& line : lines_) mix(line);
    for (const auto& figure : figures_) mix(figure);
    if (battle_) mix(closing());
    return h;
}

std::string HashText(std::uint64_t hash) {
    // Sixteen digits and the terminating zero; a hash of 255 gives 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}
