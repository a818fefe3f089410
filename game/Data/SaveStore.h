#pragma once
// The save folder's files, by name, behind one interface: the disk by default. A store kept
// elsewhere (in memory, for a simulation) only has to answer these calls; the transactions, the
// recovery after a kill and the readers above it work the same on any store.
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

class SaveStore {
public:
    virtual ~SaveStore() = default;
    // Where a file lives, for messages.
    virtual std::string Where(const std::string& name) const = 0;
    // Makes the folder and takes it for this process (held until the store goes). The error
    // std::errc::resource_unavailable_try_again: another game holds it.
    virtual std::error_code Open() = 0;
    // The whole file; nothing when it is missing or cannot be read.
    virtual std::optional<std::string> Read(const std::string& name) = 0;
    virtual bool Exists(const std::string& name) = 0;
    // Replaces the file wholly or not at all.
    virtual std::error_code Write(const std::string& name, const std::string& text) = 0;
    // A new file (one that must not exist yet), written through to the disk: the staged half of a
    // change that spans files, which no reader takes for a save until it is renamed.
    virtual std::error_code Stage(const std::string& name, const std::string& text) = 0;
    // Renames over the target, durably.
    virtual std::error_code Rename(const std::string& from, const std::string& to) = 0;
    // A file already gone is no error.
    virtual std::error_code Remove(const std::string& name) = 0;
    // The names of the folder's files.
    virtual std::vector<std::string> List() = 0;
    // Keeps an unusable file under another name; false when it cannot.
    virtual bool MoveAside(const std::string& name) = 0;
};

// The save folder on disk.
std::unique_ptr<SaveStore> MakeDiskSaveStore(const std::string& folder);
// A save folder kept in this process's memory, for simulations that save without waiting on the
// disk: the same files by name, written whole, kept when the store is closed and opened again
// (as a restart finds them), and held by one open store at a time.
std::unique_ptr<SaveStore> MakeMemorySaveStore(const std::string& folder);
// Forgets the files of every folder kept in memory (scratch folders cleared between runs).
void ClearMemorySaves();

// Why saving failed, in the player's language (read-only folder, full disk, folder in use, other).
std::string SaveErrorText(std::error_code error);
