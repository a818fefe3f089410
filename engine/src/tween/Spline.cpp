/*
 * Walks a Catmull-Rom curve at even speed. The constructor samples the curve into a table of
 * running lengths, and At searches that table to turn a share of the length into a segment and its
 * parameter.
 */
#include "engine/tween/Spline.h"

#include <algorithm>

namespace engine {

namespace {
constexpr int kSamplesPerSegment = 24;  // enough for even speed over short flights
}

// The first and last points only shape the curve: five points give two segments, from points_[1]
// to points_[3].
SplinePath::SplinePath(std::vector<Vector3> points) : points_(std::move(points)) {
    if (points_.empty()) points_.push_back({});
    while (points_.size() < 4) points_.push_back(points_.back());
    size_t segments = points_.size() - 3;
    table_.reserve(segments * kSamplesPerSegment + 1);
    table_.push_back(0);
    Vector3 prev = points_[1];
    for (size_t s = 0; s < segments; ++s) {
        for (int i = 1; i <= kSamplesPerSegment; ++i) {
            Vector3 p = Segment(s, static_cast<float>(i) / kSamplesPerSegment);
            length_ += Vector3::Distance(prev, p);
            table_.push_back(length_);
            prev = p;
        }
    }
}

Vector3 SplinePath::Segment(size_t seg, float t) const {
    const Vector3& p0 = points_[seg];
    const Vector3& p1 = points_[seg + 1];
    const Vector3& p2 = points_[seg + 2];
    const Vector3& p3 = points_[seg + 3];
    float t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
}

Vector3 SplinePath::At(float u) const {
    // Written negated so that NaN also lands on the start.
    if (!(u > 0)) return points_[1];
    if (u >= 1) return points_[points_.size() - 2];  // ends exactly on the last point walked through
    size_t samples = table_.size() - 1;
    if (length_ <= 0) return points_[1];
    float want = u * length_;
    size_t i = static_cast<size_t>(std::upper_bound(table_.begin(), table_.end(), want) - table_.begin());
    // Rounding can bring want up to the last entry, where upper_bound returns the end.
    i = std::clamp<size_t>(i, 1, samples);
    float a = table_[i - 1], b = table_[i];
    float frac = b > a ? (want - a) / (b - a) : 0;
    // With i = 30 and frac = 0.5 this is 29.5 / 24 = 1.229: segment 1 at 0.229.
    float param = (static_cast<float>(i - 1) + frac) / kSamplesPerSegment;  // in segments
    size_t seg = std::min(static_cast<size_t>(param), points_.size() - 4);
    return Segment(seg, param - static_cast<float>(seg));
}

}  // namespace engine
