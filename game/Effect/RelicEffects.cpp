/*
 * Deals the hits of relic-spawned effects, plus one that passes on buff stacks instead of damage.
 * A shaped strike describes itself in Shape (wait, reach, sound, element, damage) and leaves the
 * timing to ShapedEffect; its OnHit then takes one life at a time. RelicStrikeEffect makes the hit
 * from the shape itself, while the classes that need other sources or several elements fill an
 * AttackModel of their own. The burn blast, the stack-carrying fragment and the two lane sweeps
 * skip the shape and drive themselves with routines, tweens or a trigger collider. Damage goes out
 * through BATTLE_MANAGER->HitLife, and the numbers must be set before a hit reads them.
 */
#include "Effect/RelicEffects.h"

#include <algorithm>
#include <utility>

#include "Buff/StatusBuffs.h"
#include "Common/GameNumbers.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Item/BulletBase.h"
#include "Model/Item/RemainsBase.h"
#include "Model/Life/PetBase.h"
#include "Model/Life/EnemyBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/render/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "Common/AnimationHelper.h"
#include "Common/Global.h"
#include "Core/GameObjectAudioHelper.h"
#include "Model/Life/PlayerBase.h"

using Range = RangeEnum;

// Asks for the shape again at each hit instead of keeping the one the strike began with, so a
// subclass may change its damage field just before calling this and have the new number count. A
// life that is not an enemy, or a shape with no element, takes nothing.
void RelicStrikeEffect::OnHit(ILife* life) {
    const EffectShape shape = Shape();
    if (!BATTLE_MANAGER || !dynamic_cast<EnemyBase*>(life) || !shape.element) return;
    BATTLE_MANAGER->HitLife(RemainsSource.get(), life, shape.damage, *shape.element, true);
}

// The base's fields are visited first, then the class's own; the string is the name the visitor
// sees, separate from the C++ member's name.
void GroundSpikeEffectScript::Fields(engine::FieldVisitor& v) {
    RelicStrikeEffect::Fields(v);
    v("mudDmg", mudDmg);
}

// The shape is built from the current mudDmg on each call. Designated initialisers must follow the
// order in which EffectShape declares its members, and those left out keep their defaults.
EffectShape GroundSpikeEffectScript::Shape() const {
    return {.waitFromDelay = true, .hitTime = 0.08f, .range = Range::Middle, .element = ElementTypeEnum::Mud, .damage = mudDmg};
}

void LastDogmaEffectScript::Fields(engine::FieldVisitor& v) {
    RelicStrikeEffect::Fields(v);
    v("lightDmg", lightDmg);
}

EffectShape LastDogmaEffectScript::Shape() const {
    return {.waitFromDelay = true, .jitter = 0.25f, .hitTime = 0.08f, .range = Range::Big, .element = ElementTypeEnum::Light,
            .damage = lightDmg};
}

void BlameBoomSealEffectScript::Fields(engine::FieldVisitor& v) {
    RelicStrikeEffect::Fields(v);
    v("fireDmg", fireDmg);
}

EffectShape BlameBoomSealEffectScript::Shape() const {
    return {.waitFromDelay = true, .hitTime = 0.05f, .range = Range::Middle, .element = ElementTypeEnum::Fire, .damage = fireDmg};
}

void WinterHarvestEffectScript::Fields(engine::FieldVisitor& v) {
    RelicStrikeEffect::Fields(v);
    v("iceDmg", iceDmg);
}

// The hit comes 0.24 s into the strike, later than the 0.05 to 0.08 s of the three strikes above,
// and the sound is tied to the showing instead of being left at its default.
EffectShape WinterHarvestEffectScript::Shape() const {
    return {.waitFromDelay = true, .hitTime = 0.24f, .sound = EffectSound::AtShow, .range = Range::Big,
            .element = ElementTypeEnum::Ice, .damage = iceDmg};
}

void DeflagrationScript::Fields(engine::FieldVisitor& v) {
    EffectBase::Fields(v);
    v("anim", anim);
}

