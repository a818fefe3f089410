#pragma once
// Spawned effects of bullets, relics and pets, and of enemies' attacks: the source makes one,
// calls its Init, sets its numbers and waits for what Run returns. They hit through the damage
// pipeline, usually through the common hit area.
#include <functional>
#include <string>
#include <vector>

#include "Model/BattleContent.h"
#include "Model/Effect/RangeEnum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class BulletBase;
class RemainsBase;
class PetBase;
class EnemyBase;
class ILife;

// What both effect bases share: the instance id that names their wait, and the hit areas.
class EffectCommon : public BattleContent {
public:
    engine::Ref<ILife> Target;
    std::string InstanceID;

    // Holds the battle's current step open until FinishWait.
    void RequestWait();
    void FinishWait();
    // A hit area of its own at pos (z 0) for 0.2 s.
    void RegisterColl(std::function<void(ILife*)> triggerAction, engine::Vector2 pos,
                      RangeEnum range);

protected:
    // A GUID followed by the time, so two effects of one second never share their wait.
    void NewInstanceID();
};

class EffectBase : public EffectCommon {
public:
    engine::Ref<BulletBase> BulletSource;
    engine::Ref<RemainsBase> RemainsSource;
    engine::Ref<PetBase> PetSource;

    void Init(BattleServices* battleManager, BulletBase* bullet, ILife* target);
    void Init(RemainsBase* remians, BattleServices* battleManager, ILife* target);
    void Init(PetBase* pet, BattleServices* battleManager, ILife* target);
    // From content's SpawnEffect: the source's battle, and the source itself when it is a bullet,
    // relic or pet.
    void Init(BattleContent* source, ILife* target);
    using EffectCommon::RegisterColl;
    // A hit area under this effect, with its radius in world units.
    void RegisterColl(std::function<void(ILife*)> triggerAction, engine::Vector2 pos, float radius);
    // No hit area: the living enemies within the range class's cells of gridIndex, in list order.
    std::vector<EnemyBase*> RegisterColl(int gridIndex, RangeEnum range);

    // Starts after delay; the seconds the source waits.
    virtual float Run(float delay) = 0;

protected:
    virtual void OnInit() = 0;

private:
    void begin(BattleServices* battleManager, ILife* target);
};

class EnemyEffectBase : public EffectCommon {
public:
    engine::Ref<EnemyBase> Source;

    // Runs OnInit, then DestroySelf at once: the object goes 2.5 s later unless content says otherwise.
    void Init(BattleServices* battleManager, EnemyBase* source, ILife* target);
    virtual void DestroySelf();
    virtual float Run(float delay) = 0;

protected:
    virtual void OnInit() = 0;
};
