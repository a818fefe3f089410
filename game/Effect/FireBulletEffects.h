#pragma once
// The fire family's effects: what fire bullets spawn on a hit, on their countdown or after an
// attack on the player, and the meteor one relic drops. Other content tests the fire ring and the
// fire snake as the EffectSource of an attack, and counts the burn they leave.
#include "Effect/BulletEffects.h"

namespace engine {
class Collider2D;
class ParticleSystem;
}  // namespace engine

// A fire effect that hits with a collider of its own, shut from Init until its hit opens it for
// 0.2 s; each life entering it meanwhile gets OnHit.
class OwnTriggerFireEffect : public ShapedEffect {
public:
    engine::Ref<engine::Collider2D> coll;
    void Fields(engine::FieldVisitor& v) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

protected:
    void OnInit() override;
    void openColl(bool open);
    // The rings' shape: at the target's x (jittered), the collider open from 0.1 s for 0.2 s, the
    // object gone 2 s after that.
    EffectShape RingShape(float jitter, bool sound) const;
    void Hit(const EffectShape&) override { openColl(true); }
    void HitOver() override { openColl(false); }
};

class BalrogHandEffectScript : public ShapedEffect {
public:
    int dmg = 5;
    void setDmg(int damage) { dmg = damage; }
    void Fields(engine::FieldVisitor& v) override;
    // The operable enemies on the far half of the lane, in list order.
    std::vector<EnemyBase*> FarHalf() const;
    // Cells an enemy on that cell is pulled: a third of its distance past the middle, at least 2.
    static int PullRange(int gridIndex);

protected:
    EffectShape Shape() const override;
    engine::Vector3 Place(const EffectShape& shape) override;
    void Hit(const EffectShape& shape) override;
    void HitOver() override;
};

class BombEffectScript : public ShapedEffect {
public:
    int dmg = 1;
    engine::AudioClip* boomClip = nullptr;
    void setDmg(int damage) { dmg = damage; }
    float Run(float delay) override;
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
    void OnHit(ILife* life) override;
};

// Of the fire family, but its blast is light.
class BrightStoneEffectScript : public ShapedEffect {
public:
    int fireDmg = 1;
    void setDmg(int damage) { fireDmg = damage; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
};

// Nothing spawns it yet; each life it touches takes three fire hits of 2.
class DoubleFireRingEffectScript : public OwnTriggerFireEffect {
public:
    engine::Ref<engine::SpriteRenderer> render;
    float Run(float delay) override;
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override { return RingShape(0.25f, false); }
    void OnHit(ILife* life) override;
};

class DragonetEffectScript : public ShapedEffect {
public:
    int dmg = 1;
    void setDmg(int damage) { dmg = damage; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
};

class FireBottleEffectScript : public ShapedEffect {
public:
    int stack = 1;  // burn
    void setStack(int stacks) { stack = stacks; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
};

class FireRingEffectScript : public OwnTriggerFireEffect {
public:
    int fireDmg = 1;
    void setDmg(int damage) { fireDmg = damage; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override { return RingShape(0, true); }
    void OnHit(ILife* life) override;
};

// Burns what it touches and deals no attack of its own.
class FireSnakeEffectScript : public OwnTriggerFireEffect {
public:
    int stack = 1;  // burn
    void setDmg(int stacks) { stack = stacks; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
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
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
    void Show() override;
    // The flight: open for the whole of it.
    void Hit(const EffectShape& shape) override;
    void HitOver() override {}
    void OnHit(ILife* life) override;

private:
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

class MeteoriteEffectScript : public ShapedEffect {
public:
    int fireDmg = 10;
    engine::Ref<engine::GameObject> meteor;
    engine::Ref<engine::ParticleSystem> ps;
    void setDmg(int damage) { fireDmg = damage; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnInit() override;
    EffectShape Shape() const override;
    // High above and behind where the target stands; the fall ends there on the ground.
    engine::Vector3 Place(const EffectShape& shape) override;
    engine::Routine Approach() override;
    void Show() override;

private:
    engine::Vector3 ground_{};
    float targetX() const;
};

class VolcanicWellEffectScript : public ShapedEffect {
public:
    int rate = 5;  // percent of each enemy's maximum hit points
    bool PlayEffect = false;
    engine::AudioClip* boomClip = nullptr;
    void setDmg(int percent, bool playEffect) { rate = percent, PlayEffect = playEffect; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
    void Show() override;
    // The enemies within the big range's cells of the target's, each for its share.
    void Hit(const EffectShape& shape) override;
};
