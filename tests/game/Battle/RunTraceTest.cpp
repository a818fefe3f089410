/*
 * Plays a short battle from a seed and checks what the run trace's hash reacts to. The trace
 * offers readable lines and a hash over more than those lines show, so two runs can read the same
 * and still differ in hash. The table test varies one thing at a time against a base run, and the
 * last test checks that a detached trace stops following the battle.
 */
#include <gtest/gtest.h>

#include "Core/GameManager.h"
#include "support/BattleFixture.h"

namespace {
class RunTraceTest : public BattleTest {
protected:
    struct Played {
        std::vector<std::string> lines;
        std::uint64_t hash = 0;
    };
    // One round: a bullet of `damage` at a 5-hit-point enemy, then `after` on the finished battle.
    Played Play(std::uint64_t seed, int damage, const std::function<void(BattleManager&)>& after) {
        runTrace().Clear();
        auto& bm = StartBattle({.seed = seed});
        EXPECT_TRUE(RunToOperate());
        auto magazine = LoadMagazine({"TestBullet"});
        magazine[0]->CurrentDamage = damage;
        TestEnemy* enemy = SpawnEnemy(5, 44);
        EXPECT_FALSE(PlayRound().empty());
        EXPECT_LE(enemy->HP, 0);
        if (after) after(bm);
        // Copied after the callback, so its extra draws count, and before the battle is torn down
        // and the managers are reset.
        Played p{runTrace().Lines(), runTrace().Hash()};
        EndBattle();
        GameManager::ResetForTests();
        return p;
    }
};

TEST_F(RunTraceTest, TheHashFollowsEveryGameDrawAndDamageButNoCosmeticDraw) {
    const Played base = Play(7, 10, nullptr);
    // The line shows 5 for a bullet of 10, the hit points the enemy had left. A bullet of 12
    // writes the same line, so the hash has to tell them apart.
    ASSERT_NE(std::find(base.lines.begin(), base.lines.end(), "hit TestEnemy 5 hp 0"), base.lines.end());
    struct Case {
        const char* name;
        std::uint64_t seed;
        int damage;
        std::function<void(BattleManager&)> after;
        bool sameHash;
    };
    const std::vector<Case> cases = {
        {"the same seed", 7, 10, nullptr, true},
        {"another seed", 8, 10, nullptr, false},
        {"a stronger bullet whose excess the enemy's hit points hide", 7, 12, nullptr, false},
        {"one more draw on the battle's game stream", 7, 10, [](BattleManager& bm) { bm.Streams.Game.Value(); }, false},
        {"one more draw on the shared game stream", 7, 10, [](BattleManager&) { engine::Random::Game().Value(); }, false},
        {"a cosmetic draw of the battle", 7, 10, [](BattleManager& bm) { bm.Streams.Cosmetic.Value(); }, true},
        {"a cosmetic draw outside the battle", 7, 10, [](BattleManager&) { GameRandom::Cosmetic().Value(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Played p = Play(c.seed, c.damage, c.after);
        // Seed 8 is left out because another seed may change the lines too.
        if (c.seed == 7) {
            EXPECT_EQ(p.lines, base.lines);  // the readable lines alone cannot tell these apart
        }
        EXPECT_EQ(p.hash == base.hash, c.sameHash);
    }
}

TEST_F(RunTraceTest, DetachingKeepsTheHashTheLiveBattleGave) {
    auto& bm = StartBattle();
    ASSERT_TRUE(RunToOperate());
    const std::uint64_t live = runTrace().Hash();
    runTrace().Detach();
    EXPECT_EQ(runTrace().Hash(), live);
    bm.Streams.Game.Value();  // no longer followed
    EXPECT_EQ(runTrace().Hash(), live);
    ASSERT_FALSE(runTrace().Figures().empty());
    // No shot was fired, so the closing figure reports damage 0; the number of draws is left open.
    EXPECT_EQ(runTrace().Figures().back().rfind("end damage 0 draws ", 0), 0u);
}
}  // namespace
