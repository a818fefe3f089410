#pragma once
#include <array>

#include "engine/core/GameObject.h"

namespace engine {

// The UI rectangle of an object, laid out inside its parent's rectangle. The object's Transform
// stays the truth for the position: anchoredPosition reads and writes its local position, so
// tweens of the transform and the anchors agree. Sizes are in the parent's local units.
class RectTransform : public Component {
public:
    RectTransform();
    ~RectTransform() override;
    void Fields(FieldVisitor& v) override;

    // Changing anchors, pivot or size keeps the anchored position, as a designer expects.
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(Vector2 v);
    void setAnchorMax(Vector2 v);
    void setPivot(Vector2 v);
    void setSizeDelta(Vector2 v);

    // The rectangle in local space, relative to the pivot.
    Rect rect() const;
    Vector2 size() const { Rect r = rect(); return {r.width, r.height}; }
    Vector2 anchoredPosition() const;
    void setAnchoredPosition(Vector2 p);
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void setOffsetMin(Vector2 v);
    void setOffsetMax(Vector2 v);
    enum class Axis { Horizontal = 0, Vertical = 1 };
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    RectTransform* parentRect() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // Is a world point inside the rectangle (the object's scale and rotation included)?
    bool ContainsWorldPoint(Vector2 world) const;
    // Anchors onto the screen's safe area, for a rectangle that fills its screen canvas.
    void FitToSafeArea();

    // Brings the transform in line with the anchors: a moved transform (a tween) moves the
    // anchored position; a resized parent moves the transform. Runs before layout and raycasts.
    void Sync() const;
    static void SyncAll();
    // Syncs the rectangles that changed since the last pass: moved, resized, re-anchored, moved to
    // another parent, new, or below one of those. The frame runs it before pointer events and layout.
    static void SyncDirty();

protected:
    void Attached() override;

private:
    friend class Transform;
    friend class GameObject;
    Vector2 AnchorReference() const;  // in the parent's local space
    void WriteLocal() const;
    void MarkDirty() const;  // this one syncs at the next pass
    // Anchors, pivot or size: keeps the anchored position, then lays out what depends on it.
    void SetShape(Vector2 RectTransform::*field, Vector2 v);
    void Reshaped();         // its rectangle changed: this and every rectangle below it sync, layouts look again
    mutable RectTransform* parent_ = nullptr;  // the parent's rectangle as of parentStamp_
    mutable uint64_t parentStamp_ = 0;
    mutable bool queued_ = false;
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    mutable Vector2 anchored_;
    mutable Vector3 lastLocal_;
    mutable bool synced_ = false;
    // The anchored position applied on the first sync: the template's, else the origin of the anchors.
    bool hasPending_ = true;
    bool pendingFromTemplate_ = false;
    Vector2 pending_;
    friend class AnchoredPositionIO;
};

}  // namespace engine
