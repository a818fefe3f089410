#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

class PhysicsSystem;

// A moving body: each physics step moves its object by velocity × step, swept so fast bodies
// cannot pass through a trigger between two steps. No gravity and no contact response.
class Rigidbody2D final : public Component {
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float mass = 1;
    // Kept for templates; the engine has no gravity.
    float gravityScale = 1;
    // A body that is not simulated neither moves nor takes part in overlaps.
    bool simulated = true;
    Vector2 velocity{};

    // Impulse changes velocity at once by force / mass; Force acts over the next step.
    // Only dynamic bodies respond to forces.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    Vector2 position() const;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    Vector2 pendingForce_{};
    Vector2 stepMove_{};  // how far the last step moved it
    bool registered_ = false;
};

}  // namespace engine
