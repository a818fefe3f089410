#include "engine/platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>
#include <vector>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {
namespace {
std::string& program() {
    static std::string p = "xdg-open";
    return p;
}
}  // namespace

bool UrlOpener::Open(const std::string& url) {
    if (url.empty()) return false;
    std::vector<char*> argv{program().data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program().c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        Log::Warn("could not start " + program() + " for a link");
        return false;
    }
    // The game does not wait for the browser; a side thread collects the opener's exit.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

const std::string& UrlOpener::Program() { return program(); }
void UrlOpener::SetProgram(std::string p) { program() = std::move(p); }

}  // namespace engine
