/*
 * Provides a store platform that runs entirely on this device, keeping achievements, an account
 * and cloud archives as files under the save folder. Most operations read the file concerned,
 * change it and write it back whole, so the files hold the lasting state and the object itself
 * keeps little more than flags and callbacks. Results are posted to the main thread instead of
 * being delivered inside the call. Initialize must precede log-in, account queries and compliance,
 * and the archive calls need a signed-in account.
 */
#include "engine/platform/StorePlatform.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/core/Log.h"
#include "engine/services/Files.h"
#include "engine/services/MainThread.h"
#include "engine/services/Paths.h"

namespace engine {
namespace {

using json = nlohmann::json;

// Holds the platform in use; empty until Install or the first Current fills it.
std::shared_ptr<StorePlatform>& Installed() {
    static std::shared_ptr<StorePlatform> platform;
    return platform;
}

// The recorded names; a file that is not ours to read is kept aside and counts as empty.
std::vector<std::string> ReadUnlocked(const std::filesystem::path& file) {
    std::vector<std::string> names;
    auto text = Files::ReadText(file);
    if (!text) return names;
    // Broken JSON, a missing "unlocked" key and an entry that is not a string all throw, so one
    // handler covers every kind of damage.
    try {
        auto doc = json::parse(*text);
        for (const auto& n : doc.at("unlocked")) names.push_back(n.get<std::string>());
    } catch (const std::exception&) {
        // The loop may have added names before it met the bad entry: ["a", 5] would otherwise
        // return "a" from a file treated as unreadable.
        names.clear();
        // Moving the file keeps its content, since the next unlock writes a new file under the
        // same name.
        Files::MoveAside(file);
        Log::Warn("store platform: unreadable achievements file moved aside");
    }
    return names;
}

// Gives two characters per byte, so 12 bytes make 24 characters; byte 171 splits into 10 and 11
// and becomes "ab". The digits must stay lower case, or PlainId would refuse the ids made here.
std::string RandomHex(int bytes) {
    static const char* const kHex = "0123456789abcdef";
    std::random_device rd;
    std::string out;
    for (int i = 0; i < bytes; ++i) {
        const unsigned b = rd() & 0xff;
        out.push_back(kHex[b >> 4]);
        out.push_back(kHex[b & 15]);
    }
    return out;
}

// The folder is created first because a fresh save folder may not have it yet; if that fails,
// nothing is written.
bool WriteJson(const std::filesystem::path& file, const json& doc) {
    return Files::CreateDirectories(file.parent_path()) && Files::WriteTextAtomic(file, doc.dump(2));
}

// A file of ours that cannot be read is kept aside and read as missing.
std::optional<json> ReadJson(const std::filesystem::path& file) {
    auto text = Files::ReadText(file);
    if (!text) return std::nullopt;
    json doc = json::parse(*text, nullptr, false);
    if (doc.is_discarded()) {
        Files::MoveAside(file);
        Log::Warn("store platform: unreadable " + file.filename().string() + " moved aside");
        return std::nullopt;
    }
    // Any valid JSON gets this far, so callers must still check that it is the object or array
    // they expect.
    return doc;
}

// Guards ids that become part of a path: with digits and a to f alone there can be no separator or
// dot. "3fa0" passes; "../x", "3FA0" and the empty string do not.
bool PlainId(const std::string& id) {
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    });
}

// The id outlives a log-out: signedIn turns false while unionId stays, so the next log-in returns
// to the same account.
struct AccountState {
    std::string unionId;
    bool signedIn = false;
};

AccountState ReadAccount() {
    AccountState a;
    if (auto doc = ReadJson(LocalStorePlatform::AccountFile()); doc && doc->is_object()) {
        a.unionId = doc->value("unionId", std::string());
        // The id names a folder: anything but the form this stand-in writes is a new account.
        if (a.unionId.rfind("local-", 0) != 0 || !PlainId(a.unionId.substr(6))) a.unionId.clear();
        // An id refused above also cancels the sign-in, so signedIn is never true with an empty
        // id.
        a.signedIn = doc->value("signedIn", false) && !a.unionId.empty();
    }
    return a;
}

