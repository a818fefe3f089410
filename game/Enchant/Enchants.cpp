/*
 * Changes what bullets do through callbacks on hit, reload and effect activation, and through
 * listeners on bullet and battle events. Some enchants edit the attack model passing through, and
 * others send a second attack or repeat the bullet's hit action a little later. StackNum is the
 * usual strength: depending on the enchant it scales an amount or the odds. Rolls that decide an
 * outcome draw from the battle's game stream, while positions that are only for show use the
 * cosmetic one.
 */
#include "Enchant/Enchants.h"

#include <algorithm>
#include <cstdint>

#include "Model/Battle/BattleRecords.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Item/BulletBase.h"
#include "Model/Life/ILife.h"
#include "Model/Life/PlayerBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/time/Routine.h"

// Results depend on the order of draws from this stream, so an added, removed or moved roll shifts
// the outcome of the later ones.
engine::Random& EnchantScript::GameStream() { return BattleServices::GameStreamOf(BATTLE_MANAGER.get()); }

int EnchantScript::Roll(int n) { return GameStream().Range(0, n + 1); }

namespace {

// An attack that an enchant makes out of a hit: no life or bullet source, no push.
AttackModelPtr EnchantAttack(EnchantBase* enchant, ElementTypeEnum element, int damage) {
    auto attack = std::make_shared<AttackModel>();
    attack->AttackSource = enchant->gameObject();
    attack->AttackType = element;
    attack->Damage = damage;
    return attack;
}

// Hits the life with an enchant's own attack after the bullet's other enchants have seen it.
void StrikeAgain(BattleServices* battle, BulletBase* instance, ILife* target, AttackModelPtr attack) {
    // The enchants go first because they edit the model in place, and their changes have to be in
    // it when HitLife takes it. Without a battle they still see the attack, but nothing is hit.
    instance->EnchantOnHit(attack, target, nullptr, true);
    if (battle) battle->HitLife(target, attack, nullptr);
}

bool PlainBulletHit(const AttackModelPtr& model, BulletBase* instance) {
    // A missing model passes the test, so callers may rely on the instance afterwards but not on
    // the model.
    return instance && !(model && model->CheckNotBulletHit());
}

// Runs the instance's hit action on the life once more after delay; skipped when either is gone.
void RepeatHitAction(EnchantBase* owner, BulletBase* instance, ILife* life, float delay) {
    // Both are held as Refs and tested after the wait, since either the bullet or the life can go
    // away before the delay has passed.
    engine::Ref<BulletBase> bullet(instance);
    engine::Ref<ILife> target(life);
    engine::StartRoutine(owner, [bullet, target, delay]() -> engine::Routine {
        co_await engine::Seconds(delay);
        if (bullet && target) bullet->ForcusActiveEffect(target.get());
    });
}

}  // namespace

// ---- Booster ----------------------------------------------------------------------------------

void BoosterEnchantScript::OnHitLife(AttackModelPtr& model, BulletBase* bulletInstance, int, ILife*) {
    if (!bulletInstance || !model) return;
    // A flat addition to the model in passing: damage 10 with 3 stacks goes on as 13.
    model->Damage += StackNum;
}
ENGINE_REGISTER_COMPONENT(BoosterEnchantScript);

// ---- Critical ---------------------------------------------------------------------------------

void CriticalEnchantScript::Fields(engine::FieldVisitor& v) {
    EnchantBase::Fields(v);
    v("rate", rate);
}

void CriticalEnchantScript::OnHitLife(AttackModelPtr& model, BulletBase* bulletInstance, int, ILife*) {
    if (!bulletInstance || !model) return;
    // More stacks raise the odds of a critical hit, not its strength.
    if (!Chance(rate * StackNum)) return;
    model->IsCirt = true;
    // Raises the multiplier to at least 2 and keeps a higher one set earlier: 1.5 becomes 2, while
    // 2.5 stays.
    model->CirtDamageRate = std::max(model->CirtDamageRate, 2.f);
}
ENGINE_REGISTER_COMPONENT(CriticalEnchantScript);

// ---- Derive -----------------------------------------------------------------------------------

void DeriveEnchantScript::Fields(engine::FieldVisitor& v) {
    EnchantBase::Fields(v);
    v("rate", rate);
}

