// The settings screen's cloud save on the store-platform editions, played by pointer events from
// the main menu the TapTap road reaches, against the platform's local stand-in.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Common/Global.h"
#include "Core/GameManager.h"
#include "Data/FileHelper.h"
#include "Data/FileHelper.h"
#include "Data/SaveFiles.h"
#include "Data/UserData.h"
#include "Menu/CloudRecords.h"
#include "Model/Item/BulletDataModel.h"
#include "Menu/ConfigManager.h"
#include "Menu/MainMenuManager.h"
#include "Menu/Startup/TapLoginScript.h"
#include "engine/services/Files.h"
#include "engine/services/MainThread.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "support/ChannelRoad.h"

namespace {

class CloudSaveTest : public ChannelRoadTest {
protected:
    void SetUp() override {
        ChannelRoadTest::SetUp();
        StartGame("TapTap");
        ASSERT_EQ(RunTo(Global::Scene_TapLogin).back(), Global::Scene_TapLogin);
        ASSERT_TRUE(Press([&] { auto* l = Find<TapLoginScript>(); return l ? l->btnLogin.get() : nullptr; },
                          [&] { return Find<MainMenuManager>() != nullptr; }, 30));
    }
    // Opens the settings screen from the main menu as the channel stands.
    ConfigManager* OpenSettings(GameChannelEnum channel = GameChannelEnum::TapTap) {
        GameManager::Instance().GameChannel = channel;
        Press([&] { auto* m = Find<MainMenuManager>(); return m ? m->btnConfig.get() : nullptr; },
              [&] { auto* c = Find<ConfigManager>(); return c && c->Opened(); });
        return Find<ConfigManager>();
    }
    static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static bool Shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }
    std::vector<engine::CloudArchive> Archives() {
        std::vector<engine::CloudArchive> list;
        platform_->ListArchives([&](std::vector<engine::CloudArchive> l, std::optional<engine::StoreError>) { list = std::move(l); });
        engine::MainThread::Pump();
        return list;
    }
    // Presses upload and runs until the screen is usable again; every status shown on the way.
    std::vector<std::string> Upload(ConfigManager* config) {
        std::vector<std::string> shown;
        ClickAtMiddle(config->btnUpload.get());
        Wait(
            [&] {
                if (shown.empty() || shown.back() != config->info->text) shown.push_back(config->info->text);
                return config->canOperate;
            },
            30);
        return shown;
    }
    std::string File(const std::string& name) { return engine::Files::ReadText(UserData::dirpath() + name).value_or(""); }
    static bool Has(const std::vector<std::string>& shown, const std::string& text) {
        return std::find(shown.begin(), shown.end(), text) != shown.end();
    }
};

}  // namespace

TEST_F(CloudSaveTest, TheCloudRowShowsOnTheStorePlatformEditionsAndTheDeletionOnIPhoneCNOnly) {
    struct Case {
        GameChannelEnum channel;
        bool row, deletion;
    } cases[] = {
        {GameChannelEnum::TapTap, true, false}, {GameChannelEnum::iPhoneCN, true, true},
        {GameChannelEnum::SteamCN, false, false}, {GameChannelEnum::Google, false, false},
        {GameChannelEnum::Steam, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.channel));
        ConfigManager* config = OpenSettings(c.channel);
        ASSERT_TRUE(config);
        EXPECT_EQ(Shown(config->cloudSaveObj.get()), c.row);
        EXPECT_EQ(Shown(config->btnDeleteAccount.get()), c.deletion);
        ASSERT_TRUE(Press(config->btnBack.get(), [&] { return Find<ConfigManager>() == nullptr; }));
    }
}

// The first upload makes the four archives, the next updates them; a second press meanwhile and
// the back button do nothing until the upload sequence has ended.
TEST_F(CloudSaveTest, UploadsMakeTheFourArchivesOnceAndUpdateThemAfterwards) {
    ConfigManager* config = OpenSettings();
    ASSERT_TRUE(config);
    ClickAtMiddle(config->btnUpload.get());
    EXPECT_FALSE(config->canOperate);
    app().RunFrames(30);
    ClickAtMiddle(config->btnUpload.get());
    ClickAtMiddle(config->btnBack.get());
    ClickAtMiddle(config->btnDownload.get());
    EXPECT_TRUE(Find<ConfigManager>()) << "the screen stays while the upload runs";
    ASSERT_TRUE(Wait([&] { return config->canOperate; }, 30));
    EXPECT_EQ(config->info->text, "上传完成");
    EXPECT_EQ(platform_->creates, 4);
    std::set<std::string> names;
    for (const auto& a : Archives()) {
        names.insert(a.Extra);
        EXPECT_EQ(a.Name, a.Extra);
        EXPECT_EQ(a.Summary, a.Extra);
    }
    EXPECT_EQ(names, (std::set<std::string>{"RecordFile", "ProcessFile", "CollectionFile", "BattleSaveFile"}));

    const auto shown = Upload(config);
    EXPECT_TRUE(Has(shown, "正在上传战斗记录...") && Has(shown, "正在上传战绩..."));
    EXPECT_EQ(shown.back(), "上传完成");
    EXPECT_EQ(platform_->creates, 4);
    EXPECT_EQ(platform_->updates, 4);
    EXPECT_EQ(Archives().size(), 4u);
}

