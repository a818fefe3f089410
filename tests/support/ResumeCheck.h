#pragma once
// What resume tests compare: a run record that carries a pool, a relic and an energy (so a resume
// has state to lose), and the part of a played run from a wave's first round on.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Battle/Headless/RunDriver.h"

// A new Mage run of the test Normal mode.
inline PlayingRecordModel TestRunRecord() {
    PlayingRecordModel run;
    run.CurrentPlayerKey = "Mage";
    run.CurrentModeKey = "TestNormal";
    run.DefaultHp = 100000;
    for (const char* key : {"TestBullet", "TestBullet", "TestBullet", "TestCountdownBullet"}) {
        BulletModel bullet;
        bullet.BulletKey = key;
        bullet.BulletDamage = 12;
        run.Bullets.push_back(bullet);
    }
    run.RemainsList = {{"TestFireSeal", 1, 2, 3, false}};
    run.DefaultExhangeEnergy = 2;
    return run;
}

inline std::vector<std::string>::const_iterator WaveStartLine(const RunOutcome& run, int wave) {
    return std::find(run.Trace.begin(), run.Trace.end(), "step RoundStart wave " + std::to_string(wave) + " round -1");
}

// The lines and figures from the wave's first round on; steps and hits give the figures, in the
// order of their lines.
inline std::pair<std::vector<std::string>, std::vector<std::string>> TraceFromWave(const RunOutcome& run, int wave) {
    const auto at = WaveStartLine(run, wave);
    const auto figuresBefore = std::count_if(run.Trace.begin(), at, [](const std::string& l) {
        return l.rfind("step ", 0) == 0 || l.rfind("hit ", 0) == 0;
    });
    return {{at, run.Trace.end()}, {run.Figures.begin() + figuresBefore, run.Figures.end()}};
}

// The fights the pilot started before the wave began.
inline int FightsBeforeWave(const RunOutcome& run, int wave) {
    return static_cast<int>(std::count_if(run.Trace.begin(), WaveStartLine(run, wave), [](const std::string& l) {
        return l.rfind("step PlayerRun ", 0) == 0;
    }));
}
