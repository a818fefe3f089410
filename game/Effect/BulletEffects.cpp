/*
 * Plays out what a bullet leaves at its hit: after a delay an effect lands, shows its blast, then
 * strikes, buffs or pushes the lives in an area. ShapedEffect::Run reads Shape() and starts the
 * coroutine play, which goes through Place, Approach, Show, Hit and HitOver in that order. The hit
 * area calls OnHit for a life that enters, and the default OnHit sends damage through Strike and
 * Deal to BATTLE_MANAGER. Shape() is asked again at each of these stages, so damage and stacks are
 * those held at the hit, while timing and place come from the copy play took at its start.
 */
#include "Effect/BulletEffects.h"

#include <algorithm>

#include "Buff/StatusBuffs.h"
#include "Common/FromTemplate.h"
#include "Common/GameNumbers.h"
#include "Common/TransformHelper.h"
#include "Core/GameObjectAudioHelper.h"
#include "Enchant/Enchants.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Enchant/EnchantBase.h"
#include "Model/Item/BulletBase.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/audio/Audio.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/services/Random.h"
#include "engine/tween/Tween.h"

using Range = RangeEnum;

namespace {
// The enchants are read from the bullet's RunStateHolder, not from the bullet itself. The first
// match in list order wins; without a bullet, a holder or a match the answer is null, so callers
// must test it.
EnchantBase* FirstImpact(BulletBase* bullet) {
    BulletBase* holder = bullet ? bullet->RunStateHolder() : nullptr;
    if (!holder) return nullptr;
    for (const auto& e : holder->Enchants)
        if (auto* impact = dynamic_cast<ImpactEnchantScript*>(e.get())) return impact;
    return nullptr;
}
}  // namespace

// ---- the family's shared part ------------------------------------------------------------------------

void BulletEffect::Fields(engine::FieldVisitor& v) {
    v("boomAnim", boomAnim);
    v("clip", clip);
}

void BulletEffect::showBoom(bool show) {
    if (!boomAnim) return;
    boomAnim->gameObject()->SetActive(show);
    boomAnim->SetEnabled(show);
}

void BulletEffect::playSound(engine::AudioClip* sound, float volume) {
    if (sound) GameObjectAudioHelper::PlayClipOneShot(this, sound, volume);
}

// Strike calls this once per life, so a change made to one life's attack does not carry over to
// the next.
AttackModelPtr BulletEffect::NewAttack(ElementTypeEnum element, int damage) {
    auto attack = std::make_shared<AttackModel>();
    attack->AttackSource = gameObject();
    attack->AttackType = element;
    attack->BulletSource = BulletSource;
    attack->EffectSource = this;
    attack->RemainsSource = RemainsSource;  // a relic's effect names the relic on its hits
    attack->PetSource = PetSource;          // and a pet's, the pet
    attack->Damage = damage;
    attack->HitBack = HitBackEnum::None;
    return attack;
}

// The enchants see Target even when life is another one caught in the same area.
void BulletEffect::Deal(ILife* life, AttackModelPtr attack) { Deal(life, std::move(attack), Target.get()); }

void BulletEffect::Deal(ILife* life, AttackModelPtr attack, ILife* enchantTarget) {
    if (!life || !BATTLE_MANAGER) return;
    // Comes before HitLife so that whatever the enchants change in the attack still counts. It
    // runs for each life dealt to: an area reaching three lives calls it three times with the same
    // enchantTarget.
    if (BulletSource) BulletSource->EnchantOnHit(attack, enchantTarget, nullptr, false);
    BATTLE_MANAGER->HitLife(life, attack, nullptr);
}

int BulletEffect::PercentOf(int stat, int percent) { return GameNumbers::PercentOf(stat, percent); }

// 30 percent of 2 is 0.6, which truncates to 0 and is raised to 1; 50 percent of 9 stays 4. A stat
// of 0 also gives 1.
int BulletEffect::ShareOf(int stat, int percent) { return std::max(1, PercentOf(stat, percent)); }

engine::Vector3 BulletEffect::TargetGround() const {
    return Target ? Target->GroundPos() : engine::Vector3{transform()->position().x, 0, 0};
}

// The random delays, jitters and flight offsets here share this stream, so adding, dropping or
// reordering a draw shifts the numbers that later draws get.
engine::Random& BulletEffect::Stream() { return BattleServices::GameStreamOf(BATTLE_MANAGER.get()); }

float BulletEffect::Jitter(float range) { return Stream().Range(-range, range); }

