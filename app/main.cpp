// The game in a window: reads the command line, opens the window and runs the start-up scene.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "Data/SaveFiles.h"
#include "Data/UserData.h"
#include "Menu/Startup/StarterManager.h"
#include "engine/core/App.h"
#include "engine/core/CommandLine.h"
#include "engine/core/PhaseLog.h"
#include "engine/core/Scene.h"
#include "engine/sdl/Backend.h"
#include "engine/services/Paths.h"

namespace {
// Turns the command line into settings, claims the save folder, opens the window and hands control
// to the backend's loop, whose result becomes the exit code. Folder options are applied before the
// saves are opened, and the window exists before the first scene loads. Stops before the loop give
// 0 for help, 2 for bad options, no window or no scene, and 3 for a save folder in use.
void Usage() {
    std::fprintf(stderr,
                 "usage: chambers [--data-dir DIR] [--content DIR] [--channel NAME] [--services FILE]\n"
                 "                [--screenshot FILE --after SECONDS] [--scene NAME] [--window WxH]\n");
}

// The first scene of the start-up road, unless the command line opens another one.
std::string FirstScene() {
    if (auto s = engine::CommandLine::Value("--scene")) return *s;
    return StarterManager::SceneName;
}
}  // namespace

int main(int argc, char** argv) {
    engine::CommandLine::Set(argc, argv);
    // Looked for ahead of the option check, so --help still prints the usage and returns 0 when
    // another option is wrong.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            Usage();
            return 0;
        }
    }
    if (auto problem = engine::CommandLine::Problem(
            {"--data-dir", "--content", "--channel", "--services", "--screenshot", "--after", "--scene", "--window"}, {})) {
        std::fprintf(stderr, "chambers: %s\n", problem->c_str());
        Usage();
        return 2;
    }
    if (auto d = engine::CommandLine::Value("--data-dir")) engine::Paths::SetSaveFolder(*d);
    if (auto c = engine::CommandLine::Value("--content")) engine::Paths::SetContentRoot(*c);
    if (auto f = engine::CommandLine::Value("--services")) engine::Paths::SetServiceSettingsFile(*f);
    // The save folder is this game's until it exits: a second game on it would overwrite its saves.
    if (SaveFiles::Open() == std::errc::resource_unavailable_try_again) {
        std::fprintf(stderr, "chambers: another game is already using the save folder %s; close it first.\n",
                     UserData::dirpath().c_str());
        return 3;
    }

    // Without --screenshot, Run gets -1 and an empty name; --after is read only together with
    // --screenshot.
    double after = -1;
    std::string shot;
    if (auto s = engine::CommandLine::Value("--screenshot")) {
        shot = *s;
        auto a = engine::CommandLine::Value("--after");
        // A missing --after means 1 second; atof turns text that is not a number into 0.
        after = a ? std::atof(a->c_str()) : 1.0;
    }

    // Without --window the logo scene applies the saved window mode.
    engine::sdl::WindowOptions opts;
    if (auto w = engine::CommandLine::Value("--window")) {
        int ww = 0, hh = 0;
        // Both numbers must be read and be positive: "1280x720" sets the size, while "1280" or
        // "0x720" leaves the default options.
        if (std::sscanf(w->c_str(), "%dx%d", &ww, &hh) == 2 && ww > 0 && hh > 0) {
            opts.width = ww;
            opts.height = hh;
        }
    }
    engine::sdl::Backend backend;
    std::string error;
    // Held in an optional so that the reset below ends the log before the main loop, not when main
    // returns.
    std::optional<engine::PhaseLog> startup(std::in_place, "start-up");
    if (!backend.OpenWindow(opts, &error)) {
        std::fprintf(stderr, "chambers: %s\n", error.c_str());
        return 2;
    }
    startup->Mark("window");
    engine::App& app = engine::App::Instance();
    const std::string first = FirstScene();
    if (!app.scenes().LoadScene(first)) {
        std::fprintf(stderr, "chambers: no start-up scene under %s\n",
                     (engine::Paths::ContentRoot() / "Scenes").c_str());
        return 2;
    }
    startup->Mark("first scene " + first);
    startup.reset();
    int rc = backend.Run(after, shot);
    // A recorded failure replaces whatever Run returned with 1; it is read before the App is
    // reset.
    if (const auto& failure = app.Failure()) {
        std::fprintf(stderr, "chambers: cannot go on: %s\n", failure->c_str());
        rc = 1;
    }
    engine::App::Reset();
    return rc;
}
