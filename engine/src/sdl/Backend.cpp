/*
 * Opens SDL on a window or on a memory surface and runs the game loop on top. Both ways of opening
 * fill one shared Impl with a renderer, a drawn size and a painter, after which drawing and saving
 * a picture work alike. A pass of the loop pumps events, advances the game by fixed steps, fits
 * the window to the screen model, draws, drains the audio, presents and rests until the pacer's
 * moment. An open that fails returns false with a reason in error, and Impl's destructor releases
 * whatever had been made by then.
 */
#include "engine/sdl/Backend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "FramePacer.h"
#include "Painter.h"
#include "SceneDrawer.h"
#include "SdlAudio.h"
#include "SdlInput.h"
#include "ScreenFollower.h"
#include "SdlTextMeasurer.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/services/Clock.h"
#include "engine/time/Time.h"

namespace engine::sdl {

std::string DefaultFontPath() {
    if (const char* f = std::getenv("CHAMBERS_FONT"); f && *f) return f;
    return "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
}

// Holds the SDL handles and what is built on them. The handles start null and the init flags
// false, so the destructor can run after an open that stopped at any step.
struct Backend::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // offscreen target
    std::unique_ptr<Painter> painter;
    std::unique_ptr<SceneDrawer> drawer;
    std::unique_ptr<SdlAudio> audio;
    bool sdlInit = false, ttfInit = false;
    int w = 0, h = 0;
    bool vsyncClaimed = false;
    // Stays 0 when the desktop mode cannot be read; FramePacer then reckons with its default rate.
    int refreshHz = 0;

    // The window as the screen-model rule sees it. A window larger than its display cannot be shown,
    // and the software renderer fails on a huge one, so sizes are clamped to the display.
    struct Port : WindowPort {
        Impl& impl;
        explicit Port(Impl& i) : impl(i) {}
        bool IsFullscreen() const override {
            // SDL_WINDOW_FULLSCREEN_DESKTOP contains this bit, so desktop full screen counts too.
            return impl.window && (SDL_GetWindowFlags(impl.window) & SDL_WINDOW_FULLSCREEN) != 0;
        }
        bool SetFullscreen(bool on) override {
            if (!impl.window) return false;
            // Some X servers leave the drawing surface at the old size when full screen resizes the
            // window; a window given the display's size first is drawn whole.
            int dw = 0, dh = 0;
            if (on && DisplaySize(dw, dh)) SDL_SetWindowSize(impl.window, dw, dh);
            if (SDL_SetWindowFullscreen(impl.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
                Log::Warn(std::string("full screen switch failed: ") + SDL_GetError());
                return false;
            }
            // Read at once, so Size is right before the resize event arrives.
            impl.ReadSize();
            return true;
        }
        void Size(int& width, int& height) const override {
            width = impl.w;
            height = impl.h;
        }
        void SetSize(int width, int height) override {
            if (!impl.window) return;
            SDL_SetWindowSize(impl.window, width, height);
            impl.ReadSize();
        }
        // Also works before the window exists, which OpenWindow needs for its clamp: display 0 is
        // asked then, as it is when the window's display index is negative. On failure width and
        // height keep their values.
        bool DisplaySize(int& width, int& height) const override {
            int display = impl.window ? SDL_GetWindowDisplayIndex(impl.window) : 0;
            SDL_DisplayMode mode;
            if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) != 0 || mode.w <= 0 || mode.h <= 0)
                return false;
            width = mode.w;
            height = mode.h;
            return true;
        }
    };
    // Refers back to this Impl, which must therefore stay at one address; Backend keeps it behind
    // a unique_ptr.
    Port port{*this};

    // The size drawn to: the renderer's output, which a high-density display makes larger than the window.
    void ReadSize() {
        if (renderer) SDL_GetRendererOutputSize(renderer, &w, &h);
    }

    // Each library is started once, and its flag tells the destructor to quit it. Offscreen, SDL
    // starts with no subsystem, so no display is needed.
    bool InitLibs(bool video, std::string* error) {
        if (!sdlInit) {
            Uint32 flags = video ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : 0;
            if (SDL_Init(flags) != 0) {
                if (error) *error = std::string("SDL could not start: ") + SDL_GetError();
                return false;
            }
            sdlInit = true;
        }
        if (!ttfInit) {
            if (TTF_Init() != 0) {
                if (error) *error = std::string("font library could not start: ") + TTF_GetError();
                return false;
            }
            ttfInit = true;
        }
        IMG_Init(IMG_INIT_PNG);
        return true;
    }

    bool MakePainter(std::string* error) {
        std::string font = DefaultFontPath();
        if (!std::filesystem::exists(font)) {
            if (error) *error = "font not found: " + font + " (install fonts-wqy-microhei or set CHAMBERS_FONT)";
            return false;
        }
        // The kept backdrop is drawn in the output's own format, so copying it changes no pixel.
        Uint32 format = surface ? surface->format->format : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
        if (window && !surface) {
            SDL_RendererInfo info;
            if (SDL_GetRendererInfo(renderer, &info) == 0 && info.num_texture_formats > 0) format = info.texture_formats[0];
        }
        painter = std::make_unique<Painter>(renderer, font, format);
        // Ok opens the font at the default style, so a file that exists but is no usable font is
        // caught here.
        if (!painter->fonts().Ok()) {
            if (error) *error = "font unreadable: " + font;
            return false;
        }
        drawer = std::make_unique<SceneDrawer>(*painter);
        TextMeasurer::Set(std::make_shared<SdlTextMeasurer>(painter->fonts()));
        return true;
    }

    // The order matters. The measurer was built on the painter's fonts and the drawer on the
    // painter, so both go first; the painter's textures and fonts must go before the renderer and
    // the font library; the renderer goes before the surface or window it draws to.
    ~Impl() {
        if (painter) TextMeasurer::Set(nullptr);
        drawer.reset();
        painter.reset();
        audio.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        if (window) SDL_DestroyWindow(window);
        if (ttfInit) TTF_Quit();
        IMG_Quit();
        if (sdlInit) SDL_Quit();
    }
};

