// The game stopped at each write of the save files, over a whole seeded run and into the next,
// then started again on what the disk holds: every file reads, no crystal is lost or paid twice,
// no run is kept twice, and a running run resumes and plays on as the uninterrupted one did.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "Battle/Headless/RunDriver.h"
#include "Core/GameManager.h"
#include "Data/FileHelper.h"
#include "Data/SaveFiles.h"
#include "Data/UserData.h"
#include "Model/Item/BulletDataModel.h"
#include "engine/services/Files.h"
#include "support/BattleFixture.h"
#include "support/ResumeCheck.h"

namespace {

// The disk store, stopped at its n-th change as a kill would stop it: that change is cut short (a
// write leaves half its text in a temporary, a rename or removal does not happen) and nothing
// after it reaches the disk. Reads go on, as the dying game's memory does.
class KilledStore final : public SaveStore {
public:
    KilledStore(std::unique_ptr<SaveStore> disk, long killAt, long& changes)
        : disk_(std::move(disk)), killAt_(killAt), changes_(changes) {}

    std::string Where(const std::string& name) const override { return disk_->Where(name); }
    std::error_code Open() override { return disk_->Open(); }
    std::optional<std::string> Read(const std::string& name) override { return disk_->Read(name); }
    bool Exists(const std::string& name) override { return disk_->Exists(name); }
    std::error_code Write(const std::string& name, const std::string& text) override {
        if (Dies()) return Torn(name + ".tmp-1-0-0", text);
        return disk_->Write(name, text);
    }
    std::error_code Stage(const std::string& name, const std::string& text) override {
        if (Dies()) return Torn(name, text);
        return disk_->Stage(name, text);
    }
    std::error_code Rename(const std::string& from, const std::string& to) override {
        return Dies() ? Killed() : disk_->Rename(from, to);
    }
    std::error_code Remove(const std::string& name) override { return Dies() ? Killed() : disk_->Remove(name); }
    std::vector<std::string> List() override { return disk_->List(); }
    bool MoveAside(const std::string& name) override { return !Dies() && disk_->MoveAside(name); }

private:
    bool Dies() {
        if (dead_) return true;
        if (++changes_ != killAt_) return false;
        dead_ = true;
        return true;
    }
    std::error_code Killed() { return std::make_error_code(std::errc::interrupted); }
    std::error_code Torn(const std::string& temp, const std::string& text) {
        if (changes_ == killAt_) disk_->Stage(temp, text.substr(0, text.size() / 2));
        return Killed();
    }

    std::unique_ptr<SaveStore> disk_;
    long killAt_;
    long& changes_;
    bool dead_ = false;
};

class KilledAtEveryWriteTest : public BattleTest {
protected:
    static constexpr const char* kFirst = "run-first";
    static constexpr const char* kNext = "run-next";

    void SetUp() override {
        BattleTest::SetUp();
        engine::Files::SetSyncToDisk(false);  // a kill, not a power cut: the syncs only cost time
    }
    void TearDown() override {
        SaveFiles::UseStore(nullptr);
        SaveFiles::Close();
        engine::Files::SetSyncToDisk(true);
        BattleTest::TearDown();
    }

    // The game as it starts: the saves read from the folder, the test catalogue loaded.
    void StartGame() {
        GameManager::ResetForTests();
        LoadContentBalanceRows();
        auto& gm = GameManager::Instance();
        gm.LoadItem();
        gm.BulletData = std::make_shared<BulletDataModel>();
        for (const char* key : {"Item/TestBullet", "Item/TestCountdownBullet"})
            gm.BulletData->OriginNormalBullet.push_back(LoadTemplate<BulletBase>(key));
        gm.Config = UserData::GetConfig();
        gm.Config.LearnGame = 1;
        gm.GameProcess = UserData::GetProcess();
        gm.Collection = UserData::GetCollection();
        gm.BattleSave = UserData::GetBattleSave();
    }

