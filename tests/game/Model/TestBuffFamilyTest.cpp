/*
 * Runs small battles against a table of expected numbers, then compares the buff table with its
 * templates. In the first test each row starts its own battle, puts the buff on the player, checks
 * health and text after a single hit, plays a round and checks the stack. The second test walks
 * the table itself, so a key added there is covered without a change here.
 */
#include <gtest/gtest.h>

#include "Data/Local.h"
#include "support/BattleFixture.h"
#include "support/content/TestBuffs.h"

namespace {
// A content family's test: one row per class, each run through the same short story. The player
// carries the buff, an enemy hits the player for 10, then one round is played.
class TestBuffFamilyTest : public BattleTest {};

TEST_F(TestBuffFamilyTest, EveryBuffOfTheFamilyPlaysItsRow) {
    struct Row {
        const char* key;
        int stack;
        int playerHp, enemyHp, stackAfterRound;
        const char* info;
    };
    // With 2 stacks, TestGuard cuts the hit of 10 by 2 * 3, so 4 land and 96 HP remain.
    const Row rows[] = {
        {"TestGuard", 2, 96, 50, 2, "Takes 3 less per stack (2)"},
        {"TestThorn", 2, 90, 46, 2, "Hits back for 2"},
        {"TestWarcry", 2, 90, 50, 3, "Grows to 3"},
    };
    Local::SetBuffLocal({{"TestGuard_Info", "Takes {0} less per stack ({1})"},
                         {"TestThorn_Info", "Hits back for {0}"},
                         {"TestWarcry_Info", "Grows to {0}"}});
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        auto& bm = StartBattle();
        ASSERT_TRUE(TestBuffRows().Find(row.key)) << "the family's table has no row for it";
        auto* enemy = SpawnEnemy(50);
        engine::Ref<BuffBase> buff = bm.AddBuff(&player(), LoadTemplate<BuffBase>(std::string("Buff/") + row.key), row.stack);
        ASSERT_TRUE(buff);
        bm.HitLife(enemy, &player(), 10, ElementTypeEnum::Physical);
        EXPECT_EQ(player().HP, row.playerHp);
        EXPECT_EQ(enemy->HP, row.enemyHp);
        // Read before the round is played: TestWarcry still has 2 stacks here, and its text names
        // the 3 to come.
        EXPECT_EQ(buff->GetInfo(), row.info);
        ASSERT_FALSE(PlayRound().empty());
        EXPECT_EQ(buff->Stack, row.stackAfterRound);
        EndBattle();
    }
}

TEST_F(TestBuffFamilyTest, TheTableAndTheTemplatesAgree) {
    EXPECT_TRUE(TestBuffRows().DuplicateKeys().empty());
    for (const auto& entry : TestBuffRows().Entries()) {
        SCOPED_TRACE(entry.Key);
        auto* prefab = LoadTemplate<BuffBase>("Buff/" + entry.Key);
        ASSERT_NE(prefab, nullptr);
        EXPECT_EQ(prefab->buffKey, entry.Key);
    }
}
}  // namespace
