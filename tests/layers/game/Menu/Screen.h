#pragma once
#include "Item/Bullet/Bullet.h"
