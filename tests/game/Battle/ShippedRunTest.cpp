#include <gtest/gtest.h>

#include "Core/GameManager.h"
#include "support/BattleFixture.h"

namespace {
// A whole Normal level on the shipped content: the shipped mage with its bullets against the
// shipped enemies of the level, played by the pilot from a new run to its result.
class ShippedRunTest : public ShippedBattleTest {
protected:
    struct Played {
        bool ended = false;
        bool win = false;
        Step step = Step::BattleReady;
        int wave = 0;
        int rounds = 0;
        std::uint64_t hash = 0;
    };
    static std::vector<BulletModel> Pool(std::initializer_list<const char*> keys) {
        std::vector<BulletModel> pool;
        for (const char* key : keys) {
            BulletModel b;
            b.BulletKey = key;
            pool.push_back(b);
        }
        return pool;
    }
    Played Play(std::uint64_t seed, int playerHp) {
        LoadShippedData();
        GameManager::Instance().Config.LearnGame = 1;
        GameManager::Instance().LoadBullet();
        runTrace().Clear();
        auto& bm = StartBattle({.playerKey = "Mage",
                                .modeKey = "NormalMode",
                                .seed = seed,
                                .playerHp = playerHp,
                                .bullets = Pool({"FireRing", "IceCrystal", "MeteDebris"}),
                                .opening = true,
                                .shippedPlayer = true});
        pilot().FightsLeft = -1;
        pilot().MaxThinkSeconds = 0.3f;
        Played p;
        p.ended = app().RunUntil(
            [&] {
                if (bm.battleUIManager->ShownLearnSub >= 0) bm.battleUIManager->CloseLearnSub();
                return bm.LastResultShown.has_value();
            },
            3600);
        p.win = bm.LastResultShown && bm.LastResultShown->IsWin;
        p.step = bm.CurrentStep;
        p.wave = bm.CurrentWave();
        p.rounds = bm.battleWaveManager ? bm.battleWaveManager->TotalRound : 0;
        p.hash = runTrace().Hash();
        EndBattle();
        GameManager::ResetForTests();
        return p;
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
        Played first = Play(5, c.playerHp);
        ASSERT_TRUE(first.ended) << "the run never ended, at " << StepName(first.step) << " of wave " << first.wave;
        EXPECT_GT(first.rounds, 0);
        app().RunFrames(7);  // a battle that starts later, as after a longer stay in the menus
        Played again = Play(5, c.playerHp);
        EXPECT_EQ(again.win, first.win);
        EXPECT_EQ(again.rounds, first.rounds);
        EXPECT_EQ(again.hash, first.hash);
    }
}
}  // namespace
