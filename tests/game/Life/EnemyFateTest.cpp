/*
 * Follows an enemy through pushes and pulls to its death and what comes of it: energy, delete
 * charges, the report of its turn, the dead rush and the end of the level. Most tests place test
 * enemies, strike them with a blow far above their hit points and watch the battle's events and
 * counters. Some results are there as soon as the call returns, such as the new cell or the drops;
 * others, such as the finished move or the turn report, need frames to run. Talents and the enemy
 * template are shared between battles, so changes to them are undone.
 */
#include <gtest/gtest.h>

#include "Core/GameManager.h"
#include "support/BattleFixture.h"
#include "support/content/TestEnemies.h"

namespace {
class EnemyFateTest : public BattleTest {
protected:
    // Places a test enemy of the given level. The level is set on the template for the moment of
    // placing, because the new enemy is made from it.
    TestWalker* Walker(int cell, int hp = 100, LifeLevelEnum level = LifeLevelEnum::F) {
        auto* prefab = LoadTemplate<TestWalker>("Life/Enemy/TestWalker");
        prefab->kindLevel = level;
        auto* e = PlaceEnemy<TestWalker>("Life/Enemy/TestWalker", cell, hp);
        // The template is shared, so the level goes back to F or later enemies would inherit it.
        prefab->kindLevel = LifeLevelEnum::F;
        return e;
    }
    static AttackModelPtr Kill() {
        auto a = std::make_shared<AttackModel>();
        a->Damage = 100000;
        a->PlayDefaultWound = false;
        return a;
    }
};

TEST_F(EnemyFateTest, PushAndPullStayInsideTheLane) {
    struct Case {
        const char* name;
        bool pull;
        int from, range, to;
        bool noticed;
    };
    // The lane lets an enemy move between cells 5 and 87. A push of 7 from 84 would reach 91 and
    // stops at 87; a pull of 10 from 12 would reach 2 and stops at 5. The last column is compared
    // for pushes only.
    const std::vector<Case> cases = {
        {"push past the last cell", false, 84, 7, 87, true},
        {"no push from the last cell", false, 87, 3, 87, false},
        {"push of 3", false, 40, 3, 43, true},
        {"pull stops at cell 5", true, 12, 10, 5, true},
        {"no pull from cell 5", true, 5, 2, 5, true},
        {"pull of 3", true, 20, 3, 17, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& bm = StartBattle();
        TestWalker* e = Walker(c.from);
        TestWalker* neighbour = Walker(c.to);  // cells are not reserved: both may stand in one
        int notices = 0;
        bm.OnEnemyHitBackEvent.AddDetached([&](EnemyBase*, int) { ++notices; });
        if (c.pull) e->Pull(0.1f, c.range);
        else e->HitBack(0.5f, c.range, 0);
        // The cell changes at once, while the figure needs the following frames to get there.
        EXPECT_EQ(e->CurrentGrid.GridIndex, c.to);
        app().RunFrames(40);
        EXPECT_NEAR(e->transform()->position().x, bm.GetGrid(c.to).GridCenterPos.x, bm.GetGrid(c.to).GridRadius + 1e-3f);
        // -1 means that no move is running any more.
        EXPECT_EQ(e->HitBackID, -1);
        EXPECT_EQ(neighbour->CurrentGrid.GridIndex, c.to);
        if (!c.pull) {
            EXPECT_EQ(notices, c.noticed ? 1 : 0);
        }
        EndBattle();
    }
}

TEST_F(EnemyFateTest, APushTheEnemyCancelsDoesNothingAndAHitPushesByItsGrids) {
    auto& bm = StartBattle();
    TestWalker* e = Walker(30);
    int notices = 0;
    bm.OnEnemyHitBackEvent.AddDetached([&](EnemyBase*, int) { ++notices; });
    // Handlers get the range by reference before the push happens. A range of 0 cancels it: no new
    // cell, no notice, no running move.
    auto cancel = e->OnLocalHitBack.AddDetached([](EnemyBase*, int& range) { range = 0; });
    e->HitBack(0.5f, 7, 0);
    EXPECT_EQ(e->CurrentGrid.GridIndex, 30);
    EXPECT_EQ(notices, 0);
    EXPECT_EQ(e->HitBackID, -1);
    // Left in place, this handler would cancel the pushes below as well.
    e->OnLocalHitBack.Remove(cancel);

    auto hit = std::make_shared<AttackModel>();
    hit->Damage = 1;
    // Middle stands for 3 cells here and the extra adds 1, so the enemy goes from 30 to 34.
    hit->HitBack = HitBackEnum::Middle;
    hit->ExtraHitBack = 1;
    bm.HitLife(e, hit, nullptr);
    EXPECT_EQ(e->CurrentGrid.GridIndex, 34);
    // A second push starts from the new cell and replaces the running move.
    e->HitBack(0.5f, 2, 0);
    EXPECT_EQ(e->CurrentGrid.GridIndex, 36);
    app().RunFrames(40);
    EXPECT_EQ(e->HitBackID, -1);
}

TEST_F(EnemyFateTest, EnergyDropsByLevelAndLessInsideTheWorldMask) {
    struct Case {
        LifeLevelEnum level;
        bool inMask;
        int energy;
    };
    // Inside the mask a death gives less but still something: F falls from 2 to 1, S from 6 to 5.
    // An SS outside gives 20, an SSR inside 17.
    const std::vector<Case> cases = {{LifeLevelEnum::F, false, 2}, {LifeLevelEnum::F, true, 1},
                                     {LifeLevelEnum::S, false, 6}, {LifeLevelEnum::S, true, 5},
                                     {LifeLevelEnum::SS, false, 20}, {LifeLevelEnum::SSR, true, 17}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.level) * 10 + c.inMask);
        auto& bm = StartBattle();
        ASSERT_TRUE(bm.WorldMask);
        const int maskCell = bm.WorldMask->CurrentGridIndex;
        // The cell just before the mask's own already counts as outside, so the two cases are
        // neighbours.
        TestWalker* e = Walker(c.inMask ? maskCell : maskCell - 1, 100, c.level);
        std::vector<int> drops;
        bm.OnEnemyBlacksmithEnergyDrop.AddDetached([&](ILife* source, int& n) {
            EXPECT_EQ(source, e);
            drops.push_back(n);
        });
        bm.HitLife(e, Kill(), nullptr);
        // Comparing the whole list also proves that a death announces its energy once.
        EXPECT_EQ(drops, std::vector<int>{c.energy});
        EXPECT_EQ(bm.battleEnemyManager->DroppedBlacksmithEnergy, c.energy);
        EndBattle();
    }
}

