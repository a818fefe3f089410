// A seeded Normal level of the shipped content from the run the set-up writes to its result,
// headless, with the good pilot choosing as a person would and starting every fight: game seconds
// per CPU second (and per wall second) of the whole run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "Background/BattlegroundManager.h"
#include "Battle/Component/BattleUIManager.h"
#include "Battle/Headless/HeadlessPilot.h"
#include "Battle/Manager/BattleEnemyManager.h"
#include "Battle/Manager/BattleExtraManager.h"
#include "Battle/Manager/BattleManager.h"
#include "Battle/Manager/BattleMapManager.h"
#include "Battle/Manager/BattlePlayerManager.h"
#include "Battle/Manager/BattleWaveManager.h"
#include "Battle/NewRunRecord.h"
#include "Common/GameRandom.h"
#include "Core/GameManager.h"
#include "Data/SaveFiles.h"
#include "Model/Life/PlayerBase.h"
#include "Model/Life/PortalBase.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/services/Paths.h"
#include "engine/services/Random.h"
#include "engine/time/Time.h"

namespace {
class RunPlayer : public PlayerBase {};
class RunPortal : public PortalBase {};

struct Run {
    double gameSeconds = 0;
    int rounds = 0;
    bool ended = false;
    bool won = false;
};

Run PlayLevel(std::uint64_t seed) {
    engine::App::Reset();
    // The game's data as the start-up reads it, the wave table among it.
    GameManager::ResetForTests();
    GameManager& gm = GameManager::Instance();
    gm.Init(true);
    gm.LoadSource();
    gm.Config.LearnGame = 1;
    // The run the set-up writes for the mage on the first level, its draws from the seed.
    engine::Random::Game().Seed(GameRandom::StreamSeed(seed, GameRandom::kRunSetUpPurpose));
    PlayingRecordModel record = NewRunRecord({"Mage", 1});
    // The character outlives every wave, so the run is the whole level.
    record.DefaultHp = 1 << 30;
    BattleCoreSeam::SetPlayingRecord(record);
    auto* ground = engine::CreateGameObject("Ground")->AddComponent<BattlegroundManager>();
    auto* player = engine::CreateGameObject("Player")->AddComponent<RunPlayer>();
    auto* portal = engine::CreateGameObject("Portal")->AddComponent<RunPortal>();
    engine::GameObject* go = engine::CreateGameObject("Battle");
    auto* bm = go->AddComponent<BattleManager>();
    go->AddComponent<BattleWaveManager>();
    go->AddComponent<BattleEnemyManager>()->CurrentPortal = portal;
    go->AddComponent<BattlePlayerManager>()->CurrentPlayer = player;
    go->AddComponent<BattleExtraManager>();
    go->AddComponent<BattleMapManager>();
    go->AddComponent<BattleUIManager>();
    auto* pilot = go->AddComponent<HeadlessPilot>();
    pilot->FightsLeft = -1;
    pilot->Style = PilotStyle::Good;
    pilot->MaxThinkSeconds = 0.5f;
    bm->RunSeed = seed;
    const double start = engine::Time::timeAsDouble();
    bm->Init(nullptr, ground);
    Run run;
    // The pilot reads every tutorial tip at once.
    run.ended = engine::App::Instance().RunUntil([bm] { return bm->LastResultShown.has_value(); }, 3600);
    run.gameSeconds = engine::Time::timeAsDouble() - start;
    run.won = bm->LastResultShown && bm->LastResultShown->IsWin;
    run.rounds = bm->battleWaveManager ? bm->battleWaveManager->TotalRound : 0;
    return run;
}

void BM_HeadlessRun(benchmark::State& state) {
    engine::Log::SetPrintLevel(engine::LogLevel::Warning);
    // The run saves at every wave start: into a scratch folder kept in memory, never the player's saves.
    const auto saves = std::filesystem::temp_directory_path() / ("chambers-headless-run-" + std::to_string(::getpid()));
    engine::Paths::SetSaveFolder(saves);
    SaveFiles::KeepInMemory(true);
    double game = 0, wall = 0, cpu = 0;
    Run last;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const std::clock_t c0 = std::clock();
        last = PlayLevel(11);
        cpu += static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        game += last.gameSeconds;
    }
    state.counters["game_s_per_wall_s"] = wall > 0 ? game / wall : 0;
    state.counters["game_s_per_cpu_s"] = cpu > 0 ? game / cpu : 0;
    state.counters["rounds"] = last.rounds;
    state.counters["ended"] = last.ended ? 1 : 0;
    state.counters["won"] = last.won ? 1 : 0;
    engine::App::Reset();
    engine::Log::SetPrintLevel(engine::LogLevel::Info);
    SaveFiles::KeepInMemory(false);
    ClearMemorySaves();
    std::error_code ec;
    std::filesystem::remove_all(saves, ec);
}
BENCHMARK(BM_HeadlessRun)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace

BENCHMARK_MAIN();
