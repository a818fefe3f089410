#pragma once
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::Files {

// Whole file as bytes; nullopt when it is missing, not a regular file or cannot be read.
std::optional<std::string> ReadText(const std::filesystem::path& path);
bool Exists(const std::filesystem::path& path);
// True when the folder exists afterwards.
bool CreateDirectories(const std::filesystem::path& path);

// Writes a temporary file next to the target ("<name>.tmp-<pid>-<start>-<n>", never one that
// exists), flushes and fsyncs it, then renames it over the target. On any failure the temporary
// file is removed, the old file is left as it was and the result is false. The target's folder
// must exist.
bool WriteTextAtomic(const std::filesystem::path& path, std::string_view text);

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
