/*
 * Gives tests of game data a known starting state and the file helpers to prepare it. SetUp and
 * TearDown clear the same shared state, namely save files, game manager and text cache, so nothing
 * leaks from one test into another. Log lines are gathered while the test runs, and LogCount
 * searches them.
 */
#pragma once
// A clean game on scratch folders: fresh game manager, empty text tables, captured log lines.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Core/GameManager.h"
#include "Data/Local.h"
#include "Data/SaveFiles.h"
#include "engine/core/Log.h"
#include "support/EngineTest.h"

class CoreDataTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SaveFiles::Close();
        GameManager::ResetForTests();
        Local::ClearCatch();
        listener_ = engine::Log::AddListener([this](engine::LogLevel, const std::string& m) { log.push_back(m); });
    }
    // The listener goes first because it captures this: left registered, a later log line would be
    // written into a destroyed fixture.
    void TearDown() override {
        engine::Log::RemoveListener(listener_);
        GameManager::ResetForTests();
        Local::ClearCatch();
        SaveFiles::Close();
        EngineTest::TearDown();
    }

    std::filesystem::path SaveDir() { return TempDir() / "save" / "Processes"; }
    std::filesystem::path ContentDir() { return TempDir() / "content"; }

    // Creates missing parent folders and replaces an existing file. Binary mode keeps line endings
    // as given.
    static void WriteFile(const std::filesystem::path& p, const std::string& text) {
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    static std::string ReadFile(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    int LogCount(const std::string& text) const {
        int n = 0;
        for (const auto& line : log)
            if (line.find(text) != std::string::npos) ++n;
        return n;
    }
    // Files of the save folder whose name starts with prefix.
    std::vector<std::string> SaveFilesStartingWith(const std::string& prefix) {
        std::vector<std::string> names;
        // A missing folder means no saves yet; iterating over it would throw.
        if (!std::filesystem::exists(SaveDir())) return names;
        for (const auto& e : std::filesystem::directory_iterator(SaveDir())) {
            std::string name = e.path().filename().string();
            if (name.rfind(prefix, 0) == 0) names.push_back(name);
        }
        return names;
    }

    std::vector<std::string> log;

private:
    int listener_ = 0;
};
