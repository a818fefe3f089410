/*
 * Plays the short pictures and sounds around a life's hits, heals, shields, birth and death, and
 * carries out the two dying attacks that can hurt the player. An effect is made by Create or Show,
 * set up by Init, and removes or parks itself when its time is over. The dead rush and the
 * explosion also need Run, which starts a routine and returns how long the caller should wait.
 * Random draws are split: what changes a wait comes from the battle's game stream, what only
 * changes the look comes from a cosmetic stream. Hit flashes share one list of parked objects,
 * which Show takes from and Finish fills.
 */
#include "Model/Effect/LifeFeedbackEffects.h"

#include <algorithm>
#include <array>

#include "Common/FromTemplate.h"
#include "Common/GameNumbers.h"
#include "Common/GameRandom.h"
#include "Common/Global.h"
#include "Common/TransformHelper.h"
#include "Core/GameObjectAudioHelper.h"
#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Effect/CommonCollEffectScript.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/audio/Audio.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/services/Random.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

namespace {
// Looks draw from the battle's cosmetic stream, or the game's outside a battle.
engine::Random& Looks(BattleServices* battle) { return battle ? battle->Streams.Cosmetic : GameRandom::Cosmetic(); }

void Activate(const engine::Ref<engine::SpriteRenderer>& r) {
    if (r) r->gameObject()->SetActive(true);
}

// Sets the object and the animator together, so passing false hides a picture that the template
// left on. An unset animator is skipped.
void Activate(const engine::Ref<engine::Animator>& a, bool on = true) {
    if (!a) return;
    a->gameObject()->SetActive(on);
    a->SetEnabled(on);
}

// Shows each frame for its time on the renderer; the object goes after the last one. Each page
// ends at its time counted from the start, so frame steps do not add up over a long sequence.
void DestroyObject(engine::GameObject* owner) { engine::Destroy(owner); }

// The frames come as a shared pointer held by the routine itself, so the list outlives the caller
// that built it. What happens after the last page is up to atEnd: removal by default, parking for
// hit flashes.
engine::Routine Flip(engine::Ref<engine::SpriteRenderer> renderer, std::shared_ptr<const std::vector<std::string>> frames,
                     float seconds, engine::Ref<engine::GameObject> owner,
                     void (*atEnd)(engine::GameObject*) = DestroyObject) {
    const float start = engine::Time::time();
    for (size_t page = 0; page < frames->size(); ++page) {
        if (renderer) renderer->sprite = (*frames)[page];
        // With 0.08 s a page, page 0 ends at start + 0.08 and page 2 at start + 0.24. If page 0
        // ran until 0.09, page 1 waits only 0.07.
        co_await engine::Seconds(start + static_cast<float>(page + 1) * seconds - engine::Time::time());
    }
    // The owner may have been destroyed while the pages ran.
    if (owner) atEnd(owner.get());
}

void PlayBackClip(engine::Component* owner, engine::AudioClip* (MainBackManager::*clip)() const) {
    // The getter is called only once a MainBackManager is found; without one the effect stays
    // silent.
    if (MainBackManager* back = MainBackHelper::FindMainBack())
        GameObjectAudioHelper::PlayClipOneShot(owner, (back->*clip)(), 1.f);
}
}  // namespace

// ---- the hit flash -------------------------------------------------------------------------------------

void HitEffectScript::Fields(engine::FieldVisitor& v) {
    // CustomClip and parksWhenDone_ are not listed, since Init sets the one for each showing and
    // Show sets the other.
    v("render", render);
    v("hitClip", hitClip);
    v("fireClip", fireClip);
    v("iceClip", iceClip);
    v("woodClip", woodClip);
    v("thunderClip", thunderClip);
    v("darkClip", darkClip);
    v("LightClip", LightClip);
    v("stoneClip", stoneClip);
    v("windClip", windClip);
}

