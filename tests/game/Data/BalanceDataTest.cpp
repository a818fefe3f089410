/*
 * Writes small balance tables into the content folder, reads them through UserData and checks what
 * GameManager's lookups make of them. Waves, item parameters and coordinate overrides can each be
 * read from plain text, by passing true, or from an encrypted twin, by passing false. Bad lines
 * have two treatments: the Get functions drop them and carry on, while the Parse functions can be
 * told to throw at the first one, and a bad line also ends MobileLoadParam. The lookups read
 * tables stored in GameManager, so a test must assign a freshly read table there before it asks
 * for values.
 */
#include <gtest/gtest.h>

#include "Core/GameManager.h"
#include "Data/FileHelper.h"
#include "Data/UserData.h"
#include "engine/core/App.h"
#include "game/Common/CoreDataTest.h"

namespace {

class BalanceDataTest : public CoreDataTest {
protected:
    void WriteCore(const std::string& file, const std::string& text) { WriteFile(ContentDir() / "CoreData" / file, text); }
    GameManager& gm() { return GameManager::Instance(); }
    void LoadCoordinates(const std::string& rows) {
        // Supplies the header itself, because the first line of this table is skipped. Without it
        // the first row of each test would be lost.
        WriteCore("Coordinate.dat", "Target,Key,Type,Element,Value\n" + rows);
        gm().Coordinates = UserData::GetCoordinateData(true);
    }
};

TEST_F(BalanceDataTest, EnemyOverridesKeepTheirAcceptedRanges) {
    LoadCoordinates(
        "1,Slime,1002,0,15000\n"
        "1,Slime,1003,0,15000\n"
        "1,Bat,1003,0,5000\n"
        "1,Bat,1002,0,0\n"
        "1,Bat,1001,0,0\n"
        "1,Orc,1001,0,-1\n"
        "1,Orc,1004,0,2.5\n"
        "1,Orc,1002,0,abc\n"
        "1,Imp,1001,0,12500\r\n"
        "1,Imp,1004,0,30000\n"
        "1,Giant,1002,0,1" + std::string(60, '0') + "\n");
    // Values are stored multiplied by 10000, so 15000 gives 1.5 hit points. Ranges are whole
    // numbers and lose the fraction: the same 15000 gives a range of 1, and Bat's 5000 gives 0.
    EXPECT_EQ(gm().CoordinateEnemyHp("Slime"), 1.5f);
    EXPECT_EQ(gm().CoordinateEnemyRange("Slime"), 1);
    EXPECT_EQ(gm().CoordinateEnemyRange("Bat"), 0) << "an accepted value divides down to 0";
    EXPECT_EQ(gm().CoordinateEnemyHp("Bat"), std::nullopt) << "0 hit points is no override";
    // The lower limits differ: hit points must be above 0, while attack accepts 0 and refuses
    // Orc's -1. The optional result keeps an override of 0 apart from having none.
    EXPECT_EQ(gm().CoordinateEnemyAttack("Bat"), 0.f) << "0 attack is an override";
    EXPECT_EQ(gm().CoordinateEnemyAttack("Orc"), std::nullopt);
    EXPECT_EQ(gm().CoordinateEnemyAttackRange("Orc"), std::nullopt) << "a range must be an integer";
    EXPECT_EQ(gm().CoordinateEnemyHp("Orc"), std::nullopt);
    EXPECT_EQ(gm().CoordinateEnemyAttack("Imp"), 1.25f) << "a trailing carriage return is tolerated";
    EXPECT_EQ(gm().CoordinateEnemyAttackRange("Imp"), 3);
    EXPECT_EQ(gm().CoordinateEnemyHp("slime"), std::nullopt) << "keys compare exactly";
    EXPECT_EQ(gm().CoordinateEnemyHp("Ghost"), std::nullopt);
    // The value is 1 followed by 60 zeros, while a float ends near 3.4e38.
    EXPECT_EQ(gm().CoordinateEnemyHp("Giant"), std::nullopt) << "beyond a float's range is no override";
}

TEST_F(BalanceDataTest, FirstRowWinsAndBulletRowsIgnoreTheirType) {
    LoadCoordinates(
        "1,Slime,1002,0,20000\n"
        "1,Slime,1002,0,90000\n"
        "2,FireBullet,1002,0,70000\n"
        "2,FireBullet,1000,0,10000\n"
        "2,IceBullet,9,0,0\n"
        "3,FireSeal,0,2,30000\n"
        "3,FireSeal,0,1,0\n"
        "1,Slime,1003\n"
        "4,Other,1002,0,10000\n");
    // Takes 20000 from the first Slime row and not 90000 from the second. FireBullet likewise gets
    // 7 from its first row, although its two rows differ in type.
    EXPECT_EQ(gm().CoordinateEnemyHp("Slime"), 2.f);
    EXPECT_EQ(gm().CoordinateBulletDamage("FireBullet"), 7);
    EXPECT_EQ(gm().CoordinateBulletDamage("IceBullet"), 0);
    EXPECT_EQ(gm().CoordinateSealElementNum("FireSeal", ElementTypeEnum::Ice), 3);
    // A row exists for Fire but holds 0, which for elements means no override; Thunder has no row
    // at all. Both must look the same to the caller.
    EXPECT_EQ(gm().CoordinateSealElementNum("FireSeal", ElementTypeEnum::Fire), std::nullopt);
    EXPECT_EQ(gm().CoordinateSealElementNum("FireSeal", ElementTypeEnum::Thunder), std::nullopt);
    // Both Slime rows stay in the list, so duplicates are settled at lookup and not while reading.
    EXPECT_EQ(gm().Coordinates.MonsterList.size(), 2u) << "rows of 4 columns and unknown targets are ignored";
}

TEST_F(BalanceDataTest, HeaderAndOneLineRules) {
    const std::string row = "1,1,20,3,1500,200,0,0,1";
    WriteCore("Data1.dat", row + "\n");
    EXPECT_TRUE(UserData::GetNormalDatabase(true).empty()) << "one line is treated as empty";
    EXPECT_EQ(UserData::ParseNormalDatabase({row}, true).size(), 1u) << "the packaged road reads it";
    // Five lines, of which two are good: the comment, the row of three columns and the row with a
    // letter for a number are dropped. The first line survives, so the wave table has no header,
    // and equal rows are not merged.
    WriteCore("Data1.dat", row + "\n# comment\n" + row + "\n1,1,20\n1,1,x,3,1500,200,0,0,1\n");
    auto rows = UserData::GetNormalDatabase(true);
    ASSERT_EQ(rows.size(), 2u) << "bad wave rows are dropped";
    EXPECT_EQ(rows[0].Level, 1);
    EXPECT_EQ(rows[0].BasicHp, 20);
    // Chances use the same factor of 10000: 1500 becomes 0.15 and 200 becomes 0.02.
    EXPECT_FLOAT_EQ(rows[0].Rare, 0.15f);
    EXPECT_FLOAT_EQ(rows[0].Epic, 0.02f);

    WriteCore("Coordinate.dat", "1,Slime,1002,0,15000\n");
    EXPECT_TRUE(UserData::GetCoordinateData(true).MonsterList.empty());
    // The first line looks like data but is skipped all the same, because the header is recognised
    // by its position and not by its content.
    WriteCore("Coordinate.dat", "1,Slime,1002,0,15000\n1,Slime,1002,0,25000\n");
    EXPECT_EQ(UserData::GetCoordinateData(true).MonsterList.size(), 1u) << "the first line is a header";

    // A missing folder gives empty tables and no exception, for plain files and twins alike.
    std::filesystem::remove_all(ContentDir() / "CoreData");
    EXPECT_TRUE(UserData::GetNormalDatabase(true).empty());
    EXPECT_TRUE(UserData::GetItemParamData(false).BulletParams.empty());
}

TEST_F(BalanceDataTest, NumbersBeyondTheirTypeAreNoValues) {
    const std::string huge(400, '9');  // parses to infinity
    // Fits a double but not a float: 1e45, and still 1e41 after division by 10000. With the 400
    // nines, which are too big even for a double, both steps of the conversion are covered.
    const std::string beyondFloat = "1" + std::string(45, '0');
    LoadCoordinates("1,Slime,1002,0," + huge + "\n");
    EXPECT_EQ(gm().CoordinateEnemyHp("Slime"), std::nullopt);

    // The oversized numbers sit in the fifth, sixth and seventh columns, one of them negative. The
    // eighth column numbers the waves from 0 to 4, so the survivors show exactly which rows were
    // dropped.
    WriteCore("Data1.dat", "1,1,20,3,1500,200,0,0,1\n"
                           "1,1,20,3," + huge + ",200,0,1,1\n"
                           "1,1,20,3,1500,-" + huge + ",0,2,1\n"
                           "1,1,20,3,1500,200," + beyondFloat + ",3,1\n"
                           "1,1,20,3,1500,200,0,4,1\n");
    auto rows = UserData::GetNormalDatabase(true);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].WaveIndex, 0);
    EXPECT_EQ(rows[1].WaveIndex, 4);
}

