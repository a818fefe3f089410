#pragma once
// Bullets the pool achievements count by type (a derived bullet counts too), from their families.
#include "Item/Bullet/Legendary/LegendaryHitBullets.h"
#include "Item/Bullet/LittleMagician/LittleMagicianNormalBullets.h"
#include "Item/Bullet/Rare/RareCountdownBullets.h"
