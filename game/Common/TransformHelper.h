#pragma once
// Small position helpers: jitter, a point part of the way, aiming.
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class TransformHelper {
public:
    // x and y moved by uniform draws in [-xshift, xshift] and [-yshift, yshift]; z kept.
    static engine::Vector3 Shift(engine::Vector3 point, float xshift, float yshift);
    // The point rate of the way from origin to otherPos; origin itself when the two coincide.
    static engine::Vector3 Middle(engine::Vector3 origin, engine::Vector3 otherPos, float rate);
    static engine::Vector2 Middle(engine::Vector2 origin, engine::Vector2 otherPos, float rate);
    // Turns the transform about z so that its right axis points at the target.
    static void Aim(engine::Transform* transform, engine::Vector3 target);
    static void Aim(engine::Transform* transform, const engine::GameObject* target);
};