bool WriteAccount(const AccountState& a) {
    return WriteJson(LocalStorePlatform::AccountFile(), {{"unionId", a.unionId}, {"signedIn", a.signedIn}});
}

StoreAccount AccountOf(const AccountState& a) { return {a.unionId, "local player"}; }

std::filesystem::path IndexFile(const std::string& unionId) {
    return LocalStorePlatform::CloudSaveFolder(unionId) / "archives.json";
}

// A missing index, or one that is not an array, counts as no archives. File ids are not checked
// here, so whoever builds a path from one must run PlainId on it first.
std::vector<CloudArchive> ReadArchives(const std::string& unionId) {
    std::vector<CloudArchive> list;
    auto doc = ReadJson(IndexFile(unionId));
    if (!doc || !doc->is_array()) return list;
    for (const auto& a : *doc) {
        if (!a.is_object()) continue;
        // The braces fill CloudArchive by position, so this order must follow its members. A
        // missing key becomes an empty string.
        list.push_back({a.value("Uuid", ""), a.value("FileId", ""), a.value("Name", ""), a.value("Summary", ""),
                        a.value("Extra", "")});
    }
    return list;
}

bool WriteArchives(const std::string& unionId, const std::vector<CloudArchive>& list) {
    // Starts as an explicit array so that an empty list is written as [] and not as null, which
    // ReadArchives would not take for an array.
    json doc = json::array();
    for (const auto& a : list)
        doc.push_back({{"Uuid", a.Uuid}, {"FileId", a.FileId}, {"Name", a.Name}, {"Summary", a.Summary},
                       {"Extra", a.Extra}, {"PlayTime", 0}});
    return WriteJson(IndexFile(unionId), doc);
}

// Joins the id into the path unchecked; callers pass an id fresh from RandomHex or one that
// PlainId has accepted.
std::filesystem::path DataFile(const std::string& unionId, const std::string& fileId) {
    return LocalStorePlatform::CloudSaveFolder(unionId) / (fileId + ".dat");
}


// Posts the callback with its own copies of the arguments, so they outlive the calling method's
// locals; mutable lets the task move them on. An empty callback posts nothing.
template <class Callback, class... Args>
void Later(Callback done, Args... args) {
    if (done) MainThread::Post([done = std::move(done), args...]() mutable { done(std::move(args)...); });
}

StoreError Failure(std::string message) { return StoreError{false, std::move(message)}; }

}  // namespace

StorePlatform& StorePlatform::Current() {
    auto& p = Installed();
    // Creates the local platform on first use, and again after Install was given a null pointer,
    // so there is always an object to return.
    if (!p) p = std::make_shared<LocalStorePlatform>();
    return *p;
}

// Replacing the platform may destroy the old one, so a reference obtained from Current must not be
// kept across this call.
void StorePlatform::Install(std::shared_ptr<StorePlatform> platform) { Installed() = std::move(platform); }

std::filesystem::path LocalStorePlatform::AchievementsFile() {
    return Paths::SaveFolder() / "Platform" / "achievements.json";
}

std::filesystem::path LocalStorePlatform::AccountFile() { return Paths::SaveFolder() / "Platform" / "account.json"; }

std::filesystem::path LocalStorePlatform::CloudSaveFolder(const std::string& unionId) {
    return Paths::SaveFolder() / "Platform" / "CloudSave" / unionId;
}

std::vector<std::string> LocalStorePlatform::Unlocked() { return ReadUnlocked(AchievementsFile()); }

void LocalStorePlatform::UnlockAchievement(const std::string& name, ResultCallback done) {
    bool ok = true;
    std::string error;
    if (name.empty()) {
        ok = false;
        error = "empty achievement name";
    } else {
        const auto file = AchievementsFile();
        auto names = ReadUnlocked(file);
        // Unlocking a name twice succeeds without touching the file, and the list holds no
        // duplicates from here.
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(name);
            json doc = {{"unlocked", names}};
            if (!WriteJson(file, doc)) {
                ok = false;
                error = "cannot write " + file.string();
            }
        }
    }
    Later(std::move(done), ok, error);
}

