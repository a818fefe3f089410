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
    if (auto* c = AsComponent(owner)) return c->gameObject();
    return AsGameObject(owner);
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

namespace {
bool g_orphans = false;
}
void NoteOrphanedRoutines() { g_orphans = true; }

Scheduler::~Scheduler() { Clear(); }

void Scheduler::Enqueue(RoutineTask* t) {
    t->inQueue = true;
    ++t->queued;
    queue_.push_back({t->start + t->length, t->waitStamp, t});
    std::push_heap(queue_.begin(), queue_.end());
}

void Scheduler::DropStale(bool all) {
    // Once most of the queue is old entries, or the shells they keep are to go, it is built again
    // from the live ones.
    if (stale_ == 0 || (!all && (stale_ <= 64 || stale_ * 2 <= queue_.size()))) return;
    std::erase_if(queue_, [](const Queued& q) {
        if (q.t->inQueue && q.t->waitStamp == q.stamp) return false;
        --q.t->queued;
        return true;
    });
    std::make_heap(queue_.begin(), queue_.end());
    stale_ = 0;
}

void Scheduler::Unwait(RoutineTask* t) {
    if (t->inQueue) {
        t->inQueue = false;
        ++t->waitStamp;
        ++stale_;
    }
    if (t->waitIndex < 0) return;
    const auto at = static_cast<size_t>(t->waitIndex);
    if (at + 1 != waits_.size()) {
        waits_[at] = waits_.back();
        waits_[at].t->waitIndex = static_cast<int32_t>(at);
    }
    waits_.pop_back();
    t->waitIndex = -1;
}

void Scheduler::KillOrphans() {
    g_orphans = false;
    for (auto& t : tasks_) {
        if (t->dead || !t->scheduled || !t->ownerLife || t->ownerLife->alive) continue;
        if (t->running) g_orphans = true;  // ends once its segment is over
        else Kill(t.get());
    }
}

void Scheduler::Clear() {
    for (auto& t : tasks_)
        if (t->root) t->root.destroy();
    for (auto& t : tasks_) {
        if (t->ownerLife) t->ownerLife->ownedRoutines = nullptr;
        if (t->objectLife) t->objectLife->objectRoutines = nullptr;
    }
    tasks_.clear();
    deferred_.clear();
    endOfFrame_.clear();
    waits_.clear();
    queue_.clear();
    stale_ = 0;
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
    RoutineTask* raw = t.get();
    if (!detached) {
        t->owner = owner;
        t->ownerObject = object;
        t->ownerLife = owner->Life();
        if (RoutineTask*& head = t->ownerLife->ownedRoutines) {
            head->ownedPrev = raw;
            t->ownedNext = head;
        }
        t->ownerLife->ownedRoutines = raw;
        if (object) {
            t->objectLife = object == owner ? t->ownerLife : object->Life();
            if (RoutineTask*& head = t->objectLife->objectRoutines) {
                head->objectPrev = raw;
                t->objectNext = head;
            }
            t->objectLife->objectRoutines = raw;
        }
    }
    t->root = r.release();
    t->root.promise().task = t.get();
    t->waiting = t->root;
    tasks_.push_back(std::move(t));
    RoutineId id{raw->id};
    Resume(raw);
    FreeDeferred();
    return id;
}

void Scheduler::Kill(RoutineTask* t) {
    if (t->dead) return;
    t->dead = true;
    Unwait(t);
    deferred_.push_back(t);
}

void Scheduler::Free(RoutineTask* t) {
    if (t->freed) return;
    t->freed = true;
    ++shells_;
    Unwait(t);
    if (t->inEndOfFrame) {
        std::erase(endOfFrame_, t);
        t->inEndOfFrame = false;
    }
    if (t->root) t->root.destroy();
    t->root = {};
    if (t->ownerLife) {
        if (t->ownedPrev) t->ownedPrev->ownedNext = t->ownedNext;
        else t->ownerLife->ownedRoutines = t->ownedNext;
        if (t->ownedNext) t->ownedNext->ownedPrev = t->ownedPrev;
        t->ownedPrev = t->ownedNext = nullptr;
    }
    if (t->objectLife) {
        if (t->objectPrev) t->objectPrev->objectNext = t->objectNext;
        else t->objectLife->objectRoutines = t->objectNext;
        if (t->objectNext) t->objectNext->objectPrev = t->objectPrev;
        t->objectPrev = t->objectNext = nullptr;
        t->objectLife.reset();
    }
}