TEST_F(BalanceDataTest, BadLinesAreReportedPerFile) {
    WriteCore("Coordinate.dat", "h\n1,Slime,hp,0,15000\n3,Seal,0,x,1\n1,Bat,1002,0,1\n");
    EXPECT_EQ(UserData::GetCoordinateData(true).MonsterList.size(), 1u);
    auto logs = SaveFilesStartingWith("");
    // Two bad lines share a single report, so there is one log for the file and not one for each
    // line.
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].size(), 36u + 4u) << logs[0];
    EXPECT_EQ(logs[0].substr(36), ".log");
    const std::string report = ReadFile(SaveDir() / logs[0]);
    EXPECT_NE(report.find("1,Slime,hp,0,15000 "), std::string::npos);
    EXPECT_NE(report.find("3,Seal,0,x,1 "), std::string::npos);

    // Covers the ways a row can fail to count: a letter for a number, too few columns, and an
    // unknown first column. The last Fire row repeats a key, and the first one must win.
    WriteCore("Param.dat", "h\n2,Fire,1,2,3\n2,Ice,1,b,3\n2,Four,1,2\n5,Other,1,2,3\n3,Seal,7,8,9\n4,Fire,4,5,6\n2,Fire,9,9,9\n");
    gm().ItemParams = UserData::GetItemParamData(true);
    EXPECT_EQ(LogCount("2,Ice,1,b,3 "), 1);
    int a = -1, b = -1, c = -1;
    EXPECT_TRUE(gm().LoadBulletParam("Fire", a, b, c));
    EXPECT_EQ(std::tie(a, b, c), std::make_tuple(1, 2, 3));
    // The same key under 4 instead of 2 in the first column is a separate entry, so Fire has 4, 5,
    // 6 here beside its normal 1, 2, 3.
    EXPECT_TRUE(gm().LoadUpgradeBulletParam("Fire", a, b, c));
    EXPECT_EQ(std::tie(a, b, c), std::make_tuple(4, 5, 6));
    EXPECT_TRUE(gm().LoadSealParam("Seal", a, b, c));
    EXPECT_EQ(std::tie(a, b, c), std::make_tuple(7, 8, 9));
    for (const char* key : {"Ice", "Four", "Other"}) {
        EXPECT_FALSE(gm().LoadBulletParam(key, a, b, c)) << key;
        // A failed lookup sets the outputs to 0. They held 7, 8, 9 from the seal before, so values
        // left untouched would be noticed.
        EXPECT_EQ(std::tie(a, b, c), std::make_tuple(0, 0, 0));
    }
}

