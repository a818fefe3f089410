#include <gtest/gtest.h>

#include <algorithm>

#include "Battle/Headless/RunDriver.h"
#include "support/BattleFixture.h"

namespace {
class RunDriverTest : public BattleTest {
protected:
    RunOutcome Play(std::uint64_t seed) {
        RunOptions options;
        options.seed = seed;
        options.rounds = 4;
        options.enemyTemplate = "Life/TestEnemy";
        options.enemies = 3;
        return PlayRun(options);
    }
};

TEST_F(RunDriverTest, OneSeedPlaysTheSameRunTwiceAndAnotherSeedPlaysAnother) {
    const RunOutcome first = Play(21);
    ASSERT_EQ(first.Outcome, "played");
    EXPECT_EQ(first.RoundsPlayed, 4);
    EXPECT_GT(first.GameSeconds, 0);
    // The seeded parts show in the trace: where the enemies stand and whom the player picks.
    auto has = [&](const char* text) {
        return std::any_of(first.Trace.begin(), first.Trace.end(),
                           [text](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("enemy TestEnemy at cell"));
    EXPECT_TRUE(has("selected cell"));

    const RunOutcome again = Play(21);
    EXPECT_EQ(again.Trace, first.Trace);
    EXPECT_EQ(again.TraceHash, first.TraceHash);
    EXPECT_NE(Play(22).TraceHash, first.TraceHash);
}

TEST_F(RunDriverTest, AMissingTemplateIsReportedAsNoBattle) {
    RunOptions options;
    options.battleTemplate = "Battle/NoSuchBattle";
    EXPECT_EQ(PlayRun(options).Outcome.rfind("no battle", 0), 0u);
}
}  // namespace
