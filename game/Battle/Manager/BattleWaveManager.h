#pragma once
// Level, wave and round counters and the run's damage total. The game modes and their wave data
// are not here yet: the round list stands in as StubRoundTypes.
#include <cstdint>
#include <string>
#include <vector>

#include "Battle/CoreDataSeam.h"
#include "engine/core/GameObject.h"

class BattleManager;
class SingleWaveDataBase;

class BattleWaveManager : public engine::Component {
public:
    engine::Ref<BattleManager> BATTLE_MANAGER;
    std::string ManagerName = "BattleWaveManager";
    int GameLevel = 0;
    int CurrentWave = 0;
    int CurrentRound = 0;
    int TotalRound = 0;
    std::int64_t TotalDmg = 0;
    SingleWaveDataBase* CurrentWaveData = nullptr;
    bool HasMineInThisWave = false;
    // Stand-in for the game mode until it lands: the wave count and the current wave's round types.
    int StubWaveCount = 0;
    std::vector<RoundTypeEnum> StubRoundTypes;

    void Init(BattleManager* battleManager);
    void InitData(const PlayingRecordModel& record);
    void LoadData(const PlayingRecordModel& record);
    int TotalWave() const { return StubWaveCount; }
    int LastBossWaveIndex() const { return TotalWave() - 1; }
    bool CheckLastWave() const { return CurrentWave >= TotalWave() - 1; }
    RoundTypeEnum GetCurrentRoundAction() const;
    bool IsEchoMode() const { return false; }
    void RoundStart();
    void WaveStart();
    std::vector<SingleWaveDataBase*> GetWaveList(int startIndex, int length) const;
    void SetDmg(int dmg) { TotalDmg += dmg; }
};