namespace {
// Finished flashes wait here, switched off, for the next hit: a busy lane shows several a frame.
constexpr size_t kMostParked = 64;
std::vector<engine::Ref<HitEffectScript>>& Parked() {
    // One list for the whole program, so entries can outlive the battle that parked them;
    // TakeParked has to check each before use.
    static std::vector<engine::Ref<HitEffectScript>> parked;
    return parked;
}

HitEffectScript* TakeParked() {
    auto& parked = Parked();
    while (!parked.empty()) {
        // Takes the newest first. Each entry leaves the list before it is checked, so flashes
        // destroyed while parked are cleared away here and the loop is sure to end.
        HitEffectScript* flash = parked.back().get();
        parked.pop_back();
        if (flash && !flash->IsDestroyPending() && !flash->gameObject()->IsDestroyPending()) return flash;
    }
    return nullptr;
}
}  // namespace

void HitEffectScript::Finish(engine::GameObject* owner) {
    auto* flash = owner->GetComponent<HitEffectScript>();
    // Only flashes marked by Show are parked, and only while fewer than 64 wait; with 64 already
    // parked the next one is destroyed.
    if (!flash || !flash->parksWhenDone_ || Parked().size() >= kMostParked) {
        engine::Destroy(owner);
        return;
    }
    // Switched off before it joins the list, so a parked flash is not seen.
    owner->SetActive(false);
    Parked().emplace_back(flash);
}

HitEffectScript* HitEffectScript::Show(float x, const AttackModel& attack, bool isCrit, engine::AudioClip* customClip) {
    HitEffectScript* flash = TakeParked();
    if (flash) {
        // Finish switched it off, so it has to be on again before Init places it and starts its
        // pages.
        flash->gameObject()->SetActive(true);
    } else {
        flash = FromTemplateOrBare<HitEffectScript>(Global::Pre_HitEffect(), "HitEffect");
        // The mark stays on the object through parking, so a reused flash parks again without
        // being marked anew.
        flash->parksWhenDone_ = true;
    }
    flash->Init({x, 0, 0}, attack.AttackType, isCrit, customClip);
    return flash;
}

engine::AudioClip* HitEffectScript::ClipOf(ElementTypeEnum elementType) const {
    switch (elementType) {
        case ElementTypeEnum::Fire: return fireClip;
        case ElementTypeEnum::Ice: return iceClip;
        case ElementTypeEnum::Thunder: return thunderClip;
        case ElementTypeEnum::Wood: return woodClip;
        case ElementTypeEnum::Physical: return windClip;
        case ElementTypeEnum::Dark: return darkClip;
        case ElementTypeEnum::Light: return LightClip;
        case ElementTypeEnum::Mud: return stoneClip;
        default: return hitClip;
    }
}

void HitEffectScript::Init(engine::Vector3 targetPos, ElementTypeEnum elementType, bool isCrit,
                           engine::AudioClip* customClip) {
    CustomClip = customClip;
    std::shared_ptr<const std::vector<std::string>> frames = Global::GetHitEffectSprites(elementType, isCrit);
    if (frames->empty()) {
        // Goes through Finish too, so a flash from Show returns to the list. Show then hands back
        // a flash that has already ended, and callers should not count on it being visible.
        Finish(gameObject());
        return;
    }
    // A small sideways shift keeps repeated hits on one spot from lying exactly over each other.
    // No battle is passed in, so the draw comes from the game's own cosmetic stream.
    targetPos.x += GameRandom::Cosmetic().Range(-0.1f, 0.1f);
    transform()->setPosition(targetPos);
    if (CustomClip) GameObjectAudioHelper::PlayClipOneShot(this, CustomClip, 1.f);
    // Plays besides the custom sound, not instead of it, at half the volume.
    if (engine::AudioClip* own = ClipOf(elementType)) GameObjectAudioHelper::PlayClipOneShot(this, own, 0.5f);
    engine::StartRoutine(this, Flip(render, std::move(frames), FrameTime, engine::Ref<engine::GameObject>(gameObject()), Finish));
}

// ---- heal and shield -----------------------------------------------------------------------------------

