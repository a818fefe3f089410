#include <gtest/gtest.h>

#include "Core/GameManager.h"
#include "support/BattleFixture.h"

namespace {
class WholeRunTest : public BattleTest {
protected:
    struct Played {
        bool ended = false;
        bool win = false;
        Step step = Step::BattleReady;
        int wave = 0;
        std::uint64_t hash = 0;
    };
    // A seeded Normal level played by the pilot from a new run until its result is on screen.
    Played Play(std::uint64_t seed, int playerHp) {
        GameManager::Instance().Config.LearnGame = 1;
        runTrace().Clear();
        auto& bm = StartBattle({.modeKey = "TestNormal", .seed = seed, .playerHp = playerHp, .opening = true});
        player().HPMax = player().HP = playerHp;
        pilot().FightsLeft = -1;
        pilot().MaxThinkSeconds = 0.3f;
        Played p;
        p.ended = app().RunUntil(
            [&] {
                // The eliminate round's tutorial tip would hold the game; the pilot reads it at once.
                if (bm.battleUIManager->ShownLearnSub >= 0) bm.battleUIManager->CloseLearnSub();
                return bm.LastResultShown.has_value();
            },
            600);
        p.win = bm.LastResultShown && bm.LastResultShown->IsWin;
        p.step = bm.CurrentStep;
        p.wave = bm.CurrentWave();
        p.hash = runTrace().Hash();
        engine::Destroy(bm.gameObject());
        app().RunFrames(1);
        GameManager::ResetForTests();
        return p;
    }
};

TEST_F(WholeRunTest, ASeededNormalLevelPlaysToItsEndTheSameWayTwice) {
    struct Case {
        const char* name;
        int playerHp;
        bool win;
        Step step;
        int wave;
    };
    const Case cases[] = {
        {"a player who outlasts every wave wins at the last wave's end", 100000, true, Step::RoundFinish, 2},
        {"a frail player falls to the first dead rush", 1, false, Step::Result, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Played first = Play(21, c.playerHp);
        ASSERT_TRUE(first.ended) << "the run never ended, at " << StepName(first.step) << " of wave " << first.wave;
        EXPECT_EQ(first.win, c.win);
        EXPECT_EQ(first.step, c.step);
        EXPECT_EQ(first.wave, c.wave);
        Played again = Play(21, c.playerHp);
        EXPECT_EQ(again.hash, first.hash);
    }
}
}  // namespace
