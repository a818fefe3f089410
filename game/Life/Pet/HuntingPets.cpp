/*
 * Gives each hunting pet its life cycle: OnInit hides or mutes its parts, Show brings it in, and
 * OnRemove or its own routine takes it out. Pets that strike on their turn pick enemies through
 * BATTLE_MANAGER from OnAction, the death star and the mana cannon answer battle events they
 * subscribe to with Listen, and the runners start a coroutine in Show and do damage through their
 * collider. Hits go out through PlayerStrike or the inherited strike. WaitDestroy marks a pet on
 * its way out and keeps several of them from starting a new attack, while shatter and blowRun test
 * BATTLE_MANAGER again after waiting.
 */
#include "Life/Pet/HuntingPets.h"

#include <algorithm>
#include <memory>

#include "Buff/StatusBuffs.h"
#include "Common/AnimationHelper.h"
#include "Common/Global.h"
#include "Core/GameObjectAudioHelper.h"
#include "Data/Local.h"
#include "Effect/PetEffects.h"
#include "Item/Remains/MarkerSeals.h"
#include "Model/Battle/AttackModels.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Item/BulletBase.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PetsManagerScript.h"
#include "Model/Life/PlayerBase.h"
#include "Model/Life/SpellBookPetBase.h"
#include "engine/audio/Audio.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"

namespace {
// A strike of the pet that names the character as its life source.
void PlayerStrike(PetBase* pet, ILife* target, ElementTypeEnum element, int damage) {
    // A missing battle or target ends the strike here, so callers can pass either without a check.
    // The pet is named twice, as game object and as PetSource, while the life source is the
    // current player.
    BattleServices* battle = pet->BATTLE_MANAGER.get();
    if (!battle || !target) return;
    auto attack = std::make_shared<AttackModel>();
    attack->LifeSource = battle->CurrentPlayer();
    attack->AttackSource = pet->gameObject();
    attack->PetSource = pet;
    attack->AttackType = element;
    attack->Damage = damage;
    battle->HitLife(target, attack, nullptr);
}

// Adds up CurrentDamage, leaving out null entries and bullets marked for removal: 5, 8 and a
// marked 10 give 13. An empty pool gives 0, so a caller that needs a real hit sets its own
// minimum. The battle must not be null.
int PoolDamage(BattleServices* battle) {
    int sum = 0;
    for (const auto& bullet : battle->BulletPool())
        if (bullet && !bullet->WaitRemoveAtTemplate()) sum += bullet->CurrentDamage;
    return sum;
}

// The cell goes to GetGrid unchecked, so callers clamp it to the lane first.
float CellX(BattleServices* battle, int cell) { return battle ? battle->GetGrid(cell).GridCenterPos.x : 0; }
}  // namespace

// ---- frozen guard ------------------------------------------------------------------------------------

void FrozenGuardScript::Fields(engine::FieldVisitor& v) {
    // The visitor receives each field under the string given here, odd spellings included, so
    // changing a string changes the key it sees.
    AreaPet::Fields(v);
    v("dmg", dmg);
    v("targetNum", targetNum);
    v("removeRate", removeRate);
    v("leasrPos", leasrPos);
    v("linePrefab", linePrefab);
}

void FrozenGuardScript::OnInit() {
    if (anim) anim->SetEnabled(false);
}

float FrozenGuardScript::Show() {
    animOn(anim.get(), true);
    return 0.5f;
}

float FrozenGuardScript::OnRemove() {
    if (anim) anim->SetTrigger("remove");
    return 0.75f;
}

std::string FrozenGuardScript::GetInfo() {
    return info({std::to_string(targetNum), std::to_string(dmg), std::to_string(removeRate)});
}

// A fresh pick for every beam, so one enemy may take several.
float FrozenGuardScript::Active() {
    // With nobody able to act, the volley is skipped and the short 0.1 is returned in place of
    // 0.5.
    if (WaitDestroy || !BATTLE_MANAGER || BATTLE_MANAGER->EnemyCanOperateCount() == 0) return 0.1f;
    const engine::Vector3 from = leasrPos ? leasrPos->transform()->position() : transform()->position();
    for (int i = 0; i < targetNum; ++i) {
        EnemyBase* enemy = BATTLE_MANAGER->GetRandomCanOperateEnemy(nullptr);
        // An earlier beam may have felled the last enemy able to act, so the pick can come back
        // empty in mid-volley.
        if (!enemy) break;
        // The end point is worked out and the beam drawn before the hit, so the picture does not
        // depend on the enemy surviving it.
        engine::Vector3 to = enemy->transform()->position();
        to.y += enemy->GetCenterY();
        FromTemplateOrBare<FrozenGuardLineEffectScript>(linePrefab ? linePrefab->gameObject() : nullptr, "FrozenGuardLine")
            ->Init(from, to, BATTLE_MANAGER.get());
        PlayerStrike(this, enemy, ElementTypeEnum::Ice, dmg);
    }
    return 0.5f;
}

