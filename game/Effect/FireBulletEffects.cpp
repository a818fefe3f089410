/*
 * Gives each fire effect its own version of the steps its base runs: Shape states the timing,
 * range and damage or buff, Place and Approach bring the effect in, Show starts the blast, Hit and
 * HitOver open and close the strike, and OnHit treats one life. Effects that need no OnHit leave
 * damage or burn to the base through the shape; the others strike by hand. The rings, snake and
 * sword find their lives through a collider of their own instead. The burn fragments stand apart:
 * they read the target's burn at Init and spread it in Run.
 */
#include "Effect/FireBulletEffects.h"

#include <algorithm>
#include <array>

#include "Buff/StatusBuffs.h"
#include "Common/AnimationHelper.h"
#include "Common/GameNumbers.h"
#include "Common/Global.h"
#include "Common/TransformHelper.h"
#include "Item/Bullet/Epic/EpicEventBullets.h"
#include "Item/Remains/MarkerSeals.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Item/BulletBase.h"
#include "Model/Item/RemainsBase.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/audio/Audio.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"

using Range = RangeEnum;

namespace {
// The burn that decides: the first one in the life's list.
BuffBase* FirstBurn(ILife* life) {
    if (!life) return nullptr;
    // Further burns in the list are neither added up nor compared. A null life or one without a
    // burn gives null, so callers must test the result.
    for (const auto& b : life->Buffs)
        if (auto* burn = dynamic_cast<BurnBuffScript*>(b.get())) return burn;
    return nullptr;
}

// The x of a cell's centre, the index kept on the lane.
float CellX(BattleServices* battle, int index) {
    // The clamp lets callers ask past the end: an index of Param_MapGridNum gives the last cell,
    // which the flying sword relies on.
    return battle->GetGrid(std::clamp(index, 0, Global::Param_MapGridNum - 1)).GridCenterPos.x;
}
}  // namespace

// ---- own triggers -------------------------------------------------------------------------------------

void OwnTriggerFireEffect::Fields(engine::FieldVisitor& v) {
    // Each Fields hands on to its base first, so that the inherited fields are visited as well as
    // the class's own.
    ShapedEffect::Fields(v);
    v("coll", coll);
}

void OwnTriggerFireEffect::OnInit() {
    ShapedEffect::OnInit();
    // A template without its collider still reaches what stands at its centre.
    if (!coll) {
        auto* circle = gameObject()->AddComponent<engine::CircleCollider2D>();
        circle->radius = 1.2f;
        coll = circle;
    }
    coll->isTrigger = true;
    // Shut only after the collider is sure to exist, whether from the template or just added. Left
    // open, it would hit lives before the effect's hit time.
    openColl(false);
}

void OwnTriggerFireEffect::openColl(bool open) {
    if (coll) coll->SetEnabled(open);
}

void OwnTriggerFireEffect::OnTriggerEnter2D(engine::Collider2D* other) {
    // An enter report that arrives while the collider is shut is dropped, so only the open span
    // counts.
    if (!other || !coll || !coll->enabled()) return;
    // No side is filtered here: a player's life reaches OnHit just as an enemy's does. A subclass
    // that wants only enemies must check for itself, as the sword does.
    if (ILife* life = other->GetComponent<ILife>()) OnHit(life);
}

EffectShape OwnTriggerFireEffect::RingShape(float jitter, bool sound) const {
    // Names no damage or buff: the rings strike in their own OnHit, and the snake adds its burn to
    // this shape.
    return {.jitter = jitter, .sound = sound ? EffectSound::AtShow : EffectSound::None, .linger = 0.2f,
            .destroyAfter = 2.f};
}

// ---- the demon hand ------------------------------------------------------------------------------------

void BalrogHandEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("dmg", dmg);
}

EffectShape BalrogHandEffectScript::Shape() const {
    // The linger parts the strike from the pull: Hit comes at 0.48 s and HitOver 0.4 s later.
    return {.hitTime = 0.48f, .sound = EffectSound::AtShow, .linger = 0.4f, .destroyAfter = 2.5f};
}

