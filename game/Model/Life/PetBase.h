#pragma once
// The pet base as far as the battle engine reaches it so far.
#include <string>

#include "Common/Enums.h"
#include "Model/BattleContent.h"
#include "engine/core/GameObject.h"

class PetBase : public BattleContent {
public:
    std::string itemKey;
    std::string ItemInstanceKey;
    TagKeyEnum lifeTagKey = TagKeyEnum::TagNone;
    bool WaitDestroy = false;
    void Fields(engine::FieldVisitor& v) override;
};
