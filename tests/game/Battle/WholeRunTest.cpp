#include <gtest/gtest.h>

#include <algorithm>

#include "Battle/Headless/RunDriver.h"
#include "Core/GameManager.h"
#include "Data/SaveFiles.h"
#include "Model/Item/BulletDataModel.h"
#include "engine/services/Files.h"
#include "support/BattleFixture.h"
#include "support/ResumeCheck.h"

namespace {
// Whole runs save into memory, as the run driver's do: the same files and transactions, without
// the disk's waits.
class SimulatedSavesTest : public BattleTest {
protected:
    void SetUp() override {
        SaveFiles::KeepInMemory(true);
        BattleTest::SetUp();
    }
    void TearDown() override {
        BattleTest::TearDown();
        SaveFiles::KeepInMemory(false);
        ClearMemorySaves();
    }
};

class WholeRunTest : public SimulatedSavesTest {
protected:
    // A seeded Normal level played by the pilot from a new run until its result is on screen.
    PlayedRun Play(std::uint64_t seed, int playerHp) {
        GameManager::Instance().Config.LearnGame = 1;
        runTrace().Clear();
        StartBattle({.modeKey = "TestNormal", .seed = seed, .playerHp = playerHp, .opening = true});
        player().HPMax = player().HP = playerHp;
        return PlayToResult(600);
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
        PlayedRun first = Play(21, c.playerHp);
        ASSERT_TRUE(first.ended) << "the run never ended, at " << StepName(first.step) << " of wave " << first.wave;
        EXPECT_EQ(first.win, c.win);
        EXPECT_EQ(first.step, c.step);
        EXPECT_EQ(first.wave, c.wave);
        PlayedRun again = Play(21, c.playerHp);
        EXPECT_EQ(again.hash, first.hash);
    }
}
}  // namespace

