/*
 * Checks boss enemies, the egg that hatches one of them, and the mine crystals by playing rounds
 * in a battle and reading what changed. A test starts a battle, places an enemy on a numbered
 * cell, adjusts health or adds event handlers, and then plays a round or strikes the enemy
 * directly. Handlers have to be added before the action they observe, because they write into
 * locals that the expectations read afterwards. Enemies walk toward cell 0, so an enemy acts
 * without walking when its cell number is no greater than its range. A test that needs a further
 * battle ends the current one first, so health, buffs and handlers do not carry over between
 * cases.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Data/Local.h"
#include "Model/Item/BulletBase.h"
#include "game/Life/EnemyRosterFixture.h"

namespace {

class BossEnemiesTest : public EnemyRosterTest {};

// Cell 87 lies beyond the range of each boss but CrawlWizard, so the round shows either a full
// walk or one cut short at the range. FrozenMonster spends 200 action points on 15 cells and stops
// at 72, still outside its 7. Meltan needs only 7 cells to stand at its range of 80. Distance
// grows faster than action points: 150 points walk 8 cells, 200 walk 15 and 300 walk 35.
TEST_F(BossEnemiesTest, EachBossHasItsNumbersAndActsFromItsRange) {
    struct Case {
        const char* key;
        int hpMax, damage, actionPoint, range;
        int cellsWalkedFrom87;
    };
    // Basic 100 / 10.
    const std::vector<Case> cases = {
        {"CrawlWizard", 400, 10, 150, 90, 0},  // reaches from any cell
        {"FrozenMonster", 300, 20, 200, 7, 15},
        {"GiantStone", 1000, 10, 220, 15, 19},
        {"HolyCrystal", 500, 1, 200, 75, 12},  // walks into range at 75
        {"Meltan", 600, 5, 150, 80, 7},
        {"SilverCommander", 500, 12, 280, 18, 31},
        {"StromProphet", 500, 10, 150, 60, 8},
        {"ThunderDefender", 800, 10, 200, 20, 15},
        {"WitchKing", 900, 5, 200, 60, 15},
        {"Bonelizard", 500, 10, 300, 45, 35},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Start();
        EnemyBase* boss = Place(c.key, 87);
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(boss->HPMax, c.hpMax);
        EXPECT_EQ(boss->Damage, c.damage);
        EXPECT_EQ(boss->ActionPoint, c.actionPoint);
        EXPECT_EQ(boss->AttackRange, c.range);
        EXPECT_EQ(boss->Level, LifeLevelEnum::SS);
        EXPECT_EQ(boss->GetInfo(), Local::GetEnemyLocal(c.key, true));
        PlayOneRound();
        EXPECT_EQ(boss->CurrentGrid.GridIndex, 87 - c.cellsWalkedFrom87);
        EndBattle();
    }
}

// Bosses stand exactly at their range, except CrawlWizard at 87 of 90, so the whole turn goes into
// strikes. SilverCommander with damage 12 strikes three times while the player has at least half
// health, 3 x 12 = 36, and once below it. FrozenMonster makes three hits of 20. ThunderDefender's
// strike is flagged critical, yet its total stays at 10.
TEST_F(BossEnemiesTest, StrikesOfEachBossInOneTurn) {
    struct Case {
        const char* key;
        int cell, playerHp;
        int hits, total;
        bool critical;
    };
    // Basic damage 10; the player at 10000 of 10000 unless said.
    const std::vector<Case> cases = {
        {"SilverCommander", 18, 10000, 3, 36, false},
        {"SilverCommander", 18, 5000, 3, 36, false},  // exactly half
        {"SilverCommander", 18, 4999, 1, 12, false},
        {"GiantStone", 15, 10000, 2, 10, false},  // two of Damage / 2
        {"ThunderDefender", 20, 10000, 1, 10, true},
        {"FrozenMonster", 7, 10000, 3, 60, false},
        {"CrawlWizard", 87, 10000, 1, 10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " at " << c.playerHp);
        Start();
        Place(c.key, c.cell);
        player().HP = c.playerHp;
        HitCounter counter;
        CountPlayerHits(counter);
        bool critical = false;
        // The flag is latched with an or, so a later ordinary strike cannot clear an earlier
        // critical one. The handler holds a reference to a local of this loop pass, which is why
        // the battle has to end before the pass does.
        battle().OnAfterAttack.AddDetached([&critical](ILife*, AttackModelPtr attack, AttackResultModelPtr) {
            critical = critical || (attack && attack->IsCirt);
        });
        PlayOneRound();
        EXPECT_EQ(counter.hits, c.hits);
        EXPECT_EQ(counter.total, c.total);
        EXPECT_EQ(critical, c.critical);
        EndBattle();
    }
}

TEST_F(BossEnemiesTest, GiantStoneCutsHitsAndShieldsItselfEachTurn) {
    auto& bm = Start();
    EnemyBase* stone = Place("GiantStone", 15);
    // The shield of 200 expected below is a fifth of this maximum, so a changed maximum should
    // stop the test here and not show up as a wrong shield.
    ASSERT_EQ(stone->HPMax, 1000);
    const int hp = stone->HP;
    bm.HitLife(stone, Blow(4), nullptr);
    EXPECT_EQ(stone->HP, hp);
    // A handler of its local event that adds afterwards still gets through.
    auto token = stone->OnLocalBeforeDamage.AddDetached([](AttackModelPtr& attack, AttackModifyModelPtr&) { attack->Damage += 3; });
    bm.HitLife(stone, Blow(4), nullptr);
    EXPECT_EQ(stone->HP, hp - 3);
    // The extra 3 damage must not act during the round that follows, where only the stone's own
    // turn is of interest.
    stone->OnLocalBeforeDamage.Remove(token);
    PlayOneRound();
    EXPECT_EQ(stone->Shield, 200);

    // Its two hits: half its damage each, at least 1.
    EndBattle();
    Start();
    Place("GiantStone", 15, 100, 1);
    HitCounter counter;
    CountPlayerHits(counter);
    PlayOneRound();
    EXPECT_EQ(counter.hits, 2);
    EXPECT_EQ(counter.total, 2);
}

// Two cells are taken off each push and the result does not fall below 0: a push of 5 moves it 3
// cells, 3 moves it 1, and 2 or 1 leave it on cell 40.
TEST_F(BossEnemiesTest, ThunderDefenderShrugsOffShortPushes) {
    struct Case {
        int push, moved;
    };
    for (const Case& c : std::vector<Case>{{3, 1}, {2, 0}, {1, 0}, {5, 3}}) {
        SCOPED_TRACE(c.push);
        Start();
        EnemyBase* defender = Place("ThunderDefender", 40);
        defender->DirectHitBack(c.push, 0.1f);
        EXPECT_EQ(defender->CurrentGrid.GridIndex, 40 + c.moved);
        EndBattle();
    }
}

// One record for the three hits: a handler adding 1 each time compounds.
TEST_F(BossEnemiesTest, FrozenMonstersHitsShareOneRecord) {
    Start();
    EnemyBase* monster = Place("FrozenMonster", 7, 100, 1);  // Damage 2
    EXPECT_EQ(monster->CheckBuffStack("Heavy"), 4);
    EXPECT_EQ(monster->CheckBuffStack("Hard"), 4);
    PlayerBase* me = &player();
    // The attack record arrives by reference, so the added point stays in it for the next hit.
    // With damage 2 the hits become 3, 4 and 5, together 12; a fresh record for each hit would
    // give 3 x 3 = 9. The target check keeps attacks on others from changing the record.
    battle().OnBeforeAttack.AddDetached([me](ILife* target, AttackModifyModelPtr&, AttackModelPtr& attack) {
        if (target == me && attack) attack->Damage += 1;
    });
    HitCounter counter;
    CountPlayerHits(counter);
    PlayOneRound();
    EXPECT_EQ(counter.total, 3 + 4 + 5);
}

TEST_F(BossEnemiesTest, HealersAndCastersReachWhomTheirRuleNames) {
    {
        SCOPED_TRACE("holy crystal heals every enemy and the player");
        Start();
        EnemyBase* crystal = Place("HolyCrystal", 75, 100, 10);
        EnemyBase* other = Place("Gunner", 80, 1000, 1);
        // Health is lowered first so that there is room to heal. The crystal gains 100 of its
        // maximum of 500 and the player 2000 of 10000, a fifth in both cases, so the amount
        // follows the maximum of the one healed and not the crystal's damage of 1.
        crystal->SetHP(100);
        other->SetHP(100);
        player().HPMax = 10000;
        player().HP = 1000;
        PlayOneRound();
        EXPECT_EQ(crystal->HP, 200);
        EXPECT_EQ(other->HP, 170);
        EXPECT_EQ(player().HP, 3000);
        EndBattle();
    }
    {
        SCOPED_TRACE("storm prophet shields enemies, itself included");
        Start();
        EnemyBase* prophet = Place("StromProphet", 60, 100, 10);
        PlayOneRound();
        EXPECT_GE(prophet->Shield, 50);  // three casts of 10 % of 500, every one on itself
        EXPECT_EQ(prophet->Shield % 50, 0);
        EndBattle();
    }
    {
        SCOPED_TRACE("meltan burns the player");
        Start();
        Place("Meltan", 80, 100, 10);
        PlayOneRound();
        // Stays 0 when the player carries no such buff, so a missing burn fails the expectation
        // just as a wrong stack does.
        int burn = 0;
        for (const auto& b : player().Buffs)
            if (b && b->buffKey == "Burn") burn = b->Stack;
        EXPECT_EQ(burn, 5);
    }
}

// Three quarters is inclusive: 675 of 900 still brings three meteors, 666 brings one. The tablet
// beside the player shows that a meteor also heals enemies in its area, by 455 each. One meteor
// takes it from 100 to 555; three would reach 1465 and are capped at its maximum of 1300.
TEST_F(BossEnemiesTest, WitchKingCastsThreeMeteorsFromThreeQuartersHealth) {
    struct Case {
        int hpTimes100, meteors;
    };
    for (const Case& c : std::vector<Case>{{100, 3}, {75, 3}, {74, 1}}) {
        SCOPED_TRACE(c.hpTimes100);
        Start();
        EnemyBase* king = Place("WitchKing", 60, 100, 10);  // HPMax 900
        // Multiplying before dividing matters in integers: 74 / 100 on its own would be 0.
        king->SetHP(king->HPMax * c.hpTimes100 / 100);
        EnemyBase* nearPlayer = Place("EnemyTablet", 0, 1000, 1);  // HPMax 1300, in the meteors' area
        nearPlayer->SetHP(100);
        HitCounter counter;
        CountPlayerHits(counter);
        PlayOneRound();
        // Extra frames let meteors still under way after the round land before the hits are
        // counted.
        app().RunFrames(120);
        EXPECT_EQ(counter.hits, c.meteors) << "each meteor strikes the player once";
        EXPECT_EQ(counter.total, c.meteors * king->Damage);
        EXPECT_EQ(nearPlayer->HP, std::min(1300, 100 + c.meteors * 455));
        EndBattle();
    }
}

// ---- the Bonelizard and its egg ----

TEST_F(BossEnemiesTest, EggChargesFourTimesThenHatchesInItsFifthTurn) {
    Start();
    EnemyBase* egg = Place("BonelizardCrystal", 70);
    EXPECT_EQ(egg->CurrentGrid.GridIndex, 44) << "always the middle of the lane";
    EXPECT_EQ(egg->AttackRange, 0);
    egg->DirectHitBack(5, 0.1f);
    egg->Pull(0.1f, 10);
    EXPECT_EQ(egg->CurrentGrid.GridIndex, 44);
    for (int turn = 1; turn <= 4; ++turn) PlayOneRound();
    EXPECT_EQ(egg->CheckBuffStack("ChaosCharge"), 4);
    EXPECT_FALSE(egg->IsDead);
    PlayOneRound();
    EXPECT_TRUE(egg->IsDead);
    EnemyBase* hatched = nullptr;
    int lizards = 0;
    for (EnemyBase* e : battle().EnemyList())
        if (e && e->LifeKey == "Bonelizard" && !e->IsDead) {
            ++lizards;
            hatched = e;
            EXPECT_EQ(e->CurrentGrid.GridIndex, 44);
        }
    // Besides the count, this guards the pointer used below, which is still null if nothing
    // hatched.
    ASSERT_EQ(lizards, 1);
    // On cell 44 with range 45 it fires at once instead of walking.
    HitCounter counter;
    CountPlayerHits(counter);
    PlayOneRound();
    EXPECT_EQ(hatched->CurrentGrid.GridIndex, 44);
    EXPECT_GE(counter.hits, 1);
}

TEST_F(BossEnemiesTest, KilledEggHatchesOnceAndDropsNothing) {
    auto& bm = Start();
    EnemyBase* egg = Place("BonelizardCrystal", 44);
    int energy = 0;
    bm.OnEnemyBlacksmithEnergyDrop.AddDetached([&energy](ILife*, int& n) { energy += n; });
    // Read before the kill, so that the comparison at the end shows the death granted no further
    // deletes.
    const int deleteTimes = bm.DeleteTimes();
    bm.HitLife(egg, Blow(100000), nullptr);
    // The second blow meets an egg that is already dead and must not hatch a second lizard.
    bm.HitLife(egg, Blow(100000), nullptr);
    app().RunFrames(60);
    EXPECT_TRUE(egg->IsDead);
    int lizards = 0;
    for (EnemyBase* e : bm.EnemyList()) lizards += e && e->LifeKey == "Bonelizard";
    EXPECT_EQ(lizards, 1);
    EXPECT_EQ(energy, 0);
    EXPECT_EQ(bm.DeleteTimes(), deleteTimes);
}

// At the wave's eliminate round the unhatched egg rushes the player like every enemy left, and
// hatches nothing.
TEST_F(BossEnemiesTest, EggLeftAtTheEliminateRoundRushesAndNeverHatches) {
    auto& bm = Start();
    EnemyBase* egg = Place("BonelizardCrystal", 44);
    PlayOneRound();
    // Confirms that the egg has taken a turn, so the rush is tested on an egg already on its way
    // to hatching.
    ASSERT_EQ(egg->LifeTag1, 1);
    // Both figures are taken before the rush, since the rush kills the egg and costs the player
    // health.
    const int rush = egg->GetDeadRushDmg();
    const int before = player().HP;
    egg->ActiveDeadRush();
    app().RunFrames(120);
    EXPECT_TRUE(egg->IsDead);
    EXPECT_EQ(before - player().HP, rush);
    for (EnemyBase* e : bm.EnemyList()) EXPECT_FALSE(e && e->LifeKey == "Bonelizard");
}

// The decision: a turn reports its end once; an egg killed during its own turn ends nothing later.
TEST_F(BossEnemiesTest, EggKilledInItsOwnTurnEndsThatTurnOnce) {
    auto& bm = Start();
    EnemyBase* egg = Place("BonelizardCrystal", 44);
    int reports = 0;
    ASSERT_TRUE(RunToOperate());
    // The round is driven step by step here because the blow has to land while the enemies are
    // acting, which PlayOneRound would run straight through.
    pilot().FightsLeft = 1;
    ASSERT_TRUE(app().RunUntil([&] { return bm.CurrentStep == Step::EnemyRun; }, 10));
    // Wraps the callback in place at that moment. The capture copies the old one before the
    // assignment replaces it, and passing the call on lets the battle still learn that the turn is
    // over; without that the wait for the player's step could not be relied on.
    egg->FinishAction = [&reports, old = egg->FinishAction](ILife* life) {
        ++reports;
        if (old) old(life);
    };
    bm.HitLife(egg, Blow(100000), nullptr);
    ASSERT_TRUE(app().RunUntil([&] { return bm.CurrentStep == Step::PlayerOperate; }, 10));
    EXPECT_TRUE(egg->IsDead);
    EXPECT_EQ(reports, 1);
    // The next round plays through with the hatched lizard.
    PlayOneRound();
    EXPECT_EQ(reports, 1);
}

// Three stacks are offered of each buff: Burn leaves 0, Fury is held to 1.
TEST_F(BossEnemiesTest, EggRefusesHarmfulBuffsAndTakesOthersWithOneStack) {
    auto& bm = Start();
    EnemyBase* egg = Place("BonelizardCrystal", 44);
    bm.AddBuff(egg, bm.GetBuffPrefab("Burn"), 3);
    bm.AddBuff(egg, bm.GetBuffPrefab("Fury"), 3);
    app().RunFrames(1);
    EXPECT_EQ(egg->CheckBuffStack("Burn"), 0);
    EXPECT_EQ(egg->CheckBuffStack("Fury"), 1);
}

// At damage 1 a beam heals 200, and two lizards fire, so the Gunner goes from 10 to 10 + 2 x 200 =
// 410. Its large basic health keeps the maximum from capping that. The twin stays at 10 although
// it stands in a beam, which shows that lizards are left out of the healing.
TEST_F(BossEnemiesTest, BonelizardLaserHurtsThePlayerAndHealsOthersButLizards) {
    Start();
    // Both lizards fire; the twin stands in the first one's beam.
    EnemyBase* lizard = Place("Bonelizard", 45, 100, 1);  // Damage 1: heals 200
    EnemyBase* other = Place("Gunner", 30, 10000, 1);
    EnemyBase* twin = Place("Bonelizard", 40, 100, 1);
    other->SetHP(10);
    twin->SetHP(10);
    HitCounter counter;
    CountPlayerHits(counter);
    PlayOneRound();
    EXPECT_EQ(lizard->CurrentGrid.GridIndex, 45) << "attacks instead of walking";
    EXPECT_GE(counter.hits, 2) << "one beam each, which may find the player again as it reels";
    EXPECT_EQ(other->HP, 410);
    EXPECT_EQ(twin->HP, 10);
}

// ---- mine crystals ----

TEST_F(BossEnemiesTest, MinesHaveTheirToughnessAndNeverAct) {
    struct Case {
        const char* key;
        int hpMax;
    };
    for (const Case& c : std::vector<Case>{{"MineCrystalNormal", 200}, {"MineCrystalRare", 260}, {"MineCrystalEpic", 320},
                                           {"MineCrystalLegendary", 380}}) {
        SCOPED_TRACE(c.key);
        Start();
        EnemyBase* mine = PlaceEnemy("Life/Enemy/MineEnemy/" + std::string(c.key), 80, 100, 10);
        ASSERT_NE(mine, nullptr);
        EXPECT_EQ(mine->HPMax, c.hpMax);
        EXPECT_EQ(mine->Damage, 1);
        EXPECT_EQ(LossOverRound(), 0);
        EXPECT_EQ(mine->CurrentGrid.GridIndex, 80);
        EndBattle();
    }
}

// A broken mine adds one gem of its quality in an element the player uses and holds, and nothing
// else; without such an element, or left standing at the wave's end, it adds nothing.
TEST_F(BossEnemiesTest, BrokenMineGivesAGemOfItsQualityInThePlayersElements) {
    using E = ElementTypeEnum;
    struct Case {
        const char* name;
        std::vector<E> usable;  // the pool holds fire, ice and light bullets
        bool broken;
        std::set<E> gemElements;  // empty: no gem
    };
    const std::vector<Case> cases = {
        {"fire and ice usable", {E::Fire, E::Ice}, true, {E::Fire, E::Ice}},
        {"only ice usable", {E::Ice}, true, {E::Ice}},
        {"no element of the pool usable", {E::Wood}, true, {}},
        {"no element at all", {}, true, {}},
        {"left standing at the wave's end", {E::Fire, E::Ice}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& bm = StartBattle({.playerHp = 10000});
        player().usableElementTypes = c.usable;
        EnemyBase* mine = PlaceEnemy("Life/Enemy/MineEnemy/MineCrystalRare", 80, 100, 10);
        ASSERT_NE(mine, nullptr);
        // Remembers the pool by address, so that whatever is found later and is not listed here
        // counts as added by the mine.
        std::vector<BulletBase*> before;
        for (const auto& b : bm.BulletPool()) before.push_back(b.get());
        int energy = 0;
        bm.OnEnemyBlacksmithEnergyDrop.AddDetached([&energy](ILife*, int& n) { energy += n; });
        const int deleteTimes = bm.DeleteTimes();
        // A blow breaks the mine, while the rush is how it goes at the wave's end. Both leave it
        // dead, so death alone must not give a gem.
        if (c.broken) bm.HitLife(mine, Blow(100000), nullptr);
        else mine->ActiveDeadRush();
        app().RunFrames(30);
        EXPECT_TRUE(mine->IsDead);
        std::vector<BulletBase*> added;
        for (const auto& b : bm.BulletPool())
            if (b && std::find(before.begin(), before.end(), b.get()) == before.end()) added.push_back(b.get());
        if (c.gemElements.empty()) {
            EXPECT_TRUE(added.empty());
        } else {
            ASSERT_EQ(added.size(), 1u);
            EXPECT_EQ(added[0]->itemQuality, ItemQualityEnum::Rare);
            EXPECT_TRUE(c.gemElements.count(added[0]->ElementType)) << added[0]->itemKey;
        }
        EXPECT_EQ(energy, 0);
        EXPECT_EQ(bm.DeleteTimes(), deleteTimes);
        EndBattle();
    }
}

}  // namespace
