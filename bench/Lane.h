#pragma once
// The busy lane both physics benchmarks run: enemy trigger boxes, hit areas and bullets scattered
// the same way on a lane 14 units long.
#include <random>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace lane {

constexpr float kStart = -7, kEnd = 7;
constexpr float kBulletImpulse = 2.3f;  // 23 units a second on a 0.1 mass body

struct Scatter {
    std::mt19937 rng{7};
    std::uniform_real_distribution<float> x{kStart, kEnd}, y{-1.2f, 1.2f}, size{0.4f, 1.0f};
};

// An enemy: a trigger box on the Life layer, of a random size.
inline engine::GameObject* AddEnemy(Scatter& s) {
    engine::GameObject* e = engine::CreateGameObject("enemy");
    e->layer = engine::Layers::NameToLayer("Life");
    e->transform()->setPosition({s.x(s.rng), s.y(s.rng)});
    auto* box = e->AddComponent<engine::BoxCollider2D>();
    box->isTrigger = true;
    box->size = {s.size(s.rng), s.size(s.rng) * 1.5f};
    return e;
}

// Hit areas at rest, alternately small and large circles.
inline void AddHitAreas(Scatter& s, int count) {
    for (int i = 0; i < count; ++i) {
        engine::GameObject* a = engine::CreateGameObject("area");
        a->layer = engine::Layers::NameToLayer("Effect");
        a->transform()->setPosition({s.x(s.rng), s.y(s.rng)});
        auto* c = a->AddComponent<engine::CircleCollider2D>();
        c->isTrigger = true;
        c->radius = i % 2 ? 0.4f : 1.2f;
    }
}

// The game's bullet: a thin trigger box on a light body, fired along the lane.
inline engine::Rigidbody2D* AddBullet(engine::Vector2 at) {
    engine::GameObject* b = engine::CreateGameObject("bullet");
    b->layer = engine::Layers::NameToLayer("Bullet");
    b->transform()->setPosition(at);
    auto* body = b->AddComponent<engine::Rigidbody2D>();
    body->mass = 0.1f;
    body->gravityScale = 0;
    auto* box = b->AddComponent<engine::BoxCollider2D>();
    box->isTrigger = true;
    box->size = {0.16f, 0.04f};
    body->AddForce({kBulletImpulse, 0}, engine::ForceMode2D::Impulse);
    return body;
}

}  // namespace lane
