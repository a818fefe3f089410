/*
 * Compares what enemies show and report with the game time that has passed: the sprites of a pose,
 * the pace of a walk, the end of a melee turn, and the birth, death and departure of mines. A test
 * changes a state, runs frames through app() and reads the sprite or a recorded time afterwards.
 * Watch does that sampling for the enemy and the mine tests alike.
 */
#include <gtest/gtest.h>

#include "Model/Item/BulletBase.h"
#include "Model/Life/StatusViews.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "support/BattleFixture.h"
#include "support/content/TestEnemies.h"

namespace {
class FramedEnemyTest : public BattleTest {
protected:
    // The sprites an enemy shows, one entry per change, while frames run.
    std::vector<std::string> Watch(EnemyBase* e, int frames) {
        std::vector<std::string> shown;
        // One sample is taken after each frame, so a sprite that holds for several frames, or a
        // loop of one frame, gives a single entry.
        for (int i = 0; i < frames; ++i) {
            app().RunFrames(1);
            if (shown.empty() || shown.back() != e->Render->sprite) shown.push_back(e->Render->sprite);
        }
        return shown;
    }
};

TEST_F(FramedEnemyTest, EachPosePlaysItsOwnFrames) {
    StartBattle();
    auto* e = PlaceEnemy<TestWalker>("Life/Enemy/TestWalker", 40);
    app().RunFrames(40);
    ASSERT_EQ(e->CurrentAction, LifeActionEnum::Idle);
    e->ChangeLifeStatus(LifeActionEnum::Walk);
    EXPECT_EQ(Watch(e, 3), std::vector<std::string>{"walker_run0"});
    e->ChangeLifeStatus(LifeActionEnum::Sleep);
    EXPECT_EQ(Watch(e, 3), std::vector<std::string>{"walker_idle0"});
    // The attack frames play once and the idle loop takes over at once after the last.
    e->ChangeLifeStatus(LifeActionEnum::Attack);
    EXPECT_EQ(e->CurrentAction, LifeActionEnum::Idle);
    EXPECT_EQ(Watch(e, 12), std::vector<std::string>{"walker_idle0"});
}

TEST_F(FramedEnemyTest, WalkFramesRunFasterForAFasterEnemy) {
    for (float rate : {0.8f, 2.f}) {
        SCOPED_TRACE(rate);
        StartBattle();
        engine::Time::SetTimeScale(1);  // whole frames of 1/60 s
        auto* e = PlaceEnemy<TestWalker>("Life/Enemy/TestWalker", 40);
        // Two frames are needed here, since a loop of one never changes the sprite and would leave
        // nothing to time.
        e->runSprites = {"run0", "run1"};
        e->MoveRate = rate;
        e->ChangeLifeStatus(LifeActionEnum::Walk);
        std::vector<float> changes;
        std::string shown = e->Render->sprite;
        app().RunUntil([&] {
            if (e->Render->sprite != shown) {
                shown = e->Render->sprite;
                changes.push_back(engine::Time::time());
            }
            return changes.size() == 3;
        }, 2);
        ASSERT_EQ(changes.size(), 3u);
        // The gap is taken between the second and third change, a full frame of the loop: 0.08 /
        // 0.8 = 0.1 s and 0.08 / 2 = 0.04 s. The tolerance is a little over one frame of 1/60 s.
        EXPECT_NEAR(changes[2] - changes[1], 0.08f / rate, 0.02f);
        EndBattle();
    }
}

TEST_F(FramedEnemyTest, TheMeleeTurnEndsAfterTheLongerOfTheHitsDelayAndTwoThirdsOfASecond) {
    struct Case {
        float hitDelay;
        float turnAfterHit;
    };
    for (const Case& c : std::vector<Case>{{1.2f, 1.2f}, {0.5f, 0.67f}}) {
        SCOPED_TRACE(c.hitDelay);
        auto& bm = StartBattle();
        // On cell 0 it stands at the player and strikes without a walk, so the times below hold
        // the melee alone.
        auto* e = PlaceEnemy<TestWalker>("Life/Enemy/TestWalker", 0);
        float hitAt = -1, endAt = -1;
        bm.OnAfterAttack.AddDetached([&](ILife*, AttackModelPtr, AttackResultModelPtr result) {
            // The result is shared through its pointer, so the delay written here is the one the
            // turn waits for: 1.2 s outlasts two thirds of a second, 0.5 s does not.
            result->EffectFinishDelay = c.hitDelay;
            hitAt = engine::Time::time();
        });
        e->RunAction(Step::EnemyRun, [&](ILife*) { endAt = engine::Time::time(); });
        app().RunUntil([&] { return endAt >= 0; }, 3);
        ASSERT_GE(hitAt, 0);
        EXPECT_NEAR(endAt - hitAt, c.turnAfterHit, 0.02f);
        EndBattle();
    }
}

TEST_F(FramedEnemyTest, AnEnemyWithoutFramesLogsOneLineNamingItsTemplateAndStillActs) {
    StartBattle();
    std::vector<std::string> lines;
    const int listener = engine::Log::AddListener([&](engine::LogLevel, const std::string& l) {
        if (l.find("TestBlankWalker") != std::string::npos) lines.push_back(l);
    });
    // From cell 3 it walks and then strikes within one round, which brings up the poses whose
    // lists are empty.
    auto* e = PlaceEnemy<TestWalker>("Life/Enemy/TestBlankWalker", 3);
    app().RunFrames(40);
    e->ChangeLifeStatus(LifeActionEnum::Idle);
    ASSERT_TRUE(RunToOperate());
    ASSERT_FALSE(PlayRound().empty());
    engine::Log::RemoveListener(listener);
    EXPECT_EQ(e->Attacks, 1);
    // One line per empty list, however often the pose comes: idle, the walk, the attack.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("idleSprites"), std::string::npos);
    EXPECT_NE(lines[1].find("runSprites"), std::string::npos);
    EXPECT_NE(lines[2].find("attackSprites"), std::string::npos);
}

class MineTest : public FramedEnemyTest {
protected:
    TestMine* Mine(int cell = 50) { return PlaceEnemy<TestMine>("Life/Enemy/MineEnemy/TestMine", cell); }
};

TEST_F(MineTest, AMineAppearsAtOnceStandsStillAndIsNeverMoved) {
    auto& bm = StartBattle();
    TestMine* m = Mine(86);
    EXPECT_EQ(m->Render->color.a, 1);
    EXPECT_TRUE(m->Status->Visible);
    EXPECT_EQ(m->HPMax, 200);
    EXPECT_EQ(m->ActionPoint, 0);
    EXPECT_EQ(m->Level, LifeLevelEnum::E);
    EXPECT_EQ(Watch(m, 12), (std::vector<std::string>{"mine_born0", "mine_idle0"}));
    // Neither the big hit-back nor the pull shifts the mine from cell 86, but the hit's damage
    // still counts: 200 - 30 = 170.
    auto big = std::make_shared<AttackModel>();
    big->Damage = 30;
    big->HitBack = HitBackEnum::Big;
    bm.HitLife(m, big, nullptr);
    m->Pull(0.1f, 20);
    EXPECT_EQ(m->HP, 170);
    EXPECT_EQ(m->CurrentGrid.GridIndex, 86);
    EXPECT_FALSE(m->CheckAction(Step::EnemyRun));
}

TEST_F(MineTest, AKilledMineRewardsThePoolsElementsAndALeavingOneNothing) {
    auto& bm = StartBattle();
    for (auto* b : LoadPool({"TestBullet", "TestBullet", "TestBullet"})) b->ElementType = ElementTypeEnum::Ice;
    // The pool now holds ice, fire, ice. The drop follows the character's list instead: ice,
    // thunder skipped for want of a bullet, fire, and the second ice not repeated.
    bm.BulletPool()[1]->ElementType = ElementTypeEnum::Fire;
    // The character's elements, in its order; thunder has no bullet in the pool.
    bm.CurrentPlayer()->usableElementTypes = {ElementTypeEnum::Ice, ElementTypeEnum::Thunder, ElementTypeEnum::Fire,
                                             ElementTypeEnum::Ice};
    TestMine* killed = Mine();
    TestMine* leaving = Mine();
    app().RunFrames(12);
    int energyDrops = 0;
    bm.OnEnemyBlacksmithEnergyDrop.AddDetached([&](ILife*, int&) { ++energyDrops; });
    bm.CurrentStep = Step::PlayerOperate;
    const float killTime = killed->SetDead();
    EXPECT_FLOAT_EQ(killTime, 0.08f + 0.1f);
    EXPECT_EQ(killed->Drops, (std::vector<std::vector<ElementTypeEnum>>{{ElementTypeEnum::Ice, ElementTypeEnum::Fire}}));
    EXPECT_EQ(Watch(killed, 3), std::vector<std::string>{"mine_kill0"});

    const int playerHp = player().HP;
    leaving->ActiveDeadRush();
    EXPECT_TRUE(leaving->IsDead);
    EXPECT_EQ(Watch(leaving, 3), std::vector<std::string>{"mine_leave0"});
    // Enough frames pass for a delayed drop or blow to show up, so the checks below do not pass
    // merely for being early.
    app().RunFrames(200);
    EXPECT_TRUE(leaving->Drops.empty());
    EXPECT_EQ(player().HP, playerHp);
    EXPECT_EQ(energyDrops, 0);
    EXPECT_EQ(bm.battleEnemyManager->TotalKilled, 2);
}
}  // namespace
