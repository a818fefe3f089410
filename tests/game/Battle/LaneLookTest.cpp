#include <gtest/gtest.h>

#include "Battle/Manager/BattleEnemyManager.h"
#include "Battle/Manager/LaneSpread.h"
#include "Life/StatusViews.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "support/BattleFixture.h"

namespace {

class LaneLookTest : public ShippedBattleTest {
protected:
    static engine::Vector2 BarAt(EnemyBase* e) {
        return e->Status->hpContainer->GetComponent<engine::RectTransform>()->anchoredPosition();
    }
};

TEST(LaneSpreadTest, PicturesOfOneCellStandSideBySideAroundItsMiddle) {
    struct Case {
        int count;
        std::vector<float> offsets;
    };
    const Case cases[] = {
        {1, {0}},
        {2, {-0.17f, 0.17f}},
        {3, {-0.3333f, 0, 0.3333f}},
        {5, {-0.4f, -0.2f, 0, 0.2f, 0.4f}},
    };
    for (const Case& c : cases)
        for (int i = 0; i < c.count; ++i) EXPECT_NEAR(SpreadOffset(i, c.count), c.offsets[static_cast<size_t>(i)], 1e-3) << c.count;
}

// Three enemies in one cell and one alone: the three pictures and bars move apart, the lone one
// stays; and no transform the game reads moves.
TEST_F(LaneLookTest, SharedCellsSpreadOnlyThePicturesAndBars) {
    StartBattle({.seed = 5});
    auto place = [&](int cell) { return PlaceEnemy<EnemyBase>("Life/Enemy/CircleBeetle", cell); };
    std::vector<EnemyBase*> shared = {place(40), place(40), place(40)};
    EnemyBase* alone = place(44);
    std::vector<engine::Vector3> before;
    for (auto* e : shared) before.push_back(e->transform()->position());
    app().RunFrames(2);
    std::vector<float> offsets;
    for (size_t i = 0; i < shared.size(); ++i) {
        ASSERT_TRUE(shared[i]->Render);
        offsets.push_back(shared[i]->Render->material.GetFloat("_DrawOffsetX", 0));
        EXPECT_EQ(shared[i]->transform()->position(), before[i]) << "the enemy itself never moves";
        ASSERT_TRUE(shared[i]->Status && shared[i]->Status->hpContainer);
        EXPECT_FLOAT_EQ(BarAt(shared[i]).x, offsets.back() * 100);
    }
    EXPECT_LT(offsets[0], offsets[1]);
    EXPECT_LT(offsets[1], offsets[2]);
    EXPECT_EQ(alone->Render->material.GetFloat("_DrawOffsetX", 0), 0);
    // The bar stands under the picture, which is one unit tall about the enemy's middle (its canvas
    // counts a hundred units a world unit).
    EXPECT_LT(BarAt(alone).y, -50);
}

// The bar and its number stand under the picture: for a picture one unit tall about the life's
// middle, below its lower edge; a picture drawn twice as tall pushes it down further.
TEST(EnemyBarTest, TheBarStandsUnderThePicture) {
    EXPECT_LT(EnemyStatusScript::BarY(0, 1), -0.5f);
    EXPECT_LT(EnemyStatusScript::BarY(0, 2), -1.0f);
    EXPECT_LT(EnemyStatusScript::BarY(0.3f, -1), -0.2f) << "a mirrored picture is as tall";
}

}  // namespace
