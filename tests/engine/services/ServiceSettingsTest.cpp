/*
 * Checks how service settings are read from a JSON file and that their values stay out of the log.
 * Write replaces the file and reloads, and Logged then collects what is logged while a reader
 * runs. Lookups use dotted names for nested objects and give nullopt for whatever is not a text.
 * The last test covers where the file is looked for.
 */
#include "engine/services/ServiceSettings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/services/Paths.h"
#include "TempDir.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class ServiceSettingsTest : public EngineTest {
protected:
    void Write(const std::string& text) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before Reload can lead to the file being read.
        std::ofstream(TempDir() / "services.json") << text;
        ServiceSettings::Reload();
    }
    // Everything logged while reading, at any level.
    std::string Logged(const std::function<void()>& read) {
        std::string all;
        const int id = Log::AddListener([&](LogLevel, const std::string& m) { all += m + "\n"; });
        read();
        // The listener holds a reference to the local string, so it has to be removed before this
        // function returns.
        Log::RemoveListener(id);
        return all;
    }
};

}  // namespace

TEST_F(ServiceSettingsTest, NestedNamesReadAsDottedNamesAndNoValueIsEverLogged) {
    Write(R"({"cloud": {"appId": "secret-app-id", "server": "https://example.test"},
              "lookup": {"appCode": "0123abcd", "retries": 3, "inner": {"deep": "x"}}, "flat": "y"})");
    // The listener is attached after Write has already called Reload, so the message about
    // lookup.retries must come out while these getters run.
    std::string logged = Logged([] {
        EXPECT_EQ(ServiceSettings::Get("cloud.appId"), "secret-app-id");
        EXPECT_EQ(ServiceSettings::Get("cloud.server"), "https://example.test");
        EXPECT_EQ(ServiceSettings::Get("lookup.inner.deep"), "x");
        EXPECT_EQ(ServiceSettings::Get("flat"), "y");
        EXPECT_EQ(ServiceSettings::Get("lookup.retries"), std::nullopt) << "only texts are settings";
        EXPECT_EQ(ServiceSettings::Get("cloud"), std::nullopt);
        // Text turns an unset name into an empty string, where Get keeps the difference between
        // unset and empty.
        EXPECT_EQ(ServiceSettings::Text("cloud.appKey"), "");
    });
    EXPECT_NE(logged.find("lookup.retries"), std::string::npos) << "the odd value is named: " << logged;
    for (const char* secret : {"secret-app-id", "0123abcd", "example.test"})
        EXPECT_EQ(logged.find(secret), std::string::npos) << logged;
}

TEST_F(ServiceSettingsTest, AMissingOrDamagedFileLeavesEveryServiceUnset) {
    // The three contents are an empty file, an object cut off before its closing braces, and valid
    // JSON whose top level is an array. The last two contain the secret, so an error message that
    // quotes the input would be caught.
    for (const char* text : {"", "{\"cloud\": {\"appId\": \"secret-app-id\"", "[\"secret-app-id\"]"}) {
        SCOPED_TRACE(text);
        Write(text);
        const std::string logged = Logged([] { EXPECT_EQ(ServiceSettings::Get("cloud.appId"), std::nullopt); });
        EXPECT_EQ(logged.find("secret-app-id"), std::string::npos) << logged;
    }
    std::filesystem::remove(TempDir() / "services.json");
    // Reloading after the removal makes the answer depend on the missing file and not on what was
    // read before.
    ServiceSettings::Reload();
    EXPECT_EQ(ServiceSettings::Get("cloud.appId"), std::nullopt);
}

TEST_F(ServiceSettingsTest, TheFileLivesInTheUsersConfigurationFolderUnlessNamed) {
    // Dropping any file path set earlier lets the environment decide below; a named file would win
    // over both variables.
    Paths::ResetForTests();
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", "/home/player/cfg");
        EXPECT_EQ(Paths::ServiceSettingsFile(), "/home/player/cfg/chambers/services.json");
    }
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", "relative/cfg");  // the convention ignores relative folders
        EXPECT_EQ(Paths::ServiceSettingsFile(), "/home/player/.config/chambers/services.json");
    }
    Paths::SetServiceSettingsFile("/elsewhere/s.json");
    EXPECT_EQ(Paths::ServiceSettingsFile(), "/elsewhere/s.json");
}
