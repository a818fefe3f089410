#include <algorithm>
#include <exception>
#include <string>

#include "ShapeMath.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/TimeState.h"

namespace engine {

ENGINE_REGISTER_SYSTEM(PhysicsSystem, 100);

namespace {
bool EarlierMade(const Collider2D* a, const Collider2D* b) { return a->creationOrder() < b->creationOrder(); }
int LayerIndex(int layer) { return layer >= 0 && layer < 32 ? layer : 0; }
}  // namespace

bool PhysicsSystem::Contact::operator<(const Contact& o) const {
    if (a != o.a) return EarlierMade(a, o.a);
    return b != o.b && EarlierMade(b, o.b);
}

PhysicsSystem::PhysicsSystem() { layerMasks.fill(~0u); }

// ---- membership ---------------------------------------------------------------------------------
void PhysicsSystem::Register(Collider2D* c) {
    if (c->registered_) return;
    c->registered_ = true;
    colliders_.insert(std::upper_bound(colliders_.begin(), colliders_.end(), c, EarlierMade), c);
}

void PhysicsSystem::Unregister(Collider2D* c, bool notifyOwnSide) {
    if (!c->registered_) return;
    c->registered_ = false;
    auto it = std::lower_bound(colliders_.begin(), colliders_.end(), c, EarlierMade);
    if (it != colliders_.end() && *it == c) colliders_.erase(it);
    // Take every pair of this collider out first: callbacks below may switch off more colliders.
    std::vector<Contact> gone;
    std::erase_if(contacts_, [&](const Contact& k) {
        if (k.a != c && k.b != c) return false;
        gone.push_back(k);
        return true;
    });
    for (const Contact& k : gone) {
        Collider2D* other = k.a == c ? k.b : k.a;
        Notify(other, c, false);
        if (notifyOwnSide) Notify(c, other, false);
    }
}

void PhysicsSystem::Register(Rigidbody2D* b) {
    if (b->registered_) return;
    b->registered_ = true;
    bodies_.push_back(b);
}

void PhysicsSystem::Unregister(Rigidbody2D* b) {
    if (!b->registered_) return;
    b->registered_ = false;
    std::erase(bodies_, b);
}

void PhysicsSystem::OnObjectDestroyed(Object* obj) {
    // Destroyed components were switched off first; this catches one that never was.
    if (auto* c = dynamic_cast<Collider2D*>(obj)) Unregister(c, false);
    else if (auto* b = dynamic_cast<Rigidbody2D*>(obj)) Unregister(b);
}

// ---- the frame ----------------------------------------------------------------------------------
void PhysicsSystem::Physics() {
    accumulator_ += TimeState::Get().delta;
    if (step <= 0) return;
    int steps = 0;
    while (accumulator_ >= step) {
        if (++steps > kMaxStepsPerFrame) {
            accumulator_ = 0;
            break;
        }
        accumulator_ -= step;
        Step(step);
    }
}

void PhysicsSystem::Step(double dt) {
    const float fdt = static_cast<float>(dt);
    for (Rigidbody2D* b : bodies_) {
        b->stepMove_ = {};
        if (!b->simulated || b->bodyType == RigidbodyType2D::Static) continue;
        if (b->bodyType == RigidbodyType2D::Dynamic && (b->pendingForce_.x != 0 || b->pendingForce_.y != 0)) {
            b->velocity += b->pendingForce_ * (fdt / std::max(b->mass, 1e-4f));
            b->pendingForce_ = {};
        }
        if (b->velocity.x == 0 && b->velocity.y == 0) continue;
        b->stepMove_ = b->velocity * fdt;
        Transform* t = b->gameObject()->transform();
        Vector3 p = t->position();
        t->setPosition({p.x + b->stepMove_.x, p.y + b->stepMove_.y, p.z});
    }

    now_.clear();
    FindOverlaps(now_);
    std::sort(now_.begin(), now_.end());

    // Both lists are fixed before any callback runs; callbacks may change contacts_ as we go.
    std::vector<Contact> exits, enters;
    std::set_difference(contacts_.begin(), contacts_.end(), now_.begin(), now_.end(), std::back_inserter(exits));
    std::set_difference(now_.begin(), now_.end(), contacts_.begin(), contacts_.end(), std::back_inserter(enters));
    for (const Contact& k : exits) {
        auto it = std::lower_bound(contacts_.begin(), contacts_.end(), k);
        if (it == contacts_.end() || !(*it == k)) continue;  // already reported by a switch-off
        contacts_.erase(it);
        Deliver(k, false);
    }
    for (const Contact& k : enters) {
        if (!k.a->registered_ || !k.b->registered_) continue;  // switched off by an earlier callback
        auto it = std::lower_bound(contacts_.begin(), contacts_.end(), k);
        if (it != contacts_.end() && *it == k) continue;
        contacts_.insert(it, k);
        Deliver(k, true);
    }
}

void PhysicsSystem::FindOverlaps(std::vector<Contact>& out) {
    proxies_.clear();
    for (Collider2D* c : colliders_) {
        const Rigidbody2D* body = nullptr;
        for (const Transform* t = c->transform(); t && !body; t = t->parent())
            for (const Rigidbody2D* b : bodies_)
                if (b->gameObject() == t->gameObject()) { body = b; break; }
        if (body && !body->simulated) continue;
        Proxy p;
        p.collider = c;
        p.body = body;
        p.object = c->gameObject();
        p.shape = c->WorldShape();
        p.move = body ? body->stepMove_ : Vector2{};
        float ex, ey;
        if (p.shape.kind == Collider2D::Shape::Circle) {
            ex = ey = p.shape.radius;
        } else {
            ex = BoxExtent(p.shape, 0);
            ey = BoxExtent(p.shape, 1);
        }
        float x0 = p.shape.center.x, y0 = p.shape.center.y;
        float x1 = x0 - p.move.x, y1 = y0 - p.move.y;  // where it started the step
        p.minX = std::min(x0, x1) - ex;
        p.maxX = std::max(x0, x1) + ex;
        p.minY = std::min(y0, y1) - ey;
        p.maxY = std::max(y0, y1) + ey;
        p.layer = LayerIndex(p.object->layer);
        p.layerBit = 1u << p.layer;
        p.trigger = c->isTrigger;
        proxies_.push_back(p);
    }
    // Sweep along x: only shapes whose x ranges overlap are tested.
    std::sort(proxies_.begin(), proxies_.end(), [](const Proxy& a, const Proxy& b) { return a.minX < b.minX; });
    for (size_t i = 0; i < proxies_.size(); ++i) {
        const Proxy& p = proxies_[i];
        for (size_t j = i + 1; j < proxies_.size() && proxies_[j].minX <= p.maxX; ++j) {
            const Proxy& q = proxies_[j];
            if (q.minY > p.maxY || q.maxY < p.minY || !Meets(p, q)) continue;
            // Test from where both started, p moving relative to q.
            Collider2D::Shape a = p.shape, b = q.shape;
            a.center -= p.move;
            b.center -= q.move;
            if (!shape::SweptOverlap(a, p.move - q.move, b)) continue;
            if (EarlierMade(p.collider, q.collider)) out.push_back({p.collider, q.collider});
            else out.push_back({q.collider, p.collider});
        }
    }
}

float PhysicsSystem::BoxExtent(const Collider2D::Shape& s, int axis) {
    return axis == 0 ? s.half.x * std::fabs(s.axisX.x) + s.half.y * std::fabs(s.axisY.x)
                     : s.half.x * std::fabs(s.axisX.y) + s.half.y * std::fabs(s.axisY.y);
}

bool PhysicsSystem::Meets(const Proxy& p, const Proxy& q) const {
    if (!p.trigger && !q.trigger) return false;  // solid against solid: no contact response here
    if (p.object == q.object || (p.body && p.body == q.body)) return false;
    return (layerMasks[p.layer] & q.layerBit) != 0;
}

void PhysicsSystem::Deliver(Contact k, bool enter) {
    Notify(k.a, k.b, enter);
    if (enter && (!k.a->registered_ || !k.b->registered_)) return;  // its exit has been reported
    Notify(k.b, k.a, enter);
}

void PhysicsSystem::Notify(Collider2D* receiver, Collider2D* other, bool enter) {
    GameObject* go = receiver->gameObject();
    if (!go || !go->IsAlive()) return;
    std::vector<Component*> targets;
    targets.reserve(go->components().size());
    for (auto& c : go->components()) targets.push_back(c.get());
    for (Component* c : targets) {
        if (!go->IsAlive()) return;
        if (enter && (!receiver->registered_ || !other->registered_)) return;
        if (!c->IsAlive()) continue;
        try {
            if (enter) c->OnTriggerEnter2D(other);
            else c->OnTriggerExit2D(other);
        } catch (const std::exception& e) {
            Log::Exception(std::string("trigger callback: ") + e.what());
        } catch (...) {
            Log::Exception("trigger callback: unknown exception");
        }
    }
}

// ---- Physics2D ----------------------------------------------------------------------------------
namespace {
PhysicsSystem* Sim() { return App::Instance().Get<PhysicsSystem>(); }
bool InMask(const Collider2D* c, int mask) {
    return (static_cast<uint32_t>(mask) & (1u << LayerIndex(c->gameObject()->layer))) != 0;
}
}  // namespace

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    PhysicsSystem* s = Sim();
    if (!s || a < 0 || a > 31 || b < 0 || b > 31) return;
    if (ignore) {
        s->layerMasks[a] &= ~(1u << b);
        s->layerMasks[b] &= ~(1u << a);
    } else {
        s->layerMasks[a] |= 1u << b;
        s->layerMasks[b] |= 1u << a;
    }
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    PhysicsSystem* s = Sim();
    if (!s || a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (s->layerMasks[a] & (1u << b)) == 0;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    std::vector<Collider2D*> out;
    if (PhysicsSystem* s = Sim())
        for (Collider2D* c : s->colliders())
            if (InMask(c, layerMask) && c->OverlapPoint(point)) out.push_back(c);
    return out;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    if (PhysicsSystem* s = Sim())
        for (Collider2D* c : s->colliders())
            if (InMask(c, layerMask) && c->OverlapPoint(point)) return c;
    return nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, int layerMask) {
    std::vector<Collider2D*> out;
    PhysicsSystem* s = Sim();
    if (!s) return out;
    Collider2D::Shape probe;
    probe.center = center;
    probe.radius = radius;
    for (Collider2D* c : s->colliders())
        if (InMask(c, layerMask) && shape::SweptOverlap(probe, {}, c->WorldShape())) out.push_back(c);
    return out;
}

double Physics2D::fixedTimeStep() {
    PhysicsSystem* s = Sim();
    return s ? s->step : PhysicsSystem::kDefaultStep;
}

void Physics2D::SetFixedTimeStep(double seconds) {
    if (PhysicsSystem* s = Sim(); s && seconds > 0) s->step = seconds;
}

}  // namespace engine
