#pragma once
// The Legendary bullets that act when a fired instance touches a life. Declared here are the ones
// other content tests by type (a derived class counts too); the rest live in the family's source.
#include "Item/Bullet/RowBullet.h"

class DragonRageEffectScript;
class WindDragonScaleEffectScript;
namespace engine {
class AudioClip;
}

// The family's keys; their numbers are their Param.dat and Coordinate.dat rows.
const ContentTable<ContentShape>& LegendaryHitBulletRows();

using LegendaryHitBullet = RowBullet<LegendaryHitBulletRows>;

// Dragon fire that strikes a burning life again; relics strengthen its attacks, and a pool with a
// wind dragon scale beside it earns an achievement.
class DragonRageBulletScript : public LegendaryHitBullet {
public:
    engine::Ref<DragonRageEffectScript> effectPrefab;
    void Fields(engine::FieldVisitor& v) override;
    float ActiveEffect(ILife* target) override;
};

// The dragon rage's partner in the pool achievement.
class WindDragonScaleBulletScript : public LegendaryHitBullet {
public:
    engine::Ref<WindDragonScaleEffectScript> hitPrefab;
    void Fields(engine::FieldVisitor& v) override;
    float ActiveEffect(ILife* target) override;
};

// Spends high energy on a heavy strike of its own; relics strengthen and chain its attacks.
class FingerBoneBulletScript : public LegendaryHitBullet {
public:
    engine::Ref<engine::GameObject> effectPrefab;
    engine::AudioClip* clip = nullptr;
    void Fields(engine::FieldVisitor& v) override;
    float ActiveEffect(ILife* target) override;

protected:
    int OnGetRepeatTimes() override { return ParamTag2(); }
};
