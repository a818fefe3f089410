// The step machine: the step table, the dispatch of every step and the sub-step barrier.
#include <algorithm>

#include "Battle/Manager/BattleEnemyManager.h"
#include "Battle/Manager/BattleExtraManager.h"
#include "Battle/Manager/BattleHud.h"
#include "Battle/Manager/BattleManager.h"
#include "Battle/Manager/BattlePlayerManager.h"
#include "Battle/Manager/BattleWaveManager.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/time/Time.h"

// Builds the table that nextStepProcess walks. BattleReady leads straight to EnemyReady, so the
// opening round passes through neither WaveStart nor RoundStart. The rows alone loop from
// RoundFinish back to RoundStart; no row leads to WaveFinish or Result, so those steps have to be
// entered by setting CurrentStep elsewhere.
void BattleManager::InitStep() {
    StepList.clear();
    const std::pair<Step, Step> rows[] = {
        {Step::BattleReady, Step::EnemyReady},      {Step::WaveStart, Step::RoundStart},
        {Step::RoundStart, Step::SelectBullet},     {Step::SelectBullet, Step::EnemyReady},
        {Step::EnemyReady, Step::Reload},           {Step::Reload, Step::SealCheck},
        {Step::SealCheck, Step::PlayerOperate},     {Step::PlayerOperate, Step::PlayerStatusRun},
        {Step::PlayerStatusRun, Step::PlayerRun},   {Step::PlayerRun, Step::PlayerRunFinish},
        {Step::PlayerRunFinish, Step::EnemyStatusRun}, {Step::EnemyStatusRun, Step::EnemyRun},
        {Step::EnemyRun, Step::CombatFinish},       {Step::CombatFinish, Step::RoundFinish},
        {Step::RoundFinish, Step::RoundStart},      {Step::WaveFinish, Step::WaveEvent},
        {Step::WaveEvent, Step::WaveStart},
    };
    // NeedCheck is false in every row, so StepCheck is entered only if a row's flag is raised
    // later.
    for (const auto& [current, next] : rows) StepList[current] = StepModel(current, next, false);
    CurrentStep = Step::BattleReady;
}

// Moves the machine one step and runs that step's work. Steps that end at once call back into here
// from StepEvent, so several steps can pass in one call: when RoundStart's barrier empties,
// SelectBullet and EnemyReady are both entered before the first call returns.
void BattleManager::nextStepProcess() {
    if (CurrentStep == Step::Result) return;
    Step next;
    if (CurrentStep == Step::StepCheck) {
        // StepCheck has no row of its own. The way on comes from the step before it, which is why
        // PrevStep is written only in the other branch.
        auto it = StepList.find(PrevStep);
        if (it == StepList.end()) return;
        next = it->second.NextStep;
    } else {
        auto it = StepList.find(CurrentStep);
        if (it == StepList.end()) return;
        PrevStep = CurrentStep;
        next = it->second.NeedCheck ? Step::StepCheck : it->second.NextStep;
    }
    // Must be set before StepEvent, because a nested nextStepProcess or FinishSubStep reads
    // CurrentStep; with the old value the same step would be entered again.
    CurrentStep = next;
    if (StepObserver) StepObserver(next);
    StepEvent(next);
}

void BattleManager::NextStep(float delay) {
    // Without a delay the step changes inside the caller's own call, so code after NextStep(0)
    // already runs in the new step.
    if (delay <= 0) nextStepProcess();
    else engine::StartRoutine(this, NextStepDelay(delay));
}

engine::Routine BattleManager::NextStepDelay(float delay) {
    co_await engine::Seconds(delay);
    nextStepProcess();
}

