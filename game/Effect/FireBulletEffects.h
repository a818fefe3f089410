#pragma once
// The fire family's effects: what fire bullets spawn on a hit, on their countdown or after an
// attack on the player, and the meteor one relic drops. Other content tests the fire ring and the
// fire snake as the EffectSource of an attack, and counts the burn they leave.
#include "Effect/BulletEffects.h"

namespace engine {
class Collider2D;
class ParticleSystem;
}  // namespace engine

// A fire effect that hits with a collider of its own, shut from Init until its run opens it.
class OwnTriggerFireEffect : public BulletEffect {
public:
    engine::Ref<engine::Collider2D> coll;
    void Fields(engine::FieldVisitor& v) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

protected:
    void OnInit() override;
    void openColl(bool open);
    // The rings' run: after delay, at the target's x (jittered), shown; 0.1 s later the collider
    // opens for 0.2 s; the object goes 2 s after that.
    engine::Routine ringRun(float delay, float jitter, bool sound);
    // What a life entering the open collider gets.
    virtual void onEnter(ILife* life) = 0;
};

class BalrogHandEffectScript : public BulletEffect {
public:
    int dmg = 5;
    void setDmg(int damage) { dmg = damage; }
    float Run(float delay) override;
    void Fields(engine::FieldVisitor& v) override;
    // The operable enemies on the far half of the lane, in list order.
    std::vector<EnemyBase*> FarHalf() const;
    // Cells an enemy on that cell is pulled: a third of its distance past the middle, at least 2.
    static int PullRange(int gridIndex);

private:
    engine::Routine run(float delay);
};

class BombEffectScript : public BulletEffect {
public:
    int dmg = 1;
    engine::AudioClip* boomClip = nullptr;
    void setDmg(int damage) { dmg = damage; }
    float Run(float delay) override;
    void Fields(engine::FieldVisitor& v) override;
};

// Of the fire family, but its blast is light.
class BrightStoneEffectScript : public BulletEffect {
public:
    int fireDmg = 1;
    void setDmg(int damage) { fireDmg = damage; }
    float Run(float delay) override;
    void Fields(engine::FieldVisitor& v) override;
};

// Nothing spawns it yet; each life it touches takes three fire hits of 2.
class DoubleFireRingEffectScript : public OwnTriggerFireEffect {
public:
    engine::Ref<engine::SpriteRenderer> render;
    float Run(float delay) override;
    void Fields(engine::FieldVisitor& v) override;

protected:
    void onEnter(ILife* life) override;
};

class DragonetEffectScript : public BulletEffect {
public:
    int dmg = 1;
    void setDmg(int damage) { dmg = damage; }
    float Run(float delay) override;
    void Fields(engine::FieldVisitor& v) override;
};

class FireBottleEffectScript : public BulletEffect {
public:
    int stack = 1;
    engine::Ref<BuffBase> buff;  // burn
    void setStack(int stacks) { stack = stacks; }
    float Run(float delay) override;
    void Fields(engine::FieldVisitor& v) override;
};

class FireRingEffectScript : public OwnTriggerFireEffect {
public:
    int fireDmg = 1;
    void setDmg(int damage) { fireDmg = damage; }
    float Run(float delay) override;
    void Fields(engine::FieldVisitor& v) override;

protected:
    void onEnter(ILife* life) override;
};

// Burns what it touches and deals no attack of its own.
class FireSnakeEffectScript : public OwnTriggerFireEffect {
public:
    int stack = 1;
    engine::Ref<BuffBase> buff;  // burn
    void setDmg(int stacks) { stack = stacks; }
    float Run(float delay) override;
    void Fields(engine::FieldVisitor& v) override;

protected:
    void onEnter(ILife* life) override;
};

// Flies from its target to the far end of the lane, striking every enemy on the way.
class FireSwordEffectScript : public OwnTriggerFireEffect {
public:
    static constexpr float Speed = 3.5f;  // units per second
    int dmg = 2;
    int dmgExtra = 12;  // more against a burning enemy
    engine::Ref<engine::SpriteRenderer> render;
    engine::AudioClip* boomClip = nullptr;
    void setDmg(int damage, int extra) { dmg = damage, dmgExtra = extra; }
    float Run(float delay) override;
    void Fields(engine::FieldVisitor& v) override;

protected:
    void onEnter(ILife* life) override;

private:
    engine::Routine run(float delay);
    void arrive();
};

class FlameFragmentEffectScript : public BulletEffect {
public:
    int targetNum = 2;
    int buffNum = 0;  // the target's burn stacks at Init
    engine::Ref<engine::Collider2D> coll;  // never opened
    engine::Ref<engine::GameObject> showPrefab;
    engine::Ref<BuffBase> buff;  // burn
    void SetTargetNum(int num) { targetNum = num; }
    float Run(float delay) override;
    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnInit() override;

private:
    void singleRun(ILife* receiver);
};

class MeteoriteEffectScript : public BulletEffect {
public:
    int fireDmg = 10;
    engine::Ref<engine::GameObject> meteor;
    engine::Ref<engine::ParticleSystem> ps;
    void setDmg(int damage) { fireDmg = damage; }
    float Run(float delay) override;
    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnInit() override;

private:
    engine::Routine run(float delay);
    float targetX() const;
};

class VolcanicWellEffectScript : public BulletEffect {
public:
    int rate = 5;  // percent of each enemy's maximum hit points
    bool PlayEffect = false;
    engine::AudioClip* boomClip = nullptr;
    void setDmg(int percent, bool playEffect) { rate = percent, PlayEffect = playEffect; }
    float Run(float delay) override;
    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Routine run(float delay);
};
