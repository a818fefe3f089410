#include "Effect/EventEffects.h"

#include "Model/Battle/BattleServices.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/render/Animator.h"

// A second after its blast shows, every life on a big area round the target loses removeStack
// stacks of a random removable debuff, removeStack times over.
EffectShape CleanCycloneEventEffectScript::Shape() const {
    return {.wait = 1.2f, .waitFromDelay = true, .hitTime = 1, .range = RangeEnum::Big};
}

void CleanCycloneEventEffectScript::OnHit(ILife* life) {
    if (life && BATTLE_MANAGER) BATTLE_MANAGER->RemoveRandomDebuffWithStack(life, removeStack);
}

void CleanCycloneEventEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("removeStack", removeStack);
}

// At once where the target stands, every player and enemy on a big area heals heal, each with a
// bloom of its own.
EffectShape DegrowthEventEffectScript::Shape() const {
    return {.wait = 1.2f, .waitFromDelay = true, .hitTime = 0, .range = RangeEnum::Big};
}

void DegrowthEventEffectScript::Hit(const EffectShape& shape) {
    if (Target) ShapedEffect::Hit(shape);
}

void DegrowthEventEffectScript::OnHit(ILife* life) {
    engine::Vector3 at;
    if (auto* player = dynamic_cast<PlayerBase*>(life)) {
        player->Heal(heal, false);
        at = {player->CenterPos().x, 0, 0};
    } else if (auto* enemy = dynamic_cast<EnemyBase*>(life)) {
        enemy->Heal(heal, false);
        at = enemy->GroundPos();
    } else {
        return;
    }
    if (!boomAnim) return;
    engine::GameObject* bloom = engine::Instantiate(boomAnim->gameObject(), at);
    bloom->SetActive(true);
    if (auto* anim = bloom->GetComponent<engine::Animator>()) anim->SetEnabled(true);
    engine::Destroy(bloom, 2);
}

void DegrowthEventEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("heal", heal);
}

ENGINE_REGISTER_COMPONENT(CleanCycloneEventEffectScript);
ENGINE_REGISTER_COMPONENT(DegrowthEventEffectScript);