void BattleManager::StepEvent(Step currentStep) {
    // Every step registers all its names before it starts the work that releases them.
    switch (currentStep) {
        case Step::RoundStart:
            // Counts the round up first, so the HUD refresh and the OnRoundStart listeners below
            // find the new round number.
            if (battleWaveManager) battleWaveManager->RoundStart();
            if (battleUIManager) {
                battleUIManager->RefreshBulletExchange();
                battleUIManager->BlacksmithEnergyCountdown();
            }
            OnRoundStart.Raise();
            // The name is registered even without an extra manager; the step then stays open until
            // a FinishSubStep call gives that name.
            StepSubList.push_back(battleExtraManager ? battleExtraManager->EventBuffManagerName : "EventBuffManagerName");
            if (battleExtraManager) battleExtraManager->CheckEventBuff();
            if (battleEnemyManager) battleEnemyManager->ResetEnemyTargetTimes();
            break;
        case Step::SelectBullet:
            nextStepProcess();
            break;
        case Step::EnemyReady:
            StepSubList.push_back("BattleEnemyManager");
            if (battleEnemyManager) battleEnemyManager->EnemyReadyNew();
            break;
        case Step::Reload:
            StepSubList.push_back("BattlePlayerManager");
            if (battlePlayerManager) battlePlayerManager->Reload();
            break;
        case Step::SealCheck:
            RemainsCheck();
            nextStepProcess();
            break;
        // Nothing here advances the machine or registers a name: the step stays open until
        // StartFight moves it on.
        case Step::PlayerOperate: {
            if (battleEnemyManager) battleEnemyManager->NotifyStartPlayerOperate(true);
            OnBeforePlayerOperate.Raise();
            if (battleExtraManager) battleExtraManager->ClearTpBuff();
            if (battleUIManager) battleUIManager->CanOperate(true, true);
            // The tips stand where the counter and the strip are laid out now.
            if (battleUIManager) battleUIManager->UpdateTipAnchors();
            if (CurrentWave() == 4 && battleUIManager)
                ShowLearnSub(4, battleUIManager->WaveProgressTip4Pos.x, battleUIManager->WaveProgressTip4Pos.y);
            if (GetCurrentRoundAction() == RoundTypeEnum::EliminateRound &&
                battleUIManager)
                ShowLearnSub(5, battleUIManager->LastRoundIconPos.x, battleUIManager->LastRoundIconPos.y);
            break;
        }
        case Step::PlayerStatusRun:
            ClearSelectEnemy();
            if (battleEnemyManager) battleEnemyManager->NotifyStartPlayerOperate(false);
            // All three names go in before any work starts. If only the first were listed and its
            // work released it at once, the list would be empty and PlayerRun would begin while
            // the rest of this step was still to be started.
            StepSubList.push_back("BattleExtraManager");
            StepSubList.push_back("BattleRemainsManager");
            StepSubList.push_back("BattlePlayerManager");
            if (battleExtraManager) {
                battleExtraManager->RunPlayerBuff();
                battleExtraManager->RemainsRun();
            }
            if (battlePlayerManager) battlePlayerManager->BulletCountdown();
            break;
        case Step::PlayerRun:
            StepSubList.push_back("BattlePlayerManager");
            StepSubList.push_back("BattlePetManager");
            if (battlePlayerManager) {
                battlePlayerManager->Fire();
                battlePlayerManager->PetAction();
            }
            break;
        case Step::PlayerRunFinish:
            runFireFinish();
            break;
        case Step::EnemyStatusRun:
            StepSubList.push_back("BattleExtraManager");
            if (battleExtraManager) battleExtraManager->RunEnemyBuff();
            break;
        case Step::EnemyRun:
            StepSubList.push_back("BattleEnemyManager");
            if (battleEnemyManager) battleEnemyManager->EnemyRun();
            break;
        case Step::CombatFinish:
            OnBeforeRoundFinish.Raise();
            nextStepProcess();
            break;
        // The step is not advanced here, so moving on to the next round, wave or result is left to
        // roundFinish.
        case Step::RoundFinish:
            if (PlayerBase* player = CurrentPlayer()) player->ClearShield(false);
            roundFinish();
            break;
        case Step::WaveStart:
            runWaveStart();
            break;
        case Step::WaveFinish:
            nextStepProcess();
            break;
        // Ends in one of two ways. If the pets are to go, the step waits for "BattlePetManager" to
        // be released; if a listener kept them, nothing is registered and the step has to advance
        // itself.
        case Step::WaveEvent: {
            if (PlayerBase* player = CurrentPlayer()) player->ClearBuff();
            bool clearShield = true, clearPet = true;
            runWaveFinish(clearShield, clearPet);
            if (clearShield)
                if (PlayerBase* player = CurrentPlayer()) player->ClearShield(true);
            if (clearPet) {
                StepSubList.push_back("BattlePetManager");
                if (battlePlayerManager) battlePlayerManager->CheckPetRemove();
            } else {
                nextStepProcess();
            }
            break;
        }
        case Step::BattleReady:
        case Step::StepCheck:
            nextStepProcess();
            break;
        case Step::Result:
            break;
    }
}

