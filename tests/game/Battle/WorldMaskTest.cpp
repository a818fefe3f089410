#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "support/BattleFixture.h"

namespace {
class WorldMaskTest : public BattleTest {
protected:
    WorldChangeMaskScript& Mask() { return *battle().WorldMask; }
    float CellX(int i) { return battle().GetGrid(i).GridCenterPos.x; }
    float MaskX() { return Mask().transform()->position().x; }
    // Game time passes at its own pace so that glide times read directly.
    TracingBattleManager& Start() {
        auto& bm = StartBattle();
        engine::Time::SetTimeScale(1);
        return bm;
    }
    void RunFor(double seconds) {
        double until = engine::Time::time() + seconds;
        app().RunUntil([until] { return engine::Time::time() >= until - 1e-6; }, seconds + 1);
    }
    // Lets the start glide land.
    void Land() { RunFor(3.05); }
    // Lets a forward walk run to its end, and its last step's glide land.
    void Settle() {
        app().RunUntil([this] { return !Mask().isMoving; }, 60);
        app().RunFrames(2);
    }
};

TEST_F(WorldMaskTest, GlidesFromTheScreenEdgeToItsStartCellEasingOut) {
    Start();
    EXPECT_EQ(Mask().TargetGridIndex, 78);
    EXPECT_EQ(Mask().CurrentGridIndex, 78);
    const float edge = battle().RightBorderSide().x;
    EXPECT_FLOAT_EQ(MaskX(), edge);
    RunFor(1.5);
    // Out-cubic covers 87.5% of the way in the first half of its 3 s.
    EXPECT_NEAR((MaskX() - edge) / (CellX(78) - edge), 0.875, 0.01);
    RunFor(1.55);
    EXPECT_FLOAT_EQ(MaskX(), CellX(78));
}

TEST_F(WorldMaskTest, PushBackMovesBothIndicesAndClampsAtTheStartCell) {
    struct Case {
        int start, range, expected;
    };
    const Case cases[] = {{78, 1, 78}, {75, 5, 78}, {60, 1, 61}, {60, 30, 78}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start * 100 + c.range);
        Start();
        Mask().MoveToStartGrid(c.start);
        Land();
        Mask().HitBack(c.range);
        EXPECT_EQ(Mask().TargetGridIndex, c.expected);
        EXPECT_EQ(Mask().CurrentGridIndex, c.expected);
        // At once, on the cell before its boundary.
        EXPECT_FLOAT_EQ(MaskX(), CellX(c.expected - 1));
        engine::Destroy(battle().gameObject());
        engine::Destroy(Mask().gameObject());
        app().RunFrames(1);
    }
}

TEST_F(WorldMaskTest, ForwardWalkGlidesOneCellEveryQuarterSecondAtAnEvenPace) {
    Start();
    Land();
    float start = engine::Time::time();
    Mask().MoveForward(3);
    EXPECT_TRUE(Mask().isMoving);
    EXPECT_EQ(Mask().TargetGridIndex, 75);
    EXPECT_EQ(Mask().CurrentGridIndex, 78);
    RunFor(0.125);
    // Linear: halfway to the next cell after half a step (one frame of slack).
    EXPECT_NEAR(MaskX(), (CellX(78) + CellX(77)) / 2, CellX(1) / 15);
    EXPECT_EQ(Mask().CurrentGridIndex, 78);
    Settle();
    EXPECT_EQ(Mask().CurrentGridIndex, 75);
    EXPECT_NEAR(engine::Time::time() - start, 0.75, 0.05);
    EXPECT_FLOAT_EQ(MaskX(), CellX(75));
}

TEST_F(WorldMaskTest, ForwardDuringAWalkExtendsItWithoutASecondWalk) {
    Start();
    Mask().MoveToStartGrid(72);
    Land();
    Mask().MoveForward(2);  // walking to 70
    app().RunFrames(1);
    Mask().MoveForward(3);
    EXPECT_EQ(Mask().TargetGridIndex, 67);
    float start = engine::Time::time();
    Settle();
    EXPECT_EQ(Mask().CurrentGridIndex, 67);
    EXPECT_EQ(Mask().TargetGridIndex, 67);
    // One walk of five steps, not two walks side by side.
    EXPECT_NEAR(engine::Time::time() - start, 1.25, 0.06);
    EXPECT_FLOAT_EQ(MaskX(), CellX(67));
}

TEST_F(WorldMaskTest, PushBackDuringAWalkEndsItAfterTheStepInProgress) {
    Start();
    Land();
    Mask().MoveForward(4);
    RunFor(0.1);
    Mask().HitBack(2);
    EXPECT_EQ(Mask().CurrentGridIndex, 78);
    EXPECT_EQ(Mask().TargetGridIndex, 78);
    Settle();
    // The step in progress still counts down once, then the walk ends; its glide runs to its end.
    EXPECT_EQ(Mask().CurrentGridIndex, 77);
    EXPECT_EQ(Mask().TargetGridIndex, 78);
    EXPECT_FLOAT_EQ(MaskX(), CellX(77));
}

