#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

class Scheduler;
struct RoutineTask;

// A timed sequence: a C++20 coroutine started with StartRoutine. Its first segment runs at once.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { Reset(); h_ = std::exchange(o.h_, {}); }
        return *this;
    }
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }
    Handle handle() const { return h_; }
    Handle release() { return std::exchange(h_, {}); }

    // co_await of another routine: it starts at once; the awaiting one goes on when it has finished.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
            child.promise().task = parent.promise().task;
            child.promise().continuation = parent;
            return child;
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() & { return Awaiter{h_}; }
    Awaiter operator co_await() && { return Awaiter{h_}; }

private:
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

// ---- waits ----------------------------------------------------------------------------------------
enum class WaitKind { Scaled, Real, EndOfFrame, NextFrame, Until };

namespace detail {
void ScheduleWait(RoutineTask* task, std::coroutine_handle<> h, WaitKind kind, double seconds,
                  std::function<bool()> pred);
}

struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> pred;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
        detail::ScheduleWait(h.promise().task, h, kind, seconds, std::move(pred));
    }
    void await_resume() const noexcept {}
};

// Scaled game seconds; a wait of 0 or less lasts to the end of the current frame.
inline WaitAwaiter Seconds(double s) {
    return s <= 0 ? WaitAwaiter{WaitKind::EndOfFrame, 0, {}} : WaitAwaiter{WaitKind::Scaled, s, {}};
}
inline WaitAwaiter RealSeconds(double s) {
    return s <= 0 ? WaitAwaiter{WaitKind::EndOfFrame, 0, {}} : WaitAwaiter{WaitKind::Real, s, {}};
}
inline WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
inline WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0, {}}; }
// g++ 12 destroys a lambda that captures by copy twice when the lambda is made inside a co_await
// expression: name the predicate first (`auto ready = [p] {...}; co_await Until(ready);`).
// tests/engine/time/CoAwaitLambdaCheck.cpp keeps the sources free of the pattern.
inline WaitAwaiter Until(std::function<bool()> pred) { return {WaitKind::Until, 0, std::move(pred)}; }

// ---- starting and stopping -------------------------------------------------------------------------
struct RoutineId {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineId&) const = default;
};

// Runs the first segment now; the routine dies with its owner and stops when the owner's object is
// deactivated. On an inactive object it does not start (the id is empty).
RoutineId StartRoutine(const Object* owner, Routine routine);
// For the few sequences that must outlive every object.
RoutineId StartDetached(Routine routine);

namespace detail {
// The callable lives in this routine's frame for as long as the routine it made runs.
template <class F>
Routine KeepCallable(F fn) {
    co_await fn();
}
template <class F>
concept RoutineCallable = std::is_invocable_r_v<Routine, F&>;
}  // namespace detail

// The safe form of a coroutine lambda: pass the lambda itself, not its call. A lambda called on the
// spot dies at the end of the statement and its captures with it, at the routine's first wait.
//   StartRoutine(this, [this, target]() -> Routine { co_await Seconds(1); ... });
template <detail::RoutineCallable F>
RoutineId StartRoutine(const Object* owner, F fn) {
    return StartRoutine(owner, detail::KeepCallable(std::move(fn)));
}
template <detail::RoutineCallable F>
RoutineId StartDetached(F fn) {
    return StartDetached(detail::KeepCallable(std::move(fn)));
}
void StopRoutine(RoutineId id);
void StopAllRoutines(const Object* owner);
bool IsRoutineRunning(RoutineId id);

}  // namespace engine
