#include <gtest/gtest.h>

#include <algorithm>

#include "Core/GameManager.h"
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
    auto* enemy = PlaceEnemy("Life/Enemy/CircleBeetle", 2);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->LifeKey, "CircleBeetle");
    auto magazine = LoadMagazine({"TestBullet"});  // a test template the shipped content lacks
    ASSERT_NE(magazine[0], nullptr);
    EXPECT_FALSE(PlayRound().empty());
}

// A shipped run starts where a person's does: from the record the Normal run set-up writes, with
// the wave table's rows for the chosen level.
TEST_F(ShippedFixtureTest, ARunStartsFromTheSetUpsRecordWithTheWaveTablesRows) {
    struct Case {
        const char* player;
        std::optional<int> level;  // none: the set-up's first level
        int expectedLevel;
    };
    const Case cases[] = {{"Judge", std::nullopt, 1}, {"Mage", 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player);
        auto& bm = StartBattle({.playerKey = c.player, .modeKey = "NormalMode", .level = c.level, .shippedPlayer = true});
        ASSERT_TRUE(RunToOperate());
        const PlayerBase* character = LoadTemplate<PlayerBase>(std::string("Life/Player/") + c.player);
        ASSERT_NE(character, nullptr);
        EXPECT_EQ(bm.battleWaveManager->GameLevel, c.expectedLevel);
        EXPECT_EQ(hero().HPMax, character->originHp);
        std::vector<std::string> pool, starting = character->originBullets;
        for (const auto& bullet : bm.BulletPool()) pool.push_back(bullet->itemKey);
        std::sort(pool.begin(), pool.end());
        std::sort(starting.begin(), starting.end());
        EXPECT_EQ(pool, starting);
        EXPECT_EQ(bm.battleExtraManager->BlacksmithLevel, 2);
        EXPECT_EQ(bm.battleExtraManager->CurrentBlacksmith, 15);
        EXPECT_EQ(bm.battleExtraManager->CurrentBulletChange, 2);
        EXPECT_EQ(bm.DeleteTimes(), 0);
        // The first wave's enemies are as strong as the wave table says for this level.
        const auto& rows = GameManager::Instance().NormalDatabase;
        auto row = std::find_if(rows.begin(), rows.end(),
                                [&](const NormalDatabaseModel& r) { return r.WaveIndex == 0 && r.Level == c.expectedLevel; });
        ASSERT_NE(row, rows.end()) << "the wave table was not read";
        EXPECT_EQ(bm.battleWaveManager->GetEnemyBasicHp(), row->BasicHp);
        EXPECT_EQ(bm.battleWaveManager->GetEnemyBasicDamage(), row->BasicDamage);
        EndBattle();
    }
}
}  // namespace
