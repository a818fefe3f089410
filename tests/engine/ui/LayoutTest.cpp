/*
 * Checks how rectangles are sized and placed: by anchors, by canvas scaling, by layout groups and
 * by scrolling. Most tests build a small tree of rectangles, change a few properties, then compare
 * positions and sizes with numbers worked out by hand. Rectangle coordinates run y up from the
 * pivot, while the layout group expectations run y down from the parent's top-left corner, so a
 * helper converts between the two. Results are read after a direct call such as a sync or forced
 * rebuild where one is needed, and one test runs whole frames instead to show that layout also
 * happens there.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {
class LayoutTest : public EngineTest {
protected:
    // The anchors stay at their defaults, which coincide at the parent's centre, so the size delta
    // is the actual size until a test spreads the anchors.
    static RectTransform* MakeRect(const char* name, Transform* parent, Vector2 size) {
        GameObject* go = CreateGameObject(name, parent);
        auto* rt = go->AddComponent<RectTransform>();
        rt->setSizeDelta(size);
        return rt;
    }
    // Top-left corners of the children in the parent's top-left based space (y down), as layouts think.
    static std::vector<Vector2> TopLefts(RectTransform* parent) {
        std::vector<Vector2> out;
        Rect pr = parent->rect();
        for (Transform* ch : parent->transform()->children()) {
            // Inactive children are left out here just as the groups skip them, so expected lists
            // hold active children only.
            if (!ch->gameObject()->activeSelf()) continue;
            auto* rt = ch->gameObject()->GetComponent<RectTransform>();
            Rect r = rt->rect();
            Vector3 lp = ch->localPosition();
            // For a 40 x 30 child at (-120, 80) in a 300 x 200 parent, both with centre pivots, x
            // is -120 - 20 + 150 = 10 and y is 100 - (80 - 15 + 30) = 5.
            out.push_back({lp.x + r.x - pr.x, (pr.y + pr.height) - (lp.y + r.y + r.height)});
        }
        return out;
    }
};
}  // namespace

TEST_F(LayoutTest, RectFollowsAnchorsPivotAndParent) {
    RectTransform* parent = MakeRect("P", nullptr, {400, 200});
    RectTransform* child = MakeRect("C", parent->transform(), {0, 0});
    struct Case {
        const char* name;
        Vector2 aMin, aMax, pivot, sizeDelta, anchored;
        Vector2 size, localPos;
    };
    // The parent spans -200..200 by -100..100 around its pivot. The top-left case starts at (-200,
    // 100) and adds (10, -5) to reach (-190, 95). With stretched anchors the size delta is added
    // to the parent's size, so -20 gives 400 - 20 = 380 and 200 - 20 = 180.
    const std::vector<Case> cases = {
        {"centre anchor, centre pivot", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {50, 20}, {10, 5}, {50, 20}, {10, 5}},
        {"top-left anchor, top-left pivot", {0, 1}, {0, 1}, {0, 1}, {50, 20}, {10, -5}, {50, 20}, {-190, 95}},
        {"stretch with 10 margins", {0, 0}, {1, 1}, {.5f, .5f}, {-20, -20}, {0, 0}, {380, 180}, {0, 0}},
        {"stretch across the bottom", {0, 0}, {1, 0}, {.5f, 0}, {0, 30}, {0, 0}, {400, 30}, {0, -100}},
        {"right-edge pivot", {1, .5f}, {1, .5f}, {1, .5f}, {60, 60}, {-10, 0}, {60, 60}, {190, 0}},
    };
    // One child serves all cases, so each pass must set all five properties or it would inherit
    // values from the case before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        child->setAnchorMin(c.aMin);
        child->setAnchorMax(c.aMax);
        child->setPivot(c.pivot);
        child->setSizeDelta(c.sizeDelta);
        child->setAnchoredPosition(c.anchored);
        EXPECT_EQ(child->size(), c.size);
        EXPECT_EQ(Vector2(child->transform()->localPosition()), c.localPos);
    }
    // Offsets: a stretched child with 10 left/bottom and 20 right/top margins.
    child->setAnchorMin({0, 0});
    child->setAnchorMax({1, 1});
    child->setPivot({.5f, .5f});
    // Offsets are measured from the anchor corners: the lower-left one for the minimum, the
    // upper-right one for the maximum. The margins leave 400 - 10 - 20 = 370 by 200 - 10 - 20 =
    // 170.
    child->setOffsetMin({10, 10});
    child->setOffsetMax({-20, -20});
    EXPECT_EQ(child->size(), (Vector2{370, 170}));
    EXPECT_EQ(child->offsetMin(), (Vector2{10, 10}));
    EXPECT_EQ(child->offsetMax(), (Vector2{-20, -20}));
    // Index 0 is the lower-left corner, (-200 + 10, -100 + 10), and index 2 the upper-right one,
    // (200 - 20, 100 - 20). The parent has no parent of its own and sits at the origin, so its
    // local numbers are also world numbers.
    auto corners = child->GetWorldCorners();
    EXPECT_EQ(Vector2(corners[0]), (Vector2{-190, -90}));
    EXPECT_EQ(Vector2(corners[2]), (Vector2{180, 80}));
}

TEST_F(LayoutTest, AnchoredChildFollowsParentResizeAndTransformMoves) {
    RectTransform* parent = MakeRect("P", nullptr, {400, 200});
    RectTransform* corner = MakeRect("C", parent->transform(), {20, 20});
    corner->setAnchorMin({1, 1});
    corner->setAnchorMax({1, 1});
    corner->setAnchoredPosition({-10, -10});
    parent->setSizeDelta({800, 400});
    // Only the parent was resized, so the child is synced before its transform is read. The
    // parent's corner is now at (400, 200), and the offset of (-10, -10) gives (390, 190).
    corner->Sync();
    EXPECT_EQ(Vector2(corner->transform()->localPosition()), (Vector2{390, 190})) << "stays in the top-right corner";
    // A tween moves the transform: the anchored position follows.
    corner->transform()->setLocalPosition({300, 100, 0});
    EXPECT_EQ(corner->anchoredPosition(), (Vector2{-100, -100}));
}

TEST_F(LayoutTest, CanvasScalerMatchesWidthOrHeight) {
    struct Case {
        Vector2 screen, reference;
        float match, factor;
    };
    // Match 0 takes the width ratio and match 1 the height ratio. In between, the ratios blend
    // geometrically: for 2560 x 1080 they are 4/3 and 1, and halfway gives the square root of 4/3,
    // about 1.1547, where a plain average would give 1.1667.
    const std::vector<Case> cases = {
        {{1920, 1080}, {1920, 1080}, 0, 1},   {{1280, 720}, {1920, 1080}, 0, 2.f / 3},
        {{1280, 720}, {1920, 1080}, 1, 2.f / 3}, {{2560, 1080}, {1920, 1080}, 0, 4.f / 3},
        {{2560, 1080}, {1920, 1080}, 1, 1},   {{2560, 1080}, {1920, 1080}, .5f, 1.1547005f},
        {{1080, 1920}, {1920, 1080}, 0, .5625f},
    };
    CanvasScaler s;
    for (const auto& c : cases) {
        s.referenceResolution = c.reference;
        s.matchWidthOrHeight = c.match;
        EXPECT_NEAR(s.ComputeScaleFactor(c.screen), c.factor, 1e-5) << c.screen.x << "x" << c.screen.y << " m" << c.match;
    }
    // In this mode the configured factor comes back whatever the screen size; the reference
    // resolution and match left over from the loop play no part.
    s.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    s.scaleFactor = 2;
    EXPECT_FLOAT_EQ(s.ComputeScaleFactor({100, 100}), 2);
}

TEST_F(LayoutTest, SafeAreaAnchors) {
    // The area is x, y, width, height in pixels with y counted from the bottom, so the strip cut
    // off is 40 pixels at the left, 40 at the right and 20 at the top.
    Screen::SetSafeArea({40, 0, 1200, 700});
    RectTransform* canvas = MakeRect("Canvas", nullptr, {1280, 720});
    RectTransform* panel = MakeRect("Safe", canvas->transform(), {0, 0});
    // The fit is expressed in anchors, as fractions of the screen, so with a zero size delta the
    // panel measures exactly the safe area: (1240 - 40) / 1280 of 1280 is 1200.
    panel->FitToSafeArea();
    EXPECT_FLOAT_EQ(panel->anchorMin().x, 40.f / 1280);
    EXPECT_FLOAT_EQ(panel->anchorMax().y, 700.f / 720);
    EXPECT_NEAR(panel->size().x, 1200, 1e-3);
    EXPECT_NEAR(panel->size().y, 700, 1e-3);
    EXPECT_NEAR(panel->GetWorldCorners()[0].x, 40 - 640, 1e-3);
}

TEST_F(LayoutTest, GroupsPlaceActiveChildrenInSiblingOrder) {
    struct Case {
        const char* name;
        std::function<void(GameObject*)> setup;
        std::vector<Vector2> expect;
    };
    // Parent 300 x 200; children 40 x 30, 50 x 20, (inactive), 30 x 30.
    const std::vector<Case> cases = {
        {"horizontal with padding and spacing",
         [](GameObject* go) {
             // Padding is ordered left, right, top, bottom. The x positions are 10, then 10 + 40 +
             // 4 = 54, then 54 + 50 + 4 = 108.
             auto* g = go->AddComponent<HorizontalLayoutGroup>();
             g->padding = {10, 0, 5, 0};
             g->spacing = 4;
         },
         {{10, 5}, {54, 5}, {108, 5}}},
        {"horizontal centred",
         [](GameObject* go) {
             // The row is 40 + 50 + 30 = 120 wide, so it starts at (300 - 120) / 2 = 90. Each
             // child is centred in height by itself: 85 for the 30 high ones, 90 for the 20 high
             // one.
             auto* g = go->AddComponent<HorizontalLayoutGroup>();
             g->childAlignment = TextAnchor::MiddleCenter;
         },
         {{90, 85}, {130, 90}, {180, 85}}},
        {"vertical with padding and spacing",
         [](GameObject* go) {
             // Down the column: 7, then 7 + 30 + 2 = 39, then 39 + 20 + 2 = 61.
             auto* g = go->AddComponent<VerticalLayoutGroup>();
             g->padding = {3, 0, 7, 0};
             g->spacing = 2;
         },
         {{3, 7}, {3, 39}, {3, 61}}},
        {"vertical right-aligned",
         [](GameObject* go) { go->AddComponent<VerticalLayoutGroup>()->childAlignment = TextAnchor::UpperRight; },
         {{260, 0}, {250, 30}, {270, 50}}},
        {"grid of two columns",
         [](GameObject* go) {
             // The cell size replaces the children's own sizes when stepping: the second column
             // starts at 10 + 60 + 5 = 75, and the third child wraps to 20 + 40 + 6 = 66.
             auto* g = go->AddComponent<GridLayoutGroup>();
             g->cellSize = {60, 40};
             g->spacing = {5, 6};
             g->padding = {10, 0, 20, 0};
             g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
             g->constraintCount = 2;
         },
         {{10, 20}, {75, 20}, {10, 66}}},
        {"flexible grid fills the width",
         [](GameObject* go) {
             // With no column count set, as many cells as fit go in a row: 300 / 100 = 3, so
             // nothing wraps.
             auto* g = go->AddComponent<GridLayoutGroup>();
             g->cellSize = {100, 50};
             g->spacing = {0, 0};
         },
         {{0, 0}, {100, 0}, {200, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App::Reset();
        RectTransform* parent = MakeRect("P", nullptr, {300, 200});
        MakeRect("A", parent->transform(), {40, 30});
        MakeRect("B", parent->transform(), {50, 20});
        // Placed between B and C on purpose: if the group counted it, C would be pushed along by
        // its 99 units.
        MakeRect("Hidden", parent->transform(), {99, 99})->gameObject()->SetActive(false);
        MakeRect("C", parent->transform(), {30, 30});
        c.setup(parent->gameObject());
        // Rebuilds at once, so the positions can be read without running a frame.
        LayoutRebuilder::ForceRebuildLayoutImmediate(parent);
        EXPECT_EQ(TopLefts(parent), c.expect);
    }
}

TEST_F(LayoutTest, LayoutRunsEveryFrameAndFitsContent) {
    RectTransform* root = MakeRect("World", nullptr, {500, 500});
    root->gameObject()->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    RectTransform* list = MakeRect("List", root->transform(), {200, 10});
    auto* g = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    g->spacing = 10;
    g->padding = {0, 0, 5, 5};
    auto* fit = list->gameObject()->AddComponent<ContentSizeFitter>();
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    MakeRect("A", list->transform(), {200, 50});
    // No rebuild is forced here; the frame itself must lay out the list and fit it. The height
    // becomes 5 + 50 + 5 = 60, replacing the initial 10, and with the second child 5 + 50 + 10 +
    // 50 + 5 = 120.
    app().RunFrames(1);
    EXPECT_FLOAT_EQ(list->size().y, 60);
    MakeRect("B", list->transform(), {200, 50});
    app().RunFrames(1);
    EXPECT_FLOAT_EQ(list->size().y, 120);
}

TEST_F(LayoutTest, ScrollViewMovesContentByWheelWithinBounds) {
    RectTransform* view = MakeRect("View", nullptr, {200, 100});
    RectTransform* content = MakeRect("Content", view->transform(), {200, 400});
    content->setAnchorMin({0, 1});
    content->setAnchorMax({1, 1});
    content->setPivot({.5f, 1});
    // The anchors now stretch across the view, so the width delta must go back to 0; the 200 set
    // at creation would make the content 400 wide.
    content->setSizeDelta({0, 400});
    content->setAnchoredPosition({0, 0});
    auto* sr = view->gameObject()->AddComponent<ScrollRect>();
    // Content of 400 in a view of 100 can travel 300. With anchors and pivot at the top edge, an
    // anchored y of 0 shows the top and 300 the bottom, while the normalized position runs the
    // other way, from 1 to 0.
    sr->content = content;
    sr->scrollSensitivity = 50;
    EXPECT_FLOAT_EQ(sr->verticalNormalizedPosition(), 1) << "starts at the top";
    PointerEventData e;
    e.scrollDelta = {0, -1};  // wheel down
    sr->OnScroll(e);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 50);
    EXPECT_NEAR(sr->verticalNormalizedPosition(), 1 - 50.f / 300, 1e-5);
    // Unclamped, this would move the content by 100 * 50 = 5000 units.
    e.scrollDelta = {0, -100};
    sr->OnScroll(e);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 300) << "clamped at the bottom";
    EXPECT_NEAR(sr->verticalNormalizedPosition(), 0, 1e-5);
    // Half of the 300 travel is 150. The scroll that follows would go to 150 - 500 = -350 and
    // stops at 0.
    sr->setVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 150);
    e.scrollDelta = {0, 10};
    sr->OnScroll(e);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0) << "clamped at the top";
}
