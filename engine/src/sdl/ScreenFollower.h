#pragma once
// Game code asks for a window mode and size on the engine's screen model; the window follows it,
// and the model is then told what the window really has, so the UI is laid out for that.

namespace engine::sdl {

// What following the model needs of a window: the SDL window answers it, tests stand in for it.
class WindowPort {
public:
    virtual ~WindowPort() = default;
    virtual bool IsFullscreen() const = 0;
    // Full screen is a window covering the display (no mode change); false when the display refuses.
    virtual bool SetFullscreen(bool on) = 0;
    // The size drawn to, in pixels.
    virtual void Size(int& width, int& height) const = 0;
    virtual void SetSize(int width, int height) = 0;
    // The display's size; false when it is not known.
    virtual bool DisplaySize(int& width, int& height) const = 0;
};

// A windowed size no larger than the display.
void ClampToDisplay(const WindowPort& window, int& width, int& height);

// Switches the window to the model's mode and, in a window, to its size (clamped to the display);
// then sets the model to the window's real size and mode: a refused full screen leaves a window.
void FollowScreenModel(WindowPort& window);

}  // namespace engine::sdl
