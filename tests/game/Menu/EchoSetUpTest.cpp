// The Echo-mode set-up, opened from the shipped mode choice and played by pointer: the recorded
// runs in order, the chosen one's picture and best wave, its details, and the Echo run Start writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Buff/EventBuff/NamedEventBuffs.h"
#include "Common/Global.h"
#include "Core/GameManager.h"
#include "Data/Local.h"
#include "Data/UserData.h"
#include "Model/ContentTable.h"
#include "Menu/MainSceneManager.h"
#include "Menu/SelectEchoScript.h"
#include "Menu/SelectModeScript.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "support/BattleScene.h"

namespace {

// Seeds a save, walks from the main scene through the mode choice into the Echo set-up, and checks
// the run list, the picture, the detail panel and the run that Start writes. RecordedRun makes a
// small saved run that each test extends before OpenSetUp stores it and drives the menus.
// OpenSetUp leaves the screen in setUp_, which the other helpers read, so it has to run first.
// CatchReports then replaces the screen's way out with a list, so a test can press Start or Back
// and still inspect the same set-up.
BattleSingleSaveModel RecordedRun(const std::string& id, const std::string& date, bool kept, const std::string& player) {
    BattleSingleSaveModel r;
    r.RecordID = id;
    r.SaveDate = date;
    r.Collectioned = kept;
    r.UnlimitWave = -1;
    PlayingRecordModel& p = r.playingRecord;
    p.RecordID = id;
    p.CurrentPlayerKey = player;
    p.CurrentModeKey = "NormalMode";
    p.Level = 9;
    return r;
}

// gtest builds a new fixture for each test, so main_, setUp_ and reports_ start empty every time.
class EchoSetUpTest : public BattleSceneTest {
protected:
    // The main scene of a player whose roster reached Normal level 8, through Start and the mode choice.
    SelectEchoScript& OpenSetUp(std::vector<BattleSingleSaveModel> runs) {
        GameProcessModel process = UserData::getDefaultGameProcess();
        process.CheckTalent14_15 = 1;
        // The EchoOpen check below needs a roster that has come far enough, so every mode of every
        // character is raised to level 8 and not just one.
        for (PlayerRecordModel& record : process.PlayerRecords)
            for (PlayerModeUnlockModel& unlock : record.UnlockRecords) unlock.CurrentModeLevel = 8;
        // Both saves are written before the manager is reset and the main scene loads, so the
        // menus start from this data and not from what an earlier test left in memory.
        UserData::SaveProcess(process);
        BattleSaveModel saves;
        saves.Records = std::move(runs);
        UserData::SaveBattleSave(saves);
        GameManager::ResetForTests();
        EXPECT_TRUE(app().scenes().LoadScene(Global::Scene_Main));
        app().RunFrames(10);
        main_ = engine::FindObjectOfType<MainSceneManager>();
        // The main scene is asked for the mode choice directly; from there on the way into Echo is
        // a pointer click.
        main_->ActionResult(MainMenuStatusEnum::SelectMode);
        app().RunFrames(40);
        auto* modes = engine::FindObjectOfType<SelectModeScript>();
        EXPECT_TRUE(modes && modes->EchoOpen());
        Click(modes->btnMode2.get());
        app().RunFrames(30);
        // A search by type can also return a set-up that is already being destroyed. Those are
        // passed over, so the tests hold the live one.
        for (SelectEchoScript* s : engine::FindObjectsOfType<SelectEchoScript>())
            if (!s->gameObject()->IsDestroyPending()) setUp_ = s;
        EXPECT_TRUE(setUp_) << "Echo in the mode choice opens the Echo set-up";
        // The set-up is handed over when canOperate is set, so that a test's first click does not
        // fall into its opening phase.
        app().RunUntil([this] { return setUp_ && setUp_->canOperate; }, 3);
        return *setUp_;
    }
    // The set-up's reports are counted instead of switching screens.
    void CatchReports() {
        // The callback belongs to the current set-up object, so this must follow OpenSetUp. The
        // codes are kept in order, which lets one comparison check both how many reports came and
        // which.
        setUp_->FinishAction = [this](MainMenuStatusEnum code) { reports_.push_back(code); };
    }
    // The ids are read off the built rows, not off the save, so the result is the order the screen
    // itself made.
    std::vector<std::string> RowIds() {
        std::vector<std::string> out;
        for (const auto& row : setUp_->records) out.push_back(row->Model.RecordID);
        return out;
    }
    // Null counts as not shown, and activeInHierarchy is also false when a parent is inactive, so
    // a part inside a hidden panel reads as hidden.
    static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static bool Shown(const engine::GameObject* obj) { return obj && obj->activeInHierarchy(); }

