/*
 * Plays the victory, defeat and Echo result screens over a started battle and checks their
 * figures, timing, banners and buttons. Begin starts a level and gives the run its record id; a
 * test then opens a screen through the HUD or lets roundFinish end the battle. The screens reveal
 * their parts on game time and keep isOperating true until the opening is over, so tests wait in
 * game seconds before they click. Jumps to the main scene are seen through a scene builder that
 * counts its calls. Tests that start several battles end each one, reset the game state and reload
 * the data before the next.
 */
#include <gtest/gtest.h>

#include "Battle/UI/ResultScripts.h"
#include "Core/CommonComponents.h"
#include "Core/GameManager.h"
#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "Data/Local.h"
#include "Data/UserData.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/Battle/PointerClick.h"
#include "support/BattleFixture.h"

namespace {
// The result screens on their shipped templates over a started battle, clicked as a player would.
class ResultScreensTest : public ShippedBattleTest {
protected:
    void Begin(int level, const std::string& recordId = "run-1") {
        StartBattle({.level = level});
        ASSERT_TRUE(RunToOperate());
        // The local record is a copy, so the new id takes hold only when the record is set back.
        // This comes after the battle has started and replaces the id it began with.
        PlayingRecordModel record = BattleCoreSeam::GetPlayingRecord();
        record.RecordID = recordId;
        BattleCoreSeam::SetPlayingRecord(record);
    }
    BattleUIManager& hud() { return *BattleUIManager::Of(battle()); }
    // Gives null both when no result is up and when the result is of another class, so one
    // assertion covers both.
    template <class T>
    T* Screen() {
        return dynamic_cast<T*>(hud().currentResult.get());
    }
    // Waits for an absolute moment of game time. The second argument limits the wait to twice its
    // length plus one, so a clock that stands still cannot hang the test: 1.3 s gets a limit of
    // 3.6.
    void RunGameSeconds(double seconds) {
        const double until = engine::Time::timeAsDouble() + seconds;
        app().RunUntil([until] { return engine::Time::timeAsDouble() >= until; }, seconds * 2 + 1);
    }
    void Click(engine::Component* button) {
        ASSERT_TRUE(button);
        ClickMiddleOf(button);
    }
    // The main scene as the menus will have it; counts how often it was entered.
    void RegisterMainScene() {
        // The tests that use it register it before the battle starts, so it is there when a button
        // jumps. The builder counts and creates nothing, which leaves the entered scene empty.
        app().scenes().RegisterBuilder("MainScene", [this] { ++mainSceneLoads_; });
    }
    static bool Shown(engine::Component* part) { return part && part->gameObject()->activeInHierarchy(); }
    int mainSceneLoads_ = 0;
};

// Taken from the screens' own constant, so the waits below follow when the fade changes.
constexpr double kFade = ResultScriptBase::kFadeSeconds;
constexpr double kStep = 0.1;  // how close to each moment the screen is looked at (waits end on whole frames)

// The times add up from the parts shown: 0.75 s as the base, 0.5 s more for the crack and 0.8 s
// more for an unlock. Level 9 has both, which gives 0.75 + 0.5 + 0.8 = 2.05. A newLevel of -1
// means nothing was unlocked.
TEST_F(ResultScreensTest, AVictoryShowsItsFiguresAndBecomesOperableOnTime) {
    struct Case {
        const char* name;
        int level, newLevel;
        bool crack, unlock;
        double operableAt;  // after the fade-in
    };
    const Case cases[] = {
        {"level 7 unlocking nothing", 7, -1, false, false, 0.75},
        {"level 8 shows the crack", 8, -1, true, false, 1.25},
        {"level 3 unlocking level 4", 3, 4, false, true, 1.55},
        {"level 9 unlocking level 10 with the crack", 9, 10, true, true, 2.05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Begin(c.level);
        hud().ShowResult(true, 37, c.newLevel);
        auto* screen = Screen<WinResultScript>();
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->rewardTxt->text, "+37");
        EXPECT_EQ(screen->currentLv->text, std::to_string(c.level));
        EXPECT_EQ(screen->recordID, "run-1");
        EXPECT_FALSE(Shown(screen->rewardTxt.get()));
        EXPECT_FALSE(Shown(screen->btnCrack.get()));
        // The end of the fade is kept as an absolute moment and runTo measures from it, so the
        // overshoot of waits that end on whole frames does not add up.
        const double opened = engine::Time::timeAsDouble() + kFade;
        auto runTo = [&](double after) { RunGameSeconds(opened + after - engine::Time::timeAsDouble()); };
        runTo(0.75 - kStep);
        EXPECT_FALSE(Shown(screen->btnCrack.get())) << "the crack comes at 0.75 s";
        EXPECT_TRUE(Shown(screen->rewardTxt.get()));
        EXPECT_TRUE(screen->isOperating);
        runTo(0.75 + kStep);
        EXPECT_EQ(Shown(screen->btnCrack.get()), c.crack);
        // With 0.75 the look just before that moment has already been taken above.
        if (c.operableAt > 0.75) {
            runTo(c.operableAt - kStep);
            EXPECT_TRUE(screen->isOperating);
        }
        runTo(c.operableAt + kStep);
        EXPECT_FALSE(screen->isOperating);
        EXPECT_EQ(Shown(screen->unlockBanner.get()), c.unlock);
        // The battle is torn down before the game state it uses. The reset also makes it necessary
        // to load the shipped data again for the next case.
        EndBattle();
        GameManager::ResetForTests();
        LoadShippedData();
    }
}

// The pictures do not share one fallback. With no language set, the win and fail banners are
// English, while the unlock banner and the crack's name are simplified Chinese. Spanish keeps the
// Chinese unlock banner but gets the English crack name.
TEST_F(ResultScreensTest, BannersFollowTheLanguageOfTheSettings) {
    struct Case {
        GameLanguage language;
        // The last frame each banner keeps, and the crack's name.
        const char *win, *unlock, *crack, *fail;
    };
    const Case cases[] = {
        {GameLanguage::English, "UI/Result/WinBannerEN4", "UI/Result/UnlockBannerEN4", "UI/Result/CrackNameEN", "UI/Result/FailBannerEN4"},
        {GameLanguage::SChinese, "UI/Result/WinBannerSC4", "UI/Result/UnlockBannerSC4", "UI/Result/CrackNameSC", "UI/Result/FailBannerSC4"},
        {GameLanguage::TChinese, "UI/Result/WinBannerTC4", "UI/Result/UnlockBannerTC4", "UI/Result/CrackNameTC", "UI/Result/FailBannerTC4"},
        {GameLanguage::None, "UI/Result/WinBannerEN4", "UI/Result/UnlockBannerSC4", "UI/Result/CrackNameSC", "UI/Result/FailBannerEN4"},
        {GameLanguage::Spanish, "UI/Result/WinBannerEN4", "UI/Result/UnlockBannerSC4", "UI/Result/CrackNameEN", "UI/Result/FailBannerEN4"},
    };
    Begin(8);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        GameManager::Instance().Config.Language = c.language;
        hud().ShowResult(true, 10, 9);
        // Held before the second screen opens, because currentResult then points to the defeat.
        // Having both open lets one wait serve the two.
        engine::Ref<WinResultScript> win(Screen<WinResultScript>());
        hud().ShowResult(false, 10, 1);
        engine::Ref<FailResultScript> fail(Screen<FailResultScript>());
        ASSERT_TRUE(win && fail);
        // Longer than the 2.05 s of an opening with both crack and unlock, so the banners have
        // reached their last frame and the crack's name is fully faded in.
        RunGameSeconds(kFade + 2.2);
        EXPECT_EQ(win->banner->sprite, c.win);
        EXPECT_EQ(win->unlockBanner->sprite, c.unlock);
        EXPECT_EQ(win->crackName->sprite, c.crack);
        EXPECT_FLOAT_EQ(win->crackName->color.a, 1.f);
        EXPECT_EQ(fail->banner->sprite, c.fail);
        engine::Destroy(win->gameObject());
        engine::Destroy(fail->gameObject());
        app().RunFrames(1);
    }
}

