// The unlimited buffs of Echo runs: their numbers by level (shown in their texts) and each rule met
// in a battle with the buff held as the Echo offer adds it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Model/Buff/LevelBuffBase.h"
#include "support/BattleFixture.h"

namespace {

TEST(UnlimitGrowthTest, NumbersGrowLinearlyUpToTheChangeLevelThenByNineTenthsMore) {
    // With a change level of 2, level 2 is still plain multiplication, 2 x 20 = 40. Past it the
    // growth is steeper: 6 x 20 would be 120 but gives 249, the number ULB_Skinned shows at level
    // 6 below. Results are whole numbers.
    struct Case {
        int level, split, changeLevel, value;
    } cases[] = {{1, 1, 2, 1}, {2, 20, 2, 40}, {3, 1, 2, 3}, {4, 1, 2, 5}, {6, 20, 2, 249}, {8, 2, 2, 72}, {8, 10, 2, 360}, {7, 20, 2, 417}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " x " + std::to_string(c.split));
        EXPECT_EQ(UnlimitLevelBuffBase::Calculate(c.level, c.split, c.changeLevel), c.value);
    }
}

// Starts each test in a battle halted at the player's turn, with a player of 60 hit points and no
// bullets, so the enemies a test spawns and the buffs it holds account for what it reads.
class UnlimitLevelBuffsTest : public ShippedBattleTest {
protected:
    void SetUp() override {
        ShippedBattleTest::SetUp();
        StartBattle({.playerHp = 60, .bullets = NoPool()});
        ASSERT_TRUE(RunToOperate());
    }
    // Adds the buff by its key and then loads the numbers of the level, which the rules and texts
    // work from. A failed expectation does not stop the function, hence the null check before the
    // load.
    UnlimitLevelBuffBase* Held(const std::string& key, int level) {
        UnlimitLevelBuffBase* buff = battle().AddUnlimitBuff(key);
        EXPECT_NE(buff, nullptr) << key;
        if (buff) buff->LoadData(level);
        return buff;
    }
    // Returns lost hit points only, so damage taken by a shield does not count. The rush flag
    // marks the attack as an enemy's rush, which ULB_ShrinkRay answers to.
    int Hit(ILife* target, int dmg, bool deadRush = false) {
        auto attack = std::make_shared<AttackModel>();
        attack->Damage = dmg;
        attack->AttackType = ElementTypeEnum::Physical;
        attack->IsDeadRush = deadRush;
        const int before = target->HP;
        battle().HitLife(target, attack, nullptr);
        return before - target->HP;
    }
};

