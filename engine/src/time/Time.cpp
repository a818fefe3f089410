/*
 * Holds one shared clock that Advance moves on and the Time functions read. The scaled and
 * unscaled values change together in Advance, so reads between two calls agree. A new time scale
 * therefore shows in delta only from the next Advance.
 */
#include "engine/time/Time.h"

#include "time/TimeState.h"

namespace engine {

TimeState& TimeState::Get() {
    static TimeState s;
    return s;
}

void TimeState::Advance(double realDelta) {
    realDelta = realDelta < 0 ? 0 : realDelta > kMaxFrameDelta ? kMaxFrameDelta : realDelta;
    unscaledDelta = realDelta;
    unscaledTime += realDelta;
    // With a scale of 0.5, a 2 s stall adds 1/3 s to the unscaled clock and 1/6 s to this one.
    delta = realDelta * timeScale;
    time += delta;
    frameCount++;
}

float Time::time() { return static_cast<float>(TimeState::Get().time); }
double Time::timeAsDouble() { return TimeState::Get().time; }
float Time::deltaTime() { return static_cast<float>(TimeState::Get().delta); }
float Time::unscaledTime() { return static_cast<float>(TimeState::Get().unscaledTime); }
double Time::unscaledTimeAsDouble() { return TimeState::Get().unscaledTime; }
float Time::unscaledDeltaTime() { return static_cast<float>(TimeState::Get().unscaledDelta); }
float Time::timeScale() { return static_cast<float>(TimeState::Get().timeScale); }
// Negative and NaN scales become 0, so scaled time can stop but not run backwards.
void Time::SetTimeScale(float scale) { TimeState::Get().timeScale = scale > 0 ? scale : 0; }
int64_t Time::frameCount() { return TimeState::Get().frameCount; }
int Time::targetFrameRate() { return TimeState::Get().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { TimeState::Get().targetFrameRate = fps; }
double Time::maximumDeltaTime() { return TimeState::kMaxFrameDelta; }
float Time::realtimeSinceStartup() { return static_cast<float>(TimeState::Get().unscaledTime); }

}  // namespace engine
