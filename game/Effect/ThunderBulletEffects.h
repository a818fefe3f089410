#pragma once
// The thunder family's effects: what thunder bullets spawn on a hit. The flash ball lives with
// the shared shape (Effect/BulletEffects.h) and comes with this header.
#include <vector>

#include "Effect/BulletEffects.h"

class LightningRodEffectScript : public ShapedEffect {
public:
    int dmg = 25;
    void setDmg(int damage) { dmg = damage; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
};

// Takes every buff of the lives around its target, then strikes what enters its own collider
// for rate per stack it took.
class PlasmaBallEffectScript : public TriggerEffect {
public:
    int rate = 4;
    int count = 0;  // stacks absorbed
    engine::Ref<engine::SpriteRenderer> render;
    engine::AudioClip* boomSound = nullptr;
    void SetDmg(int perStack) { rate = perStack; }
    float Run(float delay) override;
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
    // Where Run put it.
    engine::Vector3 Place(const EffectShape& shape) override;
    void OnHit(ILife* life) override;

private:
    void absorb(ILife* life);
};

class RedFlashEffectScript : public ShapedEffect {
public:
    int dmg = 70;
    void setDmg(int damage) { dmg = damage; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
};

class ThunderBladeEffectScript : public ShapedEffect {
public:
    int Dmg = 6;
    void setDmg(int damage) { Dmg = damage; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
};

// Strikes, then electrifies, every life of the whole lane around it.
class ThunderDragonScaleEffectScript : public ShapedEffect {
public:
    int thunderDmg = 8;
    int stack = 10;
    void setDmg(int damage, int stacks) { thunderDmg = damage, stack = stacks; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
};

// Each life it reaches takes a share of its own maximum hit points.
class ThunderHammerEffectScript : public ShapedEffect {
public:
    int dmgRate = 2;  // percent
    void setDmg(int percent) { dmgRate = percent; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
    void OnHit(ILife* life) override;
};

// Counts the electrified enemies around it, then strikes every life in reach that many times
// (over rate, times times), each strike a thunder and a physical hit; the one-strike relic adds a
// strike on the struck life nearest the player.
class ThunderSwordEffectScript : public ShapedEffect {
public:
    int rate = 1;  // divisor
    int dmg = 2;
    int times = 1;
    int count = 0;  // electrified enemies in reach
    std::vector<engine::Ref<ILife>> dmgList;
    engine::Ref<engine::GameObject> oneStrikePrefab;
    engine::AudioClip* boomSound = nullptr;
    engine::AudioClip* oneStrikeClip = nullptr;
    void setDmg(int divisor, int damage, int repeat) { rate = divisor, dmg = damage, times = repeat; }
    float Run(float delay) override;
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
    void OnHit(ILife* life) override;
    void HitOver() override;

private:
    void countElectrified(ILife* life);
    engine::Routine attack(engine::Ref<ILife> life, float wait);
    engine::Routine oneStrike();
};

class ThunderWaveEffectScript : public TriggerEffect {
public:
    int dmg = 1;
    engine::Ref<engine::SpriteRenderer> render;
    void SetDmg(int damage) { dmg = damage; }
    float Run(float delay) override;
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
    void OnHit(ILife* life) override;
};
