/*
 * Brings the window to the mode and size the Screen model asks for, then writes back what the
 * window really has, so the two agree even when a request was cut or refused.
 */
#include "ScreenFollower.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace engine::sdl {

// Each side is cut on its own, so the shape may change: 1000x2000 on a 1920x1080 display becomes
// 1000x1080. An unknown display size changes nothing.
void ClampToDisplay(const WindowPort& window, int& width, int& height) {
    int dw = 0, dh = 0;
    if (!window.DisplaySize(dw, dh) || dw <= 0 || dh <= 0) return;
    width = std::min(width, dw);
    height = std::min(height, dh);
}

void FollowScreenModel(WindowPort& window) {
    const bool wantFull = Screen::fullScreen();
    bool refused = false;
    if (wantFull != window.IsFullscreen()) {
        const bool switched = window.SetFullscreen(wantFull);
        // SetFullscreen may report success without the mode changing, so the window is asked
        // again.
        refused = wantFull && (!switched || !window.IsFullscreen());
        if (refused) Log::Warn("the display refused full screen; the game stays in a window");
    }
    int w = 0, h = 0;
    window.Size(w, h);
    const bool full = window.IsFullscreen();
    // The size asked with full screen was the full screen's: a refused one keeps the window as it is.
    if (!full && !refused && Screen::width() > 0 && Screen::height() > 0 && (w != Screen::width() || h != Screen::height())) {
        int width = Screen::width(), height = Screen::height();
        ClampToDisplay(window, width, height);
        if (width != w || height != h) window.SetSize(width, height);
        // Read again, as the window may settle on another size than asked.
        window.Size(w, h);
    }
    if (w > 0 && h > 0 && (w != Screen::width() || h != Screen::height() || full != Screen::fullScreen()))
        Screen::SetResolution(w, h, full);
}

}  // namespace engine::sdl
