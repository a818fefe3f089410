#pragma once
// The Rare bullets that act when a fired instance touches an enemy. Declared here are the ones
// other content tests by type (a derived class counts too); the rest live in the family's source.
#include "Item/Bullet/RowBullet.h"

// The family's keys; their numbers are their Param.dat and Coordinate.dat rows.
const ContentTable<ContentShape>& RareHitBulletRows();

using RareHitBullet = RowBullet<RareHitBulletRows>;

class FireSnakeEffectScript;

// A fire snake of P1 burn from the touched enemy.
class FireSnakeBulletScript : public RareHitBullet {
public:
    engine::Ref<FireSnakeEffectScript> prefab;
    void Fields(engine::FieldVisitor& v) override;
    float ActiveEffect(ILife* target) override;
};
