#pragma once
// What the battle reads of core data: the shared enumerations, the grid constants, the settings,
// the meta progress and the run record. The calls into the game manager and the save files pass
// through BattleCoreSeam, which also holds the one call not built yet (the bullet catalogue's
// run pools).
#include <optional>
#include <string>

#include "Common/Enums.h"
#include "Common/Global.h"
#include "Data/Model/SaveModels.h"

namespace BattleCoreSeam {
PlayingRecordModel GetPlayingRecord();
void SetPlayingRecord(const PlayingRecordModel& record);  // the run set-up's write (tests)
int GetSpeedConfig();
void SaveSpeedConfig(int speed);  // stores the setting and saves the settings file
bool HasLearnSub(int index);
void SaveLearnSub(int index);  // appends to the meta progress and saves it
// The four run pools of bullets this character may be offered (the bullet catalogue's work).
void InitBattleData(PlayerEnum player);
// The character the run pools were last built for; none before the first build.
std::optional<PlayerEnum> PoolPlayer();
std::optional<PlayerEnum> ParsePlayerEnum(const std::string& name);
}  // namespace BattleCoreSeam
