/*
 * Exercises the file helpers against real folders: atomic writing, clean-up of leftover
 * temporaries, reading, folder creation, moving broken files aside and listing. Each test works in
 * its own TempDir and prepares the disk directly through Put and std::filesystem, so the starting
 * state does not depend on the functions under test. Several tests then compare the whole folder
 * listing, because a stray temporary file would show up only there. Some depend on process-wide
 * state, namely the process id, the time zone and the fixed clock.
 */
#include "engine/services/Clock.h"
#include "engine/services/Files.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <time.h>

#include <fstream>

namespace fs = std::filesystem;
namespace Files = engine::Files;

namespace {

// The stream is a temporary, so the file is flushed and closed before the next statement reads it.
// Binary mode keeps line ends as given.
void Put(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// Anything but the named entries left in the folder (stray temporary files).
std::vector<std::string> Entries(const fs::path& dir) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    // Directory iteration has no set order, so the names are sorted before they are compared.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

TEST(Files, WriteTextAtomicReplacesContentAndLeavesNoTemporary) {
    TempDir dir;
    const auto target = dir / "save.json";
    ASSERT_TRUE(Files::WriteTextAtomic(target, "first"));
    EXPECT_EQ(Files::ReadText(target), "first");
    // The length is given because the second byte is zero and would otherwise end the string after
    // one character.
    const std::string binary("a\0b\r\n\xff", 6);
    ASSERT_TRUE(Files::WriteTextAtomic(target, binary));
    EXPECT_EQ(Files::ReadText(target), binary);
    ASSERT_TRUE(Files::WriteTextAtomic(target, ""));
    EXPECT_EQ(Files::ReadText(target), "");
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"save.json"});
}

TEST(Files, FailedWriteKeepsTheOldState) {
    TempDir dir;
    // A folder where the file should go: the rename fails after the temporary was written.
    const auto blocked = dir / "blocked.json";
    fs::create_directory(blocked);
    Put(blocked / "inside.txt", "keep");
    EXPECT_FALSE(Files::WriteTextAtomic(blocked, "new"));
    EXPECT_TRUE(fs::is_directory(blocked));
    EXPECT_EQ(Files::ReadText(blocked / "inside.txt"), "keep");
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"blocked.json"});

    // A missing folder is not created.
    EXPECT_FALSE(Files::WriteTextAtomic(dir / "missing" / "save.json", "new"));
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

TEST(Files, FailedWriteInReadOnlyFolderKeepsOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
    TempDir dir;
    const auto folder = dir / "ro";
    fs::create_directory(folder);
    Put(folder / "save.json", "old");
    // Without the write permission no entry can be created or renamed in the folder, yet the old
    // file stays readable.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(Files::WriteTextAtomic(folder / "save.json", "new"));
    // Restored before the checks, so that the folder can be changed and emptied again.
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(Files::ReadText(folder / "save.json"), "old");
    EXPECT_EQ(Entries(folder), std::vector<std::string>{"save.json"});
}

TEST(Files, LeftoversOfAnEarlierProcessWithTheSameIdDoNotBlockWrites) {
    TempDir dir;
    // What a killed run of this process id left, under the names it would have used.
    const std::string pid = std::to_string(::getpid());
    // Takes the numbers 0 to 63, so a writer that counts up from a low number under this id would
    // meet existing files.
    for (int n = 0; n < 64; ++n) Put(dir / ("save.json.tmp-" + pid + "-" + std::to_string(n)), "half");
    EXPECT_TRUE(Files::WriteTextAtomic(dir / "save.json", "new"));
    EXPECT_EQ(Files::ReadText(dir / "save.json"), "new");
}

TEST(Files, RemoveStaleTemporariesTakesOnlyLeftoversOfDeadOrOldWrites) {
    TempDir dir;
    const pid_t child = ::fork();
    // The child leaves through _exit, which skips exit handlers and does not flush output buffers
    // copied from the test program.
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);  // a process id that no longer runs
    // The child has been waited for by now; until then its id would still exist as a zombie. The
    // parent stands for another process that is still running.
    const std::string dead = std::to_string(child), self = std::to_string(::getpid()),
                      parent = std::to_string(::getppid());
    // Old means the file gets a write time five minutes back; removed is the expected outcome.
    struct Case {
        std::string name;
        bool old;
        bool removed;
    };
    // A leftover goes if its writer is dead, whatever its age, or if it is old, even with a living
    // writer. The last five rows are old but do not fit the naming pattern, so they must stay: a
    // missing number, nothing before the mark, or text after it.
    const Case cases[] = {
        {"save.json.tmp-" + dead + "-17000-0", false, true},
        {"save.json.tmp-" + dead + "-3", false, true},  // the older naming
        {"save.json.tmp-" + self + "-17000-1", false, false},  // maybe a write of this process
        {"save.json.tmp-" + parent + "-17000-2", false, false},  // a running writer
        {"save.json.tmp-" + parent + "-17000-3", true, true},  // no write takes that long
        {"save.json", true, false},
        {"save.json.broken-20240305-070809-1", true, false},
        {"notes.tmp-draft", true, false},
        {".tmp-" + dead + "-1", true, false},
        {"save.json.tmp-" + dead + "-1.bak", true, false},
    };
    const auto longAgo = fs::file_time_type::clock::now() - std::chrono::minutes(5);
    for (const auto& c : cases) {
        Put(dir / c.name, "x");
        // Set after Put, since writing the file stamps it with the current time.
        if (c.old) fs::last_write_time(dir / c.name, longAgo);
    }
    fs::create_directory(dir / ("folder.tmp-" + dead + "-1"));
    int expected = 0;
    // A bool adds 0 or 1, so the sum is the number of rows to be removed, 3 here.
    for (const auto& c : cases) expected += c.removed;
    EXPECT_EQ(Files::RemoveStaleTemporaries(dir.path()), expected);
    for (const auto& c : cases) EXPECT_EQ(fs::exists(dir / c.name), !c.removed) << c.name;
    EXPECT_TRUE(fs::is_directory(dir / ("folder.tmp-" + dead + "-1"))) << "folders are never taken";
    EXPECT_EQ(Files::RemoveStaleTemporaries(dir / "missing"), 0);
}