// ---- ice princess --------------------------------------------------------------------------------------

void IcePrincessScript::Fields(engine::FieldVisitor& v) {
    AreaPet::Fields(v);
    v("dmg", dmg);
    v("showAnim", showAnim);
    v("hideAnim", hideAnim);
    v("effectAnim", effectAnim);
    v("bornClip", bornClip);
    v("attackClip", attackClip);
}

void IcePrincessScript::OnInit() {
    AnimationHelper::Hide(render.get());
    // The three animators take turns: showAnim starts in Show, anim when the fade-in ends, and
    // hideAnim in OnRemove.
    for (engine::Animator* a : {anim.get(), showAnim.get(), hideAnim.get()})
        if (a) a->SetEnabled(false);
    // This object serves as the template for shatter, which switches on each copy it makes.
    if (effectAnim) effectAnim->SetActive(false);
}

float IcePrincessScript::Show() {
    play(bornClip);
    animOn(showAnim.get(), true);
    if (anim) anim->gameObject()->SetActive(true);
    // The fade ends after Show has returned, so the callback keeps its own Ref to the animator and
    // tests it before use.
    engine::Ref<engine::Animator> a(anim);
    if (render) AnimationHelper::Show(render.get(), 0.5f, 0, 1, [a] {
        if (a) a->SetEnabled(true);
    });
    return 0.5f;
}

float IcePrincessScript::OnRemove() {
    fade(false, 0.25f);
    animOn(hideAnim.get(), true);
    return 0.5f;
}

std::string IcePrincessScript::GetInfo() { return info({std::to_string(dmg)}); }

float IcePrincessScript::OnAction(Step) {
    if (WaitDestroy) return 0.1f;
    // The hits land 0.8 seconds into the routine, within the 1 returned below.
    engine::StartRoutine(this, shatter());
    return 1;
}

// Twice the frozen stacks of each frozen enemy; one whose stacks ran out is spared.
engine::Routine IcePrincessScript::shatter() {
    play(attackClip, 0.7f);
    if (anim) anim->SetTrigger("attack");
    co_await engine::Seconds(0.8f);
    // Enemies and stacks are read only after the wait, so one frozen during the wind-up is hit as
    // well. The battle may have gone by then.
    if (!BATTLE_MANAGER) co_return;
    for (EnemyBase* enemy : BATTLE_MANAGER->EnemyList()) {
        if (!enemy || enemy->IsDead) continue;
        // Only the first frozen buff counts, and an enemy without one keeps 0 and is skipped with
        // those that ran out. The number is copied before the strike, so changes to the buff
        // during the hit cannot alter the damage: 3 stacks give 6.
        int stack = 0;
        for (const auto& buff : enemy->Buffs)
            if (dynamic_cast<FrozenBuffScript*>(buff.get())) {
                stack = buff->Stack;
                break;
            }
        if (stack <= 0) continue;
        if (effectAnim) {
            auto* shown = engine::Instantiate(effectAnim.get(), enemy->GroundPos());
            shown->SetActive(true);
            engine::Destroy(shown, 2);
        }
        PlayerStrike(this, enemy, ElementTypeEnum::Ice, 2 * stack);
    }
}

// ---- lurking demon -------------------------------------------------------------------------------------

void LurkingDemonScript::Fields(engine::FieldVisitor& v) {
    AreaPet::Fields(v);
    v("attackEffect", attackEffect);
    v("clip", clip);
}

void LurkingDemonScript::OnInit() {
    if (anim) anim->SetEnabled(false);
    if (attackEffect) attackEffect->SetActive(false);
}

float LurkingDemonScript::Show() {
    if (anim) {
        anim->gameObject()->SetActive(true);
        anim->SetEnabled(true);
    }
    return 0.5f;
}

float LurkingDemonScript::OnRemove() {
    if (anim) anim->SetEnabled(false);
    fade(false, 0.25f);
    return 0.25f;
}

