#include "engine/core/App.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "core/World.h"
#include "engine/resources/Resources.h"
#include "engine/services/MainThread.h"
#include "time/Scheduler.h"
#include "time/TimeState.h"

namespace engine {

namespace {
struct SystemReg {
    const std::type_info* type;
    int order;
    SystemFactory factory;
};
std::vector<SystemReg>& SystemRegs() {
    static std::vector<SystemReg> r;
    return r;
}
// Never destroyed with the statics: shutting down at exit would run hooks in whatever order the
// statics they use went.
std::unique_ptr<App>& TheApp() {
    static auto* a = new std::unique_ptr<App>();
    return *a;
}
bool g_booting = false;
uint64_t g_boots = 0;  // numbers each App's systems, so a system found once is not asked again

// Engine callbacks must not let an exception out of a frame.
template <class F>
void Guard(const char* where, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(std::string(where) + ": " + e.what());
    } catch (...) {
        Log::Exception(std::string(where) + ": unknown exception");
    }
}
}  // namespace

bool RegisterSystem(const std::type_info& type, int order, SystemFactory factory) {
    SystemRegs().push_back({&type, order, factory});
    return true;
}

App::App() = default;

App::~App() { Shutdown(); }

void App::Shutdown() {
    if (shutDown_ || !world_) return;
    shutDown_ = true;
    scheduler_->Clear();
    world_->DestroyAll();
    scheduler_->Clear();
    bootId_ = ++g_boots;  // the systems go: nothing found before stands
    systems_.clear();
}

void App::Boot() {
    bootId_ = ++g_boots;
    world_ = std::make_unique<World>();
    scheduler_ = std::make_unique<Scheduler>();
    scenes_ = std::make_unique<SceneManager>();
    auto regs = SystemRegs();
    std::stable_sort(regs.begin(), regs.end(), [](auto& a, auto& b) { return a.order < b.order; });
    for (auto& r : regs) systems_.push_back(r.factory());
}

App& App::Instance() {
    auto& a = TheApp();
    if (!a) {
        if (g_booting) std::abort();  // a system's constructor reached for the App
        g_booting = true;
        a.reset(new App());
        a->Boot();
        g_booting = false;
    }
    return *a;
}

bool App::Exists() { return TheApp() != nullptr; }

void App::Reset() {
    // Shut down while still installed: hooks that run now may reach for the App.
    if (TheApp()) TheApp()->Shutdown();
    TheApp().reset();
    Resources::Reset();
    TimeState::Get().Reset();
    MainThread::Discard();
}

void App::Frame(double realDelta) {
    inFrame_ = true;
    TimeState& ts = TimeState::Get();
    Guard("main thread", [] { MainThread::Pump(); });
    for (auto& s : systems_) Guard("input", [&] { s->Input(); });
    ts.Advance(realDelta);
    Guard("scene load", [&] { scenes_->CheckAsyncLoads(); });
    // No hook reaches a component before its Start: pending Starts run ahead of every phase that
    // calls hooks (a pass with nothing pending costs nothing).
    auto starts = [&] { Guard("start", [&] { world_->RunStarts(); }); };
    starts();
    for (auto& s : systems_) Guard("pointer", [&] { s->RoutePointer(); });
    starts();
    for (auto& s : systems_) Guard("physics", [&] { s->Physics(); });
    starts();
    Guard("update", [&] { world_->RunUpdates(); });
    // Tweens step before due routines, so a routine that waits a tween's time reads its end value.
    for (auto& s : systems_) Guard("tweens", [&] { s->BeforeRoutines(); });
    Guard("routines", [&] { scheduler_->RunDue(); });
    for (auto& s : systems_) Guard("animation", [&] { s->AfterRoutines(); });
    Guard("late update", [&] { world_->RunLateUpdates(); });
    Guard("end of frame", [&] { scheduler_->RunEndOfFrame(); });
    Guard("destroy", [&] { world_->RunDueDestroys(); });
    world_->FreeDead();
    for (auto& s : systems_) Guard("draw", [&] { s->Draw(); });
    inFrame_ = false;
}

void App::RunFrames(int n) {
    for (int i = 0; i < n; ++i) Frame(fixedDelta_);
}

bool App::RunUntil(const std::function<bool()>& pred, double maxSeconds) {
    double start = TimeState::Get().unscaledTime;
    while (true) {
        if (pred()) return true;
        if (TimeState::Get().unscaledTime - start >= maxSeconds) return false;
        Frame(fixedDelta_);
    }
}

}  // namespace engine
