#pragma once
// The enemy-side test content: a walking enemy, a mine, a huge unit, two effects and two buffs
// that act on enemies. Each records what happened to it, so tests read the rule, not the trace.
#include <string>
#include <vector>

#include "Model/Buff/BuffBase.h"
#include "Model/Effect/EffectBase.h"
#include "Model/Life/AnimEnemyBase.h"
#include "Model/Life/HugeUnitBase.h"
#include "Model/Life/MineBase.h"

// An ordinary enemy whose kind's numbers are its template's; it melee-hits its target.
class TestWalker : public AnimEnemyBase {
public:
    int kindActionPoint = 250;
    float kindHpRate = 1;
    int kindAttackRange = 0;
    float kindDamageRate = 1;
    LifeLevelEnum kindLevel = LifeLevelEnum::F;
    // What OnInit saw: the numbers after the overrides, and whether the bar and target were there.
    struct Seen {
        float HPRate = 0, DamageRate = 0, MoveRate = 0;
        int ActionPoint = 0, AttackRange = 0;
        bool HadStatus = false, HadTarget = false;
    } AtOnInit;
    int Attacks = 0;
    std::string GetInfo() override { return "TestWalker"; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnInit() override;
    void InitData(int& actionPoint, float& hpRate, int& attackRange, float& damageRate, LifeLevelEnum& level) override;
    engine::Routine Attack(std::function<void(float)> finish) override;
};

class TestMine : public MineBase {
public:
    float kindHpRate = 1;
    std::vector<std::vector<ElementTypeEnum>> Drops;

protected:
    void OnInit() override {}
    void InitMineData(float& hpRate) override { hpRate = kindHpRate; }
    void SetMineDrop(const std::vector<ElementTypeEnum>& elements) override { Drops.push_back(elements); }

public:
    void Fields(engine::FieldVisitor& v) override;
};

class TestHugeUnit : public HugeUnitBase {
public:
    std::vector<std::string> Calls;

protected:
    void OnInit() override { Calls.push_back("OnInit"); }
    void OnLoadData() override { Calls.push_back("OnLoadData:" + std::to_string(UnitTag1)); }
    void OnAction(int wave) override { Calls.push_back("OnAction:" + std::to_string(wave)); }
};

// Hits every life in a Small area round its target for Damage, and holds the step while it runs.
class TestBlastEffect : public EffectBase {
public:
    int Damage = 5;
    float Run(float delay) override;

protected:
    void OnInit() override {}

private:
    engine::Routine blast(float delay);
};

class TestEnemyEffect : public EnemyEffectBase {
public:
    float Run(float) override { return 0; }

protected:
    void OnInit() override {}
};

// At the enemies' status step: hits its life for its stack.
class TestBurnBuff : public BuffBase {
public:
    bool CheckActive(Step step) override;
    float OnActive(Step step) override;
    float OnRemove() override { return RemoveKeep; }
    float RemoveKeep = 0;
    void Fields(engine::FieldVisitor& v) override;
};

// Each stack lowers its enemy's walking rate by a tenth of the walk's starting rate.
class TestSlowBuff : public BuffBase {
public:
    void OnAttachToLife() override;

private:
    void slow(EnemyBase* sender, std::shared_ptr<MoveRateModel>& model);
};
