#pragma once
// Panels that stop the game (time scale 0) nest: the first to hold keeps the time scale from
// before it and the last to let go puts it back, so panels closed in any order never leave the
// game stopped. A speed chosen while something holds waits for that moment.
#include <cstdint>

class PanelPause {
public:
    PanelPause() = default;
    PanelPause(const PanelPause&) = delete;
    PanelPause& operator=(const PanelPause&) = delete;
    ~PanelPause() { Release(); }

    void Hold();
    void Release();
    bool Held() const;

    // Whether any pause holds the game now.
    static bool AnyHeld();
    // The time scale the game runs at: set at once when nothing holds, else kept for the moment
    // the last pause lets go.
    static void SetRunningScale(float scale);
    // Leaving the scene lets go of every pause at once; the holds taken before do nothing more.
    static void ReleaseAll();

private:
    bool held_ = false;
    uint64_t epoch_ = 0;
};
