#pragma once
// The Rare bullets that act when a fired instance touches an enemy. Declared here are the ones
// other content tests by type (a derived class counts too); the rest live in the family's source.
#include "Item/Bullet/RowBullet.h"

// The family's keys; their numbers are their Param.dat and Coordinate.dat rows.
const ContentTable<ContentShape>& RareHitBulletRows();

using RareHitBullet = RowBullet<RareHitBulletRows>;

class BatWingEffectScript;
class FireSnakeEffectScript;
class MoonFireEffectScript;
class RedFlashEffectScript;

// A bat wing of P1 dark damage round the touched enemy; the player gains P2 demon blade per life hit.
class BatWingBulletScript : public RareHitBullet {
public:
    engine::Ref<BatWingEffectScript> prefab;
    void Fields(engine::FieldVisitor& v) override;
    float ActiveEffect(ILife* target) override;
};

// P3 moon fires a hit (its template repeats it), each on its own random enemy.
class MoonFireBulletScript : public RareHitBullet {
public:
    engine::Ref<MoonFireEffectScript> prefab;
    int LightDmg() const { return ParamTag1(); }
    int DarkDmg() const { return ParamTag2(); }
    void Fields(engine::FieldVisitor& v) override;
    int OnGetRepeatTimes() override { return ParamTag3(); }
    float ActiveEffect(ILife* target) override;
};

// By chance a red flash of P2 on a random enemy; a likelier chance with a critical enchant.
class RedFlashBulletScript : public RareHitBullet {
public:
    engine::Ref<RedFlashEffectScript> effectPrefab;
    void Fields(engine::FieldVisitor& v) override;
    float ActiveEffect(ILife* target) override;
};

// A fire snake of P1 burn from the touched enemy.
class FireSnakeBulletScript : public RareHitBullet {
public:
    engine::Ref<FireSnakeEffectScript> prefab;
    void Fields(engine::FieldVisitor& v) override;
    float ActiveEffect(ILife* target) override;
};