// As strong as the first loaded bullet.
float LurkingDemonScript::blow() {
    // Null entries in the magazine are passed over. With no player or no bullet the demon neither
    // animates nor starts a routine, and returns 0.1.
    PlayerBase* player = BATTLE_MANAGER ? BATTLE_MANAGER->CurrentPlayer() : nullptr;
    BulletBase* first = nullptr;
    if (player)
        for (const auto& bullet : player->Magazine)
            if (bullet) {
                first = bullet.get();
                break;
            }
    if (!first) return 0.1f;
    if (anim) anim->SetTrigger("shot");
    // The damage is handed over as a number, because the bullet may be changed or gone once
    // blowRun has waited its half second.
    engine::StartRoutine(this, blowRun(first->CurrentDamage));
    return 1;
}

engine::Routine LurkingDemonScript::blowRun(int damage) {
    play(clip);
    co_await engine::Seconds(0.5f);
    // One burst appears at the demon itself, however many enemies are hit.
    if (attackEffect) {
        auto* shown = engine::Instantiate(attackEffect.get(), transform()->position());
        shown->SetActive(true);
        engine::Destroy(shown, 2);
    }
    if (!BATTLE_MANAGER) co_return;
    for (EnemyBase* enemy : BATTLE_MANAGER->EnemyList()) {
        // Only the far half of the lane is in reach. With 10 cells the bound is 5, so cells 5 to 9
        // are hit; with 9 cells integer division makes it 4.
        if (!enemy || !enemy->CanOperate() || enemy->CurrentGrid.GridIndex < Global::Param_MapGridNum / 2) continue;
        strike(enemy, ElementTypeEnum::Physical, damage);
        enemy->Pull(0.1f, 3);
    }
}

// ---- death star ------------------------------------------------------------------------------------------

void DeathStarScript::Fields(engine::FieldVisitor& v) {
    AreaPet::Fields(v);
    v("effectPrefab", effectPrefab);
    v("clip", clip);
}

void DeathStarScript::OnInit() {
    if (anim) anim->SetEnabled(false);
    // Paired with DropListeners in OnRemove.
    Listen(&BattleEvents::OnEnemyDead, &DeathStarScript::enemyDead);
}

float DeathStarScript::Show() {
    play(clip);
    animOn(anim.get(), true);
    return 1;
}

// The star stays through the other round actions, and also while there is no battle.
bool DeathStarScript::OnCheckRemove() {
    return BATTLE_MANAGER && BATTLE_MANAGER->GetCurrentRoundAction() == RoundTypeEnum::EliminateRound;
}

float DeathStarScript::OnRemove() {
    // Listeners go first, so an enemy dying during the star's own death animation no longer sets
    // off a strike.
    DropListeners();
    if (anim) anim->SetTrigger("Dead");
    return 0.75f;
}

std::string DeathStarScript::GetInfo() { return Local::GetLifeLocal(itemKey, false); }

void DeathStarScript::enemyDead(EnemyBase*) { Strike(); }

// Deaths it causes strike again, nested within the battle's hit-depth guard.
void DeathStarScript::Strike() {
    if (WaitDestroy || !BATTLE_MANAGER || BATTLE_MANAGER->EnemyList().empty()) return;
    if (anim) anim->SetTrigger("Attack");
    // Targets are settled before the first hit, because a kill may change the enemy list. The raw
    // pointers in able are used only up to that point; the Refs carry the choice through the hits.
    std::vector<engine::Ref<EnemyBase>> targets;
    std::vector<EnemyBase*> able;
    for (EnemyBase* e : BATTLE_MANAGER->EnemyList())
        if (e && e->CanOperate()) able.push_back(e);
    // A lower grid index is nearer. The stable sort keeps list order within a cell, which settles
    // who makes the cut: of ten able enemies, the last two in this order are left out.
    std::stable_sort(able.begin(), able.end(),
                     [](EnemyBase* a, EnemyBase* b) { return a->CurrentGrid.GridIndex < b->CurrentGrid.GridIndex; });
    if (able.size() > 8) able.resize(8);
    for (EnemyBase* e : able) targets.emplace_back(e);
    for (const auto& enemy : targets) {
        if (!enemy) continue;
        FromTemplateOrBare<DeathStarEffectScript>(effectPrefab ? effectPrefab->gameObject() : nullptr, "DeathStar")
            ->Init(gameObject(), enemy.get());
        // Two percent of the target's maximum health, cut to a whole number and at least 1: 340
        // gives 6, and 30 gives 0.6, which becomes 1.
        PlayerStrike(this, enemy.get(), ElementTypeEnum::Dark,
                     std::max(1, static_cast<int>(2.f * static_cast<float>(enemy->HPMax) / 100)));
    }
}

