#pragma once
// What a scene opened on its own needs before the start-up road has run: the game's data. (The run
// that choosing a character and a level writes is NewRunRecord's.)
namespace StandInRun {
// Loads the game's data when nothing loaded it yet; a first start with no language reads English.
void EnsureGameLoaded();
}  // namespace StandInRun
