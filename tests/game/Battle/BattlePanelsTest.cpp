/*
 * Plays the battle's panels through pointer clicks and key presses, then checks the time scale,
 * the battle's flags, the saved settings and which objects still exist. Each test starts from a
 * battle that SetUp has brought to the player's turn, opens a panel and lets it animate before
 * touching it. An open panel sets the time scale to 0, so waits run on unscaled time; a wait on
 * battle time would not end. Many waits are chosen to fall before or after an animation's end, so
 * shortening one can change what a test proves.
 */
#include <gtest/gtest.h>

#include "Battle/UI/BattleConfigScript.h"
#include "Battle/UI/LearnScript.h"
#include "Battle/UI/MenuServices.h"
#include "Battle/UI/ResultScripts.h"
#include "Core/GameManager.h"
#include "Data/Local.h"
#include "Data/UserData.h"
#include "Menu/CollectionManager.h"
#include "Menu/MainSceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/Battle/PointerClick.h"
#include "support/BattleFixture.h"

namespace {
// The settings panel, the tutorial and its tips on their shipped templates, over a started battle
// at speed 2 (time scale 1.4), driven by pointer clicks and keys as a player's arrive.
class BattlePanelsTest : public ShippedBattleTest {
protected:
    void SetUp() override {
        ShippedBattleTest::SetUp();
        BattleCoreSeam::SaveSpeedConfig(2);
        GameManager::Instance().Config.LearnGame = 1;
        StartBattle();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a battle
        // that never reached the player's turn.
        ASSERT_TRUE(RunToOperate());
        // The test reads the tutorial itself.
        pilot().SetEnabled(false);
    }
    // The opener outlives the test that sets it, and one test installs a lambda that refers to its
    // own local variable. Clearing it here also covers a test that stopped halfway, since gtest
    // still runs TearDown then.
    void TearDown() override {
        MenuServices::SetCollectionOpener(nullptr);
        ShippedBattleTest::TearDown();
    }
    BattleUIManager& hud() { return *BattleUIManager::Of(battle()); }
    // Opens the settings panel as the HUD's config button does; the close action counts its calls.
    BattleConfigScript& OpenConfig() {
        // The dialog flag goes up before the panel exists and comes down in the close action, so
        // tests can read runningDialog as "the HUD is locked".
        battle().ActiveDialog(true);
        hud().createBattleConfig([this] {
            ++closes_;
            battle().ActiveDialog(false);
        });
        // EXPECT is used because gtest's ASSERT macros return without a value, which does not
        // compile in a function that returns a reference.
        EXPECT_TRUE(hud().currentBattleConfig);
        RunRealSeconds(0.3);
        EXPECT_TRUE(hud().currentBattleConfig->Opened());
        return *hud().currentBattleConfig;
    }
    // Waits on the unscaled clock, which advances while the time scale is 0. At clock 12.0 a wait
    // of 0.3 ends at the first frame at or after 12.3, and the limit of 1.3 leaves a second to
    // spare.
    void RunRealSeconds(double seconds) {
        const double until = engine::Time::unscaledTimeAsDouble() + seconds;
        app().RunUntil([until] { return engine::Time::unscaledTimeAsDouble() >= until; }, seconds + 1);
    }
    // A null button fails the test here, but the ASSERT leaves only this helper; the calling test
    // goes on to its next line.
    void Click(engine::Component* button) {
        ASSERT_TRUE(button);
        ClickMiddleOf(button);
    }
    // Holds the key down for one frame and up for the next. Without the frame in between, the key
    // would be up again before the game had run once with it down.
    void ReleaseKey(engine::KeyCode key) {
        engine::Input::SetKey(key, true);
        app().RunFrames(1);
        engine::Input::SetKey(key, false);
        app().RunFrames(1);
    }
    // Reads the part's own active flag, not its parents', and counts a null part as not shown.
    static bool Shown(engine::Component* part) { return part && part->gameObject()->activeSelf(); }
    // Starts at 0 in each test because gtest builds a new fixture for each; a test that opens
    // several panels must reset it itself.
    int closes_ = 0;
};

TEST_F(BattlePanelsTest, TheSettingsPanelHoldsTheBattleStillUntilEscClosesIt) {
    BattleConfigScript& panel = OpenConfig();
    // Follows the object's life: it turns false once the panel is destroyed, which the plain
    // reference cannot tell.
    engine::Ref<BattleConfigScript> open(&panel);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
    const double battleTime = engine::Time::timeAsDouble();
    RunRealSeconds(0.5);
    EXPECT_EQ(engine::Time::timeAsDouble(), battleTime) << "nothing of the battle moves while the panel is open";

    ReleaseKey(engine::KeyCode::Escape);
    RunRealSeconds(0.2);
    EXPECT_EQ(closes_, 1);
    EXPECT_FALSE(battle().runningDialog);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.4f);
    // Must be read while the panel object still exists: 0.2 seconds after Esc the border has
    // folded to height 0, but the object is not yet gone.
    EXPECT_FLOAT_EQ(panel.border->transform()->localScale().y, 0.f);
    app().RunUntil([&] { return !open; }, 1);
    EXPECT_FALSE(open) << "the panel goes half a second after it shut";

