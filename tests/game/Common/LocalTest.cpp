/*
 * Writes small "key|||text" tables into the test's content tree and checks what the parser, the
 * desktop look-ups and the mobile loader make of them. Each test writes its files before the
 * look-up that should see them, because a table that has loaded stays in memory. Language and
 * channel are set on the shared GameManager, and the loaded tables are static members of Local.
 * The last test leaves the small tree and reads the shipped tables.
 */
#include "Data/Local.h"

#include <gtest/gtest.h>

#include "Common/Global.h"
#include "Data/UserData.h"
#include "engine/core/App.h"
#include "game/Common/CoreDataTest.h"

namespace {

class LocalTest : public CoreDataTest {
protected:
    void SetUp() override {
        CoreDataTest::SetUp();
        // English matches WriteTable's default suffix, so a table written without a language is
        // the one that look-ups open.
        GameManager::Instance().Config.Language = GameLanguage::English;
    }
    void WriteTable(const std::string& table, const std::string& text, const std::string& lang = "English") {
        WriteFile(ContentDir() / "Local" / (table + "_" + lang + ".txt"), text);
    }
};

TEST_F(LocalTest, LinesNeedExactlyOneSeparator) {
    WriteTable("ItemText",
               "# a comment|||not an entry\n"
               "Fire|||Flame\r\n"
               "Two|||a|||b\n"
               "NoSeparator\n"
               "Empty|||\n"
               "|||empty key\n"
               " Spaced ||| kept \n");
    const auto table = UserData::GetLocal((ContentDir() / "Local" / "ItemText_English.txt").string());
    // Four of the seven lines survive. The comment is dropped although it has a separator, "Two"
    // has two separators and "NoSeparator" has none. An empty key or text is valid, and blanks
    // around either are kept.
    const std::map<std::string, std::string> expected = {
        {"Fire", "Flame"}, {"Empty", ""}, {"", "empty key"}, {" Spaced ", " kept "}};
    EXPECT_EQ(table, expected);
}

TEST_F(LocalTest, LookUpsFallBackToTheKeyAndTryTheChineseVariantFirst) {
    WriteTable("ItemText",
               "Fire|||Flame\nFire_CN|||Flame (CN)\nFire_Info|||Burns {0}\nFire_Info_CN|||Burns {0} (CN)\n"
               "Ice_Info|||Freezes\n");
    // isInfo appends "_Info" to the key, and a Chinese channel tries that key with "_CN" first.
    // "Ice" on iPhoneCN finds no "Ice_Info_CN" and falls back to "Ice_Info". A miss returns the
    // key as built, so "Missing" gives "Missing_Info" when isInfo is set.
    struct Case {
        GameChannelEnum channel;
        std::string key;
        bool isInfo;
        std::string text;
    } cases[] = {
        {GameChannelEnum::Steam, "Fire", false, "Flame"},
        {GameChannelEnum::Steam, "Fire", true, "Burns {0}"},
        {GameChannelEnum::SteamCN, "Fire", false, "Flame (CN)"},
        {GameChannelEnum::TapTap, "Fire", true, "Burns {0} (CN)"},
        {GameChannelEnum::iPhoneCN, "Ice", true, "Freezes"},
        {GameChannelEnum::Google, "Fire", true, "Burns {0}"},
        {GameChannelEnum::Steam, "Missing", false, "Missing"},
        {GameChannelEnum::Steam, "Missing", true, "Missing_Info"},
    };
    for (const auto& c : cases) {
        GameManager::Instance().GameChannel = c.channel;
        EXPECT_EQ(Local::GetItemLocal(c.key, c.isInfo), c.text) << c.key << " " << EnumName(c.channel);
    }
}

TEST_F(LocalTest, EnemiesReadTheLifeFileAndUiHasNoDescriptionForm) {
    WriteTable("LifeText", "Slime|||Green Slime\nSlime_Info|||Bouncy\n");
    // A decoy: if enemies were read from this table, the first look-up below would return its
    // text.
    WriteTable("EnemyText", "Slime|||never read\n");
    WriteTable("UIText", "Skip|||Skip it\nSkip_Info|||x\n");
    EXPECT_EQ(Local::GetEnemyLocal("Slime", false), "Green Slime");
    EXPECT_EQ(Local::GetLifeLocal("Slime", true), "Bouncy");
    EXPECT_EQ(Local::GetUILocal(Local::UIText::Skip), "Skip it");
    EXPECT_EQ(Local::GetUILocal("Cancel"), "Cancel");
}

TEST_F(LocalTest, DuplicateKeyEmptiesTheTableAndIsLoggedAtEveryLookUp) {
    WriteTable("ItemText", "Fire|||Flame\nIce|||Frost\nFire|||Again\n");
    // "Ice" occurs once, yet it is lost too, because one duplicate discards the whole table.
    EXPECT_EQ(Local::GetItemLocal("Ice", false), "Ice");
    EXPECT_EQ(Local::GetItemLocal("Fire", false), "Fire");
    EXPECT_EQ(LogCount("local Error:indexFire,"), 2);
    TakeErrors();  // the errors this test provokes
}

TEST_F(LocalTest, DesktopTablesLoadOnFirstUseAndStayInTheirLanguage) {
    EXPECT_EQ(Local::GetItemLocal("Fire", false), "Fire") << "no file yet: the key";
    WriteTable("ItemText", "Fire|||Flame\n");
    WriteTable("ItemText", "Fire|||火焰\n", "SChinese");
    EXPECT_EQ(Local::GetItemLocal("Fire", false), "Flame") << "a missing file is tried again";
    // Unlike the missing file above, a loaded table is remembered, so neither the new language nor
    // the reload replaces "Flame".
    GameManager::Instance().Config.Language = GameLanguage::SChinese;
    GameManager::Instance().ReloadLanguage();
    EXPECT_EQ(Local::GetItemLocal("Fire", false), "Flame") << "desktop tables are not reloaded";
}

TEST_F(LocalTest, MobileLoaderFillsAllSevenTablesThenFinishes) {
    // Six files fill seven tables, since enemies share LifeText. Each text is its own table's
    // name, which shows below which file a table was filled from.
    for (const char* t : {"LifeText", "ItemText", "RemainsText", "UIText", "BuffText", "KeywordText"})
        WriteTable(t, std::string("K|||") + t + "\r\n# c\nBad line\n");
    int finished = 0;
    MobileLocal::LoadLocal(nullptr, [&] { ++finished; });
    EXPECT_EQ(finished, 0) << "the requests complete in a later frame";
    app().RunFrames(2);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(MobileLocal::localCount, 0);
    EXPECT_EQ(Local::V1ItemTextData.Contents.at("K"), "ItemText") << "the carriage return is removed";
    EXPECT_EQ(Local::GetEnemyLocal("K", false), "LifeText");
    EXPECT_EQ(Local::GetKeywordLocal("K", false), "KeywordText");
    EXPECT_NE(MobileLocal::test.find("loadNext\xEF\xBC\x8C"), std::string::npos);

    // A duplicate key stops that table's load, so the start-up never goes on.
    WriteTable("BuffText", "K|||a\nK|||b\n");
    finished = 0;
    MobileLocal::LoadLocal(nullptr, [&] { ++finished; });
    app().RunFrames(2);
    EXPECT_EQ(finished, 0);
    // The count of tables still outstanding stays at 1 for BuffText, and the callback waits for 0.
    EXPECT_EQ(MobileLocal::localCount, 1);
    EXPECT_EQ(LogCount("error,,,LoadLocal"), 1);
    TakeErrors();  // the errors this test provokes
}

// Every text key of the interface, and every keyword other areas name, exists in all three
// languages of the shipped content.
TEST_F(LocalTest, ShippedTablesCarryEveryUiKeyInEveryLanguage) {
    engine::Paths::SetContentRoot(CHAMBERS_SOURCE_DIR "/content");
    std::vector<std::string> keys;
    // Name gives the plain number for a value without an enumerator, so comparing with to_string
    // leaves just the real keys. The range must reach the highest enumerator.
    for (int v = 0; v <= 5000; ++v) {
        std::string name = Local::Name(static_cast<Local::UIText>(v));
        if (name != std::to_string(v)) keys.push_back(name);
    }
    ASSERT_EQ(keys.size(), 104u);
    for (GameLanguage lang : {GameLanguage::SChinese, GameLanguage::TChinese, GameLanguage::English}) {
        // Loaded tables outlive a change of language, so without this the later rounds would test
        // the first language again.
        Local::ClearCatch();
        GameManager::Instance().Config.Language = lang;
        // These calls only load the tables. The checks then count keys in Contents, because a
        // look-up hides a missing key by returning the key itself.
        Local::GetUILocal(keys[0]);
        Local::GetLifeLocal("", false);
        Local::GetKeywordLocal("", false);
        for (const auto& key : keys) EXPECT_EQ(Local::V1UITextData.Contents.count(key), 1u) << EnumName(lang) << " " << key;
        for (PlayerEnum p : {PlayerEnum::LittleMagician, PlayerEnum::Judge, PlayerEnum::Mage,
                             PlayerEnum::DragonWarrior, PlayerEnum::Succubus}) {
            EXPECT_EQ(Local::V1LifeTextData.Contents.count(EnumName(p)), 1u) << EnumName(lang);
            EXPECT_EQ(Local::V1LifeTextData.Contents.count(EnumName(p) + "_Info"), 1u) << EnumName(lang);
        }
        using K = Local::KeywordText;
        for (K k : {K::FurnacePower, K::UpgradeBlacksmithSkill, K::SealSelect2, K::SealSelect3, K::TakeInBag,
                    K::DoubleUpgrade, K::TripUpgrade, K::NoTrip})
            for (const std::string& key : {Local::Name(k), Local::Name(k) + "_Info"})
                EXPECT_EQ(Local::V1KeywordTextData.Contents.count(key), 1u) << EnumName(lang) << " " << key;
        for (int t = 0; t <= 6; ++t)
            EXPECT_TRUE(std::filesystem::exists(Local::FileName(Global::Path_LocalV1(), static_cast<TextEnum>(t))));
    }
    // Catches a duplicate key in a shipped table, which would be logged under this prefix.
    EXPECT_EQ(LogCount("local Error"), 0);
}

}  // namespace
