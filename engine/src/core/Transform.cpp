/*
 * Implements the transform tree. Each node stores position, rotation and scale relative to its
 * parent, and world values are worked out through the parent chain on each call. Rotation is a
 * single angle in degrees that turns x and y and leaves z alone. A node's parent pointer and the
 * parent's child list must change together, and the order of that list is the sibling order.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
// Positive angles turn counter-clockwise with y up: (1, 0) turned by 90 becomes (0, 1).
Vector3 Rotate(Vector3 v, float deg) {
    float r = deg * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsChildOf(this)) return;  // no cycles
    // World values depend on the parent chain, so they are read before the links change.
    Vector3 wp = position();
    float wr = rotation();
    Vector3 ws = lossyScale();
    bool wasActive = gameObject_->activeInHierarchy();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    Transform* old = parent_;
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    RectTopologyChanged();
    if (rect_) {
        // Both child lists have changed, so the old and the new parent are each told.
        if (old) RectChildrenChanged(old);
        if (parent_) RectChildrenChanged(parent_);
    }
    // Without this the local values stay and the object moves with its new parent. A world scale
    // of 6 under a parent scale of 3 becomes a local 2; where the parent's scale is 0 the world
    // value is kept, to avoid dividing by zero.
    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3{1, 1, 1};
        localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z};
    }
    // Comes last, when links and local values are final, and passes the active state from before
    // the move for comparison.
    gameObject_->OnParentChanged(wasActive);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // The index counts places after this child was taken out: in a, b, c, moving a to 1 gives b,
    // a, c. Values out of range go to the nearest end.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
    if (rect_) RectChildrenChanged(parent_);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// Follows names one level at a time, as in "a/b"; an empty path gives this transform. The first
// child with a matching name is taken with no turning back, so if only a second "a" holds "b", the
// result is null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* ch : cur->children_)
            if (ch->gameObject_->name == part) { next = ch; break; }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// A transform counts as its own child here, and SetParent's cycle check includes that case.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

// Scale, then rotate, then move, level by level up to the root. With scale 2, rotation 90 and
// position (5, 0), local (1, 0) goes to (2, 0), (0, 2) and then (5, 2).
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = Rotate(Vector3::Scale(local, localScale_), localRotation_) + localPosition_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse, starting at the root. An axis scaled to 0 has no inverse and
// gives 0.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = Rotate(p - localPosition_, -localRotation_);
    return {localScale_.x != 0 ? p.x / localScale_.x : 0, localScale_.y != 0 ? p.y / localScale_.y : 0,
            localScale_.z != 0 ? p.z / localScale_.z : 0};
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::setPosition(Vector3 world) { setLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world); }

float Transform::rotation() const { return localRotation_ + (parent_ ? parent_->rotation() : 0.f); }

void Transform::setRotation(float worldDeg) { localRotation_ = worldDeg - (parent_ ? parent_->rotation() : 0.f); }

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::right() const { return Rotate({1, 0, 0}, rotation()); }
Vector3 Transform::up() const { return Rotate({0, 1, 0}, rotation()); }

}  // namespace engine
