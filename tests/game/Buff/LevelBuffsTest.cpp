// The level buffs of the shipped Normal levels: what each level carries, the boss its gate brings
// in the last wave (the same one the scene choice found), and the rift that speeds the world mask.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Battle/Data/GameModeBase.h"
#include "Buff/LevelBuff/LevelBuffs.h"
#include "Model/Buff/LevelBuffBase.h"
#include "support/BattleFixture.h"

namespace {

// No shared set-up of its own: the first two tests work on templates and copies, the last two
// start a battle with the options they need.
class LevelBuffsTest : public ShippedBattleTest {};

// Every level has exactly one boss maker, and its boss for that level is the level's own.
TEST_F(LevelBuffsTest, EveryLevelBringsItsOwnBoss) {
    // The index is the level. Ten bosses serve sixteen levels, so the row starts again at level
    // 10: level 13 has the boss of level 3.
    const char* const bossOf[] = {"GiantStone",   "SilverCommander", "ThunderDefender", "FrozenMonster",
                                  "Meltan",       "StromProphet",    "HolyCrystal",     "WitchKing",
                                  "CrawlWizard",  "BonelizardCrystal", "GiantStone",    "SilverCommander",
                                  "ThunderDefender", "FrozenMonster", "Meltan",          "StromProphet"};
    auto* mode = LoadTemplate<GameModeBase>("Battle/Data/NormalMode");
    ASSERT_NE(mode, nullptr);
    for (int level = 0; level <= 15; ++level) {
        SCOPED_TRACE(level);
        int generators = 0;
        for (const LevelBuffData& entry : mode->GetLevelBuffs(level)) {
            ASSERT_TRUE(entry.Buff);
            EXPECT_FALSE(entry.Buff->GetName(entry.BuffLevel).empty());
            // Level buffs of other kinds fail this cast and are skipped; whatever passes it counts
            // as a boss maker.
            auto* generator = dynamic_cast<IBossGenerator*>(entry.Buff.get());
            if (!generator) continue;
            ++generators;
            // The buff level is what the maker looks its boss up by, so a wrong one would bring
            // another level's boss.
            EXPECT_EQ(entry.BuffLevel, level);
            EnemyBase* boss = generator->GenerateEnemyPrefab(entry.BuffLevel);
            ASSERT_NE(boss, nullptr);
            EXPECT_EQ(boss->LifeKey, bossOf[level]);
        }
        // Needed after the loop, since a level without any boss maker would pass all the checks
        // inside it.
        EXPECT_EQ(generators, 1);
    }
}

TEST_F(LevelBuffsTest, TheGatePicksItsBossByTheSeedAndNoneForALevelItLacks) {
    // Works on a copy, so the list and seed changed below do not reach the loaded template that
    // other tests share.
    auto* gate = dynamic_cast<BossLevelBuff*>(engine::Instantiate(LoadTemplate<LevelBuffBase>("Buff/LevelBuff/LB_Gate")));
    ASSERT_NE(gate, nullptr);
    IBossGenerator* generator = gate;
    // Level 2's list given three bosses: seed 7 takes the second.
    EnemyBase* bosses[] = {LoadTemplate<EnemyBase>("Life/Enemy/Meltan"), LoadTemplate<EnemyBase>("Life/Enemy/StromProphet"),
                           LoadTemplate<EnemyBase>("Life/Enemy/HolyCrystal")};
    GateLevelData three;
    three.Level = 2;
    for (EnemyBase* boss : bosses) three.prefabs.emplace_back(boss);
    gate->bossLevelDatas = {three};
    // With three bosses to choose from, 7 % 3 is 1, the second place in the list.
    gate->SetSeed(7);
    EXPECT_EQ(generator->GenerateEnemyPrefab(2), bosses[1]);
    EXPECT_EQ(generator->GenerateEnemyPrefab(3), nullptr);
    // Seed -1 draws anew at each call. If all three are equally likely, sixty draws miss one of
    // them less than once in a billion runs.
    gate->SetSeed(-1);
    std::set<EnemyBase*> drawn;
    for (int i = 0; i < 60; ++i) drawn.insert(generator->GenerateEnemyPrefab(2));
    EXPECT_EQ(drawn.size(), 3u);
}

TEST_F(LevelBuffsTest, TheBossArrivesInRoundZeroOfTheLastWaveOnOneOfTheLastTenCells) {
    StartBattle({.modeKey = "NormalMode", .level = 3, .bullets = NoPool()});
    ASSERT_TRUE(RunToOperate());
    const auto& held = battle().battleExtraManager->LevelBuffs;
    ASSERT_FALSE(held.empty());
    EXPECT_EQ(held[0]->buffKey, "LB_Gate");
    EXPECT_EQ(held[0]->Level, 3);
    const int last = battle().LastBossWaveIndex();
    struct Case {
        int wave, round;
        // The two misses, right round in the wrong wave and right wave in the wrong round, come
        // first, so no boss has arrived yet when they are checked.
        bool arrives;
    } cases[] = {{last - 1, 0, false}, {last, 1, false}, {last, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("wave " + std::to_string(c.wave) + ", round " + std::to_string(c.round));
        battle().battleWaveManager->CurrentWave = c.wave;
        battle().battleWaveManager->CurrentRound = c.round;
        // Taken as a copy; a reference to the live list would grow along with it and hide the
        // arrival.
        const auto before = battle().EnemyList();
        battle().OnBornEnemyModify.Raise();
        const auto after = battle().EnemyList();
        ASSERT_EQ(after.size(), before.size() + (c.arrives ? 1 : 0));
        if (!c.arrives) continue;
        EnemyBase* boss = after.back();
        EXPECT_EQ(boss->LifeKey, "FrozenMonster");
        // The cell is drawn, so only its range is checked: the last ten indexes, the highest being
        // one below the number of cells.
        EXPECT_GE(boss->CurrentGrid.GridIndex, Global::Param_MapGridNum - 10);
        EXPECT_LT(boss->CurrentGrid.GridIndex, Global::Param_MapGridNum);
    }
}

TEST_F(LevelBuffsTest, TheRiftMovesTheMaskItsLevelMoreCellsAtEveryWaveStart) {
    StartBattle({.modeKey = "NormalMode", .bullets = NoPool()});
    ASSERT_TRUE(RunToOperate());
    // Read before the rift joins, as the base for the comparison: the start cells of the mask
    // shared out over the waves.
    const int plain = battle().GetWorldMaskStep();
    EXPECT_EQ(plain, Global::Param_MaskStartGridNum / battle().TotalWave());
    auto* rift = engine::Instantiate(LoadTemplate<LevelBuffBase>("Buff/LevelBuff/LB_RiftExtend"));
    ASSERT_NE(rift, nullptr);
    // Init ties the copy to this battle with level 2, and the level is the number of extra cells
    // in each step.
    rift->Init(&battle(), 2, nullptr);
    EXPECT_EQ(battle().GetWorldMaskStep(), plain + 2);
}

}  // namespace
