#include <algorithm>
#include <exception>
#include <string>

#include "ShapeMath.h"
#include "engine/core/Log.h"
#include "core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "time/TimeState.h"

namespace engine {

ENGINE_REGISTER_SYSTEM(PhysicsSystem, 100);

namespace {
bool EarlierMade(const Collider2D* a, const Collider2D* b) { return a->creationOrder() < b->creationOrder(); }
int LayerIndex(int layer) { return layer >= 0 && layer < 32 ? layer : 0; }
PhysicsSystem* g_running = nullptr;  // the App's own; set and cleared with it
}  // namespace

PhysicsSystem::PhysicsSystem() {
    layerMasks.fill(~0u);
    seenMasks_ = layerMasks;
    g_running = this;
}

PhysicsSystem::~PhysicsSystem() {
    if (g_running == this) g_running = nullptr;
}

PhysicsSystem* PhysicsSystem::Running() {
    App::Instance();  // boots the App, and with it the system, if there is none yet
    return g_running;
}

// ---- membership ---------------------------------------------------------------------------------
void PhysicsSystem::Register(Collider2D* c) {
    if (c->registered_) return;
    c->registered_ = true;
    c->step_.present = false;  // the next step places it where it stands: switched on, not swept
    c->step_.bodyKnown = false;
    auto at = std::upper_bound(colliders_.begin(), colliders_.end(), c, EarlierMade);
    colliders_.insert(at, c);
}

void PhysicsSystem::Unregister(Collider2D* c, bool notifyOwnSide) {
    if (!c->registered_) return;
    c->registered_ = false;
    auto it = std::lower_bound(colliders_.begin(), colliders_.end(), c, EarlierMade);
    if (it != colliders_.end() && *it == c) {
        colliders_.erase(it);
    }
    if (c->step_.inSweep) {
        sweep_[c->step_.sweepIndex].collider = nullptr;  // the next step drops the entry
        sweepHoles_ = true;
    }
    c->step_.inSweep = c->step_.present = false;
    // Take every pair of this collider out first: callbacks below may switch off more colliders.
    // They are told in the order of the other side's creation, as the step reports them.
    struct Gone {
        uint64_t order;
        Collider2D* other;
        bool otherHeard, ownHeard;
    };
    std::vector<Gone> gone;
    gone.reserve(c->links_.size());
    for (size_t i = 0; i < c->links_.size(); ++i) {
        const Collider2D::Link l = c->links_[i];  // its twin's place may change as twins go
        gone.push_back({l.order, l.other, l.other->links_[l.back].heard, l.heard});
        DropLink(l.other, l.back);
    }
    std::sort(gone.begin(), gone.end(), [](const Gone& a, const Gone& b) { return a.order < b.order; });
    pairs_ -= c->links_.size();
    c->links_.clear();
    if (c->step_.unsettled) std::erase_if(unsettled_, [c](const Contact& k) { return k.a == c || k.b == c; });
    c->step_.unsettled = false;
    // Only a side that heard the enter hears the exit.
    for (const Gone& g : gone) {
        if (g.otherHeard) Notify(g.other, c, false);
        if (notifyOwnSide && g.ownHeard) Notify(c, g.other, false);
    }
}

void PhysicsSystem::Register(Rigidbody2D* b) {
    if (b->registered_) return;
    b->registered_ = true;
    bodies_.push_back(b);
    bodyOf_.try_emplace(b->gameObject(), b);  // an object's first body is the one that counts
    ForgetBodies(b->gameObject());
}

void PhysicsSystem::ForgetBodies(const GameObject* go) {
    // The object's own colliders; those switched off look again when switched on.
    for (const auto& c : go->components())
        if (auto* col = GameObject::As<Collider2D>(c.get())) col->step_.bodyKnown = false;
}

void PhysicsSystem::Unregister(Rigidbody2D* b) {
    if (!b->registered_) return;
    b->registered_ = false;
    std::erase(bodies_, b);
    ForgetBodies(b->gameObject());
    auto it = bodyOf_.find(b->gameObject());
    if (it == bodyOf_.end() || it->second != b) return;
    bodyOf_.erase(it);
    for (Rigidbody2D* other : bodies_)
        if (other->gameObject() == b->gameObject()) {
            bodyOf_.emplace(other->gameObject(), other);
            break;
        }
}

void PhysicsSystem::OnObjectDestroyed(Object* obj) {
    // Destroyed components were switched off first; this catches one that never was.
    Component* comp = AsComponent(obj);
    if (!comp) return;
    if (auto* c = GameObject::As<Collider2D>(comp)) Unregister(c, false);
    else if (auto* b = GameObject::As<Rigidbody2D>(comp)) Unregister(b);
}

// ---- the frame ----------------------------------------------------------------------------------
void PhysicsSystem::Physics() {
    accumulator_ += TimeState::Get().delta;
    if (step <= 0) return;
    // Every step the clock counted runs; the clock caps a stalled frame, and the part of a step
    // left over carries into the next frame.
    bool first = true;
    while (accumulator_ >= step) {
        accumulator_ -= step;
        // What a trigger made in the last step gets its Start before this step can reach it.
        if (!first) CurrentWorld().RunStarts();
        first = false;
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
    MoveBodies(static_cast<float>(dt));
    // Pairs of colliders that did not change stand as they were, unless they only swept past
    // each other last step: those part now.
    if (!Refresh() && unsettled_.empty()) return;
    FindOverlaps();

    // A pair found again keeps what its sides heard; a pair of a changed collider not found again
    // parts, and so does one that only swept past last step with neither side changed since.
    ++stamp_;
    exits_.clear();
    enters_.clear();
    for (const Contact& k : found_) {
        // Marked on the side the walk below looks from: the earlier-made one if it changed.
        Collider2D::Link* l = k.a->step_.changed ? LinkOf(k.a, k.b) : LinkOf(k.b, k.a);
        if (l) l->seen = stamp_;
        else enters_.push_back(k);
    }
    for (const auto* list : {&changed_, &gone_})
        for (Collider2D* c : *list)
            for (const Collider2D::Link& l : c->links_) {
                if (l.seen == stamp_ || (l.order < c->order_ && l.other->step_.changed)) continue;  // o's side lists it
                if (l.order < c->order_) exits_.push_back({l.other, c, l.order, c->order_, 0, false});
                else exits_.push_back({c, l.other, c->order_, l.order, 0, false});
            }
    for (const Contact& k : unsettled_)
        if (!k.a->step_.changed && !k.b->step_.changed) exits_.push_back(k);
    std::sort(exits_.begin(), exits_.end());
    // Both lists are fixed before any callback runs; callbacks may take pairs away as we go.
    for (const Contact& k : exits_) RemovePair(k.a, k.b);
    for (const Contact& k : enters_) AddPair(k.a, k.b);
    for (const Contact& k : unsettled_) k.a->step_.unsettled = k.b->step_.unsettled = false;
    unsettled_.clear();
    for (const Contact& k : found_)
        if (!k.resting) {
            unsettled_.push_back(k);
            k.a->step_.unsettled = k.b->step_.unsettled = true;
        }
    // A step's enters come in the order they happen along the sweep, ties in creation order.
    std::sort(enters_.begin(), enters_.end(), [](const Contact& x, const Contact& y) {
        return x.toi != y.toi ? x.toi < y.toi : x < y;
    });
    for (const Contact& k : exits_) {
        Notify(k.a, k.b, false);
        Notify(k.b, k.a, false);
    }
    // Looked up before each side: a callback that switches a collider off takes the pair away.
    for (const Contact& k : enters_) {
        if (Collider2D::Link* l = LinkOf(k.a, k.b)) {
            l->heard = true;
            Notify(k.a, k.b, true);
        }
        if (Collider2D::Link* l = LinkOf(k.b, k.a)) {
            l->heard = true;
            Notify(k.b, k.a, true);
        }
    }
}

Collider2D::Link* PhysicsSystem::LinkOf(Collider2D* from, const Collider2D* to) {
    // A pair is listed on both sides: walk the shorter list.
    if (to->links_.size() < from->links_.size()) {
        for (const Collider2D::Link& l : to->links_)
            if (l.other == from) return &from->links_[l.back];
        return nullptr;
    }
    for (Collider2D::Link& l : from->links_)
        if (l.other == to) return &l;
    return nullptr;
}

void PhysicsSystem::DropLink(Collider2D* c, uint32_t at) {
    auto& links = c->links_;
    if (at + 1 != links.size()) {
        links[at] = links.back();
        const Collider2D::Link& moved = links[at];
        moved.other->links_[moved.back].back = at;
    }
    links.pop_back();
}

void PhysicsSystem::AddPair(Collider2D* a, Collider2D* b) {
    const auto ia = static_cast<uint32_t>(a->links_.size()), ib = static_cast<uint32_t>(b->links_.size());
    a->links_.push_back({b, b->order_, 0, ib, false});
    b->links_.push_back({a, a->order_, 0, ia, false});
    ++pairs_;
}

void PhysicsSystem::RemovePair(Collider2D* a, Collider2D* b) {
    Collider2D::Link* l = LinkOf(a, b);
    if (!l) return;
    const uint32_t at = static_cast<uint32_t>(l - a->links_.data()), back = l->back;
    DropLink(b, back);
    DropLink(a, at);
    --pairs_;
}

void PhysicsSystem::MoveBodies(float dt) {
    for (Rigidbody2D* b : bodies_) {
        b->stepMove_ = {};
        if (!b->simulated || b->bodyType == RigidbodyType2D::Static) continue;
        if (b->bodyType == RigidbodyType2D::Dynamic && (b->pendingForce_.x != 0 || b->pendingForce_.y != 0)) {
            b->velocity += b->pendingForce_ * (dt / std::max(b->mass, 1e-4f));
            b->pendingForce_ = {};
        }
        if (b->velocity.x == 0 && b->velocity.y == 0) continue;
        b->stepMove_ = b->velocity * dt;
        Transform* t = b->gameObject()->transform();
        Vector3 p = t->position();
        t->setPosition({p.x + b->stepMove_.x, p.y + b->stepMove_.y, p.z});
    }
}

const Rigidbody2D* PhysicsSystem::BodyOf(Collider2D* c) const {
    if (bodyOf_.empty()) return nullptr;
    const Transform* t = c->transform();
    // A root's body can only be on its own object: look again only when a body there came or went.
    if (!t->parent()) {
        if (!c->step_.bodyKnown) {
            auto it = bodyOf_.find(t->gameObject());
            c->step_.ownBody = it != bodyOf_.end() ? it->second : nullptr;
            c->step_.bodyKnown = true;
        }
        return c->step_.ownBody;
    }
    for (; t; t = t->parent())
        if (auto it = bodyOf_.find(t->gameObject()); it != bodyOf_.end()) return it->second;
    return nullptr;
}

bool PhysicsSystem::Refresh() {
    const bool matrixChanged = layerMasks != seenMasks_;
    seenMasks_ = layerMasks;
    changed_.clear();
    gone_.clear();
    bool anyGone = sweepHoles_;
    float widest = 0;
    for (Collider2D* c : colliders_) {
        Collider2D::StepState& s = c->step_;
        const Rigidbody2D* body = BodyOf(c);
        if (body && !body->simulated) {
            // Out of the step until simulated again; its pairs part.
            s.body = body;
            s.changed = true;
            if (s.present) gone_.push_back(c);
            anyGone |= s.present;
            s.present = false;
            continue;
        }
        const Collider2D::Shape shape = c->WorldShape();
        const int layer = LayerIndex(c->gameObject()->layer);
        // A body sweeps its own move; a trigger moved any other way sweeps from where the last
        // step saw it, so a tween cannot carry it through a thin target.
        Vector2 move = body ? body->stepMove_ : s.present ? shape.center - s.shape.center : Vector2{};
        s.changed = !s.present || matrixChanged || move.x != 0 || move.y != 0 || !(shape == s.shape) ||
                    layer != s.layer || c->isTrigger != s.trigger || body != s.body;
        const bool wasMoving = s.move.x != 0 || s.move.y != 0;  // its bounds still hold last step's sweep
        if (s.changed || wasMoving) {
            s.shape = shape;
            s.move = move;
            s.body = body;
            s.layer = layer;
            s.trigger = c->isTrigger;
            s.present = true;
            float ex = shape.radius, ey = shape.radius;
            if (shape.kind == Collider2D::Shape::Box) {
                ex = shape.half.x * std::fabs(shape.axisX.x) + shape.half.y * std::fabs(shape.axisY.x);
                ey = shape.half.x * std::fabs(shape.axisX.y) + shape.half.y * std::fabs(shape.axisY.y);
            }
            const float x0 = shape.center.x, y0 = shape.center.y, x1 = x0 - move.x, y1 = y0 - move.y;
            SweepEntry e{std::min(x0, x1) - ex, std::max(x0, x1) + ex, std::min(y0, y1) - ey,
                         std::max(y0, y1) + ey, c, 0, s.changed};
            const PairSide side{shape, move, c->gameObject(), body, c->order_, layer, c->isTrigger};
            if (s.inSweep) {
                e.side = sweep_[s.sweepIndex].side;
                sweep_[s.sweepIndex] = e;
            } else {
                if (freeSides_.empty()) {
                    e.side = static_cast<uint32_t>(sides_.size());
                    sides_.emplace_back();
                } else {
                    e.side = freeSides_.back();
                    freeSides_.pop_back();
                }
                s.inSweep = true;
                s.sweepIndex = static_cast<uint32_t>(sweep_.size());
                sweep_.push_back(e);
            }
            sides_[e.side] = side;
        }
        if (s.changed) changed_.push_back(c);
        SweepEntry& e = sweep_[s.sweepIndex];
        e.changed = s.changed;
        widest = std::max(widest, e.maxX - e.minX);
    }
    widest_ = widest;
    if (anyGone) {
        std::erase_if(sweep_, [this](const SweepEntry& e) {
            if (e.collider && e.collider->step_.present) return false;
            if (e.collider) e.collider->step_.inSweep = false;
            freeSides_.push_back(e.side);
            return true;
        });
        sweepHoles_ = false;
    }
    // Insertion sort: from one step to the next only the colliders that moved are out of place.
    auto before = [](const SweepEntry& x, const SweepEntry& y) {
        return x.minX != y.minX ? x.minX < y.minX : x.collider->order_ < y.collider->order_;
    };
    for (auto it = sweep_.begin() + (sweep_.empty() ? 0 : 1); it < sweep_.end(); ++it) {
        if (!before(*it, it[-1])) continue;
        const SweepEntry e = *it;
        auto at = std::upper_bound(sweep_.begin(), it, e, before);
        std::move_backward(at, it, it + 1);
        *at = e;
    }
    for (size_t i = 0; i < sweep_.size(); ++i) sweep_[i].collider->step_.sweepIndex = static_cast<uint32_t>(i);
    return anyGone || !changed_.empty();
}

void PhysicsSystem::FindOverlaps() {
    found_.clear();
    const size_t n = sweep_.size();
    for (Collider2D* c : changed_) {
        const size_t at = c->step_.sweepIndex;
        const SweepEntry& p = sweep_[at];
        const PairSide& ps = sides_[p.side];
        // Later in the sweep: every collider whose left edge lies within this one's reach.
        for (size_t j = at + 1; j < n && sweep_[j].minX <= p.maxX; ++j)
            if (sweep_[j].minY <= p.maxY && sweep_[j].maxY >= p.minY) Test(p, ps, sweep_[j], sides_[sweep_[j].side]);
        // Earlier: those reaching this one's left edge, unless they changed too (they test this one).
        for (size_t j = at; j-- > 0 && sweep_[j].minX >= p.minX - widest_;) {
            const SweepEntry& q = sweep_[j];
            if (q.maxX >= p.minX && q.minY <= p.maxY && q.maxY >= p.minY && !q.changed) Test(p, ps, q, sides_[q.side]);
        }
    }
}

void PhysicsSystem::Test(const SweepEntry& pe, const PairSide& p, const SweepEntry& qe, const PairSide& q) {
    if (!p.trigger && !q.trigger) return;  // solid against solid: no contact response here
    if (p.object == q.object || (p.body && p.body == q.body)) return;
    if ((layerMasks[p.layer] & (1u << q.layer)) == 0) return;
    float first = 0;
    bool atEnd = shape::Overlap(p.shape, q.shape);
    // From where both started, p moving relative to q.
    const Vector2 a = p.shape.center - p.move, b = q.shape.center - q.move;
    // Overlapping where they start and where they end: all through the step, as the shapes and
    // the way between are convex. The usual case of a crowded lane, and cheaper than the span.
    if (!atEnd || !shape::Overlap(p.shape, a, q.shape, b)) {
        const shape::Span met = shape::Contact(p.shape, a, p.move - q.move, q.shape, b);
        if (!met.InStep()) return;
        first = met.First();
        atEnd = met.AtEnd();
    }
    if (p.order < q.order) found_.push_back({pe.collider, qe.collider, p.order, q.order, first, atEnd});
    else found_.push_back({qe.collider, pe.collider, q.order, p.order, first, atEnd});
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
PhysicsSystem* Sim() { return PhysicsSystem::Running(); }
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
        if (InMask(c, layerMask) && shape::Overlap(probe, c->WorldShape())) out.push_back(c);
    return out;
}

double Physics2D::fixedTimeStep() {
    PhysicsSystem* s = Sim();
    return s ? s->step : PhysicsSystem::kDefaultStep;
}

void Physics2D::SetFixedTimeStep(double seconds) {
    if (PhysicsSystem* s = Sim(); s && seconds > 0) s->step = seconds;
}

void Physics2D::RestartStepClock() {
    if (PhysicsSystem* s = Sim()) s->RestartStepClock();
}

}  // namespace engine
