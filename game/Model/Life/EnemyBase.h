#pragma once
// The enemy base as far as the battle engine reaches it so far; the enemy area fills in the rest.
#include "Model/Life/ILife.h"

class EnemyBase : public ILife {
public:
    EnemyBase() {
        LifeType = LifeTypeEnum::Alien;
        RelationType = LifeRelationEnum::Enemy;
        MoveSpeed = 0.05f;
    }
    bool IsSelected = false;
    AttackResultModelPtr DirectDamage(AttackModelPtr attackModel) override;
    void AddBuff(BuffBase* buff, int stack) override;
    virtual void Select(bool isSelect) { IsSelected = isSelect; }
    virtual void NotifyStartPlayerOperate(bool /*isStart*/) {}
};
