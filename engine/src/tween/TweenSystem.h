#pragma once
// The tween module's state; private to engine/src/tween.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/tween/Spline.h"
#include "engine/tween/Tween.h"

namespace engine {

enum class TweenKind : uint8_t {
    // Transform tweens come first, up to ScaleY.
    Move, MoveLocal, MoveX, MoveY, MoveLocalX, MoveLocalY, Path, PathLocal, Scale, ScaleX, ScaleY,
    Alpha, AlphaList, AlphaTree, Color, Intensity,
    ValueFloat, ValueVector3, ValueColor,  // values and properties: a setter, and a getter for properties
};

// Up to four floats: a float, a Vector3 or a Color.
struct TweenValue {
    float v[4] = {0, 0, 0, 0};
    static TweenValue Of(float f) { return {{f, f, f, f}}; }
    static TweenValue Of(Vector3 p) { return {{p.x, p.y, p.z, 0}}; }
    static TweenValue Of(Color c) { return {{c.r, c.g, c.b, c.a}}; }
    Vector3 V3() const { return {v[0], v[1], v[2]}; }
    engine::Color C() const { return {v[0], v[1], v[2], v[3]}; }
};

struct TweenGraphic {
    ITweenAlpha* graphic;
    std::shared_ptr<ObjectLife> life;  // null when the graphic is not an engine object
};

struct TweenRecord {
    uint32_t generation = 1;
    bool alive = false;
    bool started = false;
    bool forward = true;
    bool unscaled = false;
    bool hasFrom = false;
    TweenKind kind = TweenKind::ValueFloat;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    int loopsLeft = 1;  // legs still to play, the current one included; -1 for ever
    int id = -1;
    int64_t createdFrame = 0;
    double delay = 0, elapsed = 0, duration = 0;
    std::string name;

    const Object* target = nullptr;  // what the tween belongs to, for cancel by target
    const GameObject* go = nullptr;  // the target's object
    std::shared_ptr<ObjectLife> life;  // the target's life; null when it has none
    Transform* transform = nullptr;
    ITweenAlpha* alpha = nullptr;
    ITweenColor* color = nullptr;
    ITweenIntensity* intensity = nullptr;
    TweenValue from, to;
    std::unique_ptr<SplinePath> path;
    std::vector<TweenGraphic> graphics;

    std::function<void(float)> setFloat;
    std::function<void(Vector3)> setVector3;
    std::function<void(engine::Color)> setColor;
    std::function<float()> getFloat;
    std::function<Vector3()> getVector3;
    std::function<engine::Color()> getColor;
    std::function<void()> onStart, onComplete;
    std::function<void(float)> onUpdate;

    void Release();  // drops everything a tween holds once it has ended
};

class TweenSystem final : public System {
public:
    TweenSystem();
    ~TweenSystem() override;

    // The system of the running App; null while the App shuts down.
    static TweenSystem* Current();

    void BeforeRoutines() override;

    // A new tween of `kind` belonging to `target` (may be null), at its defaults.
    TweenRef Create(TweenKind kind, const Object* target, float seconds);
    TweenRecord* Find(const TweenRef& ref);
    void Kill(TweenRecord& r);

    template <class Pred>
    void CancelWhere(Pred pred) {
        for (uint32_t s : active_) {
            TweenRecord& r = slots_[s];
            if (r.alive && pred(r)) r.alive = false;
        }
        Reap();
    }
    template <class Pred>
    bool AnyWhere(Pred pred) {
        for (uint32_t s : active_) {
            TweenRecord& r = slots_[s];
            if (r.alive && TargetAlive(r) && pred(r)) return true;
        }
        return false;
    }
    int Count();
    static bool TargetAlive(const TweenRecord& r) { return !r.life || r.life->alive; }

private:
    void Advance(uint32_t slot, double dt);
    void Capture(TweenRecord& r);
    void Apply(TweenRecord& r, float ratio);
    // Runs one callback; an exception is logged and ends the tween. False when the tween ended.
    template <class F>
    static bool Call(TweenRecord& r, const char* what, F&& f);
    void Reap();

    std::deque<TweenRecord> slots_;  // a deque keeps records in place while callbacks add tweens
    std::vector<uint32_t> free_;
    std::vector<uint32_t> active_;  // start order
    int nextId_ = TweenRef::kFirstAutomaticId;
    uint32_t serial_;  // tells this App's handles from an earlier one's
    bool inPass_ = false;
};

}  // namespace engine
