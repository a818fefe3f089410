/*
 * Provides the circle and box colliders and the rigid body, and ties them to the running physics
 * system. Enabling a component registers it there and disabling takes it out. WorldShape turns a
 * collider's local fields into a world-space shape, which both the point tests and the physics
 * step use. Forces are only taken in here; the step is what moves bodies.
 */
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "ShapeMath.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CircleCollider2D);
ENGINE_REGISTER_COMPONENT(BoxCollider2D);
ENGINE_REGISTER_COMPONENT(Rigidbody2D);

namespace {
// Each collider takes the next number, so no two are equal. The physics system keeps its list
// sorted by it and finds a collider again by binary search, so it must not change while
// registered.
uint64_t g_nextColliderOrder = 0;
PhysicsSystem* Sim() { return PhysicsSystem::Running(); }
}  // namespace

// ---- Collider2D -----------------------------------------------------------------------------------
Collider2D::Collider2D() : order_(g_nextColliderOrder++) {}

Rigidbody2D* Collider2D::attachedRigidbody() const { return GetComponentInParent<Rigidbody2D>(); }

bool Collider2D::OverlapPoint(Vector2 point) const { return shape::ContainsPoint(WorldShape(), point); }

void Collider2D::Fields(FieldVisitor& v) {
    v("isTrigger", isTrigger);
    v("offset", offset);
}

void Collider2D::OnEnable() {
    if (auto* s = Sim()) s->Register(this);
}

void Collider2D::OnDisable() {
    // A collider merely switched off still hears its own exits; a deactivated or dying one does not.
    if (auto* s = Sim()) s->Unregister(this, !enabled());
}

void CircleCollider2D::Fields(FieldVisitor& v) {
    Collider2D::Fields(v);
    v("radius", radius);
}

Collider2D::Shape CircleCollider2D::WorldShape() const {
    shape::Pose p = shape::WorldPose(transform(), offset);
    Shape s;
    s.kind = Shape::Circle;
    s.center = p.point;
    // A circle stays a circle under uneven scale by taking the larger axis: radius 0.5 with scale
    // (2, -3) gives 1.5. The absolute values keep a mirrored object's radius from turning
    // negative.
    s.radius = radius * std::max(std::fabs(p.scale.x), std::fabs(p.scale.y));
    return s;
}

void BoxCollider2D::Fields(FieldVisitor& v) {
    Collider2D::Fields(v);
    v("size", size);
}

Collider2D::Shape BoxCollider2D::WorldShape() const {
    shape::Pose p = shape::WorldPose(transform(), offset);
    Shape s;
    s.kind = Shape::Box;
    s.center = p.point;
    // Half extents, kept positive under mirroring: size 2 with scale -3 gives 3.
    s.half = {std::fabs(size.x * p.scale.x) * 0.5f, std::fabs(size.y * p.scale.y) * 0.5f};
    // The axes are unit vectors along the box's sides; at 90 degrees they are about (0, 1) and
    // (-1, 0). An unrotated box keeps the shape's defaults.
    if (p.rotation != 0) {
        float r = p.rotation * Mathf::Deg2Rad, c = std::cos(r), sn = std::sin(r);
        s.axisX = {c, sn};
        s.axisY = {-sn, c};
    }
    return s;
}

// ---- Rigidbody2D ----------------------------------------------------------------------------------
void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (bodyType != RigidbodyType2D::Dynamic) return;
    // An impulse changes velocity at once: 6 on a mass of 2 adds 3. The floor on mass avoids
    // dividing by zero. Other forces add up until a step moves the simulated body, which applies
    // them scaled by time over mass and clears the sum.
    if (mode == ForceMode2D::Impulse) velocity += force / std::max(mass, 1e-4f);
    else pendingForce_ += force;
}

Vector2 Rigidbody2D::position() const { return transform()->position(); }

void Rigidbody2D::Fields(FieldVisitor& v) {
    v("bodyType", bodyType);
    v("mass", mass);
    v("gravityScale", gravityScale);
    v("simulated", simulated);
}

void Rigidbody2D::OnEnable() {
    if (auto* s = Sim()) s->Register(this);
}

void Rigidbody2D::OnDisable() {
    if (auto* s = Sim()) s->Unregister(this);
}

}  // namespace engine