    // The HUD's Esc opens it again, and the panel's own Esc closes that one.
    ReleaseKey(engine::KeyCode::Escape);
    // The HUD made this panel with its own close action, so closes_ does not count it; the dialog
    // flag and the time scale show that it shut.
    ASSERT_TRUE(hud().currentBattleConfig);
    EXPECT_TRUE(battle().runningDialog);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
    RunRealSeconds(0.3);
    ReleaseKey(engine::KeyCode::Escape);
    RunRealSeconds(0.2);
    EXPECT_FALSE(battle().runningDialog);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.4f);
}

TEST_F(BattlePanelsTest, EscDoesNothingWhileTheAbandonConfirmationOrTheCollectionBookIsOpen) {
    BattleConfigScript& panel = OpenConfig();
    Click(panel.btnLose.get());
    EXPECT_TRUE(panel.abandonConfirm->activeSelf());
    ReleaseKey(engine::KeyCode::Escape);
    RunRealSeconds(0.3);
    // The 0.3 seconds matter: a close needs some time to reach its action, so a count read
    // straight after the key could be 0 even if Esc had worked.
    EXPECT_EQ(closes_, 0);
    EXPECT_TRUE(panel.abandonConfirm->activeSelf());

    Click(panel.btnCancelAbandon.get());
    EXPECT_FALSE(panel.abandonConfirm->activeSelf());
    std::function<void()> closeBook;
    // Stands in for the book: it opens nothing and keeps the finish callback, so the panel counts
    // the book as open until the test calls closeBook.
    MenuServices::SetCollectionOpener([&](std::function<void()> finish) { closeBook = std::move(finish); });
    Click(panel.btnCollection.get());
    // Calling an empty std::function throws, so the test stops here if the button never reached
    // the opener.
    ASSERT_TRUE(closeBook);
    ReleaseKey(engine::KeyCode::Escape);
    RunRealSeconds(0.3);
    EXPECT_EQ(closes_, 0) << "the book is open over the panel";

    closeBook();
    ReleaseKey(engine::KeyCode::Escape);
    RunRealSeconds(0.3);
    EXPECT_EQ(closes_, 1);
}

// The book opens over the panel while the battle stands still, and gives the panel back when it closes.
TEST_F(BattlePanelsTest, TheCollectionBookOpensOverThePanelWhileTheBattleStandsStill) {
    BattleConfigScript& panel = OpenConfig();
    Click(panel.btnCollection.get());
    RunRealSeconds(0.4);
    auto* book = engine::FindObjectOfType<CollectionManager>();
    ASSERT_TRUE(book) << "the panel's collection button opens the book";
    EXPECT_EQ(engine::Time::timeScale(), 0) << "the battle stays still";
    // Alpha can reach 1 within the wait only if the fade ignores the time scale, which is 0 here.
    EXPECT_EQ(book->pages->GetComponent<engine::CanvasGroup>()->alpha, 1) << "the book opens on real time";
    for (const auto& page : book->playerPages)
        if (page->player == PlayerEnum::Judge) Click(page->btn.get());
    EXPECT_EQ(book->currentPlayer, PlayerEnum::Judge);
    Click(book->btnBack.get());
    RunRealSeconds(0.3);
    EXPECT_FALSE(engine::FindObjectOfType<CollectionManager>());
    EXPECT_FALSE(panel.processing) << "the panel answers again";
}

