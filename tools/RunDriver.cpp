// Plays seeded battles headless and prints, for each, the outcome, the trace hash and how many
// game seconds ran per wall second. Two runs of one seed print the same hash.
// Usage: run_driver [--content DIR] [--seed N] [--runs N] [--rounds N] [--enemies N]
//                   [--battle TEMPLATE] [--enemy TEMPLATE] [--player-key KEY] [--trace]
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include <unistd.h>

#include "Battle/Headless/RunDriver.h"
#include "Battle/Headless/RunTrace.h"
#include "engine/core/App.h"
#include "engine/resources/Resources.h"
#include "engine/services/Paths.h"

#ifndef CHAMBERS_TEST_CONTENT_DIR
#define CHAMBERS_TEST_CONTENT_DIR "tests/content"
#endif

namespace {
int Usage() {
    std::cerr << "usage: run_driver [--content DIR] [--seed N] [--runs N] [--rounds N] [--enemies N]\n"
                 "                  [--battle TEMPLATE] [--enemy TEMPLATE] [--player-key KEY] [--trace]\n";
    return 2;
}

bool ParseCount(const char* text, unsigned long long& out) {
    char* end = nullptr;
    out = std::strtoull(text, &end, 10);
    return end && *end == '\0' && text[0] != '-';
}
}  // namespace

int main(int argc, char** argv) {
    std::string content = CHAMBERS_TEST_CONTENT_DIR;
    RunOptions options;
    options.enemyTemplate = "Life/TestEnemy";
    options.enemies = 3;
    unsigned long long runs = 1;
    bool printTrace = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        unsigned long long n = 0;
        if (arg == "--trace") printTrace = true;
        else if (!hasValue) return Usage();
        else if (arg == "--content") content = argv[++i];
        else if (arg == "--battle") options.battleTemplate = argv[++i];
        else if (arg == "--enemy") options.enemyTemplate = argv[++i];
        else if (arg == "--player-key") options.playerKey = argv[++i];
        else if (!ParseCount(argv[++i], n)) return Usage();
        else if (arg == "--seed") options.seed = n;
        else if (arg == "--runs") runs = n;
        else if (arg == "--rounds") options.rounds = static_cast<int>(std::min(n, 100000ull));
        else if (arg == "--enemies") options.enemies = static_cast<int>(std::min(n, 1000ull));
        else return Usage();
    }

    // Saves of the driver's runs go to a scratch folder, never the player's.
    const auto saves = std::filesystem::temp_directory_path() / ("chambers-run-driver-" + std::to_string(::getpid()));
    engine::App::Reset();
    engine::Paths::SetContentRoot(content);
    engine::Paths::SetSaveFolder(saves);
    engine::Resources::Reset();

    int failures = 0;
    for (unsigned long long r = 0; r < runs; ++r) {
        RunOptions run = options;
        run.seed = options.seed + r;
        RunOutcome outcome = PlayRun(run);
        std::printf("seed %llu: %s, %d rounds, wave %d, trace %s, %.0f game s per wall s\n",
                    static_cast<unsigned long long>(run.seed), outcome.Outcome.c_str(), outcome.RoundsPlayed,
                    outcome.Wave, HashText(outcome.TraceHash).c_str(), outcome.GameSecondsPerWallSecond());
        if (printTrace) {
            for (const auto& line : outcome.Trace) std::printf("  %s\n", line.c_str());
            for (const auto& figure : outcome.Figures) std::printf("  = %s\n", figure.c_str());
        }
        if (outcome.Outcome.rfind("no battle", 0) == 0 || outcome.Outcome.rfind("stalled", 0) == 0) ++failures;
    }
    engine::App::Reset();
    std::error_code ec;
    std::filesystem::remove_all(saves, ec);
    return failures == 0 ? 0 : 1;
}