float DeriveEnchantScript::OnEffectActive(BulletBase* bulletInstance, ILife* enemy) {
    // Works only while the bullet's HitTimes is 1, so the later hits of a bullet that strikes
    // several times derive nothing.
    if (!bulletInstance || bulletInstance->HitTimes != 1) return 0;
    float last = 0;
    for (int pass = 0; pass < 2; ++pass) {
        // The two passes roll independently, giving none, one or two repeats. A delay is drawn
        // only for a pass that succeeds, so the number of draws from the stream varies.
        if (Roll(99) > rate * StackNum) continue;
        last = GameStream().Range(0.1f, 0.3f);
        RepeatHitAction(this, bulletInstance, enemy, last);
    }
    return last;
}

int DeriveEnchantScript::ExtraRoundActiveTimes() {
    int extra = 0;
    // Uses the same two rolls as OnEffectActive, but only counts the successes and leaves the
    // extra activations to the caller.
    for (int pass = 0; pass < 2; ++pass)
        if (Roll(99) <= rate * StackNum) ++extra;
    return extra;
}
ENGINE_REGISTER_COMPONENT(DeriveEnchantScript);

// ---- FasterFire and LaterFire -------------------------------------------------------------------

void FasterFireEnchantScript::OnInit() {
    // Listens on the template the enchant is attached to, so the handler answers for that bullet
    // alone.
    Listen(AttachTargetTemplate.get(), &BulletBase::OnGetReloadWeight, &FasterFireEnchantScript::onGetReloadWeight);
}
// The weight comes by reference, so several enchants add up: 10 with 3 stacks here and 1 stack of
// LaterFire ends at 12.
void FasterFireEnchantScript::onGetReloadWeight(int& weight) { weight += StackNum; }
ENGINE_REGISTER_COMPONENT(FasterFireEnchantScript);

void LaterFireEnchantScript::OnInit() {
    Listen(AttachTargetTemplate.get(), &BulletBase::OnGetReloadWeight, &LaterFireEnchantScript::onGetReloadWeight);
}
void LaterFireEnchantScript::onGetReloadWeight(int& weight) { weight -= StackNum; }
ENGINE_REGISTER_COMPONENT(LaterFireEnchantScript);

// ---- Impact -----------------------------------------------------------------------------------

void ImpactEnchantScript::OnHitLife(AttackModelPtr& model, BulletBase*, int, ILife*) {
    // An attack without push stays without push.
    if (!model || (model->HitBack == HitBackEnum::None && model->ExtraHitBack <= 0)) return;
    // Adds to any extra push already there: 2 with 3 stacks becomes 5. The HitBack grade itself is
    // left alone.
    model->ExtraHitBack += StackNum;
}
ENGINE_REGISTER_COMPONENT(ImpactEnchantScript);

// ---- Injection --------------------------------------------------------------------------------

void InjectionEnchantScript::Fields(engine::FieldVisitor& v) {
    EnchantBase::Fields(v);
    v("rate", rate);
    v("unit", unit);
    v("effectPrefab", effectPrefab);
}

void InjectionEnchantScript::OnInit() {
    // This event belongs to the whole battle, so hits of other bullets arrive too and the handler
    // has to pick out its own.
    Listen(&BattleEvents::OnBulletBeforeHit, &InjectionEnchantScript::onBulletBeforeHit);
}

void InjectionEnchantScript::onBulletBeforeHit(BulletBase* bullet, ILife*) {
    BulletBase* carrier = AttachTargetTemplate.get();
    if (!bullet || bullet->IsTemplate() || !carrier || !BATTLE_MANAGER) return;
    // A bullet in flight belongs to the carrier when its template has the same ItemInstanceKey.
    // Templates themselves were turned away above, before Template is followed.
    if (bullet->Template->ItemInstanceKey != carrier->ItemInstanceKey) return;
    // Rolled after the filters, so hits of other bullets use up no draw. Stacks do not change
    // these odds; they scale the energy below.
    if (!Chance(rate)) return;
    // Without a player the orbs start around the origin, and the energy is granted all the same.
    engine::Vector3 from{};
    if (PlayerBase* player = BATTLE_MANAGER->CurrentPlayer()) from = player->transform()->position();
    // Where the orbs start is a look only, so it draws from the cosmetic stream.
    engine::Random& looks = BATTLE_MANAGER->Streams.Cosmetic;
    // The start lies up to 0.5 to either side of the player and between 0.5 and 1.5 above.
    const engine::Vector3 point{from.x + looks.Range(-0.5f, 0.5f), from.y + looks.Range(-0.5f, 0.5f) + 1, 0};
    ShowVisual(effectPrefab, point, 2.f);
    BATTLE_MANAGER->AddBlacksmithEnergy(StackNum * unit, point);
}
ENGINE_REGISTER_COMPONENT(InjectionEnchantScript);

