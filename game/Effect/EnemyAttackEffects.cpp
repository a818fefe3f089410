/*
 * Plays the effects of enemy attacks: shots, a spear, areas, a flask, beams and bullets that are
 * only seen. Most are placed and given their numbers first, then Run or Init starts tweens or a
 * routine and returns a time in seconds. Shots, the spear and beams deal damage when their
 * collider meets a life, so the moments at which it goes on and off decide what can be hit; areas
 * pass a callback to RegisterColl instead. The shots share one flow in EnemyProjectileEffect and
 * differ mainly in what Describe returns, as the beams do in EnemyBeamEffect.
 */
#include "Effect/EnemyAttackEffects.h"

#include <algorithm>
#include <cmath>

#include "Common/CodeNames.h"
#include "Common/GameNumbers.h"
#include "Common/TransformHelper.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"

namespace {
// Switches the animator's whole object, not the animator component, which has its own enabled
// flag. Like the helpers below, it skips a null ref, so an effect without that part still runs.
void Show(const engine::Ref<engine::Animator>& anim, bool on) {
    if (anim) anim->gameObject()->SetActive(on);
}
void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
}
void Fade(const engine::Ref<engine::SpriteRenderer>& render, float seconds) {
    if (render) engine::Tween::Alpha(render.get(), 0, seconds);
}
void StopPs(const engine::Ref<engine::ParticleSystem>& ps) {
    if (ps) ps->Stop();
}
void Switch(const engine::Ref<engine::Collider2D>& coll, bool on) {
    if (coll) coll->SetEnabled(on);
}
// A share of a life's maximum: the integer product, then scaled by 0.01 and truncated.
int ShareOfMax(int hpMax, int rate) {
    // Widening to long long before the product keeps it from overflowing: 50,000,000 * 50 does not
    // fit in an int. A maximum of 250 at rate 5 gives 1250, then 12.5, then 12.
    return GameNumbers::ToInt(static_cast<float>(static_cast<long long>(hpMax) * rate) * 0.01f);
}
engine::Random& GameStream(BattleServices* battle) { return BattleServices::GameStreamOf(battle); }
}  // namespace

// Prefers the collider's centre, which need not be where the transform stands, and keeps the
// transform's z because the shape is flat. Without a collider it falls back to CenterPos. A null
// life yields a default vector rather than a real place, so callers check Target first.
engine::Vector3 BodyCentre(ILife* life) {
    if (!life) return {};
    if (auto* body = life->GetComponent<engine::Collider2D>()) {
        const engine::Vector2 c = body->WorldShape().center;
        return {c.x, c.y, life->transform()->position().z};
    }
    return life->CenterPos();
}

bool OnPlayerSide(const ILife* life) {
    return life && (life->RelationType == LifeRelationEnum::Player || life->RelationType == LifeRelationEnum::Teammate);
}

// ---- shots ----------------------------------------------------------------------------------------

void EnemyProjectileEffect::Fields(engine::FieldVisitor& v) {
    EnemyEffectBase::Fields(v);
    v("render", render);
    v("coll", coll);
    v("ps", ps);
}

void EnemyProjectileEffect::OnInit() {
    // Off until it flies, so placing it sweeps through nothing.
    Switch(coll, false);
    // A first place on the ground at the source's x; a later SetParam replaces it with the given
    // start.
    if (Describe().fromSource && Source) transform()->setPosition({Source->transform()->position().x, 0, 0});
}

// Target must be set by now, or an aimed shot keeps its old rotation. The position is written
// before the aim, so the shot is turned from its start and not from where it stood before.
void EnemyProjectileEffect::SetParam(int damage, engine::Vector3 startPos) {
    Dmg() = damage;
    transform()->setPosition(startPos);
    if (Describe().aimed && Target) TransformHelper::Aim(transform(), BodyCentre(Target.get()));
}

