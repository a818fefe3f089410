#pragma once
// Overlap tests of the trigger physics: exact for circles and turned boxes, at rest or moving.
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

inline float SegmentPointDistSq(Vector2 a, Vector2 b, Vector2 p) {
    Vector2 ab = b - a;
    float len = Dot(ab, ab);
    float t = len > 0 ? std::clamp(Dot(p - a, ab) / len, 0.f, 1.f) : 0.f;
    Vector2 d = a + ab * t - p;
    return Dot(d, d);
}

// Distance from a point to a centred box of half extents h (0 inside).
inline float PointBoxDistSq(Vector2 p, Vector2 h) {
    float dx = std::max(std::fabs(p.x) - h.x, 0.f), dy = std::max(std::fabs(p.y) - h.y, 0.f);
    return dx * dx + dy * dy;
}

inline bool SegmentHitsBox(Vector2 p0, Vector2 p1, Vector2 h) {
    float tmin = 0, tmax = 1;
    const float o[2] = {p0.x, p0.y}, d[2] = {p1.x - p0.x, p1.y - p0.y}, e[2] = {h.x, h.y};
    for (int i = 0; i < 2; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            if (std::fabs(o[i]) > e[i]) return false;
            continue;
        }
        float t1 = (-e[i] - o[i]) / d[i], t2 = (e[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    return true;
}

inline Vector2 ToLocal(const Shape& box, Vector2 world) {
    Vector2 d = world - box.center;
    return {Dot(d, box.axisX), Dot(d, box.axisY)};
}

// A circle of radius r moving from c0 by d against a box at rest.
inline bool CircleSweepBox(Vector2 c0, Vector2 d, float r, const Shape& box) {
    Vector2 p0 = ToLocal(box, c0);
    if (d.x == 0 && d.y == 0) return PointBoxDistSq(p0, box.half) <= r * r;
    Vector2 p1 = p0 + Vector2{Dot(d, box.axisX), Dot(d, box.axisY)};
    if (SegmentHitsBox(p0, p1, box.half)) return true;
    float r2 = r * r;
    if (PointBoxDistSq(p0, box.half) <= r2 || PointBoxDistSq(p1, box.half) <= r2) return true;
    // Otherwise the closest approach is at a corner of the box.
    for (float sx : {-1.f, 1.f})
        for (float sy : {-1.f, 1.f})
            if (SegmentPointDistSq(p0, p1, {sx * box.half.x, sy * box.half.y}) <= r2) return true;
    return false;
}

inline float BoxRadiusOn(const Shape& b, Vector2 n) {
    return b.half.x * std::fabs(Dot(b.axisX, n)) + b.half.y * std::fabs(Dot(b.axisY, n));
}

// True when the projections on n of box a swept along d and box b at rest do not meet.
inline bool SeparatedOn(Vector2 n, const Shape& a, Vector2 d, const Shape& b) {
    float ca = Dot(a.center, n), ra = BoxRadiusOn(a, n), dd = Dot(d, n);
    float aLo = ca - ra + std::min(0.f, dd), aHi = ca + ra + std::max(0.f, dd);
    float cb = Dot(b.center, n), rb = BoxRadiusOn(b, n);
    return aHi < cb - rb || cb + rb < aLo;
}

// Separating axes of the box swept along d (its hull) against a box at rest.
inline bool BoxSweepBox(const Shape& a, Vector2 d, const Shape& b) {
    if (SeparatedOn(a.axisX, a, d, b) || SeparatedOn(a.axisY, a, d, b) || SeparatedOn(b.axisX, a, d, b) ||
        SeparatedOn(b.axisY, a, d, b))
        return false;
    return (d.x == 0 && d.y == 0) || !SeparatedOn({-d.y, d.x}, a, d, b);
}

// Shape a moves by d over the step while b stands still; true when they meet at any moment.
inline bool SweptOverlap(const Shape& a, Vector2 d, const Shape& b) {
    if (a.kind == Shape::Circle && b.kind == Shape::Circle) {
        float r = a.radius + b.radius;
        return SegmentPointDistSq(a.center, a.center + d, b.center) <= r * r;
    }
    if (a.kind == Shape::Circle) return CircleSweepBox(a.center, d, a.radius, b);
    if (b.kind == Shape::Circle) return CircleSweepBox(b.center, -d, b.radius, a);
    return BoxSweepBox(a, d, b);
}

inline bool ContainsPoint(const Shape& s, Vector2 p) {
    if (s.kind == Shape::Circle) {
        Vector2 d = p - s.center;
        return Dot(d, d) <= s.radius * s.radius;
    }
    return PointBoxDistSq(ToLocal(s, p), s.half) <= 0;
}

}  // namespace engine::shape
