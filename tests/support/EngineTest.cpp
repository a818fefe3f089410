/*
 * Gives each test a fresh engine whose content, save folder and service settings lie in one
 * scratch folder, and collects logged errors through a listener. SetUp redirects the paths before
 * it reloads settings and resources, and TearDown turns the errors left over into failures before
 * it deletes the folder.
 */
#include "support/EngineTest.h"

#include <fstream>
#include <random>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/services/ServiceSettings.h"

void EngineTest::SetUp() {
    engine::App::Reset();
    engine::Paths::ResetForTests();
    engine::Paths::SetContentRoot(TempDir() / "content");
    engine::Paths::SetSaveFolder(TempDir() / "save");
    // Never the developer's own service settings: a test that needs some writes them here.
    engine::Paths::SetServiceSettingsFile(TempDir() / "services.json");
    engine::ServiceSettings::Reload();
    engine::Resources::Reset();
    listener_ = engine::Log::AddListener([this](engine::LogLevel level, const std::string& msg) {
        if (level >= engine::LogLevel::Error) errors_.push_back(msg);
    });
}

void EngineTest::TearDown() {
    // The listener is still attached here, so an error logged while the App goes down fails the
    // test too.
    engine::App::Reset();
    engine::Log::RemoveListener(listener_);
    for (const std::string& e : errors_) ADD_FAILURE() << "logged error: " << e;
    engine::Paths::ResetForTests();
    engine::ServiceSettings::Reload();
    if (!temp_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(temp_, ec);
    }
}

std::filesystem::path EngineTest::TempDir() {
    if (temp_.empty()) {
        std::random_device rd;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The random suffix keeps tests of the same name apart; a parameterised Works/0 becomes
        // something like Works_0-42, since a slash would split the folder name.
        std::string name = std::string(info ? info->name() : "t") + "-" + std::to_string(rd());
        for (char& c : name)
            if (c == '/') c = '_';
        temp_ = std::filesystem::temp_directory_path() / "chambers-tests" / name;
        std::filesystem::create_directories(temp_);
    }
    return temp_;
}

void EngineTest::WriteContent(const std::string& relPath, const std::string& text) {
    auto p = TempDir() / "content" / relPath;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
    engine::Resources::Reset();
}

std::vector<std::string> EngineTest::TakeErrors() { return std::exchange(errors_, {}); }
