#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

#include "Battle/Headless/RunDriver.h"
#include "Battle/NewRunRecord.h"
#include "Battle/UI/ResultScripts.h"
#include "Battle/UI/SelectULBScript.h"
#include "Model/Buff/LevelBuffBase.h"
#include "Core/GameManager.h"
#include "engine/core/Log.h"
#include "engine/services/Random.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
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

namespace {
// The tool's command line over the shipped game, as the team runs it.
class RunDriverToolTest : public EngineTest {
protected:
    struct Result {
        int code;
        std::string out, err;
    };
    Result Run(std::vector<std::string> args) {
        std::ostringstream out, err;
        const int code = RunDriverMain(args, out, err, CHAMBERS_TEST_CONTENT_DIR);
        return {code, out.str(), err.str()};
    }
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    const std::string shipped = CHAMBERS_SOURCE_DIR "/content";
};

TEST_F(RunDriverToolTest, OptionsItCannotPlayAreRefusedWithTheUsage) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {{"--mode", "Hard"}, "--mode is Normal or Echo"},
        {{"--level", "0"}, "--level counts from 1"},
        {{"--pilot", "lazy"}, "--pilot is fire or good"},
        {{"--runs", "0"}, "--runs takes 1 or more"},
        {{"--seed", "-3"}, "--seed takes a whole number"},
        {{"--seed"}, "missing value: --seed"},
        {{"--frobnicate", "1"}, "unknown option: --frobnicate"},
        {{"--level", "2", "--rounds", "3"}, "not both"},
        {{"--content", shipped, "--character", "Nobody"}, "no character \"Nobody\""},
        {{"--content", shipped, "--level", "16"}, "levels 1 to 15"},
        {{"--content", shipped, "--mode", "Echo", "--level", "7"}, "a won Normal level 8 or higher"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        const Result r = Run(c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("usage: run_driver"), std::string::npos);
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

// One line a run with its outcome, the wave reached, the hit points at each wave's end and the
// trace hash; then the summary, whose figures are those of the lines above it.
TEST_F(RunDriverToolTest, EachRunGetsALineAndTheSummaryCountsThem) {
    struct Case {
        const char* mode;
        bool echo;
    };
    for (const Case c : {Case{"Normal", false}, Case{"Echo", true}}) {
        SCOPED_TRACE(c.mode);
        const Result r = Run({"--content", shipped, "--mode", c.mode, "--level", "15", "--character", "Mage", "--pilot", "fire",
                              "--runs", "2", "--seed", "3"});
        EXPECT_EQ(r.code, 0) << r.err;
        const auto lines = Lines(r.out);
        ASSERT_EQ(lines.size(), 3u) << r.out;
        const std::regex run(R"(seed (\d+): (victory|defeat), wave (\d+)/15, hp ([0-9 ]+), trace [0-9a-f]{16}(; Echo .*)?, \d+ game s per wall s)");
        int won = 0, echoes = 0;
        std::vector<int> waves;
        for (int i = 0; i < 2; ++i) {
            std::smatch m;
            ASSERT_TRUE(std::regex_match(lines[static_cast<size_t>(i)], m, run)) << lines[static_cast<size_t>(i)];
            EXPECT_EQ(m[1].str(), std::to_string(3 + i));
            won += m[2].str() == "victory";
            echoes += m[5].matched;
            const int wave = std::stoi(m[3].str());
            waves.push_back(wave);
            // The hit points at the end of every wave before the last, and where the run ended.
            std::istringstream hp(m[4].str());
            EXPECT_EQ(std::distance(std::istream_iterator<int>(hp), std::istream_iterator<int>()), wave);
        }
        EXPECT_EQ(echoes, c.echo ? won : 0) << "only a won Normal level goes on into Echo";
        const int twiceMedian = waves[0] + waves[1];
        std::string summary = "summary: Mage, Normal level 15, fire pilot, 2 runs: won " + std::to_string(won) + " (" +
                              std::to_string(won * 50) + "%), median wave " + std::to_string(twiceMedian / 2) +
                              (twiceMedian % 2 ? ".5" : "");
        if (c.echo) summary += ", reached Echo " + std::to_string(echoes) + " (" + std::to_string(echoes * 50) + "%), median Echo wave";
        EXPECT_EQ(lines[2].rfind(summary, 0), 0u) << lines[2] << "\nwanted: " << summary;
    }
}

// Each character a person can pick, its pets, books and melee combo included, plays level 1 from a
// new run to its end and, played well, wins it: two seeds of three, as one seed in a few may be lost.
TEST_F(RunDriverToolTest, EveryCharacterPlayedWellWinsTheFirstLevel) {
    engine::Paths::SetContentRoot(shipped);
    engine::Resources::Reset();
    int n = 0;
    for (const char* character : {"LittleMagician", "Judge", "Mage", "DragonWarrior", "Succubus"}) {
        SCOPED_TRACE(character);
        int won = 0, lost = 0;
        for (std::uint64_t seed = 1; seed <= 3 && won < 2 && lost < 2; ++seed) {
            engine::Paths::SetSaveFolder(TempDir() / ("every" + std::to_string(++n)));
            const RunOutcome run = PlayShippedRun({.level = 1, .character = character, .seed = seed, .pilot = PilotStyle::Good}).normal;
            ASSERT_TRUE(run.Outcome == "victory" || run.Outcome == "defeat") << run.Outcome;
            if (run.Outcome == "victory") {
                ++won;
                EXPECT_EQ(run.Wave + 1, run.WaveCount);
            } else {
                ++lost;
            }
        }
        EXPECT_GE(won, 2);
    }
}

// The good pilot plays the shipped game through the HUD's own calls, and a seed plays one run.
TEST_F(RunDriverToolTest, TheGoodPilotCallsTheBlacksmithAndOneSeedPlaysTheSameRunTwice) {
    engine::Paths::SetContentRoot(shipped);
    engine::Resources::Reset();
    auto play = [this](std::uint64_t seed, int n) {
        // Each run is a new player's: a save folder of its own.
        engine::Paths::SetSaveFolder(TempDir() / ("save" + std::to_string(n)));
        return PlayShippedRun({.level = 15, .character = "Judge", .seed = seed, .pilot = PilotStyle::Good}).normal;
    };
    const RunOutcome first = play(5, 1);
    ASSERT_TRUE(first.Outcome == "victory" || first.Outcome == "defeat") << first.Outcome;
    auto has = [&](const std::string& text) {
        return std::any_of(first.Trace.begin(), first.Trace.end(), [&](const std::string& l) { return l.rfind(text, 0) == 0; });
    };
    // A new run's 15 energy buys an offer while the pool cannot fill the magazine.
    EXPECT_TRUE(has("pilot calls the blacksmith with 15 energy"));
    EXPECT_TRUE(has("pilot takes "));
    const RunOutcome again = play(5, 2);
    EXPECT_EQ(again.Trace, first.Trace);
    EXPECT_EQ(again.TraceHash, first.TraceHash);
    EXPECT_NE(play(6, 3).TraceHash, first.TraceHash);
}

// The battle scene opens at its own speed, whatever the screen before it left: stopped, slowed,
// or a battle's fastest.
TEST_F(RunDriverToolTest, TheSpeedTheLastScreenLeftDoesNotChangeASeededRun) {
    engine::Paths::SetContentRoot(shipped);
    engine::Resources::Reset();
    std::optional<std::uint64_t> first;
    int n = 0;
    for (const float left : {1.f, 0.f, 0.5f, 1.8f}) {
        SCOPED_TRACE(left);
        engine::Paths::SetSaveFolder(TempDir() / ("save" + std::to_string(++n)));
        engine::Time::SetTimeScale(left);
        const RunOutcome run = PlayShippedRun({.level = 15, .character = "Judge", .seed = 5, .pilot = PilotStyle::Good}).normal;
        ASSERT_TRUE(run.Outcome == "victory" || run.Outcome == "defeat") << run.Outcome;
        if (!first) first = run.TraceHash;
        EXPECT_EQ(run.TraceHash, *first);
    }
}
}  // namespace

namespace {
// Level 1 as a new player meets it, on the game's own numbers (the set-up's record, the wave
// table, the shipped scene): a player who plays well wins it, taking the cards the wave events
// offer between waves, and one who only fires falls before its end.
TEST_F(RunDriverToolTest, LevelOneIsWonByPlayingWellAndLostByOnlyFiring) {
    engine::Paths::SetContentRoot(shipped);
    engine::Resources::Reset();
    struct Case {
        PilotStyle pilot;
        const char* outcome;
    };
    // Every card the run opens finds its keyword: the table is built in the run's language.
    std::vector<std::string> missing;
    struct Listening {
        int id;
        ~Listening() { engine::Log::RemoveListener(id); }
    } listening{engine::Log::AddListener([&](engine::LogLevel, const std::string& message) {
        if (message.find("keyword table has no") != std::string::npos) missing.push_back(message);
    })};
    int n = 0;
    for (const Case c : {Case{PilotStyle::Good, "victory"}, Case{PilotStyle::Fire, "defeat"}}) {
        SCOPED_TRACE(c.outcome);
        engine::Paths::SetSaveFolder(TempDir() / ("save" + std::to_string(++n)));
        const RunOutcome run = PlayShippedRun({.level = 1, .character = "LittleMagician", .seed = 1, .pilot = c.pilot}).normal;
        ASSERT_EQ(run.Outcome, c.outcome);
        ASSERT_EQ(run.WaveCount, 15);
        std::vector<std::string> events;
        for (const auto& line : run.Trace)
            if (line.rfind("pilot picks event ", 0) == 0) events.push_back(line.substr(18));
        if (c.pilot == PilotStyle::Good) {
            EXPECT_EQ(run.Wave + 1, run.WaveCount) << "won at the last wave";
            EXPECT_GT(run.WaveEndHp.back(), 0);
            // The mode's events after waves 3, 6, 9, 12 and 14, each answered with a card, and the
            // omen after wave 8, which must be taken; the random events after wave 2 are passed.
            EXPECT_EQ(events.size(), 6u);
            for (const char* card : {"BlacksmithBattleEvent", "ChestEvent", "TeaRestBattleEvent", "RandomOmenEvent"})
                EXPECT_NE(std::find(events.begin(), events.end(), card), events.end()) << card;
        } else {
            EXPECT_LT(run.Wave + 1, run.WaveCount);
            EXPECT_EQ(run.WaveEndHp.back(), 0);
            EXPECT_TRUE(events.empty()) << "the fire pilot skips every event";
        }
    }
    EXPECT_TRUE(missing.empty()) << missing.front();
}
}  // namespace

namespace {
// The shipped Echo run against the real roster: a kept run's character, carried on as the win
// screen does, plays three waves; each opens with a boss of the mode's boss pool, which falls in
// its own wave.
TEST_F(RunDriverToolTest, AShippedEchoRunPlaysThreeWavesWithTheirBosses) {
    engine::Paths::SetContentRoot(shipped);
    engine::Resources::Reset();
    // The character has hit points in place of a deck, so every enemy of a wave lives to its
    // eliminate round and rushes. The shrink ray takes 3 % of the maximum hit points a rush, which
    // no pool of hit points outlasts there: the offer after each wave draws from the other buffs.
    if (auto* offer = engine::Resources::Load<SelectULBScript>("Battle/UI/SelectULB")) {
        std::erase_if(offer->buffs, [](const auto& b) { return b && b->buffKey == "ULB_ShrinkRay"; });
        ASSERT_FALSE(offer->buffs.empty());
    }
    int n = 0;
    auto play = [this, &n] {
        // Each run a new player's, its draws before the battle from one seed.
        engine::Paths::SetSaveFolder(TempDir() / ("echo" + std::to_string(++n)));
        engine::Random::Game().Seed(5);
        GameManager::ResetForTests();
        GameManager& gm = GameManager::Instance();
        gm.Init(true);
        gm.LoadSource();
        gm.Config.LearnGame = 1;
        PlayingRecordModel kept = NewRunRecord({"Mage", 1});
        kept.PlayerStatus.HpMax = kept.PlayerStatus.Hp = 100000;
        RunOptions options;
        options.scene = "Battle";
        options.record = WinResultScript::EchoRecordOf(kept, "kept", "echo");
        options.seed = 5;
        // Three waves of seven rounds, and the first of the fourth: a pilot out of fights leaves the
        // offer that ends the third wave open.
        options.rounds = 3 * 7 + 1;
        options.maxGameSeconds = 3 * 3600;
        options.pilot = PilotStyle::Good;
        return PlayRun(options);
    };
    const RunOutcome run = play();
    ASSERT_EQ(run.Outcome, "played");
    EXPECT_EQ(run.Wave, 3);
    // The egg's own end is no boss's death: the Bonelizard it hatches is.
    const std::set<std::string> bosses = {"CrawlWizard", "GiantStone",      "FrozenMonster", "HolyCrystal",     "Meltan",
                                          "SilverCommander", "StromProphet", "ThunderDefender", "WitchKing", "Bonelizard"};
    std::set<int> bossWaves;
    int wave = 0;
    for (const auto& line : run.Trace) {
        if (line.rfind("step ", 0) == 0) wave = std::stoi(line.substr(line.find(" wave ") + 6));
        if (line.rfind("dead ", 0) == 0 && bosses.count(line.substr(5))) bossWaves.insert(wave);
    }
    EXPECT_EQ(bossWaves, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(play().TraceHash, run.TraceHash);
}
}  // namespace
