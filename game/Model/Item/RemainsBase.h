#pragma once
// The relic base as far as the battle engine reaches it so far.
#include <string>

#include "Model/BattleContent.h"
#include "engine/core/GameObject.h"

class RemainsBase : public BattleContent {
public:
    std::string itemKey;
    std::string ItemInstanceKey;
    bool Actived = false;  // the relic's condition holds and it acts
    void Fields(engine::FieldVisitor& v) override;
};
