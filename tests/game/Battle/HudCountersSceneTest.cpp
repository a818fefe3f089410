/*
 * Opens the shipped battle scene and checks where the exchange counters stand, that the wave
 * markers exist, and that a click on the blacksmith spends its energy.
 */
#include <gtest/gtest.h>

#include "Battle/Manager/BattleExtraManager.h"
#include "Battle/UI/BlacksmithScript.h"
#include "Battle/UI/CounterEffects.h"
#include "Battle/UI/WaveShowScript.h"
#include "engine/ui/Selectable.h"
#include "support/BattleScene.h"

namespace {
class HudCountersSceneTest : public BattleSceneTest {};

// In the shipped scene the counters sit on the HUD's own buttons, and a click on the blacksmith
// reaches the battle as a person's click does.
TEST_F(HudCountersSceneTest, TheCountersStandOnTheHudAndTheBlacksmithTakesAClick) {
    OpenBattle();
    const auto& shows = battle().battleExtraManager->bulletChangeShows;
    ASSERT_EQ(shows.size(), 3u);
    const engine::Vector3 button = hud().btnBulletExchange->transform()->position();
    for (size_t i = 0; i < shows.size(); ++i) {
        EXPECT_GT(shows[i]->transform()->position().y, button.y) << i << " stands above the exchange button";
        // The first counter has no neighbour to its left; each later one must lie further right,
        // so the list order is also the order on screen.
        if (i > 0) {
            EXPECT_GT(shows[i]->transform()->position().x, shows[i - 1]->transform()->position().x) << i;
        }
    }
    ASSERT_TRUE(hud().WaveShow());
    EXPECT_FALSE(hud().WaveShow()->RoundList().empty()) << "the markers came in with the HUD";

    BlacksmithScript* smith = hud().blacksmithController.get();
    ASSERT_TRUE(smith);
    EXPECT_TRUE(smith->transform()->IsChildOf(hud().btnBlacksmith->transform()));
    // The energy is set and the HUD refreshed before the battle runs to the operate phase and
    // takes the click, which must bring the 10 down to 0.
    battle().battleExtraManager->CurrentBlacksmith = 10;
    hud().RefreshBlacksmith();
    ASSERT_TRUE(RunToOperate());
    Click(smith);
    EXPECT_EQ(battle().battleExtraManager->CurrentBlacksmith, 0) << "the call spent the energy";
}
}  // namespace
