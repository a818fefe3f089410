/*
 * Gives each ice effect its numbers and its answer to the lives it touches. Most classes describe
 * timing, area, sound and sometimes damage in an EffectShape and leave the run to ShapedEffect,
 * overriding a hook only where they need more. Effects whose damage depends on the whole group
 * gather lives in OnHit and strike in HitOver. The falling crystal runs its own coroutines
 * instead; its carrier starts it, waits the seconds its Run returns, and only then moves to the
 * target.
 */
#include "Effect/IceBulletEffects.h"

#include <array>

#include "Buff/StatusBuffs.h"
#include "Common/AnimationHelper.h"
#include "Common/CodeNames.h"
#include "Common/Global.h"
#include "Common/TransformHelper.h"
#include "Core/GameObjectAudioHelper.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/audio/Audio.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/services/Random.h"
#include "engine/tween/Tween.h"

using Range = RangeEnum;

namespace {
// The stacks of the first frozen buff a life carries; 0 without one.
int FrozenStacks(const ILife* life) {
    if (!life) return 0;
    // The first frozen buff ends the search whatever its stacks: with one at 0 followed by one at
    // 3 the answer is 0.
    for (const auto& b : life->Buffs)
        if (dynamic_cast<const FrozenBuffScript*>(b.get())) return b->Stack;
    return 0;
}

// The stacks of the first frozen buff above 0 stacks.
int LiveFrozenStacks(const ILife* life) {
    if (!life) return 0;
    // A frozen buff at 0 is passed over here, so stacks of 0 and then 3 answer 3, where
    // FrozenStacks answers 0.
    for (const auto& b : life->Buffs)
        if (dynamic_cast<const FrozenBuffScript*>(b.get()) && b->Stack > 0) return b->Stack;
    return 0;
}
}  // namespace

// ---- the objects that only sound ----------------------------------------------------------------------

void ArrowTargetEffectScript::Fields(engine::FieldVisitor& v) { v("sound", sound); }

void ArrowTargetEffectScript::Start() { engine::StartRoutine(this, play()); }

engine::Routine ArrowTargetEffectScript::play() {
    co_await engine::Seconds(0.24f);
    // Tested after the wait, so a clip set during the 0.24 s still sounds and a missing one is
    // simply silent.
    if (sound) GameObjectAudioHelper::PlayClipOneShot(this, sound);
}

void FrostFlowerSealEffectScript::Fields(engine::FieldVisitor& v) { v("clip", clip); }

void FrostFlowerSealEffectScript::Start() {
    if (clip) GameObjectAudioHelper::PlayClipOneShot(this, clip);
}

// ---- burning ice, the snow ball, the dragon scale and the rune sword: plain area runs ---------------

void BurningIceEffectScript::Fields(engine::FieldVisitor& v) {
    // The base call keeps the inherited fields in the visit; without it only the ones below would
    // reach the visitor.
    ShapedEffect::Fields(v);
    v("stack", stack);
    v("boomClip", boomClip);
    v("burnBuff", burnBuff);
    v("frozenBuff", frozenBuff);
}

EffectShape BurningIceEffectScript::Shape() const {
    // The shape names no damage and no buff; what a life gets comes from OnHit alone.
    return {.wait = 2.f, .startsAtOnce = true, .jitter = 0.2f, .hitTime = 0.16f, .sound = EffectSound::AtHit,
            .clip = boomClip, .range = Range::Big};
}

void BurningIceEffectScript::OnHit(ILife* life) {
    if (!BATTLE_MANAGER) return;
    // One count serves both buffs: stack 3 asks for 3 of the burn, then 3 of the frost.
    BATTLE_MANAGER->AddBuff(life, BuffOr(burnBuff, CodeName("Burn")), stack);
    BATTLE_MANAGER->AddBuff(life, BuffOr(frozenBuff, CodeName("Frozen")), stack);
}

void SnowBallEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("stack", stack);
    v("buffPrefab", buffPrefab);
}

EffectShape SnowBallEffectScript::Shape() const { return {.range = Range::Big}; }

void SnowBallEffectScript::OnHit(ILife* life) {
    if (BATTLE_MANAGER) BATTLE_MANAGER->AddBuff(life, BuffOr(buffPrefab, CodeName("Frozen")), stack);
}

void IceDragonScaleEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("iceDmg", iceDmg);
}

