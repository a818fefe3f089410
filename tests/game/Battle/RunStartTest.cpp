/*
 * Starts battles with the opening switched on and checks how long it lasts, what state the battle
 * is in when the step machine first moves, and which offers come before the first round. A case
 * sets up GameManager first, because the start depends on the config and saved progress held
 * there, then starts the battle and runs frames until a step shows in the trace or the player may
 * act. EndBattle and ResetForTests close a case, so its talents and saved wave don't leak into the
 * next.
 */
#include <gtest/gtest.h>

#include "Core/GameManager.h"
#include "engine/time/Time.h"
#include "support/BattleFixture.h"

namespace {
class RunStartTest : public BattleTest {
protected:
    // Game seconds from Init until the machine dispatches its first step (-1 when it never does).
    double UntilFirstStep(TracingBattleManager& bm, double t0) {
        // The first entry in the step trace marks the end of the opening. A negative result can't
        // be mistaken for a time, so the caller stops on it before comparing lengths.
        if (!app().RunUntil([&] { return !bm.StepTrace.empty(); }, 10)) return -1;
        return engine::Time::timeAsDouble() - t0;
    }
};

// A resumed run enters at RoundStart on its saved wave, with round 0 and a total one above the
// saved figure: 5 becomes 6 and 20 becomes 21. Its mask target equals the saved erosion rate, 50
// or 60.
TEST_F(RunStartTest, EachRoadPlaysItsOpeningBeforeTheMachineMoves) {
    struct Case {
        const char* name;
        BattleStart start;
        Step first;
        double seconds;  // the opening's length
        int wave, round, totalRound, maskGrid;
    };
    const std::vector<Case> cases = {
        {"a new Normal run", {.modeKey = "TestNormal", .opening = true}, Step::EnemyReady, 4.825, 0, 0, 0, 78},
        {"a new Echo run", {.modeKey = "TestEcho", .opening = true}, Step::EnemyReady, 2.4, 0, 0, 0, 44},
        {"a resumed Normal run",
         {.resume = true, .savedWave = 1, .savedTotalRound = 5, .erosionRate = 50, .modeKey = "TestNormal", .opening = true},
         Step::RoundStart, 0.5, 1, 0, 6, 50},
        {"a resumed Echo run",
         {.resume = true, .savedWave = 3, .savedTotalRound = 20, .erosionRate = 60, .modeKey = "TestEcho", .opening = true},
         Step::RoundStart, 0.5, 3, 0, 21, 60},
    };
    const double frame = 1.15 / 60;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameManager::Instance().Config.LearnGame = 1;
        const double t0 = engine::Time::timeAsDouble();
        auto& bm = StartBattle(c.start);
        EXPECT_TRUE(bm.StepTrace.empty());  // nothing acts while the stage comes up
        const double took = UntilFirstStep(bm, t0);
        ASSERT_GE(took, 0) << "the opening never ended";
        // Each of the opening's waits ends on the first frame at or past its time.
        EXPECT_GE(took, c.seconds - 1e-6);
        // Several waits can overrun by up to a frame apiece, so eight frames are allowed: 8 * 1.15
        // / 60 is about 0.153, which lets the 4.825 s opening take up to 4.978 s.
        EXPECT_LE(took, c.seconds + 8 * frame);
        EXPECT_EQ(bm.StepTrace.front(), c.first);
        EXPECT_EQ(bm.CurrentWave(), c.wave);
        EXPECT_EQ(bm.CurrentRound(), c.round);
        EXPECT_EQ(bm.battleWaveManager->TotalRound, c.totalRound);
        ASSERT_TRUE(bm.WorldMask);
        EXPECT_EQ(bm.WorldMask->TargetGridIndex, c.maskGrid);
        if (c.first == Step::RoundStart || bm.IsEchoMode) {
            EXPECT_FLOAT_EQ(player().transform()->position().x, bm.PlayerStartXPos());  // placed, not walked in
        }
        ASSERT_TRUE(RunToOperate());
        EndBattle();
        GameManager::ResetForTests();
    }
}

// With talent 11, a last run to wave index 4 opens the gate and index 3 does not. Opening it sets
// LastBattleWave to 1; otherwise the value stays as it was. LearnGame 0 adds one lesson.
TEST_F(RunStartTest, ANewNormalRunOffersTheTimeGateAndTheTutorialBeforeItsFirstRound) {
    struct Case {
        const char* name;
        bool talent11;
        int lastWave;
        int learnGame;
        int gates, lessons, lastWaveAfter;
    };
    const Case cases[] = {
        {"talent 11 after a run to wave index 4", true, 4, 1, 1, 0, 1},
        {"talent 11 after a run to wave index 3", true, 3, 1, 0, 0, 3},
        {"no talent", false, 6, 1, 0, 0, 6},
        {"a player who has not learnt the game", true, 4, 0, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameManager& gm = GameManager::Instance();
        if (c.talent11) gm.GameProcess.PlayerTalents.push_back({11, true});
        gm.GameProcess.LastBattleWave = c.lastWave;
        gm.Config.LearnGame = c.learnGame;
        auto& bm = StartBattle({.modeKey = "TestNormal", .opening = true});
        ASSERT_TRUE(RunToOperate(10));
        EXPECT_EQ(BattleUIManager::Of(bm)->TimeGateOpened, c.gates);
        EXPECT_EQ(BattleUIManager::Of(bm)->LearnOpened, c.lessons);
        EXPECT_EQ(gm.GameProcess.LastBattleWave, c.lastWaveAfter);
        EndBattle();
        GameManager::ResetForTests();
    }
}
}  // namespace
