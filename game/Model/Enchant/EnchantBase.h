#pragma once
// The enchant base as far as the battle engine reaches it so far.
#include <string>

#include "Model/BattleContent.h"
#include "engine/core/GameObject.h"

class EnchantBase : public BattleContent {
public:
    std::string enchantKey;
    int Stack = 1;
};
