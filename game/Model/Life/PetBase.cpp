/*
 * The turn and leave handling of pets in general, followed by the spell book, a pet that casts
 * when enough bullets have hit. A book listens to battle events from OnInit on: hits go through
 * bulletHit to Charge, and a full charge goes to cast, which throws at targets. WaitDestroy is the
 * shared sign of leaving; it stops charging, forced casts and the idle animation.
 */
#include "Model/Life/PetBase.h"

#include "Common/CodeNames.h"
#include "Core/GameObjectAudioHelper.h"
#include "Data/Local.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Effect/CommonCollEffectScript.h"
#include "Model/Item/BulletBase.h"
#include "Model/Item/ItemCommon.h"
#include "Model/Item/RemainsBase.h"
#include "Model/Life/ILife.h"
#include "Model/Life/SpellBookPetBase.h"
#include "engine/audio/Audio.h"
#include "engine/core/Fields.h"
#include "engine/core/Layers.h"
#include "engine/render/Renderer.h"

// ---- pet -------------------------------------------------------------------------------------------

void PetBase::Fields(engine::FieldVisitor& v) {
    v.Required("itemKey", itemKey);
    v("mainType", mainType);
    v("icon", icon);
    v("stackMax", stackMax);
    v("lifeTagKey", lifeTagKey);
}

void PetBase::Init(BattleServices* battleManager, ILife* parent) {
    gameObject()->layer = engine::Layers::NameToLayer("Pet");
    BATTLE_MANAGER = battleManager;
    Parent = parent;
    // Battle, parent and instance key are in place before OnInit, which may use them.
    ItemInstanceKey = ItemCommon::NewInstanceKey(battleManager);
    OnInit();
}

std::string PetBase::GetName() { return Local::GetLifeLocal(itemKey, false); }

bool PetBase::CheckAction(Step step) { return !WaitDestroy && step == Step::PlayerRun; }

float PetBase::Action(Step step) {
    // The round is counted and the trigger raised before the pet acts, so handlers already see the
    // new LiveRound. ForceAction does not count a round.
    ++LiveRound;
    if (BATTLE_MANAGER) BATTLE_MANAGER->PetActionTrigger(this, false);
    return OnAction(step);
}

void PetBase::ForceAction() {
    if (BATTLE_MANAGER) BATTLE_MANAGER->PetActionTrigger(this, true);
    OnForceAction();
}

float PetBase::Remove() {
    // Marked first, so the pet counts as leaving while OnRemove runs. If that returns 0.5, the
    // object goes after 0.6 seconds and the caller gets 0.5.
    WaitDestroy = true;
    const float delay = OnRemove();
    engine::Destroy(gameObject(), delay + 0.1f);
    return delay;
}

// ---- spell book ------------------------------------------------------------------------------------

namespace {
constexpr float kFrameSeconds = 0.08f;
}

void SpellBookPetBase::Fields(engine::FieldVisitor& v) {
    PetBase::Fields(v);
    v("changeRender", changeRender);
    v("render", render);
    v("changeSprites", changeSprites);
    v("idleSprites", idleSprites);
    v("ballPrefab", ballPrefab);
    v("ballColor", ballColor);
    v("clip1", clip1);
    v("clip2", clip2);
}

int SpellBookPetBase::getStackMax(BattleServices* battleManager) {
    int max = stackMax;
    if (!battleManager) return max;
    // The optional-course seal lets one more book stand.
    for (const auto& relic : battleManager->RemainsList())
        if (relic && relic->Actived && IsExactly(relic.get(), CodeName("OptionalCourseSealScript"))) return max + 1;
    return max;
}

void SpellBookPetBase::OnInit() {
    // Both sprites stay hidden until Show starts the routines that switch them on.
    if (changeRender) changeRender->gameObject()->SetActive(false);
    if (render) render->gameObject()->SetActive(false);
    Listen(&BattleEvents::OnBeforeRoundFinish, &SpellBookPetBase::roundFinish);
    Listen(&BattleEvents::OnBulletBeforeHit, &SpellBookPetBase::bulletHit);
    ChargeMaxTimes = getChargeMaxTimes();
    CurrentChargeTimes = 0;
    activeTimes = 0;
    OnSpellBookInit();
}