// The animator stays off until the blast lands, so nothing plays during the delay. The effect is
// set at the target's centre height once, here; it does not follow a target that moves afterwards.
// Without a target it stays where it was made.
void DeflagrationScript::OnInit() {
    if (anim) anim->SetEnabled(false);
    if (!Target) return;
    const engine::Vector3 at = Target->transform()->position();
    transform()->setPosition({at.x, at.y + Target->GetCenterY(), at.z});
}

// The answer covers the delay and 0.3 s of the blast, not the object's whole life: with a delay of
// 0.2 it is 0.5, while the object is destroyed about 3.2 s after the start.
float DeflagrationScript::Run(float delay) {
    engine::StartRoutine(this, cast(delay));
    return delay + 0.3f;
}

engine::Routine DeflagrationScript::cast(float delay) {
    co_await engine::Seconds(delay);
    if (Target && BATTLE_MANAGER) {
        // Counted after the delay, so burns gained or lost while waiting matter. Each operable
        // burn object adds one, whatever stack it holds: three burns of which one cannot operate
        // give 2 damage. With no burns the attack is still sent, with 0 damage.
        int burns = 0;
        for (const auto& b : Target->Buffs)
            if (dynamic_cast<BurnBuffScript*>(b.get()) && b->CanOperate()) ++burns;
        auto attack = std::make_shared<AttackModel>();
        attack->AttackSource = gameObject();
        attack->EffectSource = this;
        attack->AttackType = ElementTypeEnum::Fire;
        attack->Damage = burns;
        BATTLE_MANAGER->HitLife(Target.get(), attack, nullptr);
    }
    // Outside the check above, so the picture plays and the object is cleaned up even when the
    // target or the battle is gone.
    if (anim) anim->SetEnabled(true);
    engine::Destroy(gameObject(), 3);
}

ENGINE_REGISTER_COMPONENT(BlameBoomSealEffectScript);
ENGINE_REGISTER_COMPONENT(DeflagrationScript);
ENGINE_REGISTER_COMPONENT(GroundSpikeEffectScript);
ENGINE_REGISTER_COMPONENT(LastDogmaEffectScript);
ENGINE_REGISTER_COMPONENT(WinterHarvestEffectScript);

// ---- strikes that build their own hits ------------------------------------------------------------------

void AirWaveEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("rate", rate);
}

// No element or damage here: OnHit takes both from the triggering attack, so the shape supplies
// just timing and reach.
EffectShape AirWaveEffectScript::Shape() const {
    return {.waitFromDelay = true, .hitTime = 0.05f, .range = Range::Middle};
}

// Every other enemy in reach takes a copy of the triggering attack at rate % of its damage; the
// copy shares the attack's buffs to add, so each enemy gets them again.
void AirWaveEffectScript::OnHit(ILife* life) {
    if (!BATTLE_MANAGER || !originModel || !dynamic_cast<EnemyBase*>(life)) return;
    // Lives are compared by instance key, not by pointer. If the original target no longer exists,
    // nobody is spared.
    if (originTarget && life->LifeInstanceKey == originTarget->LifeInstanceKey) return;
    // The changes below go to a copy because originModel is read again for the next enemy; scaling
    // it in place would shrink the damage from one enemy to the next. The copy drops the bullet
    // and names this effect as its source instead.
    AttackModelPtr copy = originModel->Copy();
    copy->BulletSource.reset();
    copy->EffectSource = this;
    copy->AttackSource = gameObject();
    // The product is taken before the percentage is applied: 20 damage at a rate of 60 gives 1200,
    // then 12.
    copy->Damage = GameNumbers::ToInt(static_cast<float>(originModel->Damage * rate) * 0.01f);
    BATTLE_MANAGER->HitLife(life, copy, nullptr);
}

void ColorMaskEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("iceDmg", iceDmg);
    v("windDmg", windDmg);
    v("lightDmg", lightDmg);
    v("petSource", petSource);
}

EffectShape ColorMaskEffectScript::Shape() const { return {.waitFromDelay = true, .hitTime = 0.05f, .range = Range::Big}; }

