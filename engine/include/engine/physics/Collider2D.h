#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

class Rigidbody2D;
class PhysicsSystem;

// A trigger shape. Overlaps are reported through OnTriggerEnter2D/OnTriggerExit2D on every component
// of both objects; pairs where neither collider is a trigger are ignored (there is no contact response).
class Collider2D : public Component {
public:
    Collider2D();

    bool isTrigger = false;
    Vector2 offset{};  // in the object's local space

    // The body this collider moves with: on its own object or the nearest parent; null when static.
    Rigidbody2D* attachedRigidbody() const;
    // True when the world point lies inside the shape as it stands now.
    bool OverlapPoint(Vector2 point) const;
    // Order of creation: enters of one step that touch at the same moment, and exits, are
    // reported in this order, so a seeded run repeats.
    uint64_t creationOrder() const { return order_; }

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // World-space shape, for the physics step and queries.
    struct Shape {
        enum Kind : uint8_t { Circle, Box } kind = Circle;
        Vector2 center{};
        float radius = 0;    // circle
        Vector2 half{};      // box half extents along its axes
        Vector2 axisX{1, 0}; // box axes (unit)
        Vector2 axisY{0, 1};
        bool operator==(const Shape&) const = default;
    };
    virtual Shape WorldShape() const = 0;

private:
    friend class PhysicsSystem;
    // How the physics step last saw this collider; a step retests only what changed.
    struct StepState {
        Shape shape;
        Vector2 move{};  // over the step
        const Rigidbody2D* body = nullptr;     // compared, never followed: it may be gone
        const Rigidbody2D* ownBody = nullptr;  // valid while bodyKnown
        int layer = 0;
        uint32_t sweepIndex = 0;  // its entry in the system's sweep order
        bool trigger = false;
        bool bodyKnown = false;  // ownBody holds the body of a root collider's object
        bool present = false;  // took part in the last step (not so while its body is not simulated)
        bool inSweep = false;  // listed in the system's sweep order
        bool changed = false;  // moved or changed in the current step
        bool unsettled = false;  // in a pair that only swept past in the last step
    };
    // One pair this collider is in, as of the last step.
    struct Link {
        Collider2D* other;
        uint64_t order;  // the other's creation order
        uint64_t seen;   // the system's step stamp when last found
        uint32_t back;   // where the other side's link to this one stands in its list
        bool heard;      // this collider was told of the enter
    };
    uint64_t order_;
    bool registered_ = false;  // taking part in the physics step (enabled and active)
    StepState step_;
    std::vector<Link> links_;  // in no order: a pair goes in constant time
};

class CircleCollider2D final : public Collider2D {
public:
    float radius = 0.5f;  // scaled by the larger of the object's x and y scale
    void Fields(FieldVisitor& v) override;
    Shape WorldShape() const override;
};

class BoxCollider2D final : public Collider2D {
public:
    Vector2 size{1, 1};  // scaled by the object's scale and turned with its rotation
    void Fields(FieldVisitor& v) override;
    Shape WorldShape() const override;
};

}  // namespace engine
