#include "Item/Bullet/PoolAchievementBullets.h"

#include "engine/core/Registry.h"

ENGINE_REGISTER_COMPONENT(ChickenLegBulletScript);
