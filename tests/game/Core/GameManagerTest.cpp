/*
 * Checks the game manager's state against the save files behind it, from a first empty instance to
 * a full start-up on desktop and mobile. Most tests change the manager's fields or call one
 * operation, then read the result twice: from memory and through UserData, which shows whether it
 * was saved. Other tests write the files first and expect a reload to pick them up. Since the
 * manager is a single shared instance, a test that starts it more than once has to reset it in
 * between.
 */
#include "Core/GameManager.h"

#include <gtest/gtest.h>

#include "Data/FileHelper.h"
#include "Data/UserData.h"
#include "engine/core/App.h"
#include "game/Common/CoreDataTest.h"

namespace {

class GameManagerTest : public CoreDataTest {
protected:
    GameManager& gm() { return GameManager::Instance(); }
};

TEST_F(GameManagerTest, OneInstanceThatStartsEmpty) {
    EXPECT_EQ(&GameManager::Instance(), &GameManager::Instance());
    EXPECT_TRUE(gm().NormalDatabase.empty());
    EXPECT_FALSE(gm().DevelopMode);
    EXPECT_FALSE(std::filesystem::exists(SaveDir())) << "creating it reads nothing";
}

// A talent counts while its entry is switched on; an entry that is off, or read without the flag, does not.
TEST_F(GameManagerTest, TalentChecks) {
    // The second row has fifteen entries but holds talent 16 in place of 15, so counting entries
    // is not enough for "all". The third lists 1 to 15 backwards, so order does not matter. With
    // talent 3 present both off and on, the entry that is on decides.
    struct Case {
        std::vector<PlayerTalent> owned;
        bool first, all, third;
    } cases[] = {
        {{}, false, false, false},
        {{{1, true}, {2, true}, {3, true}, {4, true}, {5, true}, {6, true}, {7, true}, {8, true}, {9, true},
          {10, true}, {11, true}, {12, true}, {13, true}, {14, true}, {16, true}},
         true, false, true},
        {{{15, true}, {14, true}, {13, true}, {12, true}, {11, true}, {10, true}, {9, true}, {8, true}, {7, true},
          {6, true}, {5, true}, {4, true}, {3, true}, {2, true}, {1, true}},
         true, true, true},
        {{{3, false}}, false, false, false},
        {{{3, false}, {3, true}}, false, false, true},
        {{{1, false}, {2, true}, {3, true}, {4, true}, {5, true}, {6, true}, {7, true}, {8, true}, {9, true},
          {10, true}, {11, true}, {12, true}, {13, true}, {14, true}, {15, true}},
         false, false, true},
        {{{2, true}, {4, true}}, false, false, false},
    };
    for (const auto& c : cases) {
        gm().GameProcess.PlayerTalents = c.owned;
        const std::string name = testing::PrintToString(c.owned.size());
        EXPECT_EQ(gm().CheckFirstTalent(), c.first) << name;
        EXPECT_EQ(gm().CheckAllTalentFinish(), c.all) << name;
        EXPECT_EQ(gm().CheckPlayerTalent(3), c.third) << name;
    }
    // Read from JSON, so that the missing flag gets its value from the deserializer and not from
    // an initializer in the test.
    auto p = FileHelper::DeserializeObject<GameProcessModel>(R"({"PlayerTalents":[{"TalentID":3}]})");
    ASSERT_TRUE(p);
    gm().GameProcess = *p;
    EXPECT_FALSE(gm().CheckPlayerTalent(3)) << "an entry without the flag is off";
}

TEST_F(GameManagerTest, CrystalsAndCollectionAreSavedAtOnce) {
    gm().GameProcess.GameCrystal = 30;
    // Spending more than is owned goes through: 30 - 50 leaves -20, both in memory and in the
    // file.
    gm().SpendCrystal(50);
    EXPECT_EQ(gm().GameCrystal(), -20) << "no lower bound";
    EXPECT_EQ(UserData::GetProcess().GameCrystal, -20);

    gm().Collection = CollectionModel{};
    gm().AddCollection("FireBullet");
    gm().AddCollection("IceBullet");
    // With the file removed, the names read back below can come only from a new write. The
    // repeated FireBullet adds no entry but still has to save.
    std::filesystem::remove(SaveDir() / "main4.mm");
    gm().AddCollection("FireBullet");
    EXPECT_EQ(gm().Collection.ItemNames, (std::vector<std::string>{"FireBullet", "IceBullet"}));
    EXPECT_EQ(UserData::GetCollection().ItemNames, gm().Collection.ItemNames) << "written even with no change";
}

// Each sound soon after the last one lowers the factor by 0.1, from 1.0 down to a floor of 0.3,
// reached at 10.14. The 0.06 s gap before 10.26 brings it back to 1.0, while gaps of 0.02 s do
// not. The factor scales the volume passed in, so the second step expects 2 * 0.9 = 1.8. Times are
// given as arguments, so the test does not depend on a clock.
TEST_F(GameManagerTest, BurstsOfSoundsGetQuieterUntilAPause) {
    struct Step {
        double at;
        float expected;
    } steps[] = {{10.00, 1.0f}, {10.02, 0.9f}, {10.04, 0.8f}, {10.06, 0.7f}, {10.08, 0.6f}, {10.10, 0.5f},
                 {10.12, 0.4f}, {10.14, 0.3f}, {10.16, 0.3f}, {10.18, 0.3f}, {10.20, 0.3f}, {10.26, 1.0f},
                 {10.27, 0.9f}};
    for (const auto& s : steps) EXPECT_NEAR(gm().GetClipVolAt(2.f, s.at), 2.f * s.expected, 1e-4) << s.at;
}

TEST_F(GameManagerTest, SkinListStartsWithTheDefaultLook) {
    // The names are chosen so that Winter, from the file A_Winter, comes before Beach, from
    // B_Beach. Sorting by look name would turn them round.
    WriteContent("Resources/Skin/A_Winter.json", R"({"components": [{"type": "SkinModel", "fields": {
        "SkinName": "Winter", "PlayerSkinModels": [
            {"Player": 1, "SmallAvatar": "mWinterS", "BigAvatar": "mWinterB"},
            {"Player": 2, "SmallAvatar": "jWinterS", "BigAvatar": "jWinterB"}]}}]})");
    WriteContent("Resources/Skin/B_Beach.json", R"({"components": [{"type": "SkinModel", "fields": {
        "SkinName": "Beach", "PlayerSkinModels": [{"Player": 2, "SmallAvatar": "jBeachS", "BigAvatar": "jBeachB"},
                                                  {"Player": 2, "SmallAvatar": "second", "BigAvatar": "second"}]}}]})");
    gm().Init(false);
    // The given avatars belong to the default entry at index 0. Winter and Beach each add one for
    // the Judge, although Beach has two models for that player, which makes three.
    auto judge = gm().GetSkinList(PlayerEnum::Judge, "small", "big");
    ASSERT_EQ(judge.size(), 3u);
    EXPECT_EQ(judge[0].SkinName, "Judge");
    EXPECT_EQ(judge[0].SkinShowName, "Judge");
    EXPECT_EQ(judge[0].SmallAvatar, "small");
    EXPECT_EQ(judge[1].SkinShowName, "Judge_Skin_Winter");
    EXPECT_EQ(judge[2].SkinShowName, "Judge_Skin_Beach");
    EXPECT_EQ(judge[2].SmallAvatar, "jBeachS") << "the first look for the character counts";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(judge[i].Index, i);
    // Neither look has a model for the Mage, so the default entry stands alone.
    EXPECT_EQ(gm().GetSkinList(PlayerEnum::Mage, "s", "b").size(), 1u);
    ASSERT_NE(gm().GetSkinBySkinName("Beach"), nullptr);
    EXPECT_EQ(gm().GetSkinBySkinName("Beach")->SkinName, "Beach");
    EXPECT_EQ(gm().GetSkinBySkinName("Autumn"), nullptr);
}

