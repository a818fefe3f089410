#include "engine/platform/StorePlatform.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/services/Files.h"
#include "engine/services/MainThread.h"
#include "engine/services/Paths.h"

namespace engine {
namespace {

std::shared_ptr<StorePlatform>& Installed() {
    static std::shared_ptr<StorePlatform> platform;
    return platform;
}

// The recorded names; a file that is not ours to read is kept aside and counts as empty.
std::vector<std::string> ReadUnlocked(const std::filesystem::path& file) {
    std::vector<std::string> names;
    auto text = Files::ReadText(file);
    if (!text) return names;
    try {
        auto doc = nlohmann::json::parse(*text);
        for (const auto& n : doc.at("unlocked")) names.push_back(n.get<std::string>());
    } catch (const std::exception&) {
        names.clear();
        Files::MoveAside(file);
        Log::Warn("store platform: unreadable achievements file moved aside");
    }
    return names;
}

}  // namespace

StorePlatform& StorePlatform::Current() {
    static LocalStorePlatform local;
    if (auto& p = Installed()) return *p;
    return local;
}

void StorePlatform::Install(std::shared_ptr<StorePlatform> platform) { Installed() = std::move(platform); }

std::filesystem::path LocalStorePlatform::AchievementsFile() {
    return Paths::SaveFolder() / "Platform" / "achievements.json";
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
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(name);
            nlohmann::json doc = {{"unlocked", names}};
            if (!Files::CreateDirectories(file.parent_path()) || !Files::WriteTextAtomic(file, doc.dump(2))) {
                ok = false;
                error = "cannot write " + file.string();
            }
        }
    }
    if (done) MainThread::Post([done = std::move(done), ok, error] { done(ok, error); });
}

}  // namespace engine