Backend::Backend() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
Backend::~Backend() = default;

bool Backend::OpenWindow(const WindowOptions& opts, std::string* error) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if ((!display || !*display) && (!wayland || !*wayland) && (!driver || !*driver)) {
        if (error) *error = "no display: set DISPLAY, or run the game under xvfb-run";
        return false;
    }
    if (!impl_->InitLibs(true, error)) return false;
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        Screen::SetCurrentResolution(desktop.w, desktop.h);
        impl_->refreshHz = desktop.refresh_rate;
    }
    int width = opts.width, height = opts.height;
    // There is no window yet, so the port measures display 0.
    ClampToDisplay(impl_->port, width, height);
    Uint32 wflags = SDL_WINDOW_SHOWN | (opts.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : SDL_WINDOW_RESIZABLE);
    impl_->window = SDL_CreateWindow(opts.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                     height, wflags);
    if (!impl_->window) {
        if (error) *error = std::string("no window: ") + SDL_GetError() + " (is DISPLAY set? try xvfb-run)";
        return false;
    }
    Uint32 rflags = SDL_RENDERER_ACCELERATED | (opts.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    impl_->renderer = SDL_CreateRenderer(impl_->window, -1, rflags);
    // The fallback asks for no vsync; vsyncClaimed below is read from the renderer that was really
    // made.
    if (!impl_->renderer) impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl_->renderer) {
        if (error) *error = std::string("no renderer: ") + SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_BLEND);
    impl_->ReadSize();
    SDL_RendererInfo info;
    const std::string videoDriver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // These drivers show nothing, so their presents never wait whatever the renderer says.
    const bool headlessDriver = videoDriver == "offscreen" || videoDriver == "dummy";
    impl_->vsyncClaimed = opts.vsync && !headlessDriver && SDL_GetRendererInfo(impl_->renderer, &info) == 0 &&
                          (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    if (!impl_->MakePainter(error)) return false;
    impl_->audio = std::make_unique<SdlAudio>();
    // The UI is laid out for the window it really got.
    Screen::SetResolution(impl_->w, impl_->h, impl_->port.IsFullscreen());
    SdlInput::StartTextInput();
    SdlInput::InstallPointerProvider();
    return true;
}

// Makes no window and no audio. The surface has four bytes a pixel, the top one unused, which
// PixelAt relies on.
bool Backend::OpenOffscreen(int width, int height, std::string* error) {
    if (!impl_->InitLibs(false, error)) return false;
    impl_->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (!impl_->surface) {
        if (error) *error = std::string("no surface: ") + SDL_GetError();
        return false;
    }
    impl_->renderer = SDL_CreateSoftwareRenderer(impl_->surface);
    if (!impl_->renderer) {
        if (error) *error = std::string("no software renderer: ") + SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_BLEND);
    impl_->w = width;
    impl_->h = height;
    Screen::SetResolution(width, height, false);
    return impl_->MakePainter(error);
}

bool Backend::IsOpen() const { return impl_->renderer != nullptr; }
int Backend::width() const { return impl_->w; }
int Backend::height() const { return impl_->h; }

