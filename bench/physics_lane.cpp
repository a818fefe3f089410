// One physics step of a busy lane: 60 enemy triggers, 12 bullets in flight and 20 hit areas
// on a lane 14 units long, with trigger callbacks on the enemies.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {
struct HitCounter : Component {
    int hits = 0;
    void OnTriggerEnter2D(Collider2D*) override { ++hits; }
    void OnTriggerExit2D(Collider2D*) override { --hits; }
};

constexpr float kLaneStart = -7, kLaneEnd = 7;

void BM_PhysicsLaneStep(benchmark::State& state) {
    App::Reset();
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(kLaneStart, kLaneEnd), y(-1.2f, 1.2f), size(0.4f, 1.0f);
    const int life = Layers::NameToLayer("Life"), bullet = Layers::NameToLayer("Bullet"),
              effect = Layers::NameToLayer("Effect");
    for (int i = 0; i < 60; ++i) {
        GameObject* e = CreateGameObject("enemy");
        e->layer = life;
        e->transform()->setPosition({x(rng), y(rng)});
        e->AddComponent<HitCounter>();
        auto* box = e->AddComponent<BoxCollider2D>();
        box->isTrigger = true;
        box->size = {size(rng), size(rng) * 1.5f};
    }
    for (int i = 0; i < 20; ++i) {
        GameObject* a = CreateGameObject("area");
        a->layer = effect;
        a->transform()->setPosition({x(rng), y(rng)});
        auto* c = a->AddComponent<CircleCollider2D>();
        c->isTrigger = true;
        c->radius = i % 2 ? 0.4f : 1.2f;
    }
    std::vector<Rigidbody2D*> bullets;
    for (int i = 0; i < 12; ++i) {
        GameObject* b = CreateGameObject("bullet");
        b->layer = bullet;
        b->transform()->setPosition({kLaneStart + i * (kLaneEnd - kLaneStart) / 12, y(rng)});
        auto* body = b->AddComponent<Rigidbody2D>();
        body->mass = 0.1f;
        auto* box = b->AddComponent<BoxCollider2D>();
        box->isTrigger = true;
        box->size = {0.16f, 0.04f};
        body->AddForce({2.3f, 0}, ForceMode2D::Impulse);
        bullets.push_back(body);
    }
    PhysicsSystem* physics = App::Instance().Get<PhysicsSystem>();
    const double dt = Physics2D::fixedTimeStep() * 1.8;  // the fastest game speed
    physics->Step(dt);
    for (auto _ : state) {
        physics->Step(dt);
        for (Rigidbody2D* b : bullets) {
            Transform* t = b->transform();
            if (t->position().x > kLaneEnd) t->setPosition({kLaneStart, t->position().y});
        }
    }
    state.counters["colliders"] = static_cast<double>(physics->colliders().size());
    state.counters["pairs"] = static_cast<double>(physics->contactCount());
    App::Reset();
}
BENCHMARK(BM_PhysicsLaneStep);
}  // namespace

BENCHMARK_MAIN();
