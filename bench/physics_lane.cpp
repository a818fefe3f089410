// One physics step of a busy lane: 60 enemy triggers, 12 bullets in flight and 20 hit areas
// on a lane 14 units long, with trigger callbacks on the enemies. Aim: under 10 µs a step.
#include <benchmark/benchmark.h>

#include <vector>

#include "Lane.h"
#include "engine/core/App.h"
#include "engine/physics/Physics2D.h"

using namespace engine;

namespace {
struct HitCounter : Component {
    int hits = 0;
    void OnTriggerEnter2D(Collider2D*) override { ++hits; }
    void OnTriggerExit2D(Collider2D*) override { --hits; }
};

void BM_PhysicsLaneStep(benchmark::State& state) {
    App::Reset();
    lane::Scatter scatter;
    for (int i = 0; i < 60; ++i) lane::AddEnemy(scatter)->AddComponent<HitCounter>();
    lane::AddHitAreas(scatter, 20);
    std::vector<Rigidbody2D*> bullets;
    for (int i = 0; i < 12; ++i)
        bullets.push_back(lane::AddBullet({lane::kStart + i * (lane::kEnd - lane::kStart) / 12, scatter.y(scatter.rng)}));
    PhysicsSystem* physics = App::Instance().Get<PhysicsSystem>();
    const double dt = Physics2D::fixedTimeStep() * 1.8;  // the fastest game speed
    physics->Step(dt);
    for (auto _ : state) {
        physics->Step(dt);
        for (Rigidbody2D* b : bullets) {
            Transform* t = b->transform();
            if (t->position().x > lane::kEnd) t->setPosition({lane::kStart, t->position().y});
        }
    }
    state.counters["colliders"] = static_cast<double>(physics->colliders().size());
    state.counters["pairs"] = static_cast<double>(physics->contactCount());
    App::Reset();
}
BENCHMARK(BM_PhysicsLaneStep);
}  // namespace

BENCHMARK_MAIN();