    engine::Ref<MainSceneManager> main_;
    engine::Ref<SelectEchoScript> setUp_;
    std::vector<MainMenuStatusEnum> reports_;
};

TEST_F(EchoSetUpTest, KeptRunsComeFirstTheFirstIsChosenAndItsBestWaveIsShownFromZero) {
    SelectEchoScript& setUp = OpenSetUp({RecordedRun("old", "2026/10/01 10:00:00", false, "Mage"),
                                         RecordedRun("kept", "2026/09/01 10:00:00", true, "Judge"),
                                         RecordedRun("new", "2026/12/01 10:00:00", false, "LittleMagician")});
    // The kept run leads although its September date is the oldest. The other two follow from
    // newest to oldest, December before October.
    EXPECT_EQ(RowIds(), (std::vector<std::string>{"kept", "new", "old"}));
    ASSERT_TRUE(setUp.selectedRecord);
    EXPECT_EQ(setUp.selectedRecord->Model.RecordID, "kept");
    EXPECT_EQ(setUp.avator->sprite, setUp.JudgeAvatar);
    EXPECT_EQ(setUp.recordText->text, FillInfo(Local::GetUILocal("EchoModeRecord"), {"0"})) << "a best wave of -1 reads 0";
    EXPECT_FALSE(Shown(setUp.records.front()->btnCollection.get())) << "no keeping on this screen";
    // The detail button moves to the height of the chosen row; the check after the next click
    // shows it following the choice from row 0 to row 2.
    EXPECT_NEAR(setUp.btnShowDetail->transform()->position().y, setUp.records.front()->transform()->position().y, 0.01);

    ClickAtMiddle(setUp.records[2].get());
    EXPECT_EQ(setUp.selectedRecord->Model.RecordID, "old");
    // Choosing another row must clear the earlier one, both its flag and its border, or two rows
    // would look chosen at once.
    EXPECT_FALSE(setUp.records[0]->Selected);
    EXPECT_FALSE(Shown(setUp.records[0]->selectBorder.get()));
    EXPECT_EQ(setUp.avator->sprite, setUp.MageAvatar);
    EXPECT_NEAR(setUp.btnShowDetail->transform()->position().y, setUp.records[2]->transform()->position().y, 0.01);
}

TEST_F(EchoSetUpTest, TheRunsSkinGivesItsPictureAndAnUnknownSkinTheCharactersOwn) {
    // The December date puts the skinned run in row 0, where it is chosen without a click. The run
    // with the unknown skin lands in row 1.
    BattleSingleSaveModel skinned = RecordedRun("a", "2026/12/01 10:00:00", false, "LittleMagician");
    skinned.playingRecord.PlayerSkinName = "Moonlight";
    BattleSingleSaveModel other = RecordedRun("b", "2026/11/01 10:00:00", false, "Judge");
    other.playingRecord.PlayerSkinName = "NoSuchSkin";
    SelectEchoScript& setUp = OpenSetUp({skinned, other});
    // The lookup proves that the skin exists in the content, so a failure of the sprite check
    // below points at the set-up and not at missing data.
    SkinModel* skin = GameManager::Instance().GetSkinBySkinName("Moonlight");
    ASSERT_TRUE(skin);
    EXPECT_EQ(setUp.avator->sprite, "LittleMagician_Moonlight_avatarBig");
    ClickAtMiddle(setUp.records[1].get());
    EXPECT_EQ(setUp.avator->sprite, setUp.JudgeAvatar);
}

TEST_F(EchoSetUpTest, StartWritesTheEchoRunFromTheChosenRunOnceAndReportsIt) {
    BattleSingleSaveModel run = RecordedRun("source", "2026/12/01 10:00:00", true, "Judge");
    // This is a reference into run, and the braces at OpenSetUp copy run, so kept can still serve
    // as the expected value after the screen has used the save.
    PlayingRecordModel& kept = run.playingRecord;
    kept.PlayerSkinName = "Moonlight";
    kept.CurrentWeaponKey = "Gun2";
    // Hp and HpMax differ on purpose: 12 of 140 in the source must become 140 in the new run,
    // which shows that the value comes from the maximum.
    kept.PlayerStatus.HpMax = 140;
    kept.PlayerStatus.Hp = 12;
    kept.PlayerStatus.DeleteTimes = 5;
    kept.PlayerStatus.BulletChangeEnergy = 4;
    kept.BlacksmithLv = 3;
    kept.BlacksmithProgress = 9;
    kept.Bullets.resize(2);
    kept.Bullets[0].BulletKey = "FireBullet";
    kept.RemainsList = {{"Whetstone"}};
    kept.CurrentCarpet.CarpetKey = "SomeCarpet";
    kept.Pets.resize(1);
    kept.SlotBuffs.resize(1);
    kept.BanBools = {"FireRing"};
    kept.BEUsedList = {"Chest"};
    kept.UsableItems.resize(1);
    kept.EventBuffs.resize(1);
    kept.UnlimitBuffs.resize(1);
    kept.HugeUnitList.resize(1);
    // Progress, totals, seed and the running flag get values other than their fresh ones, so the
    // checks below can tell a reset from a field that was never set.
    kept.BattleProcess.CurrentWaveIndex = 14;
    kept.TotalDmg = 9999;
    kept.TotalKilled = 300;
    kept.ModeSeed = 77;
    kept.GameRunning = true;
    SelectEchoScript& setUp = OpenSetUp({run});
    CatchReports();
    ClickAtMiddle(setUp.btnStart.get());
    ClickAtMiddle(setUp.btnStart.get());
    app().RunFrames(30);
    EXPECT_EQ(reports_, (std::vector<MainMenuStatusEnum>{MainMenuStatusEnum::StartNewEcho})) << "pressed twice, reported once";

    const PlayingRecordModel echo = UserData::GetPlayingRecord();
    // The new run gets a 36-character id of its own; the tie to the source is kept in
    // CopyFromRecordID.
    EXPECT_EQ(echo.RecordID.size(), 36u);
    EXPECT_NE(echo.RecordID, "source");
    EXPECT_EQ(echo.CopyFromRecordID, "source");
    EXPECT_EQ(echo.CurrentModeKey, "EchoMode");
    EXPECT_EQ(echo.Level, 1);
    EXPECT_EQ(echo.ModeSeed, 0);
    EXPECT_FALSE(echo.GameRunning);
    EXPECT_EQ(echo.CurrentPlayerKey, "Judge");
    EXPECT_EQ(echo.PlayerSkinName, "Moonlight");
    EXPECT_EQ(echo.CurrentWeaponKey, "Gun2");
    EXPECT_EQ(echo.PlayerStatus.Hp, 140) << "full hit points";
    // The run's own limits become the Echo defaults: HpMax 140, DeleteTimes 5 and
    // BulletChangeEnergy 4 each turn up in a Default field.
    EXPECT_EQ(echo.DefaultHp, 140);
    EXPECT_EQ(echo.DefaultDeleteTimes, 5);
    EXPECT_EQ(echo.DefaultExhangeEnergy, 4);
    EXPECT_EQ(echo.BlacksmithLv, 3);
    EXPECT_EQ(echo.BlacksmithProgress, 9);
    EXPECT_EQ(echo.Bullets, kept.Bullets);
    EXPECT_EQ(echo.RemainsList, kept.RemainsList);
    EXPECT_EQ(echo.CurrentCarpet.CarpetKey, "SomeCarpet");
    EXPECT_EQ(echo.Pets.size(), 1u);
    EXPECT_EQ(echo.SlotBuffs.size(), 1u);
    EXPECT_EQ(echo.BanBools, kept.BanBools);
    EXPECT_EQ(echo.BEUsedList, kept.BEUsedList);
    // The source holds one usable item, event buff, Echo buff and huge unit, so an empty list here
    // means it was dropped, unlike the pets and slot buffs above.
    EXPECT_TRUE(echo.UsableItems.empty());
    EXPECT_TRUE(echo.EventBuffs.empty()) << "no event buff of the run is taken over";
    EXPECT_TRUE(echo.UnlimitBuffs.empty());
    EXPECT_TRUE(echo.HugeUnitList.empty());
    EXPECT_EQ(echo.BattleProcess.CurrentWaveIndex, 0);
    EXPECT_EQ(echo.TotalDmg, 0);
    EXPECT_EQ(echo.TotalKilled, 0);
}

TEST_F(EchoSetUpTest, WithoutRunsStartDoesNothingAndBackStillLeads) {
    SelectEchoScript& setUp = OpenSetUp({});
    CatchReports();
    EXPECT_FALSE(Shown(setUp.btnShowDetail.get()));
    // The whole stored record is taken before the click, so a change to any field that its
    // equality compares would show.
    const PlayingRecordModel before = UserData::GetPlayingRecord();
    ClickAtMiddle(setUp.btnStart.get());
    EXPECT_TRUE(reports_.empty());
    EXPECT_EQ(UserData::GetPlayingRecord(), before);
    ClickAtMiddle(setUp.btnBack.get());
    app().RunFrames(20);
    EXPECT_EQ(reports_, (std::vector<MainMenuStatusEnum>{MainMenuStatusEnum::SelectMode}));
}

TEST_F(EchoSetUpTest, TheDetailPanelOpensAndClosesAndLeavesOutTheTimeGateAndInvasion) {
    for (const char* key : {"HolyHall", "TimeGate", "Invasion"}) {
        // The templates are registered under the talent-buff path before the screen opens, so the
        // panel can find a buff by its key. Each gets the script type that belongs to its key.
        auto* tpl = engine::Resources::NewTemplate(Global::Path_TalentBuff + "/" + key, key);
        if (std::string(key) == "HolyHall") tpl->AddComponent<HolyHallEventBuffScript>();
        if (std::string(key) == "TimeGate") tpl->AddComponent<TimeGateEventScript>();
        if (std::string(key) == "Invasion") tpl->AddComponent<InvasionEventBuffScript>();
    }
    BattleSingleSaveModel run = RecordedRun("r", "2026/1", false, "Mage");
    for (const char* key : {"HolyHall", "TimeGate", "Invasion"}) {
        EventBuffModel buff;
        buff.BuffKey = key;
        run.playingRecord.EventBuffs.push_back(buff);
    }
    SelectEchoScript& setUp = OpenSetUp({run});
    EXPECT_FALSE(Shown(setUp.detailBorder.get()));
    EXPECT_EQ(setUp.detail.EventContainer->transform()->children().size(), 0u) << "filled only while open";
    ClickAtMiddle(setUp.btnShowDetail.get());
    app().RunFrames(10);
    EXPECT_TRUE(setUp.showingDetail);
    EXPECT_TRUE(Shown(setUp.detailBorder.get()));
    EXPECT_FALSE(Shown(setUp.btnShowDetail.get()));
    EXPECT_EQ(setUp.detail.lvlText->text, "9");
    EXPECT_EQ(setUp.detail.dateText->text, "") << "a date too short shows nothing";
    // The run carries three event buffs, but the time gate and the invasion are left out, so
    // HolyHall is the single child.
    EXPECT_EQ(setUp.detail.EventContainer->transform()->children().size(), 1u);
    ClickAtMiddle(setUp.btnHideDetail.get());
    app().RunFrames(10);
    EXPECT_FALSE(setUp.showingDetail);
    EXPECT_FALSE(Shown(setUp.detailBorder.get()));
    EXPECT_TRUE(Shown(setUp.btnShowDetail.get()));
    // A run may be started with the panel open too.
    ClickAtMiddle(setUp.btnShowDetail.get());
    app().RunFrames(10);
    // Reports are caught from here on, just before Start is pressed with the panel open.
    CatchReports();
    ClickAtMiddle(setUp.btnStart.get());
    app().RunFrames(20);
    EXPECT_EQ(reports_, (std::vector<MainMenuStatusEnum>{MainMenuStatusEnum::StartNewEcho}));
}

}  // namespace
