#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>

#include "../../engine/src/sdl/FramePacer.h"
#include "../../engine/src/sdl/ScreenFollower.h"
#include "engine/render/Camera.h"
#include "engine/sdl/Backend.h"
#include "engine/services/TempDir.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

using Pacer = sdl::FramePacer;

// Feeds the pacer runs of kProbeFrames frames of the given lengths; the rest after the last frame.
Pacer::Clock::duration RestAfter(Pacer& pacer, std::initializer_list<Pacer::Clock::duration> runs, int fps) {
    Pacer::Clock::time_point start{}, until{};
    for (auto frame : runs)
        for (int i = 0; i < Pacer::kProbeFrames; ++i, start += frame) until = pacer.RestUntil(start, start + frame, fps);
    return until - start;  // start is now the end of the last frame
}

TEST(FramePacerTest, RestsOnlyWhenPresentsDoNotWait) {
    using D = Pacer::Clock::duration;
    struct Case {
        const char* what;
        bool vsyncClaimed;
        int refreshHz;
        std::initializer_list<D> runs;
        int fps;
        D rest;  // after the last frame, to the microsecond
    };
    const Case cases[] = {
        {"no vsync: a 1 ms frame rests to 1/60 s", false, 60, {1ms}, -1, 15667us},
        {"no vsync: the target rate is honoured", false, 60, {1ms}, 30, 32333us},
        {"no vsync: a slow frame does not rest", false, 60, {40ms}, 60, -23333us},
        {"vsync that waits: no rest", true, 60, {16ms}, 60, 0us},
        {"vsync that waits at an unknown rate: no rest", true, 0, {16ms}, 60, 0us},
        {"vsync at 144 Hz that waits is kept", true, 144, {7ms}, 60, 0us},
        {"vsync claimed but presents return at once", true, 60, {1ms}, 60, 15667us},
        {"vsync that stops waiting", true, 60, {16ms, 1ms}, 60, 15667us},
        {"vsync that waits again", true, 60, {1ms, 16ms}, 60, 0us},
    };
    for (const auto& c : cases) {
        Pacer pacer(c.vsyncClaimed, c.refreshHz);
        using Micros = std::chrono::duration<double, std::micro>;
        const double rest = Micros(RestAfter(pacer, c.runs, c.fps)).count();
        EXPECT_NEAR(rest, Micros(c.rest).count(), 1.0) << c.what;
    }
}

// A window that does what a display lets it: full screen covers the display, or is refused.
struct StandInWindow : sdl::WindowPort {
    int w = 1280, h = 720;
    int displayW = 1920, displayH = 1080;
    bool full = false;
    bool refuses = false;          // the switch fails
    bool refusesSilently = false;  // the switch answers, but the window stays as it was
    int switches = 0, resizes = 0;
    bool IsFullscreen() const override { return full; }
    bool SetFullscreen(bool on) override {
        ++switches;
        if (on && refuses) return false;
        if (on && refusesSilently) return true;
        full = on;
        if (on) w = displayW, h = displayH;
        return true;
    }
    void Size(int& width, int& height) const override { width = w, height = h; }
    void SetSize(int width, int height) override {
        ++resizes;
        if (!full) w = width, h = height;
    }
    bool DisplaySize(int& width, int& height) const override {
        width = displayW, height = displayH;
        return true;
    }
};

class ScreenFollowerTest : public EngineTest {};