TEST_F(EnemyFateTest, AHandlerThatTakesTheEnergySpawnsNoOrb) {
    auto& bm = StartBattle();
    // A negative amount has to count as no drop, not be subtracted from the total.
    bm.OnEnemyBlacksmithEnergyDrop.AddDetached([](ILife*, int& n) { n = -1; });
    bm.HitLife(Walker(20), Kill(), nullptr);
    EXPECT_EQ(bm.battleEnemyManager->DroppedBlacksmithEnergy, 0);
}

TEST_F(EnemyFateTest, TheDeleteChargeChanceGrowsByAThirdAndMoreWithTalentFive) {
    // With handlers answering 0.75, talent 5 makes the chance 1.0125: every death drops a charge.
    for (bool talent : {false, true}) {
        SCOPED_TRACE(talent);
        GameManager::Instance().GameProcess.PlayerTalents.clear();
        // Talents are global state and are in place before the battle starts.
        if (talent) GameManager::Instance().GameProcess.PlayerTalents.push_back({5, true});
        auto& bm = StartBattle();
        std::vector<float> asked;
        bm.OnDeleteCheckDropRate.AddDetached([&](float rate) {
            asked.push_back(rate);
            return 0.75f;
        });
        for (int i = 0; i < 20; ++i) bm.HitLife(Walker(20 + i), Kill(), nullptr);
        // The handlers are asked with the plain 0.15 in both runs. The talent's factor is
        // therefore applied to their answer: 0.75 * 1.35 = 1.0125.
        EXPECT_EQ(asked, std::vector<float>(20, 0.15f));
        if (talent) EXPECT_EQ(bm.DeleteTimes(), 20);
        else EXPECT_LT(bm.DeleteTimes(), 20);
        EndBattle();
    }
    // Otherwise the talent would stay on for the tests that follow.
    GameManager::Instance().GameProcess.PlayerTalents.clear();
}

