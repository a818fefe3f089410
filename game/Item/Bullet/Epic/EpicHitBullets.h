#pragma once
// The Epic bullets that act when a fired instance touches a life. Declared here are the ones other
// content tests by type (a derived class counts too); the rest live in the family's source.
#include "Item/Bullet/RowBullet.h"

class BattleAxeEffectScript;
class FrostNovaEffectScript;

// The family's keys; their numbers are their Param.dat and Coordinate.dat rows.
const ContentTable<ContentShape>& EpicHitBulletRows();

using EpicHitBullet = RowBullet<EpicHitBulletRows>;

// The execute seal rolls its strike on the enemies a battle axe hits.
class BattleAxeBulletScript : public EpicHitBullet {
public:
    engine::Ref<BattleAxeEffectScript> hitPrefab;
    void Fields(engine::FieldVisitor& v) override;
    float ActiveEffect(ILife* target) override;
};

// A character bullet answers the hits of frozen novas with a hit of its own.
class FrozenNovaBulletScript : public EpicHitBullet {
public:
    engine::Ref<FrostNovaEffectScript> effectPrefab;
    void Fields(engine::FieldVisitor& v) override;
    float ActiveEffect(ILife* target) override;
};