EffectShape IceDragonScaleEffectScript::Shape() const {
    // Damage and element go with the shape, so no OnHit is needed. iceDmg is read at each call, so
    // a setDmg made before the shape is asked for counts.
    return {.wait = 1.5f, .hitTime = 0.16f, .sound = EffectSound::AtShow, .range = Range::Big,
            .element = ElementTypeEnum::Ice, .damage = iceDmg};
}

void RuneSwordEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("iceDmg", iceDmg);
}

EffectShape RuneSwordEffectScript::Shape() const {
    return {.range = Range::Small, .element = ElementTypeEnum::Ice, .damage = iceDmg};
}

void FrostNuclearEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("dmg", dmg);
}

EffectShape FrostNuclearEffectScript::Shape() const {
    return {.wait = 1.f, .hitTime = 0.5f, .sound = EffectSound::AtHit};
}

void FrostNuclearEffectScript::OnHit(ILife* life) {
    // The knock-back must be set between building the attack and dealing it, so the damage goes
    // through here and the shape names none.
    auto attack = NewAttack(ElementTypeEnum::Ice, dmg);
    attack->HitBack = HitBackEnum::Middle;
    Deal(life, attack);
}

// ---- the drip and the sword: they gather, then strike ---------------------------------------------------

void DripEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("dmg", dmg);
    v("ext", ext);
}

EffectShape DripEffectScript::Shape() const {
    return {.wait = 2.f, .startsAtOnce = true, .jitter = 0.2f, .hitTime = 0.4f, .sound = EffectSound::AtHit,
            .linger = 0.1f};
}

// Any life's frozen stacks count; only enemies are struck.
void DripEffectScript::OnHit(ILife* life) {
    // Added before the enemy test, so a frozen life that is no enemy raises the damage without
    // being struck. The sum is kept in a field and is final only when HitOver reads it.
    stack += FrozenStacks(life);
    if (auto* enemy = dynamic_cast<EnemyBase*>(life)) list.emplace_back(enemy);
}

void DripEffectScript::HitOver() {
    // Worked out once, before the first strike, so every enemy takes the same damage. With dmg 2,
    // ext 5 and lives holding 3 and 1 stacks it is 2 + 5 * 4 = 22.
    const int damage = dmg + ext * stack;
    // Each reference is tested just before its strike, as an enemy gathered earlier may be gone by
    // now. Going by index also stays valid should the list grow during a strike.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]) Strike(list[i].get(), ElementTypeEnum::Ice, damage);
}

void IceSwordEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("iceDmg", iceDmg);
    v("iceExtraRate", iceExtraRate);
}

EffectShape IceSwordEffectScript::Shape() const {
    return {.wait = 1.f, .waitFromDelay = true, .hitTime = 0.08f, .linger = 0.1f};
}

// Every life is kept, enemy or not, because stacks, death and kind are judged only in HitOver.
void IceSwordEffectScript::OnHit(ILife* life) { list.emplace_back(life); }

// Read when it strikes: the dead neither count nor are struck.
void IceSwordEffectScript::HitOver() {
    int damage = iceDmg;
    // The sum is complete before anyone is struck, so strikes can't change it. With iceDmg 1,
    // iceExtraRate 2 and two live lives at 3 and 1 stacks it is 1 + 6 + 2 = 9.
    for (const auto& life : list)
        if (life && !life->IsDead) damage += LiveFrozenStacks(life.get()) * iceExtraRate;
    for (size_t i = 0; i < list.size(); ++i) {
        ILife* life = list[i].get();
        // Death is read again here: a life that died since the sum is not struck, though its
        // stacks still count for the others.
        if (life && !life->IsDead && dynamic_cast<EnemyBase*>(life)) Strike(life, ElementTypeEnum::Ice, damage);
    }
}

// ---- the multi-crystal ------------------------------------------------------------------------------------

void MultiCrystalEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("dmg", dmg);
    v("stack", stack);
    v("boomClip", boomClip);
}

EffectShape MultiCrystalEffectScript::Shape() const {
    // buffKey is a pointer, so the name behind it must outlive the shape.
    return {.wait = 1.f, .hitTime = 0, .sound = EffectSound::AtShow, .clip = boomClip, .element = ElementTypeEnum::Ice,
            .damage = dmg, .buffKey = &CodeName("Frozen"), .stacks = stack};
}

