#pragma once
#include <array>
#include <cstdint>
#include <unordered_map>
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
    // Drops the part of a step carried so far: what starts now steps the same whenever it starts.
    static void RestartStepClock();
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
    ~PhysicsSystem() override;
    // The running App's physics (booting the App if there is none); null while it shuts down.
    static PhysicsSystem* Running();
    void Register(Collider2D* c);
    void Unregister(Collider2D* c, bool notifyOwnSide);
    void Register(Rigidbody2D* b);
    void Unregister(Rigidbody2D* b);
    const std::vector<Collider2D*>& colliders() const { return colliders_; }
    size_t contactCount() const { return pairs_; }
    void RestartStepClock() { accumulator_ = 0; }

private:
    struct Contact {
        Collider2D* a;  // the earlier-made collider
        Collider2D* b;
        uint64_t orderA, orderB;  // their creation orders: the sort key
        float toi;                // when in its step they first touched, as a fraction of the step
        bool resting;             // still overlapping where the step left them (not merely swept past)
        bool operator<(const Contact& o) const { return orderA != o.orderA ? orderA < o.orderA : orderB < o.orderB; }
    };
    void MoveBodies(float dt);
    bool Refresh();  // true when any collider changed
    void FindOverlaps();
    const Rigidbody2D* BodyOf(Collider2D* c) const;
    void ForgetBodies(const GameObject* go);  // a body there came or went
    static Collider2D::Link* LinkOf(Collider2D* from, const Collider2D* to);
    static void DropLink(Collider2D* c, uint32_t at);  // takes one side of a pair out, keeping the twins' places right
    void AddPair(Collider2D* a, Collider2D* b);
    void RemovePair(Collider2D* a, Collider2D* b);
    static void Notify(Collider2D* receiver, Collider2D* other, bool enter);

    std::vector<Collider2D*> colliders_;  // on and active, in creation order
    std::vector<Rigidbody2D*> bodies_;
    std::unordered_map<const GameObject*, Rigidbody2D*> bodyOf_;  // lookups only, never walked
    // Pairs overlapping as of the last step are listed on both colliders, so a step's work and a
    // collider's switching off follow the pairs of what changed, not all pairs.
    size_t pairs_ = 0;
    std::vector<Contact> unsettled_;  // pairs that only swept past each other in the last step
    std::array<uint32_t, 32> seenMasks_;  // the layer matrix as of the last step
    // Colliders taking part, sorted by the left edge of their swept bounds; kept from step to step,
    // so a step that moves a few of them re-sorts almost nothing.
    struct SweepEntry {
        float minX, maxX, minY, maxY;  // bounds of the swept shape
        Collider2D* collider;          // null once switched off: the next step drops it
        uint32_t side;                 // its entry in sides_
        bool changed;                  // as the collider's step state says
    };
    // What a pair test reads of each side, as the collider's step state holds it, in a place of
    // its own for as long as it is in the sweep: the walk along the lane stays in two lists
    // instead of visiting every collider, and re-sorting the sweep moves only its small entries.
    struct PairSide {
        Collider2D::Shape shape;
        Vector2 move;
        const GameObject* object;
        const Rigidbody2D* body;
        uint64_t order;
        int layer;
        bool trigger;
    };
    void Test(const SweepEntry& p, const PairSide& ps, const SweepEntry& q, const PairSide& qs);
    std::vector<SweepEntry> sweep_;
    std::vector<PairSide> sides_;
    std::vector<uint32_t> freeSides_;  // places in sides_ no entry holds
    bool sweepHoles_ = false;  // some entries are null
    float widest_ = 0;  // the widest swept bounds along x in sweep_
    // Scratch of one step, kept to save allocations.
    std::vector<Collider2D*> changed_, gone_;  // changed this step; out of it since
    std::vector<Contact> found_, exits_, enters_;
    uint64_t stamp_ = 0;  // counts steps that looked at pairs
    double accumulator_ = 0;
    bool stepping_ = false;
};

}  // namespace engine
