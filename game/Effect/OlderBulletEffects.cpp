/*
 * Plays out the older bullet effects, from their waiting time to the attacks they deal. The
 * own-collider family gives a window through Shape and answers each contact in OnHit, with Strike
 * for plain damage and Carry plus Deal when buffs ride along. The ice shard and the shadow bullet
 * drive themselves instead: Run starts a routine, the routine moves the object and opens its
 * collider, and either a contact or the end of the flight finishes it. In both, a flag (hasBoom,
 * Hited) shared by the contact handler and the routine keeps that ending from happening twice.
 */
#include "Effect/OlderBulletEffects.h"

#include <array>

#include "Buff/StatusBuffs.h"
#include "Common/AnimationHelper.h"
#include "Common/CodeNames.h"
#include "Common/Global.h"
#include "Common/TransformHelper.h"
#include "Item/Remains/MarkerSeals.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Item/BulletBase.h"
#include "Model/Item/RemainsBase.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/services/Random.h"
#include "engine/tween/Tween.h"

namespace {
// An attack that carries count stacks of a buff, one entry a stack, added after its damage.
void Carry(AttackModelPtr& attack, BuffBase* buff, int count) {
    // A count of 3 makes a list of three references to the same buff object. The test for a
    // positive count also guards the cast, since a negative int would turn into a huge size. With
    // no count or no buff the attack keeps the list it had.
    if (count > 0 && buff) attack->Buffs = std::make_shared<BuffList>(static_cast<size_t>(count), engine::Ref<BuffBase>(buff));
}

// Takes the first burn in list order, whatever state it is in, so callers test for themselves
// whether it still counts. The list keeps ownership; don't hold the pointer across a strike that
// may change the buffs.
BuffBase* FirstBurn(ILife* life) {
    for (const auto& b : life->Buffs)
        if (auto* burn = dynamic_cast<BurnBuffScript*>(b.get())) return burn;
    return nullptr;
}

void ShowAnim(engine::Animator* anim) {
    if (!anim) return;
    anim->gameObject()->SetActive(true);
    anim->SetEnabled(true);
}
}  // namespace

// ---- the own-collider family ------------------------------------------------------------------------

float OlderTriggerEffect::Run(float delay) {
    // Hidden before the base run begins, so nothing shows while the delay passes.
    transform()->setLocalScale({0, 0, 0});
    return TriggerEffect::Run(delay);
}

void IceFireEffectScript::Fields(engine::FieldVisitor& v) {
    OlderTriggerEffect::Fields(v);
    v("fireDmg", fireDmg);
    v("iceDmg", iceDmg);
    v("extraTimes", extraTimes);
}

EffectShape IceFireEffectScript::Shape() const { return WindowShape(0.25f, EffectSound::None); }

void IceFireEffectScript::OnHit(ILife* life) {
    BuffBase* burn = FirstBurn(life);
    // Settled before the first strike, so buffs that change during the strikes do not alter the
    // number of pairs. At the defaults a burning life is dealt ice 2, fire 1, ice 2, fire 1;
    // another life gets one pair.
    const int pairs = burn && burn->CanOperate() ? extraTimes + 1 : 1;
    for (int i = 0; i < pairs; ++i) {
        Strike(life, ElementTypeEnum::Ice, iceDmg);
        Strike(life, ElementTypeEnum::Fire, fireDmg);
    }
}

void IceWindEffectScript::Fields(engine::FieldVisitor& v) {
    OlderTriggerEffect::Fields(v);
    v("buffNum", buffNum);
    v("iceDmg", iceDmg);
    v("buffPrefab", buffPrefab);
}

EffectShape IceWindEffectScript::Shape() const { return WindowShape(0, EffectSound::AtShow); }

void IceWindEffectScript::OnHit(ILife* life) {
    auto attack = NewAttack(ElementTypeEnum::Ice, iceDmg);
    Carry(attack, BuffOr(buffPrefab, CodeName("Frozen")), buffNum);
    Deal(life, attack);
    // Uses iceDmg as well, so SetDmg changes both hits together.
    Strike(life, ElementTypeEnum::Physical, iceDmg);
}

