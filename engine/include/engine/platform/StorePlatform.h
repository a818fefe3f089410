#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The store platform the game reports to. Calls are asynchronous: the callback runs later on the
// main thread, with ok false and a message when the platform refused or failed.
class StorePlatform {
public:
    using ResultCallback = std::function<void(bool ok, const std::string& error)>;

    virtual ~StorePlatform() = default;
    // Unlocks an achievement by its name; nothing is read back.
    virtual void UnlockAchievement(const std::string& name, ResultCallback done) = 0;

    // The installed platform, else the local one.
    static StorePlatform& Current();
    // Replaces the platform (a test double, or another backend); null brings the local one back.
    static void Install(std::shared_ptr<StorePlatform> platform);
};

// Keeps everything in the save folder: unlocks are recorded in <save folder>/Platform/achievements.json.
class LocalStorePlatform final : public StorePlatform {
public:
    void UnlockAchievement(const std::string& name, ResultCallback done) override;

    static std::filesystem::path AchievementsFile();
    // The names recorded so far, in the order they were first unlocked.
    static std::vector<std::string> Unlocked();
};

}  // namespace engine
