/*
 * Gives each light effect its shape and its answer to the lives it touches, with ShapedEffect or
 * TriggerEffect carrying the run. Two of them raise OnEffectRun on the battle so that listeners
 * can follow. The holy geometry counts enemies during its hit and turns the count into a shield
 * for the player afterwards. The origin fragment hits no area: it notes its target's buffs at
 * init, and Run sends fragments that hand them to other enemies.
 */
#include "Effect/LightBulletEffects.h"

#include <array>

#include "Model/Battle/BattleServices.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/audio/Audio.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/services/Random.h"
#include "engine/tween/Tween.h"

using Range = RangeEnum;

// ---- the harp and the moon flame: they tell the relics that follow them ------------------------------

void HarpEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("lightDmg", lightDmg);
}

EffectShape HarpEffectScript::Shape() const {
    return {.extraDelay = 0.2f, .sound = EffectSound::AtShow, .element = ElementTypeEnum::Light, .damage = lightDmg};
}

engine::Vector3 HarpEffectScript::Place(const EffectShape& shape) {
    // Raised before the base works out the position, so listeners meet the effect where it stood
    // until now.
    if (BATTLE_MANAGER) BATTLE_MANAGER->OnEffectRun.Raise(this);
    return ShapedEffect::Place(shape);
}

void MoonFireEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("lightDmg", lightDmg);
    v("darkDmg", darkDmg);
}

// Its followers hear of it before the spawner goes on.
float MoonFireEffectScript::Run(float delay) {
    // What a listener changes on this effect is in place before the base run starts.
    if (BATTLE_MANAGER) BATTLE_MANAGER->OnEffectRun.Raise(this);
    return ShapedEffect::Run(delay);
}

EffectShape MoonFireEffectScript::Shape() const {
    return {.extraDelay = 0.2f, .jitter = 0.2f, .sound = EffectSound::AtShow, .range = Range::Small};
}

void MoonFireEffectScript::OnHit(ILife* life) {
    // Two separate attacks, the dark one first, so the light one meets the life as the dark one
    // left it.
    Strike(life, ElementTypeEnum::Dark, darkDmg);
    Strike(life, ElementTypeEnum::Light, lightDmg);
}

// ---- the holy geometry ------------------------------------------------------------------------------

void HolyGeometryEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("per", per);
    v("shieldRate", shieldRate);
}

EffectShape HolyGeometryEffectScript::Shape() const {
    return {.sound = EffectSound::AtShow, .range = Range::Big, .linger = 0.2f};
}

void HolyGeometryEffectScript::OnHit(ILife* life) {
    // Only the count is kept; lives that are no enemies add nothing to the shield.
    if (dynamic_cast<EnemyBase*>(life)) ++collRs;
}

// A shield of 0 is still given: the battle's shield handlers see it.
void HolyGeometryEffectScript::HitOver() {
    PlayerBase* player = BATTLE_MANAGER ? BATTLE_MANAGER->CurrentPlayer() : nullptr;
    // The test for 0 guards the division. It works from left to right on whole groups: 7 enemies
    // with per 3 and shieldRate 5 give 7 / 3 = 2, times 5 = 10, while 2 enemies give 0.
    if (player) player->AddShield(per == 0 ? 0 : collRs / per * shieldRate);
}

// ---- the swords, the flame and the stone ------------------------------------------------------------

void JudgementSwordEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("lightDmg", lightDmg);
}

EffectShape JudgementSwordEffectScript::Shape() const {
    return {.wait = 1.2f, .waitFromDelay = true, .hitTime = 1.f, .sound = EffectSound::AtShow, .range = Range::Small,
            .element = ElementTypeEnum::Light, .damage = lightDmg};
}

void LightFireEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("lightDmg", lightDmg);
    v("boomClip", boomClip);
}

EffectShape LightFireEffectScript::Shape() const {
    return {.sound = EffectSound::AtShow, .clip = boomClip, .range = Range::Small};
}

// Two attacks, each through the bullet's enchants: both carry the flame.
void LightFireEffectScript::OnHit(ILife* life) {
    // lightDmg serves both elements: a value of 4 sends 4 light and then 4 fire.
    Strike(life, ElementTypeEnum::Light, lightDmg);
    Strike(life, ElementTypeEnum::Fire, lightDmg);
}

EffectShape LightSwordEffectScript::Shape() const {
    return {.wait = 1.5f, .waitFromDelay = true, .jitter = 0.25f, .hitTime = 0.16f};
}

void LightSwordEffectScript::OnHit(ILife* life) {
    // The shape names no damage and none is dealt here: the sword only pushes enemies back.
    if (auto* enemy = dynamic_cast<EnemyBase*>(life)) enemy->DirectHitBack(2, 0.5f);
}

void PureWhiteStoneEffectScript::Fields(engine::FieldVisitor& v) {
    ShapedEffect::Fields(v);
    v("dmg", dmg);
    v("boomClip", boomClip);
}

EffectShape PureWhiteStoneEffectScript::Shape() const {
    // The damage is left out of the shape because OnHit has to pick out the enemies first.
    return {.wait = 2.5f, .startsAtOnce = true, .jitter = 0.2f, .hitTime = 0.16f, .sound = EffectSound::AtHit,
            .clip = boomClip, .range = Range::Small};
}

void PureWhiteStoneEffectScript::OnHit(ILife* life) {
    if (auto* enemy = dynamic_cast<EnemyBase*>(life)) Strike(enemy, ElementTypeEnum::Light, dmg);
}

