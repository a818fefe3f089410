/*
 * Checks how a rectangle's anchored position and its transform's local position are reconciled at
 * the first sync, for objects built from JSON and from code.
 */
#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"

using namespace engine;

class RectTemplateTest : public EngineTest {};

TEST_F(RectTemplateTest, AChildWithoutAnAnchoredPositionSitsAtItsAnchors) {
    GameObject* root = Resources::CreateFromJson(R"({"name": "Button", "components": [
        {"type": "RectTransform", "fields": {"pivot": [0.5, 0], "sizeDelta": [260, 64]}}],
      "children": [{"name": "Label", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}]}]})",
                                                 false);
    ASSERT_NE(root, nullptr);
    auto* label = root->transform()->Find("Label")->gameObject()->GetComponent<RectTransform>();
    RectTransform::SyncAll();
    // The parent's pivot is at its bottom, so its rectangle runs 0..64 and the stretched label's
    // centre is at 32. Keeping the untouched local position of 0 would give an anchored y of -32
    // instead.
    EXPECT_NEAR(label->transform()->localPosition().y, 32, 1e-4) << "the centre of a parent whose pivot is its bottom";
    EXPECT_EQ(label->anchoredPosition(), (Vector2{0, 0}));
}

TEST_F(RectTemplateTest, ATransformPlacedByCodeBeforeTheFirstSyncStays) {
    GameObject* parent = CreateGameObject("p");
    parent->AddComponent<RectTransform>()->setSizeDelta({100, 100});
    GameObject* child = CreateGameObject("c", parent->transform());
    auto* rt = child->AddComponent<RectTransform>();
    // Set before any sync has run, so the sync must derive the anchored position from it rather
    // than move the child back to its anchors. With centre anchors and pivots the two are equal.
    child->transform()->setLocalPosition({10, 20, 0});
    RectTransform::SyncAll();
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{10, 20}));
}
