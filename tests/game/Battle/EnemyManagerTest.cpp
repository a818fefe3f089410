/*
 * Drives the battle enemy manager through its EnemyReady and EnemyRun steps and checks what it
 * leaves on the field and when it lets the step end. The tests bring a battle to the operate step,
 * rewrite the round number or the enemy list, and then call the manager's entry by hand.
 * StepSubList is the barrier between them: it holds the manager's name while work is under way,
 * and its emptying marks the end. Durations come from the engine's clock and frame counter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "support/BattleFixture.h"
#include "support/content/TestEnemies.h"

namespace {
class EnemyManagerTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // Keeps the text of each log line whatever its level; the returned id is what TearDown
        // needs to take the listener off again.
        listener_ = engine::Log::AddListener([this](engine::LogLevel, const std::string& line) { logged_.push_back(line); });
    }
    void TearDown() override {
        // The listener captures this fixture, so it has to go before the fixture does.
        engine::Log::RemoveListener(listener_);
        BattleTest::TearDown();
    }

    BattleEnemyManager& em() { return *battle().battleEnemyManager; }

    // When released is false the wait ran out, and seconds and frames then measure that wait
    // rather than the manager.
    struct Release {
        bool released = false;
        double seconds = 0;
        int frames = 0;
    };
    // Runs the manager's entry of a step by hand with the machine held at Result, so the release
    // only empties the barrier: answers how long the manager kept its name.
    Release RunManagerStep(Step step, double maxSeconds = 6) {
        auto& bm = battle();
        bm.CurrentStep = Step::Result;
        // The name goes in before the entry is called, because an entry with nothing to do takes
        // it out within that same call.
        bm.StepSubList = {"BattleEnemyManager"};
        const double t0 = engine::Time::timeAsDouble();
        const auto f0 = engine::Time::frameCount();
        if (step == Step::EnemyReady) em().EnemyReadyNew();
        else em().EnemyRun();
        Release r;
        // Testing the list before RunUntil lets a release within the call count as 0 frames and 0
        // seconds, which the empty-list case below demands.
        r.released = bm.StepSubList.empty() || app().RunUntil([&] { return bm.StepSubList.empty(); }, maxSeconds);
        r.seconds = engine::Time::timeAsDouble() - t0;
        r.frames = static_cast<int>(engine::Time::frameCount() - f0);
        return r;
    }
    bool Logged(const std::string& line) const { return std::find(logged_.begin(), logged_.end(), line) != logged_.end(); }

    std::vector<std::string> logged_;

private:
    int listener_ = 0;
};

TEST_F(EnemyManagerTest, EnemyReadySpawnsByRoundTypeAndEndsAfterTheLastAppearance) {
    struct Case {
        const char* name;
        std::string mode;
        int round;
        bool portalOpen, livingEnemy;
        std::string spawnedKey;  // "" spawns nothing
        double minSeconds, maxSeconds;
        int maxFrames;
    };
    // About 0.0192 s, so the first case has to release between 1.0 and 1.519 s.
    const double frame = 1.15 / 60;  // one frame of game time at the normal speed
    const std::vector<Case> cases = {
        {"enemy round: the round's list", "TestNormal", 0, false, false, "ModeA", 1.0, 1.5 + frame, 1000},
        {"an open portal closes first", "TestNormal", 0, true, false, "ModeA", 2.0, 2.5 + frame, 1000},
        {"blank round, empty field: the extra list", "TestNormal", 2, false, false, "ModeExtra", 1.0, 1.5 + frame, 1000},
        {"blank round beside a living enemy: nothing", "TestNormal", 2, false, true, "", 0, frame, 1},
        {"an empty list ends in the same call", "", 0, false, false, "", 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& bm = StartBattle({.modeKey = c.mode});
        ASSERT_TRUE(RunToOperate());
        bm.battleWaveManager->StubRoundTypes = {RoundTypeEnum::EnemyRound};
        bm.battleWaveManager->CurrentRound = c.round;
        // Drops what the battle's start put on the field, so a living enemy is there only if the
        // case asks for one.
        em().EnemyList.clear();
        if (c.livingEnemy) SpawnEnemy(10);
        if (c.portalOpen) portal().ActiveDamagable(true);
        // Taken after the optional living enemy is placed, so that enemy is not mistaken for a
        // spawned one.
        const size_t before = em().EnemyList.size();

        if (c.portalOpen) {
            // Nothing comes through while the portal closes.
            auto& b = battle();
            b.CurrentStep = Step::Result;
            b.StepSubList = {"BattleEnemyManager"};
            em().EnemyReadyNew();
            EXPECT_FALSE(portal().CanOperate());
            const double t0 = engine::Time::timeAsDouble();
            // Looks at the field 0.9 s in, while the portal is still closing; RunManagerStep would
            // return only after the release, which is why this branch drives the step itself.
            app().RunUntil([t0] { return engine::Time::timeAsDouble() - t0 >= 0.9; }, 2);
            EXPECT_EQ(em().EnemyList.size(), before);
            ASSERT_TRUE(app().RunUntil([&] { return b.StepSubList.empty(); }, 3));
        } else {
            Release r = RunManagerStep(Step::EnemyReady);
            ASSERT_TRUE(r.released);
            EXPECT_GE(r.seconds, c.minSeconds - 1e-6);
            EXPECT_LE(r.seconds, c.maxSeconds + 1e-6);
            EXPECT_LE(r.frames, c.maxFrames);
        }

        std::vector<EnemyBase*> spawned;
        for (size_t i = before; i < em().EnemyList.size(); ++i) spawned.push_back(em().EnemyList[i].get());
        if (c.spawnedKey.empty()) {
            EXPECT_TRUE(spawned.empty());
        } else {
            ASSERT_FALSE(spawned.empty());
            auto born = bm.BornGridList();
            std::set<int> bornCells, used;
            for (const auto& g : born) bornCells.insert(g.GridIndex);
            for (EnemyBase* e : spawned) {
                EXPECT_EQ(e->LifeKey, c.spawnedKey);
                EXPECT_FALSE(e->LifeInstanceKey.empty());       // Init ran
                EXPECT_EQ(e->HPMax, 40);                         // SetData with the wave's base hit points
                EXPECT_EQ(bornCells.count(e->CurrentGrid.GridIndex), 1u) << e->CurrentGrid.GridIndex;
                used.insert(e->CurrentGrid.GridIndex);
            }
            // With 3 enemies and 5 cells, 3 different cells are expected; with 7 enemies and 5
            // cells, 5.
            EXPECT_EQ(used.size(), std::min(spawned.size(), born.size()));  // cells are shared only when they run out
        }
        EndBattle();
    }
}

TEST_F(EnemyManagerTest, EnemyPhaseEndsWhenTheLastActingEnemyHasReported) {
    struct Case {
        const char* name;
        int walkers;
    };
    for (const Case& c : std::vector<Case>{{"no enemy", 0}, {"one enemy", 1}, {"many enemies", 4}}) {
        SCOPED_TRACE(c.name);
        // The no-enemy case logs the line that the later cases must not find.
        logged_.clear();
        auto& bm = StartBattle();
        ASSERT_TRUE(RunToOperate());
        std::vector<engine::Ref<TestWalker>> walkers;
        for (int i = 0; i < c.walkers; ++i) walkers.emplace_back(PlaceEnemy<TestWalker>("Life/Enemy/TestWalker", 60 + 5 * i));
        // A dead enemy goes at the start of the phase; one that cannot act is left out of it.
        engine::Ref<TestEnemy> dead(SpawnEnemy(10, 50));
        dead->IsDead = true;
        // The enemy that cannot act: it stays out of RunningEnemies, so the count below is the
        // walkers alone.
        SpawnEnemy(10, 55);
        app().RunFrames(60);  // the walkers are shown

        bm.CurrentStep = Step::Result;
        bm.StepSubList = {"BattleEnemyManager"};
        em().EnemyRun();
        // The dead enemy must already be gone when EnemyRun returns, before a frame has run.
        for (auto& e : em().EnemyList) EXPECT_NE(e.get(), dead.get());
        EXPECT_EQ(em().RunningEnemies().size(), static_cast<size_t>(c.walkers));

        // The barrier empties at the end of the frame the last report arrives in (the next one when
        // that report itself came at a frame's end).
        int lastReport = -1, released = -1;
        // Steps one frame at a time to note the first frame with no running enemy and the first
        // with an empty barrier. If the last report shows in frame 37, the release may come in
        // frame 37 or 38.
        for (int f = 1; f <= 600 && released < 0; ++f) {
            app().RunFrames(1);
            if (lastReport < 0 && em().RunningEnemies().empty()) lastReport = f;
            if (bm.StepSubList.empty()) released = f;
        }
        ASSERT_GT(released, 0) << "the phase never ended";
        EXPECT_GE(released, lastReport);
        EXPECT_LE(released, lastReport + 1);
        EXPECT_EQ(Logged("enemy empty"), c.walkers == 0);
        if (c.walkers == 0) {
            EXPECT_EQ(released, 1);
        }
        for (auto& w : walkers) ASSERT_TRUE(w && !w->LogLines.empty());
        EndBattle();
    }
}

TEST_F(EnemyManagerTest, TheWavesMineIsLaidOnceOnAMineCellAtTheEndOfItsRound) {
    auto& bm = StartBattle({.modeKey = "TestNormal"});
    ASSERT_TRUE(RunToOperate());
    em().EnemyList.clear();
    bm.battleWaveManager->CurrentRound = 3;  // the round before the wave's eliminate round

    Release first = RunManagerStep(Step::EnemyRun);
    ASSERT_TRUE(first.released);
    ASSERT_EQ(em().EnemyList.size(), 1u);
    EnemyBase* mine = em().EnemyList.front().get();
    // Cells 66 to 87 inclusive are the ones the mine may take.
    EXPECT_GE(mine->CurrentGrid.GridIndex, 66);
    EXPECT_LE(mine->CurrentGrid.GridIndex, 87);
    EXPECT_GE(first.seconds, 1.0 - 1e-6);  // its appearance, then the end of a frame
    EXPECT_LE(first.seconds, 1.0 + 2.0 / 60 + 1e-6);

    // Same round again: the mine already laid must not get a companion, and with nothing to wait
    // for the step ends within a frame.
    Release second = RunManagerStep(Step::EnemyRun);
    ASSERT_TRUE(second.released);
    EXPECT_EQ(em().EnemyList.size(), 1u);
    EXPECT_LE(second.frames, 1);

    bm.battleWaveManager->CurrentRound = 1;  // no mine for this round in a new wave either
    // Clears the flag so that only the round number can be what keeps a mine away.
    bm.battleWaveManager->HasMineInThisWave = false;
    ASSERT_TRUE(RunManagerStep(Step::EnemyRun).released);
    EXPECT_EQ(em().EnemyList.size(), 1u);
}

TEST_F(EnemyManagerTest, AnEliminateRoundKillsEveryLivingEnemyByDeadRushAndClearsTheField) {
    auto& bm = StartBattle({.modeKey = "TestNormal"});
    ASSERT_TRUE(RunToOperate());
    em().EnemyList.clear();
    bm.battleWaveManager->CurrentRound = 4;
    ASSERT_EQ(bm.GetCurrentRoundAction(), RoundTypeEnum::EliminateRound);
    std::vector<engine::Ref<TestWalker>> living;
    for (int cell : {40, 60}) living.emplace_back(PlaceEnemy<TestWalker>("Life/Enemy/TestWalker", cell));
    // Already dead when the step starts, so TotalKilled may grow by 2, not 3.
    SpawnEnemy(10, 50)->IsDead = true;
    app().RunFrames(60);
    const int killedBefore = em().TotalKilled;
    const int hpBefore = player().HP;

    Release r = RunManagerStep(Step::EnemyRun);
    ASSERT_TRUE(r.released);
    // An empty reference counts as dead too, since the enemy's object may have been destroyed by
    // then.
    for (auto& e : living) EXPECT_TRUE(!e || e->IsDead);
    EXPECT_EQ(em().TotalKilled, killedBefore + 2);  // the one dead before is not counted again
    EXPECT_TRUE(em().EnemyList.empty());
    EXPECT_GE(r.seconds, 1.0);
    EXPECT_LT(player().HP, hpBefore);  // the rushes reach the player
}
}  // namespace