TEST_F(ResultScreensTest, TheDefeatAndTheEchoResultShowTheirFigures) {
    Begin(2);
    hud().ShowResult(false, 27, 1);
    engine::Ref<FailResultScript> fail(Screen<FailResultScript>());
    ASSERT_TRUE(fail);
    EXPECT_EQ(fail->rewardTxt->text, "+27");
    RunGameSeconds(kFade + 0.75 - kStep);
    EXPECT_TRUE(fail->isOperating);
    EXPECT_TRUE(Shown(fail->banner.get()));
    // The first wait ended 0.65 s after the fade; 0.2 s more leads to 0.85, so the two looks lie
    // on either side of 0.75.
    RunGameSeconds(2 * kStep);
    EXPECT_FALSE(fail->isOperating);

    hud().ShowEchoResult(false, 240, 5);
    auto* echo = Screen<EchoResultScript>();
    ASSERT_TRUE(echo);
    EXPECT_EQ(echo->currentWave->text, "6") << "the wave reached, counted from 1";
    EXPECT_EQ(echo->rewardTxt->text, "+240");
    EXPECT_FALSE(Shown(echo->banner.get()));
    EXPECT_FALSE(Shown(echo->currentWave.get()));
    // Looks 0.6 s after the fade, when the parts are visible but the screen is still busy. The
    // 0.25 s that follow lead past 0.75, where it starts to answer.
    RunGameSeconds(kFade + 0.5 + kStep);
    EXPECT_TRUE(Shown(echo->banner.get()));
    EXPECT_TRUE(echo->banner->enabled());
    EXPECT_TRUE(Shown(echo->currentWave.get()));
    EXPECT_TRUE(echo->isOperating);
    RunGameSeconds(0.25);
    EXPECT_FALSE(echo->isOperating);
}