// Takes only itemKey from this instance and looks for a star of the same key already among the
// player's pets. The first one not leaving strikes, and returning at once means the pet list is
// not walked further after that strike. Without one the result is 0.1.
float DeathStarScript::Overflow(BattleServices* battleManager) {
    PlayerBase* player = battleManager ? battleManager->CurrentPlayer() : nullptr;
    if (player && player->PetsManager)
        for (const auto& pet : player->PetsManager->PetList)
            if (auto* star = dynamic_cast<DeathStarScript*>(pet.get()); star && !star->WaitDestroy && star->itemKey == itemKey) {
                star->Strike();
                return 0;
            }
    return 0.1f;
}

// ---- mana cannon -------------------------------------------------------------------------------------------

void ManaCannonScript::Fields(engine::FieldVisitor& v) {
    AreaPet::Fields(v);
    v("effectPrefab", effectPrefab);
}

void ManaCannonScript::OnInit() {
    if (anim) anim->SetEnabled(false);
    Listen(&BattleEvents::OnPetAction, &ManaCannonScript::petAction);
}

float ManaCannonScript::Show() {
    if (anim) {
        anim->gameObject()->SetActive(true);
        anim->SetEnabled(true);
    }
    return 0.5f;
}

float ManaCannonScript::OnRemove() {
    DropListeners();
    if (anim) anim->SetEnabled(false);
    fade(false, 0.25f);
    return 0.25f;
}

void ManaCannonScript::petAction(PetBase* pet, bool) {
    // The chance is drawn only after the pet proves to be a spell book, so other pets' actions use
    // up no roll.
    if (dynamic_cast<SpellBookPetBase*>(pet) && Chance(10)) fire();
}

void ManaCannonScript::fire() {
    // The blast has no target, and its damage must be set before Run starts it. The amount is
    // fixed and takes nothing from the bullets.
    auto* blast = SpawnEffect(effectPrefab, nullptr);
    blast->lightDmg = 500;
    blast->Run(0);
}

// ---- the runners ----------------------------------------------------------------------------------------------

void RunningPet::Fields(engine::FieldVisitor& v) {
    AreaPet::Fields(v);
    v("dmg", dmg);
    v("coll", coll);
}

void RunningPet::OnInit() {
    // The collider stays off until the run opens it, so a hidden pet cannot hit anything.
    switchColl(false);
    AnimationHelper::Hide(render.get());
}

void RunningPet::switchColl(bool on) {
    if (coll) coll->SetEnabled(on);
}

// Not filtered by kind: the physics layers decide what it meets.
void RunningPet::OnTriggerEnter2D(engine::Collider2D* other) {
    ILife* life = other ? other->GetComponent<ILife>() : nullptr;
    // Objects without an ILife are ignored, and a contact reported after the collider was switched
    // off does no damage.
    if (life && coll && coll->enabled()) strike(life, Element(), dmg);
}

void GuardianDragonScript::Fields(engine::FieldVisitor& v) {
    RunningPet::Fields(v);
    v("clip", clip);
}

// Its damage is fixed as it appears.
float GuardianDragonScript::Show() {
    if (BATTLE_MANAGER) {
        // Sixty percent of the pool, rounded down and at least 1: a pool of 17 gives 10, an empty
        // one gives 1.
        dmg = std::max(1, static_cast<int>(0.6f * static_cast<float>(PoolDamage(BATTLE_MANAGER.get()))));
        const MapGridModel start = BATTLE_MANAGER->GetGrid(0);
        transform()->setPosition({start.GridCenterPos.x, start.GridCenterPos.y, 0});
    }
    canRemove = false;
    fade(true, 0.1f);
    engine::StartRoutine(this, run());
    return 0.1f;
}

// Clearing the reference makes a second call harmless, which matters because run stops the sound
// both when the flight ends and after its wait.
void GuardianDragonScript::stopSound() {
    if (audio) audio->Stop();
    audio = nullptr;
}