void DragonBreathEffectScript::Fields(engine::FieldVisitor& v) {
    OlderTriggerEffect::Fields(v);
    v("fireDmg", fireDmg);
    v("buffNum", buffNum);
    v("buffPrefab", buffPrefab);
}

EffectShape DragonBreathEffectScript::Shape() const { return WindowShape(0.25f, EffectSound::AtShow); }

void DragonBreathEffectScript::OnHit(ILife* life) {
    auto attack = NewAttack(ElementTypeEnum::Fire, fireDmg);
    // A buffNum of 0 still deals the fire damage, just with no burn on it.
    Carry(attack, BuffOr(buffPrefab, CodeName("Burn")), buffNum);
    Deal(life, attack);
}

void DragonRageEffectScript::Fields(engine::FieldVisitor& v) {
    OlderTriggerEffect::Fields(v);
    v("fireDmg", fireDmg);
    v("extraTime", extraTime);
}

EffectShape DragonRageEffectScript::Shape() const {
    EffectShape shape = WindowShape(0.25f, EffectSound::AtShow);
    // The shape is a local copy, so the longer wait stays with this effect.
    shape.wait = 1.f;
    return shape;
}

// Bullets on their way out of the pool count as fossils too.
int DragonRageEffectScript::Count(ILife* life) const {
    const BuffBase* burn = FirstBurn(life);
    // A burn already marked for removal counts as no burn, which leaves a single strike.
    if (!burn || burn->WaitDestory) return 1;
    int count = extraTime + 1;
    // Without a battle the seal is null too, so the return below also covers the use of
    // BATTLE_MANAGER in the loop.
    RemainsBase* seal = BATTLE_MANAGER ? MarkedSeal<DragonPowerSealScript>(BATTLE_MANAGER.get()) : nullptr;
    if (!seal) return count;
    int fossils = 0;
    for (const auto& b : BATTLE_MANAGER->BulletPool())
        fossils += b && IsOfClass(b.get(), CodeName("DragonFossilBulletScript"));
    // Division comes first, so with whole-number tags an incomplete group adds nothing. With 5
    // fossils, ParamTag1 2 and ParamTag2 3, 5 / 2 gives 2 groups and 6 more strikes; with
    // extraTime 3 the total is 4 + 6 = 10. The zero test protects the division.
    if (fossils > 0 && seal->ParamTag1 != 0) count += fossils / seal->ParamTag1 * seal->ParamTag2;
    return count;
}

void DragonRageEffectScript::OnHit(ILife* life) {
    // Counted once before the loop, so a burn that ends or a pool that changes midway does not
    // alter this run.
    const int count = Count(life);
    for (int i = 0; i < count; ++i) Strike(life, ElementTypeEnum::Fire, fireDmg);
}

void FireBallEffectScript::Fields(engine::FieldVisitor& v) {
    OlderTriggerEffect::Fields(v);
    v("fireDmg", fireDmg);
    v("powerRate", powerRate);
    v("powerExtra", powerExtra);
}

EffectShape FireBallEffectScript::Shape() const { return WindowShape(0.05f, EffectSound::AtShow); }

void FireBallEffectScript::OnHit(ILife* life) {
    // Read at the moment of the hit. A current damage of 7 at the defaults gives 7 / 2 * 1, cut to
    // 3, so the strike deals 5 + 3 = 8. Without a source bullet, or with a powerRate of 0, only
    // fireDmg is left.
    const int power = BulletSource && powerRate != 0 ? BulletSource->CurrentDamage / powerRate * powerExtra : 0;
    Strike(life, ElementTypeEnum::Fire, fireDmg + power);
}

void FrostNovaEffectScript::Fields(engine::FieldVisitor& v) {
    OlderTriggerEffect::Fields(v);
    v("buffNum", buffNum);
    v("iceDmg", iceDmg);
    v("buffPrefab", buffPrefab);
}