TEST_F(GameManagerTest, DeleteAccountKeepsOnlyTheSettings) {
    ConfigModel config;
    config.Language = GameLanguage::TChinese;
    UserData::SaveConfig(config);
    gm().LoadConfig();
    gm().GameProcess.GameCrystal = 500;
    gm().GameProcess.PlayerTalents = {{1, true}};
    gm().Collection.ItemNames = {"FireBullet"};
    // Progress, collection, battle records and a running game are all filled beforehand, some in
    // memory and some on disk, so that each reset checked below has something to clear.
    gm().BattleSave.Records.resize(2);
    PlayingRecordModel running;
    running.GameRunning = true;
    UserData::SavePlayingRecord(running);
    // The settings file is compared byte for byte, which would also show a change in a field the
    // test does not name.
    const std::string settingsBefore = ReadFile(SaveDir() / "main2.mm");

    gm().DeleteAccount();

    EXPECT_EQ(gm().GameProcess, UserData::getDefaultGameProcess());
    EXPECT_EQ(UserData::GetProcess(), UserData::getDefaultGameProcess());
    EXPECT_FALSE(UserData::GetPlayingRecord().GameRunning);
    EXPECT_TRUE(UserData::GetCollection().ItemNames.empty());
    EXPECT_TRUE(UserData::GetBattleSave().Records.empty());
    EXPECT_TRUE(gm().BattleSave.Records.empty());
    EXPECT_EQ(gm().Config.Language, GameLanguage::TChinese);
    EXPECT_EQ(ReadFile(SaveDir() / "main2.mm"), settingsBefore);
}

