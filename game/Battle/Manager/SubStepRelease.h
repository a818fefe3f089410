#pragma once
// How the managers that are not built yet hand their barrier names back: at once, or at the end
// of the frame where the real work reports at least one frame later.
#include <string>

#include "engine/core/GameObject.h"

class BattleManager;

void ReleaseSubStepNow(BattleManager* battle, const std::string& name);
void ReleaseSubStepAtEndOfFrame(engine::Component* owner, BattleManager* battle, const std::string& name);
