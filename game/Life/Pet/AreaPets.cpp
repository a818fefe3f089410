/*
 * Runs the pets that act on the lane around them. Strikes share one path: an action, scheduled or
 * forced, leads to area, which registers a hit region, and its callback hands each life it accepts
 * to strike, which builds the attack for the battle manager. Pets with a wind-up do this from a
 * routine, so values are copied before the region is registered. WaitDestroy marks a pet that is
 * finished, and most scheduled actions test it first. The frozen core and the stone thorn do
 * nothing on their turn: they track who is inside their trigger and react to battle events
 * instead.
 */
#include "Life/Pet/AreaPets.h"

#include <algorithm>
#include <memory>

#include "Common/AnimationHelper.h"
#include "Common/GameNumbers.h"
#include "Core/GameObjectAudioHelper.h"
#include "Data/Local.h"
#include "Item/Remains/MarkerSeals.h"
#include "Model/Battle/AttackModels.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Buff/BuffBase.h"
#include "Model/ContentTable.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PetsManagerScript.h"
#include "Model/Life/PlayerBase.h"
#include "Model/Life/PortalBase.h"
#include "engine/audio/Audio.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"

// ---- shared ----------------------------------------------------------------------------------------

void AreaPet::Fields(engine::FieldVisitor& v) {
    PetBase::Fields(v);
    v("render", render);
    v("anim", anim);
}

void AreaPet::fade(bool in, float seconds) {
    // A pet without a renderer skips the fade, so callers need no check of their own.
    if (!render) return;
    if (in) AnimationHelper::Show(render.get(), seconds, 0, 1);
    else AnimationHelper::Hide(render.get(), seconds, 0, 0);
}

// Switching on also activates the animator's object, which may have been left inactive; switching
// off stops the animator only and leaves the object active.
void AreaPet::animOn(engine::Animator* a, bool on) {
    if (!a) return;
    if (on) a->gameObject()->SetActive(true);
    a->SetEnabled(on);
}

void AreaPet::play(engine::AudioClip* clip, float volume) {
    if (clip) GameObjectAudioHelper::PlayClipOneShot(this, clip, volume);
}

void AreaPet::strike(ILife* life, ElementTypeEnum element, int damage) {
    // A new attack is built for each life, so a listener that changes the damage of one hit, as
    // the frozen core does, cannot alter the hit on the next life.
    if (!life || !BATTLE_MANAGER) return;
    auto attack = std::make_shared<AttackModel>();
    attack->AttackSource = gameObject();
    attack->PetSource = this;
    attack->AttackType = element;
    attack->Damage = damage;
    BATTLE_MANAGER->HitLife(life, attack, nullptr);
}

void AreaPet::area(float x, RangeEnum range, std::function<void(ILife*)> hit, bool enemiesOnly) {
    // The hit callbacks passed in capture a raw this. The callback may run after the pet is gone,
    // so it holds a reference and tests it before calling them.
    engine::Ref<AreaPet> self(this);
    RegisterColl(
        [self, hit = std::move(hit), enemiesOnly](ILife* life) {
            if (!self || !life) return;
            // Lives that are neither an enemy nor the portal, such as the player, are passed over.
            const bool enemy = dynamic_cast<EnemyBase*>(life) != nullptr;
            if (enemy || (!enemiesOnly && dynamic_cast<PortalBase*>(life))) hit(life);
        },
        {x, 0}, range);
}

std::string AreaPet::info(std::vector<std::string> args) { return FillInfo(Local::GetLifeLocal(itemKey, true), args); }

// ---- armored dwarf ---------------------------------------------------------------------------------

void ArmorDwarfScript::Fields(engine::FieldVisitor& v) {
    AreaPet::Fields(v);
    v("dmg", dmg);
    v("effectAnim", effectAnim);
    v("showAnim", showAnim);
    v("hideAnim", hideAnim);
    v("bornClip", bornClip);
    v("attackClip", attackClip);
    v("burnBuff", burnBuff);
}

void ArmorDwarfScript::OnInit() {
    // The sprite and all four animators start off: Show, the strike and the removal each switch on
    // the ones they need.
    AnimationHelper::Hide(render.get());
    for (engine::Animator* a : {anim.get(), effectAnim.get(), showAnim.get(), hideAnim.get()})
        if (a) a->SetEnabled(false);
}