// A look only: the angle comes from the cosmetic stream.
void MultiCrystalEffectScript::Show() {
    if (boomAnim) {
        // Inside a battle its own cosmetic stream is used, otherwise the global one, so the turn
        // works without a battle too. Drawing from a stream that decides play would shift its
        // later rolls.
        engine::Random& looks = BATTLE_MANAGER ? BATTLE_MANAGER->Streams.Cosmetic : GameRandom::Cosmetic();
        engine::Transform* t = boomAnim->transform();
        // Added to the present angle, and before the base shows the blast, so it never appears and
        // then jumps.
        t->setLocalRotation(t->localRotation() + static_cast<float>(looks.Range(0, 360)));
    }
    ShapedEffect::Show();
}

// ---- the ice ball ---------------------------------------------------------------------------------------

void IceBallScrollEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("dmg", dmg);
    v("render", render);
}

void IceBallScrollEffectScript::OnInit() {
    ShapedEffect::OnInit();
    // The ball stays hidden until Place turns it on; Show turns it off again when the burst takes
    // over.
    if (render) render->gameObject()->SetActive(false);
}

EffectShape IceBallScrollEffectScript::Shape() const {
    return {.wait = 1.5f, .waitFromDelay = true, .hitTime = 0.16f, .sound = EffectSound::AtShow, .range = Range::Big};
}

engine::Vector3 IceBallScrollEffectScript::Place(const EffectShape&) {
    if (render) render->gameObject()->SetActive(true);
    PlayerBase* player = BATTLE_MANAGER ? BATTLE_MANAGER->CurrentPlayer() : nullptr;
    // The flight begins at the player, not at the spot the shape would give. Without a battle or a
    // player the effect stays where it is.
    return player ? player->transform()->position() : transform()->position();
}

// Up from the player's centre and down on the target's ground, the points read as it leaves.
engine::Routine IceBallScrollEffectScript::Approach() {
    PlayerBase* player = BATTLE_MANAGER ? BATTLE_MANAGER->CurrentPlayer() : nullptr;
    const engine::Vector3 from = player ? player->CenterPos() : transform()->position();
    const engine::Vector3 ground = player ? player->GroundPos() : transform()->position();
    // Without a target both end points fall back to the effect's own position, so the flight still
    // ends somewhere.
    const engine::Vector3 to = Target ? Target->GroundPos() : transform()->position();
    const engine::Vector3 centre = Target ? Target->CenterPos() : to;
    const float h = Stream().Range(1.f, 2.f);
    // The height counts from the player's ground, not the target's: ground at 1 and h of 1.5 put
    // the top at 2.5.
    const engine::Vector3 top{TransformHelper::Middle(ground, centre, 0.5f).x, ground.y + h, 0};
    engine::Tween::MovePath(this, std::array<engine::Vector3, 5>{from, from, top, to, to}, FlyTime)
        .SetEase(engine::Ease::InCirc);
    // The tween runs by itself, so the same FlyTime is waited here; a shorter wait would end the
    // approach with the ball still in the air.
    co_await engine::Seconds(FlyTime);
}

void IceBallScrollEffectScript::Show() {
    if (render) render->gameObject()->SetActive(false);
    ShapedEffect::Show();
}

void IceBallScrollEffectScript::OnHit(ILife* life) {
    if (auto* enemy = dynamic_cast<EnemyBase*>(life)) Strike(enemy, ElementTypeEnum::Ice, dmg);
}

// ---- the falling crystal and its carrier ------------------------------------------------------------------

void IceCrystalEffectScript::Fields(engine::FieldVisitor& v) {
    BulletEffect::Fields(v);
    v("render", render);
    v("container", container);
    v("ps", ps);
    v("flyTime", flyTime);
}

void IceCrystalEffectScript::OnInit() {
    BulletEffect::OnInit();
    // Drawn once and ahead of Run, replacing the value the field held. The tween, land() and the
    // caller waiting on Run's answer all rely on this one number, so it must not change
    // afterwards.
    flyTime = Stream().Range(0.3f, 0.5f);
}

float IceCrystalEffectScript::Run(float delay) {
    // Scale 0 hides the crystal until run() has waited out the delay.
    transform()->setLocalScale({0, 0, 0});
    engine::StartRoutine(this, run(delay));
    // A fall of 0.4 after a delay of 0.1 answers 0.5. The answer stays the same when run() finds
    // no enemy and ends early.
    return flyTime + delay;
}

