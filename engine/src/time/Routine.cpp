#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Due.h"
#include "time/Scheduler.h"
#include "engine/time/Time.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    // A failed chain ends whole; otherwise the awaiting routine goes on at once.
    if (p.continuation && !(p.task && p.task->failed)) return p.continuation;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    std::string owner = task && !task->ownerName.empty() ? task->ownerName : "(detached)";
    Log::Exception("routine of " + owner + " failed: " + what);
    if (task) task->failed = true;
}

namespace detail {
void ScheduleWait(RoutineTask* task, std::coroutine_handle<> h, WaitKind kind, double seconds,
                  std::function<bool()> pred) {
    App::Instance().scheduler().Schedule(task, h, kind, seconds, std::move(pred));
}
}  // namespace detail

static const GameObject* ObjectOf(const Object* owner) {
    if (auto* c = dynamic_cast<const Component*>(owner)) return c->gameObject();
    return dynamic_cast<const GameObject*>(owner);
}

static std::string OwnerName(const Object* owner) {
    if (auto* c = dynamic_cast<const Component*>(owner)) return c->name() + " (" + c->ClassName() + ")";
    if (auto* g = dynamic_cast<const GameObject*>(owner)) return g->name;
    return std::string();
}

Scheduler::~Scheduler() { Clear(); }

void Scheduler::Clear() {
    for (auto& t : tasks_)
        if (t->root) t->root.destroy();
    tasks_.clear();
}

RoutineId Scheduler::Start(const Object* owner, Routine r, bool detached) {
    if (!r.valid() || r.done()) return {};
    if (!detached && (!owner || !owner->IsAlive())) return {};
    const GameObject* object = detached ? nullptr : ObjectOf(owner);
    // A routine of a hidden object does not run, as one would stop when its object is hidden.
    if (object && !object->activeInHierarchy()) return {};
    auto t = std::make_unique<RoutineTask>();
    t->id = nextId_++;
    if (!detached) {
        t->owner = owner;
        t->ownerObject = object;
        t->ownerLife = owner->Life();
        t->ownerName = OwnerName(owner);
    }
    t->root = r.release();
    t->root.promise().task = t.get();
    t->waiting = t->root;
    RoutineTask* raw = t.get();
    tasks_.push_back(std::move(t));
    Resume(raw);
    RoutineId id{raw->id};
    Reap();
    return id;
}

void Scheduler::Resume(RoutineTask* t) {
    if (t->dead) return;
    if (t->ownerLife && !t->ownerLife->alive) {
        t->dead = true;
        return;
    }
    t->scheduled = false;
    t->running = true;
    std::coroutine_handle<> h = t->waiting;
    h.resume();
    t->running = false;
    if (t->failed || t->root.done()) t->dead = true;
}

void Scheduler::Schedule(RoutineTask* t, std::coroutine_handle<> h, WaitKind kind, double seconds,
                         std::function<bool()> pred) {
    if (!t) return;
    t->waiting = h;
    t->kind = kind;
    t->scheduled = true;
    t->pred = std::move(pred);
    t->frame = Time::frameCount();
    t->length = seconds;
    switch (kind) {
        case WaitKind::Scaled: t->start = Time::timeAsDouble(); break;
        case WaitKind::Real: t->start = Time::unscaledTimeAsDouble(); break;
        default: t->start = 0; break;
    }
}

