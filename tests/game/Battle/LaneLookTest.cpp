#include <gtest/gtest.h>

#include <algorithm>

#include "Battle/Manager/BattleEnemyManager.h"
#include "Battle/Manager/LaneSpread.h"
#include "Model/Life/StatusViews.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/BattleFixture.h"

namespace {

class LaneLookTest : public ShippedBattleTest {
protected:
    static engine::Vector2 BarAt(EnemyBase* e) {
        return e->Status->hpContainer->GetComponent<engine::RectTransform>()->anchoredPosition();
    }
};

// Pictures drawn where CrowdPlaces puts them, one unit wide at their scale: none overlaps another.
void ExpectApart(const std::vector<float>& xs, const std::vector<CrowdPlace>& places) {
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        const float right = xs[i] + places[i].dx + places[i].scale / 2;
        const float left = xs[i + 1] + places[i + 1].dx - places[i + 1].scale / 2;
        EXPECT_LE(right, left + 1e-4f) << "pictures " << i << " and " << i + 1 << " overlap";
    }
}

// Pictures whose places overlap stand side by side about their middle, shrinking only when more
// than two crowd one spot; pictures already apart stay where they are.
TEST(LaneSpreadTest, OverlappingPicturesStandSideBySide) {
    struct Case {
        const char* name;
        std::vector<float> xs;
        std::vector<float> drawnAt;  // empty: where they stand
        float scale;
    };
    const Case cases[] = {
        {"one alone", {3}, {}, 1},
        {"two apart", {0, 1.2f}, {}, 1},
        {"two on one spot", {2, 2}, {1.475f, 2.525f}, 1},
        {"two half over each other", {0, 0.5f}, {-0.275f, 0.775f}, 1},
        {"three on one spot", {0, 0, 0}, {-0.8f, 0, 0.8f}, 0.762f},
        {"five on one spot", {0, 0, 0, 0, 0}, {-0.96f, -0.48f, 0, 0.48f, 0.96f}, 0.457f},
        {"a long chain keeps its length", {0, 0.9f, 1.8f, 2.7f}, {0, 0.9f, 1.8f, 2.7f}, 0.857f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto places = CrowdPlaces(c.xs);
        ASSERT_EQ(places.size(), c.xs.size());
        for (size_t i = 0; i < c.xs.size(); ++i) {
            EXPECT_NEAR(c.xs[i] + places[i].dx, c.drawnAt.empty() ? c.xs[i] : c.drawnAt[i], 1e-3) << i;
            EXPECT_NEAR(places[i].scale, c.scale, 1e-3) << i;
        }
        ExpectApart(c.xs, places);
    }
}

// A crowd spread out over its neighbour takes the neighbour in, so the two never overlap.
TEST(LaneSpreadTest, ACrowdSpreadOverItsNeighbourTakesItIn) {
    const std::vector<float> xs = {0, 0, 0, 1.2f};
    const auto places = CrowdPlaces(xs);
    ExpectApart(xs, places);
    EXPECT_NE(places[3].dx, 0) << "the neighbour moves over";
}

// Three enemies in one cell and one far off: the three pictures and bars move apart, the lone one
// stays; and no transform the game reads moves.
TEST_F(LaneLookTest, SharedCellsSpreadOnlyThePicturesAndBars) {
    StartBattle({.seed = 5});
    auto place = [&](int cell) { return PlaceEnemy<EnemyBase>("Life/Enemy/CircleBeetle", cell); };
    std::vector<EnemyBase*> shared = {place(40), place(40), place(40)};
    EnemyBase* alone = place(70);
    std::vector<engine::Vector3> before;
    for (auto* e : shared) before.push_back(e->transform()->position());
    app().RunFrames(2);
    std::vector<float> drawnAt;
    for (size_t i = 0; i < shared.size(); ++i) {
        ASSERT_TRUE(shared[i]->Render);
        const float dx = shared[i]->Render->material.GetFloat("_DrawOffsetX", 0);
        drawnAt.push_back(before[i].x + dx);
        EXPECT_EQ(shared[i]->transform()->position(), before[i]) << "the enemy itself never moves";
        ASSERT_TRUE(shared[i]->Status && shared[i]->Status->hpContainer);
        EXPECT_FLOAT_EQ(BarAt(shared[i]).x, dx * 100);
        const float scale = shared[i]->Render->material.GetFloat("_DrawScale", 1);
        EXPECT_LT(scale, 1) << "three on one spot shrink";
        EXPECT_FLOAT_EQ(shared[i]->Status->hpContainer->transform()->localScale().x, scale);
    }
    std::sort(drawnAt.begin(), drawnAt.end());
    const float scale = shared[0]->Render->material.GetFloat("_DrawScale", 1);
    for (size_t i = 0; i + 1 < drawnAt.size(); ++i) EXPECT_GE(drawnAt[i + 1] - drawnAt[i], scale - 1e-4f) << i;
    EXPECT_EQ(alone->Render->material.GetFloat("_DrawOffsetX", 0), 0);
    EXPECT_EQ(alone->Render->material.GetFloat("_DrawScale", 1), 1);
    // The number stands under its bar, never on it.
    const auto* number = alone->Status->hpShow->GetComponent<engine::RectTransform>();
    const auto* bar = alone->Status->hpBar->GetComponent<engine::RectTransform>();
    EXPECT_LE(number->anchoredPosition().y + number->sizeDelta().y / 2 - 6,
              bar->anchoredPosition().y - bar->sizeDelta().y / 2) << "the digits' ink may reach into the box's margin";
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
