#include "Item/Bullet/PoolAchievementBullets.h"
