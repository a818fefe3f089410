// The unlimited buffs of Echo runs: enemy-side modifiers drawn after every won wave, a level more
// at each new draw. Each has one or two numbers that grow with its level; its text shows them.
#include <algorithm>
#include <string>
#include <vector>

#include "Common/GameNumbers.h"
#include "Common/Global.h"
#include "Data/Local.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Buff/LevelBuffBase.h"
#include "Model/ContentTable.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"

namespace {
using GameNumbers::PercentOf;

// The live enemies ordered by cell, nearest first (a stable sort: ties keep list order).
std::vector<EnemyBase*> LiveByCell(BattleServices* battle, bool farthestFirst) {
    std::vector<EnemyBase*> live;
    for (EnemyBase* e : battle->EnemyList())
        if (e && !e->IsDead) live.push_back(e);
    std::stable_sort(live.begin(), live.end(), [farthestFirst](EnemyBase* a, EnemyBase* b) {
        return farthestFirst ? a->CurrentGrid.GridIndex > b->CurrentGrid.GridIndex : a->CurrentGrid.GridIndex < b->CurrentGrid.GridIndex;
    });
    return live;
}

// What every unlimited buff shares: its numbers at a level, and its texts made from them.
class GrowingUnlimitBuff : public UnlimitLevelBuffBase {
public:
    int upgradeSplit = 1;
    int changeLevel = 2;

    std::string GetInfo() override {
        std::vector<std::string> shown;
        for (int n : NumbersAt(Level)) shown.push_back(std::to_string(n));
        return FillInfo(Local::GetBuffLocal(buffKey, true), shown);
    }
    std::string GetUpgradeInfo() override {
        const std::vector<int> now = NumbersAt(Level), next = NumbersAt(Level + 1);
        std::vector<std::string> shown;
        for (size_t i = 0; i < now.size(); ++i) shown.push_back(getUpgradeColorInfo(now[i], next[i]));
        return FillInfo(Local::GetBuffLocal(buffKey, true), shown);
    }
    void OnSetLevel(int level) override { Set(NumbersAt(level)); }
    void Fields(engine::FieldVisitor& v) override {
        UnlimitLevelBuffBase::Fields(v);
        v("upgradeSplit", upgradeSplit);
        v("changeLevel", changeLevel);
    }

protected:
    // The numbers its text shows, in the order of {0}, {1}.
    virtual std::vector<int> NumbersAt(int level) const = 0;
    virtual void Set(const std::vector<int>& numbers) = 0;
    int Grown(int level) const { return Calculate(level, upgradeSplit, changeLevel); }
    int Linear(int level) const { return Calculate(level, upgradeSplit); }
    PlayerBase* Player() const { return BATTLE_MANAGER ? BATTLE_MANAGER->CurrentPlayer() : nullptr; }
    bool HasEnemies() const { return BATTLE_MANAGER && !BATTLE_MANAGER->EnemyList().empty(); }
    // An attack of the buff's object on the player.
    void StrikePlayer(ElementTypeEnum element, int damage) {
        PlayerBase* player = Player();
        if (!player) return;
        auto attack = std::make_shared<AttackModel>();
        attack->AttackSource = gameObject();
        attack->AttackType = element;
        attack->HitBack = HitBackEnum::None;
        attack->Damage = damage;
        BATTLE_MANAGER->HitLife(player, attack, nullptr);
    }
};
}  // namespace

// The nearest num enemies each gain stack stacks of two buffs at every round start.
class ULB_BattleLineScript : public GrowingUnlimitBuff {
public:
    int num = 0;
    int stack = 0;
    engine::Ref<BuffBase> buff1;
    engine::Ref<BuffBase> buff2;
    void OnInit() override { Listen(&BattleEvents::OnRoundStart, &ULB_BattleLineScript::roundStart); }
    void Fields(engine::FieldVisitor& v) override {
        GrowingUnlimitBuff::Fields(v);
        v("buff1", buff1);
        v("buff2", buff2);
    }

private:
    std::vector<int> NumbersAt(int level) const override { return {Grown(level), Grown(level)}; }
    void Set(const std::vector<int>& n) override { num = n[0], stack = n[1]; }
    void roundStart() {
        if (!HasEnemies()) return;
        const auto line = LiveByCell(BATTLE_MANAGER.get(), false);
        for (size_t i = 0; i < line.size() && static_cast<int>(i) < num; ++i) {
            if (buff1) BATTLE_MANAGER->AddBuff(line[i], buff1.get(), stack);
            if (buff2) BATTLE_MANAGER->AddBuff(line[i], buff2.get(), stack);
        }
    }
};

