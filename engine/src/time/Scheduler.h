#pragma once
#include <coroutine>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/time/Routine.h"

namespace engine {

// One started routine with the chain of routines it awaits.
struct RoutineTask {
    uint64_t id = 0;
    std::shared_ptr<ObjectLife> ownerLife;  // null for detached routines
    const Object* owner = nullptr;
    const GameObject* ownerObject = nullptr;  // the owner's object: its deactivation stops the routine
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
};

class GameObject;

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
    bool CanFree() const { return passDepth_ == 0 && running_ == 0; }
    RoutineTask* Find(uint64_t id) const;
    std::vector<std::unique_ptr<RoutineTask>> tasks_;  // in start order, so by id
    std::unordered_map<const Object*, std::vector<RoutineTask*>> byOwner_;
    std::unordered_map<const GameObject*, std::vector<RoutineTask*>> byObject_;
    std::vector<RoutineTask*> deferred_;  // dead, not yet freed
    std::vector<RoutineTask*> endOfFrame_;  // waiting for the end of this frame
    size_t shells_ = 0;                   // freed tasks still in tasks_
    uint64_t nextId_ = 1;
    int passDepth_ = 0;
    int running_ = 0;  // segments running now (a segment may start another routine)
};

}  // namespace engine