engine::Routine IceCrystalEffectScript::run(float delay) {
    co_await engine::Seconds(delay);
    playClip(0.5f);
    if (ps) ps->Play();
    transform()->setLocalScale({1, 1, 1});
    // The cast of a null target is null too, so a lost target and one that is no enemy both end
    // here. Past this point Target can be used without a test.
    if (!dynamic_cast<EnemyBase*>(Target.get())) {
        engine::Destroy(gameObject());
        co_return;
    }
    // Read once, as the fall begins: a target that moves on is not followed. The height is the
    // global ground, not the target's own.
    targetPos = {Target->transform()->position().x + 0.05f, Global::Param_GroundYPos};
    const engine::Vector3 landing{targetPos.x, targetPos.y, 0};
    const float r = Stream().Range(3.f, 6.f);
    // Set before the move, which starts from here. Landing at x 2 with r 4 starts the fall at x
    // -2, height 6, so it always comes from the left.
    transform()->setPosition({targetPos.x - r, 6, 0});
    if (container) TransformHelper::Aim(container->transform(), landing);
    engine::Tween::Move(this, landing, flyTime).SetEase(engine::Ease::InQuad);
    engine::StartRoutine(this, land());
}

engine::Routine IceCrystalEffectScript::land() {
    // Started together with the tween and waiting the same flyTime, so the burst meets the
    // landing.
    co_await engine::Seconds(flyTime);
    hasBoom = true;
    if (ps) ps->Stop();
    if (render) AnimationHelper::Hide(render.get(), 0.05f, 0, 0);
    // The blast is moved before showBoom, so it opens where the crystal ended.
    if (boomAnim && render) boomAnim->transform()->setPosition(render->transform()->position());
    showBoom(true);
    engine::Destroy(gameObject(), 3.f);
}

void IceCrystalBulletEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("buffPrefab", buffPrefab);
    v("prefabDrop", prefabDrop);
    v("collRadius", collRadius);
}

EffectShape IceCrystalBulletEffectScript::Shape() const {
    return {.wait = 0.5f, .radius = collRadius, .linger = 0.2f, .destroyAfter = 2.f};
}

// The crystal falls first; this one stands where its target is once the fall is over.
engine::Routine IceCrystalBulletEffectScript::Approach() {
    // Without a crystal there is no fall to wait for, and the effect opens its area where it
    // already stands.
    if (!prefabDrop) co_return;
    IceCrystalEffectScript* drop = engine::Instantiate(prefabDrop.get());
    // Init comes before Run because Run answers with the flyTime prepared at init.
    drop->Init(BATTLE_MANAGER.get(), BulletSource.get(), Target.get());
    co_await engine::Seconds(drop->Run(0));
    transform()->setPosition({TargetGround().x, 0, 0});
}

void IceCrystalBulletEffectScript::OnHit(ILife* life) {
    // No damage is dealt here; the callback decides what an enemy suffers. It is tested because
    // calling an empty std::function throws.
    if (auto* enemy = dynamic_cast<EnemyBase*>(life); enemy && hitAction) hitAction(enemy, this);
}

ENGINE_REGISTER_COMPONENT(ArrowTargetEffectScript);
ENGINE_REGISTER_COMPONENT(FrostFlowerSealEffectScript);
ENGINE_REGISTER_COMPONENT(BurningIceEffectScript);
ENGINE_REGISTER_COMPONENT(DripEffectScript);
ENGINE_REGISTER_COMPONENT(FrostNuclearEffectScript);
ENGINE_REGISTER_COMPONENT(IceBallScrollEffectScript);
ENGINE_REGISTER_COMPONENT(IceCrystalEffectScript);
ENGINE_REGISTER_COMPONENT(IceCrystalBulletEffectScript);
ENGINE_REGISTER_COMPONENT(IceDragonScaleEffectScript);
ENGINE_REGISTER_COMPONENT(IceSwordEffectScript);
ENGINE_REGISTER_COMPONENT(MultiCrystalEffectScript);
ENGINE_REGISTER_COMPONENT(RuneSwordEffectScript);
ENGINE_REGISTER_COMPONENT(SnowBallEffectScript);
