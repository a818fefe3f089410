/*
 * Plays real rounds with placed walkers and checks where an enemy's turn leaves it: the cell it
 * stopped on, its attacks and the player's hit points. A test places its enemies and hooks its
 * events first, then RunToOperate brings the battle to the player's step and PlayRound runs on
 * through the enemies' turns; an empty answer means the round stalled. Some tests break a turn off
 * by death or destruction and check that the phase still ends.
 */
#include <gtest/gtest.h>

#include "Model/Life/MoveRateModel.h"
#include "support/BattleFixture.h"
#include "support/content/TestEnemies.h"

namespace {
class EnemyTurnTest : public BattleTest {
protected:
    // The two numbers go onto the template because PlaceEnemy builds the enemy from it. They go
    // back to 250 and 0 right after, or the next enemy of the same template would start with this
    // one's values.
    TestWalker* Walker(int cell, int ap = 250, int range = 0, int hp = 100) {
        auto* prefab = LoadTemplate<TestWalker>("Life/Enemy/TestWalker");
        prefab->kindActionPoint = ap;
        prefab->kindAttackRange = range;
        auto* e = PlaceEnemy<TestWalker>("Life/Enemy/TestWalker", cell, hp);
        prefab->kindActionPoint = 250;
        prefab->kindAttackRange = 0;
        return e;
    }
    // Plays to the first PlayerOperate, then one round.
    void PlayOneRound() {
        // A failed ASSERT leaves this helper, not the test that called it, so the caller's checks
        // still run after a stalled round.
        ASSERT_TRUE(RunToOperate());
        ASSERT_FALSE(PlayRound().empty()) << "the round stalled";
    }
};

// The expected cells fit points of ap times rate, ten to a cell, with the last ten left over: 250
// x 1 = 250 gives 24, 200 x 0.8 = 160 gives 15 and 200 x 0.4 = 80 gives 7.
TEST_F(EnemyTurnTest, AWalkIsPaidWithActionPointsAtTheMoveRate) {
    struct Case {
        const char* name;
        int ap;
        int slowStacks;
        int cellsWalked;
        float stepSeconds;
    };
    const std::vector<Case> cases = {
        {"rate 1", 250, 0, 24, 0.05f},
        {"rate 0.8 walks 15, not 16", 200, 0, 15, 0.0625f},
        {"slowed to 0.4", 200, 5, 7, 0.125f},
        {"ten points never walk", 10, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& bm = StartBattle();
        TestWalker* e = Walker(70, c.ap);
        if (c.slowStacks) bm.AddBuff(e, LoadTemplate<BuffBase>("Buff/TestSlow"), c.slowStacks);
        PlayOneRound();
        EXPECT_EQ(e->CurrentGrid.GridIndex, 70 - c.cellsWalked);
        EXPECT_EQ(e->MoveRangeOnCurrentRound, c.cellsWalked);
        EXPECT_EQ(e->Attacks, 0);
        EXPECT_NEAR(e->transform()->position().x, bm.GetGrid(70 - c.cellsWalked).GridCenterPos.x,
                    bm.GetGrid(0).GridRadius + 1e-3f);
        EXPECT_EQ(e->LogLines.back(), "tag2");  // out of range: the turn ends without an attack
        EndBattle();
    }
}

TEST_F(EnemyTurnTest, InRangeAttacksWithoutWalkingAndComingIntoRangeStopsTheWalk) {
    struct Case {
        const char* name;
        int cell, range;
        int cellAfter;
    };
    // Range counts cells from the player's end: 3 is already within 5, while 20 has to walk 12
    // cells to stand at 8, well under the 24 it can pay for.
    for (const Case& c : std::vector<Case>{{"already in range", 3, 5, 3}, {"reaches range mid-walk", 20, 8, 8}}) {
        SCOPED_TRACE(c.name);
        StartBattle();
        TestWalker* e = Walker(c.cell, 250, c.range);
        const int hpBefore = player().HP;
        PlayOneRound();
        EXPECT_EQ(e->CurrentGrid.GridIndex, c.cellAfter);
        EXPECT_EQ(e->Attacks, 1);
        EXPECT_EQ(player().HP, hpBefore - e->Damage);
        EndBattle();
    }
}

TEST_F(EnemyTurnTest, TheMoveStepEventComesEveryNCells) {
    struct Case {
        const char* name;
        int stepGrid;  // what the battle's handler answers; none when 0
        bool handler;
        std::vector<int> atCells;
    };
    // From 70 the walk covers 24 cells down to 46. Steps of six land on 64, 58, 52 and 46; steps
    // of ten land on 60 and 50, and the last four cells raise nothing.
    const std::vector<Case> cases = {
        {"every sixth cell", 0, false, {64, 58, 52, 46}},
        {"the battle asks for every tenth", 10, true, {60, 50}},
        {"an answer of 0 means every cell", 0, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& bm = StartBattle();
        if (c.handler) bm.OnModifyEnemyStepGrid.AddDetached([n = c.stepGrid](int& grid) { grid = n; });
        TestWalker* e = Walker(70);
        std::vector<int> cells;
        e->OnMoveStep.AddDetached([&](EnemyBase* sender) { cells.push_back(sender->CurrentGrid.GridIndex); });
        PlayOneRound();
        if (c.atCells.empty()) EXPECT_EQ(cells.size(), 24u);
        else EXPECT_EQ(cells, c.atCells);
        EndBattle();
    }
}

TEST_F(EnemyTurnTest, TwoSlowingHandlersSeeTheSameStartingRate) {
    auto& bm = StartBattle();
    TestWalker* e = Walker(70, 200);
    std::vector<float> origins;
    auto slow = [&](EnemyBase*, std::shared_ptr<MoveRateModel>& m) {
        origins.push_back(m->OriginMoveRate);
        // The cut is taken from OriginMoveRate, which stays 0.8 for both handlers, so their order
        // does not matter: 0.8 - 0.2 - 0.2 = 0.4. Cuts from the current rate would end at 0.45.
        m->CurrentMoveRate -= m->OriginMoveRate * 0.25f;
    };
    e->OnLocalMoveRateChange.AddDetached(slow);
    bm.OnEnemyMoveRateChange.AddDetached(slow);
    PlayOneRound();
    EXPECT_EQ(origins, (std::vector<float>{0.8f, 0.8f}));
    // (int)(0.4 x 200) = 80 points: 7 cells.
    EXPECT_EQ(e->MoveRangeOnCurrentRound, 7);
}

TEST_F(EnemyTurnTest, ASleepingEnemyOnlyWakesUp) {
    StartBattle();
    // Range 40 covers cell 30, so an awake enemy would attack; the turn spent on waking is what
    // leaves Attacks at 0.
    TestWalker* e = Walker(30, 250, 40);
    app().RunFrames(40);
    e->ChangeLifeStatus(LifeActionEnum::Sleep);
    const int hpBefore = player().HP;
    PlayOneRound();
    EXPECT_EQ(e->CurrentAction, LifeActionEnum::Idle);
    EXPECT_EQ(e->Attacks, 0);
    EXPECT_EQ(player().HP, hpBefore);
    ASSERT_FALSE(PlayRound().empty());
    EXPECT_EQ(e->Attacks, 1);
}

// A death mid-walk reports the turn; the turn's own end reports again. Only the first report
// counts: the phase still waits for the other enemy, and the late report never ends a later phase.
TEST_F(EnemyTurnTest, AnEnemyKilledDuringItsWalkStopsAndTheLateReportIsIgnored) {
    auto& bm = StartBattle();
    TestWalker* victim = Walker(70);
    // This one needs 20 cells to bring its range of 60 to bear, and the victim dies after 12, so
    // the phase is still busy when the early report comes.
    TestWalker* other = Walker(80, 250, 60);
    victim->OnMoveStep.AddDetached([&](EnemyBase* sender) {
        if (sender->CurrentGrid.GridIndex == 58) {
            auto kill = std::make_shared<AttackModel>();
            kill->Damage = 1000;
            kill->PlayDefaultWound = false;
            bm.HitLife(sender, kill, nullptr);
        }
    });
    std::vector<Step> released;
    bm.StepObserver = [&](Step s) { released.push_back(s); };
    ASSERT_TRUE(RunToOperate());
    // Steps released on the way to the operate step are dropped, so the count of CombatFinish
    // covers this round.
    released.clear();
    ASSERT_FALSE(PlayRound().empty());
    EXPECT_TRUE(victim->IsDead);
    EXPECT_EQ(victim->CurrentGrid.GridIndex, 58);
    EXPECT_EQ(victim->Attacks, 0);
    EXPECT_EQ(victim->LogLines, (std::vector<std::string>{"tag3", "tag1"}));
    // The other enemy walked its whole way and attacked before the phase ended.
    EXPECT_EQ(other->CurrentGrid.GridIndex, 60);
    EXPECT_EQ(other->Attacks, 1);
    EXPECT_EQ(std::count(released.begin(), released.end(), Step::CombatFinish), 1);
    EXPECT_TRUE(bm.battleEnemyManager->RunningEnemies().empty());

    // The next phase waits for the survivor again.
    const int hpBefore = player().HP;
    ASSERT_FALSE(PlayRound().empty());
    EXPECT_EQ(other->Attacks, 2);
    EXPECT_EQ(player().HP, hpBefore - other->Damage);
}

TEST_F(EnemyTurnTest, AnEnemyKilledByItsBuffAtTheStatusStepTakesNoTurn) {
    auto& bm = StartBattle();
    // Four hit points against five burn stacks: the status step kills it, though its range of 30
    // would have let it attack from cell 20.
    TestWalker* e = Walker(20, 250, 30, 4);
    bm.AddBuff(e, LoadTemplate<BuffBase>("Buff/TestBurn"), 5);
    const int hpBefore = player().HP;
    PlayOneRound();
    EXPECT_TRUE(e->IsDead);
    EXPECT_EQ(e->Attacks, 0);
    EXPECT_EQ(player().HP, hpBefore);
    EXPECT_TRUE(e->LogLines.empty());  // it died before the enemy phase: no turn to report
}

TEST_F(EnemyTurnTest, ABuffActsAtTheEnemiesStatusStepOnly) {
    auto& bm = StartBattle();
    TestWalker* e = Walker(70, 250, 0, 50);
    bm.AddBuff(e, LoadTemplate<BuffBase>("Buff/TestBurn"), 3);
    PlayOneRound();
    // Three stacks take 3 a round and do not wear off: 50, 47, 44. Acting at a second step of the
    // round would take 6.
    EXPECT_EQ(e->HP, 47);
    ASSERT_FALSE(PlayRound().empty());
    EXPECT_EQ(e->HP, 44);
}
}  // namespace

namespace {
TEST_F(EnemyTurnTest, AnEnemyDestroyedMidTurnStillLetsThePhaseEnd) {
    auto& bm = StartBattle();
    // The other enemy never walks and reports early; the one that goes is the last to report.
    TestWalker* gone = Walker(70);
    TestWalker* other = Walker(40, 10);
    gone->OnMoveStep.AddDetached([](EnemyBase* sender) {
        if (sender->CurrentGrid.GridIndex == 58) engine::Destroy(sender->gameObject());
    });
    // The round destroys gone, so the pointer must not be read after this; the checks below use
    // the other enemy and the manager.
    ASSERT_TRUE(RunToOperate());
    ASSERT_FALSE(PlayRound().empty()) << "the phase waited for an enemy that is gone";
    EXPECT_EQ(other->CurrentGrid.GridIndex, 40);
    EXPECT_TRUE(bm.battleEnemyManager->RunningEnemies().empty());
}
}  // namespace
