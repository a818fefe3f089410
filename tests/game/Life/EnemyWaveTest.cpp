#include <gtest/gtest.h>

#include <algorithm>

#include "support/BattleFixture.h"
#include "support/content/TestEnemies.h"

namespace {
class EnemyWaveTest : public BattleTest {};

// A wave of enemies from their spawn to the last death: they walk in, the one that reaches the
// player hits it, and the player's scripted shots kill them all over a few rounds.
TEST_F(EnemyWaveTest, AWaveOfEnemiesWalksInFightsAndDies) {
    auto& bm = StartBattle({.seed = 11});
    ASSERT_TRUE(RunToOperate());
    // Handles: the dead are cleared from the field and destroyed a few seconds later.
    std::vector<engine::Ref<TestWalker>> wave;
    for (int cell : {30, 50, 70}) wave.push_back(PlaceEnemy<TestWalker>("Life/Enemy/TestWalker", cell, 40));
    const int playerHp = player().HP;
    for (int round = 0; round < 8; ++round) {
        // Each round the player shoots the nearest living enemy for 25.
        Choose([](BattleManager& b) {
            auto living = b.ActiveEnemyList();
            if (living.empty()) return;
            auto nearest = *std::min_element(living.begin(), living.end(), [](EnemyBase* x, EnemyBase* y) {
                return x->CurrentGrid.GridIndex < y->CurrentGrid.GridIndex;
            });
            auto shot = std::make_shared<AttackModel>();
            shot->Damage = 25;
            b.HitLife(nearest, shot, nullptr);
        });
        ASSERT_FALSE(PlayRound().empty()) << "round " << round << " stalled at " << StepName(bm.CurrentStep) << " subs " << bm.StepSubList.size() << (bm.StepSubList.empty() ? "" : bm.StepSubList[0]) << " hp " << player().HP;
        if (bm.ActiveEnemyList().empty()) break;
    }
    EXPECT_TRUE(bm.ActiveEnemyList().empty());
    EXPECT_EQ(bm.battleEnemyManager->TotalKilled, 3);
    EXPECT_LT(player().HP, playerHp);
    const auto& lines = runTrace().Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("dead", 0) == 0; }), 3);
    for (auto& e : wave) {
        if (e) {
            EXPECT_GT(e->LogLines.size(), 0u);
        }
    }
}

TEST_F(EnemyWaveTest, OneSeedPlaysTheSameWaveTwice) {
    auto play = [this](std::uint64_t seed) {
        StartBattle({.seed = seed});
        EXPECT_TRUE(RunToOperate());
        std::vector<TestWalker*> wave;
        for (int cell : {30, 50, 70}) wave.push_back(PlaceEnemy<TestWalker>("Life/Enemy/TestWalker", cell, 40));
        PlayRound();
        std::vector<float> xs;
        for (auto* e : wave) xs.push_back(e->transform()->position().x);
        engine::Destroy(battle().gameObject());
        for (auto* e : wave) engine::Destroy(e->gameObject());
        app().RunFrames(1);
        return xs;
    };
    const auto first = play(5);
    EXPECT_EQ(play(5), first);
}
}  // namespace
