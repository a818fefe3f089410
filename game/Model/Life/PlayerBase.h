#pragma once
// The player character base as far as the battle engine reaches it so far; the character area
// fills in the rest (firing, skins, absorb rules, pets).
#include <vector>

#include "Model/Life/ILife.h"

class BulletBase;

class PlayerBase : public ILife {
public:
    PlayerBase() {
        LifeType = LifeTypeEnum::Human;
        RelationType = LifeRelationEnum::Player;
    }
    // The loaded bullet instances by slot; an entry is empty after its slot was emptied.
    std::vector<engine::Ref<BulletBase>> Magazine;

    AttackResultModelPtr DirectDamage(AttackModelPtr attackModel) override;
    void AddBuff(BuffBase* buff, int stack) override;
    // The number of buffs taken off.
    int RemoveAllBuff() override;
    // End of a round clears the shield; the end of a wave clears it for good.
    virtual void ClearShield(bool /*isWaveEnd*/) { Shield = 0; }
    virtual void ClearBuff() { RemoveAllBuff(); }
    virtual void PlayGetExchangeClip() {}
};
