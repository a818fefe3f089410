#include <gtest/gtest.h>

#include "Core/GameManager.h"
#include "support/BattleFixture.h"

namespace {
// A whole Normal level on the shipped content: the shipped mage with its bullets against the
// shipped enemies of the level, played by the pilot from a new run to its result.
class ShippedRunTest : public ShippedBattleTest {
protected:
    static std::vector<BulletModel> Pool(std::initializer_list<const char*> keys) {
        std::vector<BulletModel> pool;
        for (const char* key : keys) {
            BulletModel b;
            b.BulletKey = key;
            pool.push_back(b);
        }
        return pool;
    }
    PlayedRun Play(std::uint64_t seed, int playerHp) {
        LoadShippedData();
        GameManager::Instance().Config.LearnGame = 1;
        GameManager::Instance().LoadBullet();
        runTrace().Clear();
        StartBattle({.playerKey = "Mage",
                     .modeKey = "NormalMode",
                     .seed = seed,
                     .playerHp = playerHp,
                     .bullets = Pool({"FireRing", "IceCrystal", "MeteDebris"}),
                     .opening = true,
                     .shippedPlayer = true});
        return PlayToResult(3600);
    }
};

TEST_F(ShippedRunTest, TheMagePlaysTheFirstLevelToItsResultTheSameWayTwice) {
    struct Case {
        const char* name;
        int playerHp;
    };
    const Case cases[] = {{"a mage who outlasts the level", 1 << 20}, {"a mage of its shipped 55 hit points", 55}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayedRun first = Play(5, c.playerHp);
        ASSERT_TRUE(first.ended) << "the run never ended, at " << StepName(first.step) << " of wave " << first.wave;
        EXPECT_GT(first.rounds, 0);
        app().RunFrames(7);  // a battle that starts later, as after a longer stay in the menus
        PlayedRun again = Play(5, c.playerHp);
        EXPECT_EQ(again.win, first.win);
        EXPECT_EQ(again.rounds, first.rounds);
        EXPECT_EQ(again.hash, first.hash);
    }
}
}  // namespace
