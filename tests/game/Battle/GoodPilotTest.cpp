/*
 * Plays a round of a shipped battle with the pilot in its Good style and checks which bullet it
 * deletes and which it moves. SetUp starts a battle with no bullets and one delete, and lays out
 * slot anchors on a canvas. The test then loads its own bullets, records their damage by slot and
 * lets PlayRounds drive the pilot. A second record, taken in the Choose callback, is compared with
 * the first, and the run trace confirms the pilot's picks.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Battle/UI/BulletShowScript.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/BattleFixture.h"

namespace {
// The good pilot on the shipped HUD: its delete and exchange go through the slot dialogs and the
// slot views, as a person's clicks do.
class GoodPilotTest : public ShippedBattleTest {
protected:
    void SetUp() override {
        ShippedBattleTest::SetUp();
        StartBattle({.bullets = NoPool(), .deleteTimes = 1});
        ASSERT_TRUE(RunToOperate());
        auto* canvasObj = engine::CreateGameObject("UICanvas");
        canvasObj->AddComponent<engine::RectTransform>();
        canvasObj->AddComponent<engine::Canvas>()->UpdateRect();
        BattleUIManager::Of(battle())->uiCanvas = canvasObj;
        for (int i = 0; i < 12; ++i) {
            auto* anchor = engine::CreateGameObject("Slot" + std::to_string(i), canvasObj->transform());
            anchor->AddComponent<engine::RectTransform>();
            anchor->transform()->setPosition({100.f + 90.f * static_cast<float>(i), 90, 0});
            BattleUIManager::Of(battle())->bulletPos.emplace_back(anchor);
        }
    }
    // The loaded bullets' damage by slot, 0 for an empty slot.
    std::vector<int> Damage() {
        // Empty slots keep their place in the list, so an index into it is also a slot number; the
        // trace check below relies on that.
        std::vector<int> out;
        for (const auto& b : hero().Magazine) out.push_back(b && b->Template ? b->Template->CurrentDamage : 0);
        return out;
    }
};

TEST_F(GoodPilotTest, ItDeletesTheWeakestLoadedBulletAndMovesTheStrongestToTheFirstSlot) {
    // Thirteen bullets for twelve slots, each of its own damage.
    auto pool = LoadPool(std::vector<std::string>(13, "TestBullet"));
    // Damages run from 1 to 13, so no two bullets tie for weakest or strongest, and a 0 can only
    // mean an empty slot.
    for (size_t i = 0; i < pool.size(); ++i) pool[i]->CurrentDamage = static_cast<int>(i) + 1;
    battle().battlePlayerManager->Reload();
    app().RunFrames(30);  // the views slide in
    const std::vector<int> before = Damage();
    ASSERT_EQ(before.size(), 12u);
    const auto weakestAt = std::min_element(before.begin(), before.end());
    const int weakest = *weakestAt;
    battle().battleExtraManager->CurrentBulletChange = 4;  // the next wave's 3 would spill over 6

    pilot().Style = PilotStyle::Good;
    std::vector<int> atFight;
    // The damages are copied inside the callback, so the checks after PlayRounds see the magazine
    // as it stood at that moment, not as the round left it.
    Choose([&](BattleManager&) { atFight = Damage(); });
    ASSERT_TRUE(PlayRounds(1, 20));

    EXPECT_EQ(battle().DeleteTimes(), 0);
    EXPECT_EQ(battle().BulletPool().size(), 12u);
    ASSERT_EQ(atFight.size(), 12u);
    EXPECT_EQ(std::count(atFight.begin(), atFight.end(), weakest), 0) << "the weakest loaded bullet went";
    EXPECT_EQ(std::count(atFight.begin(), atFight.end(), 0), 1) << "one slot emptied";
    const auto& lines = runTrace().Lines();
    auto has = [&](const std::string& text) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(text, 0) == 0; });
    };
    EXPECT_TRUE(has("pilot picks slot " + std::to_string(weakestAt - before.begin())));
    // When the weakest bullet sat in slot 0, the delete leaves that slot empty and the exchange
    // checks are skipped. Otherwise the swap must take CurrentBulletChange from 4 to 2.
    if (atFight.front() != 0) {
        EXPECT_EQ(atFight.front(), *std::max_element(atFight.begin(), atFight.end())) << "the strongest fires first";
        EXPECT_EQ(battle().battleExtraManager->CurrentBulletChange, 2);
        EXPECT_TRUE(has("pilot swaps slots 0 and "));
    }
}
}  // namespace