EffectShape FrostNovaEffectScript::Shape() const { return WindowShape(0.25f, EffectSound::AtShow); }

void FrostNovaEffectScript::OnHit(ILife* life) {
    auto attack = NewAttack(ElementTypeEnum::Ice, iceDmg);
    Carry(attack, BuffOr(buffPrefab, CodeName("Frozen")), buffNum);
    Deal(life, attack);
}

EffectShape DeathWaveEffectScript::Shape() const { return WindowShape(0.25f, EffectSound::None); }

void DeathWaveEffectScript::OnHit(ILife* life) {
    Strike(life, ElementTypeEnum::Dark, 2);
    // Built by hand rather than through Strike, because the push has to be set on the attack
    // before it is dealt.
    auto push = NewAttack(ElementTypeEnum::Light, 2);
    push->HitBack = HitBackEnum::Normal;
    Deal(life, push);
}

void HellFireEffectScript::Fields(engine::FieldVisitor& v) {
    OlderTriggerEffect::Fields(v);
    v("buffPrefab", buffPrefab);
}

EffectShape HellFireEffectScript::Shape() const { return WindowShape(0.25f, EffectSound::None); }

void HellFireEffectScript::OnHit(ILife* life) {
    auto attack = NewAttack(ElementTypeEnum::Fire, 5);
    Carry(attack, BuffOr(buffPrefab, CodeName("Weak")), 2);
    // Dealt before the dark strike, so the attack with the two stacks is the first to reach the
    // life.
    Deal(life, attack);
    Strike(life, ElementTypeEnum::Dark, 5);
}

EffectShape HolyLightEffectScript::Shape() const { return WindowShape(0.25f, EffectSound::None); }

void HolyLightEffectScript::OnHit(ILife* life) { Strike(life, ElementTypeEnum::Light, 1); }

// ---- the falling ice shard ----------------------------------------------------------------------------

void BlizzardEffectScript::Fields(engine::FieldVisitor& v) {
    BulletEffect::Fields(v);
    v("render", render);
    v("coll", coll);
    v("container", container);
    v("ps", ps);
    v("buffPrefab", buffPrefab);
    v("flyTime", flyTime);
}

// Its collider waits shut until the shard stands at the top of its fall, so nothing on the
// way there meets it.
void BlizzardEffectScript::OnInit() {
    BulletEffect::OnInit();
    // Drawn here because Run's return value, the fall and the landing timer all read it; a later
    // draw would put them out of step.
    flyTime = Stream().Range(0.3f, 0.5f);
    if (coll) {
        coll->isTrigger = true;
        coll->SetEnabled(false);
    }
}

float BlizzardEffectScript::Run(float delay) {
    transform()->setLocalScale({0, 0, 0});
    engine::StartRoutine(this, run(delay));
    // Counts the delay, the fall and the 0.25 s that the burst keeps its collider open: a delay of
    // 0.2 and a fall of 0.4 give 0.85. A burst in mid-air does not shorten it.
    return flyTime + 0.25f + delay;
}

engine::Routine BlizzardEffectScript::run(float delay) {
    co_await engine::Seconds(delay);
    if (ps) ps->Play();
    transform()->setLocalScale({1, 1, 1});
    cast();
    // Started right after the fall begins, so its timer runs alongside the movement.
    engine::StartRoutine(this, hitFloor());
}

// On a random operable enemy; on a random spot of the near lane without one.
void BlizzardEffectScript::cast() {
    const std::vector<ILife*> drawn = BATTLE_MANAGER ? BATTLE_MANAGER->GetRandomCanOperateEnemy(1) : std::vector<ILife*>{};
    // The landing point is fixed here; an enemy that moves during the fall is not followed.
    const float x = !drawn.empty() && drawn[0] ? drawn[0]->transform()->position().x + 0.05f
                                               : static_cast<float>(Stream().Range(-3, 3));
    targetPos = {x, Global::Param_GroundYPos};
    const engine::Vector3 landing{x, Global::Param_GroundYPos, 0};
    const float r = Stream().Range(3.f, 6.f);
    // Starts up to the left for a slanted fall: landing at x 2 with r 4 starts at x -2, height 6.
    transform()->setPosition({x - r, 6, 0});
    if (container) TransformHelper::Aim(container->transform(), landing);
    // Opened only after the jump to the start point, so the shard meets nothing at the place where
    // it was spawned.
    if (coll) coll->SetEnabled(true);
    engine::Tween::Move(this, landing, flyTime).SetEase(engine::Ease::InQuad);
}

