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

    void Physics() override;
    void OnObjectDestroyed(Object* obj) override;

    // One step of `dt` scaled seconds: moves bodies, finds overlaps, reports enters and exits.
    // Does nothing when called from inside a step's callbacks.
    void Step(double dt);

    double step = kDefaultStep;
    std::array<uint32_t, 32> layerMasks;  // bit b of entry a: layers a and b meet

    PhysicsSystem();
    void Register(Collider2D* c);
    void Unregister(Collider2D* c, bool notifyOwnSide);
    void Register(Rigidbody2D* b);
    void Unregister(Rigidbody2D* b);
    const std::vector<Collider2D*>& colliders() const { return colliders_; }
    size_t contactCount() const { return contacts_.size(); }

private:
    struct Contact {
        Collider2D* a;  // the earlier-made collider
        Collider2D* b;
        uint64_t orderA, orderB;  // their creation orders: the sort key
        uint8_t heard;            // sides told of the enter: 1 for a, 2 for b
        bool operator<(const Contact& o) const { return orderA != o.orderA ? orderA < o.orderA : orderB < o.orderB; }
        bool operator==(const Contact& o) const { return orderA == o.orderA && orderB == o.orderB; }
    };
    // One collider as it stands at the end of a step, with its move over the step.
    struct Proxy {
        Collider2D* collider;
        uint64_t order;
        const Rigidbody2D* body;
        const GameObject* object;
        Collider2D::Shape shape;
        Vector2 move;
        float minX, maxX, minY, maxY;  // bounds of the swept shape
        uint32_t layerBit;
        int layer;
        bool trigger;
        bool still;     // did not move this step
        bool plainBox;  // a box not turned: its bounds are its shape
    };
    void FindOverlaps(std::vector<Contact>& out);
    bool Meets(const Proxy& p, const Proxy& q) const;
    static float BoxExtent(const Collider2D::Shape& s, int axis);
    void Deliver(const Contact& c, bool enter);
    Contact* Find(const Contact& c);
    static void Notify(Collider2D* receiver, Collider2D* other, bool enter);

    std::vector<Collider2D*> colliders_;  // on and active, in creation order
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Contact> contacts_;  // pairs overlapping as of the last step, sorted
    // Scratch of one step, kept to save allocations.
    std::vector<Proxy> proxies_;  // in creation order
    std::vector<std::pair<float, uint32_t>> sweep_;  // (left edge, proxy) sorted along x
    std::vector<std::pair<uint32_t, uint32_t>> found_;  // overlapping proxies (earlier, later)
    std::vector<uint32_t> buckets_, later_;
    std::vector<Contact> now_, exits_, enters_;
    std::vector<std::pair<const GameObject*, const Rigidbody2D*>> bodyObjects_;
    double accumulator_ = 0;
    bool stepping_ = false;
};

}  // namespace engine