TEST_F(ResultScreensTest, TheCrackOfAVictoryWritesTheEchoRunAndADefeatWritesNone) {
    for (const bool win : {false, true}) {
        SCOPED_TRACE(win ? "victory" : "defeat");
        RegisterMainScene();
        // The kept runs are read back from the save folder: the defeat's must not answer for the victory's.
        Begin(8, win ? "run-1" : "run-0");
        // The boss counts as dead in both rounds, so the hero's missing hit points alone turn this
        // one into a defeat.
        if (!win) player().HP = 0;
        battle().bigBossDead = true;
        battle().roundFinish();
        // A level 8 victory without an unlock answers 1.25 s after the fade; 1.3 s passes that,
        // with another second to spare.
        RunGameSeconds(1 + kFade + 1.3);
        GameManager& gm = GameManager::Instance();
        ASSERT_FALSE(gm.BattleSave.Records.empty());
        if (!win) {
            ASSERT_TRUE(Screen<FailResultScript>());
            EXPECT_FALSE(BattleCoreSeam::GetPlayingRecord().GameRunning);
            EXPECT_TRUE(BattleCoreSeam::GetPlayingRecord().CopyFromRecordID.empty());
            EXPECT_FALSE(gm.WaitTransferEchoMode);
            EndBattle();
            GameManager::ResetForTests();
            LoadShippedData();
            continue;
        }
        auto* screen = Screen<WinResultScript>();
        ASSERT_TRUE(screen);
        // The win may also unlock the next level, whose banner plays before the screen answers.
        engine::Ref<WinResultScript> shown(screen);
        ASSERT_TRUE(app().RunUntil([&] { return shown && !shown->isOperating; }, 3));
        // The kept run as the battle recorded it, with what the Echo run must not bring along.
        PlayingRecordModel& kept = gm.BattleSave.Records.back().playingRecord;
        ASSERT_EQ(gm.BattleSave.Records.back().RecordID, "run-1");
        kept.PlayerStatus.HpMax = 120;
        // Well below the maximum of 120, so a run that copied the current hit points would show 35
        // and one that starts at full health shows 120.
        kept.PlayerStatus.Hp = 35;
        kept.PlayerStatus.DeleteTimes = 4;
        kept.PlayerStatus.BulletChangeEnergy = 3;
        kept.BlacksmithLv = 2;
        kept.BlacksmithProgress = 7;
        kept.Bullets.resize(2);
        kept.Bullets[0].BulletKey = "FireBullet";
        kept.RemainsList.resize(1);
        kept.RemainsList[0].RemainsKey = "Whetstone";
        // One entry in each of these three lists is enough: if the Echo run comes out empty there,
        // they were left behind and not merely empty before.
        kept.UsableItems.resize(1);
        kept.EventBuffs.resize(1);
        kept.UnlimitBuffs.resize(1);
        kept.PlayerSkinName = "Autumn";
        kept.TotalDmg = 5000;
        kept.TotalKilled = 80;

        engine::Ref<WinResultScript> alive(screen);
        Click(screen->btnCrack.get());
        Click(screen->btnCrack.get());
        const PlayingRecordModel echo = UserData::GetPlayingRecord();
        EXPECT_FALSE(echo.RecordID.empty());
        // The Echo run gets an id of its own and names the won run as its source, so the two
        // records stay apart.
        EXPECT_NE(echo.RecordID, "run-1");
        EXPECT_EQ(echo.CopyFromRecordID, "run-1");
        EXPECT_EQ(echo.CurrentModeKey, "EchoMode");
        EXPECT_EQ(echo.CurrentPlayerKey, kept.CurrentPlayerKey);
        // The won run was at level 8, so a copied level would show here.
        EXPECT_EQ(echo.Level, 1);
        EXPECT_EQ(echo.ModeSeed, 0);
        EXPECT_FALSE(echo.GameRunning);
        EXPECT_EQ(echo.PlayerStatus.Hp, 120) << "full hit points";
        EXPECT_EQ(echo.DefaultHp, 120);
        EXPECT_EQ(echo.DefaultDeleteTimes, 4);
        EXPECT_EQ(echo.DefaultExhangeEnergy, 3);
        EXPECT_EQ(echo.BlacksmithLv, 2);
        EXPECT_EQ(echo.BlacksmithProgress, 7);
        EXPECT_EQ(echo.Bullets, kept.Bullets);
        EXPECT_EQ(echo.RemainsList, kept.RemainsList);
        EXPECT_TRUE(echo.UsableItems.empty());
        EXPECT_TRUE(echo.EventBuffs.empty());
        EXPECT_TRUE(echo.UnlimitBuffs.empty());
        EXPECT_TRUE(echo.PlayerSkinName.empty());
        EXPECT_EQ(echo.TotalDmg, 0);
        EXPECT_EQ(echo.TotalKilled, 0);
        EXPECT_TRUE(gm.WaitTransferEchoMode);
        app().RunUntil([this] { return mainSceneLoads_ > 0; }, 3);
        EXPECT_EQ(mainSceneLoads_, 1) << "pressed twice, jumped once";
        EXPECT_FALSE(alive) << "the main scene replaced the battle's";
    }
}

