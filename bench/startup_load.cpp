// Start-up to the main menu as the player feels it: GameManager::Init and LoadSource over the
// shipped content, reading both the plain and the encrypted balance files. Aim: under 50 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "Core/GameManager.h"
#include "Data/Local.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/services/Paths.h"

namespace {

// Saves go to a scratch folder, never to the player's.
struct ScratchSaveFolder {
    std::filesystem::path dir;
    ScratchSaveFolder() {
        dir = std::filesystem::temp_directory_path() / ("chambers-bench-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir);
        engine::Paths::SetSaveFolder(dir);
    }
    ~ScratchSaveFolder() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void StartupLoad(benchmark::State& state, bool developMode) {
    ScratchSaveFolder saves;
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    for (auto _ : state) {
        GameManager::ResetForTests();
        engine::Resources::Reset();
        Local::ClearCatch();
        GameManager& gm = GameManager::Instance();
        gm.Init(developMode);
        gm.LoadSource();
        benchmark::DoNotOptimize(Local::GetUILocal(Local::UIText::Main_Start));
        benchmark::DoNotOptimize(gm.NormalDatabase.data());
    }
}

void BM_StartupLoadPlain(benchmark::State& state) { StartupLoad(state, true); }
void BM_StartupLoadEncrypted(benchmark::State& state) { StartupLoad(state, false); }

}  // namespace

BENCHMARK(BM_StartupLoadPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupLoadEncrypted)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
