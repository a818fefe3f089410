/*
 * Checks the common melee enemies in real battles: their base numbers, how far they walk, when
 * they strike, and the special rule of each kind that has one. The fixture starts a battle in
 * which the player fires nothing, places enemies at chosen cells and plays whole rounds, so
 * differences in health and cell come from the enemy under test. Expected figures follow from the
 * basic health and damage given when an enemy is placed. Cases in a loop each get their own
 * battle, which has to be ended before the next one starts.
 */
#include <gtest/gtest.h>

#include <set>

#include "Battle/Manager/BattleWaveManager.h"
#include "Data/Local.h"
#include "engine/physics/Collider2D.h"
#include "support/BattleFixture.h"

namespace {

class CommonMeleeEnemiesTest : public ShippedBattleTest {
protected:
    // The test player has no body of its own; a blast area needs one to find it. It has 100 hit
    // points and fires nothing, so only the enemies act on the figures.
    TracingBattleManager& Start() {
        auto& bm = StartBattle({.playerHp = 100, .bullets = NoPool()});
        auto* body = player().gameObject()->AddComponent<engine::CircleCollider2D>();
        body->isTrigger = true;
        body->radius = 0.3f;
        return bm;
    }
    // The defaults of 100 and 10 are the basis of the tables below; an enemy scales them by its
    // own factors, so BladeShield gets 120 health and 4 damage.
    EnemyBase* Place(const std::string& key, int cell, int basicHp = 100, int basicDamage = 10) {
        return PlaceEnemy("Life/Enemy/" + key, cell, basicHp, basicDamage);
    }
    // A failed assertion here leaves only this helper. The calling test carries on with its own
    // expectations, so one stalled round may bring further failures with it.
    void PlayOneRound() {
        ASSERT_TRUE(RunToOperate());
        ASSERT_FALSE(PlayRound().empty()) << "the round stalled";
    }
    // The frame after the destruction gives the engine a chance to clear the old battle before
    // another one starts.
    void EndBattle() {
        engine::Destroy(battle().gameObject());
        app().RunFrames(1);
    }
    // Builds a new record for each blow, because a record can be changed while it is being dealt
    // and must not carry a cut into the next one.
    AttackModelPtr Blow(int damage) {
        auto attack = std::make_shared<AttackModel>();
        attack->Damage = damage;
        return attack;
    }
};

// Each kind at basic numbers 100 / 10: its five numbers, one turn out of range and one in range.
TEST_F(CommonMeleeEnemiesTest, EachKindWalksOutOfRangeAndStrikesInRange) {
    struct Case {
        const char* key;
        int hpMax, damage, actionPoint, range;
        LifeLevelEnum level;
        int cellsWalkedFrom60;
        int playerLossInRange;  // the Lancer that never ran up strikes for 1
    };
    const std::vector<Case> cases = {
        {"CircleBeetle", 90, 10, 200, 2, LifeLevelEnum::E, 15, 10},
        {"SharpBeetle", 90, 10, 200, 2, LifeLevelEnum::E, 15, 10},
        {"BladeShield", 120, 4, 200, 3, LifeLevelEnum::E, 15, 4},
        {"ChargeBeetle", 70, 10, 350, 4, LifeLevelEnum::D, 48, 10},
        {"FlyShieldBeetle", 300, 10, 150, 4, LifeLevelEnum::C, 8, 10},
        {"Soldier", 110, 5, 200, 9, LifeLevelEnum::E, 15, 5},
        {"Lancer", 104, 6, 240, 12, LifeLevelEnum::E, 22, 1},  // 1.05f x 100 truncates to 104
        {"Sapper", 100, 10, 200, 1, LifeLevelEnum::E, 15, 10},
        // new-content enemy: {"{key}", 100, 10, 200, 1, LifeLevelEnum::E, 15, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Start();
        EnemyBase* walker = Place(c.key, 60);
        ASSERT_NE(walker, nullptr);
        EXPECT_EQ(walker->HPMax, c.hpMax);
        EXPECT_EQ(walker->Damage, c.damage);
        EXPECT_EQ(walker->ActionPoint, c.actionPoint);
        EXPECT_EQ(walker->AttackRange, c.range);
        EXPECT_EQ(walker->Level, c.level);
        EXPECT_FALSE(walker->GetInfo().empty());
        EXPECT_EQ(walker->GetInfo(), Local::GetEnemyLocal(c.key, true));
        const int hpBefore = player().HP;
        PlayOneRound();
        EXPECT_EQ(walker->CurrentGrid.GridIndex, 60 - c.cellsWalkedFrom60);
        EXPECT_EQ(player().HP, hpBefore) << "out of range: no strike";
        EndBattle();

        Start();
        EnemyBase* striker = Place(c.key, c.range);
        const int before = player().HP;
        PlayOneRound();
        EXPECT_EQ(striker->CurrentGrid.GridIndex, c.range) << "in range: no walk";
        EXPECT_EQ(player().HP, before - c.playerLossInRange);
        EndBattle();
    }
}

// Waves count from 0, so index 6 is the seventh. There a blow of 5 costs 4, while at index 5 it
// still costs 5. The cut stays at 1 in later waves, and a blow of 1 ends at 0, not below.
TEST_F(CommonMeleeEnemiesTest, BladeShieldCutsEveryHitFromTheSeventhWave) {
    struct Case {
        int currentWave, blow, taken;
    };
    for (const Case& c : std::vector<Case>{{5, 5, 5}, {6, 5, 4}, {6, 1, 0}, {9, 3, 2}}) {
        SCOPED_TRACE(testing::Message() << "wave " << c.currentWave << " blow " << c.blow);
        auto& bm = Start();
        bm.battleWaveManager->CurrentWave = c.currentWave;
        EnemyBase* shield = Place("BladeShield", 30);
        const int hp = shield->HP;
        bm.HitLife(shield, Blow(c.blow), nullptr);
        EXPECT_EQ(hp - shield->HP, c.taken);
        EndBattle();
    }
}

TEST_F(CommonMeleeEnemiesTest, ChargeBeetleChargesAtHalfHealthForGood) {
    struct Case {
        const char* name;
        int cell;
        int hpOffsetFromHalf;  // HP = HPMax / 2 + offset
        int cellAfter, actionPointAfter;
    };
    // Half of 70 is 35. At 35 the beetle doubles its 350 action points to 700 and runs from 80 to
    // its range at 4; at 36 it walks the usual 48 cells to 32. Already in range it strikes and
    // keeps 350, however low its health is.
    const std::vector<Case> cases = {
        {"at half it charges into range", 80, 0, 4, 700},
        {"half plus one walks", 80, 1, 32, 350},
        {"in range it strikes without charging", 3, 0, 3, 350},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        EnemyBase* beetle = Place("ChargeBeetle", c.cell);
        beetle->SetHP(beetle->HPMax / 2 + c.hpOffsetFromHalf);
        PlayOneRound();
        EXPECT_EQ(beetle->CurrentGrid.GridIndex, c.cellAfter);
        EXPECT_EQ(beetle->ActionPoint, c.actionPointAfter);
        EndBattle();
    }
    // Charging lasts even once it is healed: pushed back to 64, it runs all the way into range again.
    Start();
    EnemyBase* beetle = Place("ChargeBeetle", 80);
    beetle->SetHP(1);
    PlayOneRound();
    beetle->SetHP(beetle->HPMax);
    // The push takes it from 4 to 64 at full health. Had it lost the charge, it would walk 48
    // cells and stop at 16.
    beetle->DirectHitBack(60, 0.1f);
    ASSERT_EQ(beetle->CurrentGrid.GridIndex, 64);
    PlayOneRound();
    EXPECT_EQ(beetle->ActionPoint, 700);
    EXPECT_EQ(beetle->CurrentGrid.GridIndex, 4);
}

TEST_F(CommonMeleeEnemiesTest, SoldierSometimesCutsALongPushToOneCell) {
    Start();
    EnemyBase* soldier = Place("Soldier", 30);
    int seen = 0;
    // Added after the soldier's own handling, this handler sees the range that is left once the
    // soldier has resisted, so no cell has to be read.
    auto token = soldier->OnLocalHitBack.AddDetached([&seen](EnemyBase*, int& range) { seen = range; });
    soldier->DirectHitBack(1, 0.1f);
    EXPECT_EQ(seen, 1);
    std::set<int> outcomes;
    int cut = 0;
    // The cut is random, so it is judged over many pushes. At 41 in 101 about 81 of 200 are
    // expected, with a standard deviation near 7; both bounds lie more than four deviations away,
    // so chance alone will hardly fail the test.
    for (int i = 0; i < 200; ++i) {
        soldier->DirectHitBack(3, 0.1f);
        outcomes.insert(seen);
        cut += seen == 1;
    }
    EXPECT_EQ(outcomes, (std::set<int>{1, 3}));
    EXPECT_GT(cut, 50);   // about 41 in 101
    EXPECT_LT(cut, 115);
    // Dead, it no longer resists.
    soldier->SetDead();
    soldier->DirectHitBack(3, 0.1f);
    EXPECT_EQ(seen, 3);
    soldier->OnLocalHitBack.Remove(token);
}

// The blow is the cells walked / 20 x damage, truncated, at least 1 and at most the damage. From
// cell 30 at damage 1 it walks 18 cells: 0.9 truncates to 0 and is raised to 1. No case needs more
// than the 22 cells a Lancer covers in a turn, so it runs up and strikes in the same round.
TEST_F(CommonMeleeEnemiesTest, LancerStrikesHarderAfterALongerRunUp) {
    struct Case {
        const char* name;
        int cell, basicDamage;
        int loss;
    };
    const std::vector<Case> cases = {
        {"starts in range", 12, 10, 1},
        {"walks 10 into range", 22, 10, 3},        // trunc(10 / 20 * 6)
        {"walks 22: capped at its damage", 34, 17, 10},  // trunc(22 / 20 * 10) = 11
        {"walks 20 into range: full", 32, 10, 6},
        {"damage 1 always 1", 30, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        Place("Lancer", c.cell, 100, c.basicDamage);
        const int before = player().HP;
        PlayOneRound();
        EXPECT_EQ(before - player().HP, c.loss);
        EndBattle();
    }
}

TEST_F(CommonMeleeEnemiesTest, SapperBlowsItselfUpOnceAndHitsThePlayerOnce) {
    Start();
    EnemyBase* sapper = Place("Sapper", 1);
    const int before = player().HP;
    PlayOneRound();
    EXPECT_TRUE(sapper->IsDead);
    EXPECT_EQ(before - player().HP, sapper->Damage);
    // The area is gone: a further round does not hit again.
    PlayOneRound();
    EXPECT_EQ(before - player().HP, sapper->Damage);

    // A shield as large as the self-hit keeps it alive to blow again next turn.
    EndBattle();
    Start();
    EnemyBase* shielded = Place("Sapper", 0);
    // With 100 health this is a shield of 10000, enough to take the whole self-hit, so the blast
    // reaches the player while the sapper lives on.
    shielded->AddShield(100 * shielded->HP);
    const int start = player().HP;
    PlayOneRound();
    EXPECT_FALSE(shielded->IsDead);
    EXPECT_EQ(start - player().HP, shielded->Damage);
}

TEST_F(CommonMeleeEnemiesTest, FlyShieldBeetleWearsThreeStacksOfArmour) {
    auto& bm = Start();
    if (!bm.GetBuffPrefab("Hard")) GTEST_SKIP() << "the shared hard buff has not landed";
    EnemyBase* beetle = Place("FlyShieldBeetle", 30);
    EXPECT_EQ(beetle->CheckBuffStack("Hard"), 3);
    int shown = 0;
    for (const auto& b : beetle->Buffs) shown += b ? 1 : 0;
    // The three stacks sit in one buff entry, not in three separate ones.
    EXPECT_EQ(shown, 1);
    const int hp = beetle->HP;
    bm.HitLife(beetle, Blow(5), nullptr);
    // Three stacks take only 1 off the blow of 5, so the cut does not grow by one per stack.
    EXPECT_EQ(hp - beetle->HP, 4);
}

}  // namespace