namespace {
class ResumedRunTest : public SimulatedSavesTest {
protected:
    // A run that carries a pool, relics, an item, a carpet and both energies, so a resume has
    // state to lose; or, given a saved record, that run resumed.
    RunOutcome Play(const std::optional<PlayingRecordModel>& saved, PilotStyle pilot, std::uint64_t seed = 21) {
        GameManager::ResetForTests();
        auto& gm = GameManager::Instance();
        gm.Config.LearnGame = 1;
        gm.LoadItem();
        gm.BulletData = std::make_shared<BulletDataModel>();
        for (const char* key : {"Item/TestBullet", "Item/TestCountdownBullet"})
            gm.BulletData->OriginNormalBullet.push_back(LoadTemplate<BulletBase>(key));
        PlayingRecordModel start = TestRunRecord();
        start.UsableItems = {{"TestPotion", 4, 5, 6}};
        start.CurrentCarpet = {"TestCarpet", 0, 0, 0};
        start.BlacksmithProgress = 4;
        RunOptions options;
        options.seed = seed;
        options.rounds = -1;
        options.maxThinkSeconds = 0.3f;
        options.record = saved.value_or(start);
        options.pilot = pilot;
        return PlayRun(options);
    }
    static std::pair<std::vector<std::string>, std::vector<std::string>> From(const RunOutcome& run, int wave) {
        return TraceFromWave(run, wave);
    }
};

TEST_F(ResumedRunTest, ARunResumedAtAWaveStartPlaysOnAsTheUninterruptedRunDid) {
    // The good pilot's choices (the blacksmith, items) are drawn and decided afresh in each wave.
    for (const PilotStyle pilot : {PilotStyle::Fire, PilotStyle::Good}) {
        SCOPED_TRACE(pilot == PilotStyle::Good ? "the good pilot" : "the fire pilot");
        const RunOutcome whole = Play(std::nullopt, pilot);
        ASSERT_EQ(whole.Outcome, "victory");
        // The pool's bullets hit the waves' enemies, so play's damage and draws are in the trace.
        EXPECT_TRUE(std::any_of(whole.Trace.begin(), whole.Trace.end(), [](const std::string& l) { return l.rfind("hit Mode", 0) == 0; }));
        if (pilot == PilotStyle::Good) {
            EXPECT_TRUE(std::any_of(whole.Trace.begin(), whole.Trace.end(),
                                    [](const std::string& l) { return l.rfind("pilot uses TestPotion", 0) == 0; }));
        }
        for (int wave : {1, 2}) {
            SCOPED_TRACE("resumed at wave " + std::to_string(wave));
            ASSERT_TRUE(whole.SavedAtWave.count(wave));
            const PlayingRecordModel& saved = whole.SavedAtWave.at(wave);
            EXPECT_EQ(saved.UsableItems.size(), 1u);  // the test potion only counts its uses
            EXPECT_EQ(saved.CurrentCarpet.CarpetKey, "TestCarpet");
            const RunOutcome resumed = Play(saved, pilot);
            EXPECT_EQ(resumed.Outcome, whole.Outcome);
            EXPECT_EQ(resumed.Wave, whole.Wave);
            EXPECT_EQ(resumed.RoundsPlayed, whole.RoundsPlayed);
            EXPECT_EQ(resumed.Reward, whole.Reward);
            EXPECT_EQ(resumed.Killed, whole.Killed);
            const auto [lines, figures] = From(whole, wave);
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(resumed.Trace, lines);
            EXPECT_EQ(resumed.Figures, figures);
        }
    }
}

// Every wave a run saved at, over many seeds: a resumed run plays its rest exactly as the run did.
TEST_F(ResumedRunTest, EverySavedWaveOfManySeedsResumesToTheSameResultAndTrace) {
#if defined(__SANITIZE_ADDRESS__)
    const int seeds = 8;  // the sanitizers run several times slower; the dev build plays them all
#else
    const int seeds = 120;
#endif
    // The saves of hundreds of runs need not reach the platter: a kill is not what this tests.
    struct NoSync {
        NoSync() { engine::Files::SetSyncToDisk(false); }
        ~NoSync() { engine::Files::SetSyncToDisk(true); }
    } noSync;
    int resumes = 0;
    for (int seed = 1; seed <= seeds; ++seed) {
        const RunOutcome whole = Play(std::nullopt, PilotStyle::Fire, static_cast<std::uint64_t>(seed));
        ASSERT_EQ(whole.Outcome, "victory") << "seed " << seed;
        for (const auto& [wave, saved] : whole.SavedAtWave) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " resumed at wave " + std::to_string(wave));
            const RunOutcome resumed = Play(saved, PilotStyle::Fire, static_cast<std::uint64_t>(seed));
            ++resumes;
            EXPECT_EQ(resumed.Outcome, whole.Outcome);
            EXPECT_EQ(resumed.Reward, whole.Reward);
            const auto [lines, figures] = From(whole, wave);
            if (resumed.Trace != lines) {
                const auto diff = std::mismatch(lines.begin(), lines.end(), resumed.Trace.begin(), resumed.Trace.end());
                ADD_FAILURE() << "first difference after " << (diff.first - lines.begin()) << " lines: run "
                              << (diff.first != lines.end() ? *diff.first : "<end>") << " / resumed "
                              << (diff.second != resumed.Trace.end() ? *diff.second : "<end>");
                continue;
            }
            EXPECT_EQ(resumed.Figures, figures);
        }
    }
    EXPECT_GE(resumes, 2 * seeds) << "each run saved at its waves";
}
}  // namespace

namespace {
class EchoRunTest : public SimulatedSavesTest {};

TEST_F(EchoRunTest, ASeededEchoRunPlaysThroughItsWavesAndEachBossWaveToItsEnd) {
    GameManager::Instance().Config.LearnGame = 1;
    // An Echo run carries on a won run's character, as its record holds it.
    PlayingRecordModel record;
    record.CurrentPlayerKey = "Mage";
    record.CurrentModeKey = "TestEcho";
    record.DefaultHp = record.PlayerStatus.HpMax = record.PlayerStatus.Hp = 100000;
    RunOptions options;
    options.record = record;
    options.seed = 5;
    options.rounds = 3 * 7;  // three waves of seven rounds
    options.maxThinkSeconds = 0.3f;
    const RunOutcome run = PlayRun(options);
    ASSERT_EQ(run.Outcome, "played");
    EXPECT_EQ(run.Wave, 3);
    // Every Echo wave opens with its boss; each falls in its own wave, which then ends.
    std::vector<int> bossWaves;
    int wave = 0;
    for (const auto& line : run.Trace) {
        if (line.rfind("step ", 0) == 0) wave = std::stoi(line.substr(line.find(" wave ") + 6));
        if (line == "dead ModeBoss") bossWaves.push_back(wave);
    }
    EXPECT_EQ(bossWaves, (std::vector<int>{0, 1, 2}));
    EXPECT_NE(std::find(run.Trace.begin(), run.Trace.end(), "step RoundStart wave 3 round -1"), run.Trace.end());
    EXPECT_EQ(run.SavedAtWave.size(), 3u);  // each wave start saved the run
    EXPECT_EQ(PlayRun(options).TraceHash, run.TraceHash);
}
}  // namespace