TEST(Files, ReadTextRefusesMissingFilesAndFolders) {
    TempDir dir;
    EXPECT_EQ(Files::ReadText(dir / "none.txt"), std::nullopt);
    // A folder exists for Exists but has no text to read.
    EXPECT_EQ(Files::ReadText(dir.path()), std::nullopt);
    EXPECT_FALSE(Files::Exists(dir / "none.txt"));
    EXPECT_TRUE(Files::Exists(dir.path()));
}

TEST(Files, CreateDirectoriesMakesNestedFoldersAndFailsOverAFile) {
    TempDir dir;
    EXPECT_TRUE(Files::CreateDirectories(dir / "a" / "b" / "c"));
    EXPECT_TRUE(fs::is_directory(dir / "a" / "b" / "c"));
    EXPECT_TRUE(Files::CreateDirectories(dir / "a")); // already there
    Put(dir / "file", "x");
    // Fails once with a file as the parent and once with a file at the path itself.
    EXPECT_FALSE(Files::CreateDirectories(dir / "file" / "sub"));
    EXPECT_FALSE(Files::CreateDirectories(dir / "file"));
}

TEST(Files, MoveAsideNamesByLocalTimeAndCountsOnCollision) {
    // The names carry local time, so the zone is pinned to UTC to make them the same on every
    // machine.
    ScopedEnv tz("TZ", "UTC");
    ::tzset();
    // 2024-03-05 07:08:09 UTC
    engine::Clock::SetFixedNow(std::chrono::system_clock::time_point(std::chrono::seconds(1709622489)));
    TempDir dir;
    std::vector<std::string> moved;
    // The clock stands still, so the three moves fall in the same second and collide: the first
    // gets no suffix, the next ones -1 and -2. Reading each moved file back shows that none
    // overwrote another.
    for (int i = 0; i < 3; ++i) {
        Put(dir / "save.json", "broken " + std::to_string(i));
        const auto aside = Files::MoveAside(dir / "save.json");
        ASSERT_TRUE(aside);
        EXPECT_EQ(Files::ReadText(*aside), "broken " + std::to_string(i));
        moved.push_back(aside->filename().string());
    }
    EXPECT_EQ(Files::MoveAside(dir / "save.json"), std::nullopt); // nothing left to move
    engine::Clock::ClearFixedNow();
    ::unsetenv("TZ");
    ::tzset();
    EXPECT_EQ(moved, (std::vector<std::string>{"save.json.broken-20240305-070809", "save.json.broken-20240305-070809-1",
                                               "save.json.broken-20240305-070809-2"}));
    EXPECT_FALSE(fs::exists(dir / "save.json"));
}

TEST(Files, ListFilesFiltersByExtensionAndSortsByPath) {
    TempDir dir;
    fs::create_directories(dir / "sub" / "deeper");
    fs::create_directory(dir / "folder.json"); // folders never count
    for (auto name : {"b.json", "a.json", "c.txt", "sub/z.json", "sub/deeper/y.json", "sub/x.txt"})
        Put(dir / name, "{}");
    // Gives paths relative to the folder and keeps their order, so the comparisons below also
    // check the sorting.
    auto names = [&](const std::vector<fs::path>& paths) {
        std::vector<std::string> out;
        for (auto& p : paths) out.push_back(fs::relative(p, dir.path()).string());
        return out;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(names(Files::ListFiles(dir.path(), ".json")), (V{"a.json", "b.json"}));
    // The extension may be given with or without its dot.
    EXPECT_EQ(names(Files::ListFiles(dir.path(), "json")), (V{"a.json", "b.json"}));
    EXPECT_EQ(names(Files::ListFiles(dir.path())), (V{"a.json", "b.json", "c.txt"}));
    // Paths sort part by part: within sub, deeper comes before z.json, so the nested file is
    // listed first.
    EXPECT_EQ(names(Files::ListFiles(dir.path(), ".json", true)),
              (V{"a.json", "b.json", "sub/deeper/y.json", "sub/z.json"}));
    EXPECT_TRUE(Files::ListFiles(dir / "missing").empty());
}