void BulletEffect::OwnTrigger(std::function<void(ILife*)> onEnter, float radius) {
    const engine::Vector3 at = transform()->position();
    // The area calls back after this method has returned, possibly after the effect is destroyed.
    // The reference is tested on every entry, which is what lets Hit pass a lambda holding a bare
    // this.
    engine::Ref<BulletEffect> self(this);
    RegisterColl(
        [self, onEnter = std::move(onEnter)](ILife* life) {
            if (self && life) onEnter(life);
        },
        engine::Vector2{at.x, 0}, radius);
}

void BulletEffect::AreaHere(std::function<void(ILife*)> onEnter, Range range) {
    AreaAt(std::move(onEnter), engine::Vector2{transform()->position().x, 0}, range);
}

void BulletEffect::AreaAt(std::function<void(ILife*)> onEnter, engine::Vector2 at, Range range) {
    engine::Ref<BulletEffect> self(this);
    RegisterColl(
        [self, onEnter = std::move(onEnter)](ILife* life) {
            if (self && life) onEnter(life);
        },
        at, range);
}

// ---- the common shape -----------------------------------------------------------------------------

void ShapedEffect::Fields(engine::FieldVisitor& v) {
    BulletEffect::Fields(v);
    v("buff", buff);
}

float ShapedEffect::Run(float delay) {
    const EffectShape shape = Shape();
    // Worked out before the random extra is added, so the extra never lengthens the source's wait.
    // With a delay of 0.3, MeteDebrisEffectScript answers 0.5 while its hit falls between 0.4 and
    // 0.6.
    const float wait = shape.waitFromDelay ? delay + shape.wait : shape.wait;
    if (shape.extraDelay > 0) delay += Stream().Range(0.f, shape.extraDelay);
    engine::StartRoutine(this, play(delay));
    return wait;
}

// play calls this after the delay, so a target that moved meanwhile is met at its new x. A shape
// without jitter draws nothing from the stream.
engine::Vector3 ShapedEffect::Place(const EffectShape& shape) {
    return {TargetGround().x + (shape.jitter > 0 ? Jitter(shape.jitter) : 0.f), 0, 0};
}

// A radius above 0 wins and the shape's range is then ignored.
void ShapedEffect::Hit(const EffectShape& shape) {
    if (shape.radius > 0) OwnTrigger([this](ILife* life) { OnHit(life); }, shape.radius);
    else AreaHere([this](ILife* life) { OnHit(life); }, shape.range);
}

// The two steps are independent: a shape without an element only buffs, one without a buffKey only
// strikes. The buff goes straight to the battle manager, so the bullet's enchants see only the
// strike. A template's buff alone does nothing here, since buffKey decides whether one is given.
void ShapedEffect::OnHit(ILife* life) {
    const EffectShape shape = Shape();
    if (shape.element) Strike(life, *shape.element, shape.damage);
    if (shape.buffKey && BATTLE_MANAGER) BATTLE_MANAGER->AddBuff(life, BuffOr(buff, *shape.buffKey), shape.stacks);
}

engine::Routine ShapedEffect::play(float delay) {
    const EffectShape shape = Shape();
    if (!shape.startsAtOnce) co_await engine::Seconds(delay);
    transform()->setLocalScale({1, 1, 1});
    transform()->setPosition(Place(shape));
    // The flight is awaited in full, so the hit time counts from its end and not from the landing
    // at Place.
    co_await Approach();
    Show();
    engine::AudioClip* sound = shape.clip ? shape.clip : clip;
    if (shape.sound == EffectSound::AtShow) playSound(sound, shape.volume);
    if (shape.hitTime > 0) co_await engine::Seconds(shape.hitTime);
    if (shape.sound == EffectSound::AtHit) playSound(sound, shape.volume);
    Hit(shape);
    if (shape.linger > 0) co_await engine::Seconds(shape.linger);
    HitOver();
    // Counted from HitOver, so hit time and linger come on top: with the defaults the object goes
    // 3.1 s after its blast shows.
    if (shape.destroyAfter >= 0) engine::Destroy(gameObject(), shape.destroyAfter);
}

// ---- the shape with a collider of its own ------------------------------------------------------------

void TriggerEffect::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("coll", coll);
}

void TriggerEffect::OnInit() {
    ShapedEffect::OnInit();
    // A template without its collider still reaches what stands at its centre.
    if (!coll) {
        auto* circle = gameObject()->AddComponent<engine::CircleCollider2D>();
        circle->radius = 1.2f;
        coll = circle;
    }
    coll->isTrigger = true;
    // Shut until Hit opens it; otherwise lives touching the effect during its delay would be hit
    // early.
    openColl(false);
}

