#pragma once
// Bullets the pool achievements count by type (a derived bullet counts too). They carry no
// behaviour of their own until the weapons area fills them in.
#include "Item/Bullet/LittleMagician/LittleMagicianNormalBullets.h"
#include "Model/Item/BulletBase.h"

class HarpBulletScript : public BulletBase {};
class DragonRageBulletScript : public BulletBase {};
class WindDragonScaleBulletScript : public BulletBase {};
