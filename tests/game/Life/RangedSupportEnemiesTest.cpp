/*
 * Checks the ranged and supporting enemies one kind at a time by placing them at a chosen cell,
 * playing whole rounds and reading what changed. The first test holds the table of numbers for
 * each kind, with one round out of range and one in range. The others look at a single trait, such
 * as extra arrows, recoil, healing or a buff. Damage is mostly read as the player's loss over a
 * round, while tests about separate hits or their moment listen to the battle's events. Traits
 * that rest on chance are played for many rounds in one battle.
 */
#include <gtest/gtest.h>

#include <set>

#include "Data/Local.h"
#include "Model/Life/MoveRateModel.h"
#include "game/Life/EnemyRosterFixture.h"

namespace {

class RangedSupportEnemiesTest : public EnemyRosterTest {};

// Each kind at basic numbers 100 / 10: its numbers, a walk out of range, and one turn in range.
TEST_F(RangedSupportEnemiesTest, EachKindWalksOutOfRangeAndActsInRange) {
    struct Case {
        const char* key;
        int hpMax, damage, actionPoint, range;
        LifeLevelEnum level;
        int cellsWalkedFrom87;
        // A set, because some kinds vary: the bowman with Damage 7 may land one to four arrows, 7
        // to 28, and the gunner 5 or 7.
        std::set<int> lossesInRange;  // what one turn in range may cost the player
    };
    const std::vector<Case> cases = {
        {"BowMan", 90, 7, 200, 31, LifeLevelEnum::E, 15, {7, 14, 21, 28}},
        {"CannonMushroom", 200, 1, 200, 80, LifeLevelEnum::D, 7, {2}},  // walks from 87 into range at 80
        {"Doctor", 60, 8, 200, 38, LifeLevelEnum::E, 15, {0}},
        {"FireGunner", 120, 10, 200, 50, LifeLevelEnum::E, 15, {10}},
        {"FireWarlock", 29, 2, 200, 50, LifeLevelEnum::E, 15, {6}},  // full health: three hits
        {"FlagBearer", 95, 8, 200, 21, LifeLevelEnum::E, 15, {0}},
        {"Gunner", 35, 5, 200, 44, LifeLevelEnum::E, 15, {5, 7}},
        {"HiddenSniper", 120, 3, 200, 65, LifeLevelEnum::E, 15, {3}},
        {"Ninja", 60, 3, 300, 18, LifeLevelEnum::E, 35, {6}},
        {"Sniper", 24, 6, 200, 56, LifeLevelEnum::E, 15, {6}},
        {"SpearThrower", 85, 5, 200, 34, LifeLevelEnum::E, 15, {5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Start();
        EnemyBase* walker = Place(c.key, 87);
        ASSERT_NE(walker, nullptr);
        EXPECT_EQ(walker->HPMax, c.hpMax);
        EXPECT_EQ(walker->Damage, c.damage);
        EXPECT_EQ(walker->ActionPoint, c.actionPoint);
        EXPECT_EQ(walker->AttackRange, c.range);
        EXPECT_EQ(walker->Level, c.level);
        EXPECT_EQ(walker->GetInfo(), Local::GetEnemyLocal(c.key, true));
        EXPECT_FALSE(walker->GetInfo().empty());
        const int walkedLoss = LossOverRound();
        EXPECT_EQ(walker->CurrentGrid.GridIndex, 87 - c.cellsWalkedFrom87);
        // The cannon mushroom is the exception: it walks 7 cells to 80, which is its range, so its
        // loss in this round is left open. A walk of 15 ends at 72, beyond the range of the kinds
        // that make it.
        if (87 - c.cellsWalkedFrom87 > c.range) {
            EXPECT_EQ(walkedLoss, 0) << "out of range: no shot";
        }
        EndBattle();

        Start();
        // Placed exactly at its range, which shows that the limit itself still counts as in range.
        EnemyBase* shooter = Place(c.key, c.range);
        const int loss = LossOverRound();
        EXPECT_EQ(shooter->CurrentGrid.GridIndex, c.range) << "in range: no walk";
        EXPECT_TRUE(c.lossesInRange.count(loss)) << "lost " << loss;
        EndBattle();
    }
}

TEST_F(RangedSupportEnemiesTest, ShotsHitOnlyThePlayerOnceEachAndSeparately) {
    Start();
    // A beetle stands in the warlock's line of fire: no enemy is ever hit by an enemy's shot.
    EnemyBase* warlock = Place("FireWarlock", 50, 100, 10);
    EnemyBase* inTheWay = Place("CircleBeetle", 20, 1000);
    HitCounter counter;
    CountPlayerHits(counter);
    const int beetleHp = inTheWay->HP;
    PlayOneRound();
    EXPECT_EQ(counter.hits, 3) << "three separate hits at one touch";
    // The total proves that each hit carries the full Damage, and the count that they are not
    // added into one.
    EXPECT_EQ(counter.total, 3 * warlock->Damage);
    EXPECT_EQ(inTheWay->HP, beetleHp);
}

TEST_F(RangedSupportEnemiesTest, BowManLoosesOneArrowAndSometimesMore) {
    Start();
    EnemyBase* bow = Place("BowMan", 31);
    std::set<int> arrows;
    for (int round = 0; round < 40; ++round) {
        const int loss = LossOverRound();
        // A whole number of arrows must explain the loss before it is divided: 14 / 7 gives 2
        // arrows.
        ASSERT_EQ(loss % bow->Damage, 0);
        arrows.insert(loss / bow->Damage);
    }
    // With a second arrow in one volley of five, 40 rounds without any have a chance of about
    // 0.8^40, near 0.0001. The set is sorted, so its first entry being 1 also rules out a round
    // without a hit.
    EXPECT_TRUE(arrows.count(1));
    EXPECT_GT(*arrows.rbegin(), 1) << "about one volley in five has a second arrow";
    EXPECT_EQ(*arrows.begin(), 1);
}

TEST_F(RangedSupportEnemiesTest, GunnerShootsStrongOnlySometimes) {
    Start();
    Place("Gunner", 44, 100, 10);  // Damage 5
    // Keeps repeats, so the strong shots can be counted; the plain set made from it shows which
    // losses occurred at all. About 6 or 7 strong shots are expected in 60 rounds, far below the
    // limit of 20.
    std::multiset<int> shots;
    for (int round = 0; round < 60; ++round) shots.insert(LossOverRound());
    EXPECT_EQ(std::set<int>(shots.begin(), shots.end()), (std::set<int>{5, 7}));
    EXPECT_LT(shots.count(7), 20u) << "11 in 101";
}

TEST_F(RangedSupportEnemiesTest, FireWarlockHitsThreeTimesFromNinetyPercent) {
    for (int below : {0, 1}) {
        SCOPED_TRACE(below ? "one below" : "at the threshold");
        Start();
        EnemyBase* warlock = Place("FireWarlock", 50, 1000, 10);
        // Counts down to the lowest whole number that is still at least 90 % of the maximum,
        // comparing as floats: for a maximum of 100 it stops at 90. That value gives three hits,
        // and one less gives a single hit.
        int threshold = warlock->HPMax;
        while (0.9f * static_cast<float>(warlock->HPMax) <= static_cast<float>(threshold - 1)) --threshold;
        warlock->SetHP(threshold - below);
        EXPECT_EQ(LossOverRound(), (below ? 1 : 3) * warlock->Damage);
        EndBattle();
    }
}

TEST_F(RangedSupportEnemiesTest, SniperRecoilNeverKillsIt) {
    struct Case {
        int hp, recoil;
    };
    // Each row has the same maximum, so the recoil depends on the present hit points: 10 loses 2,
    // while 4, 2 and 1 lose nothing. The shot still deals its full Damage.
    for (const Case& c : std::vector<Case>{{4, 0}, {10, 2}, {1, 0}, {2, 0}}) {
        SCOPED_TRACE(testing::Message() << "HP " << c.hp);
        Start();
        EnemyBase* sniper = Place("Sniper", 56, 1000);
        sniper->SetHP(c.hp);
        EXPECT_EQ(LossOverRound(), sniper->Damage);
        EXPECT_EQ(sniper->HP, c.hp - c.recoil);
        EXPECT_FALSE(sniper->IsDead);
        EndBattle();
    }
}

TEST_F(RangedSupportEnemiesTest, SpearThrowerHealsOnlyWhenThePlayerHasNoShield) {
    for (int shield : {0, 5}) {
        SCOPED_TRACE(testing::Message() << "shield " << shield);
        Start();
        EnemyBase* thrower = Place("SpearThrower", 34, 1000);  // HPMax 850
        thrower->SetHP(100);
        player().Shield = shield;
        PlayOneRound();
        // 0.15 x 850 is 127.5, cut to 127. Starting at 100 leaves room below the maximum, so the
        // heal is not capped.
        EXPECT_EQ(thrower->HP, shield ? 100 : 100 + 127);  // trunc(0.15 x 850)
        EndBattle();
    }
}

TEST_F(RangedSupportEnemiesTest, DoctorHealsTheEnemyWithTheMostHealthAnywhere) {
    Start();
    EnemyBase* doctor = Place("Doctor", 38, 100);  // HPMax 60
    EnemyBase* far = Place("CircleBeetle", 87, 1000);  // HPMax 900
    far->SetHP(500);
    PlayOneRound();
    // The share is taken from the present hit points: 12 % of the maximum of 900 would give 108
    // and not 60.
    EXPECT_EQ(far->HP, 560);  // 12 % of 500
    EXPECT_EQ(doctor->HP, 60);
    EndBattle();

    // The doctor with more than every other heals itself.
    Start();
    doctor = Place("Doctor", 38, 1000);  // HPMax 600
    doctor->SetHP(500);
    EnemyBase* weaker = Place("CircleBeetle", 87, 100);
    weaker->SetHP(40);
    PlayOneRound();
    EXPECT_EQ(doctor->HP, 560);
    EXPECT_EQ(weaker->HP, 40);
}

TEST_F(RangedSupportEnemiesTest, FlagBearerHealsItselfAndItsNeighboursOnly) {
    Start();
    EnemyBase* bearer = Place("FlagBearer", 21, 1000);  // HPMax 950
    // Two cells from the bearer, while the other gunner stands 23 away. All three are within their
    // own range, so they shoot from their cells and the distances hold.
    EnemyBase* near = Place("Gunner", 19, 1000);  // HPMax 350
    EnemyBase* far = Place("Gunner", 44, 1000);
    bearer->SetHP(100);
    near->SetHP(100);
    far->SetHP(100);
    PlayOneRound();
    // Each one's share comes from its own maximum and is cut down: 28.5 gives 28 for the bearer,
    // 10.5 gives 10 for the gunner beside it.
    EXPECT_EQ(bearer->HP, 100 + 28);  // 3 % of 950
    EXPECT_EQ(near->HP, 100 + 10);
    EXPECT_EQ(far->HP, 100) << "out of the middle radius";
}

TEST_F(RangedSupportEnemiesTest, CannonMushroomGrowsFuriousAfterItsFirstVolley) {
    Start();
    EnemyBase* mushroom = Place("CannonMushroom", 80);  // Damage 1
    // The first volley is still plain. The buff it leaves doubles the next to 4, and the third
    // stays at 4, so the gain does not pile up.
    EXPECT_EQ(LossOverRound(), 2);
    EXPECT_EQ(mushroom->CheckBuffStack("Fury"), 1);
    EXPECT_EQ(LossOverRound(), 4);
    EXPECT_EQ(LossOverRound(), 4);
}

TEST_F(RangedSupportEnemiesTest, FireGunnerBurnsItsTarget) {
    Start();
    Place("FireGunner", 50);
    PlayOneRound();
    bool burning = false;
    // Entries may be empty, so each is tested before its key is read.
    for (const auto& b : player().Buffs) burning = burning || (b && b->buffKey == "Burn");
    EXPECT_TRUE(burning);
}

TEST_F(RangedSupportEnemiesTest, HiddenSniperEndsItsTurnBeforeItsShotLands) {
    auto& bm = Start();
    Place("HiddenSniper", 65);
    std::vector<Step> landedIn;
    PlayerBase* me = &player();
    bm.OnAfterAttack.AddDetached([&landedIn, &bm, me](ILife* target, AttackModelPtr, AttackResultModelPtr) {
        // Notes the battle's step at the moment a hit on the player lands; hits on others are
        // passed over.
        if (target == me) landedIn.push_back(bm.CurrentStep);
    });
    PlayOneRound();
    // The shot may land after the round's steps are over, so 60 more frames let it arrive before
    // it is counted.
    app().RunFrames(60);
    ASSERT_EQ(landedIn.size(), 1u);
    EXPECT_NE(landedIn[0], Step::EnemyRun);
}

TEST_F(RangedSupportEnemiesTest, NinjaIgnoresSlowingOnItsOwnEvent) {
    Start();
    EnemyBase* ninja = Place("Ninja", 80);
    // The handler halves the rate in the shared model, yet the ninja still covers its full 35
    // cells, from 80 to 45.
    auto slow = ninja->OnLocalMoveRateChange.AddDetached(
        [](EnemyBase*, std::shared_ptr<MoveRateModel>& model) { model->CurrentMoveRate /= 2; });
    PlayOneRound();
    EXPECT_EQ(ninja->CurrentGrid.GridIndex, 80 - 35);
    ninja->OnLocalMoveRateChange.Remove(slow);
}

}  // namespace