void TriggerEffect::openColl(bool open) {
    if (coll) coll->SetEnabled(open);
}

// An entry reported while the collider is shut is dropped. Lives already hit are not remembered,
// so one that leaves and enters again within the window gets OnHit again.
void TriggerEffect::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !coll || !coll->enabled()) return;
    if (ILife* life = other->GetComponent<ILife>()) OnHit(life);
}

// Sets no element and no buff: a class using it must add them to the result or override OnHit, or
// its hit does nothing.
EffectShape TriggerEffect::WindowShape(float jitter, EffectSound sound) {
    return {.jitter = jitter, .sound = sound, .linger = 0.2f, .destroyAfter = 2.f};
}

// ---- dark ---------------------------------------------------------------------------------------------

void DemonSpikeEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("dmg", dmg);
    v("buffNum", buffNum);
}

// The given delay is skipped, so the hit comes 0.5 s after Run, just as the default wait that Run
// answers ends.
EffectShape DemonSpikeEffectScript::Shape() const {
    return {.startsAtOnce = true, .hitTime = 0.5f, .sound = EffectSound::AtShow, .element = ElementTypeEnum::Dark,
            .damage = dmg};
}

// Every life hit feeds the player's demon blade once.
void DemonSpikeEffectScript::OnHit(ILife* life) {
    ShapedEffect::OnHit(life);
    // The shape has no buffKey, so the base OnHit leaves the template's buff alone and it goes to
    // the player here. With buffNum 2, three lives hit make three calls of 2 stacks.
    if (BATTLE_MANAGER) BATTLE_MANAGER->AddBuff(BATTLE_MANAGER->CurrentPlayer(), BuffOr(buff, CodeName("DemonBlade")), buffNum);
}

void ShadowBoltEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("dmg", dmg);
    v("buffNum", buffNum);
    v("ball", ball);
}

// The flight of 0.5 s and the default hit time of 0.1 s put the hit 0.6 s after the delay, while
// Run answers 0.5 whatever the delay is.
EffectShape ShadowBoltEffectScript::Shape() const {
    return {.sound = EffectSound::AtHit, .range = Range::Small, .element = ElementTypeEnum::Dark, .damage = dmg,
            .buffKey = &CodeName("Weak"), .stacks = buffNum};
}

// From above the player; where it is without one.
engine::Vector3 ShadowBoltEffectScript::Place(const EffectShape&) {
    PlayerBase* player = BATTLE_MANAGER ? BATTLE_MANAGER->CurrentPlayer() : nullptr;
    if (!player) return transform()->position();
    engine::Vector3 from = player->CenterPos();
    from.x += Stream().Range(-0.3f, 0.3f);
    from.y += Stream().Range(0.5f, 1.25f);
    return from;
}

// Down to where the target stood when the bolt left.
engine::Routine ShadowBoltEffectScript::Approach() {
    // Copied once, so the bolt does not follow a target that moves or dies in flight. The hit area
    // then opens at the bolt's own x, and a target that has left it is missed.
    engine::Vector3 to = Target ? Target->transform()->position() : transform()->position();
    to.x += Jitter(0.1f);
    to.y += Jitter(0.1f);
    TransformHelper::Aim(transform(), to);
    engine::Tween::Move(this, to, 0.5f).SetEase(engine::Ease::InQuad);
    // Must match the tween's duration: a shorter wait would show the blast in mid-air.
    co_await engine::Seconds(0.5f);
    if (ball) ball->SetActive(false);
}

// ---- ice ----------------------------------------------------------------------------------------------

void IceCrystalEffectNewScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("collRadius", collRadius);
}

// With a delay of 0.3, Run answers 2.3 and the crystal hits at 0.62. No element or buff is set
// because hitAction does the work.
EffectShape IceCrystalEffectNewScript::Shape() const {
    return {.wait = 2.f, .waitFromDelay = true, .hitTime = 0.32f, .radius = collRadius, .linger = 0.2f,
            .destroyAfter = 2.f};
}

// Lives that are not enemies are passed over, and without a hitAction nothing happens. The effect
// hands itself over so that the spawner's attack can name it.
void IceCrystalEffectNewScript::OnHit(ILife* life) {
    if (auto* enemy = dynamic_cast<EnemyBase*>(life); enemy && hitAction) hitAction(enemy, this);
}

// ---- light --------------------------------------------------------------------------------------------

void MeteDebrisEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("lightDmg", lightDmg);
}