    static PlayingRecordModel NewRun(const std::string& id) {
        PlayingRecordModel run = TestRunRecord();
        run.RecordID = id;
        return run;
    }

    static RunOutcome Play(const PlayingRecordModel& record, int fights) {
        RunOptions options;
        options.seed = 21;
        options.rounds = fights;
        options.maxThinkSeconds = 0.3f;
        options.record = record;
        return PlayRun(options);
    }

    struct Script {
        RunOutcome first, next;
        bool played = false;
    };
    // The player's evening: the run set-up saves a run, which plays to its result; then the next
    // one is set up and played into its second wave. Stops once a kill has struck, since nothing
    // after it reaches the disk.
    Script PlayEvening(const std::function<bool()>& killed, int nextFights) {
        Script s;
        StartGame();
        UserData::SaveNewRun(NewRun(kFirst), GameManager::Instance().GameProcess);
        if (killed()) return s;
        s.first = Play(UserData::GetPlayingRecord(), -1);
        if (killed()) return s;
        UserData::SaveNewRun(NewRun(kNext), GameManager::Instance().GameProcess);
        if (killed()) return s;
        s.next = Play(UserData::GetPlayingRecord(), nextFights);
        s.played = true;
        return s;
    }

};

TEST_F(KilledAtEveryWriteTest, NoKillLosesOrDuplicatesAnythingAndARunningRunResumesAsItWouldHavePlayed) {
    const auto root = TempDir() / "evenings";
    auto useFolder = [&](const std::string& name) {
        engine::Paths::SetSaveFolder(root / name);
        SaveFiles::Close();
    };

    // The uninterrupted evening, counting its writes.
    long changes = 0;
    SaveFiles::UseStore([&](const std::string& folder) {
        return std::make_unique<KilledStore>(MakeDiskSaveStore(folder), -1, changes);
    });
    useFolder("whole");
    // The next run stops in its second wave: its wave 0 fights, then one more.
    Script probe = PlayEvening([] { return false; }, 1000);
    ASSERT_EQ(probe.first.Outcome, "victory");
    const int nextFights = FightsBeforeWave(probe.next, 1) + 1;
    changes = 0;
    useFolder("counted");
    const Script whole = PlayEvening([] { return false; }, nextFights);
    const long writes = changes;
    ASSERT_EQ(whole.first.Outcome, "victory");
    ASSERT_TRUE(whole.next.SavedAtWave.count(1)) << "the next run reaches its second wave";
    const int paid = whole.first.Reward;
    ASSERT_GT(paid, 1);
    ASSERT_GT(writes, 20);
    RecordProperty("writes", static_cast<int>(writes));

    // The sanitizers play several times slower: there every tenth write, and the last ones (the
    // next run's wave save); the dev build stops at every write.
#if defined(__SANITIZE_ADDRESS__)
    const long step = 10, tail = 6;
#else
    const long step = 1, tail = 0;
#endif
    int resumedFirst = 0, resumedNext = 0, keptAndPaid = 0;
    for (long killAt = 1; killAt <= writes; ++killAt) {
        if (killAt % step != 1 % step && killAt <= writes - tail) continue;
        SCOPED_TRACE("killed at write " + std::to_string(killAt) + " of " + std::to_string(writes));
        changes = 0;
        SaveFiles::UseStore([&, killAt](const std::string& folder) {
            return std::make_unique<KilledStore>(MakeDiskSaveStore(folder), killAt, changes);
        });
        const std::string folder = "killed-" + std::to_string(killAt);
        useFolder(folder);
        PlayEvening([&] { return changes >= killAt; }, nextFights);
        TakeErrors();  // the dying game's failed saves

        // The next start, on the plain disk.
        SaveFiles::UseStore(nullptr);
        SaveFiles::Close();
        StartGame();
        const auto saves = root / folder / "Processes";
        for (const auto& entry : std::filesystem::directory_iterator(saves)) {
            const std::string name = entry.path().filename().string();
            EXPECT_EQ(name.find(".broken-"), std::string::npos) << name << " did not read";
            EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name << " was left behind";
            EXPECT_EQ(name.find(".txn-"), std::string::npos) << name << " was left behind";
        }
        EXPECT_FALSE(std::filesystem::exists(saves / SaveFiles::CommitFile));
        // Every save file reads whole, by the strict reader.
        auto reads = [&](const char* file, auto parse) {
            auto text = engine::Files::ReadText(saves / file);
            if (!text) return;  // not written yet
            EXPECT_NO_THROW(parse(*text)) << file;
        };
        reads("main1.mm", [](const std::string& t) { FileHelper::DeserializeObject<PlayingRecordModel>(t); });
        reads("main2.mm", [](const std::string& t) { FileHelper::DeserializeObject<ConfigModel>(t); });
        reads("main3.mm", [](const std::string& t) { FileHelper::DeserializeObject<GameProcessModel>(t); });
        reads("main4.mm", [](const std::string& t) { FileHelper::DeserializeObject<CollectionModel>(t); });
        reads("main5.mm", [](const std::string& t) { FileHelper::DeserializeObject<BattleSaveModel>(t); });

        auto& gm = GameManager::Instance();
        const auto& kept = gm.BattleSave.Records;
        const auto keptFirst = std::count_if(kept.begin(), kept.end(), [](const auto& r) { return r.RecordID == kFirst; });
        EXPECT_LE(keptFirst, 1) << "a run is kept at most once";
        EXPECT_TRUE(gm.GameProcess.GameCrystal == 0 || gm.GameProcess.GameCrystal == paid)
            << "crystals " << gm.GameProcess.GameCrystal << ", the run pays " << paid;
        // The run's end is one change: kept and paid together, or neither.
        EXPECT_EQ(keptFirst == 1, gm.GameProcess.GameCrystal == paid);
        if (keptFirst == 1) ++keptAndPaid;

        const PlayingRecordModel record = UserData::GetPlayingRecord();
        if (!record.GameRunning) {
            // Not begun, or between runs.
            if (record.RecordID == kFirst) { EXPECT_EQ(keptFirst, 0); }
            if (record.RecordID == kNext) { EXPECT_EQ(gm.GameProcess.GameCrystal, paid); }
            continue;
        }
        const int wave = record.BattleProcess.CurrentWaveIndex;
        if (record.RecordID == kFirst) {
            ASSERT_EQ(keptFirst, 0) << "a kept run does not run again";
            const RunOutcome resumed = Play(record, -1);
            EXPECT_EQ(resumed.Outcome, whole.first.Outcome);
            EXPECT_EQ(resumed.Reward, whole.first.Reward);
            const auto [lines, figures] = TraceFromWave(whole.first, wave);
            EXPECT_EQ(resumed.Trace, lines);
            EXPECT_EQ(resumed.Figures, figures);
            EXPECT_EQ(GameManager::Instance().GameProcess.GameCrystal, paid) << "paid once, at the resumed end";
            const auto& after = GameManager::Instance().BattleSave.Records;
            EXPECT_EQ(std::count_if(after.begin(), after.end(), [](const auto& r) { return r.RecordID == kFirst; }), 1);
            ++resumedFirst;
        } else {
            ASSERT_EQ(record.RecordID, kNext);
            EXPECT_EQ(gm.GameProcess.GameCrystal, paid) << "the next run starts after the first was paid";
            const RunOutcome resumed = Play(record, nextFights - FightsBeforeWave(whole.next, wave));
            const auto [lines, figures] = TraceFromWave(whole.next, wave);
            EXPECT_EQ(resumed.Trace, lines);
            EXPECT_EQ(resumed.Figures, figures);
            ++resumedNext;
        }
    }
    // The sweep met every kind of start again.
    EXPECT_GT(resumedFirst, 0);
    EXPECT_GT(resumedNext, 0);
    EXPECT_GT(keptAndPaid, 0);
}

}  // namespace
