/*
 * Checks the deep variants of common enemies, which share a maximum of 120 at basic health 100 but
 * have their own damage, ranges and rates. Most cases place one at its range, play a round and
 * compare the player's loss or the enemy's own health. Health is often set by hand first, so that
 * a rate taken from current health gives a different figure from one taken from the maximum.
 */
#include <gtest/gtest.h>

#include "Data/Local.h"
#include "game/Life/EnemyRosterFixture.h"

namespace {

class DeepTwinsTest : public EnemyRosterTest {};

TEST_F(DeepTwinsTest, EachCommonTwinHasItsNumbersAndActsInRange) {
    struct Case {
        const char* key;
        int damage, actionPoint, range;
        int loss;  // one turn in range, basic damage 10
    };
    // Several losses are multiples of damage: DeepBowMan hits twice for 7, DeepNinja twice for 3
    // and DeepFireWarlock four times for 2. DeepLancer does 1 because it starts in range without a
    // run-up.
    const std::vector<Case> cases = {
        {"DeepBowMan", 7, 200, 31, 14},        {"DeepDoctor", 5, 200, 38, 0},     {"DeepFireWarlock", 2, 200, 50, 8},
        {"DeepFlagBearer", 8, 200, 21, 0},     {"DeepGunner", 5, 200, 44, 7},     {"DeepLancer", 6, 360, 12, 1},
        {"DeepNinja", 3, 300, 18, 6},          {"DeepSniper", 6, 200, 56, 6},     {"DeepSoldier", 5, 200, 9, 5},
        {"DeepSpearThrower", 5, 200, 34, 5},   {"DeepSapper", 10, 200, 1, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Start();
        EnemyBase* twin = Place(c.key, c.range);
        ASSERT_NE(twin, nullptr);
        EXPECT_EQ(twin->HPMax, 120);
        EXPECT_EQ(twin->Damage, c.damage);
        EXPECT_EQ(twin->ActionPoint, c.actionPoint);
        EXPECT_EQ(twin->AttackRange, c.range);
        EXPECT_EQ(twin->Level, LifeLevelEnum::E);
        EXPECT_EQ(twin->GetInfo(), Local::GetEnemyLocal(c.key, true));
        EXPECT_EQ(LossOverRound(), c.loss);
        EndBattle();
    }
}

TEST_F(DeepTwinsTest, DeepBladeShieldStartsMostlyShieldAndCutsEveryHit) {
    auto& bm = Start();
    EnemyBase* shield = Place("DeepBladeShield", 40);
    ASSERT_EQ(shield->HPMax, 120);
    // The split happens only once frames run: of the 120 asserted above, a fifth stays as health
    // and 96 becomes shield.
    app().RunFrames(2);
    EXPECT_EQ(shield->HPMax, 24);
    EXPECT_EQ(shield->HP, 24);
    EXPECT_EQ(shield->Shield, 96);
    EXPECT_EQ(shield->CheckBuffStack("Stable"), 10);
    EXPECT_EQ(shield->AttackRange, 5);
    EXPECT_EQ(shield->Damage, 5);
    bm.HitLife(shield, Blow(5), nullptr);
    EXPECT_EQ(shield->Shield, 92) << "1 less in the first wave already";
}

// The factor 1.5 shortens the run-up: 14 cells give 6.3, truncated to the full 6, while 13 give
// 5.85 and so 5. Thirty cells would give 13.5 and are capped at 6.
TEST_F(DeepTwinsTest, DeepLancerNeedsFourteenCellsForItsFullBlow) {
    struct Case {
        const char* name;
        int cell, basicDamage, loss;
    };
    const std::vector<Case> cases = {
        {"starts in range", 12, 10, 1},
        {"walks 13", 25, 10, 5},  // trunc(13 / 20 x 6 x 1.5)
        {"walks 14", 26, 10, 6},
        {"walks 30", 42, 10, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        Place("DeepLancer", c.cell, 100, c.basicDamage);
        EXPECT_EQ(LossOverRound(), c.loss);
        EndBattle();
    }
}

TEST_F(DeepTwinsTest, DeepSoldierAlwaysCutsALongPushToOneCell) {
    for (int push : {7, 2, 1}) {
        SCOPED_TRACE(push);
        Start();
        EnemyBase* soldier = Place("DeepSoldier", 30);
        soldier->DirectHitBack(push, 0.1f);
        EXPECT_EQ(soldier->CurrentGrid.GridIndex, 31);
        EndBattle();
    }
}

TEST_F(DeepTwinsTest, DeepFireWarlockHitsFourTimesFromEightyPercent) {
    for (int below : {0, 1}) {
        SCOPED_TRACE(below ? "one below" : "at the threshold");
        Start();
        EnemyBase* warlock = Place("DeepFireWarlock", 50, 1000, 10);
        // Searches downward for the lowest whole health still at or above 80 %, using float
        // arithmetic so that rounding cannot shift the edge by one. With a maximum of 1200 that is
        // 960: there it hits four times, at 959 once.
        int threshold = warlock->HPMax;
        while (0.8f * static_cast<float>(warlock->HPMax) <= static_cast<float>(threshold - 1)) --threshold;
        warlock->SetHP(threshold - below);
        EXPECT_EQ(LossOverRound(), (below ? 1 : 4) * warlock->Damage);
        EndBattle();
    }
}

TEST_F(DeepTwinsTest, DeepSupportTwinsUseTheirOwnRates) {
    {
        SCOPED_TRACE("the deep sniper's recoil is a tenth");
        Start();
        EnemyBase* sniper = Place("DeepSniper", 56, 1000);
        // Ten of 100 are lost, so the recoil goes by current health; a tenth of the maximum would
        // be more than it has left.
        sniper->SetHP(100);
        PlayOneRound();
        EXPECT_EQ(sniper->HP, 90);
        EndBattle();
    }
    {
        SCOPED_TRACE("the deep doctor heals 30 % of the current health");
        Start();
        EnemyBase* doctor = Place("DeepDoctor", 38, 1000);
        // Thirty percent of 500 is 150, giving 650.
        doctor->SetHP(500);
        PlayOneRound();
        EXPECT_EQ(doctor->HP, 650);
        EndBattle();
    }
    {
        SCOPED_TRACE("the deep spear thrower heals 30 % of its maximum");
        Start();
        EnemyBase* thrower = Place("DeepSpearThrower", 34, 1000);  // HPMax 1200
        // Here the maximum counts: 30 % of 1200 is 360, so 100 becomes 460.
        thrower->SetHP(100);
        PlayOneRound();
        EXPECT_EQ(thrower->HP, 460);
        EndBattle();
    }
    {
        SCOPED_TRACE("the deep flag bearer heals 5 % of the maximum");
        Start();
        EnemyBase* bearer = Place("DeepFlagBearer", 21, 1000);
        // Five percent of 1200 is 60, whatever the health is at the time.
        bearer->SetHP(100);
        PlayOneRound();
        EXPECT_EQ(bearer->HP, 160);
    }
}

}  // namespace