// The text shows the numbers of the level; the upgrade text each number with the next level's.
TEST_F(UnlimitLevelBuffsTest, TheTextsShowTheNumbersOfTheLevel) {
    struct Case {
        const char* key;
        int level;
        std::string info;
    } cases[] = {
        {"ULB_DarkScream", 3, "At every round start you take 7 dark damage."},
        {"ULB_Grow", 6, "At every round start the 12 farthest enemies gain 124% of their maximum HP as maximum HP."},
        {"ULB_BattleLine", 4, "At every round start the 5 nearest enemies gain 5 stacks of Heavy and Hard."},
        {"ULB_Skinned", 6, "Every attack on an enemy deals 249 less damage."},
        {"ULB_Heal", 8, "At every round start every enemy heals 32% of its maximum HP."},
        {"ULB_ShrinkRay", 2, "When an enemy rushes you, you also take dark damage of 6% of your maximum HP."},
        {"ULB_ShieldBreaker", 5, "At every round start, while you hold a shield, you take ice damage of 25% of your shield."},
        {"ULB_PhaseChange", 7, "Each round every enemy takes no damage from the first 41 attacks that reach it."},
        {"ULB_Shield", 8, "An enemy hit on the far half of the lane has a 26% chance to gain a shield of 36% of its maximum HP."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        auto* tpl = LoadTemplate<UnlimitLevelBuffBase>("Buff/UnlimitLevelBuff/" + std::string(c.key));
        ASSERT_NE(tpl, nullptr);
        // The text is read from the template without adding the buff to the battle, so it is
        // handed the battle here before its level is loaded.
        tpl->InfoInit(&battle());
        tpl->LoadData(c.level);
        EXPECT_EQ(tpl->GetInfo(), c.info);
        EXPECT_FALSE(tpl->GetName().empty());
    }
    auto* scream = LoadTemplate<UnlimitLevelBuffBase>("Buff/UnlimitLevelBuff/ULB_DarkScream");
    scream->LoadData(2);
    // Level 2 gives 4 and level 3 gives 7, the same 7 as in the first row above; only the next
    // level's number is coloured.
    EXPECT_EQ(scream->GetUpgradeInfo(), "At every round start you take 4-><color=red>7</color> dark damage.");
}

TEST_F(UnlimitLevelBuffsTest, RoundStartRulesActOnTheEnemiesTheyNameAndOnThePlayer) {
    TestEnemy* near = SpawnEnemy(100, 30);
    TestEnemy* far = SpawnEnemy(5, 60);
    // Half its hit points are taken away so the heal has room to show.
    near->HP = 50;
    Held("ULB_Grow", 1);
    Held("ULB_Heal", 1);
    Held("ULB_BattleLine", 1);
    Held("ULB_DarkScream", 1);
    Held("ULB_ShieldBreaker", 1);
    hero().Shield = 10;
    const int playerHp = hero().HP;
    // One raise runs the five rules together, and their effects are read without running a frame.
    battle().OnRoundStart.Raise();
    EXPECT_EQ(far->HPMax, 6);   // 10 % of 5, at least 1: the farthest only
    EXPECT_EQ(near->HPMax, 100);
    EXPECT_EQ(near->HP, 54);    // 4 % of 100
    EXPECT_TRUE(near->CheckBuff("Heavy") && near->CheckBuff("Hard"));
    EXPECT_FALSE(far->CheckBuff("Heavy") || far->CheckBuff("Hard"));
    // 2 dark, and 5 % of the shield of 10 (0.5, at least 1): what the shield does not take the hit points do.
    EXPECT_EQ(playerHp + 10 - hero().HP - hero().Shield, 3);
}

TEST_F(UnlimitLevelBuffsTest, AttackRulesChangeTheHitsTheyName) {
    TestEnemy* enemy = SpawnEnemy(500, 30);
    Held("ULB_PhaseChange", 1);
    // The first two hits use up the round's allowance at level 1. No new round starts in this
    // test, so the later hits meet only the rules added after.
    EXPECT_EQ(Hit(enemy, 10), 0);
    EXPECT_EQ(Hit(enemy, 10), 0);
    EXPECT_EQ(Hit(enemy, 10), 10);
    Held("ULB_Skinned", 1);
    // Level 1 takes 20 off a hit on an enemy: 30 becomes 10, and 15 stops at 0 instead of healing.
    EXPECT_EQ(Hit(enemy, 30), 10);
    EXPECT_EQ(Hit(enemy, 15), 0);
    EXPECT_EQ(Hit(&hero(), 5), 5);
    Held("ULB_ShrinkRay", 2);
    // Both values are set so that the percentage has a known base and the earlier hit of 5 does
    // not matter; the 3.6 is cut to 3.
    hero().HPMax = 60;
    hero().HP = 60;
    EXPECT_EQ(Hit(&hero(), 5, true), 5 + 3);  // 6 % of 60 is 3.6
    EXPECT_EQ(Hit(&hero(), 5, false), 5);
}

// Roughly one hit in four on the far half gives a shield; none on the near half.
TEST_F(UnlimitLevelBuffsTest, TheFarShieldComesOnlyOnTheFarHalf) {
    // The two stand at 43 and 44, on either side of the middle of the lane. A million hit points
    // outlast the 400 hits of 1 and make 3 % an exact 30000.
    TestEnemy* near = SpawnEnemy(1000000, 43);
    TestEnemy* far = SpawnEnemy(1000000, 44);
    Held("ULB_Shield", 3);  // 3 % of a million
    int shielded = 0;
    for (int i = 0; i < 400; ++i) {
        // Cleared before each pair of hits, or a shield won earlier would be counted again.
        far->Shield = near->Shield = 0;
        Hit(far, 1);
        Hit(near, 1);
        EXPECT_EQ(near->Shield, 0);
        if (far->Shield > 0) {
            ++shielded;
            EXPECT_EQ(far->Shield, 30000);
        }
    }
    // At one in four about 100 of the 400 hits give a shield; the bounds lie more than three
    // standard deviations away, so luck rarely breaks them.
    EXPECT_GT(shielded, 70);
    EXPECT_LT(shielded, 140);
}

}  // namespace
