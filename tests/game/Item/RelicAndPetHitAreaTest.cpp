/*
 * Registers a small hit area through a relic and then through a pet, and checks that each reports
 * the enemy standing at that place once and falls silent when its window has passed. Each owner is
 * wrapped in a lambda of one signature, so the same steps run for both.
 */
#include <gtest/gtest.h>

#include <functional>

#include "support/BattleFixture.h"
#include "support/content/TestItems.h"

namespace {
using Range = RangeEnum;
using Register = std::function<void(std::function<void(ILife*)>, engine::Vector2, Range)>;

class RelicAndPetHitAreaTest : public BattleTest {};

TEST_F(RelicAndPetHitAreaTest, ARelicsAndAPetsHitAreaReachTheLivesAtItsPlaceForItsWindow) {
    StartBattle();
    auto* relic = engine::CreateGameObject("Relic")->AddComponent<TestNumberRelic>();
    auto* pet = engine::CreateGameObject("Pet")->AddComponent<TestPet>();
    const std::pair<const char*, Register> owners[] = {
        {"relic", [relic](auto action, auto pos, auto range) { relic->RegisterColl(std::move(action), pos, range); }},
        {"pet", [pet](auto action, auto pos, auto range) { pet->RegisterColl(std::move(action), pos, range); }},
    };
    for (const auto& [name, registerColl] : owners) {
        SCOPED_TRACE(name);
        BattleTrace().clear();
        auto* nearEnemy = SpawnEnemy(50, 20);
        auto* farEnemy = SpawnEnemy(50, 60);
        std::vector<ILife*> touched;
        const auto at = nearEnemy->transform()->position();
        registerColl([&touched](ILife* life) { touched.push_back(life); }, {at.x, at.y}, Range::Small);
        // At 60 frames a second this is 0.5 s, so the window is over before the far enemy is moved
        // in.
        app().RunFrames(30);  // past its 0.2 s
        EXPECT_EQ(touched, (std::vector<ILife*>{nearEnemy}));
        // Closed now: a life moving in is not reported.
        farEnemy->transform()->setPosition(at);
        app().RunFrames(5);
        EXPECT_EQ(touched.size(), 1u);
        // Both enemies go, and a frame runs, before the next owner spawns its own pair at the same
        // points.
        engine::Destroy(nearEnemy->gameObject());
        engine::Destroy(farEnemy->gameObject());
        app().RunFrames(1);
    }
}
}  // namespace