// ---- the rainbow explosion ----------------------------------------------------------------------------

void RainbowExploEffectScript::Fields(engine::FieldVisitor& v) {
    TriggerEffect::Fields(v);
    v("lightDmg", lightDmg);
    v("fireDmg", fireDmg);
    v("thunderDmg", thunderDmg);
}

// Unseen until its delay has passed.
float RainbowExploEffectScript::Run(float delay) {
    // Set before the base starts its run, so the blast isn't seen at full size first.
    transform()->setLocalScale({0, 0, 0});
    return TriggerEffect::Run(delay);
}

EffectShape RainbowExploEffectScript::Shape() const { return WindowShape(0.25f, EffectSound::AtShow); }

void RainbowExploEffectScript::OnHit(ILife* life) {
    // Three attacks in a fixed order, not one sum: 3, 2 and 1 arrive as three hits, each with its
    // own element.
    Strike(life, ElementTypeEnum::Light, lightDmg);
    Strike(life, ElementTypeEnum::Fire, fireDmg);
    Strike(life, ElementTypeEnum::Thunder, thunderDmg);
}

// ---- the origin fragment ------------------------------------------------------------------------------

void OriginFragmentEffectScript::Fields(engine::FieldVisitor& v) {
    BulletEffect::Fields(v);
    v("targetNum", targetNum);
    v("showPrefab", showPrefab);
}

// Inside the bullet's hit, before its own damage: the buffs as the target carries them then.
void OriginFragmentEffectScript::OnInit() {
    BulletEffect::OnInit();
    if (Target) transform()->setPosition(Target->transform()->position());
    // Switched off so that it doesn't show itself; singleRun switches each piece on.
    if (showPrefab) showPrefab->SetActive(false);
    prefabs.clear();
    // The list is fixed here, but it refers to the target's buffs and doesn't copy their stacks,
    // which are read when a fragment lands.
    if (Target) prefabs.assign(Target->Buffs.begin(), Target->Buffs.end());
    // Counted from init, whatever Run does. Fragments fly for 0.65 s at most and don't need the
    // effect to land.
    engine::Destroy(gameObject(), 2.f);
}

float OriginFragmentEffectScript::Run(float) {
    // The delay is ignored and fragments leave at once. The answer is 0 with no buffs to pass on,
    // 0.5 when the battle or a receiver is lacking, and 1 otherwise.
    if (prefabs.empty()) return 0;
    if (targetNum < 1) return 1;
    if (!BATTLE_MANAGER) return 0.5f;
    for (int i = 0; i < targetNum; ++i) {
        // Drawn anew for each fragment, and nothing here keeps one enemy from being drawn twice.
        EnemyBase* receiver = BATTLE_MANAGER->GetRandomCanOperateEnemy(Target.get());
        // Fragments already sent fly on; only the rest and the sound are dropped.
        if (!receiver) return 0.5f;
        singleRun(receiver);
    }
    playClip();
    return 1;
}

// The fragment carries the list with it, so it lands whatever became of the effect; a buff whose
// object has gone by then adds nothing.
void OriginFragmentEffectScript::singleRun(ILife* receiver) {
    const float seconds = Stream().Range(0.45f, 0.65f);
    const engine::Vector3 from = Target ? Target->CenterPos() : transform()->position();
    const engine::Vector3 to = receiver->CenterPos();
    // Halfway across, at a height that doesn't depend on either end: from x 2 to x 6 the top is at
    // x 4, between 2.8 and 3.2 up.
    const engine::Vector3 top{(from.x + to.x) / 2, Stream().Range(2.8f, 3.2f), 0};
    // A bare object stands in for a missing prefab, because the flight needs something to move and
    // the buffs are handed over when it ends.
    engine::GameObject* shown = showPrefab ? engine::Instantiate(showPrefab.get()) : engine::CreateGameObject("Fragment");
    shown->transform()->setPosition(from);
    // A copy of the prefab switched off in OnInit would stay unseen without this.
    shown->SetActive(true);
    // Local references for the callback, which must not reach through this: the effect may be
    // destroyed before the landing.
    engine::Ref<BattleServices> battle = BATTLE_MANAGER;
    engine::Ref<ILife> landing(receiver);
    engine::Ref<engine::GameObject> piece(shown);
    engine::Tween::MovePath(shown, std::array<engine::Vector3, 5>{from, from, top, to, to}, seconds)
        .OnComplete([battle, landing, piece, buffs = prefabs] {
            if (battle && landing)
                for (const auto& b : buffs)
                    if (b) battle->AddBuff(landing.get(), b.get(), b->Stack);
            // Outside the test above, so the piece goes away even when the battle or the receiver
            // is gone.
            if (piece) engine::Destroy(piece.get());
        });
}

ENGINE_REGISTER_COMPONENT(HarpEffectScript);
ENGINE_REGISTER_COMPONENT(HolyGeometryEffectScript);
ENGINE_REGISTER_COMPONENT(JudgementSwordEffectScript);
ENGINE_REGISTER_COMPONENT(LightFireEffectScript);
ENGINE_REGISTER_COMPONENT(LightSwordEffectScript);
ENGINE_REGISTER_COMPONENT(MoonFireEffectScript);
ENGINE_REGISTER_COMPONENT(OriginFragmentEffectScript);
ENGINE_REGISTER_COMPONENT(PureWhiteStoneEffectScript);
ENGINE_REGISTER_COMPONENT(RainbowExploEffectScript);
