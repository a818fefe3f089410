#pragma once
// The effects event buffs spawn: the cleansing cyclone that strips debuffs round a random enemy
// and the degrowth bloom that heals every life round a struck enemy. The buff writes the number.
#include "Effect/BulletEffects.h"

class CleanCycloneEventEffectScript : public ShapedEffect {
public:
    int removeStack = 1;
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
    void OnHit(ILife* life) override;
};

class DegrowthEventEffectScript : public ShapedEffect {
public:
    int heal = 6;
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
    // The bloom's template is only copied onto each healed life.
    void Show() override {}
    void Hit(const EffectShape& shape) override;
    void OnHit(ILife* life) override;
};