// The reported index starts at 0 and counts every line. In the wave case the blank line at 1 is
// passed over without an error but still counted, so the bad line is 2; in the other two the
// header takes index 0.
TEST_F(BalanceDataTest, PackagedRoadStopsAtTheFirstBadLine) {
    struct Case {
        const char* what;
        // Wrapping the parsers this way discards their results, so functions that return different
        // tables fit in one list.
        std::function<void(const std::vector<std::string>&)> parse;
        std::vector<std::string> lines;
        std::string error;
    } cases[] = {
        {"wave", [](auto& l) { UserData::ParseNormalDatabase(l, true); }, {"1,1,1,1,1,1,1,0,1", "", "1,2"},
         "index:2,content:1,2"},
        {"param", [](auto& l) { UserData::ParseItemParams(l, true); }, {"h", "2,Fire,1,2,3", "2,Ice,1,b,3"},
         "index:2,content:2,Ice,1,b,3"},
        {"coordinate", [](auto& l) { UserData::ParseCoordinates(l, true); }, {"h", "1,Slime,x,0,1"},
         "index:1,content:1,Slime,x,0,1"},
    };
    for (const auto& c : cases) {
        try {
            c.parse(c.lines);
            // Reached only if the parser did not throw, which would otherwise let the case pass
            // unnoticed.
            ADD_FAILURE() << c.what;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.error) << c.what;
        }
    }
}

