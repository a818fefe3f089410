#pragma once
// The portal base as far as the battle engine reaches it so far.
#include "Model/Life/ILife.h"

class PortalBase : public ILife {
public:
    PortalBase() {
        LifeType = LifeTypeEnum::Portal;
        RelationType = LifeRelationEnum::Enemy;
        Level = LifeLevelEnum::C;
    }
    bool CanDamage = false;
    AttackResultModelPtr DirectDamage(AttackModelPtr attackModel) override;
    void AddBuff(BuffBase* buff, int stack) override;
    // The number of buffs taken off (the other lives count their stacks).
    int RemoveAllBuff() override;
    bool CanOperate() override { return CanDamage; }
};