// An enemy that dies while the enemies act must still report its turn as finished. One that dies
// in another phase must stay silent. The step is set just before the kill, since the phase at the
// time of death decides.
TEST_F(EnemyFateTest, ADeathReportsATurnOnlyDuringTheEnemyPhase) {
    auto& bm = StartBattle();
    TestWalker* e = Walker(30);
    int reports = 0;
    e->RunAction(Step::PlayerRun, [&](ILife*) { ++reports; });  // a turn outside EnemyRun never reports itself
    bm.CurrentStep = Step::PlayerOperate;
    bm.HitLife(e, Kill(), nullptr);
    app().RunFrames(2);
    EXPECT_EQ(reports, 0);

    TestWalker* other = Walker(30);
    other->RunAction(Step::PlayerRun, [&](ILife*) { ++reports; });
    bm.CurrentStep = Step::EnemyRun;
    bm.HitLife(other, Kill(), nullptr);
    EXPECT_EQ(reports, 0);  // at the end of the frame
    app().RunFrames(2);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(other->LogLines, std::vector<std::string>{"tag3"});
}

TEST_F(EnemyFateTest, DeadRushDamageGrowsWithHitPointsAndBossesWithTheWave) {
    struct Case {
        int hp;
        LifeLevelEnum level;
        int wave;
        int damage;
    };
    // The last row shows the floor: without hit points the rush still deals 1.
    for (const Case& c : std::vector<Case>{{100, LifeLevelEnum::F, 0, 15},
                                           {1000, LifeLevelEnum::SS, 9, 178},
                                           {0, LifeLevelEnum::F, 0, 1}}) {
        SCOPED_TRACE(c.hp);
        auto& bm = StartBattle();
        bm.battleWaveManager->CurrentWave = c.wave;
        TestWalker* e = Walker(10, 10, c.level);
        // Written directly, past the maximum of 10 the enemy was placed with, because the damage
        // is worked out from the current hit points.
        e->HP = c.hp;
        EXPECT_EQ(e->GetDeadRushDmg(), c.damage);
        EndBattle();
    }
}

// The enemy counts as dead as soon as the rush starts, but the hit on the player follows frames
// later. It costs 15, the damage of a rush with 100 hit points, and arrives as a Chaos attack
// marked as a dead rush.
TEST_F(EnemyFateTest, ADeadRushFliesToThePlayerAndHitsItWithoutDrops) {
    auto& bm = StartBattle();
    TestWalker* e = Walker(10, 100);
    const int before = player().HP;
    std::vector<bool> rushes;
    bm.OnAfterAttack.AddDetached([&](ILife* target, AttackModelPtr attack, AttackResultModelPtr) {
        if (target == &player()) rushes.push_back(attack->IsDeadRush && attack->AttackType == ElementTypeEnum::Chaos);
    });
    const float seconds = e->ActiveDeadRush();
    EXPECT_TRUE(e->IsDead);
    EXPECT_GE(seconds, 2.4f);
    EXPECT_LE(seconds, 2.9f);
    app().RunUntil([&] { return !rushes.empty(); }, 2);
    EXPECT_EQ(rushes, std::vector<bool>{true});
    EXPECT_EQ(player().HP, before - 15);
    EXPECT_EQ(bm.battleEnemyManager->DroppedBlacksmithEnergy, 0);
}

