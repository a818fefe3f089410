#pragma once
// The local store platform with answers a test picks: refused or cancelled log-ins, compliance
// codes, platform errors on chosen archives, and cloud-save answers held back until released.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/StorePlatform.h"

class ScriptedStorePlatform : public engine::LocalStorePlatform {
public:
    std::optional<engine::StoreError> currentAccountError;  // the next question for the account fails
    std::optional<engine::StoreError> logInError;           // the next log-in fails (or is cancelled)
    std::vector<std::pair<int, std::string>> complianceAnswers;  // answered in turn; then 500
    std::map<std::string, std::string> storeErrors;         // archive name -> the platform's message
    std::map<std::string, std::string> dataErrors;          // archive extra -> the platform's message
    bool holdStores = false;                                // creates and updates wait for ReleaseStores
    int creates = 0, updates = 0, complianceStarts = 0, logOuts = 0, complianceExits = 0;

    void CurrentAccount(AccountCallback done) override;
    void LogIn(const std::vector<std::string>& scopes, AccountCallback done) override;
    void StartCompliance(const std::string& unionId) override;
    void ExitCompliance() override;
    void LogOut() override;
    void CreateArchive(const engine::CloudArchiveMetadata& metadata, const std::filesystem::path& file,
                       const std::filesystem::path& cover, ArchiveCallback done) override;
    void UpdateArchive(const std::string& uuid, const engine::CloudArchiveMetadata& metadata,
                       const std::filesystem::path& file, const std::filesystem::path& cover,
                       ArchiveCallback done) override;
    void ArchiveData(const std::string& uuid, const std::string& fileId, DataCallback done) override;

    // Lets the held creates and updates answer; how many there were.
    int ReleaseStores();
    size_t HeldStores() const { return held_.size(); }

private:
    std::vector<std::function<void()>> held_;
    ArchiveCallback Hold(ArchiveCallback done);
    std::map<std::string, std::string> extraOfUuid_;
};
