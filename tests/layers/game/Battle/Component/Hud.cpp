#include "Item/Bullet/Bullet.h"
#include "Menu/Screen.h"
