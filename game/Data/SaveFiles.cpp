/*
 * Keeps one save folder open for this process, with one static state behind every function here.
 * The first call that needs the store opens it through EnsureOpen, which takes the lock and then
 * recovers from an interrupted change. A Write goes to Commit at once, or waits in the pending
 * list until the outermost Transaction ends and commits the whole list. Reads look in the pending
 * list, then in the held texts of failed saves, then in the store. The state has no mutex, so
 * callers must not use it from two threads at once.
 */
#include "Data/SaveFiles.h"

#include <unistd.h>

#include <chrono>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "Data/UserData.h"
#include "engine/core/Log.h"

namespace SaveFiles {
namespace {

// Recover deletes any file with one of these marks anywhere in its name, so no real save may be
// named with them.
constexpr const char* kStagedMark = ".txn-";
constexpr const char* kAtomicMark = ".tmp-";

struct State {
    std::string folder;  // the open folder; empty: none
    std::unique_ptr<SaveStore> store;
    bool locked = false;
    std::error_code openError;
    // Close leaves this, the failure event and the counter alone: the chosen store, the
    // subscribers and the unique names outlast a reopened folder.
    std::function<std::unique_ptr<SaveStore>(const std::string&)> make;
    // Texts whose save failed, answering this process's reads until the file is saved.
    std::map<std::string, std::string> held;
    int depth = 0;  // open transactions
    std::vector<std::pair<std::string, std::string>> pending;  // the outermost transaction's saves, in order
    std::optional<SaveFailure> lastFailure;
    engine::Event<const SaveFailure&> failed;
    unsigned counter = 0;
};

State& state() {
    static State s;
    return s;
}

void Report(const std::string& name, std::error_code error) {
    State& s = state();
    SaveFailure failure{s.store ? s.store->Where(name) : name, error};
    engine::Log::Error("save failed: " + failure.file + " (" + error.message() + ")");
    // Set before the event is raised, so a handler that calls LastFailure gets this failure.
    s.lastFailure = failure;
    s.failed.Raise(failure);
}

bool IsTemporary(const std::string& name) {
    return name.find(kStagedMark) != std::string::npos || name.find(kAtomicMark) != std::string::npos;
}

// A kill after the commit record landed: its renames are done now. One before it: the staged
// files are thrown away below, as is any temporary (this process holds the folder, so no other
// game is writing one).
void Recover(SaveStore& store) {
    // The record has to be worked off before the cleanup below, which would delete the staged
    // files it still needs.
    if (store.Exists(CommitFile)) {
        bool done = false;
        if (auto text = store.Read(CommitFile)) {
            try {
                const auto record = nlohmann::json::parse(*text);
                for (const auto& entry : record.at("Renames")) {
                    const std::string from = entry.at("From").get<std::string>();
                    const std::string to = entry.at("To").get<std::string>();
                    // A missing source was renamed before the kill. With A and B in the record and
                    // a kill between the two renames, A is skipped here and B is renamed.
                    if (store.Exists(from))
                        if (auto error = store.Rename(from, to))
                            engine::Log::Error("save recovery: cannot rename " + store.Where(from) + " (" + error.message() + ")");
                }
                done = true;
            } catch (const std::exception& e) {
                engine::Log::Error("save recovery: unreadable commit record " + store.Where(CommitFile) + ": " + e.what());
            }
        }
        if (done) store.Remove(CommitFile);
        else store.MoveAside(CommitFile);
    }
    for (const std::string& name : store.List())
        if (IsTemporary(name)) store.Remove(name);
}

void EnsureOpen() {
    State& s = state();
    const std::string folder = UserData::dirpath();
    // The path is compared on each use, so a changed save folder lets the old one go and opens the
    // new one. A folder whose lock failed also counts as open: it is not tried again until Close.
    if (s.store && s.folder == folder) return;
    Close();
    s.folder = folder;
    s.store = s.make ? s.make(folder) : MakeDiskSaveStore(folder);
    s.openError = s.store->Open();
    s.locked = !s.openError;
    if (s.locked) {
        Recover(*s.store);
    } else {
        engine::Log::Error("save folder " + folder + " cannot be taken: " + s.openError.message());
    }
}

std::string StagedName(const std::string& name) {
    static const std::string stamp =
        std::to_string(std::chrono::system_clock::now().time_since_epoch().count());
    // Stage refuses a name that exists. The counter keeps names apart within the process, the
    // process id and start stamp between processes: the first staged file of process 41 is name +
    // ".txn-41-" + stamp + "-1".
    return name + kStagedMark + std::to_string(::getpid()) + "-" + stamp + "-" + std::to_string(++state().counter);
}

// Saves one or more files as one change; the first failure is reported and every text is held.
void Commit(const std::vector<std::pair<std::string, std::string>>& files) {
    State& s = state();
    EnsureOpen();
    auto holdAll = [&](const std::string& name, std::error_code error) {
        for (const auto& [n, text] : files) s.held[n] = text;
        Report(name, error);
    };
    if (!s.locked) return holdAll(files.front().first, s.openError);
    SaveStore& store = *s.store;
    // One file needs no commit record, because the store's Write already replaces it wholly or not
    // at all.
    if (files.size() == 1) {
        const auto& [name, text] = files.front();
        if (auto error = store.Write(name, text)) return holdAll(name, error);
        // Otherwise the text of an earlier failed save would go on hiding the newer one in Read.
        s.held.erase(name);
        return;
    }
    std::vector<std::string> staged;
    nlohmann::json renames = nlohmann::json::array();
    for (const auto& [name, text] : files) {
        const std::string temp = StagedName(name);
        if (auto error = store.Stage(temp, text)) {
            for (const auto& t : staged) store.Remove(t);
            // A failed Stage may have left part of the file behind.
            store.Remove(temp);
            return holdAll(name, error);
        }
        staged.push_back(temp);
        renames.push_back({{"From", temp}, {"To", name}});
    }
    if (auto error = store.Write(CommitFile, nlohmann::json{{"Renames", renames}}.dump())) {
        for (const auto& t : staged) store.Remove(t);
        return holdAll(files.front().first, error);
    }
    // Committed: a rename that fails now is finished by the next start from the commit record.
    for (std::size_t i = 0; i < files.size(); ++i)
        if (auto error = store.Rename(staged[i], files[i].first)) return holdAll(files[i].first, error);
    store.Remove(CommitFile);
    for (const auto& [name, text] : files) s.held.erase(name);
}

}  // namespace

std::error_code Open() {
    EnsureOpen();
    return state().openError;
}

void Close() {
    State& s = state();
    s.store.reset();
    s.folder.clear();
    s.locked = false;
    s.openError.clear();
    s.held.clear();
    s.pending.clear();
    s.depth = 0;
    s.lastFailure.reset();
}

void UseStore(std::function<std::unique_ptr<SaveStore>(const std::string& folder)> make) { state().make = std::move(make); }

void KeepInMemory(bool on) {
    Close();
    if (on) UseStore(MakeMemorySaveStore);
    else UseStore({});
}

std::optional<std::string> Read(const std::string& name) {
    EnsureOpen();
    State& s = state();
    for (auto it = s.pending.rbegin(); it != s.pending.rend(); ++it)
        if (it->first == name) return it->second;
    if (auto it = s.held.find(name); it != s.held.end()) return it->second;
    return s.store->Read(name);
}

bool Exists(const std::string& name) {
    EnsureOpen();
    State& s = state();
    for (const auto& p : s.pending)
        if (p.first == name) return true;
    return s.held.count(name) > 0 || s.store->Exists(name);
}

bool MoveAside(const std::string& name) {
    EnsureOpen();
    // Without the lock another game may be using the file, so it stays where it is.
    return state().locked && state().store->MoveAside(name);
}

std::string Where(const std::string& name) {
    EnsureOpen();
    return state().store->Where(name);
}

void Write(const std::string& name, const std::string& text) {
    State& s = state();
    if (s.depth > 0) {
        for (auto& p : s.pending)
            if (p.first == name) {
                // The newest text takes the place of the first save: A, B, then A again commits
                // the new A, then B.
                p.second = text;
                return;
            }
        s.pending.emplace_back(name, text);
        return;
    }
    Commit({{name, text}});
}

engine::Event<const SaveFailure&>& Failed() { return state().failed; }

std::optional<SaveFailure> LastFailure() { return state().lastFailure; }

Transaction::Transaction() { ++state().depth; }

Transaction::~Transaction() {
    State& s = state();
    // Close sets the depth to 0, so a Transaction that outlives it must neither count below zero
    // nor commit.
    if (s.depth == 0 || --s.depth > 0) return;
    // Moved out first, because Commit may reopen the folder, and the Close in that clears the
    // pending list.
    auto files = std::move(s.pending);
    s.pending.clear();
    if (!files.empty()) Commit(files);
}

}  // namespace SaveFiles
