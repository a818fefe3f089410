#pragma once
// The temporary buff base as far as the battle engine reaches it: a bonus on the coming fire of
// the magazine. It is no life's buff, so it shares nothing with BuffBase; the buff area fills in
// the rest.
#include <string>

#include "Model/BattleContent.h"
#include "engine/core/GameObject.h"

class TemporaryBuffBase : public BattleContent {
public:
    std::string buffKey;
    bool isDebuff = false;
    std::string BuffInstanceKey;
    int Stack = 0;
    bool WaitDestroy = false;
};