// Both ends are doubled around one middle point, so from (0, 0) to (4, 2) the path passes (2, 1).
// An override has to keep the first and last points, since Run relies on the path ending at the
// target.
std::array<engine::Vector3, 5> EnemyProjectileEffect::Path(engine::Vector3 from, engine::Vector3 to) {
    return {from, from, TransformHelper::Middle(from, to, 0.5f), to, to};
}

// The collider goes on at once, while delay only holds back the movement, so a life touching the
// waiting shot can already be hit. The result is the shot's own wait, without the delay added.
// With no target the shot ends where it stands.
float EnemyProjectileEffect::Run(float delay) {
    const Shot shot = Describe();
    Switch(coll, true);
    if (!Target) {
        arrive();
        return shot.wait;
    }
    // Taken once at launch: the shot flies to where the target was and does not follow it.
    const engine::Vector3 centre = BodyCentre(Target.get());
    engine::TweenRef flight;
    switch (shot.flight) {
        case Flight::AlongX:
            // Only x changes, so the shot keeps its starting height and aims at the target's
            // transform, not at its body centre.
            flight = engine::Tween::MoveX(this, Target->transform()->position().x, shot.seconds).SetEase(engine::Ease::Linear);
            break;
        case Flight::ToCentre:
            flight = engine::Tween::Move(this, centre, shot.seconds).SetEase(engine::Ease::InCirc);
            break;
        case Flight::Spline:
            flight = engine::Tween::MovePath(this, Path(transform()->position(), centre), shot.seconds).SetEase(engine::Ease::Linear);
            break;
    }
    // A shot that has already hit has faded and stopped in OnTriggerEnter2D, so arrival is handled
    // only for one that has met nobody.
    flight.SetDelay(delay).OnComplete([this] {
        if (!hited) arrive();
    });
    return shot.wait;
}

// hited stays false here. Unless collOffOnArrival is set, the collider remains on and a life that
// enters it after arrival is still hit.
void EnemyProjectileEffect::arrive() {
    FadeOut();
    StopPs(ps);
    if (Describe().collOffOnArrival) Switch(coll, false);
}

void EnemyProjectileEffect::FadeOut() { Fade(render, 0.1f); }

void EnemyProjectileEffect::OnTriggerEnter2D(engine::Collider2D* other) {
    if (hited || !other || !coll || !coll->enabled()) return;
    ILife* life = other->GetComponent<ILife>();
    if (!OnPlayerSide(life)) return;
    // Set before Hit, so a further contact raised while the damage is being dealt cannot land a
    // second time. Lives outside the player's side return earlier and leave the shot flying.
    hited = true;
    Hit(life);
    FadeOut();
    StopPs(ps);
    Switch(coll, false);
}

// Each strike carries the full Dmg() rather than a part of it: with Hits() at 3 and Dmg() at 4,
// HitLife is called three times with 4. The count is read once, before the first strike.
void EnemyProjectileEffect::Hit(ILife* life) {
    if (!BATTLE_MANAGER) return;
    const ElementTypeEnum element = Describe().element;
    for (int i = 0, n = Hits(); i < n; ++i) BATTLE_MANAGER->HitLife(Source.get(), life, Dmg(), element, true);
}

