#include "engine/platform/StorePlatform.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/services/Files.h"
#include "engine/services/MainThread.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class StorePlatformTest : public EngineTest {
protected:
    void TearDown() override {
        StorePlatform::Install(nullptr);
        EngineTest::TearDown();
    }
    struct Result {
        int calls = 0;
        bool ok = false;
        std::string error;
    };
    Result Unlock(const std::string& name) {
        Result r;
        StorePlatform::Current().UnlockAchievement(name, [&r](bool ok, const std::string& error) {
            ++r.calls;
            r.ok = ok;
            r.error = error;
        });
        EXPECT_EQ(r.calls, 0) << "the answer comes later, on the main thread";
        MainThread::Pump();
        return r;
    }
};

TEST_F(StorePlatformTest, LocalPlatformRecordsEachUnlockOnceInTheSaveFolder) {
    EXPECT_EQ(LocalStorePlatform::AchievementsFile(), TempDir() / "save" / "Platform" / "achievements.json");
    for (const char* name : {"FireBomb", "Art", "FireBomb"}) {
        Result r = Unlock(name);
        EXPECT_EQ(r.calls, 1);
        EXPECT_TRUE(r.ok) << r.error;
    }
    EXPECT_EQ(LocalStorePlatform::Unlocked(), (std::vector<std::string>{"FireBomb", "Art"}));

    Result empty = Unlock("");
    EXPECT_FALSE(empty.ok);
    EXPECT_FALSE(empty.error.empty());
}

TEST_F(StorePlatformTest, UnreadableRecordIsKeptAsideAndStartedAfresh) {
    auto file = LocalStorePlatform::AchievementsFile();
    Files::CreateDirectories(file.parent_path());
    std::ofstream(file) << "{ not json";
    EXPECT_TRUE(Unlock("Rock").ok);
    EXPECT_EQ(LocalStorePlatform::Unlocked(), (std::vector<std::string>{"Rock"}));
    EXPECT_EQ(Files::ListFiles(file.parent_path()).size(), 2u) << "the broken file stays next to the new one";
}

TEST_F(StorePlatformTest, FailedWriteIsReportedNotSwallowed) {
    // A plain file where the folder should be: nothing can be written below it.
    Files::CreateDirectories(TempDir() / "save");
    std::ofstream(TempDir() / "save" / "Platform") << "in the way";
    Result r = Unlock("Rock");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("achievements.json"), std::string::npos) << r.error;
}

TEST_F(StorePlatformTest, InstalledDoubleReplacesTheLocalPlatformUntilRemoved) {
    struct Double : StorePlatform {
        std::vector<std::string> names;
        void UnlockAchievement(const std::string& name, ResultCallback done) override {
            names.push_back(name);
            done(false, "offline");
        }
    };
    auto fake = std::make_shared<Double>();
    StorePlatform::Install(fake);
    StorePlatform::Current().UnlockAchievement("Art", [](bool, const std::string&) {});
    EXPECT_EQ(fake->names, (std::vector<std::string>{"Art"}));
    StorePlatform::Install(nullptr);
    EXPECT_TRUE(Unlock("Art").ok);
    EXPECT_EQ(fake->names.size(), 1u);
    EXPECT_EQ(LocalStorePlatform::Unlocked(), (std::vector<std::string>{"Art"}));
}

}  // namespace