TEST_F(EnemyFateTest, TheLastBigBossOfTheLastWaveEndsTheLevel) {
    struct Case {
        const char* name;
        int wave;  // of 3
        std::vector<LifeLevelEnum> levels;
        // Indexes into levels, in the order of the kills; setAfterEach holds the expected flag
        // after the kill at the same position.
        std::vector<int> killOrder;
        std::vector<bool> setAfterEach;
    };
    using L = LifeLevelEnum;
    const std::vector<Case> cases = {
        {"an SSR still lives", 2, {L::SS, L::SSR}, {0, 1}, {false, true}},
        {"not the last wave", 1, {L::SS}, {0}, {false}},
        {"no boss killed", 2, {L::F}, {0}, {false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& bm = StartBattle();
        // Waves count from 0, so with three of them wave 2 is the last.
        bm.battleWaveManager->StubWaveCount = 3;
        bm.battleWaveManager->CurrentWave = c.wave;
        std::vector<TestWalker*> enemies;
        for (L level : c.levels) enemies.push_back(Walker(30, 10, level));
        for (size_t i = 0; i < c.killOrder.size(); ++i) {
            bm.HitLife(enemies[static_cast<size_t>(c.killOrder[i])], Kill(), nullptr);
            EXPECT_EQ(bm.bigBossDead, c.setAfterEach[i]) << "after kill " << i;
        }
        EndBattle();
    }
}

// The dead enemy was placed with the most hit points, so an answer that still counted the dead
// would show up in the checks below.
TEST_F(EnemyFateTest, EnemyServicesAnswerByTheirOwnRules) {
    auto& bm = StartBattle();
    TestWalker* a = Walker(20, 30);
    TestWalker* b = Walker(25, 80);
    TestWalker* dead = Walker(30, 500);
    bm.HitLife(dead, Kill(), nullptr);
    EXPECT_EQ(bm.EnemyCanOperateCount(), 2);  // the portal is closed
    EXPECT_EQ(bm.GetHighestHpEnemy(), b);
    // Given a life, the call leaves that one out, so a is the only possible answer.
    EXPECT_EQ(bm.GetRandomCanOperateEnemy(static_cast<ILife*>(b)), a);
    // Asking for more than there are gives those there are: 5 wanted, 2 alive.
    EXPECT_EQ(bm.GetRandomCanOperateEnemy(5).size(), 2u);
    EXPECT_FALSE(bm.GetEnemiesHasBuff("TestBurn").has_value());  // none, not an empty list

    bm.AddBuff(b, LoadTemplate<BuffBase>("Buff/TestBurn"), 5);
    auto holders = bm.GetEnemiesHasBuff("TestBurn");
    ASSERT_TRUE(holders.has_value());
    EXPECT_EQ(*holders, std::vector<EnemyBase*>{b});

    // A life with buffs but none removable: nothing happens.
    bm.AddBuff(a, LoadTemplate<BuffBase>("Buff/TestGuard"), 1);
    bm.RemoveRandomDebuff(a, 3);
    EXPECT_EQ(a->Buffs.size(), 1u);
    // Two rounds of two stacks each.
    bm.RemoveRandomDebuffWithStack(b, 2);
    EXPECT_EQ(b->CheckBuffStack("TestBurn"), 1);
    bm.RemoveRandomDebuff(b, 1);
    EXPECT_TRUE(b->Buffs.empty());

    // Without numbers of its own, a generated enemy takes the manager's basic hit points.
    EnemyBase* spawned = bm.GenerateSingleEnemy("TestWalker");
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->HPMax, bm.battleEnemyManager->BasicHp);
    EXPECT_GE(spawned->CurrentGrid.GridIndex, 1);
    // A key that leads to a template of another kind gives null instead of an enemy.
    EXPECT_EQ(bm.GenerateSingleEnemy("../Battle/TestBattle"), nullptr);
    EnemyBase* mine = bm.GenerateSingleEnemy("TestMine");
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->Damage, 1);  // a mine gets no damage
}

TEST_F(EnemyFateTest, TheSelectionMovesOnlyToAnEnemyStrictlyNearerThePointer) {
    auto& bm = StartBattle();
    ASSERT_TRUE(RunToOperate());
    TestWalker* a = Walker(20);
    TestWalker* b = Walker(20);
    // Placement may spread enemies within a cell, so both are put on exactly the same spot to make
    // a true tie.
    a->transform()->setPosition({1, 0, 0});
    b->transform()->setPosition({1, 0, 0});
    bm.SelectEnemy(a);
    bm.SelectEnemy(b);  // as near as the selected one: no change
    EXPECT_EQ(bm.CurrentSelectEnemy.get(), a);
    // Moves the selected enemy from x = 1 to x = 3, so b is now strictly nearer and may take over.
    a->transform()->setPosition({3, 0, 0});
    bm.SelectEnemy(b);
    EXPECT_EQ(bm.CurrentSelectEnemy.get(), b);
    EXPECT_FALSE(a->IsSelected);
    // Leaving an enemy that is not the selected one must not clear the selection of the other.
    bm.UnSelectEnemy(a);
    EXPECT_EQ(bm.CurrentSelectEnemy.get(), b);
    bm.UnSelectEnemy(b);
    EXPECT_FALSE(bm.CurrentSelectEnemy);
    // While a dialog is open, no enemy can be selected.
    bm.ActiveDialog(true);
    bm.SelectEnemy(a);
    EXPECT_FALSE(bm.CurrentSelectEnemy);
}
}  // namespace