// Writes Fields for a shot with one damage member. The member's name also becomes the visitor's
// key through #field, so renaming the member changes the key. A shot with more to visit writes its
// own Fields.
#define CHAMBERS_SHOT_FIELDS(Name, field)            \
    void Name::Fields(engine::FieldVisitor& v) {     \
        EnemyProjectileEffect::Fields(v);            \
        v(#field, field);                            \
    }
CHAMBERS_SHOT_FIELDS(BowManAttackEffectScript, iceDmg)
CHAMBERS_SHOT_FIELDS(GunnerAttackEffectScript, thunderDmg)
CHAMBERS_SHOT_FIELDS(FireMasterEffectScript, fireDmg)
CHAMBERS_SHOT_FIELDS(HeavyFirepowerBulletEffectScript, woodDmg)
CHAMBERS_SHOT_FIELDS(LightlessMageEffectScript, darkDmg)
CHAMBERS_SHOT_FIELDS(MarksmanEffectScript, thunderDmg)
CHAMBERS_SHOT_FIELDS(SniperEffectScript, darkDmg)
CHAMBERS_SHOT_FIELDS(NinjaEffectScript, darkDmg)
#undef CHAMBERS_SHOT_FIELDS

using Flight = EnemyProjectileEffect::Flight;
// The trailing return type lets Shot be looked up inside the class. Members not named in the
// braces keep the defaults of Shot.
auto BowManAttackEffectScript::Describe() const -> Shot {
    return {.element = ElementTypeEnum::Ice, .flight = Flight::AlongX, .seconds = 0.5f, .wait = 0.5f, .fromSource = true,
            .collOffOnArrival = true};
}
auto GunnerAttackEffectScript::Describe() const -> Shot {
    return {.element = ElementTypeEnum::Thunder, .flight = Flight::AlongX, .seconds = 0.5f, .wait = 0.5f, .fromSource = true};
}
auto FireMasterEffectScript::Describe() const -> Shot {
    return {.element = ElementTypeEnum::Dark, .flight = Flight::ToCentre, .seconds = 0.35f, .wait = 0.35f, .aimed = true};
}
auto HeavyFirepowerBulletEffectScript::Describe() const -> Shot {
    return {.element = ElementTypeEnum::Dark, .flight = Flight::ToCentre, .seconds = 0.35f, .wait = 0.35f, .aimed = true};
}
auto LightlessMageEffectScript::Describe() const -> Shot {
    return {.element = ElementTypeEnum::Dark, .flight = Flight::ToCentre, .seconds = 0.35f, .wait = 0.35f};
}
// The wait is longer than the flight: the shot lands after 0.35 s and the caller is told 0.5,
// which leaves 0.15 s for the fade.
auto MarksmanEffectScript::Describe() const -> Shot {
    return {.element = ElementTypeEnum::Dark, .flight = Flight::AlongX, .seconds = 0.35f, .wait = 0.5f};
}
auto SniperEffectScript::Describe() const -> Shot {
    return {.element = ElementTypeEnum::Thunder, .flight = Flight::AlongX, .seconds = 0.35f, .wait = 0.5f};
}
auto FireWarlockAttackEffectScript::Describe() const -> Shot {
    return {.element = ElementTypeEnum::Thunder, .flight = Flight::ToCentre, .seconds = 0.75f, .wait = 0.75f, .aimed = true};
}
// The one shot here that flies by Spline, and so the one whose Path override takes effect.
auto NinjaEffectScript::Describe() const -> Shot {
    return {.element = ElementTypeEnum::Thunder, .flight = Flight::Spline, .seconds = 0.25f, .wait = 0.35f};
}

void FireWarlockAttackEffectScript::SetParam(int damage, engine::Vector3 startPos, int attackTimes) {
    EnemyProjectileEffect::SetParam(damage, startPos);
    times = attackTimes;
}
void FireWarlockAttackEffectScript::Fields(engine::FieldVisitor& v) {
    EnemyProjectileEffect::Fields(v);
    v("fireDmg", fireDmg);
    v("times", times);
}

std::array<engine::Vector3, 5> NinjaEffectScript::Path(engine::Vector3 from, engine::Vector3 to) {
    engine::Vector3 mid = TransformHelper::Middle(from, to, 0.5f);
    // Lifts the middle point so the flight bows upward. Run asks for the path once, so each flight
    // takes one number from the game stream; another draw here would shift what later users of
    // that stream get.
    mid.y += GameStream(BATTLE_MANAGER.get()).Range(0.1f, 0.3f);
    return {from, from, mid, to, to};
}

// ---- the spear ------------------------------------------------------------------------------------

void SpearHitScript::Init(std::function<void(ILife*)> onHit) {
    onHit_ = std::move(onHit);
    // The 3 s count from Init, not from the throw. SpearEffectScript calls Init in its own OnInit
    // and its spear lands delay + 0.6 s after Run, so a long delay would use up the hit object's
    // time.
    engine::Destroy(gameObject(), 3.f);
}

void SpearHitScript::OnTriggerEnter2D(engine::Collider2D* other) {
    ILife* life = other ? other->GetComponent<ILife>() : nullptr;
    // Reports each contact with the player's side; limiting the spear to one hit is left to
    // SpearEffectScript::onHit.
    if (OnPlayerSide(life) && onHit_) onHit_(life);
}

void SpearEffectScript::Fields(engine::FieldVisitor& v) {
    EnemyEffectBase::Fields(v);
    v("guide", guide);
    v("spear", spear);
    v("coll", coll);
    v("hit", hit);
    v("woodDmg", woodDmg);
}

// The spear is hidden by alpha and its collider is off until its tween starts, so neither shows
// nor hits while it is being placed and waits.
void SpearEffectScript::OnInit() {
    Switch(coll, false);
    if (hit) hit->Init([this](ILife* life) { onHit(life); });
    if (spear) spear->SetAlpha(0);
}

void SpearEffectScript::SetParam(int damage, engine::Vector3 start) {
    woodDmg = damage;
    firePos = start;
    transform()->setPosition(start);
    // Aimed at the guide, not the target: the guide leads the flight and the spear points at it
    // from the first frame on.
    if (spear && guide) TransformHelper::Aim(spear->transform(), guide->transform()->position());
}

// Guide and spear fly arcs to the same centre with the same lift, the spear 0.1 s behind. Turning
// the spear toward the guide on each update makes it follow the curve, nose first. One shift is
// drawn for both, since two different lifts would pull the guide off the spear's course.
float SpearEffectScript::Run(float delay) {
    if (!Target) return 1;
    const float shift = GameStream(BATTLE_MANAGER.get()).Range(0.8f, 1.2f);
    const engine::Vector3 centre = BodyCentre(Target.get());
    auto arc = [centre, shift](engine::Vector3 from) {
        engine::Vector3 mid = TransformHelper::Middle(from, centre, 0.5f);
        mid.y += shift;
        return std::array<engine::Vector3, 5>{from, from, mid, centre, centre};
    };
    if (guide) engine::Tween::MovePath(guide->transform(), arc(guide->transform()->position()), 0.5f).SetDelay(delay);
    if (spear) {
        // The callbacks hold copies of these refs and test them on each call, because either
        // object may go before the tween ends.
        engine::Ref<engine::SpriteRenderer> shown = spear;
        engine::Ref<engine::GameObject> leader = guide;
        engine::Tween::MovePath(spear->transform(), arc(spear->transform()->position()), 0.5f)
            .SetDelay(delay + 0.1f)
            .OnStart([this, shown] {
                if (shown) shown->SetAlpha(1);
                Switch(coll, true);
            })
            .OnUpdate([shown, leader](float) {
                if (shown && leader) TransformHelper::Aim(shown->transform(), leader->transform()->position());
            })
            .OnComplete([this] {
                // On a hit, onHit has already begun the fade, so it is started here only after a
                // miss.
                if (!hited) Fade(spear, 0.1f);
            });
    }
    return 1;
}

void SpearEffectScript::onHit(ILife* life) {
    if (hited || !BATTLE_MANAGER) return;
    hited = true;
    BATTLE_MANAGER->HitLife(Source.get(), life, woodDmg, ElementTypeEnum::Thunder, true);
    Fade(spear, 0.1f);
    Switch(coll, false);
}

// ---- areas ----------------------------------------------------------------------------------------

void StromProphetEffectScript::Fields(engine::FieldVisitor& v) {
    EnemyEffectBase::Fields(v);
    v("boomAnim", boomAnim);
    v("shieldRate", shieldRate);
}

void StromProphetEffectScript::OnInit() {
    Show(boomAnim, false);
    const float x = Target ? Target->transform()->position().x : transform()->position().x;
    // The jitter of up to 0.2 to either side moves the area too, because Run centres it on this x.
    transform()->setPosition({x + GameStream(BATTLE_MANAGER.get()).Range(-0.2f, 0.2f), 0, 0});
}

float StromProphetEffectScript::Run(float) {
    Show(boomAnim, true);
    // The callback takes a copy of the rate and so needs nothing from this effect when it is
    // called.
    const int rate = shieldRate;
    RegisterColl(
        [rate](ILife* life) {
            // Player and enemies alike are shielded by their own maximum, and by at least 1: a
            // maximum of 12 at rate 5 truncates to 0 and is raised to 1. A life that is neither
            // type gets nothing.
            if (auto* player = dynamic_cast<PlayerBase*>(life)) player->AddShield(std::max(1, ShareOfMax(player->HPMax, rate)));
            else if (auto* enemy = dynamic_cast<EnemyBase*>(life)) enemy->AddShield(std::max(1, ShareOfMax(enemy->HPMax, rate)));
        },
        {transform()->position().x, 0}, RangeEnum::Big);
    return 0.5f;
}

void WitchKingEffectScript::Fields(engine::FieldVisitor& v) {
    EnemyEffectBase::Fields(v);
    v("darkDmg", darkDmg);
    v("healRate", healRate);
    v("boomAnim", boomAnim);
    v("meteor", meteor);
    v("ps", ps);
}

void WitchKingEffectScript::OnInit() {
    StopPs(ps);
    Show(meteor, false);
    Show(boomAnim, false);
}

float WitchKingEffectScript::Run(float delay) {
    engine::StartRoutine(this, fall(delay));
    return 1;
}

// After the delay the meteor falls for 0.5 s, the player is hit and the blast shown, and 0.1 s
// later the heal area opens. The target's x is read once, so the fall, the blast and the area
// share one spot even if the target moves.
engine::Routine WitchKingEffectScript::fall(float delay) {
    co_await engine::Seconds(delay);
    if (!Target) co_return;
    const float targetX = Target->transform()->position().x;
    const float r = GameStream(BATTLE_MANAGER.get()).Range(-1.f, 1.f);
    // One draw shifts both axes, so the start slides along a diagonal: with targetX 4 and r 0.5
    // the fall begins at (1.5, 10.5).
    transform()->setPosition({targetX - 3 + r, 10 + r, 0});
    if (meteor) TransformHelper::Aim(meteor->transform(), engine::Vector3{targetX, -0.5f, 0});
    engine::Tween::Move(this, {targetX, -0.5f, 0}, 0.5f).SetEase(engine::Ease::Linear);
    if (ps) ps->Play();
    Show(meteor, true);
    co_await engine::Seconds(0.5);
    if (!BATTLE_MANAGER) co_return;
    // The hit goes to the current player directly, with no collider or distance test, so moving
    // away from the landing spot does not avoid it.
    if (PlayerBase* player = BATTLE_MANAGER->CurrentPlayer())
        BATTLE_MANAGER->HitLife(Source.get(), player, darkDmg, ElementTypeEnum::Dark, true);
    Show(meteor, false);
    StopPs(ps);
    transform()->setLocalScale({1, 1, 1});
    if (boomAnim) {
        // The object has come down to y -0.5, so the blast is put back on the ground line by
        // itself.
        boomAnim->transform()->setPosition({targetX, 0, 0});
        Show(boomAnim, true);
    }
    co_await engine::Seconds(0.1);
    const int rate = healRate;
    RegisterColl(
        [rate](ILife* life) {
            auto* enemy = dynamic_cast<EnemyBase*>(life);
            // Dead enemies are passed over, so the heal cannot raise the HP of one that has
            // already fallen.
            if (enemy && !enemy->IsDead) enemy->Heal(ShareOfMax(enemy->HPMax, rate), true);
        },
        {transform()->position().x, 0}, RangeEnum::Big);
}

void MeltanEffectScript::Fields(engine::FieldVisitor& v) {
    EnemyEffectBase::Fields(v);
    v("show", show);
    v("buffPrefab", buffPrefab);
    v("burnStack", burnStack);
}

// Placed under the current player, not under Target. With no player it stays where it was, and Run
// opens the area there.
void MeltanEffectScript::OnInit() {
    Show(show, false);
    if (PlayerBase* player = BATTLE_MANAGER ? BATTLE_MANAGER->CurrentPlayer() : nullptr)
        transform()->setPosition({player->transform()->position().x, 0, 0});
}

float MeltanEffectScript::Run(float) {
    Show(show, true);
    // Copied into refs so the callback does not reach through this effect; both are tested when a
    // life is found, as either may have gone by then.
    engine::Ref<BattleServices> battle = BATTLE_MANAGER;
    engine::Ref<BuffBase> burn = buffPrefab;
    const int stack = burnStack;
    RegisterColl(
        [battle, burn, stack](ILife* life) {
            if (battle && burn) battle->AddBuff(life, burn.get(), stack);
        },
        {transform()->position().x, 0}, RangeEnum::Big);
    return 0.5f;
}

// ---- the flask --------------------------------------------------------------------------------------

void DoctorEffectScript::Fields(engine::FieldVisitor& v) {
    EnemyEffectBase::Fields(v);
    v("ps", ps);
    v("render", render);
}

void DoctorEffectScript::OnInit() { StopPs(ps); }

void DoctorEffectScript::SetStartPos(engine::Vector3 pos) {
    startPos = pos;
    transform()->setPosition(pos);
}

// SetStartPos has to come first, because the path begins at startPos and not at the transform's
// position. The flask only flies and fades; nothing here deals damage.
float DoctorEffectScript::Run(float delay) {
    if (!Target) return 0;
    if (ps) ps->Play();
    const engine::Vector3 centre = BodyCentre(Target.get());
    // The top sits halfway along x at a fixed height of 3, whatever the two ends are: from (0, 1)
    // to (6, 1) the flask passes (3, 3).
    const engine::Vector3 top{TransformHelper::Middle(centre, startPos, 0.5f).x, 3, 0};
    engine::Tween::MovePath(this, {startPos, startPos, top, centre, centre}, 1.f)
        .SetEase(engine::Ease::InCirc)
        .SetDelay(delay)
        .OnComplete([this] {
            StopPs(ps);
            Fade(render, 0.1f);
        });
    return 1;
}

// ---- beams ------------------------------------------------------------------------------------------

void EnemyBeamEffect::Fields(engine::FieldVisitor& v) {
    EffectBase::Fields(v);
    v("render", render);
    v("boomAnim", boomAnim);
    v("coll", coll);
    v("Dmg", Dmg);
    v("Heal", Heal);
}

void EnemyBeamEffect::OnInit() {
    if (boomAnim) {
        // The component is disabled as well as its object hidden; play switches both back on when
        // the beam appears.
        boomAnim->SetEnabled(false);
        Show(boomAnim, false);
    }
    Switch(coll, false);
}

float EnemyBeamEffect::Run(float delay) {
    // Scaled to nothing rather than deactivated, so the beam is unseen through the delay while its
    // object stays active for the routine.
    transform()->setLocalScale({0, 0, 0});
    engine::StartRoutine(this, play(delay));
    return 1.1f;
}

engine::Routine EnemyBeamEffect::play(float delay) {
    const Beam beam = Describe();
    co_await engine::Seconds(delay);
    transform()->setLocalScale({1, 1, 1});
    if (boomAnim) {
        boomAnim->SetEnabled(true);
        Show(boomAnim, true);
    }
    // The collider is on only for this window, which begins openAfter seconds after the beam is
    // shown. The object then stays 2 s longer as a picture that hits nobody.
    co_await engine::Seconds(beam.openAfter);
    Switch(coll, true);
    co_await engine::Seconds(beam.open);
    Switch(coll, false);
    engine::Destroy(gameObject(), 2.f);
}

// There is no one-hit latch as in the shots: each life that enters while the collider is on is
// handled, and enemies may be healed. Only a PlayerBase is damaged, so a teammate of another type
// is left alone. A collider without a life fails both casts.
void EnemyBeamEffect::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !coll || !coll->enabled() || !BATTLE_MANAGER) return;
    ILife* life = other->GetComponent<ILife>();
    if (auto* player = dynamic_cast<PlayerBase*>(life)) {
        auto attack = std::make_shared<AttackModel>();
        // The attack names the beam's own object as its source and sets no LifeSource, unlike the
        // shots, which pass their enemy to HitLife.
        attack->AttackSource = gameObject();
        attack->EffectSource = this;
        attack->AttackType = Describe().element;
        attack->Damage = Dmg;
        BATTLE_MANAGER->HitLife(player, attack, nullptr);
    } else if (auto* enemy = dynamic_cast<EnemyBase*>(life); enemy && Heals(enemy)) {
        enemy->Heal(Heal, true);
    }
}