// Every life in reach, the player too, takes ice, wind and light in a row.
void ColorMaskEffectScript::OnHit(ILife* life) {
    if (!BATTLE_MANAGER || !life) return;
    // Three separate attacks, not one sum, so each element is handled by HitLife on its own. The
    // wind part is dealt as Physical. The order of this table is the order of the hits.
    const std::pair<ElementTypeEnum, int> hits[] = {
        {ElementTypeEnum::Ice, iceDmg}, {ElementTypeEnum::Physical, windDmg}, {ElementTypeEnum::Light, lightDmg}};
    for (const auto& [element, damage] : hits) {
        AttackModelPtr attack = NewAttack(element, damage);
        attack->PetSource = petSource;
        BATTLE_MANAGER->HitLife(life, attack, nullptr);
    }
}

void FlameSlashSeallEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("dmg", dmg);
}

// This class has no OnHit of its own and derives from ShapedEffect directly, so the element and
// damage given here are used by that base's hit, not by RelicStrikeEffect's.
EffectShape FlameSlashSeallEffectScript::Shape() const {
    return {.waitFromDelay = true, .hitTime = 0.05f, .range = Range::Middle, .element = ElementTypeEnum::Fire, .damage = dmg};
}

void HellFireSealEffectScript::Fields(engine::FieldVisitor& v) {
    RelicStrikeEffect::Fields(v);
    v("fireDmg", fireDmg);
}

EffectShape HellFireSealEffectScript::Shape() const {
    return {.waitFromDelay = true, .hitTime = 0.16f, .range = Range::Big, .element = ElementTypeEnum::Fire, .damage = fireDmg};
}

// dmg is not visited: OnHit overwrites it before the strike uses it.
void LightningCastingEffectScript::Fields(engine::FieldVisitor& v) {
    RelicStrikeEffect::Fields(v);
    v("clip1", clip1);
    v("clip2", clip2);
}

// Without a target no strike is started and nothing is hit; the object is just removed 3 s after
// the delay, and the caller still gets a wait of the delay plus 0.5 s.
float LightningCastingEffectScript::Run(float delay) {
    if (Target) return RelicStrikeEffect::Run(delay);
    engine::Destroy(gameObject(), delay + 3);
    return delay + 0.5f;
}

EffectShape LightningCastingEffectScript::Shape() const {
    return {.waitFromDelay = true, .hitTime = 0.2f, .sound = EffectSound::AtShow, .clip = clip1, .range = Range::Big,
            .element = ElementTypeEnum::Fire, .damage = dmg};
}

// The round's largest single hit, read when the strike lands.
void LightningCastingEffectScript::OnHit(ILife* life) {
    if (!BATTLE_MANAGER) return;
    // OnHit runs once per life reached, so struck_ keeps the second sound to the first of them. It
    // plays before the enemy check in the base, so a first life that is not an enemy sets it off
    // too.
    if (clip2 && !struck_) playSound(clip2);
    struck_ = true;
    // Must come before the base call, which builds the shape again and takes its damage from dmg.
    dmg = BATTLE_MANAGER->SingleMaxDmgInRound();  // an int already: never beyond the largest one
    RelicStrikeEffect::OnHit(life);
}

void LightningShieldEffectScript::Fields(engine::FieldVisitor& v) {
    RelicStrikeEffect::Fields(v);
    v("Dmg", Dmg);
    v("element", element);
}

// Both element and damage come from setDmg, so one class serves whichever element the relic passes
// in.
EffectShape LightningShieldEffectScript::Shape() const {
    return {.waitFromDelay = true, .hitTime = 0.05f, .range = Range::Super, .element = element, .damage = Dmg};
}

void LoamEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("dmg", dmg);
}

EffectShape LoamEffectScript::Shape() const { return {.waitFromDelay = true, .hitTime = 0.08f, .range = Range::Small}; }

// Any life in reach: a wood hit of the bullet and the relic, whose enchants see the life it reaches.
void LoamEffectScript::OnHit(ILife* life) {
    if (!BATTLE_MANAGER || !life) return;
    auto attack = std::make_shared<AttackModel>();
    attack->AttackSource = gameObject();
    attack->AttackType = ElementTypeEnum::Wood;
    attack->Damage = dmg;
    attack->IsCirt = false;
    attack->BulletSource = BulletSource;
    attack->RemainsSource = RemainsSource;
    // The enchants get the attack before it is dealt, so what they change in it is part of the
    // hit; calling them after HitLife would be too late for that. Without a bullet the plain wood
    // hit goes out.
    if (BulletSource) BulletSource->EnchantOnHit(attack, life, nullptr, false);
    BATTLE_MANAGER->HitLife(life, attack, nullptr);
}

void MagicFeedEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("dmg", dmg);
    v("pet", pet);
}

EffectShape MagicFeedEffectScript::Shape() const {
    return {.waitFromDelay = true, .hitTime = 0.4f, .sound = EffectSound::AtShow, .range = Range::Middle};
}

// Unlike the loam hit above, this one spares lives that are not enemies. The attack names both the
// pet and the relic as sources.
void MagicFeedEffectScript::OnHit(ILife* life) {
    if (!BATTLE_MANAGER || !dynamic_cast<EnemyBase*>(life)) return;
    auto attack = std::make_shared<AttackModel>();
    attack->AttackSource = gameObject();
    attack->AttackType = ElementTypeEnum::Fire;
    attack->Damage = dmg;
    attack->IsCirt = false;
    attack->PetSource = pet;
    attack->RemainsSource = RemainsSource;
    BATTLE_MANAGER->HitLife(life, attack, nullptr);
}

void SkyArtilleryEffectScript::Fields(engine::FieldVisitor& v) {
    RelicStrikeEffect::Fields(v);
    v("dmg", dmg);
}

// The same rule as the lightning strike: no target means no hit, just a delayed removal and a wait
// of the delay plus 0.5 s.
float SkyArtilleryEffectScript::Run(float delay) {
    if (Target) return RelicStrikeEffect::Run(delay);
    engine::Destroy(gameObject(), delay + 3);
    return delay + 0.5f;
}

EffectShape SkyArtilleryEffectScript::Shape() const {
    return {.waitFromDelay = true, .hitTime = 0.05f, .sound = EffectSound::AtShow, .range = Range::Big,
            .element = ElementTypeEnum::Light, .damage = dmg};
}

// ---- the giant slayer's fragment ---------------------------------------------------------------------

void GiantSlayerEffectScript::Fields(engine::FieldVisitor& v) {
    EffectBase::Fields(v);
    v("fragment", fragment);
    v("buff", buff);
}

// The stack count is taken here, before Run, and stays 0 when the target is not an enemy or the
// buff cannot be found; Run then does nothing. The template fragment is switched off because
// copies of it do the flying. The effect removes itself after 2 s, longer than the longest flight
// of 0.65 s.
void GiantSlayerEffectScript::OnInit() {
    if (Target) transform()->setPosition(Target->transform()->position());
    if (fragment) fragment->SetActive(false);
    BuffBase* elec = BuffOr(buff, CodeName("Elec"));
    if (auto* enemy = dynamic_cast<EnemyBase*>(Target.get()); enemy && elec) stack = enemy->CheckBuffStack(elec->buffKey);
    engine::Destroy(gameObject(), 2);
}

float GiantSlayerEffectScript::Run(float) {
    if (stack <= 0 || !BATTLE_MANAGER) return 0;
    engine::Ref<ILife> receiver(BATTLE_MANAGER->GetHighestHpEnemy());
    if (!receiver || !Target) return 1;
    auto& stream = BATTLE_MANAGER->Streams.Game;
    // Flight time is drawn first and peak height second, both from the battle's game stream.
    // Swapping, adding or dropping a draw shifts the numbers that later users of the stream
    // receive.
    const float seconds = stream.Range(0.45f, 0.65f);
    const engine::Vector3 from = Target->CenterPos();
    const engine::Vector3 to = receiver->CenterPos();
    // The peak lies halfway between the two enemies: from x 2 to x 6 it is at x 4, at a height
    // between 2.8 and 3.2.
    const engine::Vector3 top{(from.x + to.x) / 2, stream.Range(2.8f, 3.2f), 0};
    engine::GameObject* shard = fragment ? engine::Instantiate(fragment.get(), from) : engine::CreateGameObject("Fragment");
    // A copy of the template starts inactive, as OnInit switched the template off, so it has to be
    // turned on here.
    shard->SetActive(true);
    engine::Ref<BattleServices> battle(BATTLE_MANAGER.get());
    engine::Ref<BuffBase> given(BuffOr(buff, CodeName("Elec")));
    engine::Ref<engine::GameObject> flying(shard);
    const int stacks = stack;
    // The callback holds references and a copied count, not this effect, so it does not depend on
    // the effect still being there. The stacks are added on arrival; if the receiver has gone by
    // then they are not given to anyone else, but the fragment is still removed.
    engine::Tween::MovePath(shard->transform(), {from, from, top, to, to}, seconds).OnComplete([battle, receiver, given, flying, stacks] {
        if (battle && receiver) battle->AddBuff(receiver.get(), given.get(), stacks);
        if (flying) engine::Destroy(flying.get());
    });
    return 1;
}

