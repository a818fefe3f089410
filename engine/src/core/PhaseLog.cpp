/*
 * Times the stretches between successive marks of a task and logs them as one line, with the
 * total, when the object is destroyed.
 */
#include "engine/core/PhaseLog.h"

#include <cstdio>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::string Ms(std::chrono::steady_clock::duration d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f ms", std::chrono::duration<double, std::milli>(d).count());
    return buf;
}
}  // namespace

PhaseLog::PhaseLog(std::string task) : task_(std::move(task)), start_(Clock::now()), last_(start_) {}

PhaseLog::~PhaseLog() {
    Log::Info(task_ + ": " + (line_.empty() ? std::string("nothing") : line_) + " (total " + Ms(Clock::now() - start_) +
              ")");
}

void PhaseLog::Mark(std::string_view phase) {
    // One clock reading ends this phase and starts the next, so no time falls between them.
    const Clock::time_point now = Clock::now();
    if (!line_.empty()) line_ += ", ";
    line_ += std::string(phase) + " " + Ms(now - last_);
    last_ = now;
}

}  // namespace engine