// The player takes dmg of dark at every round start.
class ULB_DarkScreamScript : public GrowingUnlimitBuff {
public:
    int dmg = 0;
    ULB_DarkScreamScript() { upgradeSplit = 2; }
    void OnInit() override { Listen(&BattleEvents::OnRoundStart, &ULB_DarkScreamScript::roundStart); }

private:
    std::vector<int> NumbersAt(int level) const override { return {Grown(level)}; }
    void Set(const std::vector<int>& n) override { dmg = n[0]; }
    void roundStart() { StrikePlayer(ElementTypeEnum::Dark, dmg); }
};

// The farthest num enemies each gain rate % of their maximum hit points at every round start.
class ULB_GrowScript : public GrowingUnlimitBuff {
public:
    int num = 0;
    int rate = 0;
    int rateSplit = 10;
    void OnInit() override { Listen(&BattleEvents::OnRoundStart, &ULB_GrowScript::roundStart); }
    void Fields(engine::FieldVisitor& v) override {
        GrowingUnlimitBuff::Fields(v);
        v("rateSplit", rateSplit);
    }

private:
    std::vector<int> NumbersAt(int level) const override { return {Grown(level), Calculate(level, rateSplit, changeLevel)}; }
    void Set(const std::vector<int>& n) override { num = n[0], rate = n[1]; }
    void roundStart() {
        if (!HasEnemies()) return;
        const auto line = LiveByCell(BATTLE_MANAGER.get(), true);
        for (size_t i = 0; i < line.size() && static_cast<int>(i) < num; ++i)
            line[i]->ChangeHpMax(std::max(1, PercentOf(line[i]->HPMax, rate)));
    }
};

// Every live enemy heals heal % of its maximum hit points at every round start.
class ULB_HealScript : public GrowingUnlimitBuff {
public:
    int heal = 0;
    ULB_HealScript() { upgradeSplit = 4; }
    void OnInit() override { Listen(&BattleEvents::OnRoundStart, &ULB_HealScript::roundStart); }

private:
    std::vector<int> NumbersAt(int level) const override { return {Linear(level)}; }
    void Set(const std::vector<int>& n) override { heal = n[0]; }
    void roundStart() {
        if (!HasEnemies()) return;
        for (EnemyBase* e : BATTLE_MANAGER->EnemyList())
            if (e && !e->IsDead) e->Heal(std::max(1, PercentOf(e->HPMax, heal)), true);
    }
};

// Each enemy takes nothing from the first immuTimes attacks that reach it in a round.
class ULB_PhaseChangeScript : public GrowingUnlimitBuff {
public:
    int immuTimes = 0;
    ULB_PhaseChangeScript() { upgradeSplit = 2; }
    void OnInit() override { Listen(&BattleEvents::OnHighBeforeAttack, &ULB_PhaseChangeScript::highBeforeAttack); }

private:
    std::vector<int> NumbersAt(int level) const override { return {Grown(level)}; }
    void Set(const std::vector<int>& n) override { immuTimes = n[0]; }
    void highBeforeAttack(ILife* target, AttackModifyModelPtr&, AttackModelPtr& attack) {
        auto* enemy = dynamic_cast<EnemyBase*>(target);
        if (!enemy || !attack || enemy->BeTargetTimes >= immuTimes) return;
        attack->Damage = 0;
        enemy->SetTargetTimes();
    }
};