void Scheduler::FreeDeferred() {
    // Passes hold raw task pointers and a running segment sits in its frame: free only when neither is.
    if (!CanFree() || deferred_.empty()) return;
    std::vector<RoutineTask*> dead;
    dead.swap(deferred_);
    // In start order, as the frames went when the whole list was swept.
    std::sort(dead.begin(), dead.end(), [](const RoutineTask* a, const RoutineTask* b) { return a->id < b->id; });
    for (RoutineTask* t : dead) Free(t);
    if (shells_ > 64 && shells_ * 2 > tasks_.size()) {
        DropStale(true);
        Compact();
    }
}

void Scheduler::Compact() {
    if (!CanFree() || shells_ == 0) return;
    // A shell still named by the queue stays until the queue lets it go.
    std::erase_if(tasks_, [this](const std::unique_ptr<RoutineTask>& t) {
        if (!t->freed || t->queued) return false;
        --shells_;
        return true;
    });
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
    Unwait(t);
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
    // A routine stopped within its own segment (its object hidden by what it just did) waits for
    // nothing more: listing it would leave the list naming it once it is freed.
    if (!t || t->dead) return;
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
    Unwait(t);
    if (kind == WaitKind::EndOfFrame) return;
    if (kind == WaitKind::Scaled && seconds > kNearWait) Enqueue(t);
    else List(t);
}

void Scheduler::List(RoutineTask* t) {
    t->waitIndex = static_cast<int32_t>(waits_.size());
    waits_.push_back({t->start, t->length, t->frame, t->id, t, t->kind});
}

void Scheduler::RunDue() {
    double now = Time::timeAsDouble(), realNow = Time::unscaledTimeAsDouble();
    int64_t frame = Time::frameCount();
    std::vector<Due> due;
    due.swap(due_);  // the list keeps its room from frame to frame; a nested pass takes a new one
    due.clear();
    // An owner gone without a stop (a shutdown) ends its routines here.
    if (g_orphans) KillOrphans();
    // Long scaled waits join the list once they draw near; each is then checked as the others are.
    const double reach = now + kNearWait;
    while (!queue_.empty() && queue_.front().due <= reach) {
        const Queued q = queue_.front();
        std::pop_heap(queue_.begin(), queue_.end());
        queue_.pop_back();
        RoutineTask* t = q.t;
        --t->queued;
        if (!t->inQueue || t->waitStamp != q.stamp) {
            --stale_;
            continue;
        }
        t->inQueue = false;
        ++t->waitStamp;
        List(t);
    }
    DropStale(false);
    // Every listed routine is scheduled and alive; one that runs now (a pass inside its segment)
    // waits for the pass after.
    for (const Wait& w : waits_) {
        switch (w.kind) {
            // A timed wait ends on a later frame than the one it began on, like a tween.
            case WaitKind::Scaled:
                if (frame > w.frame && WaitIsOver(now - w.start, w.length) && (running_ == 0 || !w.t->running))
                    due.push_back({w.start + w.length, w.id, w.t});
                break;
            case WaitKind::Real:
                if (frame > w.frame && WaitIsOver(realNow - w.start, w.length) && (running_ == 0 || !w.t->running))
                    due.push_back({w.start + w.length - realNow + now, w.id, w.t});
                break;
            case WaitKind::NextFrame:
                if (frame > w.frame && (running_ == 0 || !w.t->running)) due.push_back({now, w.id, w.t});
                break;
            case WaitKind::Until:
                if (running_ == 0 || !w.t->running) due.push_back({now, w.id, w.t});
                break;
            case WaitKind::EndOfFrame: break;
        }
    }
    // Ids are unique, so the order is total and needs no stable sort.
    std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.at != b.at ? a.at < b.at : a.id < b.id; });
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
    due.clear();
    if (due.capacity() > due_.capacity()) due_.swap(due);
    FreeDeferred();
    CompactSome();
}

void Scheduler::CompactSome() {
    // The shells of freed routines are skipped by every pass; the list closes up once they are
    // a good part of it, not on every frame some routine ended.
    if (shells_ > 16 && shells_ * 4 > tasks_.size()) {
        DropStale(true);
        Compact();
    }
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
    due.clear();
    if (endOfFrame_.empty()) endOfFrame_.swap(due);  // its room serves the next frame
    FreeDeferred();
    CompactSome();
}

void Scheduler::Stop(RoutineId id) {
    if (RoutineTask* t = Find(id.id)) Kill(t);
    FreeDeferred();
}

void Scheduler::StopOwner(const Object* owner) {
    RoutineTask* t = owner->Life()->ownedRoutines;
    if (!t) return;
    for (; t; t = t->ownedNext) Kill(t);
    FreeDeferred();
}

void Scheduler::StopObjects(const std::vector<GameObject*>& objects) {
    bool any = false;
    for (const GameObject* g : objects)
        for (RoutineTask* t = g->Life()->objectRoutines; t; t = t->objectNext) {
            Kill(t);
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
