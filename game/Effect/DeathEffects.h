#pragma once
// The two effects an enemy's end makes that change play: the dead rush that flies to the player
// and hits it, and the death explosion that moves the world mask forward.
#include "Model/Battle/AttackModels.h"
#include "engine/core/GameObject.h"
#include "engine/time/Routine.h"

class BattleManager;
class EnemyBase;
class ILife;

class DeadRushEffectScript : public engine::Component {
public:
    engine::Ref<BattleManager> BATTLE_MANAGER;
    engine::Ref<ILife> Target;
    engine::Ref<EnemyBase> Source;
    int Damage = 1;

    void Init(BattleManager* battleManager, ILife* target, EnemyBase* source);
    // Starts the flight; the seconds until it is over.
    float Run();
    static DeadRushEffectScript* Create();

private:
    engine::Routine fly(float delay, float upTime);
};

class DeathExplosionScript : public engine::Component {
public:
    engine::Ref<BattleManager> BATTLE_MANAGER;
    int Damage = 1;

    void Init(BattleManager* battleManager, EnemyBase* source);
    float Run();
    static DeathExplosionScript* Create();

private:
    engine::Routine goOff(float delay);
};
