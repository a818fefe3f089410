/*
 * Plays the shipped elite enemies through whole battles and checks their numbers, their attacks
 * and what their auras and bursts do to others. A test starts a battle, places enemies on lane
 * cells, then plays a round or sends blows and attacks through the battle by hand, and reads the
 * effect from hit points, shields or events. Tests that walk a table destroy the battle after a
 * case, so its handlers do not reach into the next one. Auras notice their members over frames, so
 * some frames run before a blow that should feel one.
 */
#include <gtest/gtest.h>

#include <set>

#include "Data/Local.h"
#include "game/Life/EnemyRosterFixture.h"

namespace {

class EliteEnemiesTest : public EnemyRosterTest {
protected:
    // Hits on the enemy in the pipeline, at the frame's end, so the auras have seen who stands in them.
    int Taken(EnemyBase* target, int damage) {
        app().RunFrames(2);
        // Hit points and shield are added up, so the loss is the same number whichever of the two
        // the blow came out of.
        const int before = target->HP + target->Shield;
        battle().HitLife(target, Blow(damage), nullptr);
        return before - target->HP - target->Shield;
    }
    // Kills the enemy and returns the energy its death announces. The handler reads n without
    // changing it, so the drop stays what the enemy decided.
    int EnergyOnDeath(EnemyBase* enemy) {
        int energy = 0;
        auto token = battle().OnEnemyBlacksmithEnergyDrop.AddDetached([&energy, enemy](ILife* from, int& n) {
            if (from == enemy) energy += n;
        });
        // A deep heavy shield caps hits in its aura, itself included: one point left.
        enemy->SetHP(1);
        enemy->Shield = 0;
        battle().HitLife(enemy, Blow(100000), nullptr);
        // The handler writes to a local of this method, so it has to leave the event before the
        // method returns.
        battle().OnEnemyBlacksmithEnergyDrop.Remove(token);
        return energy;
    }
};

TEST_F(EliteEnemiesTest, EachEliteHasItsNumbersAndActsInRange) {
    struct Case {
        const char* key;
        int hpMax, damage, range;
        // A set, because a round may end in more than one valid loss: a Marksman costs 10 or 20.
        // FireMaster's 12 is four shots of 3, fired at full hit points.
        std::set<int> lossesInRange;
        // Also tells the level expected below: 6 goes with S, 2 with E.
        int energy;
    };
    // Basic 100 / 20.
    const std::vector<Case> cases = {
        {"CityDefenseman", 290, 14, 15, {14}, 6},
        {"CrystalScholar", 75, 10, 58, {0}, 6},
        {"FireMaster", 100, 3, 41, {12}, 6},
        {"HeavyFirepower", 80, 10, 53, {10, 11}, 6},  // its own aura may reach itself
        {"HeavyShield", 310, 14, 6, {14}, 6},
        {"LightlessMage", 280, 2, 24, {2}, 6},
        {"Marksman", 67, 10, 63, {10, 20}, 6},
        {"Priest", 250, 10, 37, {0}, 6},
        {"DeepCityDefenseman", 320, 14, 15, {14}, 2},
        {"DeepCrystalScholar", 320, 10, 58, {0}, 2},
        {"DeepFireMaster", 320, 3, 41, {12}, 2},
        {"DeepHeavyFirepower", 320, 10, 53, {10, 12}, 2},
        {"DeepHeavyShield", 320, 14, 6, {14}, 2},
        {"DeepLightlessMage", 320, 2, 24, {2}, 2},
        {"DeepMarksman", 380, 10, 70, {500}, 2},  // 5 % of 10000
        {"DeepPriest", 320, 10, 37, {0}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Start();
        EnemyBase* elite = Place(c.key, c.range, 100, 20);
        ASSERT_NE(elite, nullptr);
        EXPECT_EQ(elite->HPMax, c.hpMax);
        EXPECT_EQ(elite->Damage, c.damage);
        EXPECT_EQ(elite->ActionPoint, 220);
        EXPECT_EQ(elite->AttackRange, c.range);
        EXPECT_EQ(elite->Level, c.energy == 6 ? LifeLevelEnum::S : LifeLevelEnum::E);
        EXPECT_EQ(elite->GetInfo(), Local::GetEnemyLocal(c.key, true));
        const int loss = LossOverRound();
        EXPECT_TRUE(c.lossesInRange.count(loss)) << "lost " << loss;
        // Comes last because it kills the elite.
        EXPECT_EQ(EnergyOnDeath(elite), c.energy);
        EndBattle();
    }
}

// Counts the hits of one round: four with hit points exactly at the threshold, one with a single
// point less.
TEST_F(EliteEnemiesTest, FireMasterFiresFourShotsFromItsThreshold) {
    struct Case {
        const char* key;
        float share;
    };
    for (const Case& c : std::vector<Case>{{"FireMaster", 0.7f}, {"DeepFireMaster", 0.5f}}) {
        for (int below : {0, 1}) {
            SCOPED_TRACE(testing::Message() << c.key << (below ? " one below" : " at the threshold"));
            Start();
            EnemyBase* master = Place(c.key, 41, 1000, 20);
            // Walks down from the maximum to the smallest whole number that is not below share *
            // HPMax. With a maximum of 15 and a share of 0.5 the product is 7.5, so it stops at 8,
            // since 7 would be below it.
            int threshold = master->HPMax;
            while (c.share * static_cast<float>(master->HPMax) <= static_cast<float>(threshold - 1)) --threshold;
            master->SetHP(threshold - below);
            HitCounter counter;
            CountPlayerHits(counter);
            PlayOneRound();
            EXPECT_EQ(counter.hits, below ? 1 : 4);
            // The handler refers to counter, so the battle goes while counter is still in scope.
            EndBattle();
        }
    }
}

TEST_F(EliteEnemiesTest, LightlessMageFiresOneMoreShotEveryTurn) {
    Start();
    Place("LightlessMage", 24, 100, 20);
    HitCounter counter;
    CountPlayerHits(counter);
    for (int turn = 1; turn <= 3; ++turn) {
        SCOPED_TRACE(turn);
        // The handler stays on the battle for all three turns, so the count starts again here.
        counter.hits = 0;
        PlayOneRound();
        EXPECT_EQ(counter.hits, turn);
    }
}

TEST_F(EliteEnemiesTest, AurasChangeHitsOnTheirMembersOnly) {
    struct Case {
        const char* name;
        const char* aura;
        int memberBasicHp;
        int blow, taken;
    };
    const std::vector<Case> cases = {
        {"heavy shield takes 1 off", "HeavyShield", 1000, 5, 4},
        {"heavy shield: 1 becomes 0", "HeavyShield", 1000, 1, 0},
        {"deep heavy shield caps at a fifth", "DeepHeavyShield", 111, 50, 20},  // a gunner of HPMax 38 -> cap 7
        {"deep heavy shield leaves a small hit", "DeepHeavyShield", 1000, 20, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        Place(c.aura, 40, 100, 1);
        EnemyBase* member = Place("Gunner", 40, c.memberBasicHp, 1);
        EnemyBase* outsider = Place("Gunner", 80, 1000, 1);
        int expected = c.taken;
        // A blow above a fifth of the maximum is cut to that fifth, and the table's number gives
        // way to the computed one. HPMax 38 gives 7.6, truncated to 7, so a blow of 50 takes 7.
        // HPMax 350 gives 70, so a blow of 20 passes whole.
        if (std::string(c.aura) == "DeepHeavyShield" && c.blow > member->HPMax / 5)
            expected = std::max(1, static_cast<int>(0.2f * static_cast<float>(member->HPMax)));
        EXPECT_EQ(Taken(member, c.blow), expected);
        EXPECT_EQ(Taken(outsider, c.blow), c.blow) << "outside the aura";
        EndBattle();
    }
}

// A fifth of 4 is 0.8, which truncates to 0; the cap has a floor of 1, so the blow of 3 still
// takes one point.
TEST_F(EliteEnemiesTest, DeepHeavyShieldCapsATinyEnemysHitAtOne) {
    Start();
    Place("DeepHeavyShield", 40, 100, 1);
    EnemyBase* tiny = Place("Gunner", 40, 12, 1);  // HPMax 4
    ASSERT_EQ(tiny->HPMax, 4);
    EXPECT_EQ(Taken(tiny, 3), 1);
}

TEST_F(EliteEnemiesTest, HeavyFirepowerRaisesItsMembersAttacksByWave) {
    struct Case {
        const char* key;
        int wave, bonus;
    };
    for (const Case& c : std::vector<Case>{{"HeavyFirepower", 0, 1}, {"HeavyFirepower", 6, 2}, {"HeavyFirepower", 13, 3},
                                           {"DeepHeavyFirepower", 6, 3}}) {
        SCOPED_TRACE(testing::Message() << c.key << " wave " << c.wave);
        auto& bm = Start();
        bm.battleWaveManager->CurrentWave = c.wave;
        Place(c.key, 80, 100, 1);
        EnemyBase* member = Place("CircleBeetle", 80, 100, 10);
        app().RunFrames(2);
        // The event is raised by hand, so no shot has to fly. The record starts at the member's
        // own damage, and whatever the handlers add on top is the aura's bonus.
        auto attack = member->GetAttackModel();
        auto modify = std::make_shared<AttackModifyModel>();
        bm.OnBeforeAttack.Raise(&player(), modify, attack);
        EXPECT_EQ(attack->Damage, member->Damage + c.bonus);
        EndBattle();
    }
}

// A push loses one cell: 1 becomes 0 and the enemy stays on 44, 3 becomes 2 and it ends on 46. The
// defenseman stands 36 cells away, so the effect does not depend on standing close.
TEST_F(EliteEnemiesTest, CityDefensemanShortensEveryPush) {
    Start();
    Place("CityDefenseman", 80);
    EnemyBase* pushed = Place("Gunner", 44);
    pushed->HitBack(0.1f, 1, 0);
    EXPECT_EQ(pushed->CurrentGrid.GridIndex, 44);
    pushed->HitBack(0.1f, 3, 0);
    EXPECT_EQ(pushed->CurrentGrid.GridIndex, 46);
}

TEST_F(EliteEnemiesTest, BurstsGiveEveryEnemyAroundThemByItsOwnMaximum) {
    struct Case {
        const char* key;
        bool heals;
        int percent;
    };
    for (const Case& c : std::vector<Case>{{"CrystalScholar", false, 10}, {"Priest", true, 5}, {"DeepPriest", true, 10}}) {
        SCOPED_TRACE(c.key);
        Start();
        EnemyBase* caster = Place(c.key, 37, 1000, 1);
        EnemyBase* near = Place("Gunner", 37, 1000, 1);  // HPMax 350
        EnemyBase* far = Place("Gunner", 80, 1000, 1);
        // Low enough that a heal is not cut off at the maximum: 100 + 35 stays well under 350.
        for (EnemyBase* e : {caster, near, far}) e->SetHP(100);
        const int playerHp = player().HP;
        PlayOneRound();
        // Whole-number division drops the fraction: 5 % of 350 is 17, 10 % is 35.
        const int nearGain = 350 * c.percent / 100;
        if (c.heals) {
            EXPECT_EQ(near->HP, 100 + nearGain);
            EXPECT_EQ(caster->HP, 100 + caster->HPMax * c.percent / 100);
        } else {
            EXPECT_EQ(near->Shield, nearGain);
        }
        EXPECT_EQ(far->HP, 100);
        EXPECT_EQ(far->Shield, 0);
        // Not an equality, because the enemies may also hurt the player during the round.
        EXPECT_LE(player().HP, playerHp) << "the player gets nothing";
        EndBattle();
    }
}

TEST_F(EliteEnemiesTest, DeepCrystalScholarCountersAQuarterOfItsHitsForATenthOfTheShield) {
    for (int shield : {35, 0}) {
        SCOPED_TRACE(testing::Message() << "shield " << shield);
        auto& bm = Start();
        EnemyBase* scholar = Place("DeepCrystalScholar", 58, 100000, 1);
        HitCounter counter;
        CountPlayerHits(counter);
        PlayerBase* me = &player();
        // Each counter finds the same shield.
        bm.OnAfterAttack.AddDetached([me, shield](ILife* target, AttackModelPtr, AttackResultModelPtr) {
            if (target == me) me->Shield = shield;
        });
        // The handler above runs only after a hit, so the first counter needs the shield set here.
        player().Shield = shield;
        for (int i = 0; i < 100; ++i) {
            // A blow of 0 still counts as a hit that may be countered, and it costs the scholar
            // nothing.
            bm.HitLife(scholar, Blow(0), nullptr);
            app().RunFrames(1);
        }
        app().RunFrames(60);
        // The counters are random. A quarter of 100 hits is 25, and the bounds leave wide room on
        // both sides.
        EXPECT_GT(counter.hits, 10);
        EXPECT_LT(counter.hits, 45);
        // The tenth is truncated: a shield of 35 makes a counter of 3, and no shield makes one of
        // 0.
        EXPECT_EQ(counter.total, counter.hits * (shield / 10));
        EndBattle();
    }
    // In its own turn it does nothing to the player.
    Start();
    Place("DeepCrystalScholar", 58, 100, 20);
    EXPECT_EQ(LossOverRound(), 0);
}

// The share is 5 % of hit points and shield together, truncated: 80 + 20 gives 5, while 19 gives
// 0.95 and so 0.
TEST_F(EliteEnemiesTest, DeepMarksmanShootsForAShareOfWhatThePlayerHasLeft) {
    struct Case {
        int hp, shield, loss;
    };
    for (const Case& c : std::vector<Case>{{80, 20, 5}, {19, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.hp << "+" << c.shield);
        Start();
        Place("DeepMarksman", 70, 100, 20);
        player().HP = c.hp;
        player().Shield = c.shield;
        HitCounter counter;
        CountPlayerHits(counter);
        PlayOneRound();
        EXPECT_EQ(counter.total, c.loss);
        EndBattle();
    }
}

}  // namespace