TEST_F(WorldMaskTest, PushBackFlashesTheBorderWhiteAndFadesBackOnceWithinHalfASecond) {
    auto& bm = Start();
    const engine::Color red(1, 0, 0, 1);
    auto* mask = engine::Instantiate(bm.worldMaskPrefab.get());
    mask->Init(&bm, red, false, false);
    EXPECT_EQ(mask->border->color, red);
    mask->MoveToStartGrid(60);
    Land();
    float flashStart = engine::Time::time();
    mask->HitBack(1);
    EXPECT_EQ(mask->CurrentGridIndex, 61);
    EXPECT_FLOAT_EQ(mask->transform()->position().x, CellX(60));  // where it already stood
    EXPECT_TRUE(mask->hitBacking);
    EXPECT_EQ(mask->border->color, engine::Color::White());
    RunFor(0.15);
    EXPECT_EQ(mask->border->color, engine::Color::White());  // still within the 0.2 s delay
    RunFor(0.2);
    const engine::Color mid = mask->border->color;
    EXPECT_LT(mid.g, 1.f);  // fading toward red
    EXPECT_GT(mid.g, 0.f);
    mask->HitBack(1);  // moves again, does not restart the flash
    EXPECT_EQ(mask->CurrentGridIndex, 62);
    EXPECT_EQ(mask->border->color, mid);
    app().RunUntil([mask] { return !mask->hitBacking; }, 1);
    // The flash ends half a second after the first push, not after the second.
    EXPECT_NEAR(engine::Time::time() - flashStart, 0.5f, 0.05f);
    EXPECT_EQ(mask->border->color, red);
}

TEST_F(WorldMaskTest, StaticMaskIgnoresMovesButStillGlidesToItsStartCell) {
    Start();
    Land();
    Mask().StaticPos = true;
    Mask().MoveForward(5);
    Mask().HitBack(2);
    EXPECT_EQ(Mask().TargetGridIndex, 78);
    EXPECT_EQ(Mask().CurrentGridIndex, 78);
    EXPECT_FALSE(Mask().isMoving);
    EXPECT_FALSE(Mask().hitBacking);
    Mask().MoveToStartGrid(44);
    EXPECT_EQ(Mask().TargetGridIndex, 44);
    Land();
    EXPECT_FLOAT_EQ(MaskX(), CellX(44));
}

TEST_F(WorldMaskTest, StepOfZeroOrLessStartsNoWalk) {
    Start();
    Mask().MoveForward(0);
    EXPECT_FALSE(Mask().isMoving);
    Mask().MoveForward(-2);
    EXPECT_FALSE(Mask().isMoving);
    EXPECT_EQ(Mask().TargetGridIndex, 80);
    EXPECT_EQ(Mask().CurrentGridIndex, 78);
}

TEST_F(WorldMaskTest, WalkBelowCellZeroKeepsCountingWhileTheMaskStaysOnCellZero) {
    Start();
    Mask().MoveToStartGrid(2);
    Land();
    Mask().MoveForward(5);
    Settle();
    EXPECT_EQ(Mask().CurrentGridIndex, -3);
    EXPECT_FLOAT_EQ(MaskX(), CellX(0));
    EXPECT_EQ(battle().BornGridList().front().GridIndex, 15);
}

TEST_F(WorldMaskTest, AnimatedMaskCyclesItsFramesAndAHiddenOneSwitchesOffItsParts) {
    auto& bm = Start();
    EXPECT_TRUE(Mask().mask->gameObject()->activeSelf());
    EXPECT_EQ(Mask().mask->sprite, "mask0");
    EXPECT_EQ(Mask().border->sprite, "border0");
    RunFor(0.1);
    EXPECT_EQ(Mask().mask->sprite, "mask1");
    EXPECT_EQ(Mask().border->sprite, "border1");
    RunFor(0.08);
    EXPECT_EQ(Mask().mask->sprite, "mask0");

    auto* hidden = engine::Instantiate(bm.worldMaskPrefab.get());
    hidden->Init(&bm, engine::Color(1, 0, 0, 1), true, true);
    EXPECT_FALSE(hidden->mask->gameObject()->activeSelf());
    EXPECT_FALSE(hidden->border->gameObject()->activeSelf());
    EXPECT_EQ(hidden->originColor, engine::Color(1, 0, 0, 1));
    RunFor(0.2);
    EXPECT_TRUE(hidden->mask->sprite.empty());  // a static mask does not animate
}
}  // namespace
