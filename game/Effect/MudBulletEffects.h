#pragma once
// The mud family's effects: what mud bullets spawn on a hit. The rolling stone and the stone
// hammer live with the shared shape (Effect/BulletEffects.h) and come with this header.
#include "Effect/BulletEffects.h"

class EarthCoreEffectScript : public ShapedEffect {
public:
    int mudDMg = 15;
    void setDmg(int damage) { mudDMg = damage; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
};

class FireStoneEffectScript : public ShapedEffect {
public:
    int mudDMg = 12;
    void setDmg(int damage) { mudDMg = damage; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
    void OnHit(ILife* life) override;
};

// After its strike, the first burn of each life it hits acts at once.
class TarBucketEffectScript : public ShapedEffect {
public:
    int mudDMg = 2;
    void setDmg(int damage) { mudDMg = damage; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
    void OnHit(ILife* life) override;
};

// Strikes each enemy of its wide area times times, each strike a delayed one.
class TrisSpinyRockEffectScript : public ShapedEffect {
public:
    int dmg = 2;
    int times = 2;
    engine::AudioClip* boomClip = nullptr;
    void setDmg(int damage, int repeat) { dmg = damage, times = repeat; }
    void Fields(engine::FieldVisitor& v) override;

protected:
    EffectShape Shape() const override;
    void OnHit(ILife* life) override;
};
