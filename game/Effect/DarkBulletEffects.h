#pragma once
// The dark family's effects: what dark bullets spawn on a hit or on their countdown. Most stand
// on the target's ground position and start at once; the demon spike and the shadow bolt live
// with the shared shape (Effect/BulletEffects.h) and come with this header.
#include <vector>

#include "Effect/BulletEffects.h"

// Every life it hits feeds the player's demon blade; the bullet's enchants see the life hit.
class BatWingEffectScript : public ShapedEffect {
public:
    int dmg = 20;
    int buffNum = 5;  // demon blade for the player, per life hit
    void setDmg(int damage, int stacks) { dmg = damage, buffNum = stacks; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
    void OnHit(ILife* life) override;
};

// Gathers the enemies of a wide blast, then strikes each of them once per gathered enemy, times
// times: the crowd pays for itself, so its hits are spread over frames.
class DarkDragonScaleEffectScript : public ShapedEffect {
public:
    static constexpr int HitsPerFrame = 240;
    static constexpr float StaysAfterStrikes = 2.1f;  // from the strikes' start: 3 s after the blast
    int dmg = 1;
    int times = 1;
    std::vector<engine::Ref<EnemyBase>> list;  // gathered by the blast, in the order they entered
    void setDmg(int damage, int repeat) { dmg = damage, times = repeat; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
    void OnHit(ILife* life) override;
    void HitOver() override;

private:
    engine::Routine strikeAll();
};

// Each enemy in its wide area takes a share of its own maximum hit points.
class DarkWellEffectScript : public ShapedEffect {
public:
    int rate = 5;  // percent
    void setRate(int percent) { rate = percent; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
    void OnHit(ILife* life) override;
};

// Its area reaches ahead of the target, toward the portal, and strikes only enemies.
class DestroyRayEffectScript : public ShapedEffect {
public:
    static constexpr float Reach = 3.2f;  // from the effect to the area's centre
    int dmg = 1;
    void setDmg(int damage) { dmg = damage; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
    void Hit(const EffectShape& shape) override;
    void OnHit(ILife* life) override;
};

// Copies the buffs its target carried at Init, a share of each one's stacks, onto every life
// around it, the target too.
class MagicOilEffectScript : public ShapedEffect {
public:
    int buffRate = 35;  // percent of each buff's stacks
    std::vector<engine::Ref<BuffBase>> list;
    void setDmg(int rate) { buffRate = rate; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnInit() override;
    EffectShape Shape() const override;
    void OnHit(ILife* life) override;
};

// Weakens every life in its wide area; no damage.
class NightmareEffectScript : public ShapedEffect {
public:
    int buffNum = 4;
    void setDmg(int stacks) { buffNum = stacks; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
};