std::vector<EnemyBase*> BalrogHandEffectScript::FarHalf() const {
    std::vector<EnemyBase*> out;
    if (!BATTLE_MANAGER) return out;
    // Collected afresh on each call into a separate list, so strikes and pulls do not run over the
    // battle's own list. The half is an integer division: on a lane of 9 cells it starts at index
    // 4.
    for (EnemyBase* e : BATTLE_MANAGER->EnemyList())
        if (e && e->CanOperate() && e->CurrentGrid.GridIndex >= Global::Param_MapGridNum / 2) out.push_back(e);
    return out;
}

int BalrogHandEffectScript::PullRange(int gridIndex) {
    // The middle keeps its fraction here, unlike in FarHalf. On a lane of 20 cells, index 19 is 9
    // past the middle and is pulled 3; index 12 is 2 past, a third of which is under the minimum,
    // so it is pulled 2.
    const float past = static_cast<float>(gridIndex) - static_cast<float>(Global::Param_MapGridNum) * 0.5f;
    return GameNumbers::ToInt(std::max(past / 3.f, 2.f));
}

// It has no target: it always lands in the middle of the lane.
engine::Vector3 BalrogHandEffectScript::Place(const EffectShape&) {
    if (!BATTLE_MANAGER) return transform()->position();
    return {CellX(BATTLE_MANAGER.get(), Global::Param_MapGridNum / 2), 0, 0};
}

void BalrogHandEffectScript::Hit(const EffectShape&) {
    for (EnemyBase* e : FarHalf()) Strike(e, ElementTypeEnum::Fire, dmg);
}

// Filtered again: what the strike killed is not pulled.
void BalrogHandEffectScript::HitOver() {
    // An enemy that came into the far half since the strike is pulled too, though it was not
    // struck.
    for (EnemyBase* e : FarHalf()) e->Pull(0.1f, PullRange(e->CurrentGrid.GridIndex));
}

// ---- the bomb, the bright stone, the dragonet and the fire bottle: plain area runs ---------------------

void BombEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("dmg", dmg);
    v("boomClip", boomClip);
}

// The spawner always passes 0: the delay is not waited.
float BombEffectScript::Run(float) { return ShapedEffect::Run(0); }

EffectShape BombEffectScript::Shape() const {
    return {.wait = 2.5f, .jitter = 0.2f, .hitTime = 0.9f, .sound = EffectSound::AtHit, .clip = boomClip};
}

void BombEffectScript::OnHit(ILife* life) {
    // Built by hand instead of through the shape's damage, because the attack must carry its
    // TagKey before Deal sends it.
    auto attack = NewAttack(ElementTypeEnum::Fire, dmg);
    attack->TagKey = TagKeyEnum::TagDelay;
    Deal(life, attack);
}

void BrightStoneEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("fireDmg", fireDmg);
}

EffectShape BrightStoneEffectScript::Shape() const {
    // The damage is copied when Shape is called, so setDmg has to come before that. With no OnHit
    // here, the base deals it.
    return {.sound = EffectSound::AtHit, .range = Range::Big, .element = ElementTypeEnum::Light, .damage = fireDmg};
}

void DragonetEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("dmg", dmg);
}

EffectShape DragonetEffectScript::Shape() const {
    return {.wait = 2.f, .extraDelay = 0.6f, .jitter = 0.2f, .hitTime = 0.56f, .element = ElementTypeEnum::Fire,
            .damage = dmg};
}

void FireBottleEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("stack", stack);
}

EffectShape FireBottleEffectScript::Shape() const {
    // Only burn, no damage. The shape holds the address of the name and not a copy, so the name
    // must outlive the shape.
    return {.sound = EffectSound::AtHit, .range = Range::Big, .buffKey = &CodeName("Burn"), .stacks = stack};
}

// ---- the rings and the snake ---------------------------------------------------------------------------

void DoubleFireRingEffectScript::Fields(engine::FieldVisitor& v) {
    OwnTriggerFireEffect::Fields(v);
    v("render", render);
}

// Unseen until its delay has passed.
float DoubleFireRingEffectScript::Run(float delay) {
    transform()->setLocalScale({0, 0, 0});
    return OwnTriggerFireEffect::Run(delay);
}