engine::Routine BlizzardEffectScript::hitFloor() {
    co_await engine::Seconds(flyTime);
    // A contact may have burst the shard already, and then landing adds nothing.
    if (!hasBoom) boom();
}

// Whatever it meets bursts it; a life it meets is struck, in the air and in the burst alike.
void BlizzardEffectScript::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !coll || !coll->enabled()) return;
    // The collider stays open for a moment after the burst, so later contacts still pass the check
    // above and are struck, but they do not start a second burst.
    if (!hasBoom) boom();
    // Something without a life, such as scenery, bursts the shard but takes no attack.
    if (ILife* life = other->GetComponent<ILife>()) {
        auto attack = NewAttack(ElementTypeEnum::Ice, 1);
        Carry(attack, BuffOr(buffPrefab, CodeName("Frozen")), 1);
        Deal(life, attack);
    }
}

void BlizzardEffectScript::boom() {
    // Set first, because both the landing timer and later contacts test it before calling here.
    hasBoom = true;
    if (ps) ps->Stop();
    // The burst reaches as far as this new radius; a collider of another type keeps its size.
    if (auto* circle = dynamic_cast<engine::CircleCollider2D*>(coll.get())) circle->radius = 0.4f;
    if (render) {
        AnimationHelper::Hide(render.get(), 0.05f, 0, 0);
        // The burst picture is moved to where the shard was last drawn; without a render it stays
        // where it is.
        if (boomAnim) boomAnim->transform()->setPosition(render->transform()->position());
    }
    showBoom(true);
    engine::StartRoutine(this, boomOver());
}

engine::Routine BlizzardEffectScript::boomOver() {
    co_await engine::Seconds(0.25f);
    if (coll) coll->SetEnabled(false);
    // Hits end with the collider above; the object stays 3 s longer so that its pictures and
    // particles can finish.
    engine::Destroy(gameObject(), 3.f);
}

// ---- the shadow bullet ----------------------------------------------------------------------------------

void ShadowBulletEffectScript::Fields(engine::FieldVisitor& v) {
    BulletEffect::Fields(v);
    v("coll", coll);
    v("generateRender", generateRender);
    v("bulletRender", bulletRender);
    v("hitRender", hitRender);
}

void ShadowBulletEffectScript::OnInit() {
    BulletEffect::OnInit();
    PlayerBase* player = BATTLE_MANAGER ? BATTLE_MANAGER->CurrentPlayer() : nullptr;
    if (player) {
        engine::Vector3 at = player->transform()->position();
        if (Target) at.y += Target->GetTopY();
        transform()->setPosition(at);
    }
    if (coll) {
        coll->isTrigger = true;
        coll->SetEnabled(false);
    }
    // All three pictures start hidden; cast and hitLife switch them on as their stage comes.
    if (generateRender) generateRender->gameObject()->SetActive(false);
    if (bulletRender) bulletRender->gameObject()->SetActive(false);
    if (hitRender) hitRender->gameObject()->SetActive(false);
}

float ShadowBulletEffectScript::Run(float delay) {
    // Leaves before cast starts, so no wait has been requested and none has to be given back.
    if (!Target) return 0.1f;
    // The aim point is taken now, before the delay, and the flight keeps to it even if the target
    // moves.
    targetPos = Target->transform()->position();
    targetPos.y += Target->GetCenterY();
    engine::StartRoutine(this, cast(delay));
    // A delay of 0.2 gives 0.2 + 0.3 + 0.5 + 0.2 = 1.2 s, while the hold is released after about
    // 1.1 s.
    return delay + BornTime + FlyTime + 0.2f;
}

