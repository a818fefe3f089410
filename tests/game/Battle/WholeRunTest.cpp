#include <gtest/gtest.h>

#include <algorithm>

#include "Battle/Headless/RunDriver.h"
#include "Core/BulletDataModel.h"
#include "Core/GameManager.h"
#include "support/BattleFixture.h"

namespace {
class WholeRunTest : public BattleTest {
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
class ResumedRunTest : public BattleTest {
protected:
    // A run that carries a pool, relics, an item, a carpet and both energies, so a resume has
    // state to lose; or, given a saved record, that run resumed.
    RunOutcome Play(const std::optional<PlayingRecordModel>& saved, PilotStyle pilot) {
        GameManager::ResetForTests();
        auto& gm = GameManager::Instance();
        gm.Config.LearnGame = 1;
        gm.LoadItem();
        gm.BulletData = std::make_shared<BulletDataModel>();
        for (const char* key : {"Item/TestBullet", "Item/TestCountdownBullet"})
            gm.BulletData->OriginNormalBullet.push_back(LoadTemplate<BulletBase>(key));
        PlayingRecordModel start;
        start.CurrentPlayerKey = "Mage";
        start.CurrentModeKey = "TestNormal";
        start.DefaultHp = 100000;
        for (const char* key : {"TestBullet", "TestBullet", "TestBullet", "TestCountdownBullet"}) {
            BulletModel bullet;
            bullet.BulletKey = key;
            bullet.BulletDamage = 12;
            start.Bullets.push_back(bullet);
        }
        start.RemainsList = {{"TestFireSeal", 1, 2, 3, false}};
        start.UsableItems = {{"TestPotion", 4, 5, 6}};
        start.CurrentCarpet = {"TestCarpet", 0, 0, 0};
        start.DefaultExhangeEnergy = 2;
        start.BlacksmithProgress = 4;
        RunOptions options;
        options.seed = 21;
        options.rounds = -1;
        options.maxThinkSeconds = 0.3f;
        options.record = saved.value_or(start);
        options.pilot = pilot;
        return PlayRun(options);
    }
    // The lines and figures from the wave's first round on.
    static std::pair<std::vector<std::string>, std::vector<std::string>> From(const RunOutcome& run, int wave) {
        const std::string start = "step RoundStart wave " + std::to_string(wave) + " round -1";
        auto at = std::find(run.Trace.begin(), run.Trace.end(), start);
        // Steps and hits give the figures, in the same order as their lines.
        const auto figuresBefore = std::count_if(run.Trace.begin(), at, [](const std::string& l) {
            return l.rfind("step ", 0) == 0 || l.rfind("hit ", 0) == 0;
        });
        return {{at, run.Trace.end()}, {run.Figures.begin() + figuresBefore, run.Figures.end()}};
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
}  // namespace

namespace {
class EchoRunTest : public BattleTest {};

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
