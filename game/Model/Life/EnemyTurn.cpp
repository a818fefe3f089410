// The enemy's turn: whether it acts, the random start, the walk toward the player paid with action
// points at its move rate, the attack once in range, and the one report of the turn's end.
#include <algorithm>

#include "Model/Battle/BattleServices.h"
#include "Common/GameNumbers.h"
#include "Common/Global.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/MoveRateModel.h"
#include "engine/tween/Tween.h"

bool EnemyBase::CheckAction(Step step) {
    if (CurrentAction == LifeActionEnum::Sleep) {
        ChangeLifeStatus(LifeActionEnum::Idle);
        return false;
    }
    CurrentAP = ActionPoint;
    return OnCheckAction(step);
}

void EnemyBase::RunAction(Step step, FinishCallback finish) {
    FinishAction = std::move(finish);
    ++turn_;
    turnReported_ = false;
    engine::StartRoutine(this, runActionDelay(step));
}

void EnemyBase::finishActionDelay(float delay) { engine::StartRoutine(this, reportAfter(delay, turn_)); }

engine::Routine EnemyBase::reportAfter(float delay, int turn) {
    co_await engine::Seconds(delay);
    reportTurn(turn);
}

void EnemyBase::reportTurn(int turn) {
    // A death reports the turn and the turn's own end reports again: only the first counts, and a
    // report of an older turn never reaches a later phase.
    if (turn != turn_ || turnReported_) return;
    turnReported_ = true;
    FinishCallback finish = FinishAction;
    if (finish) finish(this);
}

bool EnemyBase::CheckAttack() { return AttackRange >= CurrentGrid.GridIndex; }

MoveRateModel EnemyBase::InnerMoveModify(MoveRateModel model) { return model; }

void EnemyBase::setActionPoint(int NewNum, bool changeCurrentAp) {
    if (NewNum <= 0) return;
    ActionPoint = NewNum;
    if (changeCurrentAp) CurrentAP = NewNum;
    MoveRate = static_cast<float>(NewNum) / 250.f;
}

engine::Routine EnemyBase::runActionDelay(Step step) {
    if (step != Step::EnemyRun) co_return;
    MoveRangeOnCurrentRound = 0;
    const float wait = BATTLE_MANAGER ? BATTLE_MANAGER->Streams.Game.Range(0.f, 0.5f) : 0.f;
    co_await engine::Seconds(wait);
    if (!CheckAttack()) co_await Move();
    if (IsDead) {
        Log("tag1");
        finishActionDelay(0);
        co_return;
    }
    if (CheckAttack()) {
        co_await engine::Seconds(0.1);
        // Content may keep the callback past the enemy's life: it holds a handle, not the enemy.
        engine::Ref<EnemyBase> self(this);
        std::function<void(float)> finish = [self](float delay) {
            if (self) self->finishActionDelay(delay);
        };
        co_await Attack(finish);
        co_return;
    }
    Log("tag2");
    finishActionDelay(0);
}

engine::Routine EnemyBase::Move() {
    const int moveAp = Global::Param_EnemyMoveAP;
    auto model = std::make_shared<MoveRateModel>();
    model->OriginMoveRate = model->CurrentMoveRate = MoveRate;
    OnLocalMoveRateChange.Raise(this, model);
    if (!model) model = std::make_shared<MoveRateModel>();
    *model = InnerMoveModify(*model);
    if (BATTLE_MANAGER) BATTLE_MANAGER->EnemyMoveChange(this, model);
    const float rate = model ? model->CurrentMoveRate : MoveRate;
    CurrentAP = GameNumbers::ToInt(rate * static_cast<float>(CurrentAP));
    int walked = 0;
    const int stepCount = std::max(1, BATTLE_MANAGER ? BATTLE_MANAGER->ModifyEnemyStepGrid(MoveStepGrid) : MoveStepGrid);

    while (true) {
        if (CurrentAP <= moveAp || CheckAttack() || IsDead || !BATTLE_MANAGER) {
            ChangeLifeStatus(LifeActionEnum::Idle);
            co_return;
        }
        if (CurrentAction != LifeActionEnum::Walk) ChangeLifeStatus(LifeActionEnum::Walk);
        const float xShift = CurrentGrid.GetXShift(transform()->position().x);
        CurrentGrid = BATTLE_MANAGER->GetGrid(CurrentGrid.GridIndex - 1);
        CurrentAP -= moveAp;
        // A slowed enemy walks at most three times slower than at rate 1, and never over a second a cell.
        float t = rate > 0 ? std::min(MoveSpeed / rate, 3 * MoveSpeed) : 3 * MoveSpeed;
        t = std::min(t, 1.f);
        engine::Tween::MoveX(this, CurrentGrid.GetMoveablePos(xShift).x, t);
        ++MoveRangeOnCurrentRound;
        ++walked;
        if (walked % stepCount == 0) OnMoveStep.Raise(this);
        co_await engine::Seconds(t);
    }
}