void BonelizardLaserScript::SetData(engine::Vector3 pos, int damage, int heal) {
    transform()->setPosition(pos);
    Dmg = damage;
    // The heal arrives in units of 200, so 3 becomes 600 hit points; CrawlWizardExploScript takes
    // its heal as given.
    Heal = heal * 200;
}

bool BonelizardLaserScript::Heals(EnemyBase* enemy) const {
    // Tested by registered name instead of a cast, so the class itself need not be known here.
    // Enemies of that kind get no heal from the laser.
    return !engine::ComponentRegistry::IsA(enemy, CodeName("BonelizardScript").name);
}

void CrawlWizardExploScript::SetData(engine::Vector3 pos, int damage, int heal) {
    transform()->setPosition(pos);
    Dmg = damage;
    Heal = heal;
}

// ---- visuals ----------------------------------------------------------------------------------------

void BonelizardCaryStalChargeScript::Fields(engine::FieldVisitor& v) { v("render", render); }

void BonelizardCaryStalChargeScript::Init(int sortingOrder) {
    if (render) render->sortingOrder = sortingOrder;
    engine::Destroy(gameObject(), 2.f);
}

void CannonMushroomBulletScript::Fields(engine::FieldVisitor& v) {
    v("bulletRender", bulletRender);
    v("ps", ps);
    v("hitRender", hitRender);
    v("speed", speed);
}