float ArmorDwarfScript::Show() {
    play(bornClip);
    animOn(showAnim.get(), true);
    if (anim) anim->gameObject()->SetActive(true);
    // The body's animator is enabled from the callback given to the fade. That callback holds a
    // reference to the animator and not the pet, and tests it, since either may be gone by then.
    engine::Ref<engine::Animator> a(anim);
    if (render) AnimationHelper::Show(render.get(), 0.5f, 0, 1, [a] {
        if (a) a->SetEnabled(true);
    });
    return 0.5f;
}

float ArmorDwarfScript::OnRemove() {
    fade(false, 0.25f);
    animOn(hideAnim.get(), true);
    // Longer than the 0.25 s fade, because the hide animation starts along with it.
    return 0.5f;
}

std::string ArmorDwarfScript::GetInfo() { return info({std::to_string(dmg)}); }

int ArmorDwarfScript::StrikeDamage() {
    int damage = dmg;
    RemainsBase* seal = MarkedSeal<DarkIronSealScript>(BATTLE_MANAGER.get());
    // Without the relic the plain damage stands. A ParamTag1 of 0 also ends here, as it is the
    // divisor below.
    if (!seal || !BATTLE_MANAGER || seal->ParamTag1 == 0) return damage;
    // The stacks are counted under the assigned buff's key, or under the key of the name Burn when
    // no buff is assigned.
    const std::string key = burnBuff ? burnBuff->buffKey : std::string(CodeName("Burn").name);
    int stacks = 0;
    // Stacks on the player count as well as those on the enemies.
    if (PlayerBase* player = BATTLE_MANAGER->CurrentPlayer()) stacks += player->CheckBuffStack(key);
    for (EnemyBase* e : BATTLE_MANAGER->EnemyList())
        if (e) stacks += e->CheckBuffStack(key);
    // Integer division comes first, so only full groups count: with dmg 10, 7 stacks, ParamTag1 3
    // and ParamTag2 2, 7 / 3 gives 2 groups and the result is 10 + 2 * 2 = 14. Multiplying first
    // would give another number.
    return damage + stacks / seal->ParamTag1 * seal->ParamTag2;
}

float ArmorDwarfScript::OnAction(Step) {
    if (WaitDestroy) return 0.1f;
    // The stacks are counted as the action starts, not when the blow lands 0.2 s later; strikeRun
    // picks the result up from realDmg. The x is likewise fixed here.
    realDmg = StrikeDamage();
    play(attackClip, 0.7f);
    if (anim) anim->SetTrigger("attack");
    engine::StartRoutine(this, strikeRun(transform()->position().x));
    return 1;
}

// The blow lands 0.2 s in, together with the effect, which runs 0.6 s more. That makes 0.8 s,
// inside the 1 s OnAction returns.
engine::Routine ArmorDwarfScript::strikeRun(float x) {
    co_await engine::Seconds(0.2f);
    animOn(effectAnim.get(), true);
    const int damage = realDmg;
    area(x, RangeEnum::Middle, [this, damage](ILife* life) { strike(life, ElementTypeEnum::Fire, damage); });
    co_await engine::Seconds(0.6f);
    // Tested again, since the effect may have gone during the wait.
    if (effectAnim) effectAnim->SetEnabled(false);
}

// ---- chain and ice bow -----------------------------------------------------------------------------

void ShooterPet::Fields(engine::FieldVisitor& v) {
    AreaPet::Fields(v);
    v("dmg", dmg);
    v("bornClip", bornClip);
    v("attackClip", attackClip);
}

void ShooterPet::OnInit() {
    // Hidden and still until Show fades the sprite in and its callback enables the animator.
    AnimationHelper::Hide(render.get());
    if (anim) anim->SetEnabled(false);
}

float ShooterPet::Show() {
    play(bornClip);
    engine::Ref<engine::Animator> a(anim);
    if (render) AnimationHelper::Show(render.get(), 0.5f, 0, 1, [a] {
        if (a) a->SetEnabled(true);
    });
    return 0.5f;
}

float ShooterPet::OnRemove() {
    // The animator stops before the fade, so the sprite fades out on the frame it has reached.
    if (anim) anim->SetEnabled(false);
    fade(false, 0.25f);
    return 0.25f;
}

std::string ShooterPet::GetInfo() { return info({std::to_string(dmg)}); }