void DoubleFireRingEffectScript::OnHit(ILife* life) {
    // Three attacks of 2 and not one of 6, so whatever answers to single attacks meets three of
    // them.
    for (int i = 0; i < 3; ++i) Strike(life, ElementTypeEnum::Fire, 2);
}

void FireRingEffectScript::Fields(engine::FieldVisitor& v) {
    OwnTriggerFireEffect::Fields(v);
    v("fireDmg", fireDmg);
}

// The scrolls are counted again for every life that enters; each hit is its own attack.
void FireRingEffectScript::OnHit(ILife* life) {
    // The one is the ring's own hit: scrolls that sum to 2 make 3 hits of fireDmg, and none leaves
    // 1.
    const int count = 1 + PoolParamTag1Sum<FlameRingScrollBulletScript>(BATTLE_MANAGER.get());
    for (int i = 0; i < count; ++i) Strike(life, ElementTypeEnum::Fire, fireDmg);
}

void FireSnakeEffectScript::Fields(engine::FieldVisitor& v) {
    OwnTriggerFireEffect::Fields(v);
    v("stack", stack);
}

EffectShape FireSnakeEffectScript::Shape() const {
    EffectShape shape = RingShape(0, true);
    shape.buffKey = &CodeName("Burn");
    shape.stacks = stack;
    return shape;
}

// ---- the flying sword ----------------------------------------------------------------------------------

void FireSwordEffectScript::Fields(engine::FieldVisitor& v) {
    OwnTriggerFireEffect::Fields(v);
    v("dmg", dmg);
    v("dmgExtra", dmgExtra);
    v("render", render);
    v("boomClip", boomClip);
}

// Its flight ends it.
EffectShape FireSwordEffectScript::Shape() const { return {.wait = 1.f, .hitTime = 0, .destroyAfter = -1}; }

void FireSwordEffectScript::Show() {
    showBoom(true);
    // Opened before the flight starts, so lives at the starting point can be struck too. HitOver
    // is empty, so nothing shuts it on the way.
    openColl(true);
}

void FireSwordEffectScript::Hit(const EffectShape&) {
    const engine::Vector3 from = transform()->position();
    // Without a battle the end is the start, which makes the flight zero long and ends it at once.
    const float endX = BATTLE_MANAGER ? CellX(BATTLE_MANAGER.get(), Global::Param_MapGridNum) : from.x;
    // Only the distance along x counts: 7 units take 2 s. Any height is lost on the way, as the
    // flight ends at y 0.
    const float seconds = std::abs(endX - from.x) / Speed;
    if (seconds <= 0) {
        // A flight of no length skips the tween, but must still reach arrive, which is what
        // removes the object.
        arrive();
        return;
    }
    engine::Tween::Move(this, {endX, 0, 0}, seconds).OnComplete([this] { arrive(); });
}

void FireSwordEffectScript::arrive() {
    AnimationHelper::Hide(render.get(), 0.1f, 0, 0);
    // The shape's negative destroyAfter leaves the removal to this line, so each way out of the
    // flight has to come here.
    engine::Destroy(gameObject(), 0.5f);
}

// Only enemies, mines included; a burning one takes the extra.
void FireSwordEffectScript::OnHit(ILife* life) {
    auto* enemy = dynamic_cast<EnemyBase*>(life);
    if (!enemy) return;
    // Read before the strike, so the strike cannot change the choice. A burn down to 0 stacks does
    // not count: with the default values a burning enemy takes 14, another 2.
    const BuffBase* burn = FirstBurn(enemy);
    Strike(enemy, ElementTypeEnum::Fire, burn && burn->Stack > 0 ? dmg + dmgExtra : dmg);
    playSound(boomClip);
}

// ---- the burn fragments --------------------------------------------------------------------------------

void FlameFragmentEffectScript::Fields(engine::FieldVisitor& v) {
    // buffNum is left out, since OnInit works it out anew from the target.
    BulletEffect::Fields(v);
    v("targetNum", targetNum);
    v("coll", coll);
    v("showPrefab", showPrefab);
    v("buff", buff);
}

