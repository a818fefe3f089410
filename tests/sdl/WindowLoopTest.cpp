#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>

#include "../../engine/src/sdl/FramePacer.h"
#include "engine/render/Camera.h"
#include "engine/sdl/Backend.h"
#include "engine/services/TempDir.h"
#include "engine/time/Time.h"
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
