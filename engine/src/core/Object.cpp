#include "engine/core/Object.h"

#include "time/Scheduler.h"

namespace engine {

namespace {
uint64_t g_nextId = 1;
}

Object::Object(ObjectKind kind) : id_(g_nextId++), life_(std::make_shared<ObjectLife>()), kind_(kind) {}

Object::~Object() {
    life_->alive = false;
    // Its routines were not stopped: the scheduler ends them at its next pass.
    if (life_->ownedRoutines) NoteOrphanedRoutines();
}

}  // namespace engine
