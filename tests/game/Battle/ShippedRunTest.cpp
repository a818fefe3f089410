#include <gtest/gtest.h>

#include "Core/GameManager.h"
#include "support/BattleFixture.h"

namespace {
// A whole Normal level on the shipped content: the shipped mage with its starting pool against the
// shipped enemies of the first level, played by the pilot from a new run to its result.
class ShippedRunTest : public ShippedBattleTest {
protected:
    // A new run as the set-up writes it; with playerHp, a character of that many hit points.
    PlayedRun Play(std::uint64_t seed, std::optional<int> playerHp, const std::string& player = "Mage") {
        LoadShippedData();
        GameManager::Instance().Config.LearnGame = 1;
        runTrace().Clear();
        StartBattle({.playerKey = player, .modeKey = "NormalMode", .seed = seed, .playerHp = playerHp, .opening = true,
                     .shippedPlayer = true});
        return PlayToResult(3600);
    }
};

TEST_F(ShippedRunTest, TheMagePlaysTheFirstLevelToItsResultTheSameWayTwice) {
    struct Case {
        const char* name;
        std::optional<int> playerHp;
    };
    const Case cases[] = {{"a mage who outlasts the level", 1 << 20}, {"a mage of its shipped hit points", std::nullopt}};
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

// Every character, its pets and its items included, plays the first level from a new run to its end.
TEST_F(ShippedRunTest, EveryCharacterPlaysTheFirstLevelToItsEnd) {
    for (const char* player : {"LittleMagician", "Judge", "DragonWarrior", "Succubus"}) {
        SCOPED_TRACE(player);
        PlayedRun run = Play(3, 1 << 20, player);
        EXPECT_TRUE(run.ended) << "the run never ended, at " << StepName(run.step) << " of wave " << run.wave;
        EXPECT_TRUE(run.win);
        app().RunFrames(7);
    }
}
}  // namespace
