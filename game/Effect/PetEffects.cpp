/*
 * Runs what pets and their spell books send out: area spells, a gust of wind, a flying ball, and
 * pictures for strikes. The cannon and the book spells give a Shape and a Place to the shared
 * effect, and PetSpellEffect passes on only the enemies among the lives hit. The gust replaces
 * that flow with two routines, one for the hit and one for its frames. The ball and the pictures
 * are started through Init; the ball reports its arrival through a callback, while the pictures
 * deal no damage.
 */
#include "Effect/PetEffects.h"

#include <algorithm>

#include "Common/TransformHelper.h"
#include "Core/GameObjectAudioHelper.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PetBase.h"
#include "engine/audio/Audio.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/render/Renderer.h"
#include "engine/services/Random.h"
#include "engine/tween/Tween.h"

namespace {
// Time per frame for both the gust and the guard line: five frames last 0.4 s.
constexpr float kFrameSeconds = 0.08f;

engine::Random& streamOf(BattleServices* battle) { return BattleServices::GameStreamOf(battle); }
}  // namespace

// ---- the blast and the spells ----------------------------------------------------------------------

void PetSpellEffect::OnHit(ILife* life) {
    // Lives that are not enemies are dropped here, so OnEnemyHit can rely on a non-null enemy.
    if (auto* enemy = dynamic_cast<EnemyBase*>(life)) OnEnemyHit(enemy);
}

void ManaCannonEffectScript::Fields(engine::FieldVisitor& v) {
    PetSpellEffect::Fields(v);
    v("lightDmg", lightDmg);
}

EffectShape ManaCannonEffectScript::Shape() const {
    return {.wait = 1.2f, .waitFromDelay = true, .hitTime = 0.3f, .sound = EffectSound::AtShow, .range = RangeEnum::Small};
}

// At the cannon, not at a target.
engine::Vector3 ManaCannonEffectScript::Place(const EffectShape&) {
    // Only x follows the pet; height is set to 0. Without a pet the effect keeps its own x.
    return {PetSource ? PetSource->transform()->position().x : transform()->position().x, 0, 0};
}

void ManaCannonEffectScript::OnEnemyHit(EnemyBase* enemy) { Strike(enemy, ElementTypeEnum::Light, lightDmg); }

// Timing and range for the book spells that derive from this class; a change here reaches all of
// them.
EffectShape SpellBookSpellEffect::Shape() const {
    return {.wait = 1.2f, .waitFromDelay = true, .hitTime = 0.1f, .sound = EffectSound::AtShow, .range = RangeEnum::Middle};
}

engine::Vector3 SpellBookSpellEffect::Place(const EffectShape&) {
    return Target ? Target->GroundPos() : transform()->position();
}

void SpellBookDarkEffectScript::Fields(engine::FieldVisitor& v) {
    SpellBookSpellEffect::Fields(v);
    v("darkDmg", darkDmg);
    v("buffStack", buffStack);
}

void SpellBookDarkEffectScript::OnEnemyHit(EnemyBase* enemy) {
    Strike(enemy, ElementTypeEnum::Dark, darkDmg);
    // Added straight through the battle after the strike, not carried on the attack, so the strike
    // is dealt before these stacks exist.
    if (BATTLE_MANAGER) BATTLE_MANAGER->AddBuff(enemy, BuffOr(buff, CodeName("Weak")), buffStack);
}

void SpellBookLightEffectScript::Fields(engine::FieldVisitor& v) {
    SpellBookSpellEffect::Fields(v);
    v("lihgtDmg", lihgtDmg);
    v("attackTimes", attackTimes);
}

void SpellBookLightEffectScript::OnEnemyHit(EnemyBase* enemy) {
    // Separate strikes: 3 times at damage 2 deals three hits of 2, not one of 6. Zero or less
    // deals none.
    for (int i = 0; i < attackTimes; ++i) Strike(enemy, ElementTypeEnum::Light, lihgtDmg);
}

void SpellBookThunderEffectScript::Fields(engine::FieldVisitor& v) {
    SpellBookSpellEffect::Fields(v);
    v("thunderDmg", thunderDmg);
}

void SpellBookThunderEffectScript::OnEnemyHit(EnemyBase* enemy) { Strike(enemy, ElementTypeEnum::Thunder, thunderDmg); }

// ---- the wind spell --------------------------------------------------------------------------------

void SpellBookWindEffectScript::Fields(engine::FieldVisitor& v) {
    v("hitStack", hitStack);
    v("buffStack", buffStack);
    v("hitBackDistance", hitBackDistance);
    v("xpos1", xpos1);
    v("xpos2", xpos2);
    v("xpos3", xpos3);
    v("xpos4", xpos4);
    v("xpos5", xpos5);
    v("render", render);
    v("anim1", anim1);
    v("anim2", anim2);
    v("anim3", anim3);
    v("anim4", anim4);
    v("anim5", anim5);
    v("clip", clip);
    v("buff", buff);
}

