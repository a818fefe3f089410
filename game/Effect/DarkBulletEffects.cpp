#include "Effect/DarkBulletEffects.h"

#include <algorithm>

#include "Common/CodeNames.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/time/Time.h"

using Range = RangeEnum;

// ---- the wing -----------------------------------------------------------------------------------------

void BatWingEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("dmg", dmg);
    v("buffNum", buffNum);
}

EffectShape BatWingEffectScript::Shape() const {
    return {.startsAtOnce = true, .sound = EffectSound::AtHit};
}

void BatWingEffectScript::OnHit(ILife* life) {
    Deal(life, NewAttack(ElementTypeEnum::Dark, dmg), life);
    if (BATTLE_MANAGER) BATTLE_MANAGER->AddBuff(BATTLE_MANAGER->CurrentPlayer(), BuffOr(buff, CodeName("DemonBlade")), buffNum);
}

// ---- the dragon scale ---------------------------------------------------------------------------------

void DarkDragonScaleEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("dmg", dmg);
    v("times", times);
}

// The blast gathers 0.1 s after showing; the strikes come 0.9 s after it; the object goes 3 s
// after the blast, or with its last strike when a crowd takes longer.
EffectShape DarkDragonScaleEffectScript::Shape() const {
    return {.startsAtOnce = true, .range = Range::Super, .linger = 0.9f, .destroyAfter = -1};
}

void DarkDragonScaleEffectScript::OnHit(ILife* life) {
    if (auto* enemy = dynamic_cast<EnemyBase*>(life)) list.emplace_back(enemy);
}

void DarkDragonScaleEffectScript::HitOver() {
    if (list.empty()) {
        engine::Destroy(gameObject(), StaysAfterStrikes);
        return;
    }
    playClip();
    engine::StartRoutine(this, strikeAll());
}

// Deaths meanwhile do not spare a gathered enemy; only one whose object has gone is passed over.
// The object stays until its last strike, however many frames the crowd takes.
engine::Routine DarkDragonScaleEffectScript::strikeAll() {
    const double start = engine::Time::time();
    const long long each = static_cast<long long>(times) * static_cast<long long>(list.size());
    int budget = HitsPerFrame;
    for (size_t i = 0; i < list.size(); ++i) {
        for (long long n = 0; n < each; ++n) {
            if (!list[i]) break;
            Deal(list[i].get(), NewAttack(ElementTypeEnum::Dark, dmg), list[i].get());
            if (--budget == 0) {
                budget = HitsPerFrame;
                co_await engine::NextFrame();
            }
        }
    }
    const double spent = engine::Time::time() - start;
    engine::Destroy(gameObject(), static_cast<float>(std::max(0.0, StaysAfterStrikes - spent)));
}

// ---- the well and the ray -----------------------------------------------------------------------------

void DarkWellEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("rate", rate);
}

EffectShape DarkWellEffectScript::Shape() const {
    return {.wait = 1.f, .hitTime = 0.2f, .sound = EffectSound::AtShow, .range = Range::Big};
}

void DarkWellEffectScript::OnHit(ILife* life) {
    if (auto* enemy = dynamic_cast<EnemyBase*>(life)) Strike(enemy, ElementTypeEnum::Dark, ShareOf(enemy->HPMax, rate));
}

void DestroyRayEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("dmg", dmg);
}

EffectShape DestroyRayEffectScript::Shape() const {
    return {.wait = 1.5f, .startsAtOnce = true, .hitTime = 1.f, .sound = EffectSound::AtHit, .range = Range::Super};
}

void DestroyRayEffectScript::Hit(const EffectShape& shape) {
    AreaAt([this](ILife* life) { OnHit(life); }, {transform()->position().x + Reach, 0}, shape.range);
}

void DestroyRayEffectScript::OnHit(ILife* life) {
    if (auto* enemy = dynamic_cast<EnemyBase*>(life)) Strike(enemy, ElementTypeEnum::Dark, dmg);
}

// ---- the oil and the nightmare ------------------------------------------------------------------------

void MagicOilEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("buffRate", buffRate);
}

// Inside the bullet's hit, before its own damage: the buffs as the target carries them then.
void MagicOilEffectScript::OnInit() {
    ShapedEffect::OnInit();
    list.clear();
    if (!Target) return;
    for (const auto& b : Target->Buffs)
        if (b && b->CanOperate() && !b->WaitDestory) list.push_back(b);
}

EffectShape MagicOilEffectScript::Shape() const { return {.startsAtOnce = true}; }

// A copied buff whose object has gone by now adds nothing.
void MagicOilEffectScript::OnHit(ILife* life) {
    if (!BATTLE_MANAGER) return;
    for (size_t i = 0; i < list.size(); ++i) {
        BuffBase* b = list[i].get();
        if (b) BATTLE_MANAGER->AddBuff(life, b, ShareOf(b->Stack, buffRate));
    }
}

void NightmareEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("buffNum", buffNum);
}

EffectShape NightmareEffectScript::Shape() const {
    return {.startsAtOnce = true, .sound = EffectSound::AtHit, .range = Range::Big, .buffKey = &CodeName("Weak"),
            .stacks = buffNum};
}

ENGINE_REGISTER_COMPONENT(BatWingEffectScript);
ENGINE_REGISTER_COMPONENT(DarkDragonScaleEffectScript);
ENGINE_REGISTER_COMPONENT(DarkWellEffectScript);
ENGINE_REGISTER_COMPONENT(DestroyRayEffectScript);
ENGINE_REGISTER_COMPONENT(MagicOilEffectScript);
ENGINE_REGISTER_COMPONENT(NightmareEffectScript);
