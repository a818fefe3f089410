/*
 * Computes jittered and in-between points and turns transforms toward a target. Shift draws from
 * the shared game stream, so adding a call moves the rolls after it.
 */
#include "Common/TransformHelper.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/services/Random.h"

namespace {
// Closer than this the two points count as one.
constexpr float kSamePoint = 1e-5f;
}  // namespace

engine::Vector3 TransformHelper::Shift(engine::Vector3 point, float xshift, float yshift) {
    auto& random = engine::Random::Game();
    point.x += random.Range(-xshift, xshift);
    point.y += random.Range(-yshift, yshift);
    return point;
}

engine::Vector3 TransformHelper::Middle(engine::Vector3 origin, engine::Vector3 otherPos, float rate) {
    const engine::Vector3 dir = otherPos - origin;
    const float distance = dir.Magnitude();
    // Keeps the division below from dividing by zero.
    if (distance < kSamePoint) return origin;
    // The rate is not clamped: from x = 2 to x = 10, 0.25 gives 4 and 1.5 overshoots to 14.
    return origin + dir / distance * (rate * distance);
}

engine::Vector2 TransformHelper::Middle(engine::Vector2 origin, engine::Vector2 otherPos, float rate) {
    const engine::Vector2 dir = otherPos - origin;
    const float distance = dir.Magnitude();
    if (distance < kSamePoint) return origin;
    return origin + dir / distance * (rate * distance);
}

void TransformHelper::Aim(engine::Transform* transform, engine::Vector3 target) {
    if (!transform) return;
    const engine::Vector3 right = transform->right();
    const engine::Vector3 to = target - transform->position();
    const float cross = right.x * to.y - right.y * to.x;
    const float dot = right.x * to.x + right.y * to.y;
    // The signed turn from the right axis to the target, ignoring z: right (1, 0) and a target
    // straight above give 90. It is relative, so it is added to the current rotation.
    const float angle = std::atan2(cross, dot) * engine::Mathf::Rad2Deg;
    transform->setRotation(transform->rotation() + angle);
}

void TransformHelper::Aim(engine::Transform* transform, const engine::GameObject* target) {
    if (target) Aim(transform, target->transform()->position());
}