float ShooterPet::OnAction(Step) { return WaitDestroy ? 0.1f : shot(); }

float ShooterPet::shot() {
    // Scheduled and forced actions both end up here, so this flag keeps a forced shot from
    // doubling one that has just been fired. A blocked call returns 0.1 and deals nothing.
    if (activing) return 0.1f;
    activing = true;
    play(attackClip, 0.7f);
    if (anim) anim->SetTrigger("shot");
    // The element comes from the subclass; it and the damage are copied so that the later callback
    // uses the values of this shot.
    const ElementTypeEnum element = Element();
    const int damage = dmg;
    area(transform()->position().x, RangeEnum::Small, [this, element, damage](ILife* life) { strike(life, element, damage); });
    engine::StartRoutine(this, cool());
    return 0.5f;
}

engine::Routine ShooterPet::cool() {
    // The lock outlasts the 0.5 that shot returns: a call 0.6 s after a shot is still refused, one
    // after 0.8 s fires.
    co_await engine::Seconds(0.75f);
    activing = false;
}

// ---- stone speaker ---------------------------------------------------------------------------------

void StoneAudioScript::Fields(engine::FieldVisitor& v) {
    AreaPet::Fields(v);
    v("dmg", dmg);
    v("effectPrefab", effectPrefab);
    v("attackClip", attackClip);
}

void StoneAudioScript::OnInit() {
    AnimationHelper::Hide(render.get());
    if (anim) anim->SetEnabled(false);
}

float StoneAudioScript::Show() {
    engine::Ref<engine::Animator> a(anim);
    if (render) AnimationHelper::Show(render.get(), 0.1f, 0, 1, [a] {
        if (a) a->SetEnabled(true);
    });
    // The fade takes only 0.1 s, but the pet still reports 0.5.
    return 0.5f;
}

float StoneAudioScript::OnRemove() {
    // Unlike the other pets here, this one leaves through an animation of its own and not through
    // a fade of the sprite.
    if (anim) anim->SetTrigger("remove");
    return 0.5f;
}

void StoneAudioScript::strikeNow() {
    // The concert relic counts every strike, whether it is active or not.
    if (auto* concert = MarkedSeal<ConcertSealScript>(BATTLE_MANAGER.get())) concert->ActiveOnce();
    engine::Log::Info("run stone audio");
    // The shift of up to 0.2 either way is drawn once per strike, and the same x places both the
    // effect and the hit area, so what is seen matches what is hit.
    const float x = transform()->position().x + BattleServices::GameStreamOf(BATTLE_MANAGER.get()).Range(-0.2f, 0.2f);
    if (anim) anim->SetTrigger("attack");
    play(attackClip);
    ShowVisual(effectPrefab, {x, 0, 0}, 2);
    const int damage = dmg;
    area(x, RangeEnum::Middle, [this, damage](ILife* life) { strike(life, ElementTypeEnum::Mud, damage); });
}

// ---- hanging rock ----------------------------------------------------------------------------------

void HangingRockScript::Fields(engine::FieldVisitor& v) {
    AreaPet::Fields(v);
    v("dmg", dmg);
    v("bigRender", bigRender);
    v("bigAnim", bigAnim);
    v("clip", clip);
}

void HangingRockScript::OnInit() {
    AnimationHelper::Hide(render.get());
    AnimationHelper::Hide(bigRender.get());
    if (anim) anim->SetEnabled(false);
    if (bigAnim) bigAnim->SetEnabled(false);
    // The relic is looked up once, here, so gaining or losing it later does not change a rock that
    // already hangs. It must be active, not just owned.
    RemainsBase* seal = MarkedSeal<FortitudeSmithSealScript>(BATTLE_MANAGER.get());
    isExt = seal && seal->Actived;
}

float HangingRockScript::Show() {
    // Only the sprite appears; the animator stays off until the fall.
    fade(true, 0.5f);
    return 0.5f;
}

float HangingRockScript::OnRemove() {
    if (anim) anim->SetEnabled(false);
    fade(false, 0.25f);
    // The big sprite is only ever shown for an extended rock, so only then does it need to be
    // hidden.
    if (isExt) {
        if (bigAnim) bigAnim->SetEnabled(false);
        if (bigRender) AnimationHelper::Hide(bigRender.get(), 0.25f, 0, 0);
    }
    return 0.25f;
}

