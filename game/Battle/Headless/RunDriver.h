#pragma once
// Plays one seeded battle headless, from templates, and reports how it went: the outcome, the
// trace and its hash, and how fast game time ran. The run_driver tool and the whole-run tests use
// it; the App, the content root and the save folder are the caller's.
#include <cstdint>
#include <string>
#include <vector>

struct RunOptions {
    std::string battleTemplate = "Battle/DriverBattle";  // the battle object, with a HeadlessPilot
    std::string groundTemplate = "Battle/TestBattleground";
    std::string playerTemplate = "Life/TestPlayer";
    std::string portalTemplate = "Life/TestPortal";
    // Placed on seeded spawn cells at the start, until the enemy manager spawns its own.
    std::string enemyTemplate;
    int enemies = 0;
    std::string playerKey = "Mage";
    std::uint64_t seed = 1;
    int rounds = 10;
    double maxGameSeconds = 600;
    float maxThinkSeconds = 0.5f;
};

struct RunOutcome {
    std::string Outcome;  // "played", "defeat", "stalled at <step>", or "no battle: <why>"
    int RoundsPlayed = 0;
    int Wave = 0;
    std::vector<std::string> Trace;
    std::vector<std::string> Figures;  // damage asked and dealt, damage totals, the streams' marks
    std::uint64_t TraceHash = 0;
    double GameSeconds = 0;
    double WallSeconds = 0;
    double GameSecondsPerWallSecond() const { return WallSeconds > 0 ? GameSeconds / WallSeconds : 0; }
};

RunOutcome PlayRun(const RunOptions& options);
