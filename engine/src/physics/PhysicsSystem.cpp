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
    // Only a side that heard the enter hears the exit.
    for (const Contact& k : gone) {
        bool cIsA = k.a == c;
        Collider2D* other = cIsA ? k.b : k.a;
        if (k.heard & (cIsA ? 2 : 1)) Notify(other, c, false);
        if (notifyOwnSide && (k.heard & (cIsA ? 1 : 2))) Notify(c, other, false);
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
    // Every step the clock counted runs; the clock caps a stalled frame, and the part of a step
    // left over carries into the next frame.
    while (accumulator_ >= step) {
        accumulator_ -= step;
        Step(step);
    }
}

void PhysicsSystem::Step(double dt) {
    if (stepping_) return;
    stepping_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{stepping_};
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

    FindOverlaps(now_);

    // Both lists are fixed before any callback runs; callbacks may change contacts_ as we go.
    exits_.clear();
    enters_.clear();
    std::set_difference(contacts_.begin(), contacts_.end(), now_.begin(), now_.end(), std::back_inserter(exits_));
    std::set_difference(now_.begin(), now_.end(), contacts_.begin(), contacts_.end(), std::back_inserter(enters_));
    for (const Contact& k : enters_) std::lower_bound(now_.begin(), now_.end(), k)->heard = 0;
    contacts_.swap(now_);
    // Callbacks may switch colliders off (changing contacts_), so look each enter up as it comes.
    for (const Contact& k : exits_) Deliver(k, false);
    for (const Contact& k : enters_) Deliver(k, true);
}

void PhysicsSystem::FindOverlaps(std::vector<Contact>& out) {
    proxies_.clear();
    out.clear();
    bodyObjects_.clear();
    for (const Rigidbody2D* b : bodies_) bodyObjects_.push_back({b->gameObject(), b});
    for (Collider2D* c : colliders_) {
        const Rigidbody2D* body = nullptr;
        if (!bodyObjects_.empty())
            for (const Transform* t = c->transform(); t && !body; t = t->parent())
                for (auto& [go, b] : bodyObjects_)
                    if (go == t->gameObject()) { body = b; break; }
        if (body && !body->simulated) continue;
        Proxy p;
        p.collider = c;
        p.order = c->order_;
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
        p.still = p.move.x == 0 && p.move.y == 0;
        p.plainBox = p.shape.kind == Collider2D::Shape::Box && p.shape.axisX.y == 0;
        proxies_.push_back(p);
    }
    // Sweep along x: only shapes whose x ranges overlap are tested.
    const uint32_t n = static_cast<uint32_t>(proxies_.size());
    sweep_.clear();
    for (uint32_t i = 0; i < n; ++i) sweep_.push_back({proxies_[i].minX, i});
    std::sort(sweep_.begin(), sweep_.end());
    found_.clear();
    for (uint32_t s = 0; s < n; ++s) {
        const Proxy& p = proxies_[sweep_[s].second];
        for (uint32_t t = s + 1; t < n && sweep_[t].first <= p.maxX; ++t) {
            const Proxy& q = proxies_[sweep_[t].second];
            if (q.minY > p.maxY || q.maxY < p.minY || !Meets(p, q)) continue;
            if (p.plainBox && q.plainBox && (p.still || q.still)) {
                // Unturned boxes, one at rest: the bounds test above was the test along x and y;
                // what is left is the axis across the move.
                Vector2 d = p.move - q.move;
                if (d.x != 0 && d.y != 0) {
                    Collider2D::Shape a = p.shape, b = q.shape;
                    a.center -= p.move;
                    b.center -= q.move;
                    if (shape::SeparatedOn({-d.y, d.x}, a, d, b)) continue;
                }
            } else {
                // Test from where both started, p moving relative to q.
                Collider2D::Shape a = p.shape, b = q.shape;
                a.center -= p.move;
                b.center -= q.move;
                if (!shape::SweptOverlap(a, p.move - q.move, b)) continue;
            }
            found_.push_back(std::minmax(sweep_[s].second, sweep_[t].second));
        }
    }
    // Proxies stand in creation order, so grouping by the earlier one sorts the pairs.
    buckets_.assign(n + 1, 0);
    for (auto& f : found_) ++buckets_[f.first + 1];
    for (uint32_t i = 0; i < n; ++i) buckets_[i + 1] += buckets_[i];
    later_.resize(found_.size());
    for (auto& f : found_) later_[buckets_[f.first]++] = f.second;
    out.reserve(found_.size());
    for (uint32_t i = 0, begin = 0; i < n; begin = buckets_[i++]) {
        auto first = later_.begin() + begin, last = later_.begin() + buckets_[i];
        std::sort(first, last);
        const Proxy& p = proxies_[i];
        for (auto it = first; it != last; ++it) {
            const Proxy& q = proxies_[*it];
            out.push_back({p.collider, q.collider, p.order, q.order, 3});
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

PhysicsSystem::Contact* PhysicsSystem::Find(const Contact& k) {
    auto it = std::lower_bound(contacts_.begin(), contacts_.end(), k);
    return it != contacts_.end() && *it == k ? &*it : nullptr;
}

void PhysicsSystem::Deliver(const Contact& k, bool enter) {
    if (!enter) {
        Notify(k.a, k.b, false);
        Notify(k.b, k.a, false);
        return;
    }
    // Looked up before each side: a callback that switches a collider off takes the pair away.
    if (Contact* c = Find(k)) {
        c->heard |= 1;
        Notify(k.a, k.b, true);
    }
    if (Contact* c = Find(k)) {
        c->heard |= 2;
        Notify(k.b, k.a, true);
    }
}

void PhysicsSystem::Notify(Collider2D* receiver, Collider2D* other, bool enter) {
    GameObject* go = receiver->gameObject();
    if (!go || !go->IsAlive() || (!enter && !go->activeInHierarchy())) return;
    // By index: callbacks may add components (those wait for the next report); none is freed mid-frame.
    const size_t count = go->components().size();
    for (size_t i = 0; i < count && i < go->components().size(); ++i) {
        Component* c = go->components()[i].get();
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
