#pragma once
// The Normal bullets that act when a fired instance touches an enemy. Declared here are the ones
// other content tests by type (a derived class counts too); the rest live in the family's source.
#include "Item/Bullet/RowBullet.h"

// The family's keys; their numbers are their Param.dat and Coordinate.dat rows.
const ContentTable<ContentShape>& NormalHitBulletRows();

using NormalHitBullet = RowBullet<NormalHitBulletRows>;

class MeteDebrisEffectScript;
class ShadowBoltEffectScript;

// Debris falls on a random enemy, not necessarily the one touched.
class MeteDebrisBulletScript : public NormalHitBullet {
public:
    engine::Ref<MeteDebrisEffectScript> prefab;
    void Fields(engine::FieldVisitor& v) override;
    float ActiveEffect(ILife* target) override;
};

class ShadowBoltBulletScript : public NormalHitBullet {
public:
    engine::Ref<ShadowBoltEffectScript> prefab;
    void Fields(engine::FieldVisitor& v) override;
    float ActiveEffect(ILife* target) override;
};
