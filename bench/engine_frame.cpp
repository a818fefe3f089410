// One headless frame of a busy scene: 1,000 objects with an Update, 500 waiting routines,
// 1,000 running tweens and 200 events raised. Aim: under 200 microseconds per frame on one core.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/App.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

// Fills a scene with moving objects, sleeping routines, endless tweens and one event source, then
// times App::Frame alone. The load stays the same from frame to frame, because nothing in it
// finishes or is destroyed while timing runs.
constexpr int kObjects = 1000, kRoutines = 500, kTweens = 1000, kRaises = 200, kListeners = 4;

struct Mover : Component {
    float phase = 0;
    void Update() override { phase += 0.01f; }
};

struct Listener : Component {
    int heard = 0;
    void OnHit(int amount) { heard += amount; }
};

// With four listeners, 200 raises make 800 handler calls a frame.
struct Raiser : Component {
    Event<int> hit;
    void Update() override {
        for (int i = 0; i < kRaises; ++i) hit.Raise(i);
    }
};

// Sleeps again after each wait, so the routine never ends and mostly costs the engine its waiting.
Routine Waiting() {
    while (true) co_await Seconds(1000);
}

void EngineFrame(benchmark::State& state) {
    App::Reset();
    App& app = App::Instance();
    std::vector<GameObject*> objects;
    for (int i = 0; i < kObjects; ++i) {
        GameObject* go = CreateGameObject("mover");
        go->AddComponent<Mover>();
        objects.push_back(go);
    }
    // The 500 routines go to the first 500 objects, one each.
    for (int i = 0; i < kRoutines; ++i) StartRoutine(objects[i % kObjects], Waiting());
    // Durations run from 1.0 to 1.6 seconds by i % 7, so the tweens do not all turn round in the
    // same frame.
    for (int i = 0; i < kTweens; ++i)
        Tween::MoveX(objects[i % kObjects], 5, 1.f + (i % 7) * 0.1f).SetLoops(-1, LoopType::PingPong);
    auto* raiser = CreateGameObject("raiser")->AddComponent<Raiser>();
    for (int i = 0; i < kListeners; ++i) {
        auto* l = CreateGameObject("listener")->AddComponent<Listener>();
        raiser->hit.Add(l, &Listener::OnHit);
    }
    app.RunFrames(2);  // starts run once

    for (auto _ : state) app.Frame(app.FixedDelta());

    state.counters["tweens"] = Tween::Count();
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    App::Reset();
}

}  // namespace

BENCHMARK(EngineFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
