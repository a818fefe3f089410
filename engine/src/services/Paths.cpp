/*
 * Works out where saves, content and service settings live. Each lookup takes an override set by
 * the program first, then the environment, then a default; the fallback content root has no
 * default and may be absent. The overrides share one mutex, held only while they are read or
 * written, and callers get copies.
 */
#include "engine/services/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <optional>

namespace fs = std::filesystem;

namespace engine::Paths {
namespace {

std::mutex g_mutex;
std::optional<fs::path> g_saveFolder;
std::optional<fs::path> g_contentRoot;
std::optional<fs::path> g_fallbackRoot;
std::optional<fs::path> g_serviceSettings;

// Treats a variable that is set but empty as not set.
const char* NonEmptyEnv(const char* name) {
    const char* v = std::getenv(name);
    return (v && *v) ? v : nullptr;
}

// Falls back from HOME to the user's password entry, then to the current folder, so the result is
// never empty.
fs::path HomeFolder() {
    if (const char* home = NonEmptyEnv("HOME")) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    return fs::path(".");
}

} // namespace

fs::path SaveFolder() {
    {
        std::lock_guard lock(g_mutex);
        if (g_saveFolder) return *g_saveFolder;
    }
    // The base-directory convention ignores relative values.
    if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "chambers";
    return HomeFolder() / ".local" / "share" / "chambers";
}

// An empty path still counts as an override; ResetForTests is what brings the default back.
void SetSaveFolder(fs::path folder) {
    std::lock_guard lock(g_mutex);
    g_saveFolder = std::move(folder);
}

fs::path ContentRoot() {
    {
        std::lock_guard lock(g_mutex);
        if (g_contentRoot) return *g_contentRoot;
    }
    if (const char* env = NonEmptyEnv("CHAMBERS_CONTENT")) return env;
    // An installed game carries its content beside the program.
    std::error_code ec;
    // The error_code form keeps a failed read from throwing; the search then moves on to the
    // default.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        fs::path beside = exe.parent_path() / "content";
        // Asks for the Resources folder inside, so an unrelated folder named "content" is passed
        // over.
        if (fs::is_directory(beside / "Resources", ec)) return beside;
    }
#ifdef CHAMBERS_CONTENT_DIR
    return CHAMBERS_CONTENT_DIR;
#else
    return "content";
#endif
}

void SetContentRoot(fs::path folder) {
    std::lock_guard lock(g_mutex);
    g_contentRoot = std::move(folder);
}

std::optional<fs::path> FallbackContentRoot() {
    std::lock_guard lock(g_mutex);
    return g_fallbackRoot;
}

// Passing nullopt removes the fallback.
void SetFallbackContentRoot(std::optional<fs::path> folder) {
    std::lock_guard lock(g_mutex);
    g_fallbackRoot = std::move(folder);
}

fs::path ServiceSettingsFile() {
    {
        std::lock_guard lock(g_mutex);
        if (g_serviceSettings) return *g_serviceSettings;
    }
    if (const char* xdg = NonEmptyEnv("XDG_CONFIG_HOME"); xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "chambers" / "services.json";
    return HomeFolder() / ".config" / "chambers" / "services.json";
}

void SetServiceSettingsFile(fs::path file) {
    std::lock_guard lock(g_mutex);
    g_serviceSettings = std::move(file);
}

void ResetForTests() {
    std::lock_guard lock(g_mutex);
    g_serviceSettings.reset();
    g_saveFolder.reset();
    g_contentRoot.reset();
    g_fallbackRoot.reset();
}

} // namespace engine::Paths
