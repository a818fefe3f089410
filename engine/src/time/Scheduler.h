#pragma once
#include <coroutine>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/time/Routine.h"

namespace engine {

class GameObject;

// One started routine with the chain of routines it awaits.
struct RoutineTask {
    uint64_t id = 0;
    std::shared_ptr<ObjectLife> ownerLife;  // null for detached routines
    std::shared_ptr<ObjectLife> objectLife;  // the owner's object's, where it has one
    const Object* owner = nullptr;
    const GameObject* ownerObject = nullptr;  // the owner's object: its deactivation stops the routine
    // Neighbours in the owner's and the object's lists of routines (held in their lives).
    RoutineTask* ownedPrev = nullptr;
    RoutineTask* ownedNext = nullptr;
    RoutineTask* objectPrev = nullptr;
    RoutineTask* objectNext = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> waiting;  // the innermost routine, resumed when the wait is over
    WaitKind kind = WaitKind::EndOfFrame;
    double start = 0, length = 0;  // a timed wait: when it began (on its clock) and how long it lasts
    int64_t frame = 0;             // the frame the wait began on
    std::function<bool()> pred;
    bool scheduled = false;
    bool running = false;
    bool dead = false;
    bool failed = false;
    bool freed = false;  // its frames are destroyed and it is out of the owner indexes; the shell waits to go
    bool inEndOfFrame = false;  // listed among the routines waiting for the end of the frame
    int32_t waitIndex = -1;     // its entry in the scheduler's list of other waits, or -1
    // A long scaled wait sits in the scheduler's queue by when it falls due; older entries of the
    // routine stay there until reached or swept, told apart by the stamp, and keep its shell meanwhile.
    uint32_t waitStamp = 0;
    uint32_t queued = 0;    // entries of the queue that point here
    bool inQueue = false;  // its current wait is one of them
};

// Set when an object that owns routines is freed without stopping them (a shutdown): the next
// pass looks at every routine's owner, not only at those that fell due.
void NoteOrphanedRoutines();

class Scheduler {
public:
    ~Scheduler();
    RoutineId Start(const Object* owner, Routine r, bool detached);
    void Stop(RoutineId id);
    void StopOwner(const Object* owner);
    // Stops every routine owned by these objects or their components (they were deactivated).
    void StopObjects(const std::vector<GameObject*>& objects);
    bool IsRunning(RoutineId id) const;
    size_t Count() const { return tasks_.size() - shells_; }

    void RunDue();        // scaled and real waits that fell due, next-frame waits, predicates
    void RunEndOfFrame();
    void Schedule(RoutineTask* t, std::coroutine_handle<> h, WaitKind kind, double seconds,
                  std::function<bool()> pred);
    void Clear();

private:
    void Resume(RoutineTask* t);
    // Stopping and freeing cost what the stopped owner has: the owner indexes find its routines,
    // and the shells of freed ones leave the list once a pass is over.
    void Kill(RoutineTask* t);
    void FreeDeferred();  // frees what died while a pass or a segment was running, once none is
    void Free(RoutineTask* t);
    void Compact();
    void CompactSome();  // compacts once the shells are a good part of the list
    struct Due {
        double at;
        uint64_t id;
        RoutineTask* t;
    };
    std::vector<Due> due_;  // scratch of RunDue
    // What RunDue reads of every routine that waits for time, a frame or a condition, side by
    // side, so a frame's look at them does not visit each routine.
    struct Wait {
        double start, length;
        int64_t frame;
        uint64_t id;
        RoutineTask* t;
        WaitKind kind;
    };
    std::vector<Wait> waits_;
    void List(RoutineTask* t);
    // Scaled waits longer than this wait in a queue, the earliest due first, and join the list
    // only once they draw near: a long wait costs the frames nothing meanwhile.
    static constexpr double kNearWait = 0.5;
    struct Queued {
        double due;  // start + length
        uint32_t stamp;
        RoutineTask* t;
        bool operator<(const Queued& o) const { return due > o.due; }  // the earliest on top of std's heap
    };
    std::vector<Queued> queue_;
    size_t stale_ = 0;  // entries of queue_ whose routine waits no more (or again)
    void Enqueue(RoutineTask* t);
    void DropStale(bool all);
    void Unwait(RoutineTask* t);
    void KillOrphans();  // routines whose owner is gone without a stop
    bool CanFree() const { return passDepth_ == 0 && running_ == 0; }
    RoutineTask* Find(uint64_t id) const;
    std::vector<std::unique_ptr<RoutineTask>> tasks_;  // in start order, so by id
    std::vector<RoutineTask*> deferred_;  // dead, not yet freed
    std::vector<RoutineTask*> endOfFrame_;  // waiting for the end of this frame
    size_t shells_ = 0;                   // freed tasks still in tasks_
    uint64_t nextId_ = 1;
    int passDepth_ = 0;
    int running_ = 0;  // segments running now (a segment may start another routine)
};

}  // namespace engine
