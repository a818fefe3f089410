#pragma once
// Contact tests of the trigger physics: exact for circles and turned boxes, at rest or moving,
// with the moment of first contact so a step can report its enters in the order they happen.
#include <algorithm>
#include <cmath>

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

// What the contact tests below return when the shapes never meet over the step.
constexpr float kNoContact = -1;

// Distance from a point to a centred box of half extents h (0 inside).
inline float PointBoxDistSq(Vector2 p, Vector2 h) {
    float dx = std::max(std::fabs(p.x) - h.x, 0.f), dy = std::max(std::fabs(p.y) - h.y, 0.f);
    return dx * dx + dy * dy;
}

// When a point moving from p by d over the step enters a centred box of half extents h.
inline float PointEntersBox(Vector2 p, Vector2 d, Vector2 h) {
    float tmin = 0, tmax = 1;
    const float o[2] = {p.x, p.y}, v[2] = {d.x, d.y}, e[2] = {h.x, h.y};
    for (int i = 0; i < 2; ++i) {
        if (std::fabs(v[i]) < 1e-12f) {
            if (std::fabs(o[i]) > e[i]) return kNoContact;
            continue;
        }
        float t1 = (-e[i] - o[i]) / v[i], t2 = (e[i] - o[i]) / v[i];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return kNoContact;
    }
    return tmin;
}

// When a point moving from p by d over the step comes within r of c.
inline float PointEntersCircle(Vector2 p, Vector2 d, Vector2 c, float r) {
    Vector2 f = p - c;
    float outside = Dot(f, f) - r * r;
    if (outside <= 0) return 0;
    float a = Dot(d, d), b = Dot(f, d);  // b: half the linear term
    if (a == 0 || b >= 0) return kNoContact;  // at rest, or moving away
    float disc = b * b - a * outside;
    if (disc < 0) return kNoContact;
    float t = (-b - std::sqrt(disc)) / a;
    return t <= 1 ? t : kNoContact;
}

inline Vector2 ToLocal(const Shape& box, Vector2 world) {
    Vector2 d = world - box.center;
    return {Dot(d, box.axisX), Dot(d, box.axisY)};
}

// A circle of radius r moving from c0 by d against a box at rest: the box grown by r, corners
// rounded, is two crossed boxes and four corner circles.
inline float CircleMeetsBox(Vector2 c0, Vector2 d, float r, const Shape& box) {
    Vector2 p = ToLocal(box, c0), h = box.half;
    if (PointBoxDistSq(p, h) <= r * r) return 0;
    Vector2 v{Dot(d, box.axisX), Dot(d, box.axisY)};
    float first = kNoContact;
    auto take = [&](float t) {
        if (t >= 0 && (first < 0 || t < first)) first = t;
    };
    take(PointEntersBox(p, v, {h.x + r, h.y}));
    take(PointEntersBox(p, v, {h.x, h.y + r}));
    for (float sx : {-1.f, 1.f})
        for (float sy : {-1.f, 1.f}) take(PointEntersCircle(p, v, {sx * h.x, sy * h.y}, r));
    return first;
}

inline float BoxRadiusOn(const Shape& b, Vector2 n) {
    return b.half.x * std::fabs(Dot(b.axisX, n)) + b.half.y * std::fabs(Dot(b.axisY, n));
}

// Box a moving by d against box b at rest: they overlap at a moment when their projections
// overlap on all four box axes, so the first contact is the latest entry over those axes.
inline float BoxMeetsBox(const Shape& a, Vector2 d, const Shape& b) {
    const Vector2 axes[4] = {a.axisX, a.axisY, b.axisX, b.axisY};
    const int count = a.axisX == b.axisX ? 2 : 4;  // boxes turned alike share their axes
    float tmin = 0, tmax = 1;
    for (int i = 0; i < count; ++i) {
        Vector2 n = axes[i];
        float gap = Dot(a.center - b.center, n), reach = BoxRadiusOn(a, n) + BoxRadiusOn(b, n), v = Dot(d, n);
        if (std::fabs(v) < 1e-12f) {
            if (std::fabs(gap) > reach) return kNoContact;
            continue;
        }
        float t1 = (-reach - gap) / v, t2 = (reach - gap) / v;
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return kNoContact;
    }
    return tmin;
}

// Shape a moves by d over the step while b stands still: the fraction of the step at which they
// first touch (0 when they start overlapping), or kNoContact.
inline float FirstContact(const Shape& a, Vector2 d, const Shape& b) {
    if (a.kind == Shape::Circle && b.kind == Shape::Circle) return PointEntersCircle(a.center, d, b.center, a.radius + b.radius);
    if (a.kind == Shape::Circle) return CircleMeetsBox(a.center, d, a.radius, b);
    if (b.kind == Shape::Circle) return CircleMeetsBox(b.center, -d, b.radius, a);
    return BoxMeetsBox(a, d, b);
}

inline bool Overlap(const Shape& a, const Shape& b) { return FirstContact(a, {}, b) >= 0; }

inline bool ContainsPoint(const Shape& s, Vector2 p) {
    if (s.kind == Shape::Circle) {
        Vector2 d = p - s.center;
        return Dot(d, d) <= s.radius * s.radius;
    }
    return PointBoxDistSq(ToLocal(s, p), s.half) <= 0;
}

}  // namespace engine::shape