// ---- log-in and compliance ----

void LocalStorePlatform::Initialize(const StoreStartOptions&) { initialized_ = true; }

// Assigns through the pointer instead of replacing it, so messages already posted by
// PostCompliance reach the new callback.
void LocalStorePlatform::SetComplianceCallback(ComplianceCallback callback) { *compliance_ = std::move(callback); }

// Reads the account file each time, so a log-in or log-out shows at once. It does not ask whether
// Initialize has run.
std::optional<StoreAccount> LocalStorePlatform::SignedIn() const {
    const AccountState a = ReadAccount();
    if (!a.signedIn) return std::nullopt;
    return AccountOf(a);
}

void LocalStorePlatform::CurrentAccount(AccountCallback done) {
    if (!initialized_) return Later(std::move(done), std::optional<StoreAccount>(), std::optional(Failure("the platform is not started")));
    // With nobody signed in, both the account and the error are empty; that is an answer, not a
    // failure.
    Later(std::move(done), SignedIn(), std::optional<StoreError>());
}

void LocalStorePlatform::LogIn(const std::vector<std::string>&, AccountCallback done) {
    if (!initialized_) return Later(std::move(done), std::optional<StoreAccount>(), std::optional(Failure("the platform is not started")));
    AccountState a = ReadAccount();
    // An id is made only when none is kept. Logging in again after a log-out reuses the old one
    // and so finds the same archive folder.
    if (a.unionId.empty()) a.unionId = "local-" + RandomHex(12);
    a.signedIn = true;
    // Success is reported only once the account is on disk, because SignedIn reads it from there.
    if (!WriteAccount(a)) return Later(std::move(done), std::optional<StoreAccount>(), std::optional(Failure("the account cannot be kept on this device")));
    Later(std::move(done), std::optional(AccountOf(a)), std::optional<StoreError>());
}

void LocalStorePlatform::PostCompliance(int code, const std::string& message) {
    // The task holds a weak pointer and not the platform itself. If the platform is gone when the
    // task runs, lock() gives null and the message is dropped.
    std::weak_ptr<ComplianceCallback> callback = compliance_;
    MainThread::Post([callback, code, message] {
        if (auto c = callback.lock(); c && *c) (*c)(code, message);
    });
}

// Returns nothing; refusal and start are both reported through the compliance callback. The given
// id must be that of the account signed in now, and the null test has to precede the look at its
// id.
void LocalStorePlatform::StartCompliance(const std::string& unionId) {
    const auto account = SignedIn();
    if (!initialized_ || !account || account->unionId != unionId) {
        PostCompliance(9002, "no such account is signed in on this device");
        return;
    }
    complianceRunning_ = true;
    PostCompliance(500, "");
}

void LocalStorePlatform::ExitCompliance() { complianceRunning_ = false; }

// Clears the flag but keeps the id for the next log-in. With nobody signed in, the file is not
// rewritten.
void LocalStorePlatform::LogOut() {
    AccountState a = ReadAccount();
    if (!a.signedIn) return;
    a.signedIn = false;
    WriteAccount(a);
}

// ---- cloud save ----

void LocalStorePlatform::RegisterCloudSaveListener(std::shared_ptr<CloudSaveListener> listener) {
    if (listener) listeners_.push_back(std::move(listener));
}

void LocalStorePlatform::ListArchives(ArchivesCallback done) {
    const auto account = SignedIn();
    if (!account) return Later(std::move(done), std::vector<CloudArchive>(), std::optional(Failure("no account is signed in")));
    // An account without archives gets an empty list and no error, unlike the case above where
    // nobody is signed in.
    Later(std::move(done), ReadArchives(account->unionId), std::optional<StoreError>());
}

