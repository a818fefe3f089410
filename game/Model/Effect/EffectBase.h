#pragma once
// The effect base as far as the battle engine reaches it so far.
#include <string>

#include "Model/BattleContent.h"
#include "engine/core/GameObject.h"

class EffectBase : public BattleContent {
public:
    std::string InstanceID;
};
