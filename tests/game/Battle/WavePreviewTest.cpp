/*
 * Opens and closes the HUD's wave preview through waveShowAction: true puts a fresh preview in
 * WaveProgress, and false clears it. The tests compare its entries with the battle's own wave
 * list, follow its lifetime and position, and reach the same action through the strip's
 * EnterAction. A battle has to be started first, because hud() finds the manager through the
 * running battle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Battle/Component/BattleUIManager.h"
#include "Battle/Data/GameModeBase.h"
#include "Battle/Manager/BattleWaveManager.h"
#include "Battle/UI/WaveProgressScript.h"
#include "Battle/UI/WaveShowScript.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/BattleFixture.h"

namespace {

class WavePreviewTest : public BattleTest {
protected:
    BattleUIManager& hud() { return *BattleUIManager::Of(battle()); }
};

TEST_F(WavePreviewTest, ThePreviewListsUpToThreeWavesFromTheCurrentOneWithLaterOnesGreyed) {
    struct Case {
        const char* name;
        int fromEnd;  // the current wave, counted back from the last one
    };
    const Case cases[] = {{"a run with waves to come", -1}, {"the second-to-last wave", 2}, {"the last wave", 1}};
    for (const Case& c : cases) {
        StartBattle({.modeKey = "TestNormal"});
        const int total = battle().TotalWave();
        ASSERT_GE(total, 3) << "the test mode needs a full preview from its first wave";
        // For a total of 3, -1 gives wave 0, 2 gives wave 1, and 1 gives wave 2, the last index.
        const int wave = c.fromEnd < 0 ? 0 : total - c.fromEnd;
        battle().battleWaveManager->CurrentWave = wave;
        hud().waveShowAction(true);
        ASSERT_TRUE(hud().WaveProgress) << c.name;
        WaveProgressScript& preview = *hud().WaveProgress;
        // The list stops at the run's end: with 3 waves, wave 1 leaves min(3, 2) = 2 entries and
        // wave 2 leaves one.
        const size_t shown = static_cast<size_t>(std::min(3, total - wave));
        ASSERT_EQ(preview.showList.size(), shown) << c.name;
        for (size_t i = 0; i < shown; ++i) {
            SingleWaveShowScript& entry = *preview.showList[i];
            // The slots lie at x = -62, 0 and 62. A shorter list fills them from the left and is
            // not centred again.
            EXPECT_FLOAT_EQ(entry.transform()->localPosition().x, -62.0f + 62.0f * static_cast<float>(i)) << c.name << " " << i;
            ASSERT_TRUE(entry.Wave) << c.name << " " << i;
            EXPECT_EQ(entry.WaveIndex, entry.Wave->WaveIndex) << c.name << " " << i;
            // Asking for a list of one wave makes front() the wave at exactly that position in the
            // run.
            EXPECT_EQ(entry.Wave->WaveIndex, battle().GetWaveList(wave + static_cast<int>(i), 1).front()->WaveIndex)
                << c.name << " " << i << ": the waves in run order";
            EXPECT_EQ(entry.icon->sprite, entry.battleIcon) << c.name << " " << i;
            const engine::Color expected = i == 0 ? engine::Color::White() : engine::Color{0.5f, 0.5f, 0.5f, 1};
            EXPECT_EQ(entry.icon->color, expected) << c.name << " " << i;
        }
        EXPECT_EQ(preview.waveNum->text, std::to_string(wave + 1) + "/" + std::to_string(total)) << c.name;
        EndBattle();
    }
}

TEST_F(WavePreviewTest, EnterReplacesAnOpenPreviewBelowTheStripAndExitClosesIt) {
    StartBattle({.modeKey = "TestNormal"});
    engine::GameObject* pos = engine::CreateGameObject("WaveShowPos");
    pos->transform()->setPosition({120, 300, 0});
    hud().WaveShowPos = pos;
    hud().waveShowAction(true);
    // A Ref turns false once its object is destroyed, so the old preview can still be tested after
    // its replacement; a raw pointer would dangle.
    engine::Ref<WaveProgressScript> first = hud().WaveProgress;
    ASSERT_TRUE(first);
    // The marker at (120, 300, 0) puts the preview at (120, 200, 0).
    EXPECT_EQ(first->transform()->position(), hud().WaveShowPos->transform()->position() + (engine::Vector3{0, -100, 0}));

    hud().waveShowAction(true);
    EXPECT_FALSE(first) << "the old preview is gone at once";
    engine::Ref<WaveProgressScript> second = hud().WaveProgress;
    ASSERT_TRUE(second);

    hud().waveShowAction(false);
    EXPECT_FALSE(hud().WaveProgress);
    // WaveProgress is empty right after the call, but the closed object itself is only expected to
    // be gone after these frames.
    app().RunFrames(2);
    EXPECT_FALSE(second);
    hud().waveShowAction(false);  // nothing open: nothing to do
    EXPECT_FALSE(hud().WaveProgress);
}

TEST_F(WavePreviewTest, TheStripHoldsTheActionButNoPointerOpensIt) {
    StartBattle({.modeKey = "TestNormal"});
    ASSERT_TRUE(RunToOperate());
    WaveShowScript& strip = *hud().WaveShow();
    EXPECT_EQ(strip.HandledPointerEvents(), engine::PointerEvents::None);
    EXPECT_FALSE(hud().WaveProgress);
    ASSERT_TRUE(strip.EnterAction);
    strip.EnterAction(true);
    EXPECT_TRUE(hud().WaveProgress) << "the action the strip keeps is the HUD's preview";
    strip.EnterAction(false);
    EXPECT_FALSE(hud().WaveProgress);
}

}  // namespace
