/*
 * Turns the measured length of frames into the moment the loop may go on, believing a claimed
 * vsync at first and judging it anew after each batch of probed frames.
 */
#include "FramePacer.h"

namespace engine::sdl {

FramePacer::FramePacer(bool vsyncClaimed, int refreshHz)
    : vsyncClaimed_(vsyncClaimed),
      trustVsync_(vsyncClaimed), refreshPeriod_(1.0 / (refreshHz > 0 ? refreshHz : kDefaultFps)) {}

FramePacer::Clock::time_point FramePacer::RestUntil(Clock::time_point frameStart, Clock::time_point frameEnd,
                                                    int targetFps) {
    if (vsyncClaimed_) {
        probeTotal_ += frameEnd - frameStart;
        if (++probed_ == kProbeFrames) {
            // Frames far shorter than the display's period mean the presents did not wait.
            const double mean = std::chrono::duration<double>(probeTotal_).count() / kProbeFrames;
            // At 60 Hz the period is 16.7 ms: a mean of 2 ms drops the trust, a mean of 16 ms
            // restores it.
            trustVsync_ = mean >= refreshPeriod_ / 2;
            probed_ = 0;
            probeTotal_ = {};
        }
    }
    if (trustVsync_) return frameEnd;
    const int fps = targetFps > 0 ? targetFps : kDefaultFps;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    return frameStart + period;
}

}  // namespace engine::sdl