void HealEffectScript::Fields(engine::FieldVisitor& v) {
    v("smallRender", smallRender);
    v("midRender", midRender);
    v("bigRender", bigRender);
}

HealEffectScript* HealEffectScript::Create() {
    return FromTemplateOrBare<HealEffectScript>(Global::Pre_HealEffect(), "HealEffect");
}

void HealEffectScript::Init(BattleServices* battleManager, ILife* target, int hp) {
    // Without a target the sparkle stays where its object was made, but is still shown and
    // removed.
    if (target) {
        engine::Vector3 at = target->GroundPos();
        at.x += Looks(battleManager).Range(-0.25f, 0.25f);
        transform()->setPosition(at);
    }
    // Tested from the largest down, with the bounds going to the smaller picture: 21 is big, 20
    // and 6 are middle, 5 and 1 are small.
    if (hp > 20) Activate(bigRender);
    else if (hp > 5) Activate(midRender);
    else if (hp > 0) Activate(smallRender);
    engine::Destroy(gameObject(), 3.f);
}

void ShieldEffectScript::Fields(engine::FieldVisitor& v) {
    v("smallRender", smallRender);
    v("midRender", midRender);
    v("bigRender", bigRender);
}

ShieldEffectScript* ShieldEffectScript::Create() {
    return FromTemplateOrBare<ShieldEffectScript>(Global::Pre_ShieldEffect(), "ShieldEffect");
}

void ShieldEffectScript::Init(BattleServices* battleManager, ILife* target, ShowSizeEnum size, float xShift,
                              float yShift) {
    if (target) {
        engine::Random& looks = Looks(battleManager);
        engine::Vector3 at = target->transform()->position();
        // The shift goes either way: an xShift of 0.5 lands within half a unit left or right of
        // the target, and 0 keeps its x.
        at.x += looks.Range(-xShift, xShift);
        at.y += looks.Range(-yShift, yShift);
        transform()->setPosition(at);
    }
    switch (size) {
        case ShowSizeEnum::Small: Activate(smallRender); break;
        case ShowSizeEnum::Middle: Activate(midRender); break;
        case ShowSizeEnum::Big: Activate(bigRender); break;
    }
    engine::Destroy(gameObject(), 3.f);
}

// ---- birth and death -----------------------------------------------------------------------------------

void BornEffectScript::Fields(engine::FieldVisitor& v) {
    v("s1", s1);
    v("s2", s2);
    v("s3", s3);
    v("l1", l1);
    v("l2", l2);
    v("l3", l3);
    v("xl1", xl1);
    v("xl2", xl2);
    v("xl3", xl3);
}

BornEffectScript* BornEffectScript::Create() {
    return FromTemplateOrBare<BornEffectScript>(Global::Pre_BornEffect(), "BornEffect");
}

engine::Animator* BornEffectScript::AnimatorOf(LifeWidthEnum width) const {
    switch (width) {
        case LifeWidthEnum::S2: return s2.get();
        case LifeWidthEnum::S3: return s3.get();
        case LifeWidthEnum::L1: return l1.get();
        case LifeWidthEnum::L2: return l2.get();
        case LifeWidthEnum::L3: return l3.get();
        case LifeWidthEnum::XL1: return xl1.get();
        case LifeWidthEnum::XL2: return xl2.get();
        case LifeWidthEnum::XL3: return xl3.get();
        // Also the fallback for a width without a case of its own.
        default: return s1.get();
    }
}

void BornEffectScript::Init(float x, float, LifeWidthEnum width) {
    transform()->setPosition({x, 0, 0});
    // If the animator for this width is unset nothing is shown, but the sound still plays and the
    // object still goes.
    Activate(engine::Ref<engine::Animator>(AnimatorOf(width)));
    PlayBackClip(this, &MainBackManager::GetEnemyBornClip);
    engine::Destroy(gameObject(), 2.f);
}

