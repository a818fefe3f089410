/*
 * Checks how the battle lane, 13.68 units long, is cut into 88 equal cells numbered 0 to 87 from
 * the player's end. Each test starts its own battle through the fixture, then compares lookups by
 * index, lookups by position and the spawn lists with worked values.
 */
#include <gtest/gtest.h>

#include "support/BattleFixture.h"

namespace {
class BattleGridTest : public BattleTest {};

TEST_F(BattleGridTest, CellsSpanThePlayerToThePortal) {
    auto& bm = StartBattle();
    ASSERT_EQ(bm.battleMapManager->Grids.size(), 88u);
    const float w = 13.68f / 88;
    struct Case {
        int asked, index;
        float centre;
    };
    // An index outside the lane is clamped to the nearest end, so -5 gives cell 0 and 200 gives
    // cell 87. Centres lie half a cell in: 13.68 / 88 / 2 = 0.0777.
    const Case cases[] = {{-5, 0, 0.0777273f}, {0, 0, 0.0777273f}, {87, 87, 13.6022727f}, {200, 87, 13.6022727f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        MapGridModel cell = bm.GetGrid(c.asked);
        EXPECT_EQ(cell.GridIndex, c.index);
        EXPECT_NEAR(cell.GridCenterPos.x, c.centre, 1e-4);
        EXPECT_NEAR(cell.GridRadius * 2, w, 1e-6);
        EXPECT_EQ(cell.GridCenterPos.y, 0);
    }
}

TEST_F(BattleGridTest, PositionLookUpAtBothEndsOfTheLane) {
    auto& bm = StartBattle();
    const float w = 13.68f / 88;
    struct Case {
        const char* name;
        float x;
        int index;
    };
    // Positions outside the lane give 0 at either end, unlike the clamped index lookup. A shared
    // edge belongs to the lower cell: 1.71 is 11 widths, so it gives 10.
    const Case cases[] = {
        {"player's end", 0.01f, 0},
        {"portal's end", 13.67f, 87},
        {"beyond the portal", 14.5f, 0},
        {"behind the player", -0.5f, 0},
        {"inside cell 40", w * 40.5f, 40},
        {"where cells 9 and 10 touch", w * 10, 9},
        {"the edge at 1.71", 1.71f, 10},
        {"the edge at 3.42", 3.42f, 21},
        {"the lane's far edge", 13.68f, 87},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bm.GetGridByXPos(c.x), c.index);
    }
}

TEST_F(BattleGridTest, EveryPointOfTheLaneFindsItsCell) {
    auto& bm = StartBattle();
    // Walking the lane in small steps, the cell never falls back and never skips one.
    int previous = 0;
    // One step is about 0.00014 against a cell width of 0.155, so a skipped cell can't come from
    // the stride.
    const int steps = 100000;
    for (int k = 0; k <= steps; ++k) {
        const float x = 13.68f * static_cast<float>(k) / steps;
        const int index = bm.GetGridByXPos(x);
        ASSERT_TRUE(index == previous || index == previous + 1) << "x = " << x << " gave " << index << " after " << previous;
        previous = index;
    }
    EXPECT_EQ(previous, 87);
}

TEST_F(BattleGridTest, SpawnCellsStartTenBeforeTheMaskButNeverBelowFifteen) {
    auto& bm = StartBattle();
    struct Case {
        int mask;
        size_t count;
        int first;
    };
    // Mask 44 starts at 34 and leaves 88 - 34 = 54 cells; mask 20 would start at 10 but is raised
    // to 15.
    const Case cases[] = {{78, 20, 68}, {44, 54, 34}, {20, 73, 15}, {-3, 73, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        auto cells = bm.battleMapManager->BornGridList(c.mask);
        ASSERT_EQ(cells.size(), c.count);
        EXPECT_EQ(cells.front().GridIndex, c.first);
        EXPECT_EQ(cells.back().GridIndex, 87);
        // The stored list must be replaced on each call; appending would give 74 on the second
        // pass.
        EXPECT_EQ(bm.battleMapManager->BornEnemyGrids.size(), c.count);
    }
    // The battle's own list reads the world mask's boundary.
    EXPECT_EQ(bm.BornGridList().size(), 20u);
    auto mines = bm.BornMineGridList();
    ASSERT_EQ(mines.size(), 22u);
    EXPECT_EQ(mines.front().GridIndex, 66);
}
}  // namespace
