// What a round's end decides (defeat, victory, the next round or the end of the wave with its
// reward) and the work of a wave change.
#include "Battle/Manager/BattleExtraManager.h"
#include "Battle/Manager/BattleHud.h"
#include "Battle/Manager/BattleManager.h"
#include "Battle/Manager/BattleWaveManager.h"
#include "Core/GameManager.h"
#include "Data/SaveFiles.h"
#include "Model/Buff/LevelBuffBase.h"
#include "Model/Life/PlayerBase.h"

void BattleManager::roundFinish() {
    PlayerBase* player = CurrentPlayer();
    // A defeat comes first: a boss that dies with the player is no victory.
    if (player && player->HP <= 0) {
        CurrentStep = Step::Result;
        player->ShowDead();
        const int reward = IsEchoMode ? EchoReward() : getGameReward(10);
        engine::StartRoutine(this, IsEchoMode ? showEchoResult(reward) : showLose(reward));
        SaveGameEnd(false, reward);
        return;
    }
    // A won run's result stays on screen with the machine at RoundFinish.
    if (bigBossDead) {
        const int reward = getGameReward(CurrentRound());
        // The unlock lands with the run's end, or neither does.
        SaveFiles::Transaction change;
        const int unlock = CheckUnlock();
        ShowResult(true, reward, unlock);
        SaveGameEnd(true, reward);
        return;
    }
    if (GetCurrentRoundAction() != RoundTypeEnum::EliminateRound) {
        nextStepProcess();
        return;
    }
    const bool lastWave = battleWaveManager ? battleWaveManager->CheckLastWave() : false;
    if (!lastWave) {
        engine::Ref<BattleManager> self(this);
        if (IsEchoMode) {
            auto finish = [self](UnlimitLevelBuffBase* buff, bool isNew) {
                if (self) self->finishUnlimitBuffSelect(buff, isNew);
            };
            if (battleUIManager) battleUIManager->ShowUnlimitBuffDialog(finish);
            else finish(nullptr, false);
            return;
        }
        bool needSelect = true;
        OnCheckNeedSelectRemains.Raise(needSelect);
        if (!needSelect) {
            CurrentStep = Step::WaveFinish;
            nextStepProcess();
            return;
        }
        auto finish = [self] {
            if (self) self->finishSelectRemains();
        };
        if (battleUIManager) battleUIManager->ShowSelectRemainsDialog(finish);
        else finish();
        return;
    }
    if (!IsEchoMode) {
        const int reward = getGameReward(10);
        // The unlock lands with the run's end, or neither does.
        SaveFiles::Transaction change;
        const int unlock = CheckUnlock();
        ShowResult(true, reward, unlock);
        SaveGameEnd(true, reward);
        return;
    }
    CurrentStep = Step::Result;
    const int reward = EchoReward();
    ShowEchoResult(false, reward, CurrentWave());
    SaveGameEnd(false, reward);
}

void BattleManager::finishSelectRemains() {
    CurrentStep = Step::WaveFinish;
    nextStepProcess();
}

void BattleManager::finishUnlimitBuffSelect(UnlimitLevelBuffBase* buff, bool isNew) {
    if (buff) {
        if (isNew) AddUnlimitBuff(buff->buffKey);
        else buff->Upgrade();
    }
    CurrentStep = Step::WaveFinish;
    nextStepProcess();
}

void BattleManager::FinishBattleEvent() {
    CurrentStep = Step::WaveFinish;
    nextStepProcess();
}

// The battle events of the wave change are those of the wave just ended; the rest of the wave's
// start waits until their dialog closes.
void BattleManager::runWaveStart() {
    const BattleWaveDataBase* events = battleWaveManager ? battleWaveManager->GetBattleEvents() : nullptr;
    if (events) {
        engine::Ref<BattleManager> self(this);
        battleWaveManager->ShowWaveEvent(events, [self] {
            if (self) self->finishWaveStart();
        });
        return;
    }
    finishWaveStart();
}

void BattleManager::finishWaveStart() {
    if (battleWaveManager) battleWaveManager->WaveStart();
    if (battleExtraManager) battleExtraManager->HugeUnitAction();
    AddBulletExchange(3);
    CheckBlacksmithUpgrade();
    SaveGame(false, false);
    engine::StartRoutine(this, BeginWave());
}

void BattleManager::CheckBlacksmithUpgrade() {
    if (CurrentWave() != 9 || !battleExtraManager || !GameManager::Instance().CheckPlayerTalent(2)) return;
    battleExtraManager->UpgradeBlacksmith();
    if (battleUIManager) battleUIManager->UpgradeBlacksmith();
    // The higher level has room for orbs that were waiting on the ground.
    afterBlacksmithUpgrade();
}