void DeathEffectScript::Fields(engine::FieldVisitor& v) {
    v("S_M_Render", S_M_Render);
    v("L_XL_Render", L_XL_Render);
    v("XXL_Render", XXL_Render);
    v("S_M_Sprites1", S_M_Sprites1);
    v("S_M_Sprites2", S_M_Sprites2);
    v("S_M_Sprites3", S_M_Sprites3);
    v("L_XL_Sprites1", L_XL_Sprites1);
    v("L_XL_Sprites2", L_XL_Sprites2);
    v("L_XL_Sprites3", L_XL_Sprites3);
    v("XXL_Sprites", XXL_Sprites);
    v("pageTime", pageTime);
}

DeathEffectScript* DeathEffectScript::Create() {
    return FromTemplateOrBare<DeathEffectScript>(Global::Pre_DeathEffect(), "DeathEffect");
}

void DeathEffectScript::Init(ILife* target) {
    BattleServices* battle = target ? target->BATTLE_MANAGER.get() : nullptr;
    if (target) {
        engine::Vector3 at = target->transform()->position();
        // Raises the picture from the target's position to the height of its centre.
        at.y += target->GetCenterY();
        transform()->setPosition(at);
    }
    // A missing target counts as Middle, which leads to the S_M renderer and frames below.
    const LifeSizeEnum size = target ? target->LifeSize : LifeSizeEnum::Middle;
    engine::Ref<engine::SpriteRenderer> renderer = S_M_Render;
    // Only SuperLarge keeps this list; the other sizes replace it with one of their three
    // variants.
    const std::vector<std::string>* frames = &XXL_Sprites;
    if (size == LifeSizeEnum::SuperLarge) {
        renderer = XXL_Render;
    } else {
        const bool large = size == LifeSizeEnum::Large || size == LifeSizeEnum::VeryLarge;
        if (large) renderer = L_XL_Render;
        using Frames = const std::vector<std::string>*;
        const std::array<Frames, 3> pick = large ? std::array<Frames, 3>{&L_XL_Sprites1, &L_XL_Sprites2, &L_XL_Sprites3}
                                                 : std::array<Frames, 3>{&S_M_Sprites1, &S_M_Sprites2, &S_M_Sprites3};
        // One variant is drawn per death. The index must stay within 0 to 2, the bounds of pick.
        frames = pick[static_cast<size_t>(Looks(battle).Range(0, 3))];
    }
    Activate(renderer);
    // Copies the frames into a list of its own, so the routine does not depend on this component's
    // vectors. With no atEnd given, the object is destroyed after the last page.
    engine::StartRoutine(this, Flip(renderer, std::make_shared<const std::vector<std::string>>(*frames), pageTime, engine::Ref<engine::GameObject>(gameObject())));
}

// ---- the dead rush -------------------------------------------------------------------------------------

void DeadRushEffectScript::Fields(engine::FieldVisitor& v) {
    v("render", render);
    v("anim", anim);
    v("ps", ps);
    v("clip", clip);
}

DeadRushEffectScript* DeadRushEffectScript::Create() {
    return FromTemplateOrBare<DeadRushEffectScript>(Global::Pre_DeadRush(), "DeadRushEffect");
}

void DeadRushEffectScript::begin(BattleServices* battleManager, engine::Vector3 from) {
    BATTLE_MANAGER = battleManager;
    // Hidden and still until fly fades it in and starts the animator, so the time between Init and
    // Run shows nothing.
    if (render) render->SetAlpha(0);
    if (anim) anim->SetEnabled(false);
    transform()->setPosition(from);
}

void DeadRushEffectScript::Init(BattleServices* battleManager, PlayerBase* target, EnemyBase* source) {
    Target = target;
    Source = source;
    // Read now, while the enemy is at hand; strike later uses this number even if the source is
    // gone. Without a source it is 1.
    Damage = source ? source->GetDeadRushDmg() : 1;
    begin(battleManager, source ? source->transform()->position() : transform()->position());
}

void DeadRushEffectScript::Init(BattleServices* battleManager, engine::Vector3 sourcePos) {
    // Leaves Target, Source and Damage alone, and goes with the Run that takes a target position,
    // since that one never strikes.
    begin(battleManager, sourcePos);
}

