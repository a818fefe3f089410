#pragma once
// The ice family's effects: what ice bullets spawn on a hit, on their countdown or when any
// magazine bullet's countdown runs out, the falling crystal a relic drops, and two objects that
// only sound. The crystal of the ice-crystal bullets lives with the shared shape
// (Effect/BulletEffects.h) and comes with this header.
#include <functional>
#include <vector>

#include "Effect/BulletEffects.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

// Plays its sound 0.24 s after its object is made; whoever made it ends it.
class ArrowTargetEffectScript : public engine::Component {
public:
    engine::AudioClip* sound = nullptr;
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;

private:
    engine::Routine play();
};

// Plays its sound when its object is made; whoever made it ends it.
class FrostFlowerSealEffectScript : public engine::Component {
public:
    engine::AudioClip* clip = nullptr;
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
};

// Burns, then freezes, every life in its wide area; no damage.
class BurningIceEffectScript : public ShapedEffect {
public:
    int stack = 1;
    engine::AudioClip* boomClip = nullptr;
    engine::Ref<BuffBase> burnBuff;
    engine::Ref<BuffBase> frozenBuff;
    void setStack(int stacks) { stack = stacks; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
    void OnHit(ILife* life) override;
};

// Sums the frozen stacks of every life in its area, then strikes the enemies among them for
// dmg plus ext per stack.
class DripEffectScript : public ShapedEffect {
public:
    int dmg = 2;
    int ext = 5;
    int stack = 0;  // summed while its area is live
    std::vector<engine::Ref<EnemyBase>> list;
    void setDmg(int damage, int extra) { dmg = damage, ext = extra; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
    void OnHit(ILife* life) override;
    void HitOver() override;
};

class FrostNuclearEffectScript : public ShapedEffect {
public:
    int dmg = 1;
    void setDamage(int damage) { dmg = damage; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
    void OnHit(ILife* life) override;
};

// A ball that arcs from the player to the target and bursts over the enemies there.
class IceBallScrollEffectScript : public ShapedEffect {
public:
    static constexpr float FlyTime = 0.5f;
    int dmg = 80;
    engine::Ref<engine::SpriteRenderer> render;
    void SetDamage(int damage) { dmg = damage; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnInit() override;
    EffectShape Shape() const override;
    engine::Vector3 Place(const EffectShape& shape) override;
    engine::Routine Approach() override;
    void Show() override;
    void OnHit(ILife* life) override;
};

// Only the look of a crystal falling on its target; it hits nothing. Run answers the fall.
class IceCrystalEffectScript : public BulletEffect {
public:
    engine::Ref<engine::SpriteRenderer> render;
    engine::Ref<engine::GameObject> container;  // turned toward the landing point
    engine::Ref<engine::ParticleSystem> ps;
    engine::Vector2 targetPos{};
    float flyTime = 0.5f;
    bool hit = false;
    bool hasBoom = false;
    float Run(float delay) override;
    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnInit() override;

private:
    engine::Routine run(float delay);
    engine::Routine land();
};

// Drops a falling crystal, then opens a small trigger of its own whose enemies go to hitAction.
class IceCrystalBulletEffectScript : public ShapedEffect {
public:
    engine::Ref<BuffBase> buffPrefab;
    engine::Ref<IceCrystalEffectScript> prefabDrop;
    std::function<void(EnemyBase*, EffectBase*)> hitAction;
    float collRadius = 0.8f;
    void SetHitAction(std::function<void(EnemyBase*, EffectBase*)> action) { hitAction = std::move(action); }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
    engine::Routine Approach() override;
    void OnHit(ILife* life) override;
};

class IceDragonScaleEffectScript : public ShapedEffect {
public:
    int iceDmg = 8;
    void setDmg(int damage) { iceDmg = damage; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
};

// Gathers every life of its area, then strikes the live enemies among them for iceDmg plus
// iceExtraRate per frozen stack of the live lives gathered.
class IceSwordEffectScript : public ShapedEffect {
public:
    int iceDmg = 1;
    int iceExtraRate = 1;
    std::vector<engine::Ref<ILife>> list;
    void SetDmg(int damage, int extraRate) { iceDmg = damage, iceExtraRate = extraRate; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
    void OnHit(ILife* life) override;
    void HitOver() override;
};

// Strikes, then freezes, every life in its area at once; its blast turns by a random angle.
class MultiCrystalEffectScript : public ShapedEffect {
public:
    int dmg = 1;
    int stack = 1;
    engine::AudioClip* boomClip = nullptr;
    void setDamage(int damage, int stacks) { dmg = damage, stack = stacks; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
    void Show() override;
};

class RuneSwordEffectScript : public ShapedEffect {
public:
    int iceDmg = 5;
    void setDmg(int damage) { iceDmg = damage; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
};

// Freezes every life in its wide area; no damage.
class SnowBallEffectScript : public ShapedEffect {
public:
    int stack = 1;
    engine::Ref<BuffBase> buffPrefab;
    void setStack(int stacks) { stack = stacks; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
    void OnHit(ILife* life) override;
};
