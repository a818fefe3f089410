#pragma once
// Holds the battle still (time scale 0) while a panel is open and gives the time scale back once,
// so a panel opened over a paused tip leaves the tip's pause in place.
#include "engine/time/Time.h"

class PanelPause {
public:
    void Hold() {
        if (held_) return;
        held_ = true;
        before_ = engine::Time::timeScale();
        engine::Time::SetTimeScale(0);
    }
    void Release() {
        if (!held_) return;
        held_ = false;
        engine::Time::SetTimeScale(before_);
    }
    bool Held() const { return held_; }

private:
    bool held_ = false;
    float before_ = 1;
};
