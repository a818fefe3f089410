#include "engine/core/Event.h"

namespace engine::detail {

uint64_t NextEventToken() {
    static uint64_t next = 1;
    return next++;
}

}  // namespace engine::detail