void SpellBookPetBase::roundFinish() {
    // Without its listeners the book no longer charges from hits. It stays in its place, but
    // IsStopped lets a newer book take that over.
    DropListeners();
    IsStopped = true;
}

void SpellBookPetBase::bulletHit(BulletBase* bullet, ILife*) { Charge(bullet); }

void SpellBookPetBase::Charge(BulletBase*) {
    if (WaitDestroy) return;
    // With ChargeMaxTimes 3 the first two hits only count and the third casts. A maximum of 1 or
    // less casts on each hit.
    if (++CurrentChargeTimes < ChargeMaxTimes) return;
    // Reset before casting, so a hit that arrives during the cast counts towards the next charge.
    CurrentChargeTimes = 0;
    cast();
}

void SpellBookPetBase::cast() {
    ++activeTimes;
    if (BATTLE_MANAGER) BATTLE_MANAGER->PetActionTrigger(this, false);
    // Held in a local, so the throws of one cast share an index even if a nested cast raises
    // activeTimes.
    const int castIndex = activeTimes;
    for (int i = 0; i < GetCastNum(); ++i) {
        // The target is asked for anew before each throw, and the cast ends early when none is
        // left.
        EnemyBase* target = GetTarget();
        if (!target) break;
        Throw(target, castIndex);
    }
}

void SpellBookPetBase::OnForceAction() {
    if (!WaitDestroy) cast();
}

void SpellBookPetBase::SetDestroy() {
    WaitDestroy = true;
    // This only makes the book invisible; the object itself is not destroyed here.
    if (render) render->color.a = 0;
}

float SpellBookPetBase::Show(bool replaceOld) {
    engine::StartRoutine(this, PageTurn(replaceOld));
    engine::StartRoutine(this, BookAppear(replaceOld));
    // 20 frames give 1.6 seconds. The full count is used even when PageTurn skips the first two.
    return static_cast<float>(changeSprites.size()) * kFrameSeconds;
}

engine::Routine SpellBookPetBase::PageTurn(bool replaceOld) {
    if (!changeRender) co_return;
    changeRender->gameObject()->SetActive(true);
    if (clip1) GameObjectAudioHelper::PlayClipOneShot(this, clip1);
    for (size_t frame = replaceOld ? 0 : 2; frame < changeSprites.size(); ++frame) {
        // Checked again after each wait, since the sprite may have gone in the meantime.
        if (!changeRender) co_return;
        changeRender->sprite = changeSprites[frame];
        // The second sound belongs to frame 18, so a set of 18 frames or fewer never plays it.
        if (frame == 18 && clip2) GameObjectAudioHelper::PlayClipOneShot(this, clip2);
        co_await engine::Seconds(kFrameSeconds);
    }
    if (changeRender) changeRender->gameObject()->SetActive(false);
}

engine::Routine SpellBookPetBase::BookAppear(bool replaceOld) {
    // Frame 12 of the page turning, whichever frame it started from.
    co_await engine::Seconds(replaceOld ? 0.96f : 0.8f);
    if (!render) co_return;
    render->gameObject()->SetActive(true);
    // The check for empty frames matters: without it the loop below would never reach its wait and
    // would hang the game.
    if (WaitDestroy || idleSprites.empty()) co_return;
    while (!WaitDestroy) {
        for (const std::string& frame : idleSprites) {
            if (!render) co_return;
            render->sprite = frame;
            co_await engine::Seconds(kFrameSeconds);
        }
    }
}

void PetBase::RegisterColl(std::function<void(ILife*)> triggerAction, engine::Vector2 pos,
                           RangeEnum range) {
    CommonCollEffectScript::Register(std::move(triggerAction), pos, range);
}