namespace {
// The steps that end when their barrier empties; a name released in any other step (an effect's
// late finish) must not move the machine, or a step would be skipped.
bool WaitsOnBarrier(Step step) {
    // Keep this list in line with StepEvent: each case there that pushes a name needs an entry
    // here, or the step stays put after its last name is released.
    switch (step) {
        case Step::RoundStart:
        case Step::EnemyReady:
        case Step::Reload:
        case Step::PlayerStatusRun:
        case Step::PlayerRun:
        case Step::EnemyStatusRun:
        case Step::EnemyRun:
        case Step::WaveEvent:
            return true;
        default:
            return false;
    }
}
}  // namespace

// Releases one entry and advances when it was the last. In PlayerRun, releasing
// "BattlePlayerManager" leaves "BattlePetManager" listed; releasing that one too moves on to
// PlayerRunFinish. A name that is not listed changes nothing, so a second release cannot advance
// the machine twice.
void BattleManager::FinishSubStep(const std::string& subname) {
    auto it = std::find(StepSubList.begin(), StepSubList.end(), subname);
    if (it == StepSubList.end()) return;
    StepSubList.erase(it);
    if (StepSubList.empty() && WaitsOnBarrier(CurrentStep)) nextStepProcess();
}

// Holds the current step open for extra work. A name is listed once however often it is inserted,
// so a single FinishSubStep releases it. Insert it while another name is still listed, otherwise
// the step may already have ended.
void BattleManager::InsertSubStep(const std::string& subName) {
    if (std::find(StepSubList.begin(), StepSubList.end(), subName) != StepSubList.end()) return;
    StepSubList.push_back(subName);
}

bool BattleManager::StartFight() {
    // The step test also turns away a repeated call: the first one leaves PlayerOperate before it
    // returns.
    if (CurrentStep != Step::PlayerOperate || runningDialog || runningDialogWithBag) return false;
    if (battleUIManager) battleUIManager->ResetRoundRank();
    // Raised before the step changes, so listeners still see PlayerOperate as the current step.
    OnFireBullet.Raise();
    nextStepProcess();
    return true;
}

// These three raise the same events as the matching steps in StepEvent, but move no step and touch
// no barrier.
void BattleManager::runRoundStart() { OnRoundStart.Raise(); }
void BattleManager::runbeforePlayerOperate() { OnBeforePlayerOperate.Raise(); }
void BattleManager::runCombatFinish() { OnBeforeRoundFinish.Raise(); }

void BattleManager::RemainsCheck() {
    OnBeforeRemainsCheck.Raise();
    if (battleExtraManager) battleExtraManager->RemainsCheck();
}

void BattleManager::runFireFinish() {
    float delay = 0;
    // Listeners can write a longer delay into the variable; it stays 0 if none does.
    OnFireFinish.Raise(delay);
    engine::StartRoutine(this, fireFinish(delay));
}

engine::Routine BattleManager::fireFinish(float delay) {
    if (delay != 0) co_await engine::Seconds(delay);
    else co_await engine::EndOfFrame();
    NextStep(0);
}

void BattleManager::runWaveFinish(bool& clearShield, bool& clearPet) {
    clearShield = true;
    clearPet = true;
    // Asked before OnWaveFinish is raised. The flag starts true, so pets are removed unless a
    // listener sets it to false.
    OnCheckClearPet.Raise(clearPet);
    OnWaveFinish.Raise();
}

void BattleManager::ClearSelectEnemy() {
    if (!CurrentSelectEnemy) return;
    // The enemy is told first, since the reference is gone after the reset.
    CurrentSelectEnemy->Select(false);
    CurrentSelectEnemy.reset();
}

engine::Routine BattleManager::finishPickupBlacksmithEnergy(float delay) {
    co_await engine::Seconds(delay);
    if (battleUIManager) battleUIManager->RefreshBlacksmith();
    // Closes the bag dialog once the HUD is up to date; the upgrade variant below leaves that
    // dialog as it is.
    ActiveDialogWithBag(false);
}

engine::Routine BattleManager::finishUpgradePickupBlacksmithEnergy(float delay) {
    co_await engine::Seconds(delay);
    if (battleUIManager) battleUIManager->RefreshBlacksmith();
}