// An upload that failed is never reported done, also when it ends before the sequence does.
TEST_F(CloudSaveTest, AFailedUploadIsNeverReportedDone) {
    platform_->storeErrors["CollectionFile"] = "quota exceeded";
    ConfigManager* config = OpenSettings();
    ASSERT_TRUE(config);
    const auto shown = Upload(config);
    EXPECT_TRUE(Has(shown, "上传发生错误,quota exceeded"));
    EXPECT_FALSE(Has(shown, "上传完成"));
    EXPECT_EQ(config->info->text, "上传发生错误,quota exceeded");
    EXPECT_TRUE(config->canOperate);
}

// A download restores the cloud's running game, progress and kept runs over the device's and reads
// them back; the settings file is not part of the cloud save.
TEST_F(CloudSaveTest, ADownloadRestoresTheRunningGameAndProgressAndLeavesTheSettings) {
    PlayingRecordModel running;
    running.GameRunning = true;
    running.CurrentPlayerKey = "LittleMagician";
    running.Level = 2;
    UserData::SavePlayingRecord(running);
    GameManager::Instance().GameProcess.GameCrystal = 42;
    UserData::SaveProcess(GameManager::Instance().GameProcess);
    ConfigManager* config = OpenSettings();
    ASSERT_TRUE(config);
    ASSERT_EQ(Upload(config).back(), "上传完成");

    // The device moves on; the cloud keeps what was uploaded.
    GameManager::Instance().DeleteAccount();
    const std::string settings = File(UserData::ConfigFile);
    ClickAtMiddle(config->btnDownload.get());
    EXPECT_FALSE(config->canOperate);
    ASSERT_TRUE(Wait([&] { return config->canOperate; }));
    EXPECT_EQ(config->info->text, "下载完成");
    EXPECT_TRUE(UserData::GetPlayingRecord().GameRunning) << "ready to be resumed";
    EXPECT_EQ(UserData::GetPlayingRecord().Level, 2);
    EXPECT_EQ(GameManager::Instance().GameProcess.GameCrystal, 42) << "read back";
    EXPECT_EQ(File(UserData::ConfigFile), settings);
}

// What the cloud gives is checked before it replaces anything: an archive whose record names a
// path, or that the platform cannot give, leaves its file as it was, and the others still land.
TEST_F(CloudSaveTest, ADownloadedArchiveThatFailsItsCheckLeavesItsFileAsItWas) {
    GameProcessModel bad = GameManager::Instance().GameProcess;
    bad.SelectPlayerKey = "../../../Processes/main2";
    UserData::SaveProcess(bad);
    CollectionModel collection;
    collection.ItemNames = {"NoSuchThing"};
    UserData::SaveCollection(collection);
    BattleSaveModel kept;
    kept.LastRecord.RecordID = "from the cloud";
    UserData::SaveBattleSave(kept);
    ConfigManager* config = OpenSettings();
    ASSERT_TRUE(config);
    ASSERT_EQ(Upload(config).back(), "上传完成");

    GameManager::Instance().DeleteAccount();
    const std::string process = File(UserData::ProcessFile), collected = File(UserData::CollectionFile);
    platform_->dataErrors["RecordFile"] = "gone";
    std::vector<std::string> shown;
    ClickAtMiddle(config->btnDownload.get());
    ASSERT_TRUE(Wait([&] {
        if (shown.empty() || shown.back() != config->info->text) shown.push_back(config->info->text);
        return config->canOperate;
    }));
    EXPECT_TRUE(Has(shown, "下载存档出错：gone"));
    EXPECT_TRUE(Has(shown, "下载存档出错：a character key that is a path"));
    EXPECT_TRUE(Has(shown, "下载存档出错：no collected item \"NoSuchThing\""));
    EXPECT_FALSE(Has(shown, "下载完成"));
    EXPECT_EQ(File(UserData::ProcessFile), process);
    EXPECT_EQ(File(UserData::CollectionFile), collected);
    EXPECT_EQ(UserData::GetBattleSave().LastRecord.RecordID, "from the cloud");
    EXPECT_EQ(GameManager::Instance().BattleSave.LastRecord.RecordID, "from the cloud")
        << "what landed is read back, so no later save writes the old one over it";
}

