#pragma once
// Plays seeded battles headless and reports how they went: the outcome, the trace and its hash,
// the hit points at each wave's end and how fast game time ran. A battle is built from templates
// (the test content) or played in a scene (the shipped battle scene, as a person plays it). The
// run_driver tool and the whole-run tests use it; the App, the content root and the save folder
// are the caller's.
#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Battle/Headless/HeadlessPilot.h"
#include "Data/Model/SaveModels.h"

struct RunOptions {
    std::string battleTemplate = "Battle/DriverBattle";  // the battle object, with a HeadlessPilot
    std::string groundTemplate = "Battle/TestBattleground";
    std::string playerTemplate = "Life/TestPlayer";
    std::string portalTemplate = "Life/TestPortal";
    // A scene to play in instead of the templates above (the shipped "Battle"): its battle object
    // is given a pilot and plays the record, which should then be set.
    std::string scene;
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
    PilotStyle pilot = PilotStyle::Fire;
};

struct RunOutcome {
    std::string Outcome;  // "played", "victory", "defeat", "stalled at <step>", or "no battle: <why>"
    int RoundsPlayed = 0;
    int Wave = 0;         // the index of the wave the run ended in
    int WaveCount = 0;    // of the run's mode; 0 without one
    int Reward = 0;       // of the result screen, when the run reached one
    int Killed = 0;       // enemies killed over the run
    // The character's hit points at the end of every wave it finished, and where the run ended.
    std::vector<int> WaveEndHp;
    std::string RecordID;  // of the run record played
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

// A run of the shipped game from the start a person makes: a new game (its progress, settings and
// balance files read from the save folder and the content root, as the start-up reads them), the
// run set-up's record for the character and level drawn from the seed, played on the battle scene
// to its result. An Echo run first wins the Normal level (8 or higher, where the win screen offers
// the crack), then goes on from the kept run as the crack does. The save folder should be a scratch one: the runs save into it.
struct ShippedRun {
    std::string mode = "Normal";  // "Normal" or "Echo"
    int level = 1;                // counted from 1, as the set-up counts it
    std::string character = "LittleMagician";
    std::uint64_t seed = 1;
    PilotStyle pilot = PilotStyle::Good;
    double maxGameSeconds = 4 * 3600;
};
struct ShippedOutcome {
    RunOutcome normal;
    std::optional<RunOutcome> echo;  // the Echo run, for an Echo run whose Normal level was won
};
ShippedOutcome PlayShippedRun(const ShippedRun& run);

// The run_driver tool: parses its command line, plays the runs and prints one line per run and a
// summary to out (problems to err); answers the exit code. Runs of the test content take their
// templates from testContentDir unless --content names another root.
int RunDriverMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                  const std::string& testContentDir);