engine::Routine ShadowBulletEffectScript::cast(float delay) {
    // Taken ahead of the first wait, so the step is held through the delay and the birth as well.
    hold();
    co_await engine::Seconds(delay);
    engine::Vector3 born = transform()->position();
    born.x += Jitter(1);
    born.y += Jitter(1);
    transform()->setPosition(born);
    ShowAnim(generateRender.get());
    co_await engine::Seconds(BornTime);
    engine::Vector3 bend = TransformHelper::Middle(born, targetPos, 0.3f);
    bend.y += Jitter(0.5f);
    // Closed until the flight begins, so enemies near the birth point are not hit while the bolt
    // forms.
    if (coll) coll->SetEnabled(true);
    if (bulletRender) bulletRender->gameObject()->SetActive(true);
    engine::Tween::MovePath(this, std::array<engine::Vector3, 5>{born, born, bend, targetPos, targetPos}, FlyTime)
        .SetEase(engine::Ease::InCirc);
    co_await engine::Seconds(FlyTime + 0.1f);
    // Released before the outcomes are told apart, so each path below has let go of the step. An
    // early hit also arrives here: it destroys the object after 1 s, later than this 0.6 s wait
    // can end.
    release();
    if (Hited) co_return;
    // The flight may pass without a contact; a target that can still operate is then hit directly.
    if (Target && Target->CanOperate()) {
        hitLife(Target.get());
        co_return;
    }
    if (bulletRender) bulletRender->gameObject()->SetActive(false);
    // Marks the bolt as spent although nothing was hit, so a late contact is ignored.
    Hited = true;
    if (coll) coll->SetEnabled(false);
    engine::Destroy(gameObject(), 1.f);
}

void ShadowBulletEffectScript::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !coll || !coll->enabled() || Hited) return;
    // The cast turns a missing life or one that is not an enemy into null, and the bolt flies on.
    auto* enemy = dynamic_cast<EnemyBase*>(other->GetComponent<ILife>());
    if (enemy && enemy->CanOperate()) hitLife(enemy);
}

void ShadowBulletEffectScript::hitLife(ILife* life) {
    // Flag and collider are settled before the strike, so nothing the strike sets off can lead to
    // a second hit.
    Hited = true;
    if (coll) coll->SetEnabled(false);
    Strike(life, ElementTypeEnum::Fire, 1);
    if (bulletRender) bulletRender->gameObject()->SetActive(false);
    ShowAnim(hitRender.get());
    engine::Destroy(gameObject(), 1.f);
}

void ShadowBulletEffectScript::hold() {
    // Remembers the request, so that release can match it with exactly one FinishWait.
    holding_ = true;
    RequestWait();
}

// Once, whether the flight ends, the object is hidden or it goes with its scene.
void ShadowBulletEffectScript::release() {
    if (!holding_) return;
    // Cleared before the call, so if FinishWait leads back here the second call does nothing.
    holding_ = false;
    FinishWait();
}

void ShadowBulletEffectScript::OnDestroy() {
    // Does nothing if the flight's end or OnDisable has released the hold already.
    release();
    BulletEffect::OnDestroy();
}

ENGINE_REGISTER_COMPONENT(IceFireEffectScript);
ENGINE_REGISTER_COMPONENT(IceWindEffectScript);
ENGINE_REGISTER_COMPONENT(DragonBreathEffectScript);
ENGINE_REGISTER_COMPONENT(DragonRageEffectScript);
ENGINE_REGISTER_COMPONENT(FireBallEffectScript);
ENGINE_REGISTER_COMPONENT(FrostNovaEffectScript);
ENGINE_REGISTER_COMPONENT(DeathWaveEffectScript);
ENGINE_REGISTER_COMPONENT(HellFireEffectScript);
ENGINE_REGISTER_COMPONENT(HolyLightEffectScript);
ENGINE_REGISTER_COMPONENT(BlizzardEffectScript);
ENGINE_REGISTER_COMPONENT(ShadowBulletEffectScript);