// A won level whose run no record carries (its save was lost) cannot go on into Echo Mode: the
// crack says so on screen and changes nothing.
TEST_F(ResultScreensTest, TheCrackOfARunNoRecordCarriesSaysSoAndStartsNothing) {
    RegisterMainScene();
    Begin(8, "run-lost");
    battle().bigBossDead = true;
    battle().roundFinish();
    RunGameSeconds(1 + kFade + 1.3);
    auto* screen = Screen<WinResultScript>();
    ASSERT_TRUE(screen);
    engine::Ref<WinResultScript> shown(screen);
    ASSERT_TRUE(app().RunUntil([&] { return shown && !shown->isOperating; }, 3));
    GameManager& gm = GameManager::Instance();
    // Cleared only after the screen is up: the screen still carries the run's id, but no record
    // answers to it any more.
    gm.BattleSave.Records.clear();
    const PlayingRecordModel before = UserData::GetPlayingRecord();
    MainBackManager* back = MainBackHelper::GetMainBack();
    ASSERT_TRUE(back && back->saveNotice);
    // Hidden before the click, so the notice seen afterwards can only come from it.
    EXPECT_FALSE(back->saveNotice->activeSelf());
    Click(screen->btnCrack.get());
    EXPECT_TRUE(back->saveNotice->activeSelf()) << "the player is told why nothing happens";
    EXPECT_EQ(back->saveNoticeText->text, Local::GetUILocal("EchoNoRecord"));
    EXPECT_FALSE(gm.WaitTransferEchoMode);
    EXPECT_EQ(UserData::GetPlayingRecord(), before);
    EXPECT_FALSE(screen->isOperating) << "its way back still answers";
    // Gives a jump that was wrongly started the time to show up in the counter.
    RunGameSeconds(0.5);
    EXPECT_EQ(mainSceneLoads_, 0);
}

