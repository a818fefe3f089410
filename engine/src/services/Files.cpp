/*
 * File helpers over POSIX calls that report failure through return values. Atomic writes go to a
 * temporary file beside the target, are synced, and are then renamed over it, so a reader finds
 * the old content or the new. The temporary's name carries the writer's process id, which
 * RemoveStaleTemporaries uses to clear leftovers. Turning syncing off skips every fsync here but
 * leaves the order of steps as it is.
 */
#include "engine/services/Files.h"

#include "engine/services/Clock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>

namespace fs = std::filesystem;

namespace engine::Files {
namespace {

std::atomic<bool> g_sync{true};
// With syncing off this reports success, so callers need no separate case.
int Sync(int fd) { return g_sync ? ::fsync(fd) : 0; }

bool WriteAll(int fd, std::string_view text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        // write may take only part of the text, or be interrupted by a signal before taking any;
        // the loop goes on with what is left.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; a folder that cannot be synced is not worth failing over.
void SyncFolder(const fs::path& folder) {
    if (!g_sync) return;
    // A bare file name has an empty parent path, which stands for the current folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Local time from Clock::Now, so a fixed clock shows up in these names.
std::string TimeStamp() {
    const auto t = Clock::ToLocal(Clock::Now());
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return buf;
}

// Shared by the writer and TemporaryWriter; the two must agree on the whole name pattern, or
// leftovers are no longer recognised.
constexpr std::string_view kTempMark = ".tmp-";

// Call it straight after the failing call, as later calls may change errno.
std::error_code LastError() { return {errno, std::generic_category()}; }


// The writer's process id of a temporary "<name>.tmp-<pid>-<digits and dashes>"; nothing for any other name.
std::optional<pid_t> TemporaryWriter(const std::string& name) {
    // Searches from the end, so a target whose own name contains the mark still works.
    // "save.json.tmp-4321-17-0" has the tail "4321-17-0" and gives 4321.
    const auto at = name.rfind(kTempMark);
    if (at == std::string::npos || at == 0) return std::nullopt;
    std::string_view tail = std::string_view(name).substr(at + kTempMark.size());
    const auto dash = tail.find('-');
    if (dash == 0 || dash == std::string_view::npos || tail.find_first_not_of("0123456789-") != std::string_view::npos)
        return std::nullopt;
    pid_t pid = 0;
    // A number too large for pid_t fails here and the name counts as foreign.
    if (std::from_chars(tail.data(), tail.data() + dash, pid).ec != std::errc()) return std::nullopt;
    return pid;
}

} // namespace

std::optional<std::string> ReadText(const fs::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    // Folders, devices and pipes are refused.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string out;
    // The size is only a hint; reading goes on until end of file, so a file that grows meanwhile
    // is still read.
    out.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool CreateDirectories(const fs::path& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // Judged by the outcome, so a folder that already exists counts as success.
    return fs::is_directory(path, ec);
}

void SetSyncToDisk(bool on) { g_sync = on; }

// An error_code is true when it holds an error, hence the negation.
bool WriteTextAtomic(const fs::path& path, std::string_view text) { return !WriteTextAtomicError(path, text); }

std::error_code WriteTextAtomicError(const fs::path& path, std::string_view text, unsigned mode) {
    static std::atomic<unsigned> counter{0};
    const fs::path folder = path.parent_path();
    // The time of the first write keeps a later process with a reused id off an earlier one's leftover.
    static const std::string stamp = std::to_string(std::chrono::system_clock::now().time_since_epoch().count());
    fs::path temp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 8; ++attempt) {
        // The temporary is in the target's own folder because rename cannot cross file systems.
        // The stamp takes the system clock directly, so a fixed Clock does not make it repeat.
        temp = folder / (path.filename().string() + std::string(kTempMark) + std::to_string(::getpid()) + "-" +
                         stamp + "-" + std::to_string(counter.fetch_add(1)));
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
        // Only a name already taken is worth another try, with the next counter value; other
        // errors end the write at once.
        if (fd < 0 && errno != EEXIST) return LastError();
    }
    if (fd < 0) return std::make_error_code(std::errc::file_exists);
    std::error_code error;
    // Content must be on disk before the rename, or a crash could leave the new name with
    // incomplete content.
    if (!WriteAll(fd, text) || Sync(fd) != 0) error = LastError();
    // close can report a late write error; an earlier error is kept in preference.
    if (::close(fd) != 0 && !error) error = LastError();
    // rename replaces an existing target in one step. The file then has the temporary's mode, not
    // the old file's.
    if (!error && ::rename(temp.c_str(), path.c_str()) != 0) error = LastError();
    if (error) {
        ::unlink(temp.c_str());
        return error;
    }
    SyncFolder(folder);
    return {};
}

// Creates the file in place and fails if the path exists. That failure returns before the unlink
// below, so an existing file is left alone. Only the content is synced, not the folder entry.
std::error_code WriteNewFileSynced(const fs::path& path, std::string_view text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return LastError();
    std::error_code error;
    if (!WriteAll(fd, text) || Sync(fd) != 0) error = LastError();
    if (::close(fd) != 0 && !error) error = LastError();
    if (error) ::unlink(path.c_str());
    return error;
}

// An existing target is replaced. Only the target's folder is synced.
std::error_code RenameSynced(const fs::path& from, const fs::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) return LastError();
    SyncFolder(to.parent_path());
    return {};
}

std::error_code RemoveSynced(const fs::path& path) {
    // A file that is already gone counts as removed.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return LastError();
    SyncFolder(path.parent_path());
    return {};
}

FileLock& FileLock::operator=(FileLock&& o) noexcept {
    // Without this test, self-assignment would close the descriptor it is meant to keep.
    if (this != &o) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = o.fd_;
        o.fd_ = -1;
    }
    return *this;
}

FileLock::~FileLock() {
    // Closing the descriptor releases the lock; the lock file itself stays on disk.
    if (fd_ >= 0) ::close(fd_);
}

FileLock FileLock::TryLock(const fs::path& path, std::error_code& error) {
    FileLock lock;
    error.clear();
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = LastError();
        return lock;
    }
    // LOCK_NB returns at once when the lock is taken. flock belongs to the open file, so a second
    // TryLock on the path is refused even within one process.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // A lock held elsewhere gets its own error code, so callers can tell it from a real
        // failure. It is set before close, which may change errno.
        error = errno == EWOULDBLOCK ? std::make_error_code(std::errc::resource_unavailable_try_again) : LastError();
        ::close(fd);
        return lock;
    }
    lock.fd_ = fd;
    return lock;
}

