// The run records screen, opened from the main menu and played by pointer: rows in their order,
// keeping and releasing runs within the limit of five, and the chosen run in detail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/UI/BulletInfoScript.h"
#include "Buff/EventBuff/NamedEventBuffs.h"
#include "Common/Global.h"
#include "Core/GameManager.h"
#include "Data/Local.h"
#include "Data/UserData.h"
#include "Menu/BattleSaveManager.h"
#include "Menu/MainMenuManager.h"
#include "Model/Item/BulletBase.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "support/BattleScene.h"

namespace {

// Builds saved runs by hand, opens the run records screen on them and checks the rows, the keep
// limit and the detail against what was saved. The records pass through the real save: OpenRecords
// writes them, resets the game manager, loads the main scene and clicks the menu's button. It also
// fills the menu and screen references that the row helpers and tests read, so it has to run
// before them. Rows are looked up by ID, because keeping or releasing a run rebuilds the list.
BattleSingleSaveModel Record(const std::string& id, const std::string& date, bool kept) {
    BattleSingleSaveModel r;
    r.RecordID = id;
    r.SaveDate = date;
    r.Collectioned = kept;
    r.playingRecord.RecordID = id;
    r.playingRecord.CurrentPlayerKey = "Judge";
    r.playingRecord.Level = 3;
    return r;
}

class RunRecordsTest : public BattleSceneTest {
protected:
    BattleSaveManager& OpenRecords(std::vector<BattleSingleSaveModel> records) {
        BattleSaveModel saves;
        saves.Records = std::move(records);
        UserData::SaveBattleSave(saves);
        // The reset comes after the save and before the scene, so the game starts from the saved
        // records. It also drops whatever a test set only in memory.
        GameManager::ResetForTests();
        EXPECT_TRUE(app().scenes().LoadScene(Global::Scene_Main));
        app().RunFrames(10);
        menu_ = engine::FindObjectOfType<MainMenuManager>();
        EXPECT_TRUE(menu_);
        Click(menu_->btnBattleSave.get());
        app().RunFrames(20);
        screen_ = engine::FindObjectOfType<BattleSaveManager>();
        // ASSERT macros work only in functions returning void, so this helper checks with EXPECT.
        EXPECT_TRUE(screen_) << "the run records button opens the screen";
        return *screen_;
    }
    std::vector<std::string> RowIds() {
        std::vector<std::string> out;
        for (const auto& row : screen_->records) out.push_back(row->Model.RecordID);
        return out;
    }
    // The pointer holds only until the rows are next rebuilt, so ask again after keeping or
    // releasing a run.
    BattleSaveShowScript* Row(const std::string& id) {
        for (const auto& row : screen_->records)
            if (row->Model.RecordID == id) return row.get();
        return nullptr;
    }
    template <class Tile>
    std::vector<Tile*> Tiles(engine::GameObject* container) {
        std::vector<Tile*> out;
        // A destroyed child can stay in the list until the frame ends. Skipping those keeps tiles
        // of an earlier detail out of the count, and children without the wanted component are
        // passed over too.
        for (engine::Transform* child : container->transform()->children())
            if (!child->gameObject()->IsDestroyPending())
                if (auto* tile = child->gameObject()->GetComponent<Tile>()) out.push_back(tile);
        return out;
    }
    // Visibility counts the parents as well, so a widget under a hidden panel is not shown. Null
    // counts as not shown.
    static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

