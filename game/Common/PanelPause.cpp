/*
 * Counts holds in one process-wide state, and each panel remembers the epoch of its hold.
 * ReleaseAll moves the epoch on, so older holds read as not held and cannot lower the count again.
 */
#include "Common/PanelPause.h"

#include "engine/time/Time.h"

namespace {
struct PauseState {
    int holds = 0;
    float resume = 1;  // the time scale from before the first hold, or the speed chosen since
    uint64_t epoch = 0;
};

PauseState& state() {
    static PauseState s;
    return s;
}
}  // namespace

void PanelPause::Hold() {
    if (Held()) return;
    PauseState& s = state();
    // Only the first hold reads the scale: a later one would read the 0 set below, and the last
    // Release would restore that.
    if (s.holds == 0) s.resume = engine::Time::timeScale();
    ++s.holds;
    held_ = true;
    epoch_ = s.epoch;
    engine::Time::SetTimeScale(0);
}

void PanelPause::Release() {
    if (!Held()) {
        held_ = false;
        return;
    }
    held_ = false;
    PauseState& s = state();
    if (--s.holds == 0) engine::Time::SetTimeScale(s.resume);
}

bool PanelPause::Held() const { return held_ && epoch_ == state().epoch; }

bool PanelPause::AnyHeld() { return state().holds > 0; }

void PanelPause::SetRunningScale(float scale) {
    PauseState& s = state();
    if (s.holds > 0) s.resume = scale;
    else engine::Time::SetTimeScale(scale);
}

void PanelPause::ReleaseAll() {
    PauseState& s = state();
    if (s.holds == 0) return;
    s.holds = 0;
    ++s.epoch;
    engine::Time::SetTimeScale(s.resume);
}