void LocalStorePlatform::CreateArchive(const CloudArchiveMetadata& metadata, const std::filesystem::path& file,
                                       const std::filesystem::path&, ArchiveCallback done) {
    const auto account = SignedIn();
    if (!account) return Later(std::move(done), std::optional<CloudArchive>(), std::optional(Failure("no account is signed in")));
    // Read before anything is stored, so an unreadable source leaves no trace in the archive
    // folder.
    const auto bytes = Files::ReadText(file);
    if (!bytes) return Later(std::move(done), std::optional<CloudArchive>(), std::optional(Failure("cannot read " + file.filename().string())));
    // Two separate ids of 32 characters each: the first identifies the archive in the list, the
    // second names its data file.
    CloudArchive archive{RandomHex(16), RandomHex(16), metadata.Name, metadata.Summary, metadata.Extra};
    auto list = ReadArchives(account->unionId);
    list.push_back(archive);
    // The order matters: folder, then data, then index. If a step fails, the index does not yet
    // name the new archive, so no entry points to data that was never written.
    if (!Files::CreateDirectories(CloudSaveFolder(account->unionId)) ||
        !Files::WriteTextAtomic(DataFile(account->unionId, archive.FileId), *bytes) || !WriteArchives(account->unionId, list))
        return Later(std::move(done), std::optional<CloudArchive>(), std::optional(Failure("the archive cannot be stored")));
    Later(std::move(done), std::optional(archive), std::optional<StoreError>());
}

void LocalStorePlatform::UpdateArchive(const std::string& uuid, const CloudArchiveMetadata& metadata,
                                       const std::filesystem::path& file, const std::filesystem::path&,
                                       ArchiveCallback done) {
    const auto account = SignedIn();
    if (!account) return Later(std::move(done), std::optional<CloudArchive>(), std::optional(Failure("no account is signed in")));
    auto list = ReadArchives(account->unionId);
    auto it = std::find_if(list.begin(), list.end(), [&](const CloudArchive& a) { return a.Uuid == uuid; });
    // The file id comes from the index on disk and is about to name a file to overwrite, so a
    // damaged entry is treated as missing.
    if (it == list.end() || !PlainId(it->FileId))
        return Later(std::move(done), std::optional<CloudArchive>(), std::optional(Failure("no such archive")));
    const auto bytes = Files::ReadText(file);
    if (!bytes) return Later(std::move(done), std::optional<CloudArchive>(), std::optional(Failure("cannot read " + file.filename().string())));
    // The iterator points into list, so these edits are what WriteArchives stores below. Both ids
    // stay the same, and the new data replaces the old file.
    it->Name = metadata.Name;
    it->Summary = metadata.Summary;
    it->Extra = metadata.Extra;
    if (!Files::WriteTextAtomic(DataFile(account->unionId, it->FileId), *bytes) || !WriteArchives(account->unionId, list))
        return Later(std::move(done), std::optional<CloudArchive>(), std::optional(Failure("the archive cannot be stored")));
    Later(std::move(done), std::optional(*it), std::optional<StoreError>());
}

// Both ids must belong to the same entry, so a valid uuid paired with another archive's file id
// finds nothing.
void LocalStorePlatform::ArchiveData(const std::string& uuid, const std::string& fileId, DataCallback done) {
    const auto account = SignedIn();
    if (!account) return Later(std::move(done), std::optional<std::string>(), std::optional(Failure("no account is signed in")));
    const auto list = ReadArchives(account->unionId);
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const CloudArchive& a) { return a.Uuid == uuid && a.FileId == fileId; });
    // The ids come from the archive list, but a damaged list must not name a path.
    if (it == list.end() || !PlainId(fileId))
        return Later(std::move(done), std::optional<std::string>(), std::optional(Failure("no such archive")));
    auto bytes = Files::ReadText(DataFile(account->unionId, fileId));
    // The entry is listed but its data file cannot be read; the message differs from the one for
    // an unknown archive.
    if (!bytes) return Later(std::move(done), std::optional<std::string>(), std::optional(Failure("the archive's data is missing")));
    Later(std::move(done), std::move(bytes), std::optional<StoreError>());
}

}  // namespace engine
