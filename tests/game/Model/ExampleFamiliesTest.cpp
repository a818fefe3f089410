/*
 * Plays the example buffs, bullets, relics, enemies and pets through real battles and compares hit
 * points, stacks and info texts with expected rows. Each family test sets its texts first, then
 * for every row starts a battle, checks that the family's table knows the key, loads the template
 * by that same key, plays one round and ends the battle. Two tests differ: one compares the buff
 * table with the templates, the other runs a single effect against the clock. A new class in a
 * family needs a row here and its info text.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Data/Local.h"
#include "Model/Item/RemainsBase.h"
#include "Model/Life/PetBase.h"
#include "engine/time/Time.h"
#include "support/BattleFixture.h"
#include "support/content/ExampleFamilies.h"

namespace {
// The guide's examples, each family through its own short story, one row per class: what a
// family's test looks like.
class ExampleFamiliesTest : public BattleTest {
protected:
    // Game seconds at the battle's time scale.
    void Wait(double seconds) {
        // One frame advances the fixed step times the time scale, so the wait is divided by that
        // product and rounded to whole frames. At a step of 1/60 s and scale 1, 0.25 s is 15
        // frames; at scale 2 it is 7.5, rounded to 8. The scale must not be zero.
        app().RunFrames(static_cast<int>(std::lround(seconds / (app().FixedDelta() * engine::Time::timeScale()))));
    }
};

// The player carries the buff, an enemy hits the player for 10, then one round is played.
TEST_F(ExampleFamiliesTest, EveryBuffOfTheFamilyPlaysItsRow) {
    struct Row {
        const char* key;
        int stack;
        int playerHp, enemyHp, stackAfterRound;
        const char* info;
    };
    // Hit points are compared right after the hit, the stack only after the round. TestGuard takes
    // 3 * 2 = 6 off the hit of 10, so the player drops from 100 to 96. TestWarcry keeps the player
    // at 90 and grows from 2 stacks to 3; its text already names the 3 before the round is played.
    const Row rows[] = {
        {"TestGuard", 2, 96, 50, 2, "Takes 3 less per stack (2)"},
        {"TestThorn", 2, 90, 46, 2, "Hits back for 2"},
        {"TestWarcry", 2, 90, 50, 3, "Grows to 3"},
    };
    // GetInfo fills the numbered places with the buff's values, for TestGuard 3 and 2. The texts
    // are set here so the expected strings depend on nothing outside the test.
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
        EXPECT_EQ(buff->GetInfo(), row.info);
        ASSERT_FALSE(PlayRound().empty());
        EXPECT_EQ(buff->Stack, row.stackAfterRound);
        EndBattle();
    }
}

TEST_F(ExampleFamiliesTest, TheBuffTableAndTheTemplatesAgree) {
    EXPECT_TRUE(TestBuffRows().DuplicateKeys().empty());
    for (const auto& entry : TestBuffRows().Entries()) {
        SCOPED_TRACE(entry.Key);
        // The table key doubles as the template's file name and must also equal the buffKey stored
        // in the template. The null check is an ASSERT because the next line reads through the
        // pointer.
        auto* prefab = LoadTemplate<BuffBase>("Buff/" + entry.Key);
        ASSERT_NE(prefab, nullptr);
        EXPECT_EQ(prefab->buffKey, entry.Key);
    }
}
// One bullet in the magazine, fired at an enemy of 50 in one round.
TEST_F(ExampleFamiliesTest, EveryBulletOfTheFamilyPlaysItsRow) {
    struct Row {
        const char* key;
        int enemyHp;  // after the round
        int slowStacks;
        const char* info;
    };
    // The snow brick takes 4 from the 50, and its 2 stacks of TestSlow must still be on the enemy
    // when the round is over.
    const Row rows[] = {
        {"TestSnowBrick", 46, 2, "Slows by 2."},
        {"TestFrostShard", 44, 0, "Bursts for 5."},  // its own 1, then the burst's 5
    };
    Local::SetItemLocal({{"TestSnowBrick_Info", "Slows by {0}."}, {"TestFrostShard_Info", "Bursts for {0}."}});
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        StartBattle();
        ASSERT_TRUE(TestBulletRows().Find(row.key));
        auto* enemy = SpawnEnemy(50);
        // The pool's bullet is kept to read the info text from later. The magazine is loaded
        // separately and supplies the shot.
        const auto pool = LoadPool({std::string("Bullet/Normal/") + row.key});
        ASSERT_EQ(pool.size(), 1u);
        LoadMagazine({std::string("Bullet/Normal/") + row.key});
        ASSERT_FALSE(PlayRound().empty());
        EXPECT_EQ(enemy->HP, row.enemyHp);
        EXPECT_EQ(enemy->CheckBuffStack("TestSlow"), row.slowStacks);
        EXPECT_EQ(pool.front()->GetInfo(true), row.info);
        EndBattle();
    }
}

// The burst alone: nothing before its hit time, then its small area and nothing beyond.
TEST_F(ExampleFamiliesTest, TheEffectHitsItsAreaAtItsHitTime) {
    StartBattle();
    auto* target = SpawnEnemy(50, 40);
    auto* near = SpawnEnemy(50, 40);
    // Both neighbours are placed relative to the target's actual position, at 0.3 and 2 units, so
    // only the first lies within the burst's area.
    near->transform()->setPosition(target->transform()->position() + engine::Vector3{0.3f, 0, 0});
    auto* far = SpawnEnemy(50, 40);
    far->transform()->setPosition(target->transform()->position() + engine::Vector3{2.f, 0, 0});
    auto* burst = engine::Instantiate(LoadTemplate<TestFrostBurstEffectScript>("Effect/Bullet/TestFrostBurst"));
    // The typed null selects the Init overload that takes a bullet, here with no bullet behind the
    // burst.
    burst->Init(&battle(), static_cast<BulletBase*>(nullptr), target);
    burst->dmg = 7;
    // Run reports 0.5 s, which is not the moment of the hit. Nothing has happened after 0.25 s,
    // and by 0.4 s the 7 damage has landed, so the hit falls between those two checks.
    EXPECT_FLOAT_EQ(burst->Run(0), 0.5f);
    Wait(0.25);
    EXPECT_EQ(target->HP, 50);
    Wait(0.15);
    EXPECT_EQ(target->HP, 43);
    EXPECT_EQ(near->HP, 43);
    EXPECT_EQ(far->HP, 50);
}

// The relic is held while an ice bullet fills its group; one bullet is fired in one round.
TEST_F(ExampleFamiliesTest, EveryRelicOfTheFamilyPlaysItsRow) {
    struct Row {
        const char* key;
        int enemyHp;
        const char* info;
    };
    const Row rows[] = {
        {"TestWhetstone", 41, "Bullets deal 5 more damage."},  // the snow brick's 4, then 5
    };
    Local::SetRemainsLocal({{"TestWhetstone_Info", "Bullets deal {0} more damage."}});
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        StartBattle();
        ASSERT_TRUE(TestRelicRows().Find(row.key));
        RemainsBase* relic = battle().AddRemains(LoadTemplate<RemainsBase>(std::string("Item/Remains/") + row.key));
        ASSERT_NE(relic, nullptr);
        auto* enemy = SpawnEnemy(50);
        LoadPool({"Bullet/Normal/TestSnowBrick"});
        LoadMagazine({"Bullet/Normal/TestSnowBrick"});
        // Activation depends on the bullets in the pool, so it is checked only after the pool is
        // loaded. Without an active relic the enemy would lose just the brick's 4 and end at 46,
        // not 41.
        relic->CheckActive();
        ASSERT_TRUE(relic->Actived);
        ASSERT_FALSE(PlayRound().empty());
        EXPECT_EQ(enemy->HP, row.enemyHp);
        EXPECT_EQ(relic->GetInfo(true), row.info);
        EndBattle();
    }
}

// The enemy is hit for 10, then one round is played.
TEST_F(ExampleFamiliesTest, EveryEnemyOfTheFamilyPlaysItsRow) {
    struct Row {
        const char* key;
        int healed;  // by the round
        const char* info;
    };
    const Row rows[] = {
        {"TestSlime", 3, "Heals 3 every round."},
    };
    Local::SetEnemyLocal({{"TestSlime_Info", "Heals {0} every round."}});
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        StartBattle();
        ASSERT_TRUE(TestEnemyRows().Find(row.key));
        auto* enemy = PlaceEnemy<EnemyBase>(std::string("Life/Enemy/") + row.key, 40);
        ASSERT_NE(enemy, nullptr);
        // The typed null picks the overload for a relic as the source, so the hit comes from
        // nobody. It has to land before the round, since it makes room for the heal.
        battle().HitLife(static_cast<RemainsBase*>(nullptr), enemy, 10, ElementTypeEnum::Physical);
        // Healing is measured from here, so the row does not depend on how much of the 10 actually
        // got through.
        const int hit = enemy->HP;
        ASSERT_FALSE(PlayRound().empty());
        EXPECT_EQ(enemy->HP, hit + row.healed);
        EXPECT_EQ(enemy->GetInfo(), row.info);
        EndBattle();
    }
}

// The pet joins the player; one round is played with two enemies on the lane.
TEST_F(ExampleFamiliesTest, EveryPetOfTheFamilyPlaysItsRow) {
    struct Row {
        const char* key;
        int nearHp, farHp;
        const char* info;
    };
    // The wisp strikes once for 6, which takes the enemy spawned at 30 from 50 to 44, and leaves
    // the one at 45 alone.
    const Row rows[] = {
        {"TestWisp", 44, 50, "Strikes for 6."},
    };
    Local::SetLifeLocal({{"TestWisp_Info", "Strikes for {0}."}});
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        StartBattle();
        ASSERT_TRUE(TestPetRows().Find(row.key));
        auto* nearEnemy = SpawnEnemy(50, 30);
        auto* farEnemy = SpawnEnemy(50, 45);
        auto* prefab = LoadTemplate<PetBase>(std::string("Life/Pet/") + row.key);
        ASSERT_NE(prefab, nullptr);
        battle().AddPet(prefab);
        ASSERT_FALSE(PlayRound().empty());
        EXPECT_EQ(nearEnemy->HP, row.nearHp);
        EXPECT_EQ(farEnemy->HP, row.farHp);
        // The text is read from the template, not from the pet that fought, so it must not need a
        // battle.
        EXPECT_EQ(prefab->GetInfo(), row.info);
        EndBattle();
    }
}
}  // namespace
