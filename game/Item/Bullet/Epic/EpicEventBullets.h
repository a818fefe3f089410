#pragma once
// The Epic bullets that act through battle events while their template is in the pool, and the
// markers other content counts in the pool by type (a derived class counts too).
#include "Item/Bullet/RowBullet.h"

// The family's keys; their numbers are their Param.dat and Coordinate.dat rows.
const ContentTable<ContentShape>& EpicEventBulletRows();

// What the six share: their row and no hit effect of their own.
class EpicEventBullet : public RowBullet<EpicEventBulletRows> {
public:
    float ActiveEffect(ILife*) override { return 0; }
};

// Each one in the pool adds a hit to the demon blade.
class DemonGemBulletScript : public EpicEventBullet {};
// Their first parameters add hits to every fire ring.
class FlameRingScrollBulletScript : public EpicEventBullet {};
// Their first parameters add power to the ice-crystal bullets whenever those count their repeats.
class FrozenWandBulletScript : public EpicEventBullet {};

// The sum of the first parameters of the pool templates of class T not about to leave the pool.
template <class T>
int PoolParamTag1Sum(BattleServices* battle);
