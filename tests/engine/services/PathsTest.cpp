/*
 * Checks which source wins when the save folder and the content root are looked up: an explicitly
 * set path, then an environment variable, then a fallback. ScopedEnv sets or unsets the variables
 * for one scope, and ResetForTests drops paths set earlier, so a case must reset before it sets
 * its own.
 */
#include "engine/services/Paths.h"

#include "TempDir.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
namespace Paths = engine::Paths;

TEST(Paths, SaveFolderPrecedence) {
    struct Case {
        const char* override;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/data/dir", "/xdg", "/home/u", "/data/dir"},
        {nullptr, "/xdg", "/home/u", "/xdg/chambers"},
        {nullptr, "", "/home/u", "/home/u/.local/share/chambers"},
        {nullptr, nullptr, "/home/u", "/home/u/.local/share/chambers"},
        {nullptr, "relative/xdg", "/home/u", "/home/u/.local/share/chambers"},
    };
    for (const auto& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        Paths::ResetForTests();
        if (c.override) Paths::SetSaveFolder(c.override);
        EXPECT_EQ(Paths::SaveFolder(), fs::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
    }
    Paths::ResetForTests();
}

TEST(Paths, ContentRootPrecedence) {
    Paths::ResetForTests();
    {
        ScopedEnv env("CHAMBERS_CONTENT", nullptr);
        EXPECT_EQ(Paths::ContentRoot(), fs::path(CHAMBERS_SOURCE_DIR) / "content"); // the build's default
    }
    {
        // No reset comes between the two scopes, so a changed variable must show in the next query
        // even after ContentRoot has already answered once.
        ScopedEnv env("CHAMBERS_CONTENT", "/env/content");
        EXPECT_EQ(Paths::ContentRoot(), fs::path("/env/content"));
        Paths::SetContentRoot("/flag/content");
        EXPECT_EQ(Paths::ContentRoot(), fs::path("/flag/content"));
        Paths::ResetForTests();
        EXPECT_EQ(Paths::ContentRoot(), fs::path("/env/content"));
    }
}

TEST(Paths, QueriesCreateNoFolders) {
    TempDir dir;
    // The temporary path lives until the end of this statement, which is long enough because
    // setenv copies the text.
    ScopedEnv xdg("XDG_DATA_HOME", (dir / "xdg").c_str());
    Paths::ResetForTests();
    EXPECT_EQ(Paths::SaveFolder(), dir / "xdg" / "chambers");
    EXPECT_FALSE(fs::exists(dir / "xdg"));
}
