// A busy lane run headless, whole frames: 60 enemies with trigger boxes and a looping tween each,
// 12 bullets that hit them and are fired again, and 20 hit areas, on a lane 14 units long.
// Reports game seconds run per CPU second (and per wall second); aim: 2,000 or more on one core.
// The enemy's tween moves either a child (its look) or the enemy itself, trigger box and all; in
// the third form every hit also shows the game's hit flash, made and destroyed as in a battle; in
// the fourth every hit spawns a bullet effect of the shipped content, the elements in turn, which
// runs its shape, hit area or collider as in a battle (with no battle to hand its hits to).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "Lane.h"
#include "Model/Battle/AttackModels.h"
#include "Model/Effect/EffectBase.h"
#include "Model/Effect/LifeFeedbackEffects.h"
#include "engine/resources/Resources.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

struct Health : Component {
    int hp = 30, taken = 0;
    void Damage(int amount) {
        taken += amount;
        hp -= amount;
        if (hp <= 0) hp = 30;  // the lane stays full
    }
};

enum class OnHit { Nothing, HitFlash, BulletEffect };
OnHit g_onHit = OnHit::Nothing;
long g_hits = 0;  // over the timed frames

// Two effects of each element, spawned in turn.
std::vector<EffectBase*> g_effects;
size_t g_nextEffect = 0;

void LoadEffects() {
    g_effects.clear();
    for (const char* key : {"Nightmare", "DarkWell", "SnowBall", "MultiCrystal", "ThunderBlade", "ThunderWave", "Harp",
                            "RainbowExplo", "KnifeFan", "WindDragonScale", "EarthCore", "TrisSpinyRock", "HolyLight",
                            "IceFire"})
        if (auto* e = Resources::Load<EffectBase>(std::string("Effect/Bullet/") + key)) g_effects.push_back(e);
}

void SpawnEffect(Vector3 at) {
    if (g_effects.empty()) return;
    EffectBase* effect = Instantiate(g_effects[g_nextEffect++ % g_effects.size()]);
    effect->transform()->setPosition({at.x, 0, 0});
    effect->Init(static_cast<BattleServices*>(nullptr), nullptr, nullptr);
    effect->Run(0);
}

// Hits the first enemy it enters, then goes back to its gun.
struct Bullet : Component {
    int damage = 3;
    void OnTriggerEnter2D(Collider2D* other) override {
        if (!gameObject()->activeSelf()) return;
        auto* health = other->GetComponent<Health>();
        if (!health) return;
        health->Damage(damage);
        ++g_hits;
        if (g_onHit == OnHit::BulletEffect) SpawnEffect(other->transform()->position());
        if (g_onHit == OnHit::HitFlash) {
            AttackModel attack;
            attack.AttackType = static_cast<ElementTypeEnum>(1 + health->taken % 4);
            HitEffectScript::Show(other->transform()->position().x, attack, health->taken % 5 == 0);
        }
        gameObject()->SetActive(false);
    }
};

// Fires its bullets again from the lane's start once they hit or leave the lane.
struct Gun : Component {
    std::vector<GameObject*> bullets;
    std::vector<float> lanes;
    void Update() override {
        for (size_t i = 0; i < bullets.size(); ++i) {
            GameObject* b = bullets[i];
            if (b->activeSelf() && b->transform()->position().x <= lane::kEnd) continue;
            b->SetActive(false);
            b->transform()->setPosition({lane::kStart, lanes[i]});
            b->SetActive(true);
            auto* body = b->GetComponent<Rigidbody2D>();
            body->velocity = {};
            body->AddForce({lane::kBulletImpulse, 0}, ForceMode2D::Impulse);
        }
    }
};

void BuildLane(bool tweenMovesTrigger) {
    lane::Scatter scatter;
    for (int i = 0; i < 60; ++i) {
        GameObject* e = lane::AddEnemy(scatter);
        e->AddComponent<Health>();
        const float period = 0.8f + 0.05f * static_cast<float>(i % 9);
        if (tweenMovesTrigger) {
            Tween::MoveY(e, e->transform()->position().y + 0.15f, period).SetLoops(-1, LoopType::PingPong);
        } else {
            GameObject* look = CreateGameObject("look");
            look->transform()->SetParent(e->transform(), false);
            Tween::Scale(look, {1.05f, 0.95f, 1}, period).SetLoops(-1, LoopType::PingPong);
        }
    }
    lane::AddHitAreas(scatter, 20);
    auto* gun = CreateGameObject("gun")->AddComponent<Gun>();
    for (int i = 0; i < 12; ++i) {
        gun->lanes.push_back(scatter.y(scatter.rng));
        Rigidbody2D* body = lane::AddBullet({lane::kStart + i * (lane::kEnd - lane::kStart) / 12, gun->lanes.back()});
        body->gameObject()->AddComponent<Bullet>();
        gun->bullets.push_back(body->gameObject());
    }
}

void BM_BusyLane(benchmark::State& state) {
    Log::SetPrintLevel(LogLevel::Warning);
    App::Reset();
    g_onHit = static_cast<OnHit>(state.range(1));
    if (g_onHit == OnHit::BulletEffect) LoadEffects();
    BuildLane(state.range(0) != 0);
    App& app = App::Instance();
    app.RunFrames(2);  // starts run once
    const double gameStart = Time::timeAsDouble();
    g_hits = 0;
    double wall = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        app.Frame(app.FixedDelta());
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    const double game = Time::timeAsDouble() - gameStart;
    state.counters["game_s_per_wall_s"] = wall > 0 ? game / wall : 0;
    // Divided by the CPU time of the timed frames.
    state.counters["game_s_per_cpu_s"] = benchmark::Counter(game, benchmark::Counter::kIsRate);
    state.counters["hits_per_frame"] = static_cast<double>(g_hits) / static_cast<double>(state.iterations());
    state.counters["pairs"] = static_cast<double>(App::Instance().Get<PhysicsSystem>()->contactCount());
    App::Reset();
    Log::SetPrintLevel(LogLevel::Info);
}
BENCHMARK(BM_BusyLane)
    ->ArgNames({"tweenMovesTrigger", "hitEffects"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({0, 2})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
