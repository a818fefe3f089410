#pragma once
// Bullets the pool achievements count by type (a derived bullet counts too). Those not yet built
// carry no behaviour of their own until the weapons area fills them in.
#include "Item/Bullet/Legendary/LegendaryHitBullets.h"
#include "Model/Item/BulletBase.h"

class ChickenLegBulletScript : public BulletBase {};
