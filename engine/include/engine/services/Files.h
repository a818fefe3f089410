#pragma once
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace engine::Files {

// Whole file as bytes; nullopt when it is missing, not a regular file or cannot be read.
std::optional<std::string> ReadText(const std::filesystem::path& path);
bool Exists(const std::filesystem::path& path);
// True when the folder exists afterwards.
bool CreateDirectories(const std::filesystem::path& path);

// Whether writes are synced to disk (on by default). Tests that stop a process at every write model
// a kill, not a power cut, and turn it off to run fast.
void SetSyncToDisk(bool on);

// Writes a temporary file next to the target ("<name>.tmp-<pid>-<start>-<n>", never one that
// exists), flushes and fsyncs it, then renames it over the target. On any failure the temporary
// file is removed, the old file is left as it was and the result is false. The target's folder
// must exist.
bool WriteTextAtomic(const std::filesystem::path& path, std::string_view text);
// The same, telling why it failed (no space, a read-only folder, ...); an empty code on success.
// mode is the new file's permission bits (0600 for what only its owner may read).
std::error_code WriteTextAtomicError(const std::filesystem::path& path, std::string_view text, unsigned mode = 0644);

// Writes the text to a new file that must not exist yet and syncs it to disk; nothing is renamed.
// On failure the partial file is removed. The pieces of a change that spans files.
std::error_code WriteNewFileSynced(const std::filesystem::path& path, std::string_view text);
// Renames (replacing the target) and syncs the folder, so the rename survives a power cut.
std::error_code RenameSynced(const std::filesystem::path& from, const std::filesystem::path& to);
// Removes the file and syncs the folder; a file that is already gone is no error.
std::error_code RemoveSynced(const std::filesystem::path& path);

// An exclusive lock on a file (made when missing), held while the object lives and dropped by
// the system when the process ends, however it ends.
class FileLock {
public:
    FileLock() = default;
    FileLock(FileLock&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
    FileLock& operator=(FileLock&& o) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();
    // Takes the lock without waiting. error: std::errc::resource_unavailable_try_again when another
    // process holds it, or why the file could not be opened.
    static FileLock TryLock(const std::filesystem::path& path, std::error_code& error);
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// Removes the temporaries WriteTextAtomic left in the folder when a process died mid-write: those
// whose writer process is gone, and any older than maxAge. Returns how many went.
int RemoveStaleTemporaries(const std::filesystem::path& folder,
                           std::chrono::seconds maxAge = std::chrono::seconds(60));

// Renames a file that could not be used to "<name>.broken-YYYYMMDD-HHMMSS" (local time from
// Clock::Now(); "-N" appended when that name is taken) and returns the new path.
// nullopt when the file does not exist or cannot be renamed.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path);

// Regular files in dir (and below when recursive) whose extension matches ("json" or ".json";
// empty: any), sorted by path. A missing folder gives an empty list.
std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& dir, std::string_view extension = "",
                                             bool recursive = false);

} // namespace engine::Files
