#pragma once
// The little magician's own Rare bullets. Declared here is the sleeping dragon egg, whose hatching
// and cap its test drives with eggs of its own; the rest live in the family's source.
#include "Item/Bullet/RowBullet.h"

class DragonEggBulletScript;

// The family's keys; their numbers are their Param.dat and Coordinate.dat rows.
const ContentTable<ContentShape>& LittleMagicianRareBulletRows();

// After P1 rounds it hatches P2 eggs into the pool, a sleeping one (prefab1; left out: this egg's
// own catalogue template) or a dragon egg (prefab2) by an even draw, then it is spent. An egg can
// hatch itself, so with P2 above 1 the sleeping eggs would multiply: no more than
// kMaxSleepingEggs of them stand in the pool, and a hatch beyond that brings nothing.
class SleepDragonEggBulletScript : public RowBullet<LittleMagicianRareBulletRows> {
public:
    static constexpr int kMaxSleepingEggs = 12;
    engine::Ref<SleepDragonEggBulletScript> prefab1;
    engine::Ref<DragonEggBulletScript> prefab2;
    void Fields(engine::FieldVisitor& v) override;
    float ActiveEffect(ILife*) override { return 0; }
    float OnRunCountDown(const std::vector<BulletBase*>& targets) override;

protected:
    void onInitData(int& damage, int& hp, int& countdown) override;
};
