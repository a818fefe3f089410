// The end of a battle: the crystal reward, the end-of-run save, the next level's unlock, the
// achievements of a won run and the result screens' launchers.
#include <algorithm>

#include "Battle/Data/GameModeBase.h"
#include "Battle/Manager/BattleHud.h"
#include "Battle/Manager/BattleManager.h"
#include "Battle/Manager/BattleWaveManager.h"
#include "Common/GameNumbers.h"
#include "Core/GameManager.h"
#include "Core/MainBackManager.h"
#include "Data/SaveFiles.h"
#include "Data/UserData.h"
#include "Model/Item/ItemAchievements.h"
#include "Model/Life/PlayerBase.h"
#include "engine/services/Random.h"

namespace {
// Null when no object carries the tag or the object lacks the component, so each caller tests the
// result and goes on without it.
MainBackManager* ExistingBack() {
    engine::GameObject* back = engine::GameObject::FindWithTag("MainBack");
    return back ? back->GetComponent<MainBackManager>() : nullptr;
}
}  // namespace

// The factor falls from 24 for a boss killed in round index 0 or 1 to 15 from round index 10 on.
int BattleManager::getGameReward(int killBossRound) {
    // Example: round index 10, 20 total rounds and level 5 give 15 * 20 * 20 / 100 = 60. Without a
    // wave manager the product is 0, and the last line still pays the minimum of 1.
    const int k = killBossRound > 1 ? killBossRound : 1;
    const int m = std::min(k, 10);
    const int totalRound = battleWaveManager ? battleWaveManager->TotalRound : 0;
    float x = static_cast<float>(25 - m);
    x *= static_cast<float>(totalRound);
    x *= static_cast<float>(GameLevel() + 15);
    x /= 100.f;
    const int r = GameNumbers::ToInt(x);
    return r > 1 ? r : 1;
}

// The first wave pays nothing and each later one adds 60: wave 4 gives 180. The max keeps a wave
// number below 1 from turning the reward negative.
int BattleManager::EchoReward() const { return std::max(0, 60 * CurrentWave() - 60); }

// The kept run, the cleared run record and the reward are one change: after a kill the run is
// either still running or over and paid, never kept twice nor unpaid.
void BattleManager::SaveGameEnd(bool isWin, int reward) {
    // Declared first so that its scope spans every save below, down to the process record at the
    // end.
    SaveFiles::Transaction change;
    GameManager& gm = GameManager::Instance();
    Achievement(isWin);
    if (gm.GameChannel == GameChannelEnum::Steam)
        if (MainBackManager* back = ExistingBack()) {
            PlayerBase* player = CurrentPlayer();
            back->Analyze(Streams.Game.NewGuid(), isWin, GameLevel(), player ? player->LifeKey : std::string(),
                          IsEchoMode ? GameModeEnum::EchoMode : GameModeEnum::NormalMode, BulletPool(), RemainsList());
        }
    SaveGame(true, isWin);
    // Replaces the running record after the run has been kept, so the finished battle is no longer
    // marked as running.
    PlayingRecordModel empty;
    empty.GameRunning = false;
    BattleCoreSeam::SetPlayingRecord(empty);
    GameProcessModel& process = gm.GameProcess;
    process.LastBattleWave = CurrentWave();
    // Never below zero, never past 999999.
    const long long sum = static_cast<long long>(process.GameCrystal) + std::max(reward, 0);
    // The sum is made in 64 bits, so a large reward cannot overflow before the cap is applied.
    process.GameCrystal = sum > 999998 ? 999999 : static_cast<int>(sum);
    // Reads the crystals after the reward was added. With 120 crystals the alert is set only while
    // CheckFirstTalent is false; from 500 on, unfinished talents are enough.
    const bool alert = (!gm.CheckFirstTalent() && process.GameCrystal >= 100) ||
                       (!gm.CheckAllTalentFinish() && process.GameCrystal >= 500);
    process.TalentAlert = alert ? 1 : 0;
    UserData::SaveProcess(process);
}

