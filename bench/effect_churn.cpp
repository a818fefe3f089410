// Hit effects made and destroyed among a live lane, headless: 200 live objects (enemies with trigger
// boxes, an Update and a waiting routine each), and 10,000 effects copied from a parked template,
// 50 a frame, each with a trigger circle over the enemies, a routine that ends it and a second one
// waiting longer. Reports the CPU time per effect, frames included. Aim: under 2 µs per effect.
#include <benchmark/benchmark.h>

#include <vector>

#include "Lane.h"
#include "engine/core/App.h"
#include "engine/physics/Physics2D.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

constexpr int kLive = 200, kEffects = 10000, kPerFrame = 50;

struct Idler : Component {
    float t = 0;
    void Update() override { t += Time::deltaTime(); }
};

Routine Waiting() {
    while (true) co_await Seconds(1000);
}

// The effect: it counts what it touches and goes after a few frames; its second routine dies with it.
struct Flash : Component {
    int touched = 0;
    void Start() override {
        StartRoutine(this, [this]() -> Routine {
            co_await Seconds(0.1f);
            Destroy(gameObject());
        });
        StartRoutine(this, Waiting());
    }
    void OnTriggerEnter2D(Collider2D*) override { ++touched; }
};

GameObject* MakeTemplate() {
    GameObject* t = CreateGameObject("flash");
    t->SetActive(false);
    t->layer = Layers::NameToLayer("Effect");
    auto* c = t->AddComponent<CircleCollider2D>();
    c->isTrigger = true;
    c->radius = 0.3f;
    t->AddComponent<Flash>();
    return t;
}

void BM_EffectChurn(benchmark::State& state) {
    App::Reset();
    App& app = App::Instance();
    lane::Scatter scatter;
    std::vector<Vector3> spots;
    for (int i = 0; i < kLive; ++i) {
        GameObject* e = i % 2 ? lane::AddEnemy(scatter) : CreateGameObject("prop");
        e->AddComponent<Idler>();
        StartRoutine(e, Waiting());
        spots.push_back(e->transform()->position());
    }
    GameObject* flash = MakeTemplate();
    app.RunFrames(2);
    for (auto _ : state) {
        for (int made = 0; made < kEffects;) {
            for (int k = 0; k < kPerFrame; ++k, ++made) {
                GameObject* copy = Instantiate(flash, spots[static_cast<size_t>(made) % spots.size()]);
                copy->SetActive(true);
            }
            app.Frame(app.FixedDelta());
        }
        // The last of them go.
        for (int f = 0; f < 10; ++f) app.Frame(app.FixedDelta());
    }
    state.counters["us_per_effect"] =
        benchmark::Counter(static_cast<double>(kEffects) * 1e-6, benchmark::Counter::kIsIterationInvariantRate |
                                                                   benchmark::Counter::kInvert);
    state.counters["colliders_left"] = static_cast<double>(app.Get<PhysicsSystem>()->colliders().size());
    App::Reset();
}
BENCHMARK(BM_EffectChurn)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
