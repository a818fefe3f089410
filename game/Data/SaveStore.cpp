/*
 * Gives the save layer its two stores: one that passes each call to the file services under a real
 * folder, and one that keeps the texts in a static map of folders. A store has to be opened before
 * it is written to, since Open is what takes the folder; the hold ends with the store object. The
 * memory folders are shared by all memory stores on the same path, which is how a reopened store
 * finds its files again. The last function turns a store's error code into a message for the
 * player.
 */
#include "Data/SaveStore.h"

#include <cerrno>
#include <filesystem>
#include <map>

#include "Data/Local.h"
#include "engine/services/Files.h"

namespace {
namespace fs = std::filesystem;

class DiskSaveStore final : public SaveStore {
public:
    explicit DiskSaveStore(std::string folder) : folder_(std::move(folder)) {}

    std::string Where(const std::string& name) const override { return folder_ + "/" + name; }

    std::error_code Open() override {
        if (!engine::Files::CreateDirectories(folder_)) {
            // The helper tells only that it failed, so the call is repeated for its error code.
            // When the repeat gives no code either, the path is reported as not being a directory.
            std::error_code ec;
            fs::create_directories(folder_, ec);
            return ec ? ec : std::make_error_code(std::errc::not_a_directory);
        }
        std::error_code error;
        lock_ = engine::Files::FileLock::TryLock(Where(".lock"), error);
        return error;
    }

    std::optional<std::string> Read(const std::string& name) override { return engine::Files::ReadText(Where(name)); }

    bool Exists(const std::string& name) override {
        // This overload does not throw: a path that cannot be examined, or one that is a
        // directory, counts as no file.
        std::error_code ec;
        return fs::is_regular_file(Where(name), ec);
    }

    std::error_code Write(const std::string& name, const std::string& text) override {
        return engine::Files::WriteTextAtomicError(Where(name), text);
    }

    std::error_code Stage(const std::string& name, const std::string& text) override {
        return engine::Files::WriteNewFileSynced(Where(name), text);
    }

    std::error_code Rename(const std::string& from, const std::string& to) override {
        return engine::Files::RenameSynced(Where(from), Where(to));
    }

    std::error_code Remove(const std::string& name) override { return engine::Files::RemoveSynced(Where(name)); }

    std::vector<std::string> List() override {
        std::vector<std::string> names;
        for (const auto& path : engine::Files::ListFiles(folder_)) names.push_back(path.filename().string());
        return names;
    }

    bool MoveAside(const std::string& name) override { return engine::Files::MoveAside(Where(name)).has_value(); }

private:
    std::string folder_;
    engine::Files::FileLock lock_;
};
// The folders kept in memory, by path; a folder outlives the stores opened on it.
struct MemoryFolder {
    std::map<std::string, std::string> files;
    // True while an opened store lives on this folder; it plays the part of the disk store's lock
    // file.
    bool held = false;
};
std::map<std::string, MemoryFolder>& MemoryFolders() {
    static std::map<std::string, MemoryFolder> folders;
    return folders;
}

class MemorySaveStore final : public SaveStore {
public:
    explicit MemorySaveStore(std::string folder) : folder_(std::move(folder)) {}
    ~MemorySaveStore() override {
        // Only the store that took the folder may free it. One whose Open was refused leaves the
        // holder's mark alone.
        if (open_) MemoryFolders()[folder_].held = false;
    }

    std::string Where(const std::string& name) const override { return folder_ + "/" + name; }

    std::error_code Open() override {
        MemoryFolder& f = MemoryFolders()[folder_];
        // Opening the same store twice is fine; a second store on a held folder gets the error
        // that also means another game has it.
        if (f.held && !open_) return std::make_error_code(std::errc::resource_unavailable_try_again);
        f.held = open_ = true;
        return {};
    }

    std::optional<std::string> Read(const std::string& name) override {
        const auto& files = Files();
        auto it = files.find(name);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }

    bool Exists(const std::string& name) override { return Files().count(name) != 0; }

    std::error_code Write(const std::string& name, const std::string& text) override {
        Files()[name] = text;
        return {};
    }

    std::error_code Stage(const std::string& name, const std::string& text) override {
        // emplace leaves an existing text untouched, which gives Stage its rule that the file must
        // be new.
        auto [it, added] = Files().emplace(name, text);
        return added ? std::error_code{} : std::make_error_code(std::errc::file_exists);
    }

    std::error_code Rename(const std::string& from, const std::string& to) override {
        auto& files = Files();
        auto it = files.find(from);
        if (it == files.end()) return std::make_error_code(std::errc::no_such_file_or_directory);
        // The text is taken out before the erase frees it, and stored after it, so renaming a file
        // to its own name keeps the text.
        std::string text = std::move(it->second);
        files.erase(it);
        files[to] = std::move(text);
        return {};
    }

    std::error_code Remove(const std::string& name) override {
        Files().erase(name);
        return {};
    }

    std::vector<std::string> List() override {
        std::vector<std::string> names;
        for (const auto& [name, text] : Files()) names.push_back(name);
        return names;
    }

    bool MoveAside(const std::string& name) override {
        auto& files = Files();
        auto it = files.find(name);
        if (it == files.end()) return false;
        std::string base = name + ".broken", target = base;
        // Finds the first free name, so earlier set-aside files survive: "a.broken", then
        // "a.broken-1", then "a.broken-2".
        for (int n = 1; files.count(target); ++n) target = base + "-" + std::to_string(n);
        std::string text = std::move(it->second);
        files.erase(it);
        files[target] = std::move(text);
        return true;
    }

private:
    // Looked up on each call; operator[] makes an empty folder when the path is new.
    std::map<std::string, std::string>& Files() { return MemoryFolders()[folder_].files; }
    std::string folder_;
    bool open_ = false;
};
}  // namespace

std::unique_ptr<SaveStore> MakeDiskSaveStore(const std::string& folder) { return std::make_unique<DiskSaveStore>(folder); }

std::unique_ptr<SaveStore> MakeMemorySaveStore(const std::string& folder) { return std::make_unique<MemorySaveStore>(folder); }

void ClearMemorySaves() {
    // The held marks stay, so a store that is open now keeps its folder and just finds it empty.
    for (auto& [path, folder] : MemoryFolders()) folder.files.clear();
}

std::string SaveErrorText(std::error_code error) {
    // Turns a system error number into the portable condition, so the comparisons below work with
    // std::errc on each platform.
    const std::error_condition c = error.default_error_condition();
    if (c == std::errc::resource_unavailable_try_again) return Local::GetUILocal("SaveFailed_InUse");
    if (c == std::errc::read_only_file_system || c == std::errc::permission_denied ||
        c == std::errc::operation_not_permitted)
        return Local::GetUILocal("SaveFailed_ReadOnly");
    if (c == std::errc::no_space_on_device || c == std::errc::file_too_large) return Local::GetUILocal("SaveFailed_DiskFull");
    std::string other = Local::GetUILocal("SaveFailed_Other");
    const std::string what = error.message();
    // A translation without the placeholder is shown as it is, without the system's message.
    const auto at = other.find("{0}");
    if (at != std::string::npos) other.replace(at, 3, what);
    return other;
}