engine::Routine GuardianDragonScript::run() {
    if (clip) audio = GameObjectAudioHelper::PlayClipOneShot(this, clip);
    switchColl(true);
    // The flight goes 20 units past the centre of the last cell, so the dragon does not stop on
    // the lane.
    const MapGridModel end = BATTLE_MANAGER ? BATTLE_MANAGER->GetGrid(Global::Param_MapGridNum - 1) : MapGridModel{};
    engine::Ref<GuardianDragonScript> self(this);
    engine::Tween::Move(this, {end.GridCenterPos.x + 20, end.GridCenterPos.y, 0}, 2.5f).OnComplete([self] {
        if (!self) return;
        self->fade(false, 0.1f);
        self->stopSound();
    });
    // Covers the 2.5 seconds of flight and the 0.1 second fade; a shorter wait would release the
    // pet while it is still visible.
    co_await engine::Seconds(2.6f);
    stopSound();
    WaitDestroy = true;
    canRemove = true;
    switchColl(false);
}

void SawBladeScript::Fields(engine::FieldVisitor& v) {
    RunningPet::Fields(v);
    v("hitTimes", hitTimes);
    v("step", step);
    v("showSprites", showSprites);
    v("runSprites", runSprites);
    v("hideSprites", hideSprites);
    v("attackClip", attackClip);
}

void SawBladeScript::SetGrid(int grid) {
    // Out-of-range cells are pulled to the nearest end: on 10 cells, -1 becomes 0 and 12 becomes
    // 9.
    CurrentGrid = std::clamp(grid, 0, Global::Param_MapGridNum - 1);
    transform()->setPosition({CellX(BATTLE_MANAGER.get(), CurrentGrid), 0, 0});
}

float SawBladeScript::Show() {
    canRemove = false;
    RemainsBase* seal = MarkedSeal<EnergizeSealScript>(BATTLE_MANAGER.get());
    if (seal && seal->Actived) {
        // The relic changes the fields themselves, so a second Show would add its bonus again.
        // ParamTag2 is a percentage of step, rounded down: 30 on a step of 4 adds 1.
        hitTimes += seal->ParamTag1;
        step += static_cast<int>(static_cast<float>(seal->ParamTag2) / 100 * static_cast<float>(step));
    }
    engine::StartRoutine(this, run());
    return static_cast<float>(showSprites.size()) * 0.08f;
}

engine::Routine SawBladeScript::run() {
    fade(true, 0.1f);
    // Loops over a copy, because the routine is suspended between frames and a change to the
    // member would otherwise invalidate the loop.
    for (const std::string& frame : std::vector<std::string>(showSprites)) {
        if (render) render->sprite = frame;
        co_await engine::Seconds(0.08f);
    }
    constexpr float kRunFrame = 0.0835f;
    // The count is read afresh on each pass, so ChangeHitTimes can lengthen or shorten a run
    // already under way.
    while (hitTimes > 0) {
        // With step 4 on 10 cells, passes from cell 0 end on 4, 8 and 9; any further pass saws in
        // place on the last cell.
        CurrentGrid = std::min(CurrentGrid + step, Global::Param_MapGridNum - 1);
        const std::vector<std::string> frames = runSprites;
        // The move lasts exactly as long as the frames: six of them take about 0.5 seconds.
        engine::Tween::MoveX(this, CellX(BATTLE_MANAGER.get(), CurrentGrid), static_cast<float>(frames.size()) * kRunFrame);
        for (size_t i = 0; i < frames.size(); ++i) {
            if (render) render->sprite = frames[i];
            if (i == 0) {
                play(attackClip);
                switchColl(true);
            }
            // The blade cuts only during the first two frames of a pass, about 0.17 seconds.
            if (i == 2) switchColl(false);
            co_await engine::Seconds(kRunFrame);
        }
        --hitTimes;
    }
    // Marked as leaving before the hide frames, but removable only after them, so the closing
    // animation is played out.
    WaitDestroy = true;
    for (const std::string& frame : std::vector<std::string>(hideSprites)) {
        if (render) render->sprite = frame;
        co_await engine::Seconds(0.08f);
    }
    AnimationHelper::Hide(render.get());
    canRemove = true;
}

// RunningPet is not registered: its Element is pure virtual, so it cannot be created by itself.
ENGINE_REGISTER_COMPONENT(FrozenGuardScript);
ENGINE_REGISTER_COMPONENT(IcePrincessScript);
ENGINE_REGISTER_COMPONENT(LurkingDemonScript);
ENGINE_REGISTER_COMPONENT(DeathStarScript);
ENGINE_REGISTER_COMPONENT(ManaCannonScript);
ENGINE_REGISTER_COMPONENT(GuardianDragonScript);
ENGINE_REGISTER_COMPONENT(SawBladeScript);
