#pragma once
// Contact tests of the trigger physics: exact for circles and turned boxes, at rest or moving,
// with the moment of first contact so a step can report its enters in the order they happen.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace engine::shape {

using Shape = Collider2D::Shape;

struct Pose {
    Vector2 point;   // the local point in world space
    float rotation;  // world degrees
    Vector2 scale;   // world scale
};

// One walk up the hierarchy instead of three (position, rotation and scale each walk it).
inline Pose WorldPose(const Transform* t, Vector2 local) {
    Pose p{local, 0, {1, 1}};
    for (; t; t = t->parent()) {
        Vector3 s = t->localScale();
        Vector2 q{p.point.x * s.x, p.point.y * s.y};
        if (float deg = t->localRotation(); deg != 0) {
            float r = deg * Mathf::Deg2Rad, c = std::cos(r), sn = std::sin(r);
            q = {q.x * c - q.y * sn, q.x * sn + q.y * c};
            p.rotation += deg;
        }
        Vector3 lp = t->localPosition();
        p.point = {q.x + lp.x, q.y + lp.y};
        p.scale = {p.scale.x * s.x, p.scale.y * s.y};
    }
    return p;
}

inline float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

// The moments, in fractions of a step, when two shapes overlap along their straight paths
// (unbounded: before 0 and after 1 too). Empty when lo > hi.
struct Span {
    float lo = -std::numeric_limits<float>::infinity(), hi = std::numeric_limits<float>::infinity();
    bool Empty() const { return lo > hi; }
    // They meet at some moment of the step.
    bool InStep() const { return !Empty() && lo <= 1 && hi >= 0; }
    float First() const { return std::max(lo, 0.f); }  // of a span in the step
    bool AtEnd() const { return !Empty() && lo <= 1 && hi >= 1; }
    static Span None() { return {1, 0}; }
};

// Narrows s to the moments when |gap + v·t| <= reach.
inline void Clip(Span& s, float gap, float reach, float v) {
    if (std::fabs(v) < 1e-12f) {
        if (std::fabs(gap) > reach) s = Span::None();
        return;
    }
    float t1 = (-reach - gap) / v, t2 = (reach - gap) / v;
    if (t1 > t2) std::swap(t1, t2);
    s.lo = std::max(s.lo, t1);
    s.hi = std::min(s.hi, t2);
}

// Distance from a point to a centred box of half extents h (0 inside).
inline float PointBoxDistSq(Vector2 p, Vector2 h) {
    float dx = std::max(std::fabs(p.x) - h.x, 0.f), dy = std::max(std::fabs(p.y) - h.y, 0.f);
    return dx * dx + dy * dy;
}

// A point moving from p by d per step inside a centred box of half extents h.
inline Span PointInBox(Vector2 p, Vector2 d, Vector2 h) {
    Span s;
    Clip(s, p.x, h.x, d.x);
    Clip(s, p.y, h.y, d.y);
    return s;
}

// A point moving from p by d per step within r of c.
inline Span PointInCircle(Vector2 p, Vector2 d, Vector2 c, float r) {
    Vector2 f = p - c;
    float outside = Dot(f, f) - r * r, a = Dot(d, d), b = Dot(f, d);  // b: half the linear term
    if (a == 0) return outside <= 0 ? Span{} : Span::None();
    float disc = b * b - a * outside;
    if (disc < 0) return Span::None();
    float root = std::sqrt(disc);
    return {(-b - root) / a, (-b + root) / a};
}

// Each test takes the shapes' centres apart, so a caller can test them where they stood without
// copying them.
inline Vector2 ToLocal(const Shape& box, Vector2 boxCenter, Vector2 world) {
    Vector2 d = world - boxCenter;
    return {Dot(d, box.axisX), Dot(d, box.axisY)};
}
inline Vector2 ToLocal(const Shape& box, Vector2 world) { return ToLocal(box, box.center, world); }

