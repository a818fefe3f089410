#include <gtest/gtest.h>

#include "Core/CommonComponents.h"
#include "engine/physics/Collider2D.h"
#include "support/BattleFixture.h"
#include "support/content/TestEnemies.h"

namespace {
class BulletContactTest : public BattleTest {
protected:
    // A bullet body that appears at x: its trigger touches whatever stands there.
    void BulletAt(float x) {
        BulletBase* bullet = LoadMagazine({"TestBullet"}).front();
        bullet->transform()->setPosition({x, 0, 0});
        auto* body = bullet->gameObject()->AddComponent<engine::CircleCollider2D>();
        body->isTrigger = true;
        body->radius = 0.2f;
    }
    // The portal with its trigger relay, set up, and opened when asked; its x.
    float PortalWithRelay(BattleManager& bm, bool open) {
        engine::GameObject* go = portal().gameObject();
        auto* body = go->AddComponent<engine::CircleCollider2D>();
        body->isTrigger = true;
        body->radius = 0.5f;
        auto* relay = go->AddComponent<CollTrigger>();
        relay->Coll = body;
        portal().coll = relay;
        portal().Init(&bm);
        if (open) portal().ActiveDamagable(true);
        return portal().transform()->position().x;
    }
    int Hits() const { return static_cast<int>(std::count(BattleTrace().begin(), BattleTrace().end(), "OnHitEnemy")); }
};

// A bullet that touches a life is handed to the battle's bullet hit; the portal hears it through
// its trigger relay, and only while open.
TEST_F(BulletContactTest, ABulletTouchingALifeHitsItOnlyWhileItCanBeHit) {
    struct Case {
        const char* name;
        std::function<float(BattleManager&)> target;  // the x to shoot at
        int hits;
    };
    const std::vector<Case> cases = {
        {"a living enemy", [this](BattleManager&) {
             return PlaceEnemy("Life/Enemy/TestWalker", 30)->transform()->position().x; }, 1},
        {"a dead enemy", [this](BattleManager&) {
             auto* e = PlaceEnemy("Life/Enemy/TestWalker", 30);
             e->IsDead = true;
             return e->transform()->position().x; }, 0},
        {"the open portal", [this](BattleManager& bm) { return PortalWithRelay(bm, true); }, 1},
        {"the closed portal", [this](BattleManager& bm) { return PortalWithRelay(bm, false); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& bm = StartBattle();
        const float x = c.target(bm);
        BattleTrace().clear();
        BulletAt(x);
        app().RunFrames(3);
        EXPECT_EQ(Hits(), c.hits);
        EndBattle();
    }
}
}  // namespace
