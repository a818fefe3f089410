#pragma once
// The effects relics spawn from their handlers: strikes at an enemy a relic picked, made from the
// relic's template field, given their numbers by the relic and run. Most hit as their relic does
// (the attack names the relic and no effect), so nothing downstream sees the effect itself.
#include <string>
#include <vector>

#include "Effect/BulletEffects.h"
#include "Model/Life/PetBase.h"

namespace engine {
class Collider2D;
}

// What the relic strikes share: a hit on each enemy in reach, as the relic, of the shape's element.
class RelicStrikeEffect : public ShapedEffect {
protected:
    void OnHit(ILife* life) override;
};

class GroundSpikeEffectScript : public RelicStrikeEffect {
public:
    int mudDmg = 1;
    void setDmg(int dmg) { mudDmg = dmg; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
};

class LastDogmaEffectScript : public RelicStrikeEffect {
public:
    int lightDmg = 1;
    void setDmg(int dmg) { lightDmg = dmg; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
};

class BlameBoomSealEffectScript : public RelicStrikeEffect {
public:
    int fireDmg = 1;
    // The relic credited with the hit.
    void setDmg(int dmg, RemainsBase* remains) {
        fireDmg = dmg;
        RemainsSource = remains;
    }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
};

class WinterHarvestEffectScript : public RelicStrikeEffect {
public:
    int iceDmg = 1;
    void setDmg(int dmg) { iceDmg = dmg; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
};

// A blast on its target of one fire per operable burn the target carries, from the older fire beetle.
class DeflagrationScript : public EffectBase {
public:
    engine::Ref<engine::Animator> anim;
    float Run(float delay) override;
    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnInit() override;

private:
    engine::Routine cast(float delay);
};

// A strike whose hit does more than a relic's hit: each class answers OnHit itself.
class AirWaveEffectScript : public ShapedEffect {
public:
    int rate = 60;                 // percent of the triggering attack's damage
    engine::Ref<ILife> originTarget;  // the life the triggering attack hit, which the wave spares
    AttackModelPtr originModel;    // read when the wave hits
    void setDmg(ILife* target, AttackModelPtr attackModel, int percent) {
        originTarget = target;
        originModel = std::move(attackModel);
        rate = percent;
    }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
    void OnHit(ILife* life) override;
};

class ColorMaskEffectScript : public ShapedEffect {
public:
    int iceDmg = 3, windDmg = 3, lightDmg = 3;
    engine::Ref<PetBase> petSource;
    void setDmg(int ice, int wind, int light, PetBase* pet) {
        iceDmg = ice, windDmg = wind, lightDmg = light;
        petSource = pet;
    }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
    void OnHit(ILife* life) override;
};

class FlameSlashSeallEffectScript : public ShapedEffect {
public:
    int dmg = 2;
    void setDmg(int damage) { dmg = damage; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
};

class HellFireSealEffectScript : public RelicStrikeEffect {
public:
    int fireDmg = 80;
    void setDmg(int dmg) { fireDmg = dmg; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
};

// Strikes for the round's largest single hit, read when it lands; nothing without a target.
class LightningCastingEffectScript : public RelicStrikeEffect {
public:
    int dmg = 1;
    engine::AudioClip* clip1 = nullptr;
    engine::AudioClip* clip2 = nullptr;
    float Run(float delay) override;
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
    void OnHit(ILife* life) override;

private:
    bool struck_ = false;
};

// Round the player, the enemies take the element of the hit the player took.
class LightningShieldEffectScript : public RelicStrikeEffect {
public:
    int Dmg = 1;
    ElementTypeEnum element = ElementTypeEnum::Fire;
    engine::Ref<RemainsBase> sourceRemains;
    void setDmg(int dmg, RemainsBase* remains, ElementTypeEnum elementType) {
        Dmg = dmg;
        sourceRemains = remains;
        RemainsSource = remains;
        element = elementType;
    }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
};

class LoamEffectScript : public ShapedEffect {
public:
    int dmg = 10;
    void setDmg(int damage, RemainsBase* remains) {
        dmg = damage;
        RemainsSource = remains;
    }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
    void OnHit(ILife* life) override;
};

class MagicFeedEffectScript : public ShapedEffect {
public:
    int dmg = 1;
    engine::Ref<PetBase> pet;
    void setDmg(int damage, PetBase* source) {
        dmg = damage;
        pet = source;
    }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
    void OnHit(ILife* life) override;
};

class SkyArtilleryEffectScript : public RelicStrikeEffect {
public:
    int dmg = 99;
    void setDmg(int damage) { dmg = damage; }
    float Run(float delay) override;
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
};

// Hands the target's electric stacks, by a fragment flying a curve, to the healthiest enemy.
class GiantSlayerEffectScript : public EffectBase {
public:
    engine::Ref<engine::GameObject> fragment;  // a visual: copies fly
    engine::Ref<BuffBase> buff;                // its key is read from the target
    int stack = 0;
    float Run(float delay) override;
    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnInit() override;
};

// A sweep along the lane from behind the player to beyond the last cell, hitting each enemy once.
class SiegeTankEffectScript : public EffectBase {
public:
    engine::Ref<engine::SpriteRenderer> render;
    engine::Ref<engine::Collider2D> coll;
    engine::AudioClip* moveClip = nullptr;
    engine::AudioClip* hitClip = nullptr;
    int dmg = 5;
    std::vector<std::string> dmgList;  // the instance keys of the enemies hit
    void SetDmg(int damage) { dmg = damage; }
    float Run(float delay) override;
    void Fields(engine::FieldVisitor& v) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

protected:
    void OnInit() override;

private:
    engine::Routine run(float delay);
};

// A sweep from its target to the last cell that hits every enemy each time it enters.
class CycloneAuraEffectScript : public EffectBase {
public:
    engine::Ref<engine::SpriteRenderer> render;
    engine::Ref<engine::Collider2D> coll;
    int dmg = 8;
    void setDmg(int damage) { dmg = damage; }
    float Run(float delay) override;
    void Fields(engine::FieldVisitor& v) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

protected:
    void OnInit() override;

private:
    engine::Routine run(float delay);
};