TEST_F(GameManagerTest, ReloadsReadTheirFilesAgain) {
    gm().Init(true);
    // The new values go straight to the files, past the manager, so they can reach its fields only
    // by being read again.
    GameProcessModel downloaded = UserData::getDefaultGameProcess();
    downloaded.GameCrystal = 77;
    UserData::SaveProcess(downloaded);
    CollectionModel seen;
    seen.ItemNames = {"X"};
    UserData::SaveCollection(seen);
    gm().ReloadMobileResource();
    EXPECT_EQ(gm().GameCrystal(), 77);
    EXPECT_EQ(gm().Collection, seen);

    ConfigModel config;
    config.MusicConfig = 2;
    UserData::SaveConfig(config);
    downloaded.GameCrystal = 5;
    UserData::SaveProcess(downloaded);
    gm().ReloadSource();
    EXPECT_EQ(gm().Config.MusicConfig, 2);
    EXPECT_EQ(gm().GameCrystal(), 5);

    // This one resets memory alone: the manager shows 0 crystals while the file keeps the 5 saved
    // above. A later reload would bring the 5 back.
    gm().ReinitGameProcess();
    EXPECT_EQ(gm().GameCrystal(), 0);
    EXPECT_EQ(UserData::GetProcess().GameCrystal, 5) << "not saved";
}

TEST_F(GameManagerTest, DesktopStartUpLoadsTheShippedContent) {
    engine::Paths::SetContentRoot(CHAMBERS_SOURCE_DIR "/content");
    for (bool develop : {true, false}) {
        // The reset makes the second pass load from scratch instead of finding what the first pass
        // left. Both modes have to end with the same content and the default data.
        GameManager::ResetForTests();
        gm().Init(develop);
        gm().LoadSource();
        EXPECT_EQ(gm().NormalDatabase.size(), 240u) << develop;
        EXPECT_EQ(gm().Config, UserData::getDefualtConfig());
        EXPECT_EQ(gm().GameProcess, UserData::getDefaultGameProcess());
        EXPECT_TRUE(gm().BattleSave.Records.empty());
    }
}

TEST_F(GameManagerTest, MobileStartUpChainsTextsTablesAndCatalogues) {
    engine::Paths::SetContentRoot(CHAMBERS_SOURCE_DIR "/content");
    gm().Init(false);
    gm().GameChannel = GameChannelEnum::TapTap;
    gm().ConfigPreInit();
    gm().Config.Language = GameLanguage::SChinese;
    // The language is saved before the texts are loaded, so the chain below has it both in the
    // manager and in the file.
    UserData::SaveConfig(gm().Config);
    bool started = false;
    // Each stage starts in the callback of the one before: texts, then tables, then catalogues.
    // The flag is set last and captured by reference, so it has to outlive the frames run below.
    MobileLocal::LoadLocal(nullptr, [&] {
        GameManager::MobileLoadParam(nullptr, false, [&] {
            gm().MobileLoadSource();
            started = true;
        });
    });
    // The loading needs frames to go on, and the whole chain has to finish within ten.
    app().RunFrames(10);
    ASSERT_TRUE(started);
    EXPECT_EQ(gm().NormalDatabase.size(), 240u);
    // The Chinese strings show that the chosen language reached the text tables.
    EXPECT_EQ(Local::GetUILocal(Local::UIText::Main_Start), "开始游戏");
    EXPECT_EQ(Local::GetLifeLocal("Judge", false), "审判者");
}

}  // namespace
