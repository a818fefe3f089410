/*
 * Runs tweens: values moved from a start to an end over time, on transforms, colours, alphas or
 * through setters. The Tween functions create a record in a slot and hand back a TweenRef, whose
 * setters look the record up again on each call. Once a frame BeforeRoutines advances the active
 * records, which capture their start value, apply the eased ratio and run callbacks. Ending a
 * tween only clears its alive flag; Reap later empties the slot and raises its generation, so old
 * handles stop matching. While a pass runs, inPass_ holds Reap back and records stay where they
 * are.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Due.h"
#include "time/TimeState.h"
#include "TweenSystem.h"

namespace engine {

ENGINE_REGISTER_SYSTEM(TweenSystem, 50);

namespace {
// The system constructed last; handles and the Tween functions reach it through Current.
TweenSystem* g_current = nullptr;
// Gives each system its own number, so a handle made by an earlier system finds nothing in a later
// one, even where slot and generation agree.
uint32_t g_serial = 0;

const GameObject* ObjectOf(const Object* o) {
    if (auto* c = AsComponent(o)) return c->gameObject();
    return AsGameObject(o);
}

// The ratio is not clamped: from 10 to 20, a ratio of 1.2 gives 22.
TweenValue Lerp(const TweenValue& a, const TweenValue& b, float t) {
    if (t == 1) return b;  // ends land exactly on their values
    if (t == 0) return a;
    TweenValue r;
    for (int i = 0; i < 4; ++i) r.v[i] = a.v[i] + (b.v[i] - a.v[i]) * t;
    return r;
}

// Null is not dead: a tween without an owner is allowed and must pass this test.
bool Dead(const Object* o) { return o && !o->IsAlive(); }
}  // namespace

// ---- records and the system ----------------------------------------------------------------------

void TweenRecord::Release() {
    // A free slot may wait long for reuse, so whatever the closures hold is let go here and not at
    // the next Create.
    life.reset();
    path.reset();
    graphics = {};
    setFloat = nullptr;
    setVector3 = nullptr;
    setColor = nullptr;
    getFloat = nullptr;
    getVector3 = nullptr;
    getColor = nullptr;
    onStart = nullptr;
    onComplete = nullptr;
    onUpdate = nullptr;
    name.clear();
}

TweenSystem::TweenSystem() : serial_(++g_serial) { g_current = this; }

TweenSystem::~TweenSystem() {
    // A newer system may have taken the place already; it must not be cleared by the older one's
    // end.
    if (g_current == this) g_current = nullptr;
}

TweenSystem* TweenSystem::Current() {
    if (!g_current) return App::Instance().Get<TweenSystem>();  // boots the App when there is none
    return g_current;
}

// Takes a freed slot before growing the list. Advance keeps a record reference across callbacks
// that may come here, so slots_ needs a container whose growth leaves its elements in place.
TweenRef TweenSystem::Create(TweenKind kind, const Object* target, float seconds) {
    uint32_t s;
    if (!free_.empty()) {
        s = free_.back();
        free_.pop_back();
    } else {
        s = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    TweenRecord& r = slots_[s];
    uint32_t generation = r.generation;
    // Everything left from the slot's last tween is reset except the generation, which must carry
    // on or old handles would match again.
    r = TweenRecord{};
    r.generation = generation;
    r.alive = true;
    r.kind = kind;
    r.id = nextId_;
    // After INT_MAX the count returns to the first automatic id and not to 0, which keeps it out
    // of the range for hand-set ids.
    nextId_ = nextId_ == INT_MAX ? TweenRef::kFirstAutomaticId : nextId_ + 1;
    r.createdFrame = TimeState::Get().frameCount;
    // A negative length becomes 0; such a tween jumps to its end value on its first advance after
    // any delay.
    r.duration = std::max(0.f, seconds);
    r.target = target;
    r.go = ObjectOf(target);
    if (target) r.life = target->Life();
    active_.push_back(s);
    TweenRef ref;
    ref.slot_ = s;
    ref.generation_ = generation;
    ref.system_ = serial_;
    ref.id_ = r.id;
    return ref;
}

// A handle matches only in the system that made it and while its generation is current. Generation
// 0 marks an empty handle. A killed record is refused at once, even if its slot is not yet reaped.
TweenRecord* TweenSystem::Find(const TweenRef& ref) {
    if (ref.generation_ == 0 || ref.system_ != serial_ || ref.slot_ >= slots_.size()) return nullptr;
    TweenRecord& r = slots_[ref.slot_];
    return r.generation == ref.generation_ && r.alive ? &r : nullptr;
}

// During a pass Reap returns at once, and the slot is freed by the Reap that ends BeforeRoutines.
void TweenSystem::Kill(TweenRecord& r) {
    r.alive = false;
    Reap();
}

// A tween whose target has gone keeps its alive flag until its next advance, so the target is
// checked as well.
int TweenSystem::Count() {
    int n = 0;
    for (uint32_t s : active_)
        if (slots_[s].alive && TargetAlive(slots_[s])) ++n;
    return n;
}

void TweenSystem::Reap() {
    // Records stay in place while a pass runs; freeing also runs captures' destructors, which may call back.
    if (inPass_) return;
    // A destructor run by Release may cancel another tween, which comes back here through Kill;
    // the flag turns that call away.
    inPass_ = true;
    size_t w = 0;
    // The size is read anew at each step because such a destructor may also start tweens, which
    // append to active_.
    for (size_t i = 0; i < active_.size(); ++i) {
        uint32_t s = active_[i];
        TweenRecord& r = slots_[s];
        if (r.alive) {
            // Living entries close up in order: of slots 4, 7, 2 with 7 dead, active_ keeps 4, 2
            // and free_ gains 7.
            active_[w++] = s;
            continue;
        }
        // The slot joins free_ only after this, so a tween started from a captured object's
        // destructor cannot take the slot being emptied.
        r.Release();
        // Wraps to 1, as generation 0 belongs to empty handles.
        r.generation = r.generation == UINT32_MAX ? 1 : r.generation + 1;
        free_.push_back(s);
    }
    active_.resize(w);
    inPass_ = false;
}

// Runs one step of a tween and ends that tween alone if the step throws, so the rest of the pass
// goes on. The result is also false when the step cancelled its own tween; callers then leave the
// record alone.
template <class F>
bool TweenSystem::Call(TweenRecord& r, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(std::string("tween ") + what + " failed: " + e.what());
        r.alive = false;
    } catch (...) {
        Log::Exception(std::string("tween ") + what + " failed: unknown exception");
        r.alive = false;
    }
    return r.alive;
}

// Advances the tweens that were active when the pass began. Those killed on the way keep their
// slots until the closing Reap.
void TweenSystem::BeforeRoutines() {
    Reap();
    const TimeState& ts = TimeState::Get();
    inPass_ = true;
    // Tweens started during the pass wait for the next frame.
    size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        uint32_t s = active_[i];
        TweenRecord& r = slots_[s];
        // The current delta covers time before a tween made in this frame existed. One created in
        // frame 10 first moves in frame 11.
        if (!r.alive || r.createdFrame >= ts.frameCount) continue;
        Advance(s, r.unscaled ? ts.unscaledDelta : ts.delta);
    }
    inPass_ = false;
    Reap();
}

// Takes one tween through a frame: delay, start, elapsed time and loops, value, then callbacks.
// Each step may run foreign code that cancels the tween or destroys its target, hence the repeated
// checks.
void TweenSystem::Advance(uint32_t slot, double dt) {
    TweenRecord& r = slots_[slot];
    if (!TargetAlive(r)) {
        r.alive = false;  // the target went away: the tween ends without its completion
        return;
    }
    if (!r.started) {
        if (r.delay > 0) {
            r.delay -= dt;
            if (!WaitIsOver(0, r.delay)) return;
            // What the frame has left after the delay goes to the tween: a delay of 0.1 and a
            // frame of 0.25 leave 0.15 to play. The max keeps a delay accepted slightly early from
            // giving negative time.
            dt = std::max(0.0, -r.delay);
            r.delay = 0;
        }
        r.started = true;
        // The start value is read only now, after the delay, so the tween sets out from where its
        // target is at this moment.
        if (!Call(r, "start", [&] { Capture(r); })) return;
        if (r.onStart) {
            // Moved out before the call, since setting OnStart from inside would otherwise replace
            // the function while it runs.
            auto fn = std::move(r.onStart);
            r.onStart = nullptr;
            if (!Call(r, "start callback", fn)) return;
        }
    }

    r.elapsed += dt;
    bool finished = false;
    bool endForward = r.forward;
    if (r.duration <= 0) {
        finished = true;  // nothing to loop over
    } else if (WaitIsOver(r.elapsed, r.duration)) {
        // A long frame can cover several legs. The margin lets a leg count as whole when it falls
        // short by less than kDueMargin.
        double legs = std::floor((r.elapsed + kDueMargin) / r.duration);
        bool pingPong = r.loopType == LoopType::PingPong;
        // A negative loopsLeft means endless, so such a tween never finishes here.
        if (r.loopsLeft >= 0 && legs >= r.loopsLeft) {
            finished = true;
            // The last leg runs backwards if an odd number of legs lies between it and the current
            // one. Two ping-pong legs passed in one frame end at ratio 0, back on the start value.
            if (pingPong && (r.loopsLeft - 1) % 2 == 1) endForward = !r.forward;
        } else {
            // With a duration of 1, three loops left and 2.5 elapsed, two legs are taken off: one
            // loop and 0.5 remain.
            if (r.loopsLeft >= 0) r.loopsLeft -= static_cast<int>(legs);
            // A leg counted early through the margin would leave slightly less than zero.
            r.elapsed = std::max(0.0, r.elapsed - legs * r.duration);
            // An even number of legs turns twice and keeps the direction.
            if (pingPong && std::fmod(legs, 2.0) == 1.0) r.forward = !r.forward;
        }
    }
    float ratio;
    if (finished) {
        // The end bypasses the ease, so Lerp returns the exact start or end value.
        ratio = endForward ? 1.f : 0.f;
    } else {
        float t = static_cast<float>(r.elapsed / r.duration);
        // A backward leg feeds 1 - t into the same ease and so retraces the forward curve in
        // reverse.
        ratio = EaseValue(r.ease, r.forward ? t : 1 - t);
    }

    // A callback earlier in this pass may have destroyed the target.
    if (!TargetAlive(r)) {
        r.alive = false;
        return;
    }
    if (!Call(r, "update", [&] { Apply(r, ratio); })) return;
    if (r.onUpdate) {
        // Held aside while it runs, so that it may replace itself through its handle.
        auto fn = std::move(r.onUpdate);
        r.onUpdate = nullptr;
        // The callback receives the eased ratio, not the value or the plain share of time.
        bool ok = Call(r, "update callback", [&] { fn(ratio); });
        // Still empty means that no replacement was set, so the held function goes back for the
        // next frame.
        if (!r.onUpdate) r.onUpdate = std::move(fn);
        if (!ok) return;
    }
    if (finished) {
        // Cleared before the callback, so that inside it the handle no longer reports the tween as
        // running, and a new tween on the same target can be started.
        r.alive = false;
        auto fn = std::move(r.onComplete);
        r.onComplete = nullptr;
        if (fn) Call(r, "complete callback", fn);
    }
}

// Reads the start value, once, when the tween starts. Kinds without a start value of their own
// leave r.from as it is.
void TweenSystem::Capture(TweenRecord& r) {
    // Stands before the hasFrom test because Apply needs the list even when From gave the start
    // value.
    if (r.kind == TweenKind::AlphaTree && r.go) {
        for (ITweenAlpha* g : r.go->GetComponentsInChildren<ITweenAlpha>(true)) {
            if (g->IsGroupAlpha()) continue;
            auto* o = dynamic_cast<const Object*>(g);
            // A graphic that is not an Object has no life to watch and counts as alive, so it must
            // outlast the tween.
            r.graphics.push_back({g, o ? o->Life() : nullptr});
        }
    }
    if (r.hasFrom) return;
    // Set by TransformTween alone; the cases of other kinds must not use it.
    Transform* t = r.transform;
    switch (r.kind) {
        case TweenKind::Move: r.from = TweenValue::Of(t->position()); break;
        case TweenKind::MoveLocal: r.from = TweenValue::Of(t->localPosition()); break;
        case TweenKind::MoveX: r.from = TweenValue::Of(t->position().x); break;
        case TweenKind::MoveY: r.from = TweenValue::Of(t->position().y); break;
        case TweenKind::MoveLocalX: r.from = TweenValue::Of(t->localPosition().x); break;
        case TweenKind::MoveLocalY: r.from = TweenValue::Of(t->localPosition().y); break;
        case TweenKind::Path:
        case TweenKind::PathLocal: break;
        case TweenKind::Scale: r.from = TweenValue::Of(t->localScale()); break;
        case TweenKind::ScaleX: r.from = TweenValue::Of(t->localScale().x); break;
        case TweenKind::ScaleY: r.from = TweenValue::Of(t->localScale().y); break;
        case TweenKind::Alpha: r.from = TweenValue::Of(r.alpha->GetAlpha()); break;
        case TweenKind::AlphaList:
        case TweenKind::AlphaTree: {
            // The first living graphic's alpha is the start for the whole list, so all of them
            // take the same alpha from the first update on. With none alive it is 1.
            r.from = TweenValue::Of(1.f);
            for (auto& g : r.graphics)
                if (!g.life || g.life->alive) {
                    r.from = TweenValue::Of(g.graphic->GetAlpha());
                    break;
                }
            break;
        }
        case TweenKind::Color: r.from = TweenValue::Of(r.color->GetColor()); break;
        case TweenKind::Intensity: r.from = TweenValue::Of(r.intensity->GetIntensity()); break;
        case TweenKind::ValueFloat:
            if (r.getFloat) r.from = TweenValue::Of(r.getFloat());
            break;
        case TweenKind::ValueVector3:
            if (r.getVector3) r.from = TweenValue::Of(r.getVector3());
            break;
        case TweenKind::ValueColor:
            if (r.getColor) r.from = TweenValue::Of(r.getColor());
            break;
    }
}

// Writes the value for this ratio to the target. Single numbers travel in the first component.
void TweenSystem::Apply(TweenRecord& r, float ratio) {
    TweenValue v = Lerp(r.from, r.to, ratio);
    float f = v.v[0];
    Transform* t = r.transform;
    switch (r.kind) {
        case TweenKind::Move: t->setPosition(v.V3()); break;
        case TweenKind::MoveLocal: t->setLocalPosition(v.V3()); break;
        // The position is read anew and one axis replaced, so tweens of X and Y can run on the
        // same object without undoing each other.
        case TweenKind::MoveX: { Vector3 p = t->position(); p.x = f; t->setPosition(p); break; }
        case TweenKind::MoveY: { Vector3 p = t->position(); p.y = f; t->setPosition(p); break; }
        case TweenKind::MoveLocalX: { Vector3 p = t->localPosition(); p.x = f; t->setLocalPosition(p); break; }
        case TweenKind::MoveLocalY: { Vector3 p = t->localPosition(); p.y = f; t->setLocalPosition(p); break; }
        // Paths take the ratio directly; from and to play no part.
        case TweenKind::Path: t->setPosition(r.path->At(ratio)); break;
        case TweenKind::PathLocal: t->setLocalPosition(r.path->At(ratio)); break;
        case TweenKind::Scale: t->setLocalScale(v.V3()); break;
        case TweenKind::ScaleX: { Vector3 s = t->localScale(); s.x = f; t->setLocalScale(s); break; }
        case TweenKind::ScaleY: { Vector3 s = t->localScale(); s.y = f; t->setLocalScale(s); break; }
        case TweenKind::Alpha: r.alpha->SetAlpha(f); break;
        case TweenKind::AlphaList:
        case TweenKind::AlphaTree:
            // Graphics destroyed since the list was made are passed over while the others go on.
            for (auto& g : r.graphics)
                if (!g.life || g.life->alive) g.graphic->SetAlpha(f);
            break;
        case TweenKind::Color: r.color->SetColor(v.C()); break;
        case TweenKind::Intensity: r.intensity->SetIntensity(f); break;
        case TweenKind::ValueFloat:
            // A value tween may have no setter; it then only keeps time for its callbacks.
            if (r.setFloat) r.setFloat(f);
            break;
        case TweenKind::ValueVector3:
            if (r.setVector3) r.setVector3(v.V3());
            break;
        case TweenKind::ValueColor:
            if (r.setColor) r.setColor(v.C());
            break;
    }
}

// ---- handles ------------------------------------------------------------------------------------

namespace {
// The lookup behind each handle call. A finished, cancelled or empty handle gives null, which
// turns the setters into no-ops.
TweenRecord* Rec(const TweenRef& ref) {
    TweenSystem* s = TweenSystem::Current();
    return s ? s->Find(ref) : nullptr;
}
}  // namespace

TweenTarget::TweenTarget(Transform* t) : go(t ? t->gameObject() : nullptr) {}
TweenTarget::TweenTarget(const Component* c) : go(c ? c->gameObject() : nullptr) {}

TweenRef& TweenRef::SetEase(Ease ease) {
    if (auto* r = Rec(*this)) r->ease = ease;
    return *this;
}
TweenRef& TweenRef::SetDelay(float seconds) {
    // Without effect once the tween has started; a negative delay becomes 0.
    if (auto* r = Rec(*this); r && !r->started) r->delay = std::max(0.f, seconds);
    return *this;
}
TweenRef& TweenRef::SetLoops(int count, LoopType type) {
    if (auto* r = Rec(*this)) {
        // Any negative count loops without end and 0 counts as 1. The count is in legs, so one
        // ping-pong trip there and back takes 2.
        r->loopsLeft = count < 0 ? -1 : std::max(1, count);
        r->loopType = type;
    }
    return *this;
}
// Hand-set ids need not be unique: Cancel with an id ends each tween that carries it. Copies of
// the handle keep the earlier id_ but still find the record, as lookup goes by slot and
// generation.
TweenRef& TweenRef::SetId(int id) {
    if (id < 0 || id >= kFirstAutomaticId) {
        Log::Error("tween id " + std::to_string(id) + " refused: hand-set ids are 0 to " +
                   std::to_string(kFirstAutomaticId - 1));
        return *this;
    }
    if (auto* r = Rec(*this)) {
        r->id = id;
        id_ = id;
    }
    return *this;
}
TweenRef& TweenRef::SetId(std::string name) {
    if (auto* r = Rec(*this)) r->name = std::move(name);
    return *this;
}
TweenRef& TweenRef::SetUnscaled(bool unscaled) {
    if (auto* r = Rec(*this)) r->unscaled = unscaled;
    return *this;
}
// Makes Capture skip reading the target. Given after the start, it still changes the course from
// the next advance, since Apply reads from each time.
TweenRef& TweenRef::From(float value) {
    if (auto* r = Rec(*this)) { r->from = TweenValue::Of(value); r->hasFrom = true; }
    return *this;
}
TweenRef& TweenRef::From(Vector3 value) {
    if (auto* r = Rec(*this)) { r->from = TweenValue::Of(value); r->hasFrom = true; }
    return *this;
}
TweenRef& TweenRef::From(engine::Color value) {
    if (auto* r = Rec(*this)) { r->from = TweenValue::Of(value); r->hasFrom = true; }
    return *this;
}
TweenRef& TweenRef::OnStart(std::function<void()> fn) {
    if (auto* r = Rec(*this)) r->onStart = std::move(fn);
    return *this;
}
TweenRef& TweenRef::OnUpdate(std::function<void(float)> fn) {
    if (auto* r = Rec(*this)) r->onUpdate = std::move(fn);
    return *this;
}
TweenRef& TweenRef::OnComplete(std::function<void()> fn) {
    if (auto* r = Rec(*this)) r->onComplete = std::move(fn);
    return *this;
}
// Also true during the delay.
bool TweenRef::IsRunning() const {
    auto* r = Rec(*this);
    return r && TweenSystem::TargetAlive(*r);
}
// The value stays where the last update left it, and onComplete is not called.
void TweenRef::Cancel() {
    if (auto* r = Rec(*this)) TweenSystem::Current()->Kill(*r);
}

// ---- starting tweens ----------------------------------------------------------------------------

namespace {
// A tween of the target's transform; inert when the target is missing or destroyed.
TweenRef TransformTween(TweenKind kind, const TweenTarget& target, TweenValue to, float seconds) {
    // The object itself becomes the tween's target, even where the call named one of its
    // components.
    GameObject* go = target.go;
    TweenSystem* s = TweenSystem::Current();
    if (!go || !go->IsAlive() || !s) return {};
    TweenRef ref = s->Create(kind, go, seconds);
    TweenRecord* r = s->Find(ref);
    r->transform = go->transform();
    r->to = to;
    return ref;
}

TweenRef PathTween(TweenKind kind, const TweenTarget& target, const std::array<Vector3, 5>& points, float seconds) {
    TweenRef ref = TransformTween(kind, target, {}, seconds);
    // The object may be missing, and then there is no record to give a path to. The walk runs from
    // points[1] to points[3]; the outer two only bend the curve.
    if (auto* r = Rec(ref)) r->path = std::make_unique<SplinePath>(std::vector<Vector3>(points.begin(), points.end()));
    return ref;
}

// A tween of `target`'s value; inert when the target is a destroyed object.
TweenRecord* Start(TweenKind kind, const Object* target, float seconds, TweenRef& ref) {
    TweenSystem* s = TweenSystem::Current();
    // A null target passes and gives a tween bound to no object's life.
    if (Dead(target) || !s) return nullptr;
    ref = s->Create(kind, target, seconds);
    return s->Find(ref);
}

// A tween of a class that implements one of the tween interfaces.
template <class I>
TweenRef InterfaceTween(TweenKind kind, I* target, I* TweenRecord::*slot, TweenValue to, float seconds) {
    TweenRef ref;
    if (!target) return ref;
    // If the class is not an Object, the cast gives null and the tween is tied to no life; the
    // target must then outlast it.
    if (TweenRecord* r = Start(kind, dynamic_cast<const Object*>(target), seconds, ref)) {
        r->*slot = target;
        r->to = to;
    }
    return ref;
}

// A tween that writes through a setter: a plain value (from given) or a property (from the getter).
template <class T>
TweenRef FunctionTween(const Object* owner, const T* from, T to, float seconds, std::function<T()> get,
                       std::function<void(T)> set) {
    // Chosen at compile time. A type other than float and Vector3 counts as a colour, so a further
    // value type needs its own branch here and below.
    constexpr TweenKind kind = std::is_same_v<T, float>     ? TweenKind::ValueFloat
                               : std::is_same_v<T, Vector3> ? TweenKind::ValueVector3
                                                            : TweenKind::ValueColor;
    TweenRef ref;
    TweenRecord* r = Start(kind, owner, seconds, ref);
    if (!r) return ref;
    // Without a given start, hasFrom stays false and Capture asks the getter when the tween
    // starts.
    if (from) {
        r->from = TweenValue::Of(*from);
        r->hasFrom = true;
    }
    r->to = TweenValue::Of(to);
    if constexpr (kind == TweenKind::ValueFloat) {
        r->getFloat = std::move(get);
        r->setFloat = std::move(set);
    } else if constexpr (kind == TweenKind::ValueVector3) {
        r->getVector3 = std::move(get);
        r->setVector3 = std::move(set);
    } else {
        r->getColor = std::move(get);
        r->setColor = std::move(set);
    }
    return ref;
}

// Relies on the order of TweenKind: the transform kinds must come first, with ScaleY the last of
// them.
bool MovesTransform(TweenKind k) { return k <= TweenKind::ScaleY; }

// The tweens of `target`: those it owns and, for an object, those of its parts. A component stands
// for its object in transform tweens, as a move started through it moves the object.
auto OfTarget(const Object* target) {
    // For an object, r.go matches tweens started on it and on its components. For a component, its
    // own tweens match and also the moves and scales of its object, but not, say, an AlphaTree
    // tween on that object.
    auto* c = dynamic_cast<const Component*>(target);
    const GameObject* moved = c ? c->gameObject() : nullptr;
    return [target, moved](const TweenRecord& r) {
        return r.target == target || r.go == target || (moved && r.go == moved && MovesTransform(r.kind));
    };
}
void CancelTargetIn(TweenSystem* s, const Object* target) {
    if (s && target) s->CancelWhere(OfTarget(target));
}
bool IsTweeningIn(TweenSystem* s, const Object* target) { return s && target && s->AnyWhere(OfTarget(target)); }
}  // namespace

TweenRef Tween::Move(TweenTarget target, Vector3 to, float seconds) {
    return TransformTween(TweenKind::Move, target, TweenValue::Of(to), seconds);
}
TweenRef Tween::MoveLocal(TweenTarget target, Vector3 to, float seconds) {
    return TransformTween(TweenKind::MoveLocal, target, TweenValue::Of(to), seconds);
}
TweenRef Tween::MoveX(TweenTarget target, float to, float seconds) {
    return TransformTween(TweenKind::MoveX, target, TweenValue::Of(to), seconds);
}
TweenRef Tween::MoveY(TweenTarget target, float to, float seconds) {
    return TransformTween(TweenKind::MoveY, target, TweenValue::Of(to), seconds);
}
TweenRef Tween::MoveLocalX(TweenTarget target, float to, float seconds) {
    return TransformTween(TweenKind::MoveLocalX, target, TweenValue::Of(to), seconds);
}
TweenRef Tween::MoveLocalY(TweenTarget target, float to, float seconds) {
    return TransformTween(TweenKind::MoveLocalY, target, TweenValue::Of(to), seconds);
}
TweenRef Tween::MovePath(TweenTarget target, const std::array<Vector3, 5>& points, float seconds) {
    return PathTween(TweenKind::Path, target, points, seconds);
}
TweenRef Tween::MovePathLocal(TweenTarget target, const std::array<Vector3, 5>& points, float seconds) {
    return PathTween(TweenKind::PathLocal, target, points, seconds);
}
TweenRef Tween::Scale(TweenTarget target, Vector3 to, float seconds) {
    return TransformTween(TweenKind::Scale, target, TweenValue::Of(to), seconds);
}
TweenRef Tween::ScaleX(TweenTarget target, float to, float seconds) {
    return TransformTween(TweenKind::ScaleX, target, TweenValue::Of(to), seconds);
}
TweenRef Tween::ScaleY(TweenTarget target, float to, float seconds) {
    return TransformTween(TweenKind::ScaleY, target, TweenValue::Of(to), seconds);
}

TweenRef Tween::Alpha(ITweenAlpha* graphic, float to, float seconds) {
    return InterfaceTween(TweenKind::Alpha, graphic, &TweenRecord::alpha, TweenValue::Of(to), seconds);
}
// The list is fixed at this call, unlike AlphaTree's, which is gathered when the tween starts.
// Null entries are dropped, and the owner may be null.
TweenRef Tween::Alpha(std::vector<ITweenAlpha*> graphics, float to, float seconds, const Object* owner) {
    TweenRef ref;
    if (TweenRecord* r = Start(TweenKind::AlphaList, owner, seconds, ref)) {
        for (ITweenAlpha* g : graphics) {
            if (!g) continue;
            auto* o = dynamic_cast<const Object*>(g);
            r->graphics.push_back({g, o ? o->Life() : nullptr});
        }
        r->to = TweenValue::Of(to);
    }
    return ref;
}
TweenRef Tween::AlphaTree(GameObject* root, float to, float seconds) {
    TweenRef ref;
    if (!root) return ref;
    // The list of graphics stays empty until Capture fills it, so those added to the tree during
    // the delay are included.
    if (TweenRecord* r = Start(TweenKind::AlphaTree, root, seconds, ref)) r->to = TweenValue::Of(to);
    return ref;
}
TweenRef Tween::Color(ITweenColor* target, engine::Color to, float seconds) {
    return InterfaceTween(TweenKind::Color, target, &TweenRecord::color, TweenValue::Of(to), seconds);
}
TweenRef Tween::Intensity(ITweenIntensity* light, float to, float seconds) {
    return InterfaceTween(TweenKind::Intensity, light, &TweenRecord::intensity, TweenValue::Of(to), seconds);
}

namespace {
// A value tween needs its owner; ValueDetached is the deliberate way without one.
bool Owned(const Object* owner) {
    if (!owner) Log::Error("value tween without an owner refused: give it its owner, or use ValueDetached");
    return owner != nullptr;
}
}  // namespace

TweenRef Tween::ValueDetached(float from, float to, float seconds, std::function<void(float)> onUpdate) {
    // The address of the parameter is enough, as FunctionTween copies the value before it returns.
    return FunctionTween<float>(nullptr, &from, to, seconds, nullptr, std::move(onUpdate));
}
TweenRef Tween::ValueDetached(Vector3 from, Vector3 to, float seconds, std::function<void(Vector3)> onUpdate) {
    return FunctionTween<Vector3>(nullptr, &from, to, seconds, nullptr, std::move(onUpdate));
}
TweenRef Tween::ValueDetached(engine::Color from, engine::Color to, float seconds,
                              std::function<void(engine::Color)> onUpdate) {
    return FunctionTween<engine::Color>(nullptr, &from, to, seconds, nullptr, std::move(onUpdate));
}
TweenRef Tween::Value(const Object* owner, float from, float to, float seconds,
                      std::function<void(float)> onUpdate) {
    if (!Owned(owner)) return {};
    return FunctionTween<float>(owner, &from, to, seconds, nullptr, std::move(onUpdate));
}
TweenRef Tween::Value(const Object* owner, Vector3 from, Vector3 to, float seconds,
                      std::function<void(Vector3)> onUpdate) {
    if (!Owned(owner)) return {};
    return FunctionTween<Vector3>(owner, &from, to, seconds, nullptr, std::move(onUpdate));
}
TweenRef Tween::Value(const Object* owner, engine::Color from, engine::Color to, float seconds,
                      std::function<void(engine::Color)> onUpdate) {
    if (!Owned(owner)) return {};
    return FunctionTween<engine::Color>(owner, &from, to, seconds, nullptr, std::move(onUpdate));
}

// Unlike Value, this accepts a null owner; the getter and setter must then stay usable until the
// tween ends.
TweenRef Tween::Property(const Object* owner, std::function<float()> get, std::function<void(float)> set,
                         float to, float seconds) {
    return FunctionTween<float>(owner, nullptr, to, seconds, std::move(get), std::move(set));
}
TweenRef Tween::Property(const Object* owner, std::function<Vector3()> get, std::function<void(Vector3)> set,
                         Vector3 to, float seconds) {
    return FunctionTween<Vector3>(owner, nullptr, to, seconds, std::move(get), std::move(set));
}
TweenRef Tween::Property(const Object* owner, std::function<engine::Color()> get,
                         std::function<void(engine::Color)> set, engine::Color to, float seconds) {
    return FunctionTween<engine::Color>(owner, nullptr, to, seconds, std::move(get), std::move(set));
}

// ---- control ------------------------------------------------------------------------------------

void Tween::Cancel(int id) {
    if (auto* s = TweenSystem::Current()) s->CancelWhere([id](const TweenRecord& r) { return r.id == id; });
}
void Tween::Cancel(std::string_view name) {
    // Unnamed tweens have an empty name, so an empty search would cancel all of them.
    if (name.empty()) return;
    if (auto* s = TweenSystem::Current())
        s->CancelWhere([name](const TweenRecord& r) { return r.name == name; });
}
void Tween::CancelTarget(const Object* target) { CancelTargetIn(TweenSystem::Current(), target); }
// A transform stands for its whole object here, so tweens of the object's other components end
// too.
void Tween::CancelTarget(const Transform* target) {
    if (target) CancelTargetIn(TweenSystem::Current(), target->gameObject());
}
void Tween::CancelAll() {
    if (auto* s = TweenSystem::Current()) s->CancelWhere([](const TweenRecord&) { return true; });
}
bool Tween::IsTweening(int id) {
    auto* s = TweenSystem::Current();
    return s && s->AnyWhere([id](const TweenRecord& r) { return r.id == id; });
}
bool Tween::IsTweening(std::string_view name) {
    auto* s = TweenSystem::Current();
    // As in Cancel, an empty name must not match the unnamed tweens.
    return s && !name.empty() && s->AnyWhere([name](const TweenRecord& r) { return r.name == name; });
}
bool Tween::IsTweening(const Object* target) { return IsTweeningIn(TweenSystem::Current(), target); }
bool Tween::IsTweening(const Transform* target) {
    return target && IsTweeningIn(TweenSystem::Current(), target->gameObject());
}
int Tween::Count() {
    auto* s = TweenSystem::Current();
    return s ? s->Count() : 0;
}

}  // namespace engine
