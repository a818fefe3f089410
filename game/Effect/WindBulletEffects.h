#pragma once
// The wind family's effects: what wind bullets spawn on a hit or on their countdown. Several cut
// (the cut buff), the iron hammer only pushes and the kukri only cuts; those two live with the
// shared shape (Effect/BulletEffects.h) and come with this header.
#include "Effect/BulletEffects.h"

// Strikes its target at once and pushes it far back.
class BattleAxeEffectScript : public BulletEffect {
public:
    int Dmg = 6;
    void SetDmg(int damage) { Dmg = damage; }
    float Run(float delay) override;
    void Fields(engine::FieldVisitor& v) override;
};

// The look and the sound of a javelin whose bullet hits by itself.
class JavelinEffectScript : public BulletEffect {
public:
    float Run(float delay) override;

protected:
    void OnInit() override;
};

// Strikes and cuts every life in its area.
class KnifeFanEffectScript : public ShapedEffect {
public:
    int windDmg = 1;
    int stack = 9;  // cut
    void setDmg(int damage, int stacks) { windDmg = damage, stack = stacks; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
};

// Strikes what enters its own collider with an attack that carries Stack cut stacks.
class KnifeStormEffectScript : public TriggerEffect {
public:
    int Dmg = 1;
    int Stack = 3;
    void SetDmg(int damage, int stacks) { Dmg = damage, Stack = stacks; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
    void OnHit(ILife* life) override;
};

// Nothing runs it: a life that burns and is frozen takes the product of the two stacks.
class VortexBladesEffectScript : public ShapedEffect {
protected:
    EffectShape Shape() const override;
    void OnHit(ILife* life) override;
};

// Gathers the cut stacks of the whole field when it is run, and rains them as ice over its
// target, off the ground line.
class WindCloudEffectScript : public ShapedEffect {
public:
    int Dmg = 1;     // fixed by Run
    int rate = 400;  // percent of the cut stacks
    void SetRate(int percent) { rate = percent; }
    float Run(float delay) override;
    // The first cut of the player and of every enemy, summed.
    int FieldCutStacks() const;
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
    engine::Vector3 Place(const EffectShape& shape) override;
    void Hit(const EffectShape& shape) override;
};

class WindDragonScaleEffectScript : public TriggerEffect {
public:
    int Dmg = 8;
    void setDmg(int damage) { Dmg = damage; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
    void OnHit(ILife* life) override;
};

// Feeds every operable buff of the enemies and the portal in its collider; wider, and feeding
// more, for every crystal flask in the pool when it is made.
class WindGasTankffectScript : public TriggerEffect {
public:
    int extra = 2;
    bool isUpgrade = false;
    int upgradeStack = 0;
    engine::Ref<engine::Animator> upgradeAnim;
    void SetDmg(int extraStack) { extra = extraStack; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnInit() override;
    EffectShape Shape() const override;
    void Show() override;
    void OnHit(ILife* life) override;
};

// Sweeps the whole lane from its left end to its right, cutting and striking every enemy it passes.
class WindSickleEffectScript : public BulletEffect {
public:
    static constexpr float SweepTime = 0.7f;
    int Dmg = 2;
    int Stack = 2;  // cut
    engine::Ref<engine::SpriteRenderer> render;
    engine::Ref<engine::Collider2D> coll;
    engine::Ref<BuffBase> buff;
    void SetDmg(int damage, int stacks) { Dmg = damage, Stack = stacks; }
    float Run(float delay) override;
    void Fields(engine::FieldVisitor& v) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

protected:
    void OnInit() override;

private:
    engine::Routine run(float delay);
};

// Its area stands 1.2 beyond its target, toward the portal.
class WindSpikeEffectScript : public ShapedEffect {
public:
    static constexpr float Reach = 1.2f;
    int dmg = 1;
    void setDmg(int damage) { dmg = damage; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
    void Hit(const EffectShape& shape) override;
};
