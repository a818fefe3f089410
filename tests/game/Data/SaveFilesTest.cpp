/*
 * Checks how game saves survive round trips, damaged files, failed writes and restarts, through
 * UserData for the models and SaveFiles for the store beneath it. SaveFilesTest covers the JSON
 * form, the defaults and the fallback for files that cannot be read. SaveChangesTest adds
 * replaceable stores, failure reports and changes that span several files. A restart is played by
 * SaveFiles::Close: the next read or save opens the folder again and clears up what an interrupted
 * write left behind. The store choice and the failure listeners are shared by the whole process,
 * so a test that changes them has to put them back.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "engine/render/Camera.h"

#include <nlohmann/json.hpp>

#include "game/Common/CoreDataTest.h"
#include "Data/FileHelper.h"
#include "Data/SaveFiles.h"
#include "Data/SaveStore.h"
#include "support/FullDiskStore.h"
#include "engine/services/Files.h"
#include "Data/UserData.h"

// Lets a test die right before a save's rename, as a crash would. Everything else renames as usual.
namespace {
// Set in the child process of the death test alone, so the parent's copy stays false and later
// renames work.
volatile bool crashBeforeRename = false;
}
// Defined in the test program itself, this takes the place of the C library's rename for calls
// resolved at load time. It needs C linkage and the exact signature, or the save code would go on
// calling the library's function.
extern "C" int rename(const char* from, const char* to) {
    // _exit ends the process at once, without destructors, exit handlers or flushed streams, so no
    // cleanup code can remove the temporary file as a normal exit might.
    if (crashBeforeRename) _exit(3);
    using Fn = int (*)(const char*, const char*);
    // RTLD_NEXT looks for the next definition after this one; a plain lookup could find this
    // function again and recurse without end. The static keeps the pointer, so the lookup runs
    // once.
    static Fn real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "rename"));
    return real(from, to);
}

namespace {

class SaveFilesTest : public CoreDataTest {};

// ordered_json keeps keys in the order they were written. The plain json type sorts them by name,
// which would hide a change of order.
std::vector<std::string> Keys(const std::string& jsonText) {
    std::vector<std::string> keys;
    const auto j = nlohmann::ordered_json::parse(jsonText);
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    return keys;
}

TEST_F(SaveFilesTest, NewRunRecordWritesEveryKeyInOrder) {
    const std::string text = FileHelper::SerializeObject(PlayingRecordModel{});
    EXPECT_EQ(Keys(text), (std::vector<std::string>{
                              "RecordID", "CopyFromRecordID", "CurrentPlayerKey", "PlayerSkinName", "DefaultHp",
                              "DefaultDeleteTimes", "DefaultExhangeEnergy", "CurrentWeaponKey", "ActiveWeaponPart",
                              "CurrentModeKey", "Level", "GameRunning", "BattleProcess", "PlayerStatus",
                              "UsableItems", "RemainsList", "Bullets", "BanBools", "BlacksmithLv",
                              "BlacksmithProgress", "HugeUnitList", "SlotBuffs", "CurrentCarpet", "EventBuffs",
                              "Pets", "UnlimitBuffs", "ModeSeed", "BEUsedList", "TotalDmg", "TotalKilled"}));
    // Values are compared here without regard to key order, so the sorting json type will do.
    auto j = nlohmann::json::parse(text);
    EXPECT_EQ(j["BanBools"], nlohmann::json::array());
    EXPECT_EQ(j["UnlimitBuffs"], nlohmann::json::array());
    EXPECT_EQ(j["CurrentCarpet"], nlohmann::json::parse(R"({"CarpetKey":"","Tag1":0,"Tag2":0,"Tag3":0})"));
    EXPECT_EQ(j["BlacksmithLv"], 1);
    EXPECT_EQ(j["RecordID"], "");
    EXPECT_EQ(text.find('\n'), std::string::npos) << "compact form";
    EXPECT_EQ(Keys(FileHelper::SerializeObject(BulletModel{}))[2], "BulletDamage");
}

TEST_F(SaveFilesTest, RunRecordRoundTripsLargeNumbersAndTextTags) {
    PlayingRecordModel r;
    r.RecordID = "id-1";
    // This is larger than a 32-bit integer can hold, so a field or a conversion narrowed to int
    // would show up as a different number.
    r.TotalDmg = 123456789012LL;
    r.GameRunning = true;
    EventBuffModel e;
    e.BuffKey = "LB_Storm";
    // The tag is text that looks like a number; it has to come back as the string "3", not as a
    // numeric value.
    e.BuffTag1 = "3";
    e.BuffTag2 = "";
    r.EventBuffs = {e};
    BulletModel b;
    b.BulletKey = "FireBullet";
    b.EnchantList = {{"BurnEnchant", 1, 2, 3, 4}};
    // The two bullets differ by key alone, so a reader that mixed up or merged list entries would
    // fail the comparison.
    r.Bullets = {b, b};
    r.Bullets[1].BulletKey = "IceBullet";
    auto back = FileHelper::DeserializeObject<PlayingRecordModel>(FileHelper::SerializeObject(r));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, r);
    EXPECT_EQ(back->TotalDmg, 123456789012LL);
    EXPECT_EQ(back->EventBuffs[0].BuffTag1, "3");
    EXPECT_EQ(back->EventBuffs[0].BuffTag2, "");

    auto copy = r.Copy();
    ASSERT_TRUE(copy);
    EXPECT_EQ(*copy, r);
    // The change is made two lists deep, where a copy that shared its inner lists would also alter
    // the original's Stack of 4.
    copy->Bullets[0].EnchantList[0].Stack = 9;
    EXPECT_EQ(r.Bullets[0].EnchantList[0].Stack, 4) << "the copy shares nothing";

    BattleSingleSaveModel kept;
    kept.playingRecord = r;
    auto keptCopy = kept.Copy();
    ASSERT_TRUE(keptCopy);
    keptCopy->playingRecord.Bullets.clear();
    EXPECT_EQ(kept.playingRecord.Bullets.size(), 2u);
}

TEST_F(SaveFilesTest, ReaderIgnoresUnknownKeysAndKeepsDefaultsOfAbsentOnes) {
    // The input mixes four situations: a known key, an unknown one, a list entry with most of its
    // fields absent, and a null, which reads like an absent field.
    auto p = FileHelper::DeserializeObject<GameProcessModel>(
        R"({"GameCrystal":40,"FutureField":{"x":1},"PlayerTalents":[{"TalentID":3}],"SelectedCarpet":null})");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->GameCrystal, 40);
    ASSERT_EQ(p->PlayerTalents.size(), 1u);
    EXPECT_FALSE(p->PlayerTalents[0].isOn);
    EXPECT_EQ(p->SelectedCarpet, "");
    // The model itself carries the unknown key along: 12 known keys are written first and
    // FutureField follows, which makes 13.
    const auto keys = Keys(FileHelper::SerializeObject(*p));
    ASSERT_EQ(keys.size(), 13u);
    EXPECT_EQ(keys.back(), "FutureField") << "a newer version's keys come back at the next save";
}

// A number that its field cannot hold makes the save unreadable instead of wrapping into another value.
TEST_F(SaveFilesTest, NumbersOutsideTheirFieldsRangeAreUnreadable) {
    // The limits are tested on both sides: 2147483647 is readable and 2147483648, one more, is
    // not. 12.9 fits once its fraction is dropped and gives 12. 4294967296 is 2^32, which would
    // wrap to 0 in a 32-bit field and pass for a real value, and it sits in a nested object to
    // show that the check reaches there too.
    struct Case {
        const char* json;
        bool readable;
        std::int64_t totalDmg;
        int defaultHp;
    } cases[] = {
        {R"({"DefaultHp":2147483647,"TotalDmg":9223372036854775807})", true, INT64_MAX, INT32_MAX},
        {R"({"DefaultHp":-2147483648,"TotalDmg":-9223372036854775808})", true, INT64_MIN, INT32_MIN},
        {R"({"DefaultHp":12.9})", true, 0, 12},
        {R"({"DefaultHp":2147483648})", false, 0, 0},
        {R"({"DefaultHp":-2147483649})", false, 0, 0},
        {R"({"DefaultHp":1e20})", false, 0, 0},
        {R"({"TotalDmg":9223372036854775808})", false, 0, 0},
        {R"({"TotalDmg":-1e19})", false, 0, 0},
        {R"({"BattleProcess":{"WaveTag1":4294967296}})", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        if (!c.readable) {
            EXPECT_THROW(FileHelper::DeserializeObject<PlayingRecordModel>(c.json), std::runtime_error);
            continue;
        }
        auto r = FileHelper::DeserializeObject<PlayingRecordModel>(c.json);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->TotalDmg, c.totalDmg);
        EXPECT_EQ(r->DefaultHp, c.defaultHp);
    }
    // In a save file such a field reads as its default and the rest of the record is kept.
    for (const char* json : {R"({"Language":4294967299,"MusicConfig":3})", R"({"AudioConfig":3000000000,"MusicConfig":3})"}) {
        WriteFile(SaveDir() / "main2.mm", json);
        // The expected value starts from the bare model, not from getDefualtConfig: a field that
        // cannot be read takes the model's own default, while the start-up default replaces a
        // whole file.
        ConfigModel expected;
        expected.MusicConfig = 3;
        EXPECT_EQ(UserData::GetConfig(), expected) << json;
    }
}

TEST_F(SaveFilesTest, FirstStartWritesEveryDefaultAndASecondStartReadsThemBack) {
    // These first reads are what create the files, so they must come before the check that the
    // files exist.
    const auto record = UserData::GetPlayingRecord();
    const auto config = UserData::GetConfig();
    const auto process = UserData::GetProcess();
    const auto collection = UserData::GetCollection();
    const auto battleSave = UserData::GetBattleSave();
    for (const char* f : {"main1.mm", "main2.mm", "main3.mm", "main4.mm", "main5.mm"})
        EXPECT_TRUE(std::filesystem::exists(SaveDir() / f)) << f;
    EXPECT_EQ(process, UserData::getDefaultGameProcess());
    EXPECT_EQ(process.PlayerRecords.at(0).UnlockRecords.at(0).ModeKey, "NormalMode");
    EXPECT_EQ(process.SelectPlayerKey, "LittleMagician");
    EXPECT_FALSE(record.GameRunning);
    EXPECT_EQ(UserData::GetPlayingRecord(), record);
    EXPECT_EQ(UserData::GetConfig(), config);
    EXPECT_EQ(UserData::GetProcess(), process);
    EXPECT_EQ(UserData::GetCollection(), collection);
    EXPECT_EQ(UserData::GetBattleSave(), battleSave);
    // The path is logged on each of the two GetProcess calls, the one that creates the file and
    // the one that reads it back.
    EXPECT_EQ(LogCount("process path:" + (SaveDir() / "main3.mm").string()), 2);
}

// Every save file: an empty file gives the default and stays empty; a broken one (bad JSON, or
// keys that all miss) is kept aside and replaced by the default.
TEST_F(SaveFilesTest, EmptyAndBrokenFilesFallBackToDefaults) {
    struct Case {
        const char* file;
        std::function<bool()> readsDefault;
    } cases[] = {
        {"main1.mm", [] { return UserData::GetPlayingRecord() == PlayingRecordModel{}; }},
        {"main2.mm", [] { return UserData::GetConfig() == UserData::getDefualtConfig(); }},
        {"main3.mm", [] { return UserData::GetProcess() == UserData::getDefaultGameProcess(); }},
        {"main4.mm", [] { return UserData::GetCollection() == CollectionModel{}; }},
        {"main5.mm", [] { return UserData::GetBattleSave() == BattleSaveModel{}; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto path = SaveDir() / c.file;
        WriteFile(path, "");
        EXPECT_TRUE(c.readsDefault());
        EXPECT_EQ(ReadFile(path), "") << "an empty file is not rewritten";

        // The second text is valid JSON, but its misspelt keys match no field. Reading it as a
        // record of defaults would quietly lose the player's data, so it counts as broken.
        const std::string broken[] = {"{", R"({"GameCrystall":40,"Langauge":2})"};
        for (const auto& text : broken) {
            SCOPED_TRACE(text);
            // Files set aside by the previous text are removed first, so the count of one below
            // belongs to this text alone.
            for (const auto& old : SaveFilesStartingWith(std::string(c.file) + ".broken-"))
                std::filesystem::remove(SaveDir() / old);
            WriteFile(path, text);
            EXPECT_TRUE(c.readsDefault());
            EXPECT_NE(ReadFile(path), text);
            // The second read must find a good file. Had the default not been written, it would
            // set a file aside again and the count would be two.
            EXPECT_TRUE(c.readsDefault()) << "the default written over it reads back";
            auto aside = SaveFilesStartingWith(std::string(c.file) + ".broken-");
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(ReadFile(SaveDir() / aside[0]), text) << "the unreadable file is kept";
        }
    }
    // One line for each broken text: the empty file and the reads of the rewritten default add
    // none.
    EXPECT_EQ(LogCount("open file: " + (SaveDir() / "main3.mm").string() + " error"), 2);

    // A settings file where the progress belongs is no progress, and an empty object is all defaults.
    WriteFile(SaveDir() / "main3.mm", FileHelper::SerializeObject(UserData::getDefualtConfig()));
    EXPECT_EQ(UserData::GetProcess(), UserData::getDefaultGameProcess());
    // One of the two is left from the last broken text in the loop and the other is the settings
    // file just replaced. For main4.mm the count stays at one, because "{}" adds nothing.
    EXPECT_EQ(SaveFilesStartingWith("main3.mm.broken-").size(), 2u);
    WriteFile(SaveDir() / "main4.mm", "{}");
    EXPECT_EQ(UserData::GetCollection(), CollectionModel{});
    EXPECT_EQ(SaveFilesStartingWith("main4.mm.broken-").size(), 1u) << "an empty object is kept";
    TakeErrors();  // the errors this test provokes
}

TEST_F(SaveFilesTest, DefaultScreenModeFollowsTheScreenShape) {
    // Screens with a ratio of 1.6 or more, such as 1920x1200, start full screen at their own size.
    // Narrower ones, such as 1280x1024 at 1.25 or 1600x1200 at 1.33, start in a window that is
    // smaller than the screen in both directions.
    struct Case {
        int w, h, full, x, y;
    } cases[] = {
        {2560, 1440, 1, 2560, 1440}, {1920, 1200, 1, 1920, 1200}, {1680, 1050, 1, 1680, 1050},
        {1280, 1024, 0, 1024, 576},  {1600, 1200, 0, 1440, 900},  {2560, 2048, 0, 1920, 1080},
        {1400, 1050, 0, 1280, 800},
    };
    for (const auto& c : cases) {
        auto config = UserData::getDefualtConfig(c.w, c.h);
        EXPECT_EQ(config.FullScreen, c.full) << c.w << "x" << c.h;
        EXPECT_EQ(config.ScreenXSize, c.x) << c.w << "x" << c.h;
        EXPECT_EQ(config.ScreenYSize, c.y) << c.w << "x" << c.h;
        EXPECT_EQ(config.AudioConfig, 10);
        EXPECT_EQ(config.ShowDmg, 1);
        EXPECT_EQ(config.Language, GameLanguage::None);
    }
    EXPECT_EQ(LogCount("size:2560,1440"), 1);
    // Without sizes it asks the display the backend reported.
    engine::Screen::SetCurrentResolution(1600, 1200);
    auto fromDisplay = UserData::getDefualtConfig();
    // The resolution is process-wide state, so it is set back before the checks and later code
    // does not see 1600x1200.
    engine::Screen::SetCurrentResolution(1920, 1080);
    EXPECT_EQ(fromDisplay.ScreenXSize, 1440);
    EXPECT_EQ(fromDisplay.FullScreen, 0);
}

TEST_F(SaveFilesTest, SaveRecordLogsItsPath) {
    UserData::SavePlayingRecord(PlayingRecordModel{});
    EXPECT_EQ(LogCount("save record:" + (SaveDir() / "main1.mm").string()), 1);
}

TEST_F(SaveFilesTest, FailedWriteIsLoggedAndTheGameGoesOn) {
    // A folder where the save file should be makes every write fail.
    std::filesystem::create_directories(SaveDir() / "main2.mm");
    ConfigModel config;
    config.AudioConfig = 3;
    // The save call does not throw on a failed write, so callers learn of it from the log or from
    // the failure event.
    EXPECT_NO_THROW(UserData::SaveConfig(config));
    EXPECT_EQ(LogCount("save failed: " + (SaveDir() / "main2.mm").string()), 1);
    TakeErrors();  // the errors this test provokes
}

TEST_F(SaveFilesTest, CrashBetweenWriteAndRenameLeavesTheOldSaveReadable) {
    // The fast style forks and runs the statement straight away in the child, which therefore sees
    // the save folder and the old save prepared here. The threadsafe style would start the test
    // again from its beginning.
    GTEST_FLAG_SET(death_test_style, "fast");
    ConfigModel old;
    old.AudioConfig = 4;
    old.Language = GameLanguage::English;
    UserData::SaveConfig(old);
    const std::string before = ReadFile(SaveDir() / "main2.mm");

    ConfigModel newer = old;
    newer.AudioConfig = 9;
    // Exit code 3 proves that the child died inside the replaced rename. Had the save finished or
    // failed earlier, the code would differ and the checks below would mean nothing.
    EXPECT_EXIT(
        {
            crashBeforeRename = true;
            UserData::SaveConfig(newer);
        },
        testing::ExitedWithCode(3), "");

    EXPECT_EQ(ReadFile(SaveDir() / "main2.mm"), before);
    ASSERT_EQ(SaveFilesStartingWith("main2.mm.tmp-").size(), 1u) << "the crashed write left its temporary";
    // Closing drops the store this process still has open; the leftover temporary is cleared when
    // the folder is opened anew.
    SaveFiles::Close();  // the next start
    EXPECT_EQ(UserData::GetConfig(), old);
    EXPECT_TRUE(SaveFilesStartingWith("main2.mm.tmp-").empty()) << "reading the saves removes it";
    UserData::SaveConfig(newer);
    EXPECT_EQ(UserData::GetConfig(), newer) << "a left-over temporary file does not block the next save";
}

}  // namespace

namespace {

// Adds a failure listener and the clean-up for tests that swap the store. It builds on
// SaveFilesTest, so each test still starts with that fixture's save folder.
class SaveChangesTest : public SaveFilesTest {
protected:
    void SetUp() override {
        SaveFilesTest::SetUp();
        // The shipped texts, for the reasons a person reads.
        engine::Paths::SetContentRoot(CHAMBERS_SOURCE_DIR "/content");
        // The checks compare whole English sentences from SaveErrorText, so the language cannot be
        // left to a default.
        GameManager::Instance().Config.Language = GameLanguage::English;
    }
    void TearDown() override {
        // The listener writes into this fixture through its captured pointer, so it has to go
        // before the fixture is destroyed. Closing comes after the store choice is reset, and the
        // base fixture is torn down last.
        if (listening_) SaveFiles::Failed().Remove(token_);
        SaveFiles::UseStore(nullptr);
        SaveFiles::Close();
        SaveFilesTest::TearDown();
    }
    std::vector<SaveFailure> failures;
    // Call this at most once in a test: a second call would overwrite token_, and TearDown would
    // then remove just the later listener.
    void ListenForFailures() {
        token_ = SaveFiles::Failed().AddDetached([this](const SaveFailure& f) { failures.push_back(f); });
        listening_ = true;
    }

private:
    engine::EventToken token_{};
    // Tells a real token from the default one, since many tests here never listen.
    bool listening_ = false;
};

// A save that cannot be written is reported (once per change, with why) and held: this process
// goes on with what it meant to save, so a run set up on a full disk still opens with its record.
TEST_F(SaveChangesTest, AFailedSaveIsReportedAndHeldUntilTheNextStart) {
    // UseStore sets how the next store is made, and the Close after it makes the next access use
    // it. The same pair is used below to return to the disk.
    SaveFiles::UseStore([](const std::string& folder) { return std::make_unique<FullDiskStore>(folder); });
    SaveFiles::Close();
    ListenForFailures();
    PlayingRecordModel run;
    run.RecordID = "new-run";
    run.CurrentPlayerKey = "Mage";
    run.DefaultHp = 80;
    GameProcessModel process = UserData::getDefaultGameProcess();
    process.GameCrystal = 12;
    // SaveNewRun saves the run and the progress as one change, so two files that cannot be written
    // still give a single report.
    UserData::SaveNewRun(run, process);
    ASSERT_EQ(failures.size(), 1u) << "one change, one report";
    EXPECT_EQ(failures[0].error, std::errc::no_space_on_device);
    EXPECT_EQ(SaveErrorText(failures[0].error), "the disk is full.");
    // Nothing reached the disk, so this value can only come from what the process holds in memory.
    EXPECT_EQ(UserData::GetPlayingRecord(), run) << "the battle reads the set-up's record";
    EXPECT_EQ(UserData::GetProcess().GameCrystal, 12);
    ASSERT_TRUE(SaveFiles::LastFailure());
    EXPECT_FALSE(std::filesystem::exists(SaveDir() / "main1.mm"));

    SaveFiles::UseStore(nullptr);
    SaveFiles::Close();  // the next start: what was never written is not there
    EXPECT_FALSE(UserData::GetPlayingRecord().GameRunning);
    EXPECT_TRUE(UserData::GetPlayingRecord().RecordID.empty());
    // The restart forgets the failure together with the held values, since both belong to the
    // session that failed.
    EXPECT_FALSE(SaveFiles::LastFailure());
    TakeErrors();  // the failed saves' log lines
}

// A file that is there but cannot be opened (its permissions, a bad sector) is not taken for a
// missing one: it is kept aside before the default is written, never written over.
TEST_F(SaveChangesTest, AFileThatCannotBeOpenedIsKeptAsideNotWrittenOver) {
    // Passes calls on to a real disk store, except that reading main3.mm gives nothing. Exists
    // still answers true for it, and that difference is what separates a file that cannot be
    // opened from a missing one.
    class Unopenable final : public SaveStore {
    public:
        explicit Unopenable(const std::string& folder) : disk_(MakeDiskSaveStore(folder)) {}
        std::string Where(const std::string& name) const override { return disk_->Where(name); }
        std::error_code Open() override { return disk_->Open(); }
        std::optional<std::string> Read(const std::string& name) override {
            if (name == "main3.mm") return std::nullopt;
            return disk_->Read(name);
        }
        bool Exists(const std::string& name) override { return disk_->Exists(name); }
        std::error_code Write(const std::string& n, const std::string& t) override { return disk_->Write(n, t); }
        std::error_code Stage(const std::string& n, const std::string& t) override { return disk_->Stage(n, t); }
        std::error_code Rename(const std::string& f, const std::string& t) override { return disk_->Rename(f, t); }
        std::error_code Remove(const std::string& n) override { return disk_->Remove(n); }
        std::vector<std::string> List() override { return disk_->List(); }
        bool MoveAside(const std::string& n) override { return disk_->MoveAside(n); }

    private:
        std::unique_ptr<SaveStore> disk_;
    };
    GameProcessModel earned = UserData::getDefaultGameProcess();
    earned.GameCrystal = 500;
    // Saved through the ordinary store, before the swap, so that there is real progress on disk to
    // lose.
    UserData::SaveProcess(earned);
    const std::string text = ReadFile(SaveDir() / "main3.mm");
    SaveFiles::UseStore([](const std::string& folder) { return std::make_unique<Unopenable>(folder); });
    SaveFiles::Close();
    EXPECT_EQ(UserData::GetProcess(), UserData::getDefaultGameProcess());
    const auto aside = SaveFilesStartingWith("main3.mm.broken-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(SaveDir() / aside[0]), text) << "the 500 crystals are kept";
    TakeErrors();
}

// The simulations' switch: saves land in memory through the same transactions and files, survive
// a restart of the folder, never touch the disk, and one store holds a folder at a time.
TEST_F(SaveChangesTest, SavesKeptInMemoryReadBackAfterARestartAndNeverReachTheDisk) {
    SaveFiles::KeepInMemory(true);
    PlayingRecordModel run;
    run.RecordID = "simulated";
    run.CurrentPlayerKey = "Mage";
    GameProcessModel process = UserData::getDefaultGameProcess();
    process.GameCrystal = 31;
    UserData::SaveNewRun(run, process);  // a change that spans files
    EXPECT_EQ(UserData::GetPlayingRecord(), run);
    EXPECT_FALSE(SaveFiles::Exists(SaveFiles::CommitFile)) << "the change was committed and its record removed";
    EXPECT_FALSE(std::filesystem::exists(SaveDir() / "main1.mm"));
    EXPECT_FALSE(std::filesystem::exists(SaveDir() / "main3.mm"));
    // A second store for the same folder is refused, just as the disk store refuses a folder that
    // another game has locked.
    EXPECT_EQ(MakeMemorySaveStore(SaveDir().string())->Open(), std::errc::resource_unavailable_try_again)
        << "the open store holds the folder";

    SaveFiles::Close();  // a restart finds what was saved
    EXPECT_EQ(UserData::GetPlayingRecord(), run);
    EXPECT_EQ(UserData::GetProcess().GameCrystal, 31);

    SaveFiles::KeepInMemory(false);  // the disk again: it never saw the run
    // Switching takes effect without a Close: the next read already comes from the disk, and
    // switching back finds the run in memory again.
    EXPECT_TRUE(UserData::GetPlayingRecord().RecordID.empty());
    SaveFiles::KeepInMemory(true);
    EXPECT_EQ(UserData::GetPlayingRecord(), run) << "the memory folder outlives its stores";
    // The store is closed before its memory is cleared, so the next read opens an empty folder
    // instead of using what an open store may still hold.
    SaveFiles::Close();
    ClearMemorySaves();
    EXPECT_TRUE(UserData::GetPlayingRecord().RecordID.empty()) << "a cleared folder starts anew";
    SaveFiles::KeepInMemory(false);
    // Memory folders outlive their stores, so this keeps the run from reaching a later test that
    // uses memory saves.
    ClearMemorySaves();
}

// One game per save folder: while another holds the folder, saves fail as "in use" and reads go on.
TEST_F(SaveChangesTest, AFolderHeldByAnotherGameTakesNoSaves) {
    ConfigModel config;
    config.AudioConfig = 4;
    UserData::SaveConfig(config);
    SaveFiles::Close();  // lets the folder go, as a game that exits does
    std::error_code error;
    // The test plays the other game by taking the lock file itself. That works because of the
    // Close above; while this process held the folder, the lock could not be taken.
    auto other = engine::Files::FileLock::TryLock(SaveDir() / SaveFiles::LockFile, error);
    ASSERT_TRUE(other.Held()) << error.message();

    ListenForFailures();
    // An error code is returned rather than thrown, and the refused opening is not a failed save:
    // the single failure counted below comes from SaveConfig.
    EXPECT_EQ(SaveFiles::Open(), std::errc::resource_unavailable_try_again);
    EXPECT_EQ(UserData::GetConfig().AudioConfig, 4);
    config.AudioConfig = 9;
    UserData::SaveConfig(config);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(SaveErrorText(failures[0].error), "another copy of the game is using the save folder.");
    EXPECT_NE(ReadFile(SaveDir() / "main2.mm").find("\"AudioConfig\":4"), std::string::npos) << "the other game's file stands";

    // Assigning an empty lock releases the held one. The Close that follows lets the next Open try
    // again, and a false error code there means success.
    other = {};  // the other game exits
    SaveFiles::Close();
    EXPECT_FALSE(SaveFiles::Open());
    TakeErrors();
}

// A change of several files: a commit record on disk finishes its renames at the next start; files
// staged without one are thrown away, so the saves read wholly before or wholly after.
TEST_F(SaveChangesTest, TheNextStartFinishesACommittedChangeAndDropsAnUncommittedOne) {
    GameProcessModel before = UserData::getDefaultGameProcess();
    UserData::SaveProcess(before);
    UserData::SaveBattleSave(BattleSaveModel{});
    SaveFiles::Close();
    GameProcessModel after = before;
    after.GameCrystal = 77;
    BattleSaveModel kept;
    kept.Records.resize(1);
    kept.Records[0].RecordID = "r1";
    struct Case {
        const char* name;
        bool committed;
        int crystals;
        std::size_t keptRuns;
    } cases[] = {{"killed after the commit record", true, 77, 1}, {"killed before it", false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserData::SaveProcess(before);
        UserData::SaveBattleSave(BattleSaveModel{});
        // With the store closed, the staged files written next are met by a fresh opening.
        SaveFiles::Close();
        WriteFile(SaveDir() / "main3.mm.txn-9-1-1", FileHelper::SerializeObject(after));
        WriteFile(SaveDir() / "main5.mm.txn-9-1-2", FileHelper::SerializeObject(kept));
        // The record still lists the main3.mm rename that is already done, so recovery finds its
        // source gone. It has to take that as finished and go on to main5.mm; stopping there would
        // leave 77 crystals beside an empty list of runs.
        if (c.committed) {
            // One rename already done before the kill.
            std::filesystem::rename(SaveDir() / "main3.mm.txn-9-1-1", SaveDir() / "main3.mm");
            WriteFile(SaveDir() / SaveFiles::CommitFile,
                      R"({"Renames":[{"From":"main3.mm.txn-9-1-1","To":"main3.mm"},{"From":"main5.mm.txn-9-1-2","To":"main5.mm"}]})");
        }
        // This read opens the folder and so triggers the recovery. The uncommitted case gives the
        // old 0 crystals and no runs, although both staged files were complete.
        EXPECT_EQ(UserData::GetProcess().GameCrystal, c.crystals);
        EXPECT_EQ(UserData::GetBattleSave().Records.size(), c.keptRuns);
        EXPECT_TRUE(SaveFilesStartingWith("main3.mm.txn-").empty());
        EXPECT_TRUE(SaveFilesStartingWith("main5.mm.txn-").empty());
        EXPECT_FALSE(std::filesystem::exists(SaveDir() / SaveFiles::CommitFile));
        SaveFiles::Close();
    }
}

// A newer version's save: its unknown keys survive a save here, at every depth, and a field whose
// type changed costs only that field (the file is kept aside once).
TEST_F(SaveChangesTest, ANewerVersionsSaveKeepsItsKeysAndLosesOnlyAFieldItCannotRead) {
    // Two fields have a type this reader cannot use, GameCrystal as text and the second record's
    // Level, and two keys are unknown, one at the top and one inside a record. Good values sit
    // next to each of them.
    WriteFile(SaveDir() / "main3.mm",
              R"({"GameCrystal":"lots","SelectPlayerKey":"Mage","Future":[1,2],)"
              R"("PlayerRecords":[{"PlayerKey":"Mage","Level":3,"Medals":{"gold":1}},{"PlayerKey":"Judge","Level":"x"}]})");
    const GameProcessModel process = UserData::GetProcess();
    EXPECT_EQ(process.GameCrystal, 0) << "the unreadable field reads as its default";
    EXPECT_EQ(process.SelectPlayerKey, "Mage");
    ASSERT_EQ(process.PlayerRecords.size(), 2u);
    EXPECT_EQ(process.PlayerRecords[0].Level, 3);
    EXPECT_EQ(process.PlayerRecords[1].PlayerKey, "Judge");
    // Only Level falls back to 0; the record keeps its place and its PlayerKey, so one bad field
    // does not drop the list entry.
    EXPECT_EQ(process.PlayerRecords[1].Level, 0);
    EXPECT_EQ(SaveFilesStartingWith("main3.mm.broken-").size(), 1u) << "the newer file is kept aside";

    // The value read is saved unchanged. Future and Medals have no field of their own here, so
    // they reach the file again because the models carry them.
    UserData::SaveProcess(process);
    const auto saved = nlohmann::ordered_json::parse(ReadFile(SaveDir() / "main3.mm"));
    EXPECT_EQ(saved.at("Future"), nlohmann::json::parse("[1,2]"));
    EXPECT_EQ(saved.at("PlayerRecords").at(0).at("Medals").at("gold"), 1);
    EXPECT_EQ(saved.at("SelectPlayerKey"), "Mage");
    EXPECT_EQ(UserData::GetProcess(), process) << "read back as saved";
    // Still one: the file now holds a readable GameCrystal and Level, so reading it again sets
    // nothing more aside.
    EXPECT_EQ(SaveFilesStartingWith("main3.mm.broken-").size(), 1u);
}

}  // namespace
