#pragma once
// The first generation's bullet effects. Most hit with a collider of their own, often twice or
// with buffs riding on the attack; the falling ice shard bursts on what it meets, and the shadow
// bullet is the one effect that holds the battle's step open until its flight is over.
#include "Effect/BulletEffects.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

// The own-collider shape of the family: unseen until its delay has passed.
class OlderTriggerEffect : public TriggerEffect {
public:
    float Run(float delay) override;
};

// Ice, then fire, once; once more per extraTimes against a life that burns.
class IceFireEffectScript : public OlderTriggerEffect {
public:
    int fireDmg = 1;
    int iceDmg = 2;
    int extraTimes = 1;
    void SetDmg(int fire, int ice, int extra) { fireDmg = fire, iceDmg = ice, extraTimes = extra; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
    void OnHit(ILife* life) override;
};

// An ice attack that carries buffNum frozen stacks, then a physical one.
class IceWindEffectScript : public OlderTriggerEffect {
public:
    int buffNum = 3;
    int iceDmg = 1;
    engine::Ref<BuffBase> buffPrefab;
    void SetDmg(int num, int damage) { buffNum = num, iceDmg = damage; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
    void OnHit(ILife* life) override;
};

class DragonBreathEffectScript : public OlderTriggerEffect {
public:
    int fireDmg = 1;
    int buffNum = 1;  // burn riding on the attack
    engine::Ref<BuffBase> buffPrefab;
    void setDmg(int damage, int num) { fireDmg = damage, buffNum = num; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
    void OnHit(ILife* life) override;
};

// Strikes a burning life extraTime more times, and more again for the dragon fossils the pool
// holds while the dragon power seal is active.
class DragonRageEffectScript : public OlderTriggerEffect {
public:
    int fireDmg = 4;
    int extraTime = 3;
    void SetDmg(int damage, int times) { fireDmg = damage, extraTime = times; }
    // How many strikes life takes.
    int Count(ILife* life) const;
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
    void OnHit(ILife* life) override;
};

// Its fire grows with its bullet's current damage.
class FireBallEffectScript : public OlderTriggerEffect {
public:
    int fireDmg = 5;
    int powerRate = 2;
    int powerExtra = 1;
    void SetDmg(int damage, int rate, int extra) { fireDmg = damage, powerRate = rate, powerExtra = extra; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
    void OnHit(ILife* life) override;
};

class FrostNovaEffectScript : public OlderTriggerEffect {
public:
    int buffNum = 2;  // frozen riding on the attack
    int iceDmg = 6;
    engine::Ref<BuffBase> buffPrefab;
    void SetDmg(int num, int damage) { buffNum = num, iceDmg = damage; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
    void OnHit(ILife* life) override;
};

// Dark 2, then light 2 that pushes back a cell.
class DeathWaveEffectScript : public OlderTriggerEffect {
protected:
    EffectShape Shape() const override;
    void OnHit(ILife* life) override;
};

// Fire 5 that weakens by 2, then dark 5.
class HellFireEffectScript : public OlderTriggerEffect {
public:
    engine::Ref<BuffBase> buffPrefab;
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
    void OnHit(ILife* life) override;
};

class HolyLightEffectScript : public OlderTriggerEffect {
protected:
    EffectShape Shape() const override;
    void OnHit(ILife* life) override;
};

// A shard that falls on a random operable enemy (or a random spot) and bursts on the first
// thing it meets, or on landing; every life it touches is struck and frozen.
class BlizzardEffectScript : public BulletEffect {
public:
    engine::Ref<engine::SpriteRenderer> render;
    engine::Ref<engine::Collider2D> coll;
    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::ParticleSystem> ps;
    engine::Ref<BuffBase> buffPrefab;
    engine::Vector2 targetPos{};
    float flyTime = 0.5f;
    bool hasBoom = false;
    float Run(float delay) override;
    void Fields(engine::FieldVisitor& v) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

protected:
    void OnInit() override;

private:
    engine::Routine run(float delay);
    void cast();
    engine::Routine hitFloor();
    void boom();
    engine::Routine boomOver();
};

// A bolt born above the player that flies to its target, hitting the first operable enemy on its
// way; it holds the battle's step from its start to the end of its flight, on every path.
class ShadowBulletEffectScript : public BulletEffect {
public:
    static constexpr float BornTime = 0.3f;
    static constexpr float FlyTime = 0.5f;
    engine::Ref<engine::Collider2D> coll;
    engine::Ref<engine::Animator> generateRender;
    engine::Ref<engine::SpriteRenderer> bulletRender;
    engine::Ref<engine::Animator> hitRender;
    engine::Vector3 targetPos{};
    bool Hited = false;
    float Run(float delay) override;
    void Fields(engine::FieldVisitor& v) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnDisable() override { release(); }
    void OnDestroy() override;

protected:
    void OnInit() override;

private:
    bool holding_ = false;
    engine::Routine cast(float delay);
    void hitLife(ILife* life);
    void hold();
    void release();
};