EffectShape MeteDebrisEffectScript::Shape() const {
    return {.extraDelay = 0.2f, .jitter = 0.2f, .sound = EffectSound::AtShow, .range = Range::Small,
            .element = ElementTypeEnum::Light, .damage = lightDmg};
}

// ---- mud ----------------------------------------------------------------------------------------------

void RollingStoneEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("mudDMg", mudDMg);
}

// With a delay of 0.3 the stone hits at 1.3 and Run answers 1.8, so the source waits 0.5 s beyond
// the hit.
EffectShape RollingStoneEffectScript::Shape() const {
    return {.wait = 1.5f, .waitFromDelay = true, .hitTime = 1.f, .sound = EffectSound::AtShow,
            .element = ElementTypeEnum::Mud, .damage = mudDMg};
}

void StoneHammerEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("mudDMg", mudDMg);
}

EffectShape StoneHammerEffectScript::Shape() const {
    return {.range = Range::Small, .element = ElementTypeEnum::Mud, .damage = mudDMg};
}

// Not on the ground: at the target's centre.
engine::Vector3 StoneHammerEffectScript::Place(const EffectShape&) {
    // The height only affects where the hammer is seen: AreaHere takes its x and puts the hit area
    // at y 0.
    return Target ? Target->CenterPos() : transform()->position();
}

// ---- thunder ------------------------------------------------------------------------------------------

void FlashBallEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("stack", stack);
}

// Without an element no attack is made, so the bullet's enchants do not run for this effect.
EffectShape FlashBallEffectScript::Shape() const {
    return {.startsAtOnce = true, .jitter = 0.2f, .sound = EffectSound::AtHit, .range = Range::Big,
            .buffKey = &CodeName("Elec"), .stacks = stack};
}

// Every life in the circle is electrified; only enemies are pushed.
void FlashBallEffectScript::OnHit(ILife* life) {
    ShapedEffect::OnHit(life);
    if (auto* enemy = dynamic_cast<EnemyBase*>(life)) enemy->DirectHitBack(2, 0.5f);
}

// ---- wind ---------------------------------------------------------------------------------------------

void IronHammerEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("fireDmg", fireDmg);
    v("collRadius", collRadius);
}

// Read at once: the enchants of the bullet as it hit.
float IronHammerEffectScript::Run(float delay) {
    // Taken before the delay, since the bullet and its enchants may have changed by the time OnHit
    // needs the number. Without an impact enchant hitExtra keeps its value.
    if (EnchantBase* impact = FirstImpact(BulletSource.get())) hitExtra = impact->StackNum;
    return ShapedEffect::Run(delay);
}

EffectShape IronHammerEffectScript::Shape() const {
    return {.radius = collRadius, .linger = 0.2f, .destroyAfter = 2.f};
}

void IronHammerEffectScript::OnHit(ILife* life) {
    // An impact stack of 2 pushes by 3, and none by 1. The shape carries neither element nor buff,
    // so the base OnHit is not called.
    if (auto* enemy = dynamic_cast<EnemyBase*>(life)) enemy->DirectHitBack(hitExtra + 1, 0.5f);
}

void KukriEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("stack", stack);
    v("collRadius", collRadius);
}

// With a delay of 0.2 the blast and sound come at 0.2, the hit at 0.3 and the object's end at 2.5.
EffectShape KukriEffectScript::Shape() const {
    return {.sound = EffectSound::AtShow, .volume = 0.8f, .radius = collRadius, .linger = 0.2f, .destroyAfter = 2.f,
            .buffKey = &CodeName("Cut"), .stacks = stack};
}

// Only enemies are cut.
void KukriEffectScript::OnHit(ILife* life) {
    if (auto* enemy = dynamic_cast<EnemyBase*>(life)) ShapedEffect::OnHit(enemy);
}

// Only classes that can be made are listed; ShapedEffect and TriggerEffect leave Shape() pure. A
// new effect class needs its own line here.
ENGINE_REGISTER_COMPONENT(DemonSpikeEffectScript);
ENGINE_REGISTER_COMPONENT(ShadowBoltEffectScript);
ENGINE_REGISTER_COMPONENT(IceCrystalEffectNewScript);
ENGINE_REGISTER_COMPONENT(MeteDebrisEffectScript);
ENGINE_REGISTER_COMPONENT(RollingStoneEffectScript);
ENGINE_REGISTER_COMPONENT(StoneHammerEffectScript);
ENGINE_REGISTER_COMPONENT(FlashBallEffectScript);
ENGINE_REGISTER_COMPONENT(IronHammerEffectScript);
ENGINE_REGISTER_COMPONENT(KukriEffectScript);