// The window takes the mode and size the game asks for as far as the display allows, and the screen
// model, which the UI is laid out for, then holds what the window really has.
TEST_F(ScreenFollowerTest, TheModelHoldsTheWindowsRealSizeAndMode) {
    struct Case {
        const char* what;
        StandInWindow window;
        int askW, askH;
        bool askFull;
        int w, h;
        bool full;
    };
    StandInWindow refusing, silent, wide, fullAlready;
    refusing.refuses = true;
    silent.refusesSilently = true;
    wide.displayW = 2560, wide.displayH = 1440;
    fullAlready.full = true, fullAlready.w = 1920, fullAlready.h = 1080;
    const Case cases[] = {
        {"full screen taken covers the display", wide, 1920, 1080, true, 2560, 1440, true},
        {"full screen refused stays a window of its size", refusing, 1920, 1080, true, 1280, 720, false},
        {"a refusal the switch does not report", silent, 1920, 1080, true, 1280, 720, false},
        {"a window size within the display", StandInWindow{}, 1024, 576, false, 1024, 576, false},
        {"a window size beyond the display", StandInWindow{}, 2560, 1600, false, 1920, 1080, false},
        {"leaving full screen for a window", fullAlready, 1280, 720, false, 1280, 720, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StandInWindow window = c.window;
        Screen::SetResolution(c.askW, c.askH, c.askFull);
        sdl::FollowScreenModel(window);
        EXPECT_EQ(window.w, c.w);
        EXPECT_EQ(window.h, c.h);
        EXPECT_EQ(window.full, c.full);
        EXPECT_EQ(Screen::width(), c.w);
        EXPECT_EQ(Screen::height(), c.h);
        EXPECT_EQ(Screen::fullScreen(), c.full);
        // The model now asks for what the window has: later frames try nothing again.
        const int switches = window.switches, resizes = window.resizes;
        sdl::FollowScreenModel(window);
        EXPECT_EQ(window.switches, switches);
        EXPECT_EQ(window.resizes, resizes);
    }
}

class WindowLoopTest : public EngineTest {};

TEST_F(WindowLoopTest, AScreenshotRunWithoutVsyncKeepsToTheFrameRate) {
    sdl::Backend backend;
    std::string err;
    ASSERT_TRUE(backend.OpenOffscreen(320, 180, &err)) << err;
    const std::string shot = (TempDir() / "shot.png").string();
    const double seconds = 0.25;
    ASSERT_EQ(backend.Run(seconds, shot), 0);
    // An uncapped loop runs thousands of frames in that time; a loaded machine only gives fewer.
    EXPECT_LE(Time::frameCount(), static_cast<int64_t>(seconds * Pacer::kDefaultFps * 1.5));
}

// Opens real windows on SDL's offscreen driver, which reports a desktop of its own, with SDL's
// software renderer (the one a huge window brought down) presenting from plain memory, so no GL
// driver loads (they leak at exit), and no sound device.
class WindowSizeTest : public EngineTest {
protected:
    ScopedEnv video{"SDL_VIDEODRIVER", "offscreen"};
    ScopedEnv renderer{"SDL_RENDER_DRIVER", "software"};
    ScopedEnv framebuffer{"SDL_FRAMEBUFFER_ACCELERATION", "0"};
    ScopedEnv audio{"SDL_AUDIODRIVER", "dummy"};
    SDL_DisplayMode desktop{};
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0) << SDL_GetError();
        SDL_Quit();
    }
};

// The start-up asks full screen at 1920 x 1080 (the default settings); whatever the display gives the
// window, the UI is laid out for the window's real size, never cut off by it.
TEST_F(WindowSizeTest, FullScreenLaysTheUiOutForTheWindowItGets) {
    sdl::Backend backend;
    sdl::WindowOptions opts;
    opts.width = 640;
    opts.height = 360;
    std::string err;
    ASSERT_TRUE(backend.OpenWindow(opts, &err)) << err;
    GameObject* canvas = CreateGameObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* panel = CreateGameObject("Panel", canvas->transform());
    auto* rect = panel->AddComponent<RectTransform>();
    rect->setAnchorMin({0, 0});
    rect->setAnchorMax({1, 1});
    rect->setSizeDelta({0, 0});

    Screen::SetResolution(1920, 1080, true);
    backend.FollowScreenModel();
    app().RunFrames(1);
    EXPECT_TRUE(Screen::fullScreen());
    EXPECT_EQ(backend.width(), desktop.w) << "full screen is a window covering the display";
    EXPECT_EQ(backend.height(), desktop.h);
    EXPECT_EQ(Screen::width(), backend.width());
    EXPECT_EQ(Screen::height(), backend.height());
    const auto corners = rect->GetWorldCorners();
    EXPECT_FLOAT_EQ(corners[2].x - corners[0].x, static_cast<float>(backend.width())) << "the UI spans the window";
    EXPECT_FLOAT_EQ(corners[2].y - corners[0].y, static_cast<float>(backend.height()));
}

TEST_F(WindowSizeTest, AWindowLargerThanTheDisplayIsClampedToIt) {
    sdl::Backend backend;
    sdl::WindowOptions opts;
    opts.width = desktop.w * 4;
    opts.height = desktop.h + 10;
    std::string err;
    ASSERT_TRUE(backend.OpenWindow(opts, &err)) << err;
    EXPECT_EQ(backend.width(), desktop.w);
    EXPECT_EQ(backend.height(), desktop.h);
    EXPECT_EQ(Screen::width(), desktop.w);

    // A saved size applied later is clamped the same way, and the model holds the real size.
    Screen::SetResolution(desktop.w / 2, desktop.h * 3, false);
    backend.FollowScreenModel();
    EXPECT_EQ(backend.width(), desktop.w / 2);
    EXPECT_EQ(backend.height(), desktop.h);
    EXPECT_EQ(Screen::height(), desktop.h);
}

}  // namespace
