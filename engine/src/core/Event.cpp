/*
 * Numbers event tokens upwards from 1 across the process and logs refused ownerless entries.
 */
#include "engine/core/Event.h"

#include "engine/core/Log.h"

namespace engine::detail {

uint64_t NextEventToken() {
    static uint64_t next = 1;
    return next++;
}

void RefuseOwnerlessEntry() {
    Log::Error("event entry without an owner refused: give it its owner, or use AddDetached");
}

}  // namespace engine::detail
