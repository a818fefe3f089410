#pragma once
// Plays one seeded battle headless, from templates, and reports how it went: the outcome, the
// trace and its hash, and how fast game time ran. The run_driver tool and the whole-run tests use
// it; the App, the content root and the save folder are the caller's.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Data/Model/SaveModels.h"

struct RunOptions {
    std::string battleTemplate = "Battle/DriverBattle";  // the battle object, with a HeadlessPilot
    std::string groundTemplate = "Battle/TestBattleground";
    std::string playerTemplate = "Life/TestPlayer";
    std::string portalTemplate = "Life/TestPortal";
    // Placed on seeded spawn cells at the start, until the enemy manager spawns its own.
    std::string enemyTemplate;
    int enemies = 0;
    std::string playerKey = "Mage";
    std::string modeKey;  // a "Battle/Data/" mode; none plays the wave manager's stand-in rounds
    int level = 0;
    int playerHp = 0;     // the run's starting hit points; 0: the player template's
    // The run record to start from, a new run or (GameRunning) a saved one to resume; its own
    // mode, level and hit points count. None: a new run of playerKey, modeKey and level.
    std::optional<PlayingRecordModel> record;
    std::uint64_t seed = 1;
    int rounds = 10;      // fights the pilot starts; below 0: until the run's result
    double maxGameSeconds = 600;
    float maxThinkSeconds = 0.5f;
};

struct RunOutcome {
    std::string Outcome;  // "played", "victory", "defeat", "stalled at <step>", or "no battle: <why>"
    int RoundsPlayed = 0;
    int Wave = 0;
    int Reward = 0;       // of the result screen, when the run reached one
    int Killed = 0;       // enemies killed over the run
    std::vector<std::string> Trace;
    std::vector<std::string> Figures;  // damage asked and dealt, damage totals, the streams' marks
    std::uint64_t TraceHash = 0;
    // The run record as each wave's start saved it, by wave index.
    std::map<int, PlayingRecordModel> SavedAtWave;
    double GameSeconds = 0;
    double WallSeconds = 0;
    double GameSecondsPerWallSecond() const { return WallSeconds > 0 ? GameSeconds / WallSeconds : 0; }
};

RunOutcome PlayRun(const RunOptions& options);