float CannonMushroomBulletScript::Init(engine::Vector3 firePos, ILife* target, engine::Random& cosmetic) {
    if (bulletRender) bulletRender->SetAlpha(1);
    Show(hitRender, false);
    transform()->setPosition(firePos);
    if (!target) return 0;
    const engine::Vector3 to3 = target->transform()->position();
    const float dx = to3.x - firePos.x, dy = to3.y - firePos.y;
    // Straight distance over speed: from (0, 0) to (3, 4) at speed 10 it takes 0.5 s. The arc is
    // longer than that line, so the bullet moves faster than speed says. A speed of 0 or less
    // gives 0 instead of a division.
    const float time = speed > 0 ? std::sqrt(dx * dx + dy * dy) / speed : 0.f;
    // The peak lies between 1 and 5. It is drawn from the stream the caller passes in, so this
    // effect takes nothing from the game stream.
    const engine::Vector3 top{TransformHelper::Middle(firePos, to3, 0.5f).x, 3 + cosmetic.Range(-2.f, 2.f), 0};
    engine::Vector3 land = to3;
    // Raises the landing point from the target's feet to its body before the small scatter; the
    // time above does not count either change.
    land.y += target->GetCenterY();
    land = TransformHelper::Shift(land, 0.25f, 0.25f);
    if (ps) ps->Play();
    engine::Tween::MovePath(this, {firePos, firePos, top, land, land}, time).SetEase(engine::Ease::Linear).OnComplete([this] {
        if (bulletRender) bulletRender->SetAlpha(0);
        StopPs(ps);
        if (hitRender) {
            Show(hitRender, true);
            hitRender->SetEnabled(true);
        }
        engine::Destroy(gameObject(), 2.f);
    });
    return time;
}

