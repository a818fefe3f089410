#include "Item/Bullet/PoolAchievementBullets.h"

#include "engine/core/Registry.h"

ENGINE_REGISTER_COMPONENT(HarpBulletScript);
ENGINE_REGISTER_COMPONENT(DragonRageBulletScript);
ENGINE_REGISTER_COMPONENT(WindDragonScaleBulletScript);
