#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Registry.h"

namespace engine {

class Object;

// A piece of the engine that takes part in the frame (physics, tweens, UI events, drawing...).
class System {
public:
    virtual ~System() = default;
    virtual void Input() {}                    // reads input, before time advances
    virtual void RoutePointer() {}             // after time advances, so clicks run on this frame's clock
    virtual void Physics() {}                  // after pointer events and pending Starts
    virtual void BeforeRoutines() {}           // after Update: tweens, on the clock due routines use next
    virtual void AfterRoutines() {}            // after due routines: animators, particles
    virtual void Draw() {}                     // last; only the window build draws
    virtual void OnObjectDestroyed(Object*) {}
};

using SystemFactory = std::unique_ptr<System> (*)();
// Systems register once per program; each App makes its own instances, lowest order first.
bool RegisterSystem(const std::type_info& type, int order, SystemFactory factory);

#define ENGINE_REGISTER_SYSTEM(Class, Order)                                                        \
    static const bool ENGINE_CONCAT(engine_system_registered_, __LINE__) = ::engine::RegisterSystem( \
        typeid(Class), Order, []() -> std::unique_ptr<::engine::System> { return std::make_unique<Class>(); })

class World;
class Scheduler;
class SceneManager;

// The frame loop. One App at a time; tests make a fresh one with App::Reset(). Only Reset shuts an
// App down: one still alive at exit is left to the system, as its objects' hooks would reach
// statics that may already be gone.
class App {
public:
    static App& Instance();
    // Destroys every object, routine, system and scene, and starts a fresh App.
    static void Reset();
    static bool Exists();

    // Frame time of the headless loop (1/60 s unless changed).
    void SetFixedDelta(double seconds) { fixedDelta_ = seconds; }
    double FixedDelta() const { return fixedDelta_; }

    // One frame of `realDelta` seconds; the window build passes measured time.
    void Frame(double realDelta);
    void RunFrames(int n);
    // Runs frames until pred is true or maxGameSeconds of unscaled time passed; returns pred's last value.
    bool RunUntil(const std::function<bool()>& pred, double maxSeconds);

    World& world() { return *world_; }
    Scheduler& scheduler() { return *scheduler_; }
    SceneManager& scenes() { return *scenes_; }

    template <class S>
    S* Get() {
        // Asked many times a frame (the screen size, the physics): found once per App.
        static uint64_t seenBoot = 0;
        static S* seen = nullptr;
        if (seenBoot == bootId_) return seen;
        seen = nullptr;
        for (auto& s : systems_)
            if (auto* p = dynamic_cast<S*>(s.get())) {
                seen = p;
                break;
            }
        seenBoot = bootId_;
        return seen;
    }
    const std::vector<std::unique_ptr<System>>& systems() const { return systems_; }

    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    // Stops the loop because the game cannot go on (damaged content, say); the program prints the
    // first reason and exits non-zero.
    void Fail(std::string reason) {
        if (!failure_) failure_ = std::move(reason);
        quitRequested_ = true;
    }
    const std::optional<std::string>& Failure() const { return failure_; }
    bool InFrame() const { return inFrame_; }

    ~App();

private:
    App();
    void Boot();
    void Shutdown();
    double fixedDelta_ = 1.0 / 60.0;
    uint64_t bootId_ = 0;  // which App this is: every boot has its own
    bool quitRequested_ = false;
    std::optional<std::string> failure_;
    bool inFrame_ = false;
    bool shutDown_ = false;
    std::unique_ptr<World> world_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<std::unique_ptr<System>> systems_;
};

}  // namespace engine