// A circle of radius r moving from c0 by d against a box at rest: the box grown by r, corners
// rounded, is two crossed boxes and four corner circles. It is convex, so the moments inside it
// run from the earliest entry into a piece to the latest exit from one.
inline Span CircleMeetsBox(Vector2 c0, Vector2 d, float r, const Shape& box, Vector2 boxCenter) {
    Vector2 p = ToLocal(box, boxCenter, c0), h = box.half, v{Dot(d, box.axisX), Dot(d, box.axisY)};
    Span all = Span::None();
    auto take = [&](Span s) {
        if (s.Empty()) return;
        all = all.Empty() ? s : Span{std::min(all.lo, s.lo), std::max(all.hi, s.hi)};
    };
    take(PointInBox(p, v, {h.x + r, h.y}));
    take(PointInBox(p, v, {h.x, h.y + r}));
    for (float sx : {-1.f, 1.f})
        for (float sy : {-1.f, 1.f}) take(PointInCircle(p, v, {sx * h.x, sy * h.y}, r));
    return all;
}

inline float BoxRadiusOn(const Shape& b, Vector2 n) {
    return b.half.x * std::fabs(Dot(b.axisX, n)) + b.half.y * std::fabs(Dot(b.axisY, n));
}

// Box a moving by d against box b at rest: they overlap when their projections overlap on all
// four box axes.
inline Span BoxMeetsBox(const Shape& a, Vector2 ac, Vector2 d, const Shape& b, Vector2 bc) {
    // Unturned boxes, the lane's usual case: the same sums as below with the zero terms left out.
    if (a.axisX.y == 0 && a.axisY.x == 0 && b.axisX.y == 0 && b.axisY.x == 0 && a.axisX.x == 1 && a.axisY.y == 1 &&
        b.axisX.x == 1 && b.axisY.y == 1) {
        Span s;
        Clip(s, ac.x - bc.x, a.half.x + b.half.x, d.x);
        if (!s.Empty()) Clip(s, ac.y - bc.y, a.half.y + b.half.y, d.y);
        return s;
    }
    const Vector2 axes[4] = {a.axisX, a.axisY, b.axisX, b.axisY};
    const int count = a.axisX == b.axisX ? 2 : 4;  // boxes turned alike share their axes
    Span s;
    for (int i = 0; i < count && !s.Empty(); ++i)
        Clip(s, Dot(ac - bc, axes[i]), BoxRadiusOn(a, axes[i]) + BoxRadiusOn(b, axes[i]), Dot(d, axes[i]));
    return s;
}

// Shape a, centred at ac, moves by d over the step while b, centred at bc, stands still: when
// they overlap.
inline Span Contact(const Shape& a, Vector2 ac, Vector2 d, const Shape& b, Vector2 bc) {
    if (a.kind == Shape::Circle && b.kind == Shape::Circle) return PointInCircle(ac, d, bc, a.radius + b.radius);
    if (a.kind == Shape::Circle) return CircleMeetsBox(ac, d, a.radius, b, bc);
    if (b.kind == Shape::Circle) return CircleMeetsBox(bc, -d, b.radius, a, ac);
    return BoxMeetsBox(a, ac, d, b, bc);
}
inline Span Contact(const Shape& a, Vector2 d, const Shape& b) { return Contact(a, a.center, d, b, b.center); }

// The two shapes overlap, centred at ac and bc.
inline bool Overlap(const Shape& a, Vector2 ac, const Shape& b, Vector2 bc) {
    if (a.kind == Shape::Circle && b.kind == Shape::Circle) {
        Vector2 f = ac - bc;
        float r = a.radius + b.radius;
        return Dot(f, f) <= r * r;
    }
    if (a.kind == Shape::Circle) return PointBoxDistSq(ToLocal(b, bc, ac), b.half) <= a.radius * a.radius;
    if (b.kind == Shape::Circle) return PointBoxDistSq(ToLocal(a, ac, bc), a.half) <= b.radius * b.radius;
    return !BoxMeetsBox(a, ac, {}, b, bc).Empty();
}
// The two shapes overlap as they stand.
inline bool Overlap(const Shape& a, const Shape& b) { return Overlap(a, a.center, b, b.center); }

inline bool ContainsPoint(const Shape& s, Vector2 p) {
    if (s.kind == Shape::Circle) {
        Vector2 d = p - s.center;
        return Dot(d, d) <= s.radius * s.radius;
    }
    return PointBoxDistSq(ToLocal(s, p), s.half) <= 0;
}

}  // namespace engine::shape
