/*
 * Describes thunder strikes as EffectShape values (timing, reach, sound, element, damage) and
 * leaves the playing of them to the shared base classes. Effects whose damage depends on the
 * struck life or on earlier events override OnHit instead of putting a damage in the shape. The
 * plasma ball and the thunder sword work in two phases: an early area fills count, and the later
 * strike reads it, so the first area has to resolve before the second. The sword also remembers
 * whom it struck, for one more strike after its hits are over.
 */
#include "Effect/ThunderBulletEffects.h"

#include "Buff/StatusBuffs.h"
#include "Common/CodeNames.h"
#include "Item/Remains/MarkerSeals.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Item/RemainsBase.h"
#include "Model/Life/EnemyBase.h"
#include "engine/audio/Audio.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/render/Renderer.h"
#include "engine/services/Random.h"

using Range = RangeEnum;

namespace {
bool Electrified(const ILife* life) {
    // An empty entry in the list is harmless here, since dynamic_cast of a null pointer gives
    // null.
    for (const auto& b : life->Buffs)
        if (dynamic_cast<const ElecBuffScript*>(b.get())) return true;
    return false;
}
}  // namespace

// ---- the rod, the red flash, the blade, the dragon scale and the hammer: plain area runs --------------

void LightningRodEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("dmg", dmg);
}

EffectShape LightningRodEffectScript::Shape() const {
    // The damage is copied from dmg whenever Shape is called, so setDmg has to come before the
    // call that is meant to use it.
    return {.startsAtOnce = true, .jitter = 0.2f, .sound = EffectSound::AtHit, .range = Range::Small,
            .element = ElementTypeEnum::Thunder, .damage = dmg};
}

void RedFlashEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("dmg", dmg);
}

EffectShape RedFlashEffectScript::Shape() const {
    return {.startsAtOnce = true, .jitter = 0.2f, .sound = EffectSound::AtShow, .range = Range::Small,
            .element = ElementTypeEnum::Thunder, .damage = dmg};
}

void ThunderBladeEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("Dmg", Dmg);
}

EffectShape ThunderBladeEffectScript::Shape() const {
    return {.wait = 1.5f, .hitTime = 0.16f, .range = Range::Small, .element = ElementTypeEnum::Thunder, .damage = Dmg};
}

void ThunderDragonScaleEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("thunderDmg", thunderDmg);
    v("stack", stack);
}

EffectShape ThunderDragonScaleEffectScript::Shape() const {
    // The buff key is passed by address, so the string CodeName returns has to outlive the shape.
    return {.wait = 1.5f, .hitTime = 0.16f, .sound = EffectSound::AtShow, .range = Range::Super,
            .element = ElementTypeEnum::Thunder, .damage = thunderDmg, .buffKey = &CodeName("Elec"), .stacks = stack};
}

void ThunderHammerEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("dmgRate", dmgRate);
}

EffectShape ThunderHammerEffectScript::Shape() const {
    // No element or damage is given here because the amount differs from life to life; OnHit works
    // it out.
    return {.startsAtOnce = true, .jitter = 0.2f, .sound = EffectSound::AtHit};
}

// At the default 2 percent, a life with 500 maximum hit points takes 10. Current hit points play
// no part.
void ThunderHammerEffectScript::OnHit(ILife* life) { Strike(life, ElementTypeEnum::Thunder, PercentOf(life->HPMax, dmgRate)); }

// ---- the plasma ball ------------------------------------------------------------------------------------

void PlasmaBallEffectScript::Fields(engine::FieldVisitor& v) {
    TriggerEffect::Fields(v);
    v("rate", rate);
    v("render", render);
    v("boomSound", boomSound);
}

// It lands and absorbs at once; its own collider opens 0.9 s later for 0.1 s; it goes 3 s after Run.
EffectShape PlasmaBallEffectScript::Shape() const {
    return {.wait = 1.5f, .startsAtOnce = true, .hitTime = 0.9f, .sound = EffectSound::AtShow, .clip = boomSound,
            .linger = 0.1f, .destroyAfter = 2.f};
}

// The ball is placed before the absorbing area opens, because that area is centred on the ball.
// The base run comes last and goes on to the ball's own collider, whose hits need the count
// gathered here.
float PlasmaBallEffectScript::Run(float delay) {
    transform()->setLocalScale({1, 1, 1});
    transform()->setPosition({TargetGround().x + Jitter(0.2f), 0, 0});
    AreaHere([this](ILife* life) { absorb(life); }, Range::Middle);
    return TriggerEffect::Run(delay);
}

// Keeps the spot Run chose. Picking a place again would draw a new jitter and part the ball from
// the area it absorbed from.
engine::Vector3 PlasmaBallEffectScript::Place(const EffectShape&) { return transform()->position(); }

// The stacks of what does not wait to leave count; everything leaves.
void PlasmaBallEffectScript::absorb(ILife* life) {
    if (life->Buffs.empty()) return;
    // The stacks must be summed before RemoveAllBuff empties the list. The sum runs on over all
    // absorbed lives: one with 3 stacks and one with 5 leave count at 8.
    for (const auto& b : life->Buffs)
        if (b && !b->WaitDestory) count += b->Stack;
    life->RemoveAllBuff();
}

void PlasmaBallEffectScript::OnHit(ILife* life) {
    // A count of 8 at the default rate of 4 gives 32. The count is not used up, so each life
    // struck takes the full amount.
    auto attack = NewAttack(ElementTypeEnum::Thunder, rate * count);
    attack->TagKey = TagKeyEnum::TagDelay;
    Deal(life, attack);
}

// ---- the thunder sword ----------------------------------------------------------------------------------

void ThunderSwordEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("rate", rate);
    v("dmg", dmg);
    v("times", times);
    v("oneStrikePrefab", oneStrikePrefab);
    v("boomSound", boomSound);
    v("oneStrikeClip", oneStrikeClip);
}

// Shown at once, its strike area 0.1 s later; it goes 3 s after that.
EffectShape ThunderSwordEffectScript::Shape() const {
    return {.wait = 1.f, .startsAtOnce = true, .jitter = 0.2f, .sound = EffectSound::AtShow, .clip = boomSound};
}

// The count's area opens at the end of this frame, before the strike area of 0.1 s later.
float ThunderSwordEffectScript::Run(float delay) {
    // The base run goes first so that the effect is already placed when the counting area opens
    // around it.
    const float answer = ShapedEffect::Run(delay);
    // The routine holds a Ref and tests it after the wait, so nothing is counted if the effect is
    // gone by the end of the frame.
    engine::Ref<ThunderSwordEffectScript> self(this);
    engine::StartRoutine(this, [self]() -> engine::Routine {
        co_await engine::EndOfFrame();
        if (self) self->AreaHere([s = self.get()](ILife* life) { s->countElectrified(life); }, Range::Middle);
    });
    return answer;
}

void ThunderSwordEffectScript::countElectrified(ILife* life) {
    // Adds one per electrified enemy, whatever its stacks. Lives that are not enemies are left out
    // even when they carry the buff.
    if (dynamic_cast<EnemyBase*>(life) && Electrified(life)) ++count;
}

void ThunderSwordEffectScript::OnHit(ILife* life) {
    // The division comes first and drops the remainder: count 5, rate 2 and times 3 give 2 * 3 = 6
    // repeats, not 7. A rate of 0 gives none instead of dividing by zero.
    const int n = rate == 0 ? 0 : count / rate * times;
    // Each repeat is its own routine with its own random wait, which spreads the hits over 0.3 s
    // instead of landing them in one frame.
    for (int i = 0; i < n; ++i) engine::StartRoutine(this, attack(engine::Ref<ILife>(life), Stream().Range(0.f, 0.3f)));
    // The life is noted even when n is 0, so the extra strike can still choose it.
    dmgList.emplace_back(life);
}

engine::Routine ThunderSwordEffectScript::attack(engine::Ref<ILife> life, float wait) {
    co_await engine::Seconds(wait);
    // The life is tested again before the second strike because the first may have ended it.
    if (life) Strike(life.get(), ElementTypeEnum::Thunder, dmg);
    if (life) Strike(life.get(), ElementTypeEnum::Physical, dmg);
}

void ThunderSwordEffectScript::HitOver() { engine::StartRoutine(this, oneStrike()); }

// The struck life nearest the player, the first struck on a tie.
engine::Routine ThunderSwordEffectScript::oneStrike() {
    // This wait is shorter than the longest wait of a repeat (0.3 s), so the extra strike can land
    // before the last repeats do.
    co_await engine::Seconds(0.2f);
    // The relic is looked up after the wait, so what counts is whether it is held at that moment.
    // Its ParamTag1 is the damage of the strike.
    RemainsBase* seal = BATTLE_MANAGER ? MarkedSeal<OneStrikeSealScript>(BATTLE_MANAGER.get()) : nullptr;
    if (!seal) co_return;
    ILife* nearest = nullptr;
    // Distance is judged by ground x alone, a smaller x being nearer. The strict comparison keeps
    // the earlier entry on a tie, and lives that are gone by now are passed over.
    for (const auto& life : dmgList)
        if (life && (!nearest || life->GroundPos().x < nearest->GroundPos().x)) nearest = life.get();
    if (!nearest) co_return;
    Strike(nearest, ElementTypeEnum::Thunder, seal->ParamTag1);
    if (oneStrikePrefab) {
        engine::GameObject* shown = engine::Instantiate(oneStrikePrefab.get());
        shown->transform()->setPosition(nearest->GroundPos());
        // Activated after it is placed, so it does not show first at the prefab's own position.
        shown->SetActive(true);
        engine::Destroy(shown, 2.f);
    }
    playSound(oneStrikeClip);
}

// ---- the thunder wave -----------------------------------------------------------------------------------

void ThunderWaveEffectScript::Fields(engine::FieldVisitor& v) {
    TriggerEffect::Fields(v);
    v("dmg", dmg);
    v("render", render);
}

// Unseen until its delay has passed.
float ThunderWaveEffectScript::Run(float delay) {
    transform()->setLocalScale({0, 0, 0});
    return TriggerEffect::Run(delay);
}

EffectShape ThunderWaveEffectScript::Shape() const { return WindowShape(0, EffectSound::None); }

void ThunderWaveEffectScript::OnHit(ILife* life) {
    // The attack is built by hand because this hit also needs a push set on it.
    auto attack = NewAttack(ElementTypeEnum::Thunder, dmg);
    attack->HitBack = HitBackEnum::Normal;
    Deal(life, attack);
}

ENGINE_REGISTER_COMPONENT(LightningRodEffectScript);
ENGINE_REGISTER_COMPONENT(PlasmaBallEffectScript);
ENGINE_REGISTER_COMPONENT(RedFlashEffectScript);
ENGINE_REGISTER_COMPONENT(ThunderBladeEffectScript);
ENGINE_REGISTER_COMPONENT(ThunderDragonScaleEffectScript);
ENGINE_REGISTER_COMPONENT(ThunderHammerEffectScript);
ENGINE_REGISTER_COMPONENT(ThunderSwordEffectScript);
ENGINE_REGISTER_COMPONENT(ThunderWaveEffectScript);