std::optional<fs::path> MoveAside(const fs::path& path) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a dangling link counts as present and can be
    // moved.
    if (!fs::exists(fs::symlink_status(path, ec))) return std::nullopt;
    const std::string base = path.filename().string() + ".broken-" + TimeStamp();
    fs::path target = path.parent_path() / base;
    // Names taken within the same second get "-1", "-2" and so on.
    for (int n = 1; fs::exists(fs::symlink_status(target, ec)); ++n)
        target = path.parent_path() / (base + "-" + std::to_string(n));
    if (::rename(path.c_str(), target.c_str()) != 0) return std::nullopt;
    return target;
}

int RemoveStaleTemporaries(const fs::path& folder, std::chrono::seconds maxAge) {
    int removed = 0;
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const auto writer = TemporaryWriter(it->path().filename().string());
        std::error_code fileEc;
        if (!writer || !it->is_regular_file(fileEc)) continue;
        // Signal 0 sends nothing and only tests for the process. ESRCH means there is none, while
        // a refusal for lack of permission means it exists. This process's own files are judged by
        // age alone.
        const bool writerGone = *writer != ::getpid() && ::kill(*writer, 0) != 0 && errno == ESRCH;
        const auto written = it->last_write_time(fileEc);
        // Age also catches leftovers whose process id now belongs to another program. If the time
        // cannot be read, the file does not count as old.
        const bool old = !fileEc && now - written > maxAge;
        if ((writerGone || old) && fs::remove(it->path(), fileEc)) ++removed;
    }
    return removed;
}

std::vector<fs::path> ListFiles(const fs::path& dir, std::string_view extension, bool recursive) {
    std::string ext(extension);
    // Accepts "json" and ".json" alike; an empty extension matches every regular file. Case
    // matters in the comparison.
    if (!ext.empty() && ext.front() != '.') ext.insert(ext.begin(), '.');
    std::vector<fs::path> out;
    auto consider = [&](const fs::directory_entry& e) {
        std::error_code ec;
        if (e.is_regular_file(ec) && (ext.empty() || e.path().extension() == ext)) out.push_back(e.path());
    };
    std::error_code ec;
    if (recursive) {
        for (fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
             !ec && it != end; it.increment(ec))
            consider(*it);
    } else {
        for (fs::directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
             !ec && it != end; it.increment(ec))
            consider(*it);
    }
    // Directory order depends on the file system; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace engine::Files
