/*
 * Keeps each rectangle's anchored position and its transform's local position in step. Sync
 * decides which of the two changed and WriteLocal writes the result to the transform. Shape
 * changes go on to Reshaped, which queues the rectangle and those below it and marks the layout
 * groups concerned; SyncDirty later works off that queue. A global counter tells cached parent
 * rectangles and the layout pass when the hierarchy has changed.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/render/Camera.h"
#include "render/LiveList.h"
#include "ui/LayoutDirty.h"

namespace engine {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

// Counts changes of parents and of rectangles coming and going: a cached parent rectangle is good
// while the count stands.
uint64_t g_topology = 1;
// The rectangles to sync at the next pass.
std::vector<const RectTransform*>& Dirty() {
    static std::vector<const RectTransform*> d;
    return d;
}
}  // namespace

void Transform::RectTopologyChanged() { ++g_topology; }
uint64_t layout::TopologyStamp() { return g_topology; }
void layout::TopologyChanged() { ++g_topology; }

void Transform::RectMoved() {
    // Needs rect_ to be set. Only the parent's group is told, as a move does not change the room
    // inside this rectangle.
    rect_->MarkDirty();
    if (parent_) layout::MarkGroupOn(parent_->gameObject());
}

void Transform::RectChildrenChanged(Transform* parent) { layout::MarkGroupOn(parent->gameObject()); }

// Templates and copies carry the anchored position; it lands once the hierarchy is in place.
class AnchoredPositionIO final : public FieldIO {
public:
    explicit AnchoredPositionIO(RectTransform& rt) : rt_(rt) {}
    FieldValue Read() const override {
        // Until a written position has landed, the pending one is the true value, so a copy taken
        // early still gets it.
        return FieldTraits<Vector2>::To(rt_.hasPending_ ? rt_.pending_ : rt_.anchoredPosition());
    }
    bool Write(const FieldValue& v) override {
        Vector2 p;
        if (!FieldTraits<Vector2>::From(v, p)) return false;
        rt_.pending_ = p;
        rt_.hasPending_ = true;
        // Marks the value as a written one, which Sync prefers to whatever position the transform
        // has by then.
        rt_.pendingFromTemplate_ = true;
        rt_.synced_ = false;
        rt_.MarkDirty();
        return true;
    }
    FieldType Type() const override { return FieldTypeOf<Vector2>(); }

private:
    RectTransform& rt_;
};

RectTransform::RectTransform() { LiveList<RectTransform>::Add(this); }
RectTransform::~RectTransform() {
    LiveList<RectTransform>::Remove(this);
    // The queue holds plain pointers, so an entry left behind would dangle.
    if (queued_) std::erase(Dirty(), this);
    if (Transform* t = transform(); t && t->rect_ == this) t->rect_ = nullptr;
    ++g_topology;
}

void RectTransform::Attached() {
    Transform* t = transform();
    // If the transform already has a rectangle, that one stays in charge.
    if (!t->rect_) t->rect_ = this;
    ++g_topology;
    // New: it takes its place at the next pass; rectangles already below it now have a parent rectangle.
    Reshaped();
}

void RectTransform::MarkDirty() const {
    // The flag keeps a rectangle in the queue at most once without searching it.
    if (queued_) return;
    queued_ = true;
    Dirty().push_back(this);
}

// Children are placed relative to this rectangle, so the change runs down the tree. It stops at a
// child without a rectangle, just as parentRect looks no further than the direct parent.
void RectTransform::Reshaped() {
    MarkDirty();
    layout::MarkGroupOn(gameObject());
    if (Transform* p = transform()->parent()) layout::MarkGroupOn(p->gameObject());
    for (Transform* ch : transform()->children())
        if (ch->rect_) ch->rect_->Reshaped();
}

void RectTransform::SyncDirty() {
    auto& dirty = Dirty();
    if (dirty.empty()) return;
    std::vector<const RectTransform*> now;
    // Swapped out first, since a Sync may mark layouts or rectangles again; new entries go to the
    // emptied queue and do not disturb this loop.
    now.swap(dirty);
    for (const RectTransform* rt : now) rt->queued_ = false;
    // Parked templates are never laid out; a copy of one is new and comes on its own.
    for (const RectTransform* rt : now)
        if (rt->IsAlive() && rt->gameObject() && !rt->gameObject()->IsParked()) rt->Sync();
}

void RectTransform::Fields(FieldVisitor& v) {
    v("anchorMin", anchorMin_);
    v("anchorMax", anchorMax_);
    v("pivot", pivot_);
    v("sizeDelta", sizeDelta_);
    AnchoredPositionIO io(*this);
    v.Visit("anchoredPosition", io);
}

RectTransform* RectTransform::parentRect() const {
    // A missing parent rectangle is cached too, so null is a valid answer until the counter moves.
    if (parentStamp_ != g_topology) {
        Transform* p = transform()->parent();
        parent_ = p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
        parentStamp_ = g_topology;
    }
    return parent_;
}

// The size is the span between the anchors plus sizeDelta, with the origin at the pivot. Under a
// parent of 400 by 300, anchors (0, 0) to (1, 1), sizeDelta (-20, -20) and a centred pivot give
// 380 by 280 starting at (-190, -140).
Rect RectTransform::rect() const {
    Vector2 parentSize;
    if (RectTransform* p = parentRect()) parentSize = p->size();
    Vector2 s = Mul(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// The point that anchored positions are measured from, in the parent's space: between the anchors,
// at the fraction given by the pivot. With a parent from x -200 to 200, anchors 0 and 1 and pivot
// 0.25, it is at -100.
Vector2 RectTransform::AnchorReference() const {
    RectTransform* p = parentRect();
    if (!p) return {};
    Rect pr = p->rect();
    Vector2 lo{pr.x + anchorMin_.x * pr.width, pr.y + anchorMin_.y * pr.height};
    Vector2 hi{pr.x + anchorMax_.x * pr.width, pr.y + anchorMax_.y * pr.height};
    return lo + Mul(hi - lo, pivot_);
}

// A pending position wins first. Otherwise, if the transform is no longer where WriteLocal left
// it, code has moved it and the anchored position follows. If neither holds, the anchored position
// stands and the transform follows its parent. With the reference at 100 and anchored 20, local is
// 120; code moving it to 150 makes anchored 50, while a reference moving to 130 makes local 150.
void RectTransform::Sync() const {
    Transform* t = transform();
    if (!t) return;
    Vector3 lp = t->localPosition();
    Vector2 ref = AnchorReference();
    auto* self = const_cast<RectTransform*>(this);
    // The default sits at the anchors unless code already placed the transform.
    if (hasPending_ && (pendingFromTemplate_ || lp == Vector3{})) {
        anchored_ = pending_;
        self->hasPending_ = false;
    } else if (!synced_ || !(lp == lastLocal_)) {
        anchored_ = Vector2(lp) - ref;
    }
    // A default that lost to a position set by code is dropped as well, or it could win later.
    self->hasPending_ = false;
    synced_ = true;
    WriteLocal();
}

void RectTransform::WriteLocal() const {
    Transform* t = transform();
    Vector2 p = AnchorReference() + anchored_;
    Vector3 want{p.x, p.y, t->localPosition().z};
    // Not a move to sync again: this is where the rectangle puts it. A layout above still looks.
    if (!(want == t->localPosition())) {
        t->localPosition_ = want;
        if (Transform* up = t->parent()) layout::MarkGroupOn(up->gameObject());
    }
    // Remembered even when nothing moved, as the next Sync compares against it to notice moves
    // from outside.
    lastLocal_ = want;
}

void RectTransform::SyncAll() {
    for (RectTransform* rt : LiveList<RectTransform>::All())
        if (rt->IsAlive() && rt->gameObject() && !rt->gameObject()->IsParked()) rt->Sync();
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return anchored_;
}

void RectTransform::setAnchoredPosition(Vector2 p) {
    // Uses up any pending position first; left in place, it would overwrite p at the next Sync.
    Sync();
    anchored_ = p;
    WriteLocal();
}

void RectTransform::SetShape(Vector2 RectTransform::*field, Vector2 v) {
    // Outside moves must be measured against the old anchors and pivot, so this comes before the
    // field changes.
    Sync();
    // Setting the same value again marks nothing, which lets repeated layouts settle.
    if (v == this->*field) return;
    this->*field = v;
    WriteLocal();
    Reshaped();
}

void RectTransform::setAnchorMin(Vector2 v) { SetShape(&RectTransform::anchorMin_, v); }
void RectTransform::setAnchorMax(Vector2 v) { SetShape(&RectTransform::anchorMax_, v); }
void RectTransform::setPivot(Vector2 v) { SetShape(&RectTransform::pivot_, v); }
void RectTransform::setSizeDelta(Vector2 v) { SetShape(&RectTransform::sizeDelta_, v); }

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta_, pivot_); }
Vector2 RectTransform::offsetMax() const { return anchoredPosition() + Mul(sizeDelta_, Vector2{1, 1} - pivot_); }

// Moves the lower left corner and keeps the upper right one. With width 100, a centred pivot and
// anchored x 0, going from -50 to -30 makes the width 80 and anchored x 10, so the right edge
// stays at 50.
void RectTransform::setOffsetMin(Vector2 v) {
    Vector2 offset = v - offsetMin();
    Sync();
    sizeDelta_ -= offset;
    anchored_ += Mul(offset, Vector2{1, 1} - pivot_);
    WriteLocal();
    if (offset != Vector2{}) Reshaped();
}

void RectTransform::setOffsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    Sync();
    sizeDelta_ += offset;
    // The mirror case: the position moves by the pivot's share, which keeps the lower left corner
    // in place.
    anchored_ += Mul(offset, pivot_);
    WriteLocal();
    if (offset != Vector2{}) Reshaped();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float s) {
    Vector2 parentSize;
    if (RectTransform* p = parentRect()) parentSize = p->size();
    Vector2 d = sizeDelta_;
    // The anchors already supply part of the size: under a parent 400 wide, anchors 0.25 and 0.75
    // give 200, so a size of 260 needs a sizeDelta of 60.
    if (axis == Axis::Horizontal) d.x = s - parentSize.x * (anchorMax_.x - anchorMin_.x);
    else d.y = s - parentSize.y * (anchorMax_.y - anchorMin_.y);
    setSizeDelta(d);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    Sync();
    Rect r = rect();
    Transform* t = transform();
    // In the rectangle's own axes the order is lower left, upper left, upper right, lower right.
    return {t->TransformPoint({r.x, r.y}), t->TransformPoint({r.x, r.y + r.height}),
            t->TransformPoint({r.x + r.width, r.y + r.height}), t->TransformPoint({r.x + r.width, r.y})};
}

bool RectTransform::ContainsWorldPoint(Vector2 world) const {
    Sync();
    // A rectangle scaled flat covers no area: the inverse below would fold every point onto it.
    Vector3 s = transform()->lossyScale();
    if (s.x == 0 || s.y == 0) return false;
    Vector3 local = transform()->InverseTransformPoint(Vector3(world.x, world.y, transform()->position().z));
    return rect().Contains(local);
}

void RectTransform::FitToSafeArea() {
    Rect safe = Screen::safeArea();
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (w <= 0 || h <= 0) return;
    Sync();
    // Screen pixels become fractions: a safe area from 50 to 950 on a width of 1000 gives anchors
    // 0.05 and 0.95. sizeDelta is kept, so it still adds to the result.
    anchorMin_ = {safe.x / w, safe.y / h};
    anchorMax_ = {(safe.x + safe.width) / w, (safe.y + safe.height) / h};
    WriteLocal();
    Reshaped();
}
ENGINE_REGISTER_COMPONENT(RectTransform);

}  // namespace engine
