/*
 * Checks the store platform interface through its local implementation, which keeps achievements,
 * an account and cloud archives on the device. The achievement tests go through
 * StorePlatform::Current(), which an installed double can replace; the account and archive tests
 * call a LocalStorePlatform directly. The local platform queues its answers for the main thread,
 * so a test makes the call, pumps once and then reads what the callback stored.
 */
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
        // The installed platform outlives a single test, so it is taken out here; otherwise the
        // next test would meet this one's double.
        StorePlatform::Install(nullptr);
        EngineTest::TearDown();
    }
    // calls is counted so that a missing answer and a doubled one both show up, which ok alone
    // would not tell.
    struct Result {
        int calls = 0;
        bool ok = false;
        std::string error;
    };
    // The callback writes to a local by reference, which works because the answer is pumped out
    // before the function returns. It suits platforms that answer later; one that calls back at
    // once fails the check for zero calls.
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
    // The repeated FireBomb must still succeed, but adds no second entry: three calls leave two
    // names, in the order of their first unlock.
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
    // The temporary stream closes at the end of the statement, so the broken text is on disk
    // before the unlock reads it.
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
    // The error must name the file that could not be written, so that the cause can be found from
    // the message.
    EXPECT_NE(r.error.find("achievements.json"), std::string::npos) << r.error;
}

TEST_F(StorePlatformTest, InstalledDoubleReplacesTheLocalPlatformUntilRemoved) {
    // Deriving from the local platform leaves one method to override. It does not call the base,
    // so names it receives stay out of the achievements file, and it answers at once, which is why
    // the test calls Current() directly instead of Unlock.
    struct Double : LocalStorePlatform {
        std::vector<std::string> names;
        void UnlockAchievement(const std::string& name, ResultCallback done) override {
            names.push_back(name);
            done(false, "offline");
        }
    };
    // The test keeps its own shared pointer, so the recorded names can still be read after the
    // double has been removed.
    auto fake = std::make_shared<Double>();
    StorePlatform::Install(fake);
    StorePlatform::Current().UnlockAchievement("Art", [](bool, const std::string&) {});
    EXPECT_EQ(fake->names, (std::vector<std::string>{"Art"}));
    StorePlatform::Install(nullptr);
    EXPECT_TRUE(Unlock("Art").ok);
    EXPECT_EQ(fake->names.size(), 1u);
    EXPECT_EQ(LocalStorePlatform::Unlocked(), (std::vector<std::string>{"Art"}));
}

// The local stand-in's log-in: nothing before the kit is started, then one account of this
// device that stays signed in across starts until it logs out, and passes the compliance check.
TEST_F(StorePlatformTest, TheLocalAccountSignsInAtOnceAndPassesTheComplianceCheck) {
    auto platform = std::make_shared<LocalStorePlatform>();
    StorePlatform::Install(platform);
    std::vector<std::pair<int, std::string>> compliance;
    platform->SetComplianceCallback([&](int code, const std::string& msg) { compliance.emplace_back(code, msg); });
    // Captures the platform pointer by reference, so after the pointer is given the second
    // instance the same lambda asks that one.
    auto current = [&] {
        std::optional<StoreAccount> account;
        std::optional<StoreError> error;
        platform->CurrentAccount([&](std::optional<StoreAccount> a, std::optional<StoreError> e) {
            account = std::move(a);
            error = std::move(e);
        });
        MainThread::Pump();
        return std::pair{account, error};
    };
    EXPECT_TRUE(current().second) << "the kit is not started yet";
    platform->Initialize({});
    // Once started, having no account is a normal answer: both the account and the error are
    // empty.
    EXPECT_FALSE(current().first);
    EXPECT_FALSE(current().second);

    std::optional<StoreAccount> signedIn;
    platform->LogIn({"public_profile"}, [&](std::optional<StoreAccount> a, std::optional<StoreError>) { signedIn = a; });
    EXPECT_FALSE(signedIn) << "answered later";
    MainThread::Pump();
    ASSERT_TRUE(signedIn);
    EXPECT_EQ(current().first->unionId, signedIn->unionId);

    // Both checks are queued and answered in the order of the calls, so compliance[0] belongs to
    // the unknown id and compliance[1] to the signed-in one. Only the second may carry code 500.
    platform->StartCompliance("someone-else");
    platform->StartCompliance(signedIn->unionId);
    EXPECT_TRUE(compliance.empty());
    MainThread::Pump();
    ASSERT_EQ(compliance.size(), 2u);
    EXPECT_NE(compliance[0].first, 500);
    EXPECT_EQ(compliance[1].first, 500);
    EXPECT_TRUE(platform->complianceRunning());

    // The next start finds the account; after a log-out it signs in again as the same player.
    auto next = std::make_shared<LocalStorePlatform>();
    platform = next;
    platform->Initialize({});
    EXPECT_EQ(current().first->unionId, signedIn->unionId);
    platform->LogOut();
    EXPECT_FALSE(current().first);
    platform->LogIn({"public_profile"}, [&](std::optional<StoreAccount> a, std::optional<StoreError>) { signedIn = a; });
    MainThread::Pump();
    EXPECT_EQ(current().first->unionId, signedIn->unionId);
}

