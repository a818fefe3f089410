#pragma once
// The enemies' portal at the far end of the lane: a life so it can carry the run's stage buffs
// and, while open, be shot at. At 0 hit points it explodes and reopens with more, never dies.
#include <functional>
#include <vector>

#include "Core/CommonComponents.h"
#include "Model/Life/ILife.h"
#include "engine/time/Routine.h"

class EnemyStatusScript;
class LevelBuffBase;
class UnlimitLevelBuffBase;

class PortalBase : public ILife {
public:
    PortalBase() {
        LifeType = LifeTypeEnum::Portal;
        RelationType = LifeRelationEnum::Enemy;
        Level = LifeLevelEnum::C;
        LifeSize = LifeSizeEnum::Middle;
        LifeWidth = LifeWidthEnum::L1;
    }
    engine::Ref<CollTrigger> coll;
    bool CanDamage = false;
    float HpRate = 1.5f;
    float HpBasic = 16;
    engine::Ref<EnemyStatusScript> Status;

    void Init(BattleServices* battleManager);
    // Opens (new hit points, trigger on, bar shown) or closes (trigger off, buffs removed); 1 s.
    float ActiveDamagable(bool canDamage);
    bool CanOperate() override { return CanDamage; }
    bool CheckAction(Step step) override { return OnCheckAction(step); }
    void RunAction(Step step, std::function<void(ILife*)> finish) override;
    float GetTopY() override;
    float GetCenterY() override;
    void ChangeHpMax(int change) override { ILife::ChangeHpMax(change); }

    AttackResultModelPtr DirectDamage(AttackModelPtr attackModel) override { return OnDirectDamage(std::move(attackModel)); }
    virtual AttackResultModelPtr OnDirectDamage(AttackModelPtr attackModel);
    // Explodes and reopens while open; does nothing while closed. 1 s either way.
    virtual float SetDead();
    virtual float HitEffect(const AttackModel& attackModel, bool isCrit);
    virtual void ShowHitEffect(const AttackModel& attackModel, bool isCrit);
    void AddBuff(BuffBase* buff, int stack) override;
    // The number of buffs taken off (the other lives count their stacks).
    int RemoveAllBuff() override;

    virtual void OnTrigger(CollTrigger::CollTypeEnum type, engine::Collider2D* sender);
    virtual void SetColor(engine::Color) {}
    virtual void AddLevelBuff(const std::vector<LevelBuffBase*>&) {}
    virtual void AddUnlimitBuff(UnlimitLevelBuffBase*) {}
    void Fields(engine::FieldVisitor& v) override;

protected:
    virtual void OnInit() {}
    virtual void ShowDeadExplo() {}
    virtual bool OnCheckAction(Step) { return false; }
    virtual void OnRunAction(Step, std::function<void(ILife*)> finish) {
        if (finish) finish(this);
    }

private:
    void newHp();
    void showStatus();
    void hideStatus();
    void setTrigger(bool on);
    engine::Routine explode();
    engine::Routine runActionLater(Step step, std::function<void(ILife*)> finish);
};