std::string HangingRockScript::GetInfo() { return info({std::to_string(dmg)}); }

// The turn it is summoned in it only hangs; it falls at its second.
float HangingRockScript::OnAction(Step) {
    if (WaitDestroy || LiveRound < 2) return 0.1f;
    // The random delay lets rocks that act together land at slightly different moments. At most
    // 0.25 s of delay and 0.9 s of falling make 1.15 s, inside the 1.75 returned below.
    engine::StartRoutine(this, fall(BattleServices::GameStreamOf(BATTLE_MANAGER.get()).Range(0.f, 0.25f)));
    return 1.75f;
}

engine::Routine HangingRockScript::fall(float wait) {
    co_await engine::Seconds(wait);
    play(clip);
    // An extended rock hits a Big area in place of a Middle one; its damage is the same.
    const RangeEnum range = isExt ? RangeEnum::Big : RangeEnum::Middle;
    animOn(anim.get(), true);
    co_await engine::Seconds(0.9f);
    // The big sprite and its animation replace nothing until the fall is over, so they appear at
    // the moment of impact.
    if (isExt) {
        AnimationHelper::Show(bigRender.get());
        animOn(bigAnim.get(), true);
    }
    // From here on OnAction does nothing more. The area's callback does not look at this flag, so
    // the hits of this landing still go through.
    WaitDestroy = true;
    const int damage = dmg;
    area(transform()->position().x, range, [this, damage](ILife* life) { strike(life, ElementTypeEnum::Mud, damage); });
}

// ---- ZhenBing ----------------------------------------------------------------------------------------

void ZhenBingScript::Fields(engine::FieldVisitor& v) {
    AreaPet::Fields(v);
    v("dmg", dmg);
    v("explo", explo);
    v("clip", clip);
    v("showSprites", showSprites);
}

// Keeps the cell on the map: with 10 cells, -1 becomes 0 and 12 becomes 9. The map needs at least
// one cell, as std::clamp requires its lower bound not to exceed the upper.
void ZhenBingScript::SetGrid(int grid) { CurrentGrid = std::clamp(grid, 0, Global::Param_MapGridNum - 1); }

void ZhenBingScript::OnInit() { AnimationHelper::Hide(render.get()); }

float ZhenBingScript::Show() {
    // The explosion stays inactive until blast switches it on.
    if (explo) explo->gameObject()->SetActive(false);
    AnimationHelper::Show(render.get());
    engine::StartRoutine(this, showFrames());
    return 0.5f;
}

engine::Routine ZhenBingScript::showFrames() {
    // The routine walks its own copy, so a change to showSprites between two frames cannot break
    // the loop. The last frame stays on the sprite; up to six frames (0.48 s) fit in the 0.5 that
    // Show returns.
    const std::vector<std::string> frames = showSprites;
    for (const std::string& frame : frames) {
        if (render) render->sprite = frame;
        co_await engine::Seconds(0.08f);
    }
}

float ZhenBingScript::OnRemove() {
    AnimationHelper::Hide(render.get());
    return 0.25f;
}

std::string ZhenBingScript::GetInfo() { return Local::GetLifeLocal(itemKey, true); }

float ZhenBingScript::OnAction(Step) {
    // Like the hanging rock, it lets the round of its summoning pass and acts from its second.
    if (WaitDestroy || LiveRound < 2) return 0.1f;
    engine::StartRoutine(this, blast(BattleServices::GameStreamOf(BATTLE_MANAGER.get()).Range(0.05f, 0.25f)));
    return 1.75f;
}

// Every enemy it reaches takes two separate hits: ice, then light.
void ZhenBingScript::burst() {
    const int damage = dmg;
    // The final true leaves the portal out, which the areas of the other pets here include.
    area(transform()->position().x, RangeEnum::Middle, [this, damage](ILife* life) {
        strike(life, ElementTypeEnum::Ice, damage);
        strike(life, ElementTypeEnum::Light, damage);
    }, true);
}

engine::Routine ZhenBingScript::blast(float wait) {
    co_await engine::Seconds(wait);
    play(clip);
    animOn(explo.get(), true);
    // The sprite fades while the explosion plays, and the burst comes 0.16 s after the explosion
    // starts.
    fade(false, 0.1f);
    co_await engine::Seconds(0.16f);
    burst();
    // Set last, once the burst is registered; the bomb is used up and later scheduled actions
    // return early.
    WaitDestroy = true;
}

