#pragma once
// The mine crystal: an enemy that stands still, never acts, cannot be pushed or pulled, and gives
// the player a reward by the elements of the pool when killed, instead of the enemy drops.
#include <string>
#include <vector>

#include "Model/Life/AnimEnemyBase.h"

class MineBase : public FramedEnemy {
public:
    std::vector<std::string> idleSprites;
    std::vector<std::string> bornSprites;
    std::vector<std::string> killSprites;
    std::vector<std::string> leaveSprites;

    const std::vector<std::string>& IdleSprites() const { return idleSprites; }
    std::string GetName() override;
    std::string GetInfo() override;
    float Show(float delay) override;
    void HitBack(float, int) override {}
    void PullBack(float, int) override {}
    float SetDead() override;
    float ActiveDeadRush() override;
    // The player's usable elements, in their order, that the bullet pool holds a bullet of.
    std::vector<ElementTypeEnum> PlayerPoolElements() const;
    void Fields(engine::FieldVisitor& v) override;

protected:
    virtual void SetMineDrop(const std::vector<ElementTypeEnum>& elements) = 0;
    virtual void InitMineData(float& hpRate) = 0;
    void InitData(int& actionPoint, float& hpRate, int& attackRange, float& damageRate, LifeLevelEnum& level) override;
    void OnChangeLifeStatus(LifeActionEnum action) override;
    bool OnCheckAction(Step) override { return false; }
    engine::Routine Attack(std::function<void(float)> finish) override;

private:
    float framesTime(const std::vector<std::string>& frames) const;
    engine::Routine bornSequence();
};