void Scheduler::RunDue() {
    double now = Time::timeAsDouble(), realNow = Time::unscaledTimeAsDouble();
    int64_t frame = Time::frameCount();
    struct Due {
        double at;
        uint64_t id;
        RoutineTask* t;
    };
    std::vector<Due> due;
    for (auto& t : tasks_) {
        if (t->dead || !t->scheduled || t->running) continue;
        switch (t->kind) {
            // A timed wait ends on a later frame than the one it began on, like a tween.
            case WaitKind::Scaled:
                if (frame > t->frame && WaitIsOver(now - t->start, t->length))
                    due.push_back({t->start + t->length, t->id, t.get()});
                break;
            case WaitKind::Real:
                if (frame > t->frame && WaitIsOver(realNow - t->start, t->length))
                    due.push_back({t->start + t->length - realNow + now, t->id, t.get()});
                break;
            case WaitKind::NextFrame:
                if (frame > t->frame) due.push_back({now, t->id, t.get()});
                break;
            case WaitKind::Until:
                due.push_back({now, t->id, t.get()});
                break;
            case WaitKind::EndOfFrame: break;
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
        return a.at != b.at ? a.at < b.at : a.id < b.id;
    });
    passDepth_++;
    for (auto& d : due) {
        RoutineTask* t = d.t;
        if (t->dead || !t->scheduled) continue;
        if (t->kind == WaitKind::Until) {
            bool ok = false;
            try {
                ok = !t->pred || t->pred();
            } catch (...) {
                Log::Exception("routine wait condition of " + t->ownerName + " failed");
                t->dead = true;
                continue;
            }
            if (!ok) continue;
        }
        Resume(t);
    }
    passDepth_--;
    Reap();
}

void Scheduler::RunEndOfFrame() {
    // Routines that wait again for the end of a frame while this runs wait for the next one.
    std::vector<RoutineTask*> due;
    for (auto& t : tasks_)
        if (!t->dead && t->scheduled && t->kind == WaitKind::EndOfFrame) due.push_back(t.get());
    passDepth_++;
    for (RoutineTask* t : due) {
        if (t->dead || !t->scheduled || t->kind != WaitKind::EndOfFrame) continue;
        Resume(t);
    }
    passDepth_--;
    Reap();
}

void Scheduler::Reap() {
    // Passes hold raw task pointers; free only when no pass or segment is running.
    if (passDepth_ > 0) return;
    for (auto& t : tasks_)
        if (t->running) return;
    auto it = std::remove_if(tasks_.begin(), tasks_.end(), [](const std::unique_ptr<RoutineTask>& t) {
        if ((t->dead || (t->ownerLife && !t->ownerLife->alive)) && !t->running) {
            if (t->root) t->root.destroy();
            t->root = {};
            return true;
        }
        return false;
    });
    tasks_.erase(it, tasks_.end());
}

void Scheduler::Stop(RoutineId id) {
    for (auto& t : tasks_)
        if (t->id == id.id) t->dead = true;
    Reap();
}

void Scheduler::StopOwner(const Object* owner) {
    bool any = false;
    for (auto& t : tasks_)
        if (t->owner == owner && !t->dead) { t->dead = true; any = true; }
    if (any) Reap();
}

void Scheduler::StopObjects(std::vector<const GameObject*> objects) {
    if (tasks_.empty() || objects.empty()) return;
    std::sort(objects.begin(), objects.end());
    bool any = false;
    for (auto& t : tasks_)
        if (t->ownerObject && !t->dead && std::binary_search(objects.begin(), objects.end(), t->ownerObject)) {
            t->dead = true;
            any = true;
        }
    if (any) Reap();
}

bool Scheduler::IsRunning(RoutineId id) const {
    for (auto& t : tasks_)
        if (t->id == id.id) return !t->dead;
    return false;
}

RoutineId StartRoutine(const Object* owner, Routine routine) {
    return App::Instance().scheduler().Start(owner, std::move(routine), false);
}
RoutineId StartDetached(Routine routine) {
    return App::Instance().scheduler().Start(nullptr, std::move(routine), true);
}
void StopRoutine(RoutineId id) { App::Instance().scheduler().Stop(id); }
void StopAllRoutines(const Object* owner) { App::Instance().scheduler().StopOwner(owner); }
bool IsRoutineRunning(RoutineId id) { return App::Instance().scheduler().IsRunning(id); }

}  // namespace engine