void SpellBookWindEffectScript::OnInit() {
    // Stays hidden until gust has placed it.
    if (render) render->gameObject()->SetActive(false);
}

void SpellBookWindEffectScript::setDmg(int hitBack, int stack, int distance) {
    // Five sizes exist, so 7 becomes 5. There is no lower limit here: 1, 0 and negative values all
    // fall to the default size in Reach and Frames.
    hitStack = std::min(hitBack, 5);
    buffStack = stack;
    hitBackDistance = distance;
}

// Must stay in step with Frames: both pick by hitStack, and a size added to one alone would show a
// gust that does not match its reach. The cap in setDmg has to grow with them.
float SpellBookWindEffectScript::Reach() const {
    switch (hitStack) {
        case 2: return xpos2;
        case 3: return xpos3;
        case 4: return xpos4;
        case 5: return xpos5;
        default: return xpos1;
    }
}

const std::vector<std::string>& SpellBookWindEffectScript::Frames() const {
    switch (hitStack) {
        case 2: return anim2;
        case 3: return anim3;
        case 4: return anim4;
        case 5: return anim5;
        default: return anim1;
    }
}

// The delay is not waited: the gust starts at once.
float SpellBookWindEffectScript::Run(float delay) {
    engine::StartRoutine(this, gust());
    engine::StartRoutine(this, frames());
    // The delay counts only in the time reported: a delay of 0.5 returns 1.7 s although the gust
    // has already begun.
    return delay + 1.2f;
}

engine::Routine SpellBookWindEffectScript::gust() {
    transform()->setPosition(Target ? Target->GroundPos() : transform()->position());
    const float reach = Reach();
    if (render) {
        render->gameObject()->SetActive(true);
        // The picture stops a little short of the full reach. Its offset is drawn from the
        // battle's stream rather than the cosmetic one, so adding or removing a draw here shifts
        // the later results of that stream.
        render->transform()->setLocalPosition({reach - streamOf(BATTLE_MANAGER.get()).Range(0.05f, 0.3f), 0, 0});
    }
    transform()->setLocalScale({1, 1, 1});
    if (clip) GameObjectAudioHelper::PlayClipOneShot(this, clip);
    co_await engine::Seconds(0.1f);
    const float x = transform()->position().x;
    // The callback can run after a wait, when this object may be gone, so it holds a reference
    // that it can test instead of a bare this.
    engine::Ref<SpellBookWindEffectScript> self(this);
    // The area is placed ahead of the effect, not on it: with x at 1 and a reach of 2 it is
    // registered at 1 + 2 - 0.1 = 2.9.
    RegisterColl(
        [self](ILife* life) {
            if (self) self->hit(life);
        },
        engine::Vector2{x + reach - 0.1f, 0}, reach);
    engine::Destroy(gameObject(), 3);
}

engine::Routine SpellBookWindEffectScript::frames() {
    // A copy, so the loop keeps its own list across the waits even if the fields change meanwhile.
    const std::vector<std::string> shown = Frames();
    for (const std::string& frame : shown) {
        if (render) render->sprite = frame;
        co_await engine::Seconds(kFrameSeconds);
    }
    // Only the picture goes; the object itself lasts until the destroy set in gust.
    if (render) render->gameObject()->SetActive(false);
}

void SpellBookWindEffectScript::hit(ILife* life) {
    auto* enemy = dynamic_cast<EnemyBase*>(life);
    // The battle is tested before the push, so an enemy gets both the push and the stacks or
    // neither.
    if (!enemy || !BATTLE_MANAGER) return;
    enemy->DirectHitBack(hitBackDistance, 0.5f);
    BATTLE_MANAGER->AddBuff(enemy, BuffOr(buff, CodeName("Cut")), buffStack);
}

// ---- the ball ----------------------------------------------------------------------------------------

void SpellBookBallScript::Fields(engine::FieldVisitor& v) { v("render", render); }

// Uses two random streams. Small shifts of the end points come from the cosmetic one; the top of
// the arc and both flight times come from game, since the times decide when finish is called. The
// positions are copied, so the target may move or vanish during the flight without changing it.
void SpellBookBallScript::Init(engine::Transform* pet, engine::Transform* target, engine::Color color,
                               std::function<void(int)> finish, int activeIndex, engine::Random& game) {
    FinishAction = std::move(finish);
    ActiveIndex = activeIndex;
    if (render) render->color = color;
    engine::Random& looks = GameRandom::Cosmetic();
    engine::Vector3 start = pet ? pet->position() : transform()->position();
    // Without a target the ball comes back down near its start.
    engine::Vector3 end = target ? target->position() : start;
    start.x += looks.Range(-0.2f, 0.2f);
    start.y += looks.Range(-0.2f, 0.2f);
    end.x += looks.Range(-0.2f, 0.2f);
    end.y += looks.Range(-0.2f, 0.2f);
    transform()->setPosition(start);
    engine::Vector3 top = start;
    top.x += game.Range(-0.5f, 0.5f);
    // The top lies 1.3 to 2.3 above the shifted start.
    top.y += 1.8f + game.Range(-0.5f, 0.5f);
    const float rise = game.Range(0.2f, 0.3f);
    const float drop = game.Range(0.3f, 0.4f);
    engine::StartRoutine(this, fly(top, rise, end, drop));
}

