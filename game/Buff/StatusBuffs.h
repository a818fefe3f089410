#pragma once
// The thirteen status buffs a life can carry. Other content gives them through
// BATTLE_MANAGER->AddBuff and tests for them by class; the rules live in StatusBuffs.cpp.
#include <memory>

#include "Model/Battle/AttackModels.h"
#include "Model/Buff/BuffBase.h"
#include "engine/time/Routine.h"

namespace engine {
class AudioClip;
}
class EnemyBase;
class RemainsBase;
class HellMarkerSealScript;
class DemonBladeEffectScript;
class HellMarkerSealEffectScript;
class MoveRateModel;

// Burns its life in the status steps: stack x dmg of fire per hit, with more hits for the fire-ring
// bullets in the pool, twice under a fast-burn relic and over an area under a hell-marker relic.
class BurnBuffScript : public BuffBase {
public:
    engine::Ref<engine::GameObject> effectPrefab;
    engine::Ref<HellMarkerSealScript> hellMarkerSeal;  // only its item key is read
    engine::Ref<HellMarkerSealEffectScript> hellMarkerSealEffectPrefab;
    int dmg = 1;
    float castDelay = 0;
    engine::AudioClip* clip = nullptr;

    void OnInit() override;
    bool CheckActive(Step step) override;
    float OnActive(Step step) override;
    // One burn on the target; with the hell-marker relic every life in a middle area around it.
    void singleCast(int dmgTimes);
    void multiCast(int dmgTimes);
    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Routine burn();
    AttackModelPtr burnAttack();
    // The active, unbroken relic of the hell-marker key, or null.
    RemainsBase* hellMarker() const;
};

class ChaosChargeBuffScript : public BuffBase {
public:
    void OnAttachToLife() override;

private:
    void beforeGetAttackModel(AttackModelPtr& attack);
};

// Cuts its enemy for its stack each time the enemy covers its step count of cells.
class CutBuffScript : public BuffBase {
public:
    engine::Ref<engine::GameObject> effectPrefab;
    engine::AudioClip* clip = nullptr;

    void OnAttachToLife() override;
    // One cut hit on sender, or on the buff's own life when sender is null.
    void CutActive(EnemyBase* sender);
    void Fields(engine::FieldVisitor& v) override;

private:
    void moveStep(EnemyBase* sender);
};

// On the player, a blade falls on a random enemy in every status step for the stack in dark damage.
class DemonBladeBuffScript : public BuffBase {
public:
    engine::Ref<DemonBladeEffectScript> effectPrefab;
    engine::Ref<engine::GameObject> showAddPrefab;

    void OnInit() override;
    void AddStack(int stack) override;
    bool CheckActive(Step) override { return true; }
    float OnActive(Step step) override;
    void Fields(engine::FieldVisitor& v) override;

private:
    void showAdd();
};

// Strikes its life once with thunder and leaves, unless a thunderclap relic keeps it.
class ElecBuffScript : public BuffBase {
public:
    int dmg = 3;
    engine::Ref<engine::GameObject> effectPrefab;

    bool CheckActive(Step) override { return true; }
    float OnActive(Step step) override;
    float OnRemove() override { return 0.1f; }
    // The thunder-scripture relic's extra for the electrified enemies around the target.
    int ScriptureExtra() const;
    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Routine strike();
};

// Slows its enemy: moveRate of the origin rate per stack, counted up to 20 stacks.
class FrozenBuffScript : public BuffBase {
public:
    static constexpr int kStackCap = 20;
    float moveRate = -0.04f;

    void OnAttachToLife() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    void moveRateChange(EnemyBase* sender, std::shared_ptr<MoveRateModel>& model);
};

class FuryBuffScript : public BuffBase {
public:
    void OnAttachToLife() override;

private:
    void beforeGetAttackModel(AttackModelPtr& attack);
};

// A buff that changes the damage its life takes, on any kind of life.
class TakenDamageBuff : public BuffBase {
public:
    void OnAttachToLife() override;

protected:
    virtual int Taken(int damage) = 0;

private:
    void beforeDamage(AttackModelPtr& attack, AttackModifyModelPtr& modify);
};

// Takes dmgReduce off every hit on its life, whatever the stack.
class HardBuffScript : public TakenDamageBuff {
public:
    int dmgReduce = 1;
    void Fields(engine::FieldVisitor& v) override;

protected:
    int Taken(int damage) override;
};

class HeavyBuffScript : public BuffBase {
public:
    void OnAttachToLife() override;

private:
    void hitBack(EnemyBase* sender, int& range);
};

// Adds dmgExtra per stack to what its life deals: the player's attacks on enemies, or an enemy's own.
class HighEnergyBuffScript : public BuffBase {
public:
    int dmgExtra = 1;

    void OnAttachToLife() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    void beforeAttack(ILife* target, AttackModifyModelPtr& modify, AttackModelPtr& attack);
    void beforeGetAttackModel(AttackModelPtr& attack);
};

// Takes dmgReduce per stack off every hit on its life; a gold-armour relic adds to the reduction.
class ProtectBuffScript : public TakenDamageBuff {
public:
    int dmgReduce = 1;
    void Fields(engine::FieldVisitor& v) override;

protected:
    int Taken(int damage) override;
};

// No rule of its own: the player's round-end shield clearing keeps stack / 10 of the shield.
class StableBuffScript : public BuffBase {
public:
    bool KeepsShield() const override { return true; }
};

// Adds dmgAdd to every hit on its life, whatever the stack.
class WeakBuffScript : public TakenDamageBuff {
public:
    int dmgAdd = 1;
    void Fields(engine::FieldVisitor& v) override;

protected:
    int Taken(int damage) override;
};
