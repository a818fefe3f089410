/*
 * Runs the new-content script as a separate process on a throwaway copy of the content and tests,
 * then judges it by its exit code, its printed text and the files it leaves. The first test writes
 * one item of each kind, points the engine at the copy, runs the content check over it and loads
 * every new template. The second passes arguments the script must refuse and compares files from
 * before and after. Both reach the copy through the fixture, which makes it on first use.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/resources/Resources.h"
#include "engine/services/Paths.h"
#include "support/ContentCheck.h"
#include "support/EngineTest.h"

namespace fs = std::filesystem;

namespace {

class NewContentTest : public EngineTest {
protected:
    // A copy of the shipped content and of the game's tests, which new-content writes into.
    fs::path Tree() {
        const fs::path tree = TempDir() / "tree";
        // Copied once per test: later calls return the same tree, so what one script run wrote is
        // still there for the next run and for the checks.
        if (!fs::exists(tree)) {
            fs::create_directories(tree / "tests");
            fs::copy(CHAMBERS_SOURCE_DIR "/content", tree / "content", fs::copy_options::recursive);
            fs::copy(CHAMBERS_SOURCE_DIR "/tests/game", tree / "tests/game", fs::copy_options::recursive);
        }
        return tree;
    }
    // Runs scripts/new-content on the copy; its exit code and what it printed.
    std::pair<int, std::string> NewContent(const std::string& args) {
        // Standard error is joined to standard output, so refusals and crash messages also end up
        // in the returned text.
        const std::string command =
            std::string(CHAMBERS_SOURCE_DIR "/scripts/new-content ") + args + " --root '" + Tree().string() + "' 2>&1";
        std::string out;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return {-1, out};
        std::array<char, 4096> buf;
        // Reads until end of file before closing the pipe, so long output cannot leave the script
        // blocked on a full pipe.
        for (size_t got; (got = fread(buf.data(), 1, buf.size(), pipe)) > 0;) out.append(buf.data(), got);
        const int status = pclose(pipe);
        // The exit code counts only if the script ended normally; one killed by a signal gives -1,
        // as does a pipe that could not be opened.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
    }
    // Binary mode keeps line endings as they are, so comparing two reads compares exact bytes. A
    // file that cannot be opened reads as an empty string.
    std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

}  // namespace

// The keys are the guide's examples, whose classes the tests carry, so what is written loads.
TEST_F(NewContentTest, EachKindStartsAClassThatLoadsAndPassesTheContentCheck) {
    struct Case {
        const char* args;
        const char* path;      // the template written
        const char* testFile;  // the family test that gets the row; "" where none is marked
        const char* row;
    };
    const Case cases[] = {
        {"bullet TestSnowBrick --element Ice", "Item/Bullet/Normal/TestSnowBrick", "tests/game/Item/HitBulletFamilyTest.cpp",
         R"({"Normal/TestSnowBrick", 0, 0, 0, 0, 0, "Test Snow Brick: what it does."},)"},
        {"relic TestWhetstone --element Ice", "Item/Remains/TestWhetstone", "", ""},
        {"buff TestGuard", "Buff/TestGuard", "tests/game/Buff/StatusBuffsTest.cpp", R"({"TestGuard", On::Enemy, 1, 1, hit10, 10, 10},)"},
        {"enemy TestSlime", "Life/Enemy/TestSlime", "tests/game/Life/CommonMeleeEnemiesTest.cpp",
         R"({"TestSlime", 100, 10, 200, 1, LifeLevelEnum::E, 15, 10},)"},
        {"effect TestFrostBurst", "Effect/Bullet/TestFrostBurst", "", ""},
        {"pet TestWisp --element Ice", "Life/Pet/TestWisp", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        auto [code, out] = NewContent(c.args);
        EXPECT_EQ(code, 0) << out;
        EXPECT_THAT(out, ::testing::HasSubstr("left to write:"));
        EXPECT_TRUE(fs::exists(Tree() / "content/Resources" / (std::string(c.path) + ".json")));
        if (*c.testFile) {
            const std::string test = Read(Tree() / c.testFile);
            const size_t row = test.find(c.row), marker = test.find("// new-content ");
            EXPECT_NE(row, std::string::npos) << "the row stub";
            EXPECT_LT(row, marker) << "above the marker, which stays for the next";
        }
    }

    // Switched only after the loop, so the check and the loads below see the copy with all six
    // templates written.
    engine::Paths::SetContentRoot(Tree() / "content");
    engine::Resources::Reset();
    // The check passes but for the Chinese texts, which hold the English until they are translated:
    // it names each of those, and nothing else.
    std::set<std::string> untranslated;
    for (const std::string& p : CheckContent(GameRules())) {
        const size_t quote = p.find(": \""), end = p.find("\" reads as in English");
        if (quote == std::string::npos || end == std::string::npos || p.find("Chinese.txt") == std::string::npos) {
            ADD_FAILURE() << p;
            continue;
        }
        // Skips the colon, space and opening quote. For example, a message holding :
        // "TestGuard_Info" reads as in English gives TestGuard_Info, and dropping the five
        // characters of _Info leaves TestGuard, so a name and its description count as one key in
        // the set.
        std::string key = p.substr(quote + 3, end - quote - 3);
        if (key.ends_with("_Info")) key.resize(key.size() - 5);
        untranslated.insert(key);
    }
    // Five keys for six cases: TestFrostBurst, the effect, is expected to bring no text to
    // translate.
    EXPECT_EQ(untranslated, (std::set<std::string>{"TestGuard", "TestSlime", "TestSnowBrick", "TestWhetstone", "TestWisp"}));
    for (const Case& c : cases) EXPECT_NE(engine::Resources::LoadObject(c.path), nullptr) << c.path;
}

TEST_F(NewContentTest, ATakenKeyOrAWrongArgumentWritesNothing) {
    const fs::path texts = Tree() / "content/Local/ItemText_English.txt";
    const fs::path params = Tree() / "content/CoreData/Param.dat";
    // Taken before any run, as the baseline for the comparison at the end.
    const std::string textsBefore = Read(texts), paramsBefore = Read(params);
    struct Case {
        const char* args;
        const char* says;
    };
    const Case cases[] = {
        {"bullet FireBullet", "FireBullet.json exists already"},
        {"bullet RubyNormal --quality Epic", "a template named RubyNormal exists already"},
        {"bullet snowBrick", "is not CamelCase"},
        {"bullet SnowBrick --element Lava", "unknown element"},
        {"bullet SnowBrick --quality Shiny", "unknown quality"},
        {"gadget SnowBrick", "unknown kind"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        auto [code, out] = NewContent(c.args);
        EXPECT_NE(code, 0);
        // A nonzero code alone would also fit a script that never started, so the message must
        // show that it refused for the reason this case is about.
        EXPECT_THAT(out, ::testing::HasSubstr(c.says));
    }
    EXPECT_EQ(Read(texts), textsBefore);
    EXPECT_EQ(Read(params), paramsBefore);
    EXPECT_FALSE(fs::exists(Tree() / "content/Resources/Item/Bullet/Normal/SnowBrick.json"));
}
