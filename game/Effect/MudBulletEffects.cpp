/*
 * Supplies four mud effects with their timing, range and damage through Shape, and changes what a
 * hit does where the shared ShapedEffect hit is not enough. One logs first, one sets off a burn
 * afterwards, and one replaces the shared hit with its own run of strikes. Damage is read from the
 * fields whenever Shape or OnHit runs, so setDmg has to come before that.
 */
#include "Effect/MudBulletEffects.h"

#include "Buff/StatusBuffs.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Life/EnemyBase.h"
#include "engine/audio/Audio.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

using Range = RangeEnum;

void EarthCoreEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("mudDMg", mudDMg);
}

EffectShape EarthCoreEffectScript::Shape() const {
    return {.range = Range::Small, .element = ElementTypeEnum::Mud, .damage = mudDMg};
}

void FireStoneEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("mudDMg", mudDMg);
}

EffectShape FireStoneEffectScript::Shape() const {
    return {.wait = 1.5f, .waitFromDelay = true, .hitTime = 1.f, .sound = EffectSound::AtShow,
            .element = ElementTypeEnum::Mud, .damage = mudDMg};
}

void FireStoneEffectScript::OnHit(ILife* life) {
    engine::Log::Info("hit:" + life->LifeKey);
    // The log line above already reads life, so a null life must not reach this override.
    ShapedEffect::OnHit(life);
}

void TarBucketEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("mudDMg", mudDMg);
}

EffectShape TarBucketEffectScript::Shape() const { return {.element = ElementTypeEnum::Mud, .damage = mudDMg}; }

// Only the first burn, and it still acts in its own step as well.
void TarBucketEffectScript::OnHit(ILife* life) {
    // The hit goes first, so the search below sees the buff list as the hit left it.
    ShapedEffect::OnHit(life);
    for (size_t i = 0; i < life->Buffs.size(); ++i)
        if (auto* burn = dynamic_cast<BurnBuffScript*>(life->Buffs[i].get())) {
            // Returning straight after Active keeps the loop from going on over a list that the
            // call may have changed.
            burn->Active(Step::EnemyStatusRun);
            return;
        }
}

void TrisSpinyRockEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("dmg", dmg);
    v("times", times);
    v("boomClip", boomClip);
}

EffectShape TrisSpinyRockEffectScript::Shape() const {
    // No element or damage here, because OnHit builds its own attacks.
    return {.wait = 2.5f, .startsAtOnce = true, .jitter = 0.2f, .hitTime = 0.92f, .sound = EffectSound::AtHit,
            .clip = boomClip, .range = Range::Big};
}

void TrisSpinyRockEffectScript::OnHit(ILife* life) {
    if (!dynamic_cast<EnemyBase*>(life)) return;
    for (int i = 0; i < times; ++i) {
        // A new attack per pass: dmg 2 and times 2 deal two attacks of 2, not one of 4.
        auto attack = NewAttack(ElementTypeEnum::Mud, dmg);
        attack->TagKey = TagKeyEnum::TagDelay;
        Deal(life, attack);
    }
}

ENGINE_REGISTER_COMPONENT(EarthCoreEffectScript);
ENGINE_REGISTER_COMPONENT(FireStoneEffectScript);
ENGINE_REGISTER_COMPONENT(TarBucketEffectScript);
ENGINE_REGISTER_COMPONENT(TrisSpinyRockEffectScript);
