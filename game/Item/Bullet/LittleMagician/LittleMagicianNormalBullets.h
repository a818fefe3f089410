#pragma once
// The little magician's own Normal bullets. Declared here is the one other code tests by type (the
// pool achievement and the grill relic count chicken legs); the rest live in the family's source.
#include "Item/Bullet/RowBullet.h"

// The family's keys; their numbers are their Param.dat and Coordinate.dat rows.
const ContentTable<ContentShape>& LittleMagicianNormalBulletRows();

// After one round in the magazine it heals the player by heal (not by a parameter) and is eaten.
class ChickenLegBulletScript : public RowBullet<LittleMagicianNormalBulletRows> {
public:
    int heal = 3;
    void Fields(engine::FieldVisitor& v) override;
    float ActiveEffect(ILife*) override { return 0; }
    float OnRunCountDown(const std::vector<BulletBase*>& targets) override;

protected:
    void onInitData(int& damage, int& hp, int& countdown) override;
};
