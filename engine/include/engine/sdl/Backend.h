#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine::sdl {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    std::string title = "Chambers";
};

// The window (or an offscreen surface), its renderer, fonts, textures, input and sound.
// The engine's models stay the truth; this only draws and plays them and feeds input in.
class Backend {
public:
    Backend();
    ~Backend();
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    // Exit code 2 and a message when there is no display or no font.
    bool OpenWindow(const WindowOptions& opts, std::string* error);
    // Software renderer into an RGB888 surface, for screenshots in tests and tools.
    bool OpenOffscreen(int width, int height, std::string* error);
    bool IsOpen() const;

    // Reads pending window events into the engine's input state; false once the window was closed.
    bool PumpEvents();
    // Resizes the window or switches full screen when the engine's screen model asks for it; the
    // model then holds the size and mode the window really has (a refused full screen: a window).
    void FollowScreenModel();
    // Draws the engine's current models. What a frame starts with that the last frame drew alike
    // (the backdrop) is kept in a texture and copied, and each light is added from a texture of
    // its own; off, every frame is drawn whole and lights as fans (tests compare them).
    void DrawFrame();
    void SetFrameCache(bool frames, bool lights = true);
    // How many drawing commands of the last frame the kept texture stood for.
    size_t LastFrameCachedCommands() const;
    void Present();
    // Runs the engine's frame loop until quit: events, a frame of measured time, drawing, present.
    // With screenshotAfter >= 0 it saves the frame to screenshotFile once that much game time passed and stops.
    int Run(double screenshotAfter = -1, const std::string& screenshotFile = "");

    bool SavePng(const std::string& path);
    int width() const;
    int height() const;

    // Reads one pixel of the last drawn frame (offscreen only), as 0xRRGGBB.
    uint32_t PixelAt(int x, int y) const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// The font file the backend uses for every script: the environment's CHAMBERS_FONT, else Debian's CJK font.
std::string DefaultFontPath();

}  // namespace engine::sdl
