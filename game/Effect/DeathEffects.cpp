/*
 * Both effects here run the same way. Create builds the object, Init stores the refs and fixes
 * Damage from the source, and Run draws random times from the game stream, starts a routine and
 * returns seconds to the caller. The routine does its work after its waits, checks its refs again
 * because they may have gone meanwhile, and then schedules the object's destruction. Init must
 * come before Run, which reads the manager that Init stores.
 */
#include "Effect/DeathEffects.h"

#include <algorithm>

#include "Battle/Manager/BattleManager.h"
#include "Battle/Manager/WorldChangeMaskScript.h"
#include "Common/GameNumbers.h"
#include "Common/Global.h"
#include "Effect/FromTemplate.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tween.h"

DeadRushEffectScript* DeadRushEffectScript::Create() {
    return FromTemplateOrBare<DeadRushEffectScript>(Global::Pre_DeadRush(), "DeadRushEffect");
}

void DeadRushEffectScript::Init(BattleManager* battleManager, ILife* target, EnemyBase* source) {
    BATTLE_MANAGER = battleManager;
    Target = target;
    Source = source;
    // The source is dead and takes no more damage, so its rush is fixed now.
    Damage = source ? source->GetDeadRushDmg() : 1;
    if (source) transform()->setPosition(source->transform()->position());
}

float DeadRushEffectScript::Run() {
    if (!BATTLE_MANAGER) return 0;
    const float upTime = BATTLE_MANAGER->Streams.Game.Range(0.4f, 0.6f);
    const float delay = BATTLE_MANAGER->Streams.Game.Range(0.f, 0.3f);
    engine::StartRoutine(this, fly(delay, upTime));
    // Matches the routine's schedule: the delay, the flight, then the 2 s before the object goes.
    // A delay of 0.2 and a flight of 0.5 give 2.7.
    return upTime + 2 + delay;
}

engine::Routine DeadRushEffectScript::fly(float delay, float upTime) {
    co_await engine::Seconds(delay);
    // The end point is read once, after the delay, so a target that moves during the flight is not
    // followed, though it is still hit.
    if (Target) engine::Tween::Move(this, Target->transform()->position(), upTime);
    co_await engine::Seconds(upTime);
    if (BATTLE_MANAGER && Target) {
        auto attack = std::make_shared<AttackModel>();
        attack->Damage = Damage;
        attack->AttackType = ElementTypeEnum::Chaos;
        if (Source) {
            attack->LifeSource = Source.get();
            attack->AttackSource = Source->gameObject();
        }
        attack->IsDeadRush = true;
        BATTLE_MANAGER->HitLife(Target.get(), attack, nullptr);
    }
    engine::Destroy(gameObject(), 2.f);
}

DeathExplosionScript* DeathExplosionScript::Create() {
    return FromTemplateOrBare<DeathExplosionScript>(Global::Pre_DeadExplosion(), "DeathExplosion");
}

void DeathExplosionScript::Init(BattleManager* battleManager, EnemyBase* source) {
    BATTLE_MANAGER = battleManager;
    if (!source) return;
    transform()->setPosition({source->transform()->position().x, 0, 0});
    const int wave = battleManager ? battleManager->CurrentWave() : 0;
    const float share = source->HPMax > 0 ? static_cast<float>(source->HP) / static_cast<float>(source->HPMax) : 0.f;
    // With HP 50 of 100 in wave 2, share is 0.5 and 6 * 2 + 6 is 18, giving 9. The floor of 1
    // covers a share of 0.
    Damage = std::max(1, GameNumbers::ToInt(share * static_cast<float>(6 * wave + 6)));
}

float DeathExplosionScript::Run() {
    const float delay = BATTLE_MANAGER ? BATTLE_MANAGER->Streams.Game.Range(0.f, 1.f) : 0.f;
    engine::StartRoutine(this, goOff(delay));
    return delay + 0.5f;
}

engine::Routine DeathExplosionScript::goOff(float delay) {
    co_await engine::Seconds(delay);
    if (BATTLE_MANAGER && BATTLE_MANAGER->WorldMask) BATTLE_MANAGER->WorldMask->MoveForward(1);
    engine::Destroy(gameObject(), 3.f);
}

ENGINE_REGISTER_COMPONENT(DeadRushEffectScript);
ENGINE_REGISTER_COMPONENT(DeathExplosionScript);