float DeadRushEffectScript::Run() {
    // This position is the fallback: fly reads Target again before the dive and keeps this one if
    // Target is gone by then.
    return start(true, Target ? Target->transform()->position() : transform()->position());
}

float DeadRushEffectScript::Run(engine::Vector3 targetPos) { return start(false, targetPos); }

float DeadRushEffectScript::start(bool strikes, engine::Vector3 targetPos) {
    // These two numbers set how long the caller waits, so they come from the game stream and
    // repeat with the seed. Their order matters as well, as swapping the draws would change seeded
    // runs.
    engine::Random& game = BattleServices::GameStreamOf(BATTLE_MANAGER.get());
    const float upTime = game.Range(0.4f, 0.6f);
    const float delay = game.Range(0.f, 0.3f);
    engine::StartRoutine(this, fly(upTime, delay, strikes, targetPos));
    // With upTime 0.5 and delay 0.2 the caller waits 2.7 s and the strike falls at 2.3 s. The 2
    // covers the fixed waits in fly, 0.1 + 0.5 + 1, plus 0.4 to spare, so a change to those waits
    // needs a change here.
    return upTime + 2 + delay;
}

// Shows, rises, hangs for its delay, then dives at the player along a curve and strikes
// 1.6 s + upTime + delay after the run began.
engine::Routine DeadRushEffectScript::fly(float upTime, float delay, bool strikes, engine::Vector3 targetPos) {
    // Height and curve are looks only, so drawing them here leaves the game stream's sequence
    // untouched.
    engine::Random& looks = Looks(BATTLE_MANAGER.get());
    if (clip) GameObjectAudioHelper::PlayClipOneShot(this, clip, 1.f);
    if (render) engine::Tween::Alpha(render.get(), 1, 0.1f);
    co_await engine::Seconds(0.1f);
    if (anim) anim->SetEnabled(true);
    co_await engine::Seconds(0.5f);
    if (ps) ps->Play();
    engine::Tween::MoveY(this, looks.Range(3.f, 3.8f), upTime).SetEase(engine::Ease::InBack);
    // The rise takes upTime alone; the rest of this wait is the hang before the dive.
    co_await engine::Seconds(upTime + delay);
    // The player may have moved while the rush rose.
    if (strikes && Target) targetPos = Target->transform()->position();
    const engine::Vector3 own = transform()->position();
    engine::Vector3 control = TransformHelper::Middle(own, targetPos, 0.2f);
    // Bends the path by up to 2.5 units on each axis, so rushes from the same place fly apart yet
    // end at the same target.
    control.x += looks.Range(-2.5f, 2.5f);
    control.y += looks.Range(-2.5f, 2.5f);
    // The flight lasts the same 1 s as the wait below, so the strike comes as it arrives. Change
    // both together.
    engine::Tween::MovePath(this, std::array<engine::Vector3, 5>{own, own, control, targetPos, targetPos}, 1.f)
        .SetEase(engine::Ease::InCirc);
    co_await engine::Seconds(1.f);
    if (ps) ps->Stop();
    if (anim) anim->SetTrigger("hit");
    if (strikes) strike();
    // Two more seconds let the hit animation and the last particles play out.
    engine::Destroy(gameObject(), 2.f);
}

void DeadRushEffectScript::strike() {
    if (!BATTLE_MANAGER) return;
    // Hits whoever is the battle's player at this moment; Target only steers the flight.
    PlayerBase* player = BATTLE_MANAGER->CurrentPlayer();
    if (!player) return;
    auto attack = std::make_shared<AttackModel>();
    attack->AttackType = ElementTypeEnum::Chaos;
    attack->Damage = Damage;
    attack->IsDeadRush = true;
    // The enemy may be gone by now. The attack then names no source but keeps the damage fixed in
    // Init.
    if (Source) {
        attack->LifeSource = Source.get();
        attack->AttackSource = Source->gameObject();
    }
    BATTLE_MANAGER->HitLife(player, attack, nullptr);
}

// ---- the death explosion -------------------------------------------------------------------------------