// A forced action neither waits for the second round nor spares the bomb. It starts two
// explosions: the extra one bursts after 0.16 s, the regular one after 0.21 to 0.41 s. An enemy
// caught by both takes four hits, 4 * 4 = 16 at the default damage before any modifiers.
void ZhenBingScript::OnForceAction() {
    engine::StartRoutine(this, forcedBlast());
    engine::StartRoutine(this, blast(BattleServices::GameStreamOf(BATTLE_MANAGER.get()).Range(0.05f, 0.25f)));
}

engine::Routine ZhenBingScript::forcedBlast() {
    if (explo) {
        // The extra explosion plays on a copy, because blast needs the original for its own
        // animation a moment later.
        auto* copy = engine::Instantiate(explo.get(), transform());
        copy->transform()->setPosition(explo->transform()->position());
        animOn(copy, true);
    }
    play(clip);
    co_await engine::Seconds(0.16f);
    burst();
}

// ---- frozen core -------------------------------------------------------------------------------------

void FrozenCoreScript::Fields(engine::FieldVisitor& v) {
    AreaPet::Fields(v);
    v("dmg", dmg);
}

int FrozenCoreScript::getStackMax(BattleServices* battleManager) {
    // The relic raises the limit by 2, so a limit of 1 becomes 3.
    return stackMax + (MarkedSeal<StorageBoxSealScript>(battleManager) ? 2 : 0);
}

float FrozenCoreScript::Show() {
    fade(true, 0.5f);
    return 0.5f;
}

float FrozenCoreScript::OnRemove() {
    fade(false, 0.25f);
    return 0.25f;
}

std::string FrozenCoreScript::GetInfo() { return info({std::to_string(dmg)}); }

void FrozenCoreScript::OnTriggerEnter2D(engine::Collider2D* other) {
    ILife* life = other ? other->GetComponent<ILife>() : nullptr;
    if (!life || WaitDestroy) return;
    // A life already listed is not listened to a second time, so one hit gets this core's bonus
    // once.
    for (const auto& t : targets)
        if (t.get() == life) return;
    targets.emplace_back(life);
    // The listener sits on that life's own event, so hits on lives outside the aura are not
    // touched.
    Listen(life, &ILife::OnLocalBeforeDamage, &FrozenCoreScript::beforeDamage);
}

void FrozenCoreScript::OnTriggerExit2D(engine::Collider2D* other) { leave(other ? other->GetComponent<ILife>() : nullptr); }

void FrozenCoreScript::leave(ILife* life) {
    if (!life) return;
    // Also clears entries whose life no longer exists.
    std::erase_if(targets, [life](const engine::Ref<ILife>& t) { return !t || t.get() == life; });
    life->OnLocalBeforeDamage.Remove(this, &FrozenCoreScript::beforeDamage);
}

// Physical and ice hits on every life inside, whoever deals them.
void FrozenCoreScript::beforeDamage(AttackModelPtr& attack, AttackModifyModelPtr&) {
    if (WaitDestroy || !attack) return;
    // The shared attack is changed in place: a physical hit of 6 becomes 26 at the default dmg of
    // 20, while a fire hit stays as it was. Each core listens for itself, so auras that overlap
    // add up.
    if (attack->AttackType == ElementTypeEnum::Physical || attack->AttackType == ElementTypeEnum::Ice) attack->Damage += dmg;
}

// ---- stone thorn ---------------------------------------------------------------------------------------

void StoneThornScript::Fields(engine::FieldVisitor& v) {
    AreaPet::Fields(v);
    v("minDmg", minDmg);
    v("maxDmg", maxDmg);
    v("coll", coll);
    v("showSprites", showSprites);
}

void StoneThornScript::OnInit() {
    Listen(&BattleEvents::OnEnemyHitBackEvent, &StoneThornScript::hitBack);
    // The level has to be set before ShowLevel, which picks the sprite and the collider's width
    // from it.
    level = 1;
    AnimationHelper::Hide(render.get());
    ShowLevel();
}

float StoneThornScript::Show() {
    fade(true, 0.1f);
    return 0.2f;
}

float StoneThornScript::OnRemove() {
    fade(false, 0.25f);
    // Listeners go as the fade starts, so a push during the fade no longer does damage.
    DropListeners();
    return 0.25f;
}

