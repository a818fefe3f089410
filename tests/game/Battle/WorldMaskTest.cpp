#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "support/BattleFixture.h"

namespace {
class WorldMaskTest : public BattleTest {
protected:
    WorldChangeMaskScript& Mask() { return *battle().WorldMask; }
    float CellX(int i) { return battle().GetGrid(i).GridCenterPos.x; }
    // Lets a forward walk run to its end.
    void Settle() {
        app().RunUntil([this] { return !Mask().isMoving; }, 60);
    }
};

TEST_F(WorldMaskTest, StartsOnItsStartCellAtTheStartCellsCentre) {
    StartBattle();
    EXPECT_EQ(Mask().TargetGridIndex, 78);
    EXPECT_EQ(Mask().CurrentGridIndex, 78);
    EXPECT_NEAR(Mask().transform()->position().x, CellX(78), 1e-5);
}

TEST_F(WorldMaskTest, PushBackMovesBothIndicesAndClampsAtTheStartCell) {
    struct Case {
        int start, range, expected;
    };
    const Case cases[] = {{78, 1, 78}, {75, 5, 78}, {60, 1, 61}, {60, 30, 78}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start * 100 + c.range);
        StartBattle();
        Mask().MoveToStartGrid(c.start);
        Mask().HitBack(c.range);
        EXPECT_EQ(Mask().TargetGridIndex, c.expected);
        EXPECT_EQ(Mask().CurrentGridIndex, c.expected);
        // It stands on the cell before its boundary.
        EXPECT_NEAR(Mask().transform()->position().x, CellX(c.expected - 1), 1e-5);
        engine::Destroy(battle().gameObject());
        engine::Destroy(Mask().gameObject());
        app().RunFrames(1);
    }
}

TEST_F(WorldMaskTest, ForwardWalkTakesOneCellEveryQuarterSecond) {
    StartBattle();
    engine::Time::SetTimeScale(1);
    Mask().MoveForward(3);
    EXPECT_TRUE(Mask().isMoving);
    EXPECT_EQ(Mask().TargetGridIndex, 75);
    float start = engine::Time::time();
    Settle();
    EXPECT_EQ(Mask().CurrentGridIndex, 75);
    EXPECT_NEAR(engine::Time::time() - start, 0.75, 0.05);
    EXPECT_NEAR(Mask().transform()->position().x, CellX(75), 1e-5);
}

TEST_F(WorldMaskTest, ForwardDuringAWalkExtendsItWithoutASecondWalk) {
    StartBattle();
    Mask().MoveToStartGrid(72);
    Mask().MoveForward(2);  // walking to 70
    app().RunFrames(1);
    Mask().MoveForward(3);
    EXPECT_EQ(Mask().TargetGridIndex, 67);
    Settle();
    EXPECT_EQ(Mask().CurrentGridIndex, 67);
    EXPECT_EQ(Mask().TargetGridIndex, 67);
}

TEST_F(WorldMaskTest, PushBackAfterAWalkFlashesOnceWithinHalfASecond) {
    StartBattle();
    engine::Time::SetTimeScale(1);
    Mask().MoveToStartGrid(62);
    Mask().MoveForward(2);
    Settle();
    ASSERT_EQ(Mask().CurrentGridIndex, 60);
    float flashStart = engine::Time::time();
    Mask().HitBack(1);
    EXPECT_EQ(Mask().CurrentGridIndex, 61);
    EXPECT_NEAR(Mask().transform()->position().x, CellX(60), 1e-5);  // where it already stood
    EXPECT_TRUE(Mask().hitBacking);
    EXPECT_EQ(Mask().borderColor, engine::Color::White());
    app().RunUntil([] { return false; }, 0.3);
    Mask().HitBack(1);  // moves again, does not restart the flash
    EXPECT_EQ(Mask().CurrentGridIndex, 62);
    app().RunUntil([this] { return !Mask().hitBacking; }, 1);
    // The flash ends half a second after the first push, not after the second.
    EXPECT_NEAR(engine::Time::time() - flashStart, 0.5f, 0.05f);
    EXPECT_EQ(Mask().borderColor, Mask().originColor);
}

TEST_F(WorldMaskTest, StaticMaskIgnoresMovesButStillTakesItsStartCell) {
    StartBattle();
    Mask().StaticPos = true;
    Mask().MoveForward(5);
    Mask().HitBack(2);
    EXPECT_EQ(Mask().TargetGridIndex, 78);
    EXPECT_EQ(Mask().CurrentGridIndex, 78);
    EXPECT_FALSE(Mask().isMoving);
    Mask().MoveToStartGrid(44);
    EXPECT_EQ(Mask().TargetGridIndex, 44);
    EXPECT_NEAR(Mask().transform()->position().x, CellX(44), 1e-5);
}

TEST_F(WorldMaskTest, StepOfZeroOrLessStartsNoWalk) {
    StartBattle();
    Mask().MoveForward(0);
    EXPECT_FALSE(Mask().isMoving);
    Mask().MoveForward(-2);
    EXPECT_FALSE(Mask().isMoving);
    EXPECT_EQ(Mask().TargetGridIndex, 80);
    EXPECT_EQ(Mask().CurrentGridIndex, 78);
}

TEST_F(WorldMaskTest, WalkBelowCellZeroKeepsCountingWhileTheMaskStaysOnCellZero) {
    StartBattle();
    Mask().MoveToStartGrid(2);
    Mask().MoveForward(5);
    Settle();
    EXPECT_EQ(Mask().CurrentGridIndex, -3);
    EXPECT_NEAR(Mask().transform()->position().x, CellX(0), 1e-5);
    EXPECT_EQ(battle().BornGridList().front().GridIndex, 15);
}

TEST_F(WorldMaskTest, HiddenMaskSwitchesOffItsPartsAndAnimatedOneCyclesFrames) {
    auto& bm = StartBattle();
    EXPECT_TRUE(Mask().mask->activeSelf());
    app().RunUntil([] { return false; }, 0.2);
    EXPECT_FALSE(Mask().currentMaskSprite.empty());
    auto* hidden = engine::Instantiate(bm.worldMaskPrefab.get());
    hidden->Init(&bm, engine::Color(1, 0, 0, 1), true, true);
    EXPECT_FALSE(hidden->mask->activeSelf());
    EXPECT_FALSE(hidden->border->activeSelf());
    EXPECT_EQ(hidden->originColor, engine::Color(1, 0, 0, 1));
}
}  // namespace