    // These references turn false once their object is destroyed, which is how a test can see that
    // the screen has closed.
    engine::Ref<MainMenuManager> menu_;
    engine::Ref<BattleSaveManager> screen_;
};

TEST_F(RunRecordsTest, KeptRunsComeFirstNewestFirstAndTheFirstRowIsShownInDetail) {
    BattleSaveManager& screen = OpenRecords({Record("a", "2026/11/02 10:00:00", false), Record("b", "2026/12/01 09:00:00", true),
                                             Record("c", "2026/12/05 09:00:00", false), Record("d", "2026/10/01 09:00:00", true),
                                             Record("e", "2026/12/05 09:00:00", false), Record("f", "2026/12", false)});
    // The kept runs b and d lead although c and e are newer. Among the rest, c and e share a date
    // and keep their saved order, and the short date of f falls between them and a, as it does
    // when dates are compared as text.
    EXPECT_EQ(RowIds(), (std::vector<std::string>{"b", "d", "c", "e", "f", "a"})) << "equal dates keep their order";
    BattleSaveShowScript* first = screen.records.front().get();
    EXPECT_TRUE(first->Selected);
    EXPECT_TRUE(Shown(first->selectBorder.get()));
    EXPECT_TRUE(Shown(first->btnCancel.get())) << "a kept run offers to stop keeping it";
    EXPECT_FALSE(Shown(first->btnCollection.get()));
    // Two of the six runs, b and d, are kept, out of a limit of five.
    EXPECT_EQ(first->collectionNumTxt->text, "(2/5)");
    EXPECT_TRUE(Shown(screen.detail.lvlText.get()));
    // The detail drops the century and the time: "2026/12/01 09:00:00" becomes "26/12/01".
    EXPECT_EQ(screen.detail.dateText->text, "26/12/01");
    EXPECT_EQ(Row("f")->dateTxt->text, "") << "a date too short shows nothing";

    ClickAtMiddle(Row("a"));
    EXPECT_TRUE(Row("a")->Selected);
    EXPECT_FALSE(first->Selected);
    EXPECT_FALSE(Shown(first->selectBorder.get()));
    // Run b is still kept, but its buttons belong to the chosen row only and go away with the
    // selection.
    EXPECT_FALSE(Shown(first->btnCancel.get()));
    EXPECT_TRUE(Shown(Row("a")->btnCollection.get()));
    EXPECT_EQ(screen.detail.dateText->text, "26/11/02");
}

TEST_F(RunRecordsTest, NoRecordsShowNoRowAndNoDetail) {
    BattleSaveManager& screen = OpenRecords({});
    EXPECT_TRUE(screen.records.empty());
    EXPECT_FALSE(Shown(screen.detail.playerIcon.get()));
    EXPECT_FALSE(Shown(screen.detail.lvlText.get()));
}

TEST_F(RunRecordsTest, KeepingStopsAtFiveAndReleasingOneOpensItAgain) {
    std::vector<BattleSingleSaveModel> records;
    // The kept runs are dated from 2026/12/01 for kept0 to 2026/12/05 for kept4. They fill saved
    // positions 0 to 4 and the loose run takes position 5, which the checks on the save rely on.
    for (int i = 0; i < 5; ++i) records.push_back(Record("kept" + std::to_string(i), "2026/12/0" + std::to_string(i + 1) + " 10:00:00", true));
    records.push_back(Record("loose", "2026/12/09 10:00:00", false));
    OpenRecords(records);
    ClickAtMiddle(Row("loose"));
    BattleSaveShowScript* loose = Row("loose");
    ASSERT_TRUE(Shown(loose->btnCollection.get()));
    EXPECT_FALSE(loose->btnCollection->interactable);
    EXPECT_EQ(loose->collectionTxt->text, Local::GetUILocal("BattleSave_Full"));
    for (const auto& row : screen_->records) EXPECT_EQ(row->collectionNumTxt->text, "(5/5)");
    // The button is visible but disabled, so the click is tried anyway and the save is checked for
    // any change.
    ClickAtMiddle(loose->btnCollection.get());
    EXPECT_FALSE(UserData::GetBattleSave().Records.back().Collectioned) << "a disabled keep button keeps nothing";

    ClickAtMiddle(Row("kept4"));
    ClickAtMiddle(Row("kept4")->btnCancel.get());
    EXPECT_FALSE(UserData::GetBattleSave().Records[4].Collectioned) << "releasing is saved at once";
    EXPECT_TRUE(Row("kept4")->Selected) << "the released run stays chosen after the rebuild";
    // With kept4 released, kept3 of 2026/12/04 is the newest run still kept.
    EXPECT_EQ(RowIds().front(), "kept3");
    // The release rebuilt the rows, so the earlier pointer must be replaced before it is used.
    loose = Row("loose");
    EXPECT_TRUE(loose->btnCollection->interactable);
    // The row has to be chosen first, since its keep button shows only while it is selected.
    ClickAtMiddle(loose);
    ClickAtMiddle(loose->btnCollection.get());
    EXPECT_TRUE(UserData::GetBattleSave().Records[5].Collectioned);
    EXPECT_EQ(RowIds().front(), "loose") << "the newest kept run moves to the top";
    EXPECT_TRUE(Row("loose")->Selected);
}

TEST_F(RunRecordsTest, TheDetailShowsTheRunsBulletsAsTheyEndedAndLeavesOutWhatTheContentLacks) {
    // Templates are made for three of the four event buffs the run will list. The fourth,
    // NoSuchBuff, gets none and stands for content that is gone.
    for (const char* key : {"HolyHall", "TimeGate", "Invasion"}) {
        auto* tpl = engine::Resources::NewTemplate(Global::Path_TalentBuff + "/" + key, key);
        if (std::string(key) == "HolyHall") tpl->AddComponent<HolyHallEventBuffScript>();
        if (std::string(key) == "TimeGate") tpl->AddComponent<TimeGateEventScript>();
        if (std::string(key) == "Invasion") tpl->AddComponent<InvasionEventBuffScript>();
    }
    BattleSingleSaveModel run = Record("r", "2026/12/03 10:00:00", false);
    BulletModel fire;
    fire.BulletKey = "FireBullet";
    fire.BulletDamage = 23;
    fire.UpgradeLevel = 1;
    // The final 3 is the stack count that the bullet's card is expected to show.
    fire.EnchantList = {{"Luck", 0, 0, 0, 3}};
    BulletModel gone;
    gone.BulletKey = "NoSuchBullet";
    run.playingRecord.Bullets = {fire, gone};
    run.playingRecord.RemainsList = {{"NoSuchSeal"}};
    for (const char* key : {"HolyHall", "TimeGate", "Invasion", "NoSuchBuff"}) {
        EventBuffModel buff;
        buff.BuffKey = key;
        run.playingRecord.EventBuffs.push_back(buff);
    }
    // This total is above 4294967295, the largest unsigned 32-bit number, so it shows correctly
    // only if it stays 64 bits wide from the save to the text.
    run.playingRecord.TotalDmg = 5000000000LL;
    run.playingRecord.TotalKilled = 77;
    GameManager::Instance().Collection.ItemNames = {"FireBullet"};
    // OpenRecords resets the game manager, so the collection must be saved beforehand or the
    // change in memory would be lost.
    UserData::SaveCollection(GameManager::Instance().Collection);
    BattleSaveManager& screen = OpenRecords({run});

    EXPECT_EQ(screen.detail.DmgNumText->text, "5000000000");
    EXPECT_EQ(screen.detail.killNumText->text, "77");
    auto bullets = Tiles<BulletCollectionShowScript>(screen.detail.bulletContainer.get());
    // Two bullets were saved, but the one with the unknown key gets no tile.
    ASSERT_EQ(bullets.size(), 1u);
    EXPECT_TRUE(Shown(bullets[0]->upgradeIcon.get()));
    EXPECT_TRUE(Tiles<SealCollectionShowScript>(screen.detail.SealContainer.get()).empty());
    auto events = Tiles<EventShowScript>(screen.detail.EventContainer.get());
    ASSERT_EQ(events.size(), 1u) << "the time gate's and the invasion's buffs belong to their run";
    EXPECT_TRUE(dynamic_cast<HolyHallEventBuffScript*>(events[0]->EventBuff.get()));

    HoverAtMiddle(bullets[0]);
    BulletInfoScript* card = screen.detail.cards.bulletInfo.get();
    ASSERT_TRUE(card) << "a bullet of the run shows its card";
    EXPECT_EQ(card->Bullet->CurrentDamage, 23) << "with the damage it ended with";
    EXPECT_EQ(card->Bullet->UpgradeLevel, 1);
    ASSERT_EQ(card->EnchantDatas.size(), 1u);
    EXPECT_EQ(card->EnchantDatas[0].Stack, 3);
    // The card opens to the left of its tile.
    EXPECT_LT(card->transform()->position().x, bullets[0]->transform()->position().x);
    HoverAtMiddle(events[0]);
    EXPECT_TRUE(screen.detail.cards.info) << "an event buff shows its card";
    // Pointing at nothing must take the card away again.
    HoverAtMiddle(nullptr);
    EXPECT_FALSE(screen.detail.cards.info);
}

TEST_F(RunRecordsTest, BackGivesTheMenuItsButtonsAgain) {
    BattleSaveManager& screen = OpenRecords({Record("a", "2026/11/02 10:00:00", false)});
    // The menu stays busy for as long as the records screen is open over it.
    EXPECT_TRUE(menu_->processing);
    ClickAtMiddle(screen.btnBack.get());
    app().RunFrames(12);
    // The screen reference reads false once its object is destroyed, so the plain reference taken
    // above must not be used from here on.
    EXPECT_FALSE(screen_);
    EXPECT_FALSE(menu_->processing);
}

}  // namespace