// Returns the newly opened level, or -1 when there is nothing to announce. With 15 levels, a win
// on level 3 stores 4 and returns 4, unless 4 or more is already stored.
int BattleManager::CheckUnlock() {
    GameModeBase* mode = battleWaveManager ? battleWaveManager->WaveData.get() : nullptr;
    PlayerBase* player = CurrentPlayer();
    if (!mode || !player) return -1;
    const int count = mode->GetLevelCount();
    const int level = GameLevel();
    const int target = level < count ? level + 1 : level;
    GameManager& gm = GameManager::Instance();
    // A reference into the live process record: the changes below alter it in place, and
    // SaveProcess then writes it out.
    auto& players = gm.GameProcess.PlayerRecords;
    auto record = std::find_if(players.begin(), players.end(),
                               [&](const PlayerRecordModel& r) { return r.PlayerKey == player->LifeKey; });
    if (record == players.end()) return -1;
    const std::string key = mode->GetModeKey();
    auto& unlocks = record->UnlockRecords;
    auto entry = std::find_if(unlocks.begin(), unlocks.end(), [&](const PlayerModeUnlockModel& u) { return u.ModeKey == key; });
    if (entry != unlocks.end()) {
        // Replaying a lower level must not pull progress back: level 3 gives target 4, which
        // leaves a stored 7 alone.
        if (entry->CurrentModeLevel >= target) return -1;
        entry->CurrentModeLevel = target;
        entry->CurrentSelectModeLevel = target;
    } else {
        PlayerModeUnlockModel added;
        added.ModeKey = key;
        added.CurrentModeLevel = target;
        added.CurrentSelectModeLevel = target;
        unlocks.push_back(added);
    }
    UserData::SaveProcess(gm.GameProcess);
    // On the top level the target is the level itself; it may be stored, but no new level opened.
    return level < count ? level + 1 : -1;
}

void BattleManager::Achievement(bool isWin) {
    if (!isWin) return;
    MainBackManager* back = ExistingBack();
    if (!back) return;
    const int level = GameLevel();
    // Levels 1 to 15 map onto the enum values 0 to 14, so the level achievements must stay first
    // in the enum and in level order.
    if (level >= 1 && level <= 15) back->SetAchievement(static_cast<AchievementEnum>(level - 1));
    if (BulletPool().size() >= 35) back->SetAchievement(AchievementEnum::FullPower);
    CheckSealAchieve(*back, RemainsList());
    CheckBulletAchieve(*back, BulletPool());
}

// The step changes first, so the selection calls, which require PlayerOperate, are already refused
// while the result shows. The reward is computed once, and the same amount is shown and saved.
void BattleManager::Abandon() {
    CurrentStep = Step::Result;
    if (!IsEchoMode) {
        // Round index 10 gives the lowest factor, 15, however early the player gives up.
        const int reward = getGameReward(10);
        ShowResult(false, reward, 1);
        SaveGameEnd(false, reward);
        return;
    }
    const int reward = EchoReward();
    ShowEchoResult(false, reward, CurrentWave());
    SaveGameEnd(false, reward);
}

void BattleManager::ShowResult(bool isWin, int reward, int extra) {
    // Recorded before the screen is asked for, so the result can be read even in a battle without
    // a HUD. The first field tells an echo result from a normal one.
    LastResultShown = ResultShown{false, isWin, reward, extra};
    if (battleUIManager) battleUIManager->ShowResult(isWin, reward, extra);
}

void BattleManager::ShowEchoResult(bool isWin, int reward, int wave) {
    LastResultShown = ResultShown{true, isWin, reward, wave};
    if (battleUIManager) battleUIManager->ShowEchoResult(isWin, reward, wave);
}

// Shows the result after a second's pause and saves nothing; the reward has to be saved through
// SaveGameEnd separately.
engine::Routine BattleManager::showLose(int reward) {
    co_await engine::Seconds(1);
    ShowResult(false, reward, 1);
}

engine::Routine BattleManager::showEchoResult(int reward) {
    co_await engine::Seconds(1);
    // The wave is read after the pause, not when the routine was started.
    ShowEchoResult(false, reward, CurrentWave());
}