TEST_F(ResultScreensTest, AScreenAnsweredAfterTheBattleIsGoneDoesNothingHarmful) {
    RegisterMainScene();
    Begin(2);
    hud().ShowResult(false, 5, 1);
    engine::Ref<FailResultScript> screen(Screen<FailResultScript>());
    ASSERT_TRUE(screen);
    // Pressed before the opening is over. The test later counts a single jump, so this press must
    // not have started one.
    Click(screen->btnBack.get());
    EXPECT_TRUE(screen->isOperating) << "Back during the opening does nothing";
    RunGameSeconds(kFade + 0.8);
    ASSERT_FALSE(screen->isOperating);
    Click(screen->btnRemains.get());
    EXPECT_TRUE(screen->isOperating) << "the relic bag is open over the screen";
    engine::Input::SetKey(engine::KeyCode::Escape, true);
    app().RunFrames(1);
    engine::Input::SetKey(engine::KeyCode::Escape, false);
    app().RunUntil([&] { return !screen->isOperating; }, 2);
    EXPECT_FALSE(screen->isOperating) << "closing the bag gives the buttons back";
    // The screen outlives the battle object it was opened for.
    screen->transform()->SetParent(nullptr);
    engine::Destroy(battle().gameObject());
    app().RunFrames(1);
    ASSERT_FALSE(screen->BATTLE_MANAGER);
    // With no battle there is nothing for a bag to show. Had a press set isOperating, no closing
    // bag would clear it and Back would stay dead.
    Click(screen->btnBag.get());
    Click(screen->btnRemains.get());
    EXPECT_FALSE(screen->isOperating) << "no bag opened, nothing waits";
    // Back needs no battle. The first press starts the jump, and the second must not load the main
    // scene again.
    Click(screen->btnBack.get());
    Click(screen->btnBack.get());
    app().RunUntil([this] { return mainSceneLoads_ > 0; }, 3);
    EXPECT_EQ(mainSceneLoads_, 1);
}
TEST_F(ResultScreensTest, ARunThatHasEndedCannotBeAbandonedFromTheSettingsPanel) {
    Begin(2);
    battle().bigBossDead = true;
    battle().roundFinish();
    // There is no wait after roundFinish: the result is up at once and runningDialog is already
    // set. Esc is then pressed while the screen is still opening and must be refused even that
    // early.
    ASSERT_TRUE(Screen<WinResultScript>());
    EXPECT_TRUE(battle().runningDialog);
    engine::Input::SetKey(engine::KeyCode::Escape, true);
    app().RunFrames(1);
    engine::Input::SetKey(engine::KeyCode::Escape, false);
    app().RunFrames(1);
    EXPECT_FALSE(hud().currentBattleConfig) << "Esc opens no panel over the result";
}
}  // namespace
