#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// What the game hands the platform's kit when it starts it.
struct StoreStartOptions {
    std::string clientId, clientToken;  // settings of the build, never logged
    std::string region = "China";
    int screenOrientation = 1;
    bool logging = true;
    std::string publicKey;  // setting of the build
    bool complianceShowSwitchAccount = true;
    bool complianceUseAgeRange = false;
};

struct StoreAccount {
    std::string unionId;  // the player's id across the publisher's games
    std::string name;
};

// A refusal of the platform; cancelled when the player closed its log-in screen.
struct StoreError {
    bool cancelled = false;
    std::string message;
};

// An archive of the platform's cloud save.
struct CloudArchive {
    std::string Uuid, FileId, Name, Summary, Extra;
};

struct CloudArchiveMetadata {
    std::string Name, Summary, Extra;
    int PlayTime = 0;
};

// The listener the game registers for results of the cloud-save service.
class CloudSaveListener {
public:
    virtual ~CloudSaveListener() = default;
    virtual void OnResult(int resultCode) = 0;
};

// The store platform the game runs on: its log-in, its real-name compliance check, its cloud save
// and its achievements. Calls are asynchronous: the callback runs later on the main thread. A
// result carries a value, or an error.
class StorePlatform {
public:
    using ResultCallback = std::function<void(bool ok, const std::string& error)>;
    using AccountCallback = std::function<void(std::optional<StoreAccount> account, std::optional<StoreError> error)>;
    using ArchivesCallback = std::function<void(std::vector<CloudArchive> archives, std::optional<StoreError> error)>;
    using ArchiveCallback = std::function<void(std::optional<CloudArchive> archive, std::optional<StoreError> error)>;
    using DataCallback = std::function<void(std::optional<std::string> bytes, std::optional<StoreError> error)>;
    // The compliance check's result: 500 passed, 1000 nothing to do yet, others the platform's.
    using ComplianceCallback = std::function<void(int code, const std::string& message)>;

    virtual ~StorePlatform() = default;
    // Unlocks an achievement by its name; nothing is read back.
    virtual void UnlockAchievement(const std::string& name, ResultCallback done) = 0;

    // ---- log-in and compliance
    virtual void Initialize(const StoreStartOptions& options) = 0;
    virtual void SetComplianceCallback(ComplianceCallback callback) = 0;
    // The account the platform remembers on this device, or none.
    virtual void CurrentAccount(AccountCallback done) = 0;
    // Signs the player in through the platform's own screens.
    virtual void LogIn(const std::vector<std::string>& scopes, AccountCallback done) = 0;
    // Starts the real-name check of that account; its result comes through the compliance callback.
    virtual void StartCompliance(const std::string& unionId) = 0;
    virtual void ExitCompliance() = 0;
    virtual void LogOut() = 0;

    // ---- cloud save, keyed to the signed-in account
    virtual void RegisterCloudSaveListener(std::shared_ptr<CloudSaveListener> listener) = 0;
    virtual void ListArchives(ArchivesCallback done) = 0;
    // The archive's data is the file's bytes as they are when the call is made.
    virtual void CreateArchive(const CloudArchiveMetadata& metadata, const std::filesystem::path& file,
                               const std::filesystem::path& cover, ArchiveCallback done) = 0;
    virtual void UpdateArchive(const std::string& uuid, const CloudArchiveMetadata& metadata,
                               const std::filesystem::path& file, const std::filesystem::path& cover,
                               ArchiveCallback done) = 0;
    virtual void ArchiveData(const std::string& uuid, const std::string& fileId, DataCallback done) = 0;

    // The installed platform, else the local one.
    static StorePlatform& Current();
    // Replaces the platform (a test double, or another backend); null brings a fresh local one.
    static void Install(std::shared_ptr<StorePlatform> platform);
};

// The platform's stand-in on a machine without it: one local account of this device, which signs
// in at once and always passes the compliance check, and a cloud save in a folder. Everything is
// kept under <save folder>/Platform: achievements.json, account.json, CloudSave/<union id>/.
class LocalStorePlatform : public StorePlatform {
public:
    void UnlockAchievement(const std::string& name, ResultCallback done) override;

    void Initialize(const StoreStartOptions& options) override;
    void SetComplianceCallback(ComplianceCallback callback) override;
    void CurrentAccount(AccountCallback done) override;
    void LogIn(const std::vector<std::string>& scopes, AccountCallback done) override;
    void StartCompliance(const std::string& unionId) override;
    void ExitCompliance() override;
    void LogOut() override;

    void RegisterCloudSaveListener(std::shared_ptr<CloudSaveListener> listener) override;
    void ListArchives(ArchivesCallback done) override;
    void CreateArchive(const CloudArchiveMetadata& metadata, const std::filesystem::path& file,
                       const std::filesystem::path& cover, ArchiveCallback done) override;
    void UpdateArchive(const std::string& uuid, const CloudArchiveMetadata& metadata,
                       const std::filesystem::path& file, const std::filesystem::path& cover,
                       ArchiveCallback done) override;
    void ArchiveData(const std::string& uuid, const std::string& fileId, DataCallback done) override;

    static std::filesystem::path AchievementsFile();
    static std::filesystem::path AccountFile();
    static std::filesystem::path CloudSaveFolder(const std::string& unionId);
    // The names recorded so far, in the order they were first unlocked.
    static std::vector<std::string> Unlocked();

    bool initialized() const { return initialized_; }
    bool complianceRunning() const { return complianceRunning_; }
    size_t cloudSaveListeners() const { return listeners_.size(); }

protected:
    // Runs the compliance callback later on the main thread.
    void PostCompliance(int code, const std::string& message);
    // The signed-in account, or none.
    std::optional<StoreAccount> SignedIn() const;

private:
    bool initialized_ = false;
    bool complianceRunning_ = false;
    std::shared_ptr<ComplianceCallback> compliance_ = std::make_shared<ComplianceCallback>();
    std::vector<std::shared_ptr<CloudSaveListener>> listeners_;
};

}  // namespace engine
