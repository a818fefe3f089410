#pragma once
#include "engine/core/Event.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// A scroll view: moves its content inside its viewport by the mouse wheel, kept within bounds.
// Normalized positions run 0 (left, bottom) to 1 (right, top).
class ScrollRect : public Component, public PointerHandler, public IScrollHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // this object's rectangle when not set
    bool horizontal = false;
    bool vertical = true;
    float scrollSensitivity = 20;  // content units per wheel step
    void Fields(FieldVisitor& v) override;
    PointerEvents HandledPointerEvents() const override { return PointerEvents::Scroll; }

    Event<Vector2> onValueChanged;

    Vector2 normalizedPosition() const;
    void setNormalizedPosition(Vector2 p);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setVerticalNormalizedPosition(float v) { setNormalizedPosition({normalizedPosition().x, v}); }
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void setHorizontalNormalizedPosition(float h) { setNormalizedPosition({h, normalizedPosition().y}); }

    // A wheel step up (positive y) shows what lies above.
    void OnScroll(PointerEventData& e) override;

private:
    RectTransform* view() const;
    // Content and viewport rectangles in the viewport's local space.
    bool Bounds(Rect& contentR, Rect& viewR) const;
    void Clamp();
};

}  // namespace engine