engine::Routine SpellBookBallScript::fly(engine::Vector3 top, float rise, engine::Vector3 end, float drop) {
    engine::Tween::Move(this, top, rise);
    // The extra 0.2 s lets the ball hang at the top. With the ranges from Init, arrival comes
    // about 0.7 to 0.9 s after the start.
    co_await engine::Seconds(rise + 0.2f);
    engine::Tween::Move(this, end, drop).SetEase(engine::Ease::InQuart);
    co_await engine::Seconds(drop);
    if (render) render->gameObject()->SetActive(false);
    // Called before the destroy, so the ball still exists while the receiver handles its index.
    if (FinishAction) FinishAction(ActiveIndex);
    engine::Destroy(gameObject());
}

// ---- pictures of the pets' own strikes ----------------------------------------------------------------

void DeathStarEffectScript::Init(engine::GameObject* star, ILife* enemy) {
    if (enemy) {
        engine::Vector3 at = enemy->transform()->position();
        at.y += enemy->GetCenterY();
        transform()->setPosition(at);
    }
    // Aimed after the move onto the enemy, because the direction depends on where the picture
    // stands. Without a star it keeps its rotation.
    if (star) TransformHelper::Aim(transform(), star);
    engine::Destroy(gameObject(), 2);
}

void FrozenGuardLineEffectScript::Fields(engine::FieldVisitor& v) {
    v("point1", point1);
    v("point2", point2);
    v("line", line);
    v("pointSprites", pointSprites);
    v("lineSprites", lineSprites);
}

float FrozenGuardLineEffectScript::Init(engine::Vector3 from, engine::Vector3 to, BattleServices*) {
    engine::Random& looks = GameRandom::Cosmetic();
    // Both ends are shifted before anything uses them, so the line still meets its two points.
    from.x += looks.Range(-0.1f, 0.1f);
    from.y += looks.Range(-0.2f, 0.2f);
    to.x += looks.Range(-0.2f, 0.2f);
    to.y += looks.Range(-0.2f, 0.2f);
    if (point1) point1->transform()->setPosition(from);
    if (point2) point2->transform()->setPosition(to);
    if (line) {
        line->SetPositionCount(2);
        line->SetPosition(0, from);
        line->SetPosition(1, to);
    }
    engine::StartRoutine(this, flash(looks.Range(0.f, 0.5f)));
    // The longest random wait, 0.5 s, leaves 0.5 s before the object goes, enough for six frames
    // of 0.08 s. Longer sprite lists can be cut off.
    engine::Destroy(gameObject(), 1);
    // A fixed time, whatever wait was drawn for the flash.
    return 0.5f;
}

void FrozenGuardLineEffectScript::shown(bool show) {
    if (point1) point1->gameObject()->SetActive(show);
    if (point2) point2->gameObject()->SetActive(show);
    if (line) line->SetEnabled(show);
}

engine::Routine FrozenGuardLineEffectScript::flash(float wait) {
    // Hidden before the wait, so the line does not appear early with its first sprites.
    shown(false);
    co_await engine::Seconds(wait);
    shown(true);
    for (size_t i = 0; i < pointSprites.size(); ++i) {
        if (point1) point1->sprite = pointSprites[i];
        if (point2) point2->sprite = pointSprites[i];
        // The point sprites set the number of frames. A shorter line list keeps its last texture;
        // entries beyond the point list are not shown.
        if (line && i < lineSprites.size()) line->material.mainTexture = lineSprites[i];
        co_await engine::Seconds(kFrameSeconds);
    }
    shown(false);
}

// PetSpellEffect and SpellBookSpellEffect are shared bases and are not registered here.
ENGINE_REGISTER_COMPONENT(ManaCannonEffectScript);
ENGINE_REGISTER_COMPONENT(SpellBookDarkEffectScript);
ENGINE_REGISTER_COMPONENT(SpellBookLightEffectScript);
ENGINE_REGISTER_COMPONENT(SpellBookThunderEffectScript);
ENGINE_REGISTER_COMPONENT(SpellBookWindEffectScript);
ENGINE_REGISTER_COMPONENT(SpellBookBallScript);
ENGINE_REGISTER_COMPONENT(DeathStarEffectScript);
ENGINE_REGISTER_COMPONENT(FrozenGuardLineEffectScript);
