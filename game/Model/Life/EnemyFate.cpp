// What moves an enemy against its will and how it leaves play: push, pull, death with its drops,
// the dead rush and the death explosion.
#include <algorithm>
#include <cmath>

#include "Common/GameNumbers.h"
#include "Common/Global.h"
#include "Core/GameManager.h"
#include "Core/GameObjectAudioHelper.h"
#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Effect/LifeFeedbackEffects.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PlayerBase.h"
#include "Model/Life/StatusViews.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tween.h"

namespace {
// The farthest cell a push can reach; an enemy already there is not moved.
constexpr int kLastCell = Global::Param_MapGridNum - 1;

// Level S is left out on purpose of its callers: SetDrop gives it its own energy, and
// deathSequence adds it to the strong shake by a separate test.
bool IsBigBoss(LifeLevelEnum level) { return level == LifeLevelEnum::SS || level == LifeLevelEnum::SSR; }
}  // namespace

// Lets the battle modify the sum of both ranges before the push. DirectHitBack enters at the
// two-argument overload and so skips this modifier.
void EnemyBase::HitBack(float time, int gridRange, int extra) {
    const int range = BATTLE_MANAGER ? BATTLE_MANAGER->OnEnemyHitBackModify(this, gridRange + extra) : gridRange + extra;
    if (range > 0) HitBack(time, range);
}

void EnemyBase::HitBack(float time, int gridRange) {
    int range = gridRange;
    // Listeners may change the range, and 0 or less cancels the push. The event is raised even
    // when the enemy stands on the last cell.
    OnLocalHitBack.Raise(this, range);
    if (range <= 0 || CurrentGrid.GridIndex == kLastCell || !BATTLE_MANAGER) return;
    if (HitBackID >= 0) engine::Tween::Cancel(HitBackID);
    // The battle hears the range before it is cut at the last cell: a push of 3 from one cell
    // short of the end reports 3 and moves 1.
    BATTLE_MANAGER->OnEnemyHitBack(this, range);
    moveToCell(BATTLE_MANAGER->GetGrid(std::min(CurrentGrid.GridIndex + range, kLastCell)), time);
}

void EnemyBase::Pull(float time, int gridRange) {
    const int range = BATTLE_MANAGER ? BATTLE_MANAGER->OnEnemyPullModify(this, gridRange) : gridRange;
    if (range <= 0) return;
    Log("pull range:" + std::to_string(range));
    PullBack(time, range);
}

void EnemyBase::PullBack(float time, int gridRange) {
    // No pull brings an enemy closer than cell 5.
    if (CurrentGrid.GridIndex < 6 || !BATTLE_MANAGER) return;
    if (HitBackID >= 0) engine::Tween::Cancel(HitBackID);
    int target = CurrentGrid.GridIndex - gridRange;
    // From cell 8 a pull of 2 ends at 6, while pulls of 3 or 10 both end at 5.
    if (target < 6) target = 5;
    moveToCell(BATTLE_MANAGER->GetGrid(target), time);
}

void EnemyBase::moveToCell(const MapGridModel& cell, float time) {
    // The cell changes at once while the sprite still slides, so CheckAttack already judges range
    // by the destination.
    CurrentGrid = cell;
    engine::Ref<EnemyBase> self(this);
    auto tween = engine::Tween::MoveX(this, cell.GetPlacablePos().x, time).SetEase(engine::Ease::OutExpo);
    HitBackID = tween.id();
    const int id = HitBackID;
    // The handle covers an enemy destroyed before the tween ends. The id check keeps an older
    // tween from clearing the id of a newer one, which could then no longer be cancelled.
    tween.OnComplete([self, id] {
        if (self && self->HitBackID == id) self->HitBackID = -1;
    });
}

float EnemyBase::SetDead() {
    // A death during the enemies' phase has to end this enemy's turn, or the phase would wait for
    // it. The turn's own later report is dropped by reportTurn.
    if (BATTLE_MANAGER && BATTLE_MANAGER->CurrentStep == Step::EnemyRun) {
        Log("tag3");
        finishActionDelay(0);
    }
    // Set before NotifyDead, so code reached from there sees a dead enemy and further damage is
    // ignored.
    IsDead = true;
    if (BATTLE_MANAGER) BATTLE_MANAGER->NotifyDead(this);
    HideComponent();
    engine::StartRoutine(this, deathSequence());
    SetDrop();
    return 1;
}