// Runs inside the bullet's hit, before its own damage: the burn is read while the target lives.
void FlameFragmentEffectScript::OnInit() {
    BulletEffect::OnInit();
    if (coll) coll->SetEnabled(false);
    if (Target) transform()->setPosition(Target->transform()->position());
    if (showPrefab) showPrefab->SetActive(false);
    BuffBase* burn = FirstBurn(Target.get());
    buffNum = burn ? burn->Stack : 0;
    // The 2 s run from Init, not from Run. With flights of up to 0.65 s, Run has to follow within
    // about 1.35 s, or a late fragment lands without its effect and burns nobody.
    engine::Destroy(gameObject(), 2.f);
}

float FlameFragmentEffectScript::Run(float) {
    // A target without burn has nothing to spread. The delay is ignored: the fragments leave at
    // once.
    if (buffNum == 0 || !BATTLE_MANAGER) return 0;
    if (auto* thermite = MarkedSeal<ThermiteSealScript>(BATTLE_MANAGER.get())) {
        // The seal widens the draw and also sends a fragment to the player. The sum stays in
        // targetNum, so a second Run on the same object would add it again.
        targetNum += thermite->ParamTag1;
        singleRun(BATTLE_MANAGER->CurrentPlayer());
    }
    // If the draw includes the target itself, singleRun skips it, so fewer fragments than
    // targetNum may fly.
    const auto drawn = BATTLE_MANAGER->GetRandomCanOperateEnemy(targetNum);
    if (drawn.empty()) return 0;
    for (ILife* receiver : drawn)
        if (receiver) singleRun(receiver);
    return 1;
}

// One fragment arcs from the target to the receiver and burns it on landing.
void FlameFragmentEffectScript::singleRun(ILife* receiver) {
    if (!receiver || receiver->IsDead) return;
    if (Target && receiver->LifeInstanceKey == Target->LifeInstanceKey) return;
    const float seconds = Stream().Range(0.45f, 0.65f);
    const engine::Vector3 from = Target ? Target->CenterPos() : transform()->position();
    // Fixed at launch: a receiver that moves is not followed, but still gets the burn when the
    // flight ends.
    const engine::Vector3 to = receiver->CenterPos();
    // The peak lies halfway along x: from 2 to 6 it stands at 4, at a height between 2.8 and 3.2.
    const engine::Vector3 top{(from.x + to.x) / 2, Stream().Range(2.8f, 3.2f), 0};
    // Without a template an empty object flies instead, so the burn still lands after the same
    // time.
    engine::GameObject* shown = showPrefab ? engine::Instantiate(showPrefab.get()) : engine::CreateGameObject("Fragment");
    shown->transform()->setPosition(from);
    shown->SetActive(true);
    // The effect, the receiver or the piece may be gone before the landing, so the callback holds
    // references and tests each one.
    engine::Ref<FlameFragmentEffectScript> self(this);
    engine::Ref<ILife> landing(receiver);
    engine::Ref<engine::GameObject> piece(shown);
    // The effect outlives the longest flight (2 s against 0.65 s), so the landing finds its burn.
    engine::Tween::MovePath(shown, std::array<engine::Vector3, 5>{from, from, top, to, to}, seconds)
        .OnComplete([self, landing, piece] {
            if (piece) engine::Destroy(piece.get());
            // Each receiver gets the full count, not a share: a target with 5 stacks gives 5 to
            // every life a fragment reaches.
            if (self && landing && self->BATTLE_MANAGER)
                self->BATTLE_MANAGER->AddBuff(landing.get(), self->BuffOr(self->buff, CodeName("Burn")), self->buffNum);
        });
}

// ---- the meteor ----------------------------------------------------------------------------------------

void MeteoriteEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("fireDmg", fireDmg);
    v("meteor", meteor);
    v("ps", ps);
}

void MeteoriteEffectScript::OnInit() {
    ShapedEffect::OnInit();
    // Hidden until Approach has aimed it, so it is not seen pointing the wrong way.
    if (meteor) meteor->SetActive(false);
}

