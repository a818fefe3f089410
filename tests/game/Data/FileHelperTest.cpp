/*
 * Exercises FileHelper from the bottom up: encryption on plain strings, then path checks, line
 * reading and JSON models on files in a temporary folder. The file tests write a small input, call
 * one reader and compare the result, so they also pin which failures give an empty result and
 * which throw. FileError carries the path of the file being read, while text deserialized without
 * a file has no path to report.
 */
#include "Data/FileHelper.h"

#include <gtest/gtest.h>

#include "game/Common/CoreDataTest.h"

namespace {

const std::string kKey = "0123456789abcdefghijklmnopqrstuv";

class FileHelperTest : public CoreDataTest {};

TEST_F(FileHelperTest, EncryptionRoundTripsAndPadsEmptyText) {
    const std::string empty = FileHelper::RijndaelEncrypt("", kKey);
    // One 16-byte block becomes 24 Base64 characters: 16 bytes make six groups of three, the last
    // one filled up, and each group takes four characters.
    EXPECT_EQ(empty.size(), 24u);  // one padded block
    EXPECT_EQ(FileHelper::RijndaelDecrypt(empty, kKey), "");
    // The 16-character text fills a block exactly, and the Chinese one has more bytes than
    // characters, so padding has to count bytes.
    for (std::string text : {"a", "0123456789abcdef", "1,2,3,4,5", "火焰弹|||Flame", "line with = and +/"}) {
        const std::string enc = FileHelper::RijndaelEncrypt(text, kKey);
        EXPECT_EQ(enc.find('\n'), std::string::npos);
        EXPECT_EQ(enc.size() % 4, 0u);
        EXPECT_EQ(FileHelper::RijndaelDecrypt(enc, kKey), text);
        EXPECT_EQ(FileHelper::RijndaelEncrypt(text, kKey), enc) << "ECB is deterministic";
    }
}

TEST_F(FileHelperTest, DecryptRejectsBadInput) {
    const std::string good = FileHelper::RijndaelEncrypt("hello", kKey);
    // The inputs fail at different stages: no text, characters outside Base64, then valid Base64
    // of the wrong length. Four characters hold 3 bytes and twelve hold 9, neither a whole 16-byte
    // block.
    for (std::string bad : {std::string(""), std::string("not base64!"), std::string("QUJD"), good.substr(0, 12)})
        EXPECT_THROW(FileHelper::RijndaelDecrypt(bad, kKey), FileError) << bad;
    // This key is 32 characters long like kKey, so its length cannot be the reason for the
    // refusal.
    EXPECT_THROW(FileHelper::RijndaelDecrypt(good, "another key of thirty-two chars!"), FileError);
}

TEST_F(FileHelperTest, FilesAndFoldersAreToldApart) {
    const auto file = TempDir() / "f.txt";
    // The folder's name ends in .txt as well, so a check that went by the extension would fail
    // here.
    const auto folder = TempDir() / "d.txt";
    WriteFile(file, "x");
    std::filesystem::create_directories(folder);
    struct Case {
        std::filesystem::path path;
        bool isFile, isFolder;
    } cases[] = {{file, true, false}, {folder, false, true}, {TempDir() / "missing", false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(FileHelper::IsFileExists(c.path.string()), c.isFile) << c.path;
        EXPECT_EQ(FileHelper::IsDirectoryExists(c.path.string()), c.isFolder) << c.path;
    }
}

// A break ends a line rather than starting one: "a\nb\n" style text gives no empty last line, "\n"
// alone gives one empty line, and "\r\n" counts as a single break.
TEST_F(FileHelperTest, GetLinesSplitsAtEveryBreakKind) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\r\nb\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\n\nb\n", {"a", "", "b"}},
        {"", {}},
        {"\n", {""}},
    };
    const auto path = TempDir() / "lines.txt";
    for (const auto& c : cases) {
        WriteFile(path, c.text);
        EXPECT_EQ(FileHelper::GetLines(path.string(), true), c.lines) << testing::PrintToString(c.text);
    }
}

TEST_F(FileHelperTest, TranslatedLinesReadBackAndABadLineFailsTheWholeRead) {
    const auto path = (TempDir() / "enc.dat").string();
    const std::vector<std::string> lines = {"Target,Key,Type,Element,Value", "1,Slime,1002,0,15000", "冰霜,Ice"};
    FileHelper::TranslateLines(path, lines);
    // With false the reader decrypts line by line, undoing TranslateLines; with true it returns
    // the text as it stands.
    EXPECT_EQ(FileHelper::GetLines(path, false), lines);

    // An empty line does not decrypt: nothing is returned, only the error.
    WriteFile(path, FileHelper::RijndaelEncrypt("a", kKey) + "\n\n");
    try {
        FileHelper::GetLines(path, false);
        FAIL() << "expected an error";
    } catch (const FileError& e) {
        EXPECT_EQ(std::string(e.what()), "open file: " + path + " error");
    }
    EXPECT_ANY_THROW(FileHelper::GetLines((TempDir() / "missing.dat").string(), true));
}

TEST_F(FileHelperTest, GetDataReadsDefaultsAndReportsBrokenText) {
    const auto path = (TempDir() / "c.json").string();
    WriteFile(path, "{}");
    auto config = FileHelper::GetData<ConfigModel>(path);
    ASSERT_TRUE(config);
    EXPECT_EQ(*config, ConfigModel{});

    WriteFile(path, "");
    EXPECT_FALSE(FileHelper::GetData<ConfigModel>(path));

    for (std::string broken : {"{", "[1,2]", "{\"AudioConfig\":\"loud\"}", "{\"ItemNames\":3}"}) {
        WriteFile(path, broken);
        try {
            // One throw from either call is enough, and a throw from the first skips the second.
            // ItemNames is a CollectionModel field, so a wrong type there needs the second read.
            FileHelper::GetData<ConfigModel>(path);
            FileHelper::GetData<CollectionModel>(path);
            FAIL() << broken;
        } catch (const FileError& e) {
            EXPECT_EQ(std::string(e.what()), "open file: " + path + " error");
        }
    }
}

TEST_F(FileHelperTest, EncryptedRecordsRoundTripAndFailQuietly) {
    const auto path = (TempDir() / "rec.enc").string();
    CollectionModel c;
    c.ItemNames = {"FireBullet", "IceBullet"};
    const std::string enc = FileHelper::SetEncryptData(path, c);
    EXPECT_FALSE(enc.empty());
    // SetEncryptData returns the same text it writes, so the file can be compared with the result
    // directly.
    EXPECT_EQ(ReadFile(path), enc);
    EXPECT_EQ(FileHelper::GetEncryptData<CollectionModel>(path), c);
    WriteFile(path, "garbage");
    EXPECT_FALSE(FileHelper::GetEncryptData<CollectionModel>(path));
}

TEST_F(FileHelperTest, DeserializeObjectFailsWithoutAMessage) {
    EXPECT_FALSE(FileHelper::DeserializeObject<ConfigModel>(""));
    try {
        FileHelper::DeserializeObject<ConfigModel>("{oops");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "");
    }
}

}  // namespace