// ---- Luck -------------------------------------------------------------------------------------

void LuckEnchantScript::Fields(engine::FieldVisitor& v) {
    EnchantBase::Fields(v);
    v("rate", rate);
}

void LuckEnchantScript::OnHitLife(AttackModelPtr& model, BulletBase* bulletInstance, int, ILife*) {
    if (!PlainBulletHit(model, bulletInstance) || !BATTLE_MANAGER) return;
    // Stacks raise the odds, while a success gives one delete however many there are.
    if (Roll(99) <= rate * StackNum) BATTLE_MANAGER->AddDeleteTimes(1, bulletInstance->gameObject());
}
ENGINE_REGISTER_COMPONENT(LuckEnchantScript);

// ---- NewLuck ----------------------------------------------------------------------------------

void NewLuckEnchantScript::OnInit() {
    Listen(&BattleEvents::OnBeforeBulletSelection, &NewLuckEnchantScript::onBeforeBulletSelection);
}

void NewLuckEnchantScript::onBeforeBulletSelection(SelectionModifyModel& modify) {
    // Both additions are linear: 10 stacks add 0.006 to the epic rate and 0.003 to the legendary
    // one. Using += keeps what other listeners have added.
    modify.EpicRateModify += 0.0006f * static_cast<float>(StackNum);
    modify.LegendaryRateModify += 0.0003f * static_cast<float>(StackNum);
}
ENGINE_REGISTER_COMPONENT(NewLuckEnchantScript);

// ---- Pierce -----------------------------------------------------------------------------------

void PierceEnchantScript::Fields(engine::FieldVisitor& v) {
    EnchantBase::Fields(v);
    v("rate", rate);
}

void PierceEnchantScript::OnReload(BulletBase* bulletInstance) {
    if (!bulletInstance) return;
    // Compared as floats, so a fraction is kept: 7.5 passes a roll of 7 and fails one of 8. A
    // success adds 2 to this instance, not to its template.
    if (rate * static_cast<float>(StackNum) >= static_cast<float>(Roll(99))) bulletInstance->InstanceHpChange(2);
}
ENGINE_REGISTER_COMPONENT(PierceEnchantScript);

// ---- Slash ------------------------------------------------------------------------------------

void SlashEnchantScript::Fields(engine::FieldVisitor& v) {
    EnchantBase::Fields(v);
    v("unit", unit);
}

void SlashEnchantScript::OnHitLife(AttackModelPtr& model, BulletBase* bulletInstance, int, ILife* target) {
    if (!PlainBulletHit(model, bulletInstance) || !target) return;
    // Multiplied in 64 bits because the product of three ints can exceed the range of int before
    // the division by 100.
    const std::int64_t product = std::int64_t{bulletInstance->CurrentDamage} * unit * StackNum;
    // The amount is a percentage of the bullet's current damage: 40 with unit 30 and 2 stacks
    // gives 2400 / 100 = 24. A result that rounds down to 0 is lifted to 1, and the upper limit
    // keeps the cast to int in range.
    const int damage = static_cast<int>(std::clamp<std::int64_t>(product / 100, 1, 999999));
    // Sent as a separate physical attack, so the damage of the model that triggered it stays as it
    // was.
    StrikeAgain(BATTLE_MANAGER.get(), bulletInstance, target, EnchantAttack(this, ElementTypeEnum::Physical, damage));
}
ENGINE_REGISTER_COMPONENT(SlashEnchantScript);

