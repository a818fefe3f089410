#pragma once
// The save folder as this process holds it. Opening it takes its lock for the life of the
// process, finishes a change that a kill interrupted after its commit record and throws away
// what an interrupted change had staged before it. Every save goes through here: on its own, or
// inside a Transaction, where all saves until the outermost one ends land as one change.
//
// A change that spans files: each new file is staged under a temporary name, one commit record
// naming them is written (that write is the commit), the temporaries are renamed over their
// files, and the commit record is removed. After any kill the files read as wholly before or
// wholly after the change.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "Data/SaveStore.h"
#include "engine/core/Event.h"

struct SaveFailure {
    std::string file;        // the file's full path
    std::error_code error;   // why
};

namespace SaveFiles {

inline const std::string CommitFile = "commit.mm";
inline const std::string LockFile = ".lock";

// Opens the current save folder unless it is open: a no-op afterwards. Any error of taking the
// folder (another game holds it: std::errc::resource_unavailable_try_again); saves then fail and
// are reported, reads still work.
std::error_code Open();
// Lets the folder go (its lock too); the next use opens it again. Tests use it as a restart.
void Close();
// The store the next Open makes for a folder; none: the disk. Tests wrap the disk store.
void UseStore(std::function<std::unique_ptr<SaveStore>(const std::string& folder)> make);
// The switch for simulations (the run driver, the benches, the whole-run tests): saves go to a
// store in memory, through the same transactions and the same files, without waiting on the
// disk; off, the disk again. Lets the open folder go, so the next save opens the chosen store.
void KeepInMemory(bool on);

// The file's text: what a failed save meant to write when one is held, else the store's.
std::optional<std::string> Read(const std::string& name);
bool Exists(const std::string& name);
bool MoveAside(const std::string& name);
std::string Where(const std::string& name);
// Saves the file, or holds it for the open transaction. A failure is reported; the text is held,
// so this process reads what it meant to save.
void Write(const std::string& name, const std::string& text);

// Raised for every save that failed (one per change), after the log line.
engine::Event<const SaveFailure&>& Failed();
// The last failure since the folder was opened, if any.
std::optional<SaveFailure> LastFailure();

class Transaction {
public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
};

}  // namespace SaveFiles
