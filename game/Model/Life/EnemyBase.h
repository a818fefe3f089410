#pragma once
// The base of every enemy on the lane: its numbers from its kind and the balance tables, its cell,
// its buffs and local events, damage and hit feedback, its turn (walk toward the player paid with
// action points, then attack in range), push, pull, death and drops.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Model/Battle/BattleRecords.h"
#include "Model/Effect/RangeEnum.h"
#include "Model/Life/ILife.h"
#include "engine/time/Routine.h"
#include "engine/ui/PointerHandler.h"

class MoveRateModel;
class EnemyStatusScript;
namespace engine {
class Animator;
class Collider2D;
}

class EnemyBase : public ILife, public engine::PointerHandler {
public:
    EnemyBase() {
        LifeType = LifeTypeEnum::Alien;
        RelationType = LifeRelationEnum::Enemy;
        MoveSpeed = 0.05f;
    }

    using moveChangeDelegate = void(EnemyBase* sender, std::shared_ptr<MoveRateModel>& model);
    using moveDelegate = void(EnemyBase* sender);
    using hitBackDelegate = void(EnemyBase* sender, int& range);
    using attackDelegate = void(AttackModelPtr& model);
    using FinishCallback = std::function<void(ILife*)>;

    // ---- editor-set ----
    ElementTypeEnum attackType = ElementTypeEnum::None;
    bool isSingleFrame = false;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Collider2D> coll;
    std::vector<std::string> eventShowSprites;
    std::string relativeSceneKey;

    // ---- numbers ----
    float HPRate = 1;
    float DamageRate = 1;
    float MoveRate = 1;
    int AttackRange = 0;
    int MoveStepGrid = 6;
    float DeleteDropRate = 0.15f;
    float basicMoveSpeed = 0.05f;
    float basicActionPoint = 250;
    int MoveRangeOnCurrentRound = 0;
    int BeTargetTimes = 0;
    int HitBackID = -1;

    // ---- state ----
    engine::Ref<EnemyStatusScript> Status;
    MapGridModel CurrentGrid;
    engine::Ref<ILife> AttackTarget;
    FinishCallback FinishAction;
    bool IsSelected = false;
    engine::Ref<engine::GameObject> EnemyInfo;  // the information panel while selected
    // The latest lines the enemy wrote into the battle log ("tag1", "pull range:3", ...).
    std::vector<std::string> LogLines;

    // ---- local events ----
    engine::Event<EnemyBase*, std::shared_ptr<MoveRateModel>&> OnLocalMoveRateChange;
    engine::Event<EnemyBase*> OnMoveStep;
    engine::Event<EnemyBase*, int&> OnLocalHitBack;
    engine::Event<AttackModelPtr&> OnLocalBeforeGetAttackModel;

    const std::string& lifeKey() const { return LifeKey; }
    // The picture the enemy shows on the lane.
    std::string Picture() const;
    const std::vector<std::string>& EventShowSprites() const { return eventShowSprites; }
    const std::string& RelativeSceneKey() const { return relativeSceneKey; }
    int GetHP() const { return HP; }
    // Writing the hit points never stores below 0.
    void SetHP(int value) { HP = value < 0 ? 0 : value; }

    // ---- set-up: Init, SetData, SetDefaultPos, Show, in that order ----
    void Init(BattleServices* battleManager);
    void SetData(int hpMax, int damage, float apRate);
    virtual void SetDefaultPos(const MapGridModel& grid);
    void SetGrid(const MapGridModel& grid) { CurrentGrid = grid; }
    float Show(float delay) override;
    void ChangeLifeStatus(LifeActionEnum action) override;

    // ---- numbers of lives ----
    float GetTopY() override;
    float GetCenterY() override;
    engine::Vector3 HeadPos();
    void Heal(int num, bool playDefaultEffect);
    void AddShield(int num);
    void ChangeHpMax(int change) override;
    bool CanOperate() override { return !IsDead; }
    bool CheckInWorldMask() const;
    void SetTargetTimes() { ++BeTargetTimes; }
    void ResetTargetTimes() { BeTargetTimes = 0; }

    // ---- damage ----
    void BeforeHit(AttackModifyModelPtr& model, AttackModelPtr& attackModel) override;
    AttackResultModelPtr DirectDamage(AttackModelPtr attackModel) override { return OnDirectDamage(std::move(attackModel)); }
    virtual AttackResultModelPtr OnDirectDamage(AttackModelPtr attackModel);
    virtual float HitEffect(const AttackModel& attackModel, bool isCrit);
    virtual void ShowHitEffect(const AttackModel& attackModel, bool isCrit);
    virtual AttackModelPtr GetAttackModel();
    void RegisterColl(std::function<void(ILife*)> triggerAction, engine::Vector2 pos, RangeEnum range);

    // ---- buffs ----
    void AddBuff(BuffBase* buff, int stack) override;
    bool CheckBuff(const std::string& buffKey) const;
    int CheckBuffStack(const std::string& buffKey) const;
    BuffBase* FindBuff(const std::string& buffKey) const;
    bool HasBuff() const;
    bool HasDebuff() const;

    // ---- selection ----
    virtual void Select(bool isSelect);
    engine::PointerEvents HandledPointerEvents() const override {
        return engine::PointerEvents::Move | engine::PointerEvents::Exit;
    }
    void OnPointerMove(engine::PointerEventData&) override;
    void OnPointerExit(engine::PointerEventData&) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    // ---- the turn ----
    bool CheckAction(Step step) override;
    void RunAction(Step step, FinishCallback finish) override;
    virtual bool CheckAttack();
    virtual MoveRateModel InnerMoveModify(MoveRateModel model);
    void setActionPoint(int NewNum, bool changeCurrentAp);
    virtual void NotifyStartPlayerOperate(bool /*isStart*/) {}
    // Reports the end of the turn after delay (the end of the frame for 0); the callback of Attack.
    void finishActionDelay(float delay);

    // ---- push, pull, death ----
    void HitBack(float time, int gridRange, int extra);
    void DirectHitBack(int range, float time) { HitBack(time, range); }
    virtual void HitBack(float time, int gridRange);
    void Pull(float time, int gridRange);
    virtual void PullBack(float time, int gridRange);
    virtual float SetDead();
    virtual void SetDrop();
    virtual float ActiveDeadRush();
    virtual int GetDeadRushDmg();
    virtual float ActiveDeadExplosion();
    void HideComponent();
    void DestroySelf();

    void Fields(engine::FieldVisitor& v) override;

protected:
    virtual void OnInit() = 0;
    virtual void InitData(int& actionPoint, float& hpRate, int& attackRange, float& damageRate, LifeLevelEnum& level) = 0;
    virtual void OnChangeLifeStatus(LifeActionEnum action) = 0;
    virtual bool OnCheckAction(Step step) = 0;
    // The enemy's attack; it must end by calling finish with the seconds before the turn is over.
    virtual engine::Routine Attack(std::function<void(float)> finish) = 0;
    virtual engine::Routine runActionDelay(Step step);
    virtual engine::Routine Move();

    // The end of this turn goes to the enemy manager once; later reports of the same turn are dropped.
    void reportTurn(int turn);
    int CurrentTurn() const { return turn_; }
    void Log(const std::string& line);
    void RefreshStatus();
    void FadeRenderers(float to, float seconds);

private:
    engine::Routine reportAfter(float delay, int turn);
    engine::Routine showSequence(float delay);
    engine::Routine deathSequence();
    void moveToCell(const MapGridModel& cell, float time);
    int turn_ = 0;
    bool turnReported_ = true;
};