EffectShape MeteoriteEffectScript::Shape() const {
    return {.element = ElementTypeEnum::Fire, .damage = fireDmg};
}

// Read from the target as it stands; where the effect is once the target has gone.
float MeteoriteEffectScript::targetX() const {
    return Target ? Target->transform()->position().x : transform()->position().x;
}

engine::Vector3 MeteoriteEffectScript::Place(const EffectShape&) {
    const float r = Stream().Range(-1.f, 1.f);
    // Stored for Approach, which aims and falls at this point; Place must therefore run first.
    ground_ = {targetX(), -0.5f, 0};
    // One random value shifts both x and y, so the start slides along a diagonal. With the target
    // at x 4 and r at 0.5, the fall goes from (1.5, 10.5) to (4, -0.5).
    return {ground_.x - 3 + r, 10 + r, 0};
}

engine::Routine MeteoriteEffectScript::Approach() {
    if (meteor) {
        // Aimed before the move starts, while the whole path still lies ahead.
        TransformHelper::Aim(meteor->transform(), ground_);
        meteor->SetActive(true);
    }
    engine::Tween::Move(this, ground_, 0.5f);
    // Must match the length of the move above, or the meteor would vanish in the air or lie on the
    // ground before the blast.
    co_await engine::Seconds(0.5f);
    if (meteor) meteor->SetActive(false);
    if (ps) ps->Stop();
}

void MeteoriteEffectScript::Show() {
    // The target's x is read again here, so the blast shows where it stands now, even if it moved
    // during the fall.
    if (boomAnim) boomAnim->transform()->setPosition({targetX(), 0.2f, 0});
    showBoom(true);
}

// ---- the volcanic well ---------------------------------------------------------------------------------

void VolcanicWellEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("rate", rate);
    v("PlayEffect", PlayEffect);
    v("boomClip", boomClip);
}

EffectShape VolcanicWellEffectScript::Shape() const {
    // No damage in the shape, since it differs for each enemy; Hit works it out.
    return {.wait = 1.5f, .jitter = 0.2f, .hitTime = 0.32f, .sound = EffectSound::AtHit, .clip = boomClip,
            .destroyAfter = 2.f};
}

// Past the bullet's limit of shown wells only the hits remain.
void VolcanicWellEffectScript::Show() {
    if (PlayEffect) showBoom(true);
}

void VolcanicWellEffectScript::Hit(const EffectShape&) {
    // The range is centred on the cell the target holds at the moment of the hit. Without an enemy
    // as target nothing is struck.
    auto* target = dynamic_cast<EnemyBase*>(Target.get());
    if (!target) return;
    for (EnemyBase* e : RegisterColl(target->CurrentGrid.GridIndex, Range::Big)) {
        // Taken from the maximum, not from what is left: at a rate of 5, an enemy with a maximum
        // of 200 takes 10 even when nearly dead.
        auto attack = NewAttack(ElementTypeEnum::Fire, ShareOf(e->HPMax, rate));
        attack->TagKey = TagKeyEnum::TagDelay;
        Deal(e, attack);
    }
}

// OwnTriggerFireEffect is not registered, as it serves here only as a base. A new effect of this
// family needs its own line.
ENGINE_REGISTER_COMPONENT(BalrogHandEffectScript);
ENGINE_REGISTER_COMPONENT(BombEffectScript);
ENGINE_REGISTER_COMPONENT(BrightStoneEffectScript);
ENGINE_REGISTER_COMPONENT(DoubleFireRingEffectScript);
ENGINE_REGISTER_COMPONENT(DragonetEffectScript);
ENGINE_REGISTER_COMPONENT(FireBottleEffectScript);
ENGINE_REGISTER_COMPONENT(FireRingEffectScript);
ENGINE_REGISTER_COMPONENT(FireSnakeEffectScript);
ENGINE_REGISTER_COMPONENT(FireSwordEffectScript);
ENGINE_REGISTER_COMPONENT(FlameFragmentEffectScript);
ENGINE_REGISTER_COMPONENT(MeteoriteEffectScript);
ENGINE_REGISTER_COMPONENT(VolcanicWellEffectScript);