void FireGunnerBulletScript::Fields(engine::FieldVisitor& v) {
    v("bulletRender", bulletRender);
    v("trail", trail);
    v("hitRender", hitRender);
    v("speed", speed);
}

float FireGunnerBulletScript::Init(engine::Vector3 firePos, ILife* target) {
    transform()->setPosition(firePos);
    if (bulletRender) bulletRender->SetAlpha(1);
    Show(hitRender, false);
    Show(trail, false);
    if (!target) return 0;
    const engine::Vector3 to3 = target->transform()->position();
    const float dx = to3.x - firePos.x, dy = to3.y - firePos.y;
    const float time = speed > 0 ? std::sqrt(dx * dx + dy * dy) / speed : 0.f;
    // Flies level at the muzzle's height to the target's x. The time still comes from the full
    // distance, so a height difference slows the bullet: 3 across and 4 down at speed 10 covers 3
    // units in 0.5 s.
    engine::Tween::Move(this, {to3.x, firePos.y, 0}, time)
        .SetEase(engine::Ease::Linear)
        .OnStart([this] { Show(trail, true); })
        .OnComplete([this] {
            if (bulletRender) bulletRender->SetAlpha(0);
            if (hitRender) {
                Show(hitRender, true);
                hitRender->SetEnabled(true);
            }
            engine::Destroy(gameObject(), 2.f);
        });
    return time;
}