TEST_F(BattlePanelsTest, VolumeButtonsStepByOneWithinZeroToTenAndSaveTheSettings) {
    struct Case {
        const char* name;
        int sound, music;  // as saved before the panel opens
        bool musicButton, up;
        int soundAfter, musicAfter;
        bool downShown, upShown;  // of the row the button belongs to, after the press
    };
    // The clamp comes before the step: 14 becomes 10 and one press down gives 9; -3 becomes 0 and
    // one press up gives 1. A button is hidden only at its own end of the range, down at 0 and up
    // at 10.
    const Case cases[] = {
        {"sound up from 5", 5, 5, false, true, 6, 5, true, true},
        {"sound down from 1 hides its down button", 1, 5, false, false, 0, 5, false, true},
        {"music up from 9 hides its up button", 5, 9, true, true, 5, 10, true, false},
        {"a saved sound of 14 is clamped, then goes down", 14, 5, false, false, 9, 5, true, true},
        {"a saved music of -3 is clamped, then goes up", 5, -3, true, true, 5, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigModel& config = GameManager::Instance().Config;
        // Both values must be in place before OpenConfig, because the panel takes its starting
        // volumes from them.
        config.AudioConfig = c.sound;
        config.MusicConfig = c.music;
        closes_ = 0;
        BattleConfigScript& panel = OpenConfig();
        engine::Button* down = c.musicButton ? panel.btnMusicLeft.get() : panel.btnSoundLeft.get();
        engine::Button* up = c.musicButton ? panel.btnMusicRight.get() : panel.btnSoundRight.get();
        Click(c.up ? up : down);
        EXPECT_EQ(panel.txtSound->text, std::to_string(c.soundAfter));
        EXPECT_EQ(panel.txtMusic->text, std::to_string(c.musicAfter));
        EXPECT_EQ(Shown(down), c.downShown);
        EXPECT_EQ(Shown(up), c.upShown);
        // Read back from the save rather than from GameManager, so a change kept only in memory
        // would fail.
        const ConfigModel saved = UserData::GetConfig();
        EXPECT_EQ(saved.AudioConfig, c.soundAfter);
        EXPECT_EQ(saved.MusicConfig, c.musicAfter);
        Click(panel.btnContinue.get());
        // Long enough for the shut panel to be destroyed as well, so the next case does not open
        // its panel beside the old one.
        RunRealSeconds(0.8);
        EXPECT_EQ(closes_, 1);
    }
}

TEST_F(BattlePanelsTest, AbandoningShowsTheDefeatAndKeepsTheHudLocked) {
    BattleConfigScript& panel = OpenConfig();
    Click(panel.btnLose.get());
    Click(panel.btnConfirmAbandon.get());
    // The second press checks that a double click does not end the run twice; the single record
    // and single defeat screen below depend on it.
    Click(panel.btnConfirmAbandon.get());
    RunRealSeconds(0.3);
    EXPECT_EQ(closes_, 0) << "the run ends instead of the panel closing";
    // The close action is what clears this flag, and it has not run, so the HUD stays locked under
    // the result.
    EXPECT_TRUE(battle().runningDialog);
    EXPECT_EQ(battle().CurrentStep, Step::Result);
    ASSERT_TRUE(battle().LastResultShown);
    EXPECT_FALSE(battle().LastResultShown->IsWin);
    EXPECT_TRUE(dynamic_cast<FailResultScript*>(hud().currentResult.get())) << "one defeat screen";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.4f) << "the result screen plays on battle time";
    EXPECT_EQ(UserData::GetBattleSave().Records.size(), 1u) << "the run was recorded once";
}

// A run is saved from its second wave on: leaving before that warns that the run is lost, and
// only the warning's confirm leaves.
TEST_F(BattlePanelsTest, LeavingInTheFirstWaveWarnsThatTheRunIsLost) {
    ASSERT_FALSE(BattleCoreSeam::GetPlayingRecord().GameRunning) << "nothing saved in the first wave";
    BattleConfigScript& panel = OpenConfig();
    Click(panel.btnQuit.get());
    ASSERT_TRUE(panel.quitConfirm->activeSelf());
    const auto* info = panel.quitConfirm->transform()->Find("Box/Info")->gameObject()->GetComponent<engine::Text>();
    // Compared with the localised entry, not a literal, so the check holds in whichever language
    // is loaded.
    EXPECT_EQ(info->text, Local::GetUILocal("BattleMenu_QuitLosesRun"));
    ReleaseKey(engine::KeyCode::Escape);
    RunRealSeconds(0.5);
    EXPECT_EQ(closes_, 0) << "Esc leaves the warning and the panel as they are";
    Click(panel.btnCancelQuit.get());
    EXPECT_FALSE(panel.quitConfirm->activeSelf());
    RunRealSeconds(0.5);
    EXPECT_FALSE(engine::FindObjectOfType<MainSceneManager>()) << "a cancelled warning stays in the battle";

    Click(panel.btnQuit.get());
    Click(panel.btnConfirmQuit.get());
    RunRealSeconds(2);
    EXPECT_TRUE(engine::FindObjectOfType<MainSceneManager>());
}

TEST_F(BattlePanelsTest, LeavingASavedRunGoesToTheMainSceneAtOnce) {
    // Changes one field of the stored record and writes it back before the panel opens;
    // GameRunning is what lets the quit button skip the warning.
    PlayingRecordModel record = BattleCoreSeam::GetPlayingRecord();
    record.GameRunning = true;
    BattleCoreSeam::SetPlayingRecord(record);
    BattleConfigScript& panel = OpenConfig();
    Click(panel.btnQuit.get());
    EXPECT_FALSE(panel.quitConfirm->activeSelf());
    RunRealSeconds(2);
    EXPECT_TRUE(engine::FindObjectOfType<MainSceneManager>());
}

