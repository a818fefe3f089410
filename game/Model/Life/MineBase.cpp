/*
 * Runs the life of a mine from its born frames through an idle loop to one of two ends. SetDead
 * plays the kill frames and hands out the reward, while ActiveDeadRush plays the leave frames and
 * gives none. Show and both ends start their animation and return at once with its length, so the
 * caller knows how long to wait.
 */
#include "Model/Life/MineBase.h"

#include <algorithm>

#include "Data/Local.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Item/BulletBase.h"
#include "Model/Life/PlayerBase.h"
#include "Model/Life/StatusViews.h"
#include "engine/core/Fields.h"

void MineBase::InitData(int& actionPoint, float& hpRate, int& attackRange, float& damageRate, LifeLevelEnum& level) {
    actionPoint = 0;
    // Only the hit point rate comes from the concrete mine; action points, attack range and damage
    // rate stay 0.
    InitMineData(hpRate);
    attackRange = 0;
    damageRate = 0;
    level = LifeLevelEnum::E;
}

std::string MineBase::GetName() { return Local::GetEnemyLocal(LifeKey, false); }
std::string MineBase::GetInfo() { return Local::GetEnemyLocal(LifeKey, true); }

float MineBase::framesTime(const std::vector<std::string>& frames) const {
    // 10 frames at an animSpeed of 0.05 give 0.5 + 0.1 = 0.6 seconds. An empty list still gives
    // 0.1.
    return animSpeed * static_cast<float>(frames.size()) + 0.1f;
}

void MineBase::OnChangeLifeStatus(LifeActionEnum action) {
    switch (action) {
        case LifeActionEnum::Sleep: startLoop(loop(&idleSprites, LifeActionEnum::Sleep, "idleSprites", false)); break;
        case LifeActionEnum::Idle:
        case LifeActionEnum::Walk:
        case LifeActionEnum::Attack:
        // There are no separate frames for walking, attacking or being stunned, so these run the
        // idle loop under the status Idle.
        case LifeActionEnum::Stun: startLoop(loop(&idleSprites, LifeActionEnum::Idle, "idleSprites", false)); break;
        default: break;
    }
}

float MineBase::Show(float) {
    // A mine shows at once, whatever the delay.
    if (Status) Status->Show();
    FadeRenderers(1, 0);
    // No action is current while the born frames play; bornSequence sets Idle once they are
    // through.
    CurrentAction = LifeActionEnum::None;
    startLoop(bornSequence());
    return framesTime(bornSprites);
}

engine::Routine MineBase::bornSequence() {
    co_await once(&bornSprites, "bornSprites");
    ChangeLifeStatus(LifeActionEnum::Idle);
}

float MineBase::SetDead() {
    // A death during the enemies' own step first ends the mine's action with delay 0, before the
    // mine is marked dead.
    if (BATTLE_MANAGER && BATTLE_MANAGER->CurrentStep == Step::EnemyRun) finishActionDelay(0);
    CurrentAction = LifeActionEnum::None;
    IsDead = true;
    if (BATTLE_MANAGER) BATTLE_MANAGER->NotifyDead(this);
    HideComponent();
    startLoop(once(&killSprites, "killSprites"));
    // The elements may be an empty list, so SetMineDrop has to cope with that.
    SetMineDrop(PlayerPoolElements());
    return framesTime(killSprites);
}

float MineBase::ActiveDeadRush() {
    CurrentAction = LifeActionEnum::None;
    IsDead = true;
    if (BATTLE_MANAGER) BATTLE_MANAGER->NotifyDead(this);
    HideComponent();
    startLoop(once(&leaveSprites, "leaveSprites"));
    return framesTime(leaveSprites);
}

engine::Routine MineBase::Attack(std::function<void(float)> finish) {
    // The attack does nothing but report back: after the end of the frame it calls finish with
    // 0.1, so a caller waiting for that call can go on.
    co_await engine::EndOfFrame();
    if (finish) finish(0.1f);
}

std::vector<ElementTypeEnum> MineBase::PlayerPoolElements() const {
    std::vector<ElementTypeEnum> out;
    if (!BATTLE_MANAGER) return out;
    const PlayerBase* player = BATTLE_MANAGER->CurrentPlayer();
    if (!player) return out;
    const auto& pool = BATTLE_MANAGER->BulletPool();
    // In the character's own order; each element once, and only with a bullet of it in the pool.
    for (ElementTypeEnum element : player->usableElementTypes) {
        const bool listed = std::find(out.begin(), out.end(), element) != out.end();
        // With usable elements A, B, A and only A bullets in the pool, the result is just A. Null
        // pool entries are skipped.
        if (!listed && std::any_of(pool.begin(), pool.end(), [element](const auto& b) { return b && b->ElementType == element; }))
            out.push_back(element);
    }
    return out;
}

void MineBase::Fields(engine::FieldVisitor& v) {
    EnemyBase::Fields(v);
    v("idleSprites", idleSprites);
    v("bornSprites", bornSprites);
    v("killSprites", killSprites);
    v("leaveSprites", leaveSprites);
    v("animSpeed", animSpeed);
}