// The concrete effects are registered; the shared bases EnemyProjectileEffect and EnemyBeamEffect
// are not, so a new shot or beam needs its own line here.
ENGINE_REGISTER_COMPONENT(BowManAttackEffectScript);
ENGINE_REGISTER_COMPONENT(GunnerAttackEffectScript);
ENGINE_REGISTER_COMPONENT(FireMasterEffectScript);
ENGINE_REGISTER_COMPONENT(FireWarlockAttackEffectScript);
ENGINE_REGISTER_COMPONENT(HeavyFirepowerBulletEffectScript);
ENGINE_REGISTER_COMPONENT(LightlessMageEffectScript);
ENGINE_REGISTER_COMPONENT(MarksmanEffectScript);
ENGINE_REGISTER_COMPONENT(SniperEffectScript);
ENGINE_REGISTER_COMPONENT(NinjaEffectScript);
ENGINE_REGISTER_COMPONENT(SpearHitScript);
ENGINE_REGISTER_COMPONENT(SpearEffectScript);
ENGINE_REGISTER_COMPONENT(StromProphetEffectScript);
ENGINE_REGISTER_COMPONENT(WitchKingEffectScript);
ENGINE_REGISTER_COMPONENT(MeltanEffectScript);
ENGINE_REGISTER_COMPONENT(DoctorEffectScript);
ENGINE_REGISTER_COMPONENT(BonelizardLaserScript);
ENGINE_REGISTER_COMPONENT(CrawlWizardExploScript);
ENGINE_REGISTER_COMPONENT(BonelizardCaryStalChargeScript);
ENGINE_REGISTER_COMPONENT(CannonMushroomBulletScript);
ENGINE_REGISTER_COMPONENT(FireGunnerBulletScript);
ENGINE_REGISTER_COMPONENT(HeavyShielCollEffectdScript);
