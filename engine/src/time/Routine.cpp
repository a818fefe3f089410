#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Due.h"
#include "time/Scheduler.h"
#include "engine/time/Time.h"

namespace engine {

std::string TaskOwnerName(const RoutineTask* t);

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
    std::string owner = TaskOwnerName(task);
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

// Named only when a log needs it: starting a routine builds no text.
std::string TaskOwnerName(const RoutineTask* t) {
    if (!t || !t->ownerLife) return "(detached)";
    if (!t->ownerLife->alive) return "(a destroyed owner)";
    return OwnerName(t->owner);
}

Scheduler::~Scheduler() { Clear(); }

void Scheduler::Clear() {
    for (auto& t : tasks_)
        if (t->root) t->root.destroy();
    tasks_.clear();
    byOwner_.clear();
    byObject_.clear();
    deferred_.clear();
    endOfFrame_.clear();
    shells_ = 0;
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
    }
    t->root = r.release();
    t->root.promise().task = t.get();
    t->waiting = t->root;
    RoutineTask* raw = t.get();
    tasks_.push_back(std::move(t));
    if (raw->owner) byOwner_[raw->owner].push_back(raw);
    if (raw->ownerObject) byObject_[raw->ownerObject].push_back(raw);
    RoutineId id{raw->id};
    Resume(raw);
    FreeDeferred();
    return id;
}

void Scheduler::Kill(RoutineTask* t) {
    if (t->dead) return;
    t->dead = true;
    deferred_.push_back(t);
}

void Scheduler::Free(RoutineTask* t) {
    if (t->freed) return;
    t->freed = true;
    ++shells_;
    if (t->inEndOfFrame) {
        std::erase(endOfFrame_, t);
        t->inEndOfFrame = false;
    }
    if (t->root) t->root.destroy();
    t->root = {};
    auto unlist = [t](auto& index, auto* key) {
        auto it = index.find(key);
        if (it == index.end()) return;
        std::erase(it->second, t);
        if (it->second.empty()) index.erase(it);
    };
    if (t->owner) unlist(byOwner_, t->owner);
    if (t->ownerObject) unlist(byObject_, t->ownerObject);
}

void Scheduler::FreeDeferred() {
    // Passes hold raw task pointers and a running segment sits in its frame: free only when neither is.
    if (!CanFree() || deferred_.empty()) return;
    std::vector<RoutineTask*> dead;
    dead.swap(deferred_);
    // In start order, as the frames went when the whole list was swept.
    std::sort(dead.begin(), dead.end(), [](const RoutineTask* a, const RoutineTask* b) { return a->id < b->id; });
    for (RoutineTask* t : dead) Free(t);
    if (shells_ > 64 && shells_ * 2 > tasks_.size()) Compact();
}

void Scheduler::Compact() {
    if (!CanFree() || shells_ == 0) return;
    std::erase_if(tasks_, [](const std::unique_ptr<RoutineTask>& t) { return t->freed; });
    shells_ = 0;
}

RoutineTask* Scheduler::Find(uint64_t id) const {
    auto it = std::lower_bound(tasks_.begin(), tasks_.end(), id,
                               [](const std::unique_ptr<RoutineTask>& t, uint64_t v) { return t->id < v; });
    return it != tasks_.end() && (*it)->id == id ? it->get() : nullptr;
}

void Scheduler::Resume(RoutineTask* t) {
    if (t->dead) return;
    if (t->ownerLife && !t->ownerLife->alive) {
        Kill(t);
        return;
    }
    t->scheduled = false;
    t->running = true;
    ++running_;
    std::coroutine_handle<> h = t->waiting;
    h.resume();
    --running_;
    t->running = false;
    if (t->failed || t->root.done()) Kill(t);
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
    if (kind == WaitKind::EndOfFrame && !t->inEndOfFrame) {
        t->inEndOfFrame = true;
        endOfFrame_.push_back(t);
    }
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
        // An owner gone without a stop (a shutdown) ends its routines here.
        if (t->ownerLife && !t->ownerLife->alive) {
            Kill(t.get());
            continue;
        }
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
                Log::Exception("routine wait condition of " + TaskOwnerName(t) + " failed");
                Kill(t);
                continue;
            }
            if (!ok) continue;
        }
        Resume(t);
    }
    passDepth_--;
    FreeDeferred();
    Compact();
}

void Scheduler::RunEndOfFrame() {
    // Routines that wait again for the end of a frame while this runs wait for the next one.
    // Only those that wait for it are looked at, in start order.
    std::vector<RoutineTask*> due;
    due.swap(endOfFrame_);
    for (RoutineTask* t : due) t->inEndOfFrame = false;
    std::sort(due.begin(), due.end(), [](const RoutineTask* a, const RoutineTask* b) { return a->id < b->id; });
    passDepth_++;
    for (RoutineTask* t : due) {
        if (t->dead || !t->scheduled || t->kind != WaitKind::EndOfFrame) continue;
        Resume(t);
    }
    passDepth_--;
    FreeDeferred();
    Compact();
}

void Scheduler::Stop(RoutineId id) {
    if (RoutineTask* t = Find(id.id)) Kill(t);
    FreeDeferred();
}

void Scheduler::StopOwner(const Object* owner) {
    auto it = byOwner_.find(owner);
    if (it == byOwner_.end()) return;
    for (RoutineTask* t : it->second) Kill(t);
    FreeDeferred();
}

void Scheduler::StopObjects(const std::vector<GameObject*>& objects) {
    if (byObject_.empty()) return;
    bool any = false;
    for (const GameObject* g : objects) {
        auto it = byObject_.find(g);
        if (it == byObject_.end()) continue;
        for (RoutineTask* t : it->second) Kill(t);
        any = true;
    }
    if (any) FreeDeferred();
}

bool Scheduler::IsRunning(RoutineId id) const {
    const RoutineTask* t = Find(id.id);
    return t && !t->dead;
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
