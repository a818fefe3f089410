/*
 * Compares lists of rolls taken from separate battles to show what the game's random numbers
 * depend on. Equal lists show that a run can be repeated, and the unequal ones rule out a sequence
 * that ignores its seed. Drawing moves the streams on, so each battle is read once and then
 * removed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Common/Global.h"
#include "support/BattleFixture.h"

namespace {
class BattleRandomTest : public BattleTest {
protected:
    // The next game rolls of the battle and of the code that has no battle at hand.
    std::vector<int> GameRolls(BattleManager& bm) {
        std::vector<int> rolls;
        for (int i = 0; i < 8; ++i) rolls.push_back(bm.Streams.Game.Range(0, 1000));
        for (int i = 0; i < 8; ++i) rolls.push_back(engine::Random::Game().Range(0, 1000));
        return rolls;
    }
    std::vector<int> RollsOfARun(std::uint64_t seed, int cosmeticDraws) {
        auto& bm = StartBattle({.seed = seed});
        // These draws come before the game rolls, so a cosmetic draw taken from a game stream
        // would shift the list.
        for (int i = 0; i < cosmeticDraws; ++i) {
            Global::GetHitEffectSprites(ElementTypeEnum::Fire, i % 2 == 0);
            bm.Streams.Cosmetic.Value();
        }
        auto rolls = GameRolls(bm);
        EndBattle();
        return rolls;
    }
};

TEST_F(BattleRandomTest, TheRunSeedAloneDecidesTheGameRollsAndCosmeticDrawsShiftNone) {
    const auto plain = RollsOfARun(11, 0);
    EXPECT_EQ(RollsOfARun(11, 0), plain);
    EXPECT_EQ(RollsOfARun(11, 25), plain);
    EXPECT_NE(RollsOfARun(12, 0), plain);
}

TEST_F(BattleRandomTest, ARunGivenNoSeedTakesItFromItsRecordSoAResumeDrawsTheSame) {
    PlayingRecordModel record;
    record.RecordID = "run-a";
    record.ModeSeed = 40;
    auto rollsOf = [this](const PlayingRecordModel& r) {
        // The record must be stored before Init, which gets no seed here.
        BattleCoreSeam::SetPlayingRecord(r);
        auto* bm = engine::Instantiate(LoadTemplate<TracingBattleManager>("Battle/TestBattle"));
        bm->Init(nullptr, nullptr);
        auto rolls = GameRolls(*bm);
        engine::Destroy(bm->gameObject());
        // Lets the destroyed battle go before another is made.
        app().RunFrames(1);
        return rolls;
    };
    const auto first = rollsOf(record);
    EXPECT_EQ(rollsOf(record), first);
    record.GameRunning = true;  // the same run resumed
    EXPECT_EQ(rollsOf(record), first);
    // ModeSeed stays 40, so the id alone must change the rolls.
    record.RecordID = "run-b";
    EXPECT_NE(rollsOf(record), first);
}
}  // namespace
