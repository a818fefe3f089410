// Frames drawn offscreen at 1920 × 1080 with the software renderer, the floor of what a window
// does: the shipped battle screen as the battle scene opens it, and a busy synthetic frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "Core/GameManager.h"
#include "Data/SaveFiles.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/services/Paths.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/sdl/Backend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

static void BM_RenderBusyFrame(benchmark::State& state) {
    App::Reset();
    sdl::Backend backend;
    std::string err;
    if (!backend.OpenOffscreen(1920, 1080, &err)) {
        state.SkipWithError(err.c_str());
        return;
    }
    GameObject* cam = CreateGameObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    for (int i = 0; i < 500; ++i) {
        GameObject* go = CreateGameObject("s");
        go->transform()->setPosition({-8.f + (i % 50) * 0.33f, -4.f + (i / 50) * 0.8f, 0});
        go->transform()->setLocalScale({0.5f, 0.5f, 1});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = "Enemy" + std::to_string(i % 12);
        sr->color = Color{0.2f + (i % 5) * 0.15f, 0.5f, 0.7f, 1};
        sr->sortingOrder = i % 7;
    }
    GameObject* cv = CreateGameObject("Canvas");
    cv->AddComponent<RectTransform>();
    cv->AddComponent<CanvasScaler>()->referenceResolution = {1920, 1080};
    cv->AddComponent<Canvas>();
    const char* lines[] = {"Damage 1234 <color=#ff8040>Fire</color>", "火焰子弹 造成 <b>120</b> 点伤害",
                           "冰凍子彈 使敵人減速", "Round 3 / Wave 7"};
    for (int i = 0; i < 100; ++i) {
        GameObject* go = CreateGameObject("t", cv->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->setSizeDelta({300, 20});
        rt->setAnchoredPosition({-480.f + (i % 4) * 320, -340.f + (i / 4) * 27});
        auto* t = go->AddComponent<Text>();
        t->text = lines[i % 4];
        t->fontSize = 16;
    }
    for (int i = 0; i < 50; ++i) {
        GameObject* go = CreateGameObject("i", cv->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->setSizeDelta({60, 60});
        rt->setAnchoredPosition({-600.f + (i % 25) * 50, 300.f - (i / 25) * 70});
        auto* img = go->AddComponent<Image>();
        img->sprite = "Slot" + std::to_string(i % 6);
    }
    App::Instance().RunFrames(2);
    for (auto _ : state) {
        backend.DrawFrame();
        backend.Present();
    }
    App::Reset();
}
BENCHMARK(BM_RenderBusyFrame)->Unit(benchmark::kMillisecond);

// The battle scene on the shipped content (a new mage run on the first level), a few seconds in,
// with its saves in a scratch folder kept in memory. The game plays on between the frames, and the
// same 60 frames are drawn however fast they draw, so the figure is of one stretch of the battle.
static void BM_RenderBattleScreen(benchmark::State& state) {
    Log::SetPrintLevel(LogLevel::Warning);
    const auto saves = std::filesystem::temp_directory_path() / ("chambers-render-" + std::to_string(std::random_device{}()));
    Paths::SetSaveFolder(saves);
    SaveFiles::KeepInMemory(true);
    App::Reset();
    GameManager::ResetForTests();
    {
        sdl::Backend backend;
        std::string err;
        if (!backend.OpenOffscreen(1920, 1080, &err)) {
            state.SkipWithError(err.c_str());
            return;
        }
        if (!App::Instance().scenes().LoadScene("Battle")) {
            state.SkipWithError("no battle scene");
            return;
        }
        App& app = App::Instance();
        app.RunFrames(240);
        // The game plays on between frames, as in the window; only the drawing is timed, from the
        // third frame on (the window has drawn the scene before).
        for (int i = 0; i < 3; ++i) {
            app.Frame(app.FixedDelta());
            backend.DrawFrame();
            backend.Present();
        }
        size_t cached = 0;
        for (auto _ : state) {
            state.PauseTiming();
            app.Frame(app.FixedDelta());
            state.ResumeTiming();
            backend.DrawFrame();
            backend.Present();
            cached += backend.LastFrameCachedCommands();
        }
        state.counters["kept_commands"] = static_cast<double>(cached) / static_cast<double>(state.iterations());
        App::Reset();
    }
    Log::SetPrintLevel(LogLevel::Info);
    SaveFiles::KeepInMemory(false);
    ClearMemorySaves();
    std::error_code ec;
    std::filesystem::remove_all(saves, ec);
}
BENCHMARK(BM_RenderBattleScreen)->Iterations(60)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
