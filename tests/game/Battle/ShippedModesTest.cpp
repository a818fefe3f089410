#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Battle/Data/EchoModeData.h"
#include "Battle/Data/NormalModeData.h"
#include "Core/GameManager.h"
#include "Data/UserData.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "support/EngineTest.h"

// The shipped mode templates against the shipped wave table.
class ShippedModesTest : public EngineTest {
protected:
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
        mode->Init(nullptr, level, level);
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
                bool fights = rounds[static_cast<size_t>(r)]->RoundType != RoundTypeEnum::BlankRound;
                EXPECT_EQ(!mode->GetEnemyList(level, w, r).empty(), fights) << "wave " << w << " round " << r;
                mode->GetExtraEnemyList(level, w, r);
                mode->GetMine(level, w, r);
            }
        }
        EXPECT_TRUE(mode->GetSingleWaveData(level, mode->GetWaveCount(level) - 1)->IsBossWave());
        // Each level plays in the scene set of its boss: ten bosses, so levels 10 to 15 meet the first six again.
        const int sceneSet = level < 10 ? level : level - 10;
        EXPECT_EQ(mode->GetScene(level), engine::Resources::Load<SceneData>("Background/Level" + std::to_string(sceneSet)));
    }
    EXPECT_TRUE(problems_.empty()) << problems_.front();
}

TEST_F(ShippedModesTest, EchoWavesDrawFromEveryPool) {
    auto* mode = engine::Instantiate(engine::Resources::Load<EchoModeData>("Battle/Data/EchoMode"));
    ASSERT_NE(mode, nullptr);
    mode->Init(nullptr, 0, 1);
    for (int w : {0, 5, 12})
        for (int r = 0; r < 7; ++r) EXPECT_FALSE(mode->GetEnemyList(0, w, r).empty()) << w << "," << r;
    EXPECT_NE(mode->GetMine(0, 3, 5), nullptr);
    EXPECT_NE(mode->GetScene(0), nullptr);
    EXPECT_EQ(mode->GetModeKey(), "EchoMode");
    EXPECT_TRUE(problems_.empty()) << problems_.front();
}