engine::Routine EnemyBase::deathSequence() {
    if (BATTLE_MANAGER) BATTLE_MANAGER->Shake(Level == LifeLevelEnum::S || IsBigBoss(Level) ? 3 : 1);
    TintSprite(Global::DeadColor);
    co_await engine::Seconds(0.1);
    // Scaling to zero hides the enemy but keeps its object, which the effect and the sound still
    // use.
    transform()->setLocalScale({0, 0, 0});
    DeathEffectScript::Create()->Init(this);
    if (MainBackManager* back = MainBackHelper::FindMainBack())
        GameObjectAudioHelper::PlayClipOneShot(this, back->GetEnemyDeadClip(Level), 1.f);
}

void EnemyBase::SetDrop() {
    if (!BATTLE_MANAGER) return;
    float chance = BATTLE_MANAGER->CheckDeleteDropRate(DeleteDropRate);
    // A chance of 0.15 becomes 0.2025 with the talent. The draw comes from the battle's Game
    // stream, so adding or removing one here shifts later gameplay draws.
    if (GameManager::Instance().CheckPlayerTalent(5)) chance += chance * 0.35f;
    if (BATTLE_MANAGER->Streams.Game.Range(0.f, 1.f) <= chance) BATTLE_MANAGER->AddDeleteTimes(1, gameObject());
    // In the covered part a big boss gives 17 instead of 20.
    int energy = Level == LifeLevelEnum::S ? 6 : IsBigBoss(Level) ? 20 : 2;
    // Deaths inside the world mask's covered part give less.
    if (const std::optional<int> mask = BATTLE_MANAGER->WorldMaskCurrentGrid(); mask && CurrentGrid.GridIndex >= *mask)
        energy = GameNumbers::ToInt(static_cast<float>(energy) * 0.85f);
    BATTLE_MANAGER->AddBlacksmithEnergy(energy, this);
}

// Unlike SetDead and ActiveDeadExplosion, this way out gives no drops.
float EnemyBase::ActiveDeadRush() {
    IsDead = true;
    if (BATTLE_MANAGER) BATTLE_MANAGER->NotifyDead(this);
    HideComponent();
    FadeRenderers(0, 0.1f);
    auto* rush = DeadRushEffectScript::Create();
    rush->Init(BATTLE_MANAGER.get(), BATTLE_MANAGER ? BATTLE_MANAGER->CurrentPlayer() : nullptr, this);
    return rush->Run();
}

int EnemyBase::GetDeadRushDmg() {
    // Damage grows more slowly than the remaining hit points: 100 give about 15, and doubling them
    // adds some 38 percent. For a big boss the factor is 0.4 at wave 0 and 1.2 at wave 2. The
    // result is at least 1, even at 0 hit points.
    double v = 1.77 * std::pow(static_cast<double>(std::max(HP, 0)), 0.467);
    if (IsBigBoss(Level)) v *= 0.4 * ((BATTLE_MANAGER ? BATTLE_MANAGER->CurrentWave() : 0) + 1);
    return GameNumbers::ToInt(std::max(v, 1.0));
}

float EnemyBase::ActiveDeadExplosion() {
    IsDead = true;
    if (BATTLE_MANAGER) BATTLE_MANAGER->NotifyDead(this);
    HideComponent();
    SetDrop();
    FadeRenderers(0, 0.1f);
    auto* explosion = DeathExplosionScript::Create();
    explosion->Init(BATTLE_MANAGER.get(), this);
    return explosion->Run();
}

void EnemyBase::HideComponent() {
    if (coll) coll->SetEnabled(false);
    if (Status) Status->gameObject()->SetActive(false);
}

// The five seconds leave time for the death routine, which runs on this object.
void EnemyBase::DestroySelf() { engine::Destroy(gameObject(), 5.f); }
