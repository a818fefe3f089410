#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweenable.h"

namespace engine {

class Object;
class GameObject;
class Transform;
class Component;


// Restart jumps back to the start value for every loop; PingPong plays every other loop backwards.
enum class LoopType { Restart, PingPong };

// The object a transform tween moves: a GameObject, its Transform or one of its components.
struct TweenTarget {
    GameObject* go = nullptr;
    TweenTarget(std::nullptr_t) {}
    TweenTarget(GameObject* g) : go(g) {}
    TweenTarget(Transform* t);
    TweenTarget(const Component* c);
};

// A handle to one tween. Setters return the handle for chaining; on a tween that has ended or was
// cancelled they do nothing. Copies refer to the same tween.
class TweenRef {
public:
    TweenRef() = default;

    TweenRef& SetEase(Ease ease);
    TweenRef& SetDelay(float seconds);  // before the start; has no effect once started
    // count legs in all (a ping-pong "there and back" is 2); -1 loops for ever; 0 counts as 1.
    TweenRef& SetLoops(int count, LoopType type = LoopType::Restart);
    // Replaces the automatic id. Hand-set ids are 0 .. kFirstAutomaticId - 1, so cancelling one never
    // reaches a tween that kept its automatic id; others are refused with an error.
    TweenRef& SetId(int id);
    static constexpr int kFirstAutomaticId = 1 << 30;
    TweenRef& SetId(std::string name);    // a name shared by a group of tweens
    TweenRef& SetUnscaled(bool unscaled = true);  // runs on unscaled time, so also at time scale 0
    // The start value; without it a tween starts from the target's value at its start (after the delay).
    TweenRef& From(float value);
    TweenRef& From(Vector3 value);
    TweenRef& From(engine::Color value);
    TweenRef& OnStart(std::function<void()> fn);         // once, when the delay is over
    TweenRef& OnUpdate(std::function<void(float)> fn);   // every step, with the eased ratio (0 start, 1 end)
    TweenRef& OnComplete(std::function<void()> fn);      // once, after the last loop; never when cancelled

    int id() const { return id_; }  // -1 for a handle to no tween
    bool IsRunning() const;         // started or waiting for its delay, not ended, not cancelled
    void Cancel();                  // no completion runs
    explicit operator bool() const { return IsRunning(); }

private:
    friend class TweenSystem;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;  // 0: no tween
    uint32_t system_ = 0;
    int id_ = -1;
};

// Tweens run every frame after Update and before due routines, in the order they were started, on
// the routines' due-time rule: a routine that waits a tween's length resumes on the frame the tween
// ends, after it. A tween starts advancing in the frame after the one it was made in. The default
// ease is out-quad. Final values are exact. A tween whose target was destroyed ends silently, without
// its completion; a callback that throws is logged and ends its tween.
class Tween {
public:
    // ---- transforms
    static TweenRef Move(TweenTarget target, Vector3 to, float seconds);       // world position
    static TweenRef MoveLocal(TweenTarget target, Vector3 to, float seconds);
    static TweenRef MoveX(TweenTarget target, float to, float seconds);        // one world axis
    static TweenRef MoveY(TweenTarget target, float to, float seconds);
    static TweenRef MoveLocalX(TweenTarget target, float to, float seconds);
    static TweenRef MoveLocalY(TweenTarget target, float to, float seconds);
    // Along a Catmull-Rom path from points[1] through points[2] to points[3]; points[0] and points[4]
    // shape the ends (pass the first and the last point twice for plain ends). See SplinePath.
    static TweenRef MovePath(TweenTarget target, const std::array<Vector3, 5>& points, float seconds);
    static TweenRef MovePathLocal(TweenTarget target, const std::array<Vector3, 5>& points, float seconds);
    static TweenRef Scale(TweenTarget target, Vector3 to, float seconds);      // local scale
    static TweenRef ScaleX(TweenTarget target, float to, float seconds);
    static TweenRef ScaleY(TweenTarget target, float to, float seconds);

    // ---- graphics
    static TweenRef Alpha(ITweenAlpha* graphic, float to, float seconds);
    // One tween writes the same alpha to every graphic of the list; destroyed ones are skipped. The
    // tween belongs to `owner` when given (cancel by target, ends with it).
    static TweenRef Alpha(std::vector<ITweenAlpha*> graphics, float to, float seconds,
                          const Object* owner = nullptr);
    // Every graphic on the object and below it (inactive ones too), as found at the start.
    static TweenRef AlphaTree(GameObject* root, float to, float seconds);
    static TweenRef Color(ITweenColor* target, engine::Color to, float seconds);
    static TweenRef Intensity(ITweenIntensity* light, float to, float seconds);

    // ---- plain values: onUpdate gets the current value every step. The tween belongs to its owner
    // (cancel by target, ends silently when the owner is destroyed); a null owner is refused (logged).
    static TweenRef Value(const Object* owner, float from, float to, float seconds,
                          std::function<void(float)> onUpdate);
    static TweenRef Value(const Object* owner, Vector3 from, Vector3 to, float seconds,
                          std::function<void(Vector3)> onUpdate);
    static TweenRef Value(const Object* owner, engine::Color from, engine::Color to, float seconds,
                          std::function<void(engine::Color)> onUpdate);
    // Without an owner, for the few values whose callback outlives every object (it holds only handles
    // or what it owns); nothing ends them but their length or a cancel.
    static TweenRef ValueDetached(float from, float to, float seconds, std::function<void(float)> onUpdate);
    static TweenRef ValueDetached(Vector3 from, Vector3 to, float seconds, std::function<void(Vector3)> onUpdate);
    static TweenRef ValueDetached(engine::Color from, engine::Color to, float seconds,
                                  std::function<void(engine::Color)> onUpdate);

    // ---- any property, by getter and setter (the getter gives the start value)
    static TweenRef Property(const Object* owner, std::function<float()> get, std::function<void(float)> set,
                             float to, float seconds);
    static TweenRef Property(const Object* owner, std::function<Vector3()> get,
                             std::function<void(Vector3)> set, Vector3 to, float seconds);
    static TweenRef Property(const Object* owner, std::function<engine::Color()> get,
                             std::function<void(engine::Color)> set, engine::Color to, float seconds);

    // ---- control. Cancelled tweens run no completion.
    static void Cancel(int id);
    static void Cancel(std::string_view name);
    // Tweens of this object: those that move it, and those of its components and values it owns.
    static void CancelTarget(const Object* target);
    static void CancelTarget(const Transform* target);
    static void CancelAll();
    static bool IsTweening(int id);
    static bool IsTweening(std::string_view name);
    static bool IsTweening(const Object* target);
    static bool IsTweening(const Transform* target);
    static int Count();  // running tweens, delayed ones included
};

}  // namespace engine