// ---- the sweeps along the lane ------------------------------------------------------------------------

namespace {
// The life on a collider that entered, when it is an enemy.
EnemyBase* EnteringEnemy(engine::Collider2D* other) { return other ? other->GetComponent<EnemyBase>() : nullptr; }
// The x of the lane's far end, from the grid numbered Param_MapGridNum. It needs a live battle.
float LastCellX(BattleServices* battle) { return battle->GetGrid(Global::Param_MapGridNum).GridCenterPos.x; }
}  // namespace

void SiegeTankEffectScript::Fields(engine::FieldVisitor& v) {
    EffectBase::Fields(v);
    v("render", render);
    v("coll", coll);
    v("moveClip", moveClip);
    v("hitClip", hitClip);
    v("dmg", dmg);
}

// Falls back to a circle collider when none was assigned. It is a trigger, since the hits arrive
// through OnTriggerEnter2D, and it stays disabled until the sweep has faded in.
void SiegeTankEffectScript::OnInit() {
    if (render) AnimationHelper::Hide(render.get());
    if (!coll) coll = gameObject()->AddComponent<engine::CircleCollider2D>();
    coll->isTrigger = true;
    coll->SetEnabled(false);
}

// Starts 3 units left of the player's ground position, so a player at x -4 gives a start at -7;
// with no player it starts where it stands. The fixed answer of 0.5 covers neither the delay nor
// the sweep, which ends about 1.7 s after the delay.
float SiegeTankEffectScript::Run(float delay) {
    if (PlayerBase* player = BATTLE_MANAGER ? BATTLE_MANAGER->CurrentPlayer() : nullptr) {
        engine::Vector3 at = player->GroundPos();
        at.x -= 3;
        transform()->setPosition(at);
    }
    engine::StartRoutine(this, run(delay));
    return 0.5f;
}

engine::Routine SiegeTankEffectScript::run(float delay) {
    co_await engine::Seconds(delay);
    if (render) AnimationHelper::Show(render.get(), 0.1f, 0, 1);
    co_await engine::Seconds(0.1f);
    coll->SetEnabled(true);
    if (moveClip) GameObjectAudioHelper::PlayClipOneShot(this, moveClip, 1.0f);
    // The time is fixed, so the speed follows from the distance: from x -7 with the last cell at 5
    // it covers 32 units in 1.6 s, 20 per second. At the end the collider goes off before the
    // fade, so the fading picture hits nobody, and the 2 s before removal leave room for the 0.5 s
    // fade.
    engine::Tween::MoveX(transform(), LastCellX(BATTLE_MANAGER.get()) + 20, 1.6f).OnComplete([this] {
        if (render) AnimationHelper::Hide(render.get(), 0.5f, 0, 0);
        coll->SetEnabled(false);
        engine::Destroy(gameObject(), 2);
    });
}

