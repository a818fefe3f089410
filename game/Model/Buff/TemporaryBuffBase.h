#pragma once
// A bonus on the coming fire of the magazine, aimed at every bullet, some bullets or every attack.
// It is no life's buff, so it shares nothing with BuffBase. Created when a bullet's countdown fires,
// gone at the next player operation; never saved.
#include <climits>
#include <string>
#include <vector>

#include "Common/Enums.h"
#include "Model/Battle/AttackModels.h"
#include "Model/BattleContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class BulletBase;
class ILife;

enum class TemporaryBuffTypeEnum { AllMagazine = 0, SingleBullet = 1, MultiBullet = 2, AllSource = 3 };

class TemporaryBuffBase : public BattleContent {
public:
    std::string buffKey;
    bool isDebuff = false;
    TemporaryBuffTypeEnum BuffType = TemporaryBuffTypeEnum::AllMagazine;
    std::string BuffInstanceKey;
    int StackMax = INT_MAX;
    int Stack = 0;
    bool WaitDestroy = false;
    std::vector<std::string> Targets;  // instance keys of the aimed bullets; "" for a missing one
    int TpTag = 0;
    int RowIndex = 0;

    const std::string& BuffKey() const { return buffKey; }
    bool IsDebuff() const { return isDebuff; }

    virtual void OnAfterAttack(ILife* target, AttackModelPtr attack, AttackResultModelPtr result,
                               engine::Vector3 hitPos) {
        (void)target, (void)attack, (void)result, (void)hitPos;
    }
    virtual void OnInit() {}
    virtual bool HasStack(int rowIndex, BulletBase* bullet) {
        (void)rowIndex, (void)bullet;
        return false;
    }
    virtual void AddStack(int stack);
    virtual void OnBeforeAttack(BulletBase* bullet, ILife* target, AttackModifyModelPtr& modify,
                                AttackModelPtr& attack, engine::Vector3 hitPos) {
        (void)bullet, (void)target, (void)modify, (void)attack, (void)hitPos;
    }
    virtual void DestroySelf();

    void Init(BattleServices* battleManager, int stack, int bulletRowIndex, int tpTag);
    void SetTarget(TemporaryBuffTypeEnum buffType, const std::vector<BulletBase*>& targets);
    // Every flag of tagKey is among list's.
    static bool CheckTagKey(TagKeyEnum list, TagKeyEnum tagKey);

    void Fields(engine::FieldVisitor& v) override;

private:
    void beforeAttack(BulletBase* bullet, ILife* target, AttackModifyModelPtr& modify, AttackModelPtr& attack);
    void beforeAllAttack(ILife* target, AttackModifyModelPtr& modify, AttackModelPtr& attack);
    void afterAttack(ILife* target, AttackModelPtr attack, AttackResultModelPtr result);
    bool aimsAt(const BulletBase* bullet) const;
};