// ---- Spatter ----------------------------------------------------------------------------------

void SpatterEnchantScript::Fields(engine::FieldVisitor& v) {
    EnchantBase::Fields(v);
    v("unit", unit);
}

// Gives the enchant a new allowance of splash actions for the coming round.
void SpatterEnchantScript::OnReload(BulletBase*) { hited = 0; }

void SpatterEnchantScript::OnHitLife(AttackModelPtr& model, BulletBase* bulletInstance, int, ILife* target) {
    if (!PlainBulletHit(model, bulletInstance) || !target) return;
    if (Roll(98) > unit * StackNum) return;
    // The area's callback may run after this call returns, so it holds Refs and tests them. The
    // target's centre is copied for the same reason, and the target itself is not needed later.
    engine::Ref<SpatterEnchantScript> self(this);
    engine::Ref<BulletBase> bullet(bulletInstance);
    const engine::Vector3 at = target->CenterPos();
    // One reload yields two splash actions at most, however many splashes land.
    RegisterColl(
        [self, bullet](ILife* life) {
            // The count is a member, so all splashes since the last reload share it. Values 0 and
            // 1 let an action through, and the third life is refused.
            if (!self || !bullet || !life || self->hited > 1) return;
            bullet->ForcusActiveEffect(life);
            self->hited += 1;
        },
        engine::Vector2{at.x, at.y}, RangeEnum::Middle);
}
ENGINE_REGISTER_COMPONENT(SpatterEnchantScript);

// ---- Spike ------------------------------------------------------------------------------------

void SpikeEnchantScript::Fields(engine::FieldVisitor& v) {
    EnchantBase::Fields(v);
    v("dmg", dmg);
}

void SpikeEnchantScript::OnHitLife(AttackModelPtr& model, BulletBase* bulletInstance, int, ILife* target) {
    if (!PlainBulletHit(model, bulletInstance) || !target) return;
    // Depends on dmg and stacks alone, not on the bullet's damage: 3 with 4 stacks gives 12.
    // Unlike Slash, the result may be 0.
    const int damage = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{dmg} * StackNum, 0, 999999));
    StrikeAgain(BATTLE_MANAGER.get(), bulletInstance, target, EnchantAttack(this, ElementTypeEnum::Ice, damage));
}
ENGINE_REGISTER_COMPONENT(SpikeEnchantScript);

// ---- Stable -----------------------------------------------------------------------------------

std::string StableEnchantScript::TextKey() const { return enchantKey + "Enchant"; }

void StableEnchantScript::OnHitLife(AttackModelPtr&, BulletBase*, int, ILife*) {
    // Neither the model nor the bullet is looked at, so any hit reported here gives the player
    // StackNum shield, whatever damage it does.
    if (PlayerBase* player = BATTLE_MANAGER ? BATTLE_MANAGER->CurrentPlayer() : nullptr) player->AddShield(StackNum);
}
ENGINE_REGISTER_COMPONENT(StableEnchantScript);

// ---- TripUpgrade ------------------------------------------------------------------------------

void TripUpgradeEnchantScript::OnReload(BulletBase* bulletInstance) {
    // Happens on every reload without a roll, and the number of stacks makes no difference.
    if (bulletInstance) bulletInstance->InstanceHpChange(1);
}
ENGINE_REGISTER_COMPONENT(TripUpgradeEnchantScript);

// ---- Twin -------------------------------------------------------------------------------------

void TwinEnchantScript::Fields(engine::FieldVisitor& v) {
    EnchantBase::Fields(v);
    v("rate", rate);
}

float TwinEnchantScript::OnEffectActive(BulletBase* bulletInstance, ILife* enemy) {
    // The same first-hit rule as in Derive, but with one roll and so one repeat at most.
    if (!bulletInstance || bulletInstance->HitTimes != 1) return 0;
    if (Roll(99) > rate * StackNum) return 0;
    const float delay = GameStream().Range(0.2f, 0.4f);
    RepeatHitAction(this, bulletInstance, enemy, delay);
    // The caller gets the very delay the repeat waits, or 0 when there is none, and can hold on
    // until the second action has come.
    return delay;
}
ENGINE_REGISTER_COMPONENT(TwinEnchantScript);
