#pragma once
// What a scene opened on its own needs before the start-up road and the run set-up exist: the
// game's data, and the run that choosing a character and a level would write.
#include <string>

#include "Data/Model/SaveModels.h"

namespace StandInRun {
// Loads the game's data when nothing loaded it yet; a first start with no language reads English.
void EnsureGameLoaded();
// A new run of the character on the level, with its starting hit points and bullets.
PlayingRecordModel NewRun(const std::string& playerKey, const std::string& modeKey, int level);
}  // namespace StandInRun