void SiegeTankEffectScript::OnTriggerEnter2D(engine::Collider2D* other) {
    EnemyBase* enemy = EnteringEnemy(other);
    if (!enemy || !BATTLE_MANAGER || !coll || !coll->enabled()) return;
    // The key is stored before the hit is dealt and the list is not cleared, so an enemy that
    // leaves and enters again is skipped for the life of this object.
    if (std::find(dmgList.begin(), dmgList.end(), enemy->LifeInstanceKey) != dmgList.end()) return;
    dmgList.push_back(enemy->LifeInstanceKey);
    auto attack = std::make_shared<AttackModel>();
    attack->AttackSource = gameObject();
    attack->AttackType = ElementTypeEnum::Mud;
    attack->Damage = dmg;
    attack->HitBack = HitBackEnum::Normal;
    attack->EffectSource = this;
    attack->RemainsSource = RemainsSource;
    BATTLE_MANAGER->HitLife(enemy, attack, nullptr);
    if (hitClip) GameObjectAudioHelper::PlayClipOneShot(this, hitClip, 1.0f);
}

void CycloneAuraEffectScript::Fields(engine::FieldVisitor& v) {
    EffectBase::Fields(v);
    v("render", render);
    v("coll", coll);
    v("dmg", dmg);
}

void CycloneAuraEffectScript::OnInit() {
    if (render) AnimationHelper::Hide(render.get());
    if (!coll) coll = gameObject()->AddComponent<engine::CircleCollider2D>();
    coll->isTrigger = true;
    coll->SetEnabled(false);
}

// Answers 2 whatever the delay; the waiting and the sweep happen in the routine.
float CycloneAuraEffectScript::Run(float delay) {
    engine::StartRoutine(this, run(delay));
    return 2;
}

engine::Routine CycloneAuraEffectScript::run(float delay) {
    // The start is fixed before the wait, so a target that moves or dies meanwhile changes neither
    // the path nor its duration. The picture already shows there during the wait, while the
    // collider is still off.
    const engine::Vector3 start = Target ? Target->GroundPos() : transform()->position();
    transform()->setLocalScale({1, 1, 1});
    transform()->setPosition(start);
    if (render) AnimationHelper::Show(render.get(), 0.1f, 0, 1);
    // Up to 0.35 s is added from the game stream, so sweeps given the same delay can set off at
    // different moments.
    co_await engine::Seconds(delay + BattleServices::GameStreamOf(BATTLE_MANAGER.get()).Range(0.f, 0.35f));
    if (!BATTLE_MANAGER) co_return;
    coll->SetEnabled(true);
    const float endX = LastCellX(BATTLE_MANAGER.get());
    // Here the speed is fixed and the time varies: from x 2 to x 8 the sweep takes 6 / 20 = 0.3 s.
    // The end point has y 0, so a start at another height drifts to 0 on the way.
    engine::Tween::Move(transform(), {endX, 0, 0}, std::abs(endX - start.x) / 20.f).OnComplete([this] {
        if (render) AnimationHelper::Hide(render.get(), 0.1f, 0, 0);
        engine::Destroy(gameObject(), 0.5f);
    });
}

// Every entry is a hit: an enemy that walks out and back in is hit again.
void CycloneAuraEffectScript::OnTriggerEnter2D(engine::Collider2D* other) {
    EnemyBase* enemy = EnteringEnemy(other);
    if (enemy && BATTLE_MANAGER && coll && coll->enabled())
        BATTLE_MANAGER->HitLife(RemainsSource.get(), enemy, dmg, ElementTypeEnum::Physical, false);
}

ENGINE_REGISTER_COMPONENT(AirWaveEffectScript);
ENGINE_REGISTER_COMPONENT(ColorMaskEffectScript);
ENGINE_REGISTER_COMPONENT(CycloneAuraEffectScript);
ENGINE_REGISTER_COMPONENT(GiantSlayerEffectScript);
ENGINE_REGISTER_COMPONENT(FlameSlashSeallEffectScript);
ENGINE_REGISTER_COMPONENT(HellFireSealEffectScript);
ENGINE_REGISTER_COMPONENT(LightningCastingEffectScript);
ENGINE_REGISTER_COMPONENT(LightningShieldEffectScript);
ENGINE_REGISTER_COMPONENT(LoamEffectScript);
ENGINE_REGISTER_COMPONENT(MagicFeedEffectScript);
ENGINE_REGISTER_COMPONENT(SiegeTankEffectScript);
ENGINE_REGISTER_COMPONENT(SkyArtilleryEffectScript);
