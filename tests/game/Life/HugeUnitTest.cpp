/*
 * Sets up one huge unit, restores saved values into it and runs one action, checking which hooks
 * were called and in what order.
 */
#include <gtest/gtest.h>

#include "support/BattleFixture.h"
#include "support/content/TestEnemies.h"

namespace {
class HugeUnitTest : public BattleTest {};

TEST_F(HugeUnitTest, AHugeUnitIsSetUpBeforeItsSavedStateAndActsAtWaveStarts) {
    auto& bm = StartBattle();
    auto* unit = engine::Instantiate(LoadTemplate<TestHugeUnit>("Life/HugeUnit/TestHugeUnit"));
    unit->Init(&bm);
    // The first value reaches the OnLoadData hook and the third lands in UnitTag3.
    unit->LoadData(4, 5, 6);
    unit->ActionStep(2);
    EXPECT_EQ(unit->UnitKey(), "TestHugeUnit");
    EXPECT_EQ(unit->Calls, (std::vector<std::string>{"OnInit", "OnLoadData:4", "OnAction:2"}));
    EXPECT_EQ(unit->UnitTag3, 6);
}
}  // namespace
