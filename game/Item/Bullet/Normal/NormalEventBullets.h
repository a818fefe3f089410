#pragma once
// The Normal bullets that act through battle events while their template is in the pool. Declared
// here are the ones other content tests by type (a derived class counts too); the rest live in the
// family's source.
#include "Item/Bullet/RowBullet.h"

class LightFireEffectScript;
class PlayerBase;

// The family's keys; their numbers are their Param.dat and Coordinate.dat rows.
const ContentTable<ContentShape>& NormalEventBulletRows();

class NormalEventBullet : public RowBullet<NormalEventBulletRows> {
public:
    float ActiveEffect(ILife*) override { return 0; }

protected:
    PlayerBase* Player() const;
};

// When the fight starts a light fire of P1 falls on a random enemy; its attacks name the bullet.
class LightFireBulletScript : public NormalEventBullet {
public:
    engine::Ref<LightFireEffectScript> prefab;
    void Fields(engine::FieldVisitor& v) override;

private:
    void OnTemplateInit() override;
    void roundStart();
};
