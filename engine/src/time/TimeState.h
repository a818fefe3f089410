#pragma once
#include <cstdint>

namespace engine {

// The clock behind Time; the frame loop advances it.
struct TimeState {
    // A longer frame (a stall, a debugger stop) counts as this long, for physics, routines and
    // tweens alike, so none of them falls behind the others and a stall cannot snowball.
    static constexpr double kMaxFrameDelta = 1.0 / 3;
    double time = 0, delta = 0, unscaledTime = 0, unscaledDelta = 0;
    double timeScale = 1;
    int64_t frameCount = 0;
    int targetFrameRate = -1;
    static TimeState& Get();
    void Advance(double realDelta);
    void Reset() { *this = TimeState{}; }
};

}  // namespace engine
