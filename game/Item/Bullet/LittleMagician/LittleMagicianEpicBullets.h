#pragma once
// The little magician's own Epic and Legendary bullets. Declared here is the dragon egg, which the
// sleeping dragon egg hatches; the rest live in the family's source.
#include "Item/Bullet/RowBullet.h"

// The family's keys; their numbers are their Param.dat and Coordinate.dat rows.
const ContentTable<ContentShape>& LittleMagicianEpicBulletRows();

// After P1 rounds it hatches P2 bullets into the pool, each one of its two templates by an even
// draw (upgraded when the egg is), then it is spent.
class DragonEggBulletScript : public RowBullet<LittleMagicianEpicBulletRows> {
public:
    engine::Ref<BulletBase> prefab1;
    engine::Ref<BulletBase> prefab2;
    void Fields(engine::FieldVisitor& v) override;
    float ActiveEffect(ILife*) override { return 0; }
    float OnRunCountDown(const std::vector<BulletBase*>& targets) override;

protected:
    void onInitData(int& damage, int& hp, int& countdown) override;
};
