#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/services/Paths.h"

// Every engine test starts from a fresh App with no content, and leaves none behind. An error
// the engine logs fails the test, unless the test takes it with TakeErrors().
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A scratch folder for this test, removed afterwards.
    std::filesystem::path TempDir();
    // Writes a file below the scratch content root (e.g. "Resources/A.json").
    void WriteContent(const std::string& relPath, const std::string& text);
    engine::App& app() { return engine::App::Instance(); }
    // The errors logged so far, which then no longer fail the test.
    std::vector<std::string> TakeErrors();

private:
    std::filesystem::path temp_;
    std::vector<std::string> errors_;
    int listener_ = 0;
};
