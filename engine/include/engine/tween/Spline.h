#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A Catmull-Rom path. The first and last points only shape the ends: the path starts at the second
// point and ends at the one before last, passing through every point in between. Passing the first
// and last point twice (a, a, b, c, c) gives a path from a through b to c. Walked at even speed.
class SplinePath {
public:
    explicit SplinePath(std::vector<Vector3> points);  // at least 4 points; fewer are padded
    // The point a fraction u (clamped to 0..1) of the way along the path's length.
    Vector3 At(float u) const;
    float Length() const { return length_; }
    const std::vector<Vector3>& points() const { return points_; }

private:
    Vector3 Segment(size_t seg, float t) const;
    std::vector<Vector3> points_;
    std::vector<float> table_;  // cumulative length at each sample
    float length_ = 0;
};

}  // namespace engine
