/*
 * Shifts a content rectangle behind a viewport, by wheel input or by a normalised position, and
 * pulls it back when it would leave a gap. The scroll position is not stored but worked out afresh
 * from the two rectangles, which Bounds gives in the viewport's local space. The other methods
 * turn those rectangles into a change of the content's anchoredPosition.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

void ScrollRect::Fields(FieldVisitor& v) {
    v("content", content);
    v("viewport", viewport);
    v("horizontal", horizontal);
    v("vertical", vertical);
    v("scrollSensitivity", scrollSensitivity);
}

RectTransform* ScrollRect::view() const { return viewport ? viewport.get() : GetComponent<RectTransform>(); }

// Returns false if there is no content or no view, and callers must then leave both rectangles
// alone. Taking the extremes of the four corners gives rotated content its enclosing box.
bool ScrollRect::Bounds(Rect& contentR, Rect& viewR) const {
    RectTransform* v = view();
    if (!content || !v) return false;
    viewR = v->rect();
    auto corners = content->GetWorldCorners();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const auto& c : corners) {
        Vector3 p = v->transform()->InverseTransformPoint(c);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    contentR = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

Vector2 ScrollRect::normalizedPosition() const {
    Rect c, v;
    if (!Bounds(c, v)) return {};
    auto axis = [](float cMin, float cSize, float vMin, float vSize) {
        // 0 means the left or bottom edges meet, 1 the right or top ones. Content 300 wide
        // starting at -50 behind a view of 100 starting at 0 hides 200, which gives 50 / 200 =
        // 0.25.
        float hidden = cSize - vSize;
        if (hidden <= 0.001f) return vMin > cMin + 0.001f ? 1.f : 0.f;
        return (vMin - cMin) / hidden;
    };
    return {axis(c.x, c.width, v.x, v.width), axis(c.y, c.height, v.y, v.height)};
}

void ScrollRect::setNormalizedPosition(Vector2 n) {
    Rect c, v;
    if (!Bounds(c, v)) return;
    Vector2 move;
    // Wanted start minus present start. For the same sizes, 0.25 asks for a start of -50. An axis
    // whose content fits in the view is not moved.
    if (c.width > v.width) move.x = (v.x - Mathf::Clamp01(n.x) * (c.width - v.width)) - c.x;
    if (c.height > v.height) move.y = (v.y - Mathf::Clamp01(n.y) * (c.height - v.height)) - c.y;
    if (move == Vector2{}) return;
    content->setAnchoredPosition(content->anchoredPosition() + move);
    onValueChanged.Raise(normalizedPosition());
}

// Keeps the content covering the viewport; content smaller than the view sits at its top-left.
void ScrollRect::Clamp() {
    Rect c, v;
    if (!Bounds(c, v)) return;
    Vector2 move;
    // Content from 10 to 310 over a view from 0 to 100 moves by -10; content from -250 to 50 moves
    // by +50.
    if (c.width <= v.width) move.x = v.x - c.x;
    else if (c.x > v.x) move.x = v.x - c.x;
    else if (c.x + c.width < v.x + v.width) move.x = (v.x + v.width) - (c.x + c.width);
    if (c.height <= v.height) move.y = (v.y + v.height) - (c.y + c.height);
    else if (c.y > v.y) move.y = v.y - c.y;
    else if (c.y + c.height < v.y + v.height) move.y = (v.y + v.height) - (c.y + c.height);
    if (!horizontal) move.x = 0;
    if (!vertical) move.y = 0;
    if (move != Vector2{}) content->setAnchoredPosition(content->anchoredPosition() + move);
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!content) return;
    Vector2 d = e.scrollDelta;
    d.y = -d.y;  // a wheel step up moves the content down, showing what lies above
    if (vertical && !horizontal) {
        // With one axis enabled, the stronger of the two deltas drives it, so a sideways wheel
        // still scrolls a vertical list.
        if (std::fabs(d.x) > std::fabs(d.y)) d.y = d.x;
        d.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(d.y) > std::fabs(d.x)) d.x = d.y;
        d.y = 0;
    }
    if (!horizontal && !vertical) return;
    Vector2 before = normalizedPosition();
    content->setAnchoredPosition(content->anchoredPosition() + d * scrollSensitivity);
    Clamp();
    Vector2 after = normalizedPosition();
    // At the end of the range Clamp takes the whole step back, and listeners hear nothing.
    if (!(after == before)) onValueChanged.Raise(after);
}
ENGINE_REGISTER_COMPONENT(ScrollRect);

}  // namespace engine
