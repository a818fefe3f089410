#pragma once
#include <cstdint>

namespace engine {

// The clock behind Time; the frame loop advances it.
struct TimeState {
    double time = 0, delta = 0, unscaledTime = 0, unscaledDelta = 0;
    double timeScale = 1;
    int64_t frameCount = 0;
    int targetFrameRate = -1;
    static TimeState& Get();
    void Advance(double realDelta);
    void Reset() { *this = TimeState{}; }
};

}  // namespace engine
