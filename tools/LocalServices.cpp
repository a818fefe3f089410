// The outside services of the Chinese editions on this machine: the cloud backend, the identity-card
// and holiday look-ups and the web date, on 127.0.0.1 over https with a throwaway certificate, as
// the tests run them. Writes a service settings file for the game and serves until interrupted:
//   build/bin/local_services [--dir DIR] [--port N]
//   build/bin/chambers --channel SteamCN --services DIR/services.json
// Users live in memory only; every identity-card number with a right check digit matches its name.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/core/CommandLine.h"
#include "support/LocalServices.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }
}  // namespace

int main(int argc, char** argv) {
    engine::CommandLine::Set(argc, argv);
    if (auto problem = engine::CommandLine::Problem({"--dir", "--port"}, {})) {
        std::fprintf(stderr, "local_services: %s\nusage: local_services [--dir DIR] [--port N]\n", problem->c_str());
        return 2;
    }
    const std::filesystem::path dir =
        engine::CommandLine::Value("--dir").value_or((std::filesystem::temp_directory_path() / "chambers-services").string());
    const int port = std::atoi(engine::CommandLine::Value("--port").value_or("0").c_str());
    LocalServices services(dir);
    if (!services.Start(port)) {
        std::fprintf(stderr, "local_services: %s\n", services.error().c_str());
        return 1;
    }
    const auto settings = dir / "services.json";
    services.WriteSettings(settings);
    std::printf("serving on %s\nsettings: %s\ntry: ./scripts/play --channel SteamCN --services %s\n", services.Url().c_str(),
                settings.c_str(), settings.c_str());
    std::fflush(stdout);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    services.Stop();
    return 0;
}
