/*
 * Checks Legendary bullets that work by being in the pool, where they change critical hits, burns
 * and attacks on the player. Ready therefore fills the pool and leaves the magazine alone. A
 * behaviour test then sets off a single attack or burn by hand and watches it through
 * OnBeforeAttack or through the player's HP. The number of copies in the pool matters, since the
 * blades and rings add up.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Core/GameManager.h"
#include "Data/Local.h"
#include "Model/Buff/BuffBase.h"
#include "support/BattleFixture.h"

namespace {
// The shipped Legendary event and marker bullets: their numbers and texts, and what their
// templates in the pool do to attacks and burns.
class LegendaryEventBulletFamilyTest : public ShippedBattleTest {
protected:
    void SetUp() override {
        ShippedBattleTest::SetUp();
        GameManager::Instance().Config.Language = GameLanguage::English;
        Local::ClearCatch();
    }
    TracingBattleManager& Ready(const std::vector<std::string>& pool) {
        // The battle starts with NoPool and the wanted bullets are loaded once the operate step is
        // reached, so a test knows how many copies are at work.
        auto& bm = StartBattle({.bullets = NoPool()});
        EXPECT_TRUE(RunToOperate());
        LoadPool(pool);
        return bm;
    }
};

std::string Up(int v) { return "<b><color=#2dfdcd>" + std::to_string(v) + "</color></b>"; }

TEST_F(LegendaryEventBulletFamilyTest, EveryBulletHasItsNumbersAndTextAtLevelZeroAndUpgraded) {
    struct Row {
        const char* key;
        // u1 is the first parameter at level 1. It is looked for in the upgraded text, not read
        // back from the bullet.
        int p1, u1, damage;
        const char* info;  // at level 0
    };
    const Row rows[] = {
        {"DoubleFireRing", 1, 2, 1, "While in your pool, every Burn strikes 1 more times."},
        {"InfinityBlade", 50, 100, 9, "While in your pool, every critical hit deals 50% more damage."},
        {"MonkGloves", 20, 40, 8,
         "While in your pool, an enemy in the far half of the lane that attacks you first gives you 20% of your HP as "
         "shield."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        auto* prefab = LoadTemplate<BulletBase>(std::string("Item/Bullet/Legendary/") + row.key);
        ASSERT_NE(prefab, nullptr);
        EXPECT_EQ(prefab->itemQuality, ItemQualityEnum::Legendary);
        auto* bullet = engine::Instantiate(prefab);
        bullet->InfoInit(0);
        EXPECT_EQ(bullet->ParamTag1(), row.p1);
        EXPECT_EQ(bullet->ParamTag2(), 0);
        EXPECT_EQ(bullet->ParamTag3(), 0);
        EXPECT_EQ(bullet->CurrentDamage, row.damage);
        EXPECT_EQ(bullet->Hp, 1);
        EXPECT_EQ(bullet->CountDown, -1);
        EXPECT_EQ(bullet->GetInfo(true), row.info);
        EXPECT_FLOAT_EQ(bullet->ActiveEffect(nullptr), 0.f);
        bullet->InfoInit(1);
        EXPECT_THAT(bullet->GetInfo(true), testing::HasSubstr(Up(row.u1)));
        engine::Destroy(bullet->gameObject());
    }
}

TEST_F(LegendaryEventBulletFamilyTest, InfinityBladesRaiseTheRateOfCriticalAttacksOnly) {
    struct Row {
        int blades;
        bool critical;
        float rate;
    };
    // The plain rate is 2 and a blade adds 50%, or 0.5: two blades give 2 + 0.5 + 0.5 = 3 and one
    // gives 2.5. With a plain attack even two blades must leave the rate at 2.
    for (const Row row : {Row{2, true, 3.f}, Row{1, true, 2.5f}, Row{2, false, 2.f}, Row{0, true, 2.f}}) {
        SCOPED_TRACE(std::to_string(row.blades) + (row.critical ? " critical" : " plain"));
        auto& bm = Ready(std::vector<std::string>(static_cast<size_t>(row.blades), "Bullet/Legendary/InfinityBlade"));
        auto* enemy = SpawnEnemy(1000, 10);
        float seen = 0;
        // The rate is taken from the attack itself, so the test doesn't depend on how damage is
        // worked out from it. As seen starts at 0, a handler that isn't called fails the row.
        bm.OnBeforeAttack.AddDetached([&](ILife*, AttackModifyModelPtr&, AttackModelPtr& attack) { seen = attack->CirtDamageRate; });
        auto attack = std::make_shared<AttackModel>();
        attack->Damage = 1;
        attack->IsCirt = row.critical;
        bm.HitLife(enemy, attack, nullptr);
        EXPECT_FLOAT_EQ(seen, row.rate);
        EndBattle();
    }
}

TEST_F(LegendaryEventBulletFamilyTest, MonkGlovesShieldThePlayerAgainstAnEnemyInTheFarHalfOfTheLane) {
    struct Row {
        // Cells 44 and 43 sit on either side of the border between the far and near halves, so a
        // shift of one cell in the rule fails a row.
        int cell;
        int hp;
        int damage;
        int hpAfter;
        bool fromEnemy;  // else an attack with no life source
    };
    const Row rows[] = {
        {44, 100, 10, 100, true},  // 20 shield first takes the whole strike
        {43, 100, 10, 90, true},   // the near half: nothing
        {60, 4, 1, 3, true},       // 20 % of 4 is 0.8: no shield
        {60, 5, 1, 5, true},       // 20 % of 5 is 1
        {60, 100, 10, 90, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("cell " + std::to_string(row.cell) + ", hp " + std::to_string(row.hp));
        auto& bm = Ready({"Bullet/Legendary/MonkGloves"});
        player().HP = row.hp;
        // Any shield left over would soak up damage and hide whether the gloves gave some.
        player().Shield = 0;
        auto* enemy = SpawnEnemy(1000, row.cell);
        if (row.fromEnemy) {
            bm.HitLife(enemy, &player(), row.damage, ElementTypeEnum::Physical);
        } else {
            // Built by hand so that it names no attacker. The gloves then have no enemy whose
            // place they could judge, and the full 10 damage lands.
            auto attack = std::make_shared<AttackModel>();
            attack->Damage = row.damage;
            bm.HitLife(&player(), attack, nullptr);
        }
        EXPECT_EQ(player().HP, row.hpAfter);
        EndBattle();
    }
}

TEST_F(LegendaryEventBulletFamilyTest, EachDoubleFireRingInThePoolMakesABurnCastHitOnceMore) {
    struct Row {
        int rings;
        int hits;
    };
    for (const Row row : {Row{0, 1}, Row{2, 3}}) {
        SCOPED_TRACE(row.rings);
        auto& bm = Ready(std::vector<std::string>(static_cast<size_t>(row.rings), "Bullet/Legendary/DoubleFireRing"));
        auto* enemy = SpawnEnemy(1000, 10);
        // The burn is kept so that its strikes can be told from other attacks on the same enemy.
        // Its 2 stacks are not the number of hits.
        engine::Ref<BuffBase> burn = bm.AddBuff(enemy, bm.GetBuffPrefab("Burn"), 2);
        int hits = 0;
        bm.OnBeforeAttack.AddDetached([&](ILife* target, AttackModifyModelPtr&, AttackModelPtr& attack) {
            hits += target == enemy && attack->BuffSource.get() == burn.get();
        });
        // Triggers one burn cast directly instead of playing a round, then leaves 60 frames for
        // the repeats. One basic strike plus one for each of two rings makes 3.
        burn->OnActive(Step::EnemyStatusRun);
        app().RunFrames(60);
        EXPECT_EQ(hits, row.hits);
        EndBattle();
    }
}
}  // namespace
