#pragma once
// The Legendary bullets that act when their countdown reaches zero. Declared here are the ones other
// content names by type (the altar adds dark crowns); the rest live in the family's source.
#include "Item/Bullet/RowBullet.h"
#include "engine/core/Math.h"

class DeathStarScript;
class PlayerBase;

// The family's keys; their numbers are their Param.dat and Coordinate.dat rows.
const ContentTable<ContentShape>& LegendaryCountdownBulletRows();

// What the family shares: its row, no hit effect, and a countdown of P1 rounds in the magazine.
class LegendaryCountdownBullet : public RowBullet<LegendaryCountdownBulletRows> {
public:
    float ActiveEffect(ILife*) override { return 0; }

protected:
    void onInitData(int& damage, int& hp, int& countdown) override;
    PlayerBase* Player() const;
    engine::Vector3 AtPlayerFeet() const;
};

// P2 death stars join the player; their own arrival times are not waited for.
class DarkCrownBulletScript : public LegendaryCountdownBullet {
public:
    engine::Ref<DeathStarScript> pet;
    void Fields(engine::FieldVisitor& v) override;
    float OnRunCountDown(const std::vector<BulletBase*>& targets) override;
};