TEST_F(StorePlatformTest, TheLocalCloudSaveKeepsArchivesOfTheSignedInAccount) {
    LocalStorePlatform platform;
    platform.Initialize({});
    std::vector<CloudArchive> archives;
    std::optional<StoreError> error;
    // Overwrites both results, so a successful listing also clears the error left by an earlier
    // one.
    auto list = [&] {
        platform.ListArchives([&](std::vector<CloudArchive> a, std::optional<StoreError> e) {
            archives = std::move(a);
            error = std::move(e);
        });
        MainThread::Pump();
    };
    list();
    EXPECT_TRUE(error) << "no account is signed in";
    platform.LogIn({}, [](auto, auto) {});
    // The log-in is answered during this pump, before the next listing is asked for.
    MainThread::Pump();
    list();
    EXPECT_FALSE(error);
    EXPECT_TRUE(archives.empty());

    const auto file = TempDir() / "main3.mm";
    std::ofstream(file) << "first";
    std::optional<CloudArchive> made;
    platform.CreateArchive({"ProcessFile", "ProcessFile", "ProcessFile", 0}, file, "",
                           [&](std::optional<CloudArchive> a, std::optional<StoreError>) { made = a; });
    MainThread::Pump();
    ASSERT_TRUE(made);
    std::ofstream(file) << "second";
    // Starts with an error in place, so the later check passes only if the callback ran and
    // cleared it.
    std::optional<StoreError> updateError{StoreError{}};
    platform.UpdateArchive(made->Uuid, {"ProcessFile", "ProcessFile", "ProcessFile", 0}, file, "",
                           [&](std::optional<CloudArchive>, std::optional<StoreError> e) { updateError = e; });
    MainThread::Pump();
    EXPECT_FALSE(updateError);
    list();
    // Still one archive after the update: it replaced the content under the same Uuid instead of
    // adding another.
    ASSERT_EQ(archives.size(), 1u);
    EXPECT_EQ(archives[0].Extra, "ProcessFile");

    std::optional<std::string> bytes;
    // Takes the ids from the listing made after the update, so the read does not rely on the
    // FileId from the creation. The bytes must be those of the second write.
    platform.ArchiveData(archives[0].Uuid, archives[0].FileId, [&](std::optional<std::string> b, std::optional<StoreError>) { bytes = b; });
    MainThread::Pump();
    EXPECT_EQ(bytes, "second");
    // The first id would climb out of the archive's folder if it were used as a path, the second
    // names nothing; both must come back as an error.
    for (const std::string& fileId : {std::string("../../../account"), std::string("nope")}) {
        std::optional<StoreError> refused;
        platform.ArchiveData(archives[0].Uuid, fileId, [&](std::optional<std::string>, std::optional<StoreError> e) { refused = e; });
        MainThread::Pump();
        EXPECT_TRUE(refused) << fileId;
    }
    std::optional<StoreError> missing;
    platform.CreateArchive({"RecordFile", "RecordFile", "RecordFile", 0}, TempDir() / "absent.mm", "",
                           [&](std::optional<CloudArchive>, std::optional<StoreError> e) { missing = e; });
    MainThread::Pump();
    EXPECT_TRUE(missing) << "a file that cannot be read is the platform's error";
}

}  // namespace