// While the player holds a shield, every round start strikes it with ice for dmgRate % of the shield.
class ULB_ShieldBreakerScript : public GrowingUnlimitBuff {
public:
    int dmgRate = 0;
    ULB_ShieldBreakerScript() { upgradeSplit = 5; }
    void OnInit() override { Listen(&BattleEvents::OnRoundStart, &ULB_ShieldBreakerScript::roundStart); }

private:
    std::vector<int> NumbersAt(int level) const override { return {Linear(level)}; }
    void Set(const std::vector<int>& n) override { dmgRate = n[0]; }
    void roundStart() {
        PlayerBase* player = Player();
        if (!player || player->Shield <= 0) return;
        StrikePlayer(ElementTypeEnum::Ice, std::max(1, PercentOf(player->Shield, dmgRate)));
    }
};

// An enemy hit on the far half of the lane gains, one time in about four, shield % of its maximum hit points.
class ULB_ShieldScript : public GrowingUnlimitBuff {
public:
    int shield = 0;
    void OnInit() override { Listen(&BattleEvents::OnAfterAttack, &ULB_ShieldScript::afterAttack); }

private:
    std::vector<int> NumbersAt(int level) const override { return {Grown(level)}; }
    void Set(const std::vector<int>& n) override { shield = n[0]; }
    void afterAttack(ILife* target, AttackModelPtr, AttackResultModelPtr) {
        auto* enemy = dynamic_cast<EnemyBase*>(target);
        if (!enemy || !BATTLE_MANAGER || enemy->CurrentGrid.GridIndex < Global::Param_MapGridNum / 2) return;
        if (BATTLE_MANAGER->Streams.Game.Range(0, 100) > 25) return;
        enemy->AddShield(PercentOf(enemy->HPMax, shield));
    }
};

// A dead rush on the player is followed by dark damage of reduce % of the player's maximum hit points.
class ULB_ShrinkRayScript : public GrowingUnlimitBuff {
public:
    int reduce = 0;
    ULB_ShrinkRayScript() { upgradeSplit = 3; }
    void OnInit() override { Listen(&BattleEvents::OnAfterAttack, &ULB_ShrinkRayScript::afterAttack); }

private:
    std::vector<int> NumbersAt(int level) const override { return {Linear(level)}; }
    void Set(const std::vector<int>& n) override { reduce = n[0]; }
    void afterAttack(ILife* target, AttackModelPtr attack, AttackResultModelPtr) {
        PlayerBase* player = Player();
        if (!player || target != player || !attack || !attack->IsDeadRush) return;
        AttackModelPtr ray = attack->Copy();
        ray->AttackType = ElementTypeEnum::Dark;
        ray->IsDeadRush = false;
        ray->Damage = PercentOf(player->HPMax, reduce);
        BATTLE_MANAGER->HitLife(player, ray, nullptr);
    }
};

// Every attack on an enemy deals reduce less.
class ULB_SkinnedScript : public GrowingUnlimitBuff {
public:
    int reduce = 0;
    ULB_SkinnedScript() { upgradeSplit = 20; }
    void OnInit() override { Listen(&BattleEvents::OnBeforeAttack, &ULB_SkinnedScript::beforeAttack); }

private:
    std::vector<int> NumbersAt(int level) const override { return {Grown(level)}; }
    void Set(const std::vector<int>& n) override { reduce = n[0]; }
    void beforeAttack(ILife* target, AttackModifyModelPtr&, AttackModelPtr& attack) {
        if (attack && dynamic_cast<EnemyBase*>(target)) attack->Damage -= reduce;
    }
};

ENGINE_REGISTER_COMPONENT(ULB_BattleLineScript);
ENGINE_REGISTER_COMPONENT(ULB_DarkScreamScript);
ENGINE_REGISTER_COMPONENT(ULB_GrowScript);
ENGINE_REGISTER_COMPONENT(ULB_HealScript);
ENGINE_REGISTER_COMPONENT(ULB_PhaseChangeScript);
ENGINE_REGISTER_COMPONENT(ULB_ShieldBreakerScript);
ENGINE_REGISTER_COMPONENT(ULB_ShieldScript);
ENGINE_REGISTER_COMPONENT(ULB_ShrinkRayScript);
ENGINE_REGISTER_COMPONENT(ULB_SkinnedScript);
