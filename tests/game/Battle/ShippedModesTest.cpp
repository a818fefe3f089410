/*
 * Checks the shipped Normal and Echo mode templates against the shipped wave table, without
 * starting a battle. The fixture points the engine at the shipped content, loads the table into
 * GameManager and collects log messages above Info, so that a getter which merely logs a problem
 * still fails the tests that look at the list. The tests then ask the modes for enemies, mines,
 * scenes and basic figures and compare the answers with the table rows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Battle/Data/EchoModeData.h"
#include "Battle/Data/NormalModeData.h"
#include "Battle/UI/ResultScripts.h"
#include "Core/GameManager.h"
#include "Data/UserData.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "support/EngineTest.h"

// The shipped mode templates against the shipped wave table.
class ShippedModesTest : public EngineTest {
protected:
    // The content root is set before the resource cache is reset and the table loaded, so both use
    // the shipped files. The manager is reset before it receives the table, not after.
    void SetUp() override {
        EngineTest::SetUp();
        engine::Paths::SetContentRoot(CHAMBERS_SOURCE_DIR "/content");
        engine::Resources::Reset();
        GameManager::ResetForTests();
        GameManager::Instance().NormalDatabase = UserData::GetNormalDatabase(true);
        logId_ = engine::Log::AddListener([this](engine::LogLevel level, const std::string& msg) {
            if (level != engine::LogLevel::Info) problems_.push_back(msg);
        });
    }
    void TearDown() override {
        // The listener holds `this`, so it has to go before the fixture does.
        engine::Log::RemoveListener(logId_);
        GameManager::ResetForTests();
        EngineTest::TearDown();
    }
    std::vector<std::string> problems_;

private:
    int logId_ = 0;
};

TEST_F(ShippedModesTest, EveryLevelOfTheWaveTableIsPlayableInNormalMode) {
    const auto& rows = GameManager::Instance().NormalDatabase;
    ASSERT_FALSE(rows.empty());
    std::set<int> levels;
    for (const auto& r : rows) levels.insert(r.Level);
    auto* mode = engine::Instantiate(engine::Resources::Load<NormalModeData>("Battle/Data/NormalMode"));
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(*levels.rbegin(), mode->GetLevelCount());  // levels run from 0 to the level count
    for (int level : levels) {
        SCOPED_TRACE(level);
        // One mode instance serves all levels, so Init runs again for each before its waves are
        // queried.
        mode->Init(nullptr, level, level);
        // A set counts distinct wave indexes, so a repeated row doesn't raise the count. Together
        // with the lookup of every index from 0 below, an equal size means the waves have no gap.
        std::set<int> waveRows;
        for (const auto& r : rows)
            if (r.Level == level) waveRows.insert(r.WaveIndex);
        EXPECT_EQ(static_cast<int>(waveRows.size()), mode->GetWaveCount(level));
        for (int w = 0; w < mode->GetWaveCount(level); ++w) {
            auto row = std::find_if(rows.begin(), rows.end(), [&](auto& r) { return r.Level == level && r.WaveIndex == w; });
            ASSERT_NE(row, rows.end());
            EXPECT_EQ(mode->GetEnemyBasicHp(level, w), row->BasicHp);
            auto rounds = mode->GetSingleWaveData(level, w)->GetRoundDatas();
            for (int r = 0; r < static_cast<int>(rounds.size()); ++r) {
                // The enemy list must be empty exactly when the round is blank: a fighting round
                // without enemies fails, and so does a blank round with some.
                bool fights = rounds[static_cast<size_t>(r)]->RoundType != RoundTypeEnum::BlankRound;
                EXPECT_EQ(!mode->GetEnemyList(level, w, r).empty(), fights) << "wave " << w << " round " << r;
                // These two results may be empty for a given round, so they aren't checked. The
                // calls are made for the messages they may log, which end up in problems_.
                mode->GetExtraEnemyList(level, w, r);
                mode->GetMine(level, w, r);
            }
        }
        EXPECT_TRUE(mode->GetSingleWaveData(level, mode->GetWaveCount(level) - 1)->IsBossWave());
        // Each level plays in the scene set of its boss: ten bosses, so levels 10 to 15 meet the first six again.
        const int sceneSet = level < 10 ? level : level - 10;
        EXPECT_EQ(mode->GetScene(level), engine::Resources::Load<SceneData>("Background/Level" + std::to_string(sceneSet)));
    }
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(problems_.empty()) << problems_.front();
}

// The wave table is one curve: each level's waves grow from an easy first one, each level is
// harder than the one before at every wave, and the last wave of level 8 (whose win opens the
// Echo run) meets the first wave of the Echo run.
TEST_F(ShippedModesTest, TheWaveTableClimbsFromAnEasyFirstWaveToTheEchoRun) {
    const auto& rows = GameManager::Instance().NormalDatabase;
    // Gives null for a missing row. The loop below asserts each row before using it, and the rows
    // it compares with were asserted in an earlier pass.
    auto row = [&](int level, int wave) -> const NormalDatabaseModel* {
        auto it = std::find_if(rows.begin(), rows.end(), [&](auto& r) { return r.Level == level && r.WaveIndex == wave; });
        return it == rows.end() ? nullptr : &*it;
    };
    auto* mode = engine::Instantiate(engine::Resources::Load<NormalModeData>("Battle/Data/NormalMode"));
    ASSERT_NE(mode, nullptr);
    const int waves = mode->GetWaveCount(1);
    for (int level = 1; level <= mode->GetLevelCount(); ++level) {
        SCOPED_TRACE(level);
        for (int w = 0; w < waves; ++w) {
            const NormalDatabaseModel* r = row(level, w);
            ASSERT_NE(r, nullptr) << "wave " << w;
            if (w > 0) {
                // Neighbouring waves may have equal figures, but they may not drop. Between levels
                // the hit points must strictly rise at the same wave.
                EXPECT_GE(r->BasicHp, row(level, w - 1)->BasicHp) << "wave " << w;
                EXPECT_GE(r->BasicDamage, row(level, w - 1)->BasicDamage) << "wave " << w;
            }
            if (level > 1) {
                EXPECT_GT(r->BasicHp, row(level - 1, w)->BasicHp) << "wave " << w;
            }
        }
        // The last wave must have more than twice the hit points of the first: a level that starts
        // at 12 has to end above 24.
        EXPECT_GT(row(level, waves - 1)->BasicHp, 2 * row(level, 0)->BasicHp) << "a run grows harder as it goes";
    }
    // A first wave that bullets of 2 to 4 damage can clear: a few hits an enemy.
    EXPECT_LE(row(1, 0)->BasicHp, 12);
    auto* echo = engine::Instantiate(engine::Resources::Load<EchoModeData>("Battle/Data/EchoMode"));
    ASSERT_NE(echo, nullptr);
    // Both figures must match exactly, so a change to this table row or to the Echo mode's
    // starting figures needs the same change in the other.
    EXPECT_EQ(row(WinResultScript::kCrackLevel, waves - 1)->BasicHp, echo->GetEnemyBasicHp(0, 0));
    EXPECT_EQ(row(WinResultScript::kCrackLevel, waves - 1)->BasicDamage, echo->GetEnemyBasicDamage(0, 0));
}

TEST_F(ShippedModesTest, EchoWavesDrawFromEveryPool) {
    auto* mode = engine::Instantiate(engine::Resources::Load<EchoModeData>("Battle/Data/EchoMode"));
    ASSERT_NE(mode, nullptr);
    mode->Init(nullptr, 0, 1);
    // Samples an early, a middle and a late wave, over rounds 0 to 6 of each.
    for (int w : {0, 5, 12})
        for (int r = 0; r < 7; ++r) EXPECT_FALSE(mode->GetEnemyList(0, w, r).empty()) << w << "," << r;
    EXPECT_NE(mode->GetMine(0, 3, 5), nullptr);
    EXPECT_NE(mode->GetScene(0), nullptr);
    EXPECT_EQ(mode->GetModeKey(), "EchoMode");
    EXPECT_TRUE(problems_.empty()) << problems_.front();
}
