// Hit effects made and destroyed among a live lane, headless: 200 live objects with an Update and
// a waiting routine each, 20 of them enemies with trigger boxes on the lane's cells, and 10,000
// effects copied from a template, 10 a frame as in a busy battle, each with a trigger circle over
// the enemy it hits (effects meet lives, not each other), a routine that ends it after 0.1 s and a
// second one waiting longer. Reports the CPU time per effect, the frames they run in included.
// Aim: under 2 µs per effect.
#include <benchmark/benchmark.h>

#include <ctime>
#include <vector>

#include "Lane.h"
#include "engine/core/App.h"
#include "engine/core/Registry.h"
#include "engine/physics/Physics2D.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

constexpr int kLive = 200, kEnemies = 20, kEffects = 10000, kPerFrame = 10;

struct Idler : Component {
    float t = 0;
    void Update() override { t += Time::deltaTime(); }
};

Routine Waiting() {
    while (true) co_await Seconds(1000);
}

// The effect: it counts what it touches and goes after a few frames; its second routine dies with it.
struct ChurnFlash : Component {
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
ENGINE_REGISTER_COMPONENT(ChurnFlash);

GameObject* MakeTemplate() {
    GameObject* t = CreateGameObject("flash");
    t->SetActive(false);
    t->layer = Layers::NameToLayer("Effect");
    auto* c = t->AddComponent<CircleCollider2D>();
    c->isTrigger = true;
    c->radius = 0.2f;
    t->AddComponent<ChurnFlash>();
    return t;
}

void BM_EffectChurn(benchmark::State& state) {
    App::Reset();
    App& app = App::Instance();
    const int effect = Layers::NameToLayer("Effect");
    Physics2D::IgnoreLayerCollision(effect, effect);
    std::vector<Vector3> spots;
    for (int i = 0; i < kLive; ++i) {
        GameObject* e = CreateGameObject(i < kEnemies ? "enemy" : "prop");
        if (i < kEnemies) {
            e->layer = Layers::NameToLayer("Life");
            e->transform()->setPosition({lane::kStart + 0.7f * static_cast<float>(i), 0});
            auto* box = e->AddComponent<BoxCollider2D>();
            box->isTrigger = true;
            box->size = {0.5f, 1.2f};
            spots.push_back(e->transform()->position());
        }
        e->AddComponent<Idler>();
        StartRoutine(e, Waiting());
    }
    GameObject* flash = MakeTemplate();
    app.RunFrames(2);
    double cpu = 0;
    for (auto _ : state) {
        const std::clock_t c0 = std::clock();
        for (int made = 0; made < kEffects;) {
            for (int k = 0; k < kPerFrame; ++k, ++made) {
                GameObject* copy = Instantiate(flash, spots[static_cast<size_t>(made) % spots.size()]);
                copy->SetActive(true);
            }
            app.Frame(app.FixedDelta());
        }
        // The last of them go.
        for (int f = 0; f < 10; ++f) app.Frame(app.FixedDelta());
        cpu += static_cast<double>(std::clock() - c0) / CLOCKS_PER_SEC;
    }
    state.counters["us_per_effect"] = cpu * 1e6 / (static_cast<double>(kEffects) * static_cast<double>(state.iterations()));
    state.counters["colliders_left"] = static_cast<double>(app.Get<PhysicsSystem>()->colliders().size());
    App::Reset();
}
BENCHMARK(BM_EffectChurn)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