TEST_F(BalanceDataTest, MobileLoadChainsTheThreeTablesAndStopsOnABadLine) {
    WriteCore("Data1.dat", "1,1,20,3,1500,200,0,0,1\n");
    WriteCore("Coordinate.dat", "h\r\n1,Slime,1002,0,15000\r\n");
    WriteCore("Param.dat", "h\n2,Fire,1,2,3\n");
    bool finished = false;
    GameManager::MobileLoadParam(nullptr, false, [&] { finished = true; });
    // The load goes on over several frames, so the tables and the flag are checked only after some
    // have run.
    app().RunFrames(5);
    EXPECT_TRUE(finished);
    EXPECT_EQ(gm().NormalDatabase.size(), 1u);
    EXPECT_EQ(gm().CoordinateEnemyHp("Slime"), 1.5f);
    // Lines are split at the line feed alone, so a file with Windows line ends leaves the carriage
    // return in the last column. The number lookup above accepts it.
    EXPECT_EQ(gm().Coordinates.MonsterList.at(0).CoordinateValue, "15000\r") << "the value keeps its carriage return";
    EXPECT_EQ(gm().ItemParams.BulletParams.size(), 1u);

    // Clears the tables of the first load. Otherwise the wave count would prove nothing and the
    // item parameters would not be empty.
    GameManager::ResetForTests();
    WriteCore("Coordinate.dat", "h\n1,Slime,bad,0,15000\n");
    finished = false;
    GameManager::MobileLoadParam(nullptr, false, [&] { finished = true; });
    app().RunFrames(5);
    // The finishing action is withheld after a failure, so a caller waiting for it does not go on
    // with half the tables.
    EXPECT_FALSE(finished);
    EXPECT_EQ(gm().NormalDatabase.size(), 1u) << "the wave table was stored before the bad file";
    EXPECT_TRUE(gm().ItemParams.BulletParams.empty()) << "no later table is read";
    EXPECT_EQ(LogCount("index:1,content:1,Slime,bad,0,15000"), 1);
    TakeErrors();  // the errors this test provokes
}

TEST_F(BalanceDataTest, EncryptedTwinsReadLikeThePlainFiles) {
    WriteCore("Data1.dat", "# waves\n1,1,20,3,1500,200,0,0,1\n2,1,30,4,1500,200,0,1,1\n");
    // The key is outside ASCII, so its bytes must survive both encryption and parsing unchanged.
    WriteCore("Coordinate.dat", "h\n1,史莱姆,1002,0,15000\n");
    WriteCore("Param.dat", "h\n2,Fire,1,2,3\n");
    // One call has to write the twins of all three tables, since each is read back below.
    UserData::EncodeNormalDatabase();
    EXPECT_EQ(UserData::GetNormalDatabase(false), UserData::GetNormalDatabase(true));
    EXPECT_EQ(UserData::GetCoordinateData(false).MonsterList.at(0).TargetKey, "史莱姆");
    EXPECT_EQ(UserData::GetItemParamData(false).BulletParams.size(), 1u);

    // Replaces the twin of Param.dat with plain text. A twin that is present but unreadable
    // throws, unlike a missing one, which gives an empty table.
    WriteCore("CoreParam.dat", "1,2,3\n");
    EXPECT_THROW(UserData::GetItemParamData(false), FileError) << "a twin that does not decrypt stops start-up";
}

// The shipped wave table: every level of Normal mode has its waves, each once, in a sensible shape.
TEST_F(BalanceDataTest, ShippedWaveTableCoversEveryLevel) {
    // Points the reader at the content folder of the source tree, so from here on the test must
    // only read.
    engine::Paths::SetContentRoot(CHAMBERS_SOURCE_DIR "/content");
    auto rows = UserData::GetNormalDatabase(true);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(UserData::GetNormalDatabase(false), rows) << "the encrypted twins match the plain file";
    std::map<int, std::vector<NormalDatabaseModel>> byLevel;
    // Rows keep their file order within a level, so the comparison of WaveIndex with w below also
    // requires the file to list its waves in ascending order without repeats.
    for (const auto& r : rows) byLevel[r.Level].push_back(r);
    for (int level = 0; level <= 15; ++level) {
        // Indexing the map creates an empty entry for a level without rows, so a gap shows up as a
        // wrong size together with its level number.
        const auto& waves = byLevel[level];
        ASSERT_EQ(waves.size(), 15u) << "level " << level;
        for (int w = 0; w < 15; ++w) {
            EXPECT_EQ(waves[w].WaveIndex, w);
            EXPECT_GT(waves[w].BasicHp, 0);
            EXPECT_GE(waves[w].XRate, 1);
            // The three chances share one whole, so together they may not exceed 1.
            EXPECT_LE(waves[w].Rare + waves[w].Epic + waves[w].Legendary, 1.f);
            if (w > 0) {
                EXPECT_GE(waves[w].BasicHp, waves[w - 1].BasicHp);
            }
        }
    }
    // Enemy balance rows ship with their enemies; the released game reads them from the twin.
    const auto plainMonsters = UserData::GetCoordinateData(true).MonsterList;
    const auto twinMonsters = UserData::GetCoordinateData(false).MonsterList;
    // An assertion and not an expectation, because the loop uses the plain table's size to index
    // the twin.
    ASSERT_EQ(twinMonsters.size(), plainMonsters.size());
    for (size_t i = 0; i < plainMonsters.size(); ++i) {
        EXPECT_EQ(twinMonsters[i].TargetKey, plainMonsters[i].TargetKey);
        EXPECT_EQ(twinMonsters[i].CoordinateValue, plainMonsters[i].CoordinateValue);
    }
}

}  // namespace
