#pragma once
// The battle reaches the backdrop by this name; the backdrop lives with the scenery.
#include "Background/BattlegroundManager.h"