// The account deletion empties the files here and in the cloud, and only once the cloud has them
// does it end the compliance, log out and return to the platform log-in; the settings stay.
TEST_F(CloudSaveTest, TheAccountDeletionLogsOutOnlyOnceTheEmptiedFilesAreUp) {
    GameManager::Instance().GameProcess.GameCrystal = 42;
    UserData::SaveProcess(GameManager::Instance().GameProcess);
    const std::string settings = File(UserData::ConfigFile);
    ConfigManager* config = OpenSettings(GameChannelEnum::iPhoneCN);
    ASSERT_TRUE(config);
    platform_->holdStores = true;
    ClickAtMiddle(config->btnDeleteAccount.get());
    ASSERT_TRUE(Wait([&] { return config->info->text == "正在上传存档..."; }));
    app().RunFrames(300);  // well past the second the deletion used to wait
    EXPECT_EQ(platform_->logOuts, 0);
    EXPECT_TRUE(Find<ConfigManager>());
    ClickAtMiddle(config->btnBack.get());
    EXPECT_TRUE(Find<ConfigManager>()) << "the screen cannot be left meanwhile";
    ASSERT_TRUE(Wait([&] {
        platform_->ReleaseStores();
        return active() == Global::Scene_TapLogin;
    }));
    EXPECT_EQ(platform_->logOuts, 1);
    EXPECT_EQ(platform_->complianceExits, 1);
    EXPECT_EQ(UserData::GetProcess().GameCrystal, 0);
    EXPECT_EQ(File(UserData::ConfigFile), settings);
    std::string why;
    for (const auto& a : Archives())
        if (a.Extra == "ProcessFile") {
            std::optional<std::string> bytes;
            platform_->ArchiveData(a.Uuid, a.FileId, [&](std::optional<std::string> b, std::optional<engine::StoreError>) { bytes = b; });
            engine::MainThread::Pump();
            ASSERT_TRUE(bytes);
            EXPECT_EQ(CloudRecords::ReadProcess(*bytes, why)->GameCrystal, 0) << why;
        }
}

TEST_F(CloudSaveTest, AnAccountDeletionWhoseUploadFailedStaysSignedIn) {
    platform_->storeErrors["ProcessFile"] = "offline";
    ConfigManager* config = OpenSettings(GameChannelEnum::iPhoneCN);
    ASSERT_TRUE(config);
    ClickAtMiddle(config->btnDeleteAccount.get());
    ASSERT_TRUE(Wait([&] { return config->canOperate; }));
    app().RunFrames(120);
    EXPECT_EQ(config->info->text, "上传发生错误,offline");
    EXPECT_EQ(platform_->logOuts, 0);
    EXPECT_TRUE(Find<ConfigManager>());
    ASSERT_TRUE(Press(config->btnBack.get(), [&] { return Find<ConfigManager>() == nullptr; }));
}

// The check of what comes from a cloud, by kind of record: a record as the game writes it passes;
// a key that is a path or names nothing loaded, a field that cannot be read, or text that is no
// record of the kind does not.
TEST_F(CloudSaveTest, ARecordFromTheCloudPassesOnlyWithEveryKeyNamingLoadedContent) {
    auto json = [](auto record) { return FileHelper::SerializeObject(record); };
    PlayingRecordModel running;
    running.GameRunning = true;
    running.CurrentPlayerKey = "LittleMagician";
    running.CurrentModeKey = "NormalMode";
    running.Bullets.push_back({});
    running.Bullets.back().BulletKey = "AmethystNormal";
    ASSERT_TRUE(GameManager::Instance().BulletData->GetBullet(running.Bullets.back().BulletKey));
    PlayingRecordModel unknownBullet = running;
    unknownBullet.Bullets.back().BulletKey = "NoSuchBullet";
    PlayingRecordModel pathPet = running;
    pathPet.Pets.push_back({});
    pathPet.Pets.back().PetKey = "/etc/passwd";
    GameProcessModel process = UserData::getDefaultGameProcess();
    GameProcessModel unknownMode = process;
    unknownMode.SelectModeKey = "SecretMode";
    BattleSaveModel kept;
    kept.Records.push_back({});
    kept.Records.back().playingRecord = pathPet;
    struct Case {
        const char* name;
        std::function<bool(std::string&)> read;
        std::string why;  // empty: it passes
    };
    const Case cases[] = {
        {"a running game", [&](std::string& w) { return !!CloudRecords::ReadPlayingRecord(json(running), w); }, ""},
        {"an unknown bullet", [&](std::string& w) { return !!CloudRecords::ReadPlayingRecord(json(unknownBullet), w); }, "no bullet \"NoSuchBullet\""},
        {"a pet key that is a path", [&](std::string& w) { return !!CloudRecords::ReadPlayingRecord(json(pathPet), w); }, "a pet key that is a path"},
        {"the default progress", [&](std::string& w) { return !!CloudRecords::ReadProcess(json(process), w); }, ""},
        {"an unknown game mode", [&](std::string& w) { return !!CloudRecords::ReadProcess(json(unknownMode), w); }, "no game mode \"SecretMode\""},
        {"a kept run naming a path", [&](std::string& w) { return !!CloudRecords::ReadBattleSave(json(kept), w); }, "a pet key that is a path"},
        {"a field that cannot be read", [&](std::string& w) { return !!CloudRecords::ReadProcess("{\"GameCrystal\": \"many\"}", w); }, "fields that cannot be read: GameCrystal"},
        {"another kind of record", [&](std::string& w) { return !!CloudRecords::ReadCollection("[1, 2]", w); }, "not a record of this kind"},
        {"nothing", [&](std::string& w) { return !!CloudRecords::ReadCollection("", w); }, "empty"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(c.read(why), c.why.empty()) << c.name << ": " << why;
        EXPECT_EQ(why, c.why) << c.name;
    }
}
