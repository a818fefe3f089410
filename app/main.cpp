// The game in a window: reads the command line, opens the window and runs the start-up scene.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Data/UserData.h"
#include "engine/core/App.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Scene.h"
#include "engine/sdl/Backend.h"
#include "engine/render/Camera.h"
#include "engine/services/Paths.h"

namespace {
void Usage() {
    std::fprintf(stderr,
                 "usage: chambers [--data-dir DIR] [--content DIR] [--channel NAME]\n"
                 "                [--screenshot FILE --after SECONDS] [--scene NAME] [--window WxH]\n");
}

// The first scene of the start-up road; the demo until the start-up scenes exist.
std::string FirstScene(engine::SceneManager& scenes) {
    if (auto s = engine::CommandLine::Value("--scene")) return *s;
    for (const char* name : {"Starter", "Demo"})
        if (scenes.HasScene(name)) return name;
    return "";
}
}  // namespace

int main(int argc, char** argv) {
    engine::CommandLine::Set(argc, argv);
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            Usage();
            return 0;
        }
    }
    if (auto problem = engine::CommandLine::Problem(
            {"--data-dir", "--content", "--channel", "--screenshot", "--after", "--scene", "--window"}, {})) {
        std::fprintf(stderr, "chambers: %s\n", problem->c_str());
        Usage();
        return 2;
    }
    if (auto d = engine::CommandLine::Value("--data-dir")) engine::Paths::SetSaveFolder(*d);
    if (auto c = engine::CommandLine::Value("--content")) engine::Paths::SetContentRoot(*c);

    double after = -1;
    std::string shot;
    if (auto s = engine::CommandLine::Value("--screenshot")) {
        shot = *s;
        auto a = engine::CommandLine::Value("--after");
        after = a ? std::atof(a->c_str()) : 1.0;
    }

    engine::sdl::WindowOptions opts;
    bool sizeGiven = false;
    if (auto w = engine::CommandLine::Value("--window")) {
        int ww = 0, hh = 0;
        if (std::sscanf(w->c_str(), "%dx%d", &ww, &hh) == 2 && ww > 0 && hh > 0) {
            opts.width = ww;
            opts.height = hh;
            sizeGiven = true;
        }
    }
    engine::sdl::Backend backend;
    std::string error;
    if (!backend.OpenWindow(opts, &error)) {
        std::fprintf(stderr, "chambers: %s\n", error.c_str());
        return 2;
    }
    engine::App& app = engine::App::Instance();
    if (!sizeGiven) {
        // The saved window mode: a 1920 x 1080 full screen, or a window of the saved size.
        ConfigModel config = UserData::GetConfig();
        if (config.FullScreen == 1) engine::Screen::SetResolution(1920, 1080, true);
        else if (config.ScreenXSize > 0 && config.ScreenYSize > 0)
            engine::Screen::SetResolution(config.ScreenXSize, config.ScreenYSize, false);
    }
    std::string first = FirstScene(app.scenes());
    if (first.empty() || !app.scenes().LoadScene(first)) {
        std::fprintf(stderr, "chambers: no start-up scene under %s\n",
                     (engine::Paths::ContentRoot() / "Scenes").c_str());
        return 2;
    }
    int rc = backend.Run(after, shot);
    engine::App::Reset();
    return rc;
}
