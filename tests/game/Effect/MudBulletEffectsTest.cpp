/*
 * Plays mud bullet effects in a running battle and checks the moment, reach, damage, element and
 * tag of their hits, then whom they spare and what they set off. A test spawns an effect on a
 * target, sets its numbers before Run where they matter, waits in game time and reads the
 * fixture's hits list, which keeps landed attacks in order. Looped cases end their battle so that
 * the next one starts without hits.
 */
#include "Effect/MudBulletEffects.h"

#include <functional>

#include "EffectFamilyTest.h"
#include "engine/core/Log.h"

namespace {
using MudBulletEffectsTest = EffectFamilyTest;

// Counted from Run, the checks fall at hitAt - 0.05, hitAt + 0.1, hitAt + 2.9 and hitAt + 3.1.
// EarthCore, with hitAt 0.3, is looked at after 0.25, 0.4, 3.2 and 3.4 s, around a hit at 0.3 s
// and an end near 3.3 s.
TEST_F(MudBulletEffectsTest, AreaEffectsHitTheirReachAtTheirHitTimeAndGo) {
    struct Row {
        const char* key;
        std::function<void(EffectBase*)> set;
        float runs;       // Run(0.2) answers
        float hitAt;      // seconds after Run
        float near, far;  // offsets from the target: reached, and not
        int hitsEach;
        int damage;       // of each hit
        TagKeyEnum tag;
    };
    const Row rows[] = {
        {"EarthCore", [](EffectBase* e) { static_cast<EarthCoreEffectScript*>(e)->setDmg(15); }, 0.5f, 0.3f, 0.5f, 0.7f,
         1, 15, TagKeyEnum::TagNone},
        {"FireStone", [](EffectBase* e) { static_cast<FireStoneEffectScript*>(e)->setDmg(12); }, 1.7f, 1.2f, 1.2f, 1.5f,
         1, 12, TagKeyEnum::TagNone},
        {"TarBucket", [](EffectBase* e) { static_cast<TarBucketEffectScript*>(e)->setDmg(2); }, 0.5f, 0.3f, 1.2f, 1.5f, 1,
         2, TagKeyEnum::TagNone},
        // the delay ignored, jittered by up to 0.2
        {"TrisSpinyRock", [](EffectBase* e) { static_cast<TrisSpinyRockEffectScript*>(e)->setDmg(2, 2); }, 2.5f, 0.92f,
         2.f, 2.8f, 2, 2, TagKeyEnum::TagDelay},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        Ready();
        auto* target = SpawnEnemy(100, 40);
        auto* near = EnemyAt(target, row.near);
        auto* far = EnemyAt(target, row.far);
        auto* effect = Spawn<EffectBase>(row.key, target);
        engine::Ref<EffectBase> alive(effect);
        row.set(effect);
        EXPECT_FLOAT_EQ(effect->Run(0.2f), row.runs);
        Wait(row.hitAt - 0.05);
        EXPECT_TRUE(hits.empty());
        Wait(0.15);
        for (TestEnemy* reached : {target, near}) {
            EXPECT_EQ(HitsOn(reached), row.hitsEach);
            // TrisSpinyRock strikes twice for 2 and leaves 96; EarthCore strikes once for 15 and
            // leaves 85.
            EXPECT_EQ(reached->HP, 100 - row.hitsEach * row.damage);
        }
        EXPECT_EQ(far->HP, 100);
        for (const auto& h : hits) {
            EXPECT_EQ(h.element, ElementTypeEnum::Mud);
            EXPECT_EQ(h.tag, row.tag);
            EXPECT_EQ(h.effect, effect);
        }
        Wait(2.8);
        EXPECT_TRUE(alive);
        Wait(0.2);
        EXPECT_FALSE(alive) << "3 s after its area";
        EndBattle();
    }
}

TEST_F(MudBulletEffectsTest, TheSpinyRockSparesThePlayerAndTheFireStoneNamesWhatItHits) {
    Ready();
    auto* target = EnemyOnPlayer();
    std::vector<std::string> lines;
    const int listener = engine::Log::AddListener([&lines](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    auto* rock = Spawn<TrisSpinyRockEffectScript>("TrisSpinyRock", target);
    rock->setDmg(2, 3);
    rock->Run(0);
    auto* stone = Spawn<FireStoneEffectScript>("FireStone", target);
    stone->Run(0);
    Wait(1.2);
    // The listener writes into the local lines, so it has to be removed before this function
    // returns.
    engine::Log::RemoveListener(listener);
    // The rock's second number is its count of strikes, here 3, and the stone adds one.
    EXPECT_EQ(HitsOn(target), 3 + 1);
    EXPECT_EQ(HitsOn(&player()), 1) << "only the fire stone hits any life";
    // Only the stone's hit writes a line with the target's key; the rock's three strikes must add
    // none.
    int named = 0;
    for (const auto& line : lines) named += line.find("hit:" + target->LifeKey) != std::string::npos;
    EXPECT_EQ(named, 1);
}

TEST_F(MudBulletEffectsTest, TheTarBucketMakesTheFirstBurnActAfterItsStrike) {
    for (bool burning : {true, false}) {
        SCOPED_TRACE(burning);
        auto& bm = Ready();
        auto* target = SpawnEnemy(100, 40);
        if (burning) bm.AddBuff(target, bm.GetBuffPrefab("Burn"), 3);
        auto* tar = Spawn<TarBucketEffectScript>("TarBucket", target);
        tar->setDmg(2);
        tar->Run(0);
        Wait(0.8);  // the strike at 0.1 s, then the burn's own cast
        // Stops the test on a wrong count, because hits[1] is read below when the target burns.
        ASSERT_EQ(hits.size(), burning ? 2u : 1u);
        EXPECT_EQ(hits[0].element, ElementTypeEnum::Mud);
        EXPECT_EQ(hits[0].effect, tar);
        if (burning) {
            EXPECT_EQ(hits[1].element, ElementTypeEnum::Fire);
            EXPECT_EQ(hits[1].effect, nullptr) << "the burn's own hit";
            EXPECT_EQ(BuffOn(target, "Burn"), 3) << "it still acts in its own step";
        }
        EndBattle();
    }
}
}  // namespace
