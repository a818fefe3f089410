#include "engine/platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/MainThread.h"

extern char** environ;

namespace engine {
namespace {
std::string& program() {
    static std::string p = "xdg-open";
    return p;
}
}  // namespace

bool UrlOpener::Open(const std::string& url) { return Open(url, {}); }

bool UrlOpener::Open(const std::string& url, std::function<void()> failed) {
    if (url.empty()) {
        if (failed) failed();
        return false;
    }
    std::vector<char*> argv{program().data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program().c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        Log::Warn("could not start " + program() + " for a link");
        if (failed) failed();
        return false;
    }
    // The game does not wait for the browser; a side thread collects the opener's exit and hands
    // a failure back to the main thread.
    std::thread([pid, failed = std::move(failed)] {
        int status = 0;
        const bool ended = waitpid(pid, &status, 0) == pid;
        const bool ok = ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!ok && failed) MainThread::Post(failed);
    }).detach();
    return true;
}

const std::string& UrlOpener::Program() { return program(); }
void UrlOpener::SetProgram(std::string p) { program() = std::move(p); }

}  // namespace engine