std::string StoneThornScript::GetInfo() { return info({std::to_string(minDmg), std::to_string(maxDmg)}); }

void StoneThornScript::ShowLevel() {
    static constexpr float kWidths[] = {4.44f, 9.32f, 13.5f};
    // The level is capped by the number of frames: with two sprites, level 3 is written back as 2.
    // The inner max keeps the bounds valid when there are no sprites, and the next line keeps the
    // index inside kWidths.
    level = std::clamp(level, 1, std::max(1, static_cast<int>(showSprites.size())));
    level = std::min(level, 3);
    if (render && level <= static_cast<int>(showSprites.size())) render->sprite = showSprites[static_cast<size_t>(level - 1)];
    if (coll) coll->size = {kWidths[level - 1], 0.4f};
}

// A thorn over its limit grows the first one instead, up to level 3.
float StoneThornScript::Overflow(BattleServices* battleManager) {
    PlayerBase* player = battleManager ? battleManager->CurrentPlayer() : nullptr;
    if (!player || !player->PetsManager) return 0;
    // Both the class and the itemKey must match, so a thorn of another item is not grown.
    for (const auto& pet : player->PetsManager->PetList)
        if (auto* thorn = dynamic_cast<StoneThornScript*>(pet.get()); thorn && thorn->itemKey == itemKey) {
            thorn->level = std::min(thorn->level + 1, 3);
            thorn->ShowLevel();
            break;
        }
    return 0;
}

void StoneThornScript::OnTriggerEnter2D(engine::Collider2D* other) {
    auto* enemy = other ? other->GetComponent<EnemyBase>() : nullptr;
    if (!enemy) return;
    // Enemies are remembered by instance key and not by pointer, so an entry left by an enemy that
    // is gone is never followed.
    if (std::find(targetList.begin(), targetList.end(), enemy->LifeInstanceKey) == targetList.end())
        targetList.push_back(enemy->LifeInstanceKey);
}

void StoneThornScript::OnTriggerExit2D(engine::Collider2D* other) {
    auto* enemy = other ? other->GetComponent<EnemyBase>() : nullptr;
    if (enemy) std::erase(targetList, enemy->LifeInstanceKey);
}

// From 5 % to 30 % of the maximum hit points, 1.5 % a cell pushed.
int StoneThornScript::PushDamage(int range, int hpMax) {
    // Up to 3 cells give the floor of 5 % (3 * 1.5 is 4.5), and 20 or more the cap of 30 %. A push
    // of 10 cells on 200 hit points does 15 %, which is 30. The limits are fixed here; minDmg and
    // maxDmg feed only the text, so a change must be made in both places.
    const float rate = std::min(std::max(static_cast<float>(range) * 1.5f, 5.f), 30.f);
    return GameNumbers::ToInt(rate * static_cast<float>(hpMax) / 100);
}

void StoneThornScript::hitBack(EnemyBase* enemy, int range) {
    if (!enemy || range <= 0 || !BATTLE_MANAGER) return;
    // Only an enemy listed as inside the trap when the event arrives is hurt.
    if (std::find(targetList.begin(), targetList.end(), enemy->LifeInstanceKey) == targetList.end()) return;
    auto attack = std::make_shared<AttackModel>();
    attack->AttackSource = gameObject();
    attack->PetSource = this;
    attack->AttackType = ElementTypeEnum::Mud;
    attack->Damage = PushDamage(range, enemy->HPMax);
    // The one setting strike has no parameter for, which is why the attack is put together here.
    attack->PlayDefaultWound = false;
    BATTLE_MANAGER->HitLife(enemy, attack, nullptr);
}

// The shared bases are abstract and have no line here; a new concrete pet needs one of its own.
ENGINE_REGISTER_COMPONENT(ArmorDwarfScript);
ENGINE_REGISTER_COMPONENT(ChainScript);
ENGINE_REGISTER_COMPONENT(IceBowScript);
ENGINE_REGISTER_COMPONENT(StoneAudioScript);
ENGINE_REGISTER_COMPONENT(HangingRockScript);
ENGINE_REGISTER_COMPONENT(ZhenBingScript);
ENGINE_REGISTER_COMPONENT(FrozenCoreScript);
ENGINE_REGISTER_COMPONENT(StoneThornScript);
