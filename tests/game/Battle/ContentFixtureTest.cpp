#include <gtest/gtest.h>

#include <algorithm>

#include "support/BattleFixture.h"

namespace {
// What content tests stand on: a pool and a magazine by key, a scripted choice, a round's trace.
class ContentFixtureTest : public BattleTest {};

TEST_F(ContentFixtureTest, PoolAndMagazineByKeyAChoiceAndTheRoundsTrace) {
    auto& bm = StartBattle();
    ASSERT_TRUE(RunToOperate());
    auto pool = LoadPool({"TestBullet", "TestBullet"});
    ASSERT_EQ(pool.size(), 2u);
    EXPECT_EQ(bm.BulletPool().size(), 2u);
    EXPECT_NE(pool[0]->ItemInstanceKey, pool[1]->ItemInstanceKey);
    EXPECT_EQ(pool[0]->transform()->parent(), player().transform());

    auto magazine = LoadMagazine({"TestBullet", "", "TestBullet"});
    ASSERT_EQ(player().Magazine.size(), 3u);
    EXPECT_EQ(magazine[1], nullptr);
    ASSERT_NE(magazine[0], nullptr);
    EXPECT_EQ(magazine[0]->Template.get(), pool[1]);  // the key's pool template
    EXPECT_EQ(magazine[0]->CurrentDamage, 10);
    EXPECT_EQ(bm.BulletPool().size(), 2u);           // no second template for a key the pool has

    auto* enemy = SpawnEnemy(50, 44);
    Choose([enemy](BattleManager& b) {
        b.CurrentSelectEnemy = enemy;
        enemy->Select(true);
    });
    auto round = PlayRound();
    ASSERT_FALSE(round.empty());
    EXPECT_EQ(round.front(), "step PlayerStatusRun wave 0 round 0 selected cell 44");
    EXPECT_EQ(round.back(), "step PlayerOperate wave 0 round 1");
    EXPECT_FALSE(enemy->IsSelected);  // the fight clears the pick
}

// Shipped families play on the shipped templates and balance rows beside the test battle.
class ShippedFixtureTest : public ShippedBattleTest {};

TEST_F(ShippedFixtureTest, AShippedEnemyStandsInTheTestBattleOnTheShippedContent) {
    StartBattle();
    ASSERT_TRUE(RunToOperate());
    auto* enemy = PlaceEnemy("Life/StandIn/Brute", 2);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->LifeKey, "StandInBrute");
    auto magazine = LoadMagazine({"TestBullet"});  // a test template the shipped content lacks
    ASSERT_NE(magazine[0], nullptr);
    EXPECT_FALSE(PlayRound().empty());
}
}  // namespace
