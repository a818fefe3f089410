#pragma once
#include <chrono>

namespace engine::sdl {

// Decides how long the window loop rests after a frame. A present that waits for the display
// (vsync) paces the loop by itself; without one, or when a driver claims vsync but returns at
// once (some drivers, a hidden window), the loop would spin: then it rests until the frame has
// lasted 1/fps. Every kProbeFrames frames it checks again whether the presents wait.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // vsyncClaimed: the renderer says its present waits; refreshHz: the display's rate, 0 when unknown.
    FramePacer(bool vsyncClaimed, int refreshHz);

    // The time to rest until after a frame that began at frameStart and ended at frameEnd.
    // targetFps <= 0 means the default of 60.
    Clock::time_point RestUntil(Clock::time_point frameStart, Clock::time_point frameEnd, int targetFps);

    bool TrustsVsync() const { return trustVsync_; }

    static constexpr int kDefaultFps = 60;
    // Frames measured before a claimed vsync is believed or dropped again.
    static constexpr int kProbeFrames = 30;

private:
    bool vsyncClaimed_;
    bool trustVsync_;
    double refreshPeriod_;
    int probed_ = 0;
    Clock::duration probeTotal_{};
};

}  // namespace engine::sdl
