/*
 * Answers account, log-in, compliance and archive calls from scripted values where a test has set
 * them, and otherwise passes the call on to LocalStorePlatform. With holdStores set, the answers
 * to creates and updates gather in held_ until ReleaseStores runs them in order of arrival.
 */
#include "support/ScriptedStorePlatform.h"

#include <utility>

#include "engine/services/MainThread.h"

using namespace engine;

void ScriptedStorePlatform::CurrentAccount(AccountCallback done) {
    // exchange clears the field as it reads it, so a scripted error hits one call and the next
    // goes to the base class. The lambda copies the error, which goes out of scope with this
    // block.
    if (auto error = std::exchange(currentAccountError, std::nullopt)) {
        MainThread::Post([done, e = *error] { done(std::nullopt, e); });
        return;
    }
    LocalStorePlatform::CurrentAccount(std::move(done));
}

void ScriptedStorePlatform::LogIn(const std::vector<std::string>& scopes, AccountCallback done) {
    if (auto error = std::exchange(logInError, std::nullopt)) {
        MainThread::Post([done, e = *error] { done(std::nullopt, e); });
        return;
    }
    LocalStorePlatform::LogIn(scopes, std::move(done));
}

void ScriptedStorePlatform::StartCompliance(const std::string& unionId) {
    ++complianceStarts;
    if (complianceAnswers.empty()) {
        LocalStorePlatform::StartCompliance(unionId);
        return;
    }
    // Copied, not bound by reference, since the erase below destroys the front element.
    const auto [code, message] = complianceAnswers.front();
    complianceAnswers.erase(complianceAnswers.begin());
    PostCompliance(code, message);
}

void ScriptedStorePlatform::ExitCompliance() {
    ++complianceExits;
    LocalStorePlatform::ExitCompliance();
}

void ScriptedStorePlatform::LogOut() {
    ++logOuts;
    LocalStorePlatform::LogOut();
}

StorePlatform::ArchiveCallback ScriptedStorePlatform::Hold(ArchiveCallback done) {
    // The choice is made when the store starts; switching holdStores off later does not free
    // answers already wrapped.
    if (!holdStores) return done;
    return [this, done](std::optional<CloudArchive> a, std::optional<StoreError> e) {
        held_.push_back([done, a, e] { done(a, e); });
    };
}

void ScriptedStorePlatform::CreateArchive(const CloudArchiveMetadata& metadata, const std::filesystem::path& file,
                                          const std::filesystem::path& cover, ArchiveCallback done) {
    ++creates;
    // The entry is not used up: each create under that name fails while it stays in the map.
    if (auto it = storeErrors.find(metadata.Name); it != storeErrors.end()) {
        auto answer = Hold(std::move(done));
        MainThread::Post([answer, message = it->second] { answer(std::nullopt, StoreError{false, message}); });
        return;
    }
    auto answer = Hold(std::move(done));
    LocalStorePlatform::CreateArchive(metadata, file, cover,
                                      [this, answer](std::optional<CloudArchive> a, std::optional<StoreError> e) {
                                          // Noted before the answer, so that ArchiveData can find
                                          // the extra even while the answer is held.
                                          if (a) extraOfUuid_[a->Uuid] = a->Extra;
                                          answer(a, e);
                                      });
}

void ScriptedStorePlatform::UpdateArchive(const std::string& uuid, const CloudArchiveMetadata& metadata,
                                          const std::filesystem::path& file, const std::filesystem::path& cover,
                                          ArchiveCallback done) {
    ++updates;
    if (auto it = storeErrors.find(metadata.Name); it != storeErrors.end()) {
        auto answer = Hold(std::move(done));
        MainThread::Post([answer, message = it->second] { answer(std::nullopt, StoreError{false, message}); });
        return;
    }
    LocalStorePlatform::UpdateArchive(uuid, metadata, file, cover, Hold(std::move(done)));
}

void ScriptedStorePlatform::ArchiveData(const std::string& uuid, const std::string& fileId, DataCallback done) {
    // dataErrors is keyed by extra, but the call brings only a uuid, hence this lookup first.
    const auto known = extraOfUuid_.find(uuid);
    const std::string extra = known != extraOfUuid_.end() ? known->second : std::string();
    if (auto it = dataErrors.find(extra); it != dataErrors.end()) {
        MainThread::Post([done, message = it->second] { done(std::nullopt, StoreError{false, message}); });
        return;
    }
    LocalStorePlatform::ArchiveData(uuid, fileId, std::move(done));
}

int ScriptedStorePlatform::ReleaseStores() {
    // Moved out first: an answer may start another store, whose own answer then lands in the
    // emptied held_ instead of growing the vector being looped over.
    auto held = std::move(held_);
    held_.clear();
    for (auto& answer : held) answer();
    return static_cast<int>(held.size());
}