// Returns false once a quit was seen, but still empties the queue first.
bool Backend::PumpEvents() {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) open = false;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && impl_->renderer) {
            // A resize is handled before Feed, so input gets the new size with the same event.
            impl_->ReadSize();
            Screen::SetResolution(impl_->w, impl_->h, Screen::fullScreen());
        }
        // Taken on release, because a held key repeats its press but not its release.
        if (e.type == SDL_KEYUP && e.key.keysym.sym == SDLK_F12) {
            auto name = "screenshot-" + std::to_string(Clock::UnixSeconds(Clock::Now())) + ".png";
            SavePng((SdlInput::ScreenshotFolder() / name).string());
        }
        SdlInput::Feed(e, impl_->w, impl_->h);
    }
    return open;
}

void Backend::FollowScreenModel() {
    // The sdl:: prefix picks the free function; without it the name would find this method.
    if (impl_->window) sdl::FollowScreenModel(impl_->port);
}

void Backend::DrawFrame() {
    if (!impl_->drawer) return;
    impl_->drawer->Draw(impl_->w, impl_->h);
}

void Backend::SetFrameCache(bool frames, bool lights) {
    if (!impl_->painter) return;
    impl_->painter->SetFrameCache(frames);
    impl_->painter->SetLightCache(lights);
}

size_t Backend::LastFrameCachedCommands() const { return impl_->painter ? impl_->painter->lastFrameCachedCommands() : 0; }

// A surface has nothing to show, so the batched drawing is just carried out on it.
void Backend::Present() {
    if (impl_->window) SDL_RenderPresent(impl_->renderer);
    else if (impl_->renderer) SDL_RenderFlush(impl_->renderer);
}

// Returns 0 when the game quits or the window closes. With screenshotAfter at 0 or more it ends at
// the first pass whose unscaled time has reached that, returning 0 if the picture was saved and 1
// if not; a negative value turns this off.
int Backend::Run(double screenshotAfter, const std::string& screenshotFile) {
    App& app = App::Instance();
    FramePacer pacer(impl_->vsyncClaimed, impl_->refreshHz);
    auto last = std::chrono::steady_clock::now();
    double owed = app.FixedDelta();  // the first pass plays one frame at once
    while (!app.QuitRequested()) {
        if (!PumpEvents()) break;
        auto now = std::chrono::steady_clock::now();
        // A stall (a debugger, a slow load) must not turn into a burst of catch-up frames.
        owed += std::min(std::chrono::duration<double>(now - last).count(), 0.1);
        last = now;
        // The game advances in the same fixed frames as the headless build, so a seeded run plays
        // the same in the window; the picture is drawn once per pass.
        const double frame = app.FixedDelta();
        // With a frame of 0.02 s and 0.05 s owed, two frames run and 0.01 s is carried to the next
        // pass; with 0.01 s owed none runs and the pass just draws.
        while (owed >= frame) {
            app.Frame(frame);
            owed -= frame;
        }
        FollowScreenModel();
        DrawFrame();
        if (impl_->audio) impl_->audio->Drain();
        Present();
        if (screenshotAfter >= 0 && Time::unscaledTime() >= screenshotAfter) {
            bool ok = SavePng(screenshotFile);
            return ok ? 0 : 1;
        }
        // Counted from now, taken after the events were pumped. A moment already past makes
        // sleep_until return at once.
        std::this_thread::sleep_until(
            pacer.RestUntil(now, std::chrono::steady_clock::now(), Time::targetFrameRate()));
    }
    return 0;
}

bool Backend::SavePng(const std::string& path) {
    if (!impl_->renderer) return false;
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, impl_->w, impl_->h, 32, SDL_PIXELFORMAT_RGB888);
    if (!shot) return false;
    bool ok = SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGB888, shot->pixels, shot->pitch) == 0 &&
              IMG_SavePNG(shot, path.c_str()) == 0;
    SDL_FreeSurface(shot);
    if (!ok) Log::Error("screenshot failed: " + path);
    return ok;
}

// Gives 0xRRGGBB, or 0 without an offscreen surface or outside it, so 0 may also mean a black
// pixel.
uint32_t Backend::PixelAt(int x, int y) const {
    SDL_Surface* s = impl_->surface;
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
    // SDL batches its drawing; without the flush the surface could lack the latest commands.
    SDL_RenderFlush(impl_->renderer);
    // pitch counts bytes and may exceed four times the width, so the row is found in bytes before
    // the cast.
    auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
}

}  // namespace engine::sdl
