/*
 * Runs a state machine over named animation states, choosing sprite frames and sending timed event
 * messages to the object's other components. Step tries transitions first, then advances time_,
 * fires the events that the step crossed and shows the frame for the new time. Parameters of every
 * type share one float map, values_, which the setters write and ConditionHolds reads. A state is
 * entered through Enter, which resets the clock and the shown frame, while OnEnable can drop the
 * animator back to having no state.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/render/FramePlayer.h"
#include "render/LiveList.h"

namespace engine {

namespace {
// Both spellings mean "from whatever state is current", so a state that is itself named "*" or
// "Any" cannot be picked out as a source.
bool IsAny(const std::string& from) { return from == "*" || from == "Any"; }
}  // namespace

float AnimatorStateData::Duration() const {
    // Frames take priority over length: 6 frames at 12 fps last 0.5 seconds whatever length says.
    // Without frames, or with fps at zero, length decides.
    if (!frames.empty() && fps > 0) return static_cast<float>(frames.size()) / fps;
    return length;
}

Animator::Animator() { LiveList<Animator>::Add(this); }
Animator::~Animator() { LiveList<Animator>::Remove(this); }

void Animator::Fields(FieldVisitor& v) {
    v("states", states);
    v("transitions", transitions);
    v("parameters", parameters);
    v("defaultState", defaultState);
    v("speed", speed);
    v("useUnscaledTime", useUnscaledTime);
}

// Seeds values_ with the declared defaults once, until OnEnable resets paramsReady_. The setters
// call it before writing, so a later seeding cannot get in the way of a value already set.
// Triggers start at 0 even if they declare a default.
void Animator::EnsureParameters() {
    if (paramsReady_) return;
    paramsReady_ = true;
    for (const auto& p : parameters)
        if (!values_.contains(p.name)) values_[p.name] = p.type == "Trigger" ? 0.f : p.defaultValue;
}

// Undeclared parameters are kept too, so a game that sets one the template lacks changes nothing.
void Animator::SetTrigger(std::string_view name) { EnsureParameters(); values_[std::string(name)] = 1; }
void Animator::ResetTrigger(std::string_view name) { EnsureParameters(); values_[std::string(name)] = 0; }
void Animator::SetBool(std::string_view name, bool value) { EnsureParameters(); values_[std::string(name)] = value ? 1.f : 0.f; }
void Animator::SetFloat(std::string_view name, float value) { EnsureParameters(); values_[std::string(name)] = value; }
// Integers are stored as float, so they are exact only up to 16777216 in magnitude.
void Animator::SetInteger(std::string_view name, int value) { EnsureParameters(); values_[std::string(name)] = static_cast<float>(value); }

bool Animator::GetBool(std::string_view name) const { return GetFloat(name) != 0; }
int Animator::GetInteger(std::string_view name) const { return static_cast<int>(std::lround(GetFloat(name))); }
float Animator::GetFloat(std::string_view name) const {
    // A read may come before the first Step or setter, and seeding here lets it return the
    // declared default instead of 0.
    const_cast<Animator*>(this)->EnsureParameters();
    auto it = values_.find(name);
    return it == values_.end() ? 0.f : it->second;
}

int Animator::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::string& Animator::currentStateName() const {
    static const std::string none;
    return current_ >= 0 ? states[static_cast<size_t>(current_)].name : none;
}

float Animator::normalizedTime() const {
    if (current_ < 0) return 0;
    float d = states[static_cast<size_t>(current_)].Duration();
    // The result is not wrapped: 1.25 seconds into a 0.5 second state gives 2.5. A state without
    // length reads 0 until it has been stepped and 1 afterwards, which lets exit times up to 1
    // pass.
    return d > 0 ? time_ / d : (fresh_ ? 0.f : 1.f);
}

// The start point is a fraction of the state's length, not seconds. An unknown name leaves the
// current state running.
bool Animator::Play(std::string_view stateName, float normalized) {
    int s = FindState(stateName);
    if (s < 0) {
        Log::Warn("Animator on " + name() + " has no state " + std::string(stateName));
        return false;
    }
    Enter(s, normalized);
    return true;
}

// Needs a valid index into states. Setting fresh_ makes the next Step include events placed
// exactly at the start time, and shownFrame_ at -1 forces the sprite to be applied even when the
// previous state showed the same frame number.
void Animator::Enter(int s, float normalized) {
    current_ = s;
    time_ = normalized * states[static_cast<size_t>(s)].Duration();
    fresh_ = true;
    shownFrame_ = -1;
    ShowFrame();
}

// Only reads the parameter; a trigger is spent later, in TryTransitions. Equals and NotEqual
// compare rounded values, so 2.4 equals 2. An unknown mode never holds, which blocks its
// transition.
bool Animator::ConditionHolds(const AnimatorConditionData& c) const {
    float v = GetFloat(c.param);
    if (c.mode == "Trigger" || c.mode == "If") return v != 0;
    if (c.mode == "IfNot") return v == 0;
    if (c.mode == "Greater") return v > c.threshold;
    if (c.mode == "Less") return v < c.threshold;
    if (c.mode == "Equals") return std::lround(v) == std::lround(c.threshold);
    if (c.mode == "NotEqual") return std::lround(v) != std::lround(c.threshold);
    return false;
}

// Any-state transitions are tried first, then the current state's, each in template order.
bool Animator::TryTransitions() {
    const std::string& cur = currentStateName();
    float n = normalizedTime();
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& t : transitions) {
            bool any = IsAny(t.from);
            if ((pass == 0) != any) continue;
            if (!any && t.from != cur) continue;
            if (any && t.to == cur && !t.canTransitionToSelf) continue;
            // With neither a condition nor an exit time there is nothing to wait for, so such a
            // transition is ignored rather than taken at once.
            if (t.conditions.empty() && !t.hasExitTime) continue;
            // n keeps growing over loops, so an exitTime of 0.75 also passes at 1.2, early in the
            // second cycle.
            if (t.hasExitTime && n < t.exitTime) continue;
            bool ok = true;
            for (const auto& c : t.conditions) ok = ok && ConditionHolds(c);
            if (!ok) continue;
            int to = FindState(t.to);
            // The target is checked before triggers are cleared, so a transition to an unknown
            // state leaves its trigger for a later one.
            if (to < 0) continue;
            // A trigger is spent by the transition that used it.
            for (const auto& c : t.conditions)
                for (const auto& p : parameters)
                    if (p.name == c.param && p.type == "Trigger") values_[p.name] = 0;
            Enter(to, 0);
            return true;
        }
    }
    return false;
}

// Fires events in the window after fromN up to and including toN; inclusiveStart adds fromN
// itself. For a looping state stepping from 0.75 to 1.5, an event at 0.25 is tested at 0.25 and
// 1.25, and only the second fires. When time runs backwards the window is empty.
void Animator::FireEvents(float fromN, float toN, bool inclusiveStart) {
    const auto& st = states[static_cast<size_t>(current_)];
    if (st.events.empty()) return;
    int firstCycle = st.loop ? static_cast<int>(std::floor(fromN)) : 0;
    int lastCycle = st.loop ? static_cast<int>(std::floor(toN)) : 0;
    for (int k = firstCycle; k <= lastCycle; ++k) {
        for (const auto& e : st.events) {
            float at = static_cast<float>(k) + e.time;
            bool after = inclusiveStart ? at >= fromN : at > fromN;
            if (!after || at > toN) continue;
            bool handled = false;
            for (auto& c : gameObject()->components())
                if (c.get() != this && c->IsAlive() && c->SendMessage(e.method, e.arg)) handled = true;
            if (!handled) Log::Warn("Animation event " + e.method + " on " + name() + " has no receiver");
            // A receiver can destroy this animator or reset it to no state, so both are checked
            // after each event before going on.
            if (!IsAlive() || current_ < 0) return;
        }
    }
}

void Animator::ShowFrame() {
    const auto& st = states[static_cast<size_t>(current_)];
    if (st.frames.empty()) return;
    int n = static_cast<int>(st.frames.size());
    // The small offset keeps float error from showing a frame late: 2.99995 counts as frame 3.
    int f = st.fps > 0 ? static_cast<int>(std::floor(time_ * st.fps + 1e-4f)) : 0;
    // The double modulo keeps negative frames in range when speed is negative: with 4 frames, -1
    // becomes 3. A state that does not loop holds its first or last frame.
    f = st.loop ? ((f % n) + n) % n : std::clamp(f, 0, n - 1);
    if (f == shownFrame_) return;
    shownFrame_ = f;
    ApplySprite(gameObject(), st.frames[static_cast<size_t>(f)]);
}

// Without restart_ set, enabling resumes where the animator stopped. With it, parameter values are
// dropped too and return to their defaults on next use.
void Animator::OnEnable() {
    if (!restart_) return;
    restart_ = false;
    current_ = -1;
    time_ = 0;
    fresh_ = false;
    shownFrame_ = -1;
    values_.clear();
    paramsReady_ = false;
}

void Animator::Step(float dt) {
    EnsureParameters();
    if (states.empty()) return;
    if (current_ < 0) {
        int s = defaultState.empty() ? 0 : FindState(defaultState);
        // An unknown default state falls back to the first one.
        Enter(s < 0 ? 0 : s, 0);
    }
    TryTransitions();
    const auto& st = states[static_cast<size_t>(current_)];
    float d = st.Duration();
    // Remembered because an event receiver may call Play during FireEvents.
    int entered = current_;
    float fromN = normalizedTime();
    bool inclusive = fresh_;
    time_ += dt * speed * st.speed;
    fresh_ = false;
    float toN = d > 0 ? time_ / d : 1.f;
    // A state without length goes from 0 to 1 on its first step. Later steps run from 1 to 1, an
    // empty window, so its events do not repeat.
    FireEvents(inclusive && d <= 0 ? 0.f : fromN, toN, inclusive);
    // If an event switched state, Enter has already shown the new state's frame.
    if (IsAlive() && current_ == entered) ShowFrame();
}
ENGINE_REGISTER_COMPONENT(Animator);

}  // namespace engine