// A scene that does not exist is refused, so the caller stays where it is.
TEST_F(BattlePanelsTest, AJumpToASceneThatIsNotThereIsRefused) {
    EXPECT_FALSE(MenuServices::Jump("NoSuchScene", true, false));
}

TEST_F(BattlePanelsTest, TheTutorialTurnsItsSevenPagesAndMarksItselfSeen) {
    // Undoes the 1 from SetUp, so the 1 read below can only come from the tutorial opening.
    GameManager::Instance().Config.LearnGame = 0;
    int finished = 0;
    hud().OpenLearn([&] { ++finished; });
    ASSERT_TRUE(hud().currentLearn);
    LearnScript& book = *hud().currentLearn;
    EXPECT_EQ(UserData::GetConfig().LearnGame, 1) << "seen as soon as it opens";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
    Click(book.btnRight.get());
    EXPECT_EQ(book.index, 0) << "the pages are not live while they fade in";
    RunRealSeconds(0.4);
    EXPECT_EQ(book.order->text, "1/7");
    EXPECT_FALSE(book.btnLeft->interactable);

    Click(book.btnRight.get());
    Click(book.btnRight.get());
    EXPECT_EQ(book.index, 1) << "a click during a turn is ignored";
    // The index is 1 here. Each pass lets the running turn finish and then clicks once, so five
    // passes reach index 6, shown as "7/7" because the label counts from 1.
    for (int page = 2; page <= 6; ++page) {
        RunRealSeconds(0.3);
        Click(book.btnRight.get());
    }
    RunRealSeconds(0.3);
    EXPECT_EQ(book.order->text, "7/7");
    EXPECT_FALSE(book.btnRight->interactable);
    EXPECT_TRUE(book.btnLeft->interactable);
    // The container moves left by one split per page, so the last page rests at six splits; the
    // exact match needs the turn to have ended.
    EXPECT_FLOAT_EQ(book.container->transform()->localPosition().x, -book.split * 6);
    Click(book.btnLeft.get());
    RunRealSeconds(0.3);
    EXPECT_EQ(book.order->text, "6/7");
    EXPECT_TRUE(book.btnRight->interactable);

    Click(book.btnClose.get());
    RunRealSeconds(0.2);
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.4f);
}

TEST_F(BattlePanelsTest, ATipShowsItsPanelAtThePointOnceInTheLifeOfTheSave) {
    battle().ShowLearnSub(4, 300, 200);
    ASSERT_TRUE(hud().currentLearnTip);
    engine::Ref<LearnTipScript> tip = hud().currentLearnTip;
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
    // Tips are numbered from 1 and the lists from 0, so tip 4 is subs[3] and btnCloses[3], and no
    // other panel may be active.
    for (size_t i = 0; i < tip->subs.size(); ++i) EXPECT_EQ(tip->subs[i]->activeSelf(), i == 3) << i;
    const engine::Vector3 at = tip->subs[3]->transform()->position();
    EXPECT_FLOAT_EQ(at.x, 300);
    EXPECT_FLOAT_EQ(at.y, 200);

    app().RunFrames(2);
    Click(tip->btnCloses[3].get());
    app().RunFrames(1);
    EXPECT_FALSE(tip);
    EXPECT_EQ(hud().ShownLearnSub, -1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.4f);
    // Asking for the same tip again must neither create it nor stop the time, since no close
    // button would be there to start it again.
    battle().ShowLearnSub(4, 300, 200);
    EXPECT_FALSE(hud().currentLearnTip);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.4f);
}
TEST_F(BattlePanelsTest, TheFirstRunWaitsForTheTutorialAndTheNextRunDoesNot) {
    EndBattle();
    // Set in memory only. The tutorial saves 1 when it opens, and reloading the settings at the
    // end of the first pass carries that 1 into the second.
    GameManager::Instance().Config.LearnGame = 0;
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "first run" : "second run");
        StartBattle({.opening = true});
        pilot().SetEnabled(false);
        // With the tutorial open the battle cannot reach the player's turn, so the first pass
        // expects this wait to run out.
        EXPECT_EQ(RunToOperate(8), !first);
        EXPECT_EQ(static_cast<bool>(hud().currentLearn), first);
        if (first) {
            Click(hud().currentLearn->btnClose.get());
            EXPECT_TRUE(RunToOperate(8)) << "the first round comes once the book is closed";
        }
        EndBattle();
        // What the next start of the game reads.
        GameManager::Instance().Config = UserData::GetConfig();
    }
}
}  // namespace
