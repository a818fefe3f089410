// The shipped carpets, each hooked to a started battle as a run's carpet is and driven by the
// events its rule hangs on: the story of each is the wave, the round and what the player holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Global.h"
#include "Model/Battle/BattleRecords.h"
#include "Model/Item/CarpetBase.h"
#include "engine/resources/Resources.h"
#include "support/BattleFixture.h"
#include "support/content/TestItems.h"

namespace {

class CarpetFamilyTest : public ShippedBattleTest {
protected:
    CarpetBase* Hook(const std::string& key) {
        auto* tpl = engine::Resources::LoadKey<CarpetBase>(Global::Path_Carpet, key);
        EXPECT_TRUE(tpl) << key;
        if (!tpl) return nullptr;
        CarpetBase* carpet = engine::Instantiate(tpl);
        carpet->Init(&battle());
        return carpet;
    }
    void AtWave(int wave, int round = 0) {
        battle().battleWaveManager->CurrentWave = wave;
        battle().battleWaveManager->CurrentRound = round;
    }
};

TEST_F(CarpetFamilyTest, EachCarpetsRuleAtTheWavesItActsOn) {
    struct Case {
        const char* key;
        int wave, round, deleteBefore;
        bool roundStart, waveEnd;  // the events raised, in that order
        int deleteAfter;
        float rare, legendary;  // what one bullet draw's modifiers become
    } cases[] = {
        {"DefaultCarpet", 3, 0, 4, true, true, 4, 0, 0},
        {"GloryLionCarpet", 2, 0, 4, false, true, 9, 0.08f, 0},
        {"SunEmpireCarpet", 0, 0, 0, false, true, 1, -0.12f, -0.06f},
        {"SunEmpireCarpet", 9, 0, 0, false, true, 10, -0.12f, -0.06f},
        {"SunEmpireCarpet", 9, 0, 95, false, true, 99, -0.12f, -0.06f},
        {"MagicExploCarpet", 10, 0, 3, true, false, 99, 0, 0},
        {"MagicExploCarpet", 10, 0, 3, true, true, 0, 0, 0},
        {"MagicExploCarpet", 10, 1, 3, true, false, 3, 0, 0},
        {"MagicExploCarpet", 9, 0, 3, true, true, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " at wave " + std::to_string(c.wave) + ", round " + std::to_string(c.round));
        StartBattle({.bullets = NoPool(), .deleteTimes = c.deleteBefore});
        ASSERT_TRUE(RunToOperate());
        AtWave(c.wave, c.round);
        const int before = battle().DeleteTimes();
        ASSERT_EQ(before, c.deleteBefore);
        ASSERT_TRUE(Hook(c.key));
        if (c.roundStart) battle().OnRoundStart.Raise();
        if (c.waveEnd) battle().OnWaveFinish.Raise();
        EXPECT_EQ(battle().DeleteTimes(), c.deleteAfter);
        SelectionModifyModel draw;
        battle().OnBeforeBulletSelection.Raise(draw);
        EXPECT_FLOAT_EQ(draw.RareRateModify, c.rare);
        EXPECT_FLOAT_EQ(draw.LegendaryRateModify, c.legendary);
        EndBattle();
    }
}

TEST_F(CarpetFamilyTest, TheGoldenTrailMakesAboutOneExtraBulletInFiveLegendary) {
    StartBattle({.bullets = NoPool()});
    ASSERT_TRUE(RunToOperate());
    ASSERT_TRUE(Hook("GoldenTrailCarpet"));
    int legendary = 0;
    for (int i = 0; i < 1000; ++i) {
        ItemQualityEnum quality = ItemQualityEnum::Rare;
        battle().OnExtraBulletSelection.Raise(quality);
        legendary += quality == ItemQualityEnum::Legendary;
        ASSERT_TRUE(quality == ItemQualityEnum::Rare || quality == ItemQualityEnum::Legendary);
    }
    EXPECT_GT(legendary, 150);
    EXPECT_LT(legendary, 250);
}

// The second, fourth and eighth relic gained act at every check; the others and a ninth do not.
TEST_F(CarpetFamilyTest, TheBitAnthemForcesTheSecondFourthAndEighthRelic) {
    struct Case {
        int relics;
        std::vector<int> forced;
    } cases[] = {{1, {}}, {2, {1}}, {9, {1, 3, 7}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relics);
        StartBattle({.bullets = NoPool()});
        ASSERT_TRUE(RunToOperate());
        auto* tpl = engine::Resources::NewTemplate("Item/Remains/CarpetTestSeal", "CarpetTestSeal");
        auto* relicTemplate = tpl->AddComponent<TestNumberRelic>();
        relicTemplate->itemKey = "CarpetTestSeal";
        for (int i = 0; i < c.relics; ++i) battle().AddRemains(relicTemplate);
        ASSERT_EQ(static_cast<int>(battle().RemainsList().size()), c.relics);
        ASSERT_TRUE(Hook("BitAnthemCarpet"));
        battle().OnBeforeRemainsCheck.Raise();
        std::vector<int> forced;
        for (int i = 0; i < c.relics; ++i)
            if (battle().RemainsList()[static_cast<size_t>(i)]->WaitForceActive) forced.push_back(i);
        EXPECT_EQ(forced, c.forced);
        EndBattle();
    }
}

}  // namespace
