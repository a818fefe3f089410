#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"

namespace engine {

class Rigidbody2D;

// Queries and settings of the trigger physics of the running App.
struct Physics2D {
    static constexpr int AllLayers = ~0;
    // Default: every layer meets every layer.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // The first collider (creation order) containing the point, on a layer in the mask; triggers count.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = AllLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = AllLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, int layerMask = AllLayers);
    // Length of one physics step in scaled game time (1/50 s unless changed).
    static double fixedTimeStep();
    static void SetFixedTimeStep(double seconds);
};

// Runs fixed steps of scaled game time after time advances: at time scale 0 nothing moves.
class PhysicsSystem final : public System {
public:
    static constexpr double kDefaultStep = 1.0 / 50.0;
    // Frames longer than this many steps drop the rest, so a stall cannot snowball.
    static constexpr int kMaxStepsPerFrame = 8;

    void Physics() override;
    void OnObjectDestroyed(Object* obj) override;

    // One step of `dt` scaled seconds: moves bodies, finds overlaps, reports enters and exits.
    void Step(double dt);

    double step = kDefaultStep;
    std::array<uint32_t, 32> layerMasks;  // bit b of entry a: layers a and b meet

    PhysicsSystem();
    void Register(Collider2D* c);
    void Unregister(Collider2D* c, bool notifyOwnSide);
    void Register(Rigidbody2D* b);
    void Unregister(Rigidbody2D* b);
    const std::vector<Collider2D*>& colliders() const { return colliders_; }

private:
    struct Contact {
        Collider2D* a;  // the earlier-made collider
        Collider2D* b;
        bool operator<(const Contact& o) const;
        bool operator==(const Contact& o) const { return a == o.a && b == o.b; }
    };
    // One collider as it stands at the end of a step, with its move over the step.
    struct Proxy {
        Collider2D* collider;
        const Rigidbody2D* body;
        const GameObject* object;
        Collider2D::Shape shape;
        Vector2 move;
        float minX, maxX, minY, maxY;  // bounds of the swept shape
        uint32_t layerBit;
        int layer;
        bool trigger;
    };
    void FindOverlaps(std::vector<Contact>& out);
    bool Meets(const Proxy& p, const Proxy& q) const;
    static float BoxExtent(const Collider2D::Shape& s, int axis);
    void Deliver(Contact c, bool enter);
    static void Notify(Collider2D* receiver, Collider2D* other, bool enter);

    std::vector<Collider2D*> colliders_;  // on and active, in creation order
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Contact> contacts_;  // pairs whose enter was reported, sorted
    std::vector<Proxy> proxies_;     // scratch of one step
    std::vector<Contact> now_;       // scratch of one step
    double accumulator_ = 0;
};

}  // namespace engine