void DeathExplosionScript::Fields(engine::FieldVisitor& v) {
    v("midRender", midRender);
    v("largeRender", largeRender);
    v("dmg", dmg);
}

DeathExplosionScript* DeathExplosionScript::Create() {
    return FromTemplateOrBare<DeathExplosionScript>(Global::Pre_DeadExplosion(), "DeathExplosion");
}

void DeathExplosionScript::Init(BattleServices* battleManager, EnemyBase* source) {
    BATTLE_MANAGER = battleManager;
    Source = source;
    // Without a source the position and dmg stay as they were, and Run can still be called.
    if (!source) return;
    transform()->setPosition({source->transform()->position().x, 0, 0});
    const int wave = battleManager ? battleManager->CurrentWave() : 0;
    // The test for HPMax avoids a division by zero; such a source counts as having no hit points
    // left.
    const float share = source->HPMax > 0 ? static_cast<float>(source->HP) / static_cast<float>(source->HPMax) : 0.f;
    // Wave 3 with 10 of 40 hit points left gives 0.25 * 24 = 6. Wave 0 still has a full value of
    // 6, and a source with nothing left deals 1.
    dmg = std::max(1, GameNumbers::ToInt(share * static_cast<float>(6 * wave + 6)));
}

float DeathExplosionScript::Run() {
    const float delay = BattleServices::GameStreamOf(BATTLE_MANAGER.get()).Range(0.f, 1.f);
    engine::StartRoutine(this, goOff(delay));
    // Covers the hit: with delay 0.4 the caller waits 0.9 s, while the area is made at about 0.56
    // s and closes about 0.2 s later.
    return delay + 0.5f;
}

engine::Routine DeathExplosionScript::goOff(float delay) {
    // The random delay keeps several enemies that explode together from going off in the same
    // instant.
    co_await engine::Seconds(delay);
    if (BATTLE_MANAGER) BATTLE_MANAGER->MoveWorldMaskForward(1);
    PlayBackClip(this, &MainBackManager::GetEnemyExploClip);
    // The strong explode in the larger picture but the nearer reach.
    const LifeLevelEnum level = Source ? Source->Level : LifeLevelEnum::None;
    const bool strong = level == LifeLevelEnum::S || level == LifeLevelEnum::SS || level == LifeLevelEnum::SSR;
    // Both animators are set either way, so whatever the template had switched on, only the chosen
    // one runs.
    Activate(largeRender, strong);
    Activate(midRender, !strong);
    // With the hit area's default radii this is 1.2 units for the strong and 2.2 for the others.
    const auto range = strong ? RangeEnum::Middle : RangeEnum::Big;
    // Lets the picture start before the hit area appears.
    co_await engine::Seconds(0.16f);
    // The callback belongs to a separate hit area object that lasts longer than this one, so it
    // holds a ref it can test instead of a bare this.
    engine::Ref<DeathExplosionScript> self(this);
    CommonCollEffectScript::Register(
        [self](ILife* life) {
            // The area reports any life that enters it; the cast lets only the player be hurt.
            auto* player = dynamic_cast<PlayerBase*>(life);
            if (!self || !player || !self->BATTLE_MANAGER) return;
            self->BATTLE_MANAGER->HitLife(self->Source.get(), player, self->dmg, ElementTypeEnum::Fire, true, nullptr,
                                          nullptr, HitBackEnum::None);
        },
        {transform()->position().x, 0}, range);
    engine::Destroy(gameObject(), 2.f);
}

ENGINE_REGISTER_COMPONENT(HitEffectScript);
ENGINE_REGISTER_COMPONENT(HealEffectScript);
ENGINE_REGISTER_COMPONENT(ShieldEffectScript);
ENGINE_REGISTER_COMPONENT(BornEffectScript);
ENGINE_REGISTER_COMPONENT(DeathEffectScript);
ENGINE_REGISTER_COMPONENT(DeadRushEffectScript);
ENGINE_REGISTER_COMPONENT(DeathExplosionScript);
