#pragma once
// The effect base as far as the battle engine reaches it so far.
#include <string>

#include "engine/core/GameObject.h"

class EffectBase : public engine::Component {
public:
    std::string InstanceID;
};
