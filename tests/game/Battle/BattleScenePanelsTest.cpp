// The battle's panels as a person meets them on the shipped battle scene: pauses that nest, a
// panel opened over another drawn on top of it, the slot's hover card, and the result screen's bags.
#include <gtest/gtest.h>

#include <algorithm>

#include "Battle/UI/BagViewerScripts.h"
#include "Battle/UI/BattleConfigScript.h"
#include "Battle/UI/BulletInfoScript.h"
#include "Battle/UI/BulletShowScript.h"
#include "Battle/UI/LearnScript.h"
#include "Battle/UI/MobileBulletInfoScript.h"
#include "Battle/UI/MobileSelectBulletScript.h"
#include "Battle/UI/WaveShowScript.h"
#include "Battle/UI/ResultScripts.h"
#include "Common/PanelPause.h"
#include "Core/GameManager.h"
#include "Data/UserData.h"
#include "Model/Item/BulletBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "support/BattleScene.h"

namespace {

// Holds taken and let go in any order give back the time scale from before the first, and a speed
// chosen meanwhile is the one the game runs at afterwards.
TEST(PanelPause, HoldsNestAndTheLastToLetGoPutsTheScaleBack) {
    struct Case {
        const char* name;
        bool firstLetsGoFirst;
        float chosenMeanwhile;  // 0: no speed chosen while paused
        float after;
    };
    const Case cases[] = {
        {"first opened, first closed", true, 0, 1.4f},
        {"first opened, last closed", false, 0, 1.4f},
        {"a speed chosen while paused waits", false, 1.8f, 1.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Time::SetTimeScale(1.4f);
        PanelPause outer, inner;
        outer.Hold();
        inner.Hold();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
        if (c.chosenMeanwhile > 0) PanelPause::SetRunningScale(c.chosenMeanwhile);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f) << "a speed change does not start a paused game";
        (c.firstLetsGoFirst ? outer : inner).Release();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f) << "one panel is still open";
        EXPECT_TRUE(PanelPause::AnyHeld());
        (c.firstLetsGoFirst ? inner : outer).Release();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.after);
        EXPECT_FALSE(PanelPause::AnyHeld());
    }
}

TEST(PanelPause, LeavingLetsGoOfEveryPauseAndTheirLaterReleasesChangeNothing) {
    engine::Time::SetTimeScale(1.15f);
    {
        PanelPause tutorial;
        tutorial.Hold();
        {
            PanelPause settings;
            settings.Hold();
            PanelPause::ReleaseAll();
            EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.15f);
            EXPECT_FALSE(settings.Held());
            // The next scene sets its own scale; the old panels going must not undo it.
            engine::Time::SetTimeScale(1);
        }
        tutorial.Release();
    }
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(PanelPause::AnyHeld());
}

class BattleScenePanelsTest : public BattleSceneTest {
protected:
    // The scene opened as a first run: the tutorial opens by itself before the first round.
    BattleManager& OpenFirstRun() {
        SaveSettings(0, 2);
        EXPECT_TRUE(app().scenes().LoadScene("Battle"));
        app().RunUntil([] { return Live<LearnScript>() && Live<LearnScript>()->Opened(); }, 20);
        EXPECT_TRUE(Live<LearnScript>()) << "a first run opens the tutorial";
        first_ = engine::FindObjectOfType<BattleManager>();
        return *first_;
    }
    bool FirstRunOperates() {
        return app().RunUntil([this] { return first_ && first_->CurrentStep == Step::PlayerOperate; }, 20);
    }
    // The settings the scene reads when it opens.
    static void SaveSettings(int learnGame, int speed) {
        ConfigModel config = UserData::GetConfig();
        config.LearnGame = learnGame;
        config.SpeedConfig = speed;
        UserData::SaveConfig(config);
    }
    engine::Ref<BattleManager> first_;
    template <class T>
    static T* Live() {
        for (T* c : engine::FindObjectsOfType<T>())
            if (!c->gameObject()->IsDestroyPending()) return c;
        return nullptr;
    }
    void RunRealSeconds(double seconds) {
        const double until = engine::Time::unscaledTimeAsDouble() + seconds;
        app().RunUntil([until] { return engine::Time::unscaledTimeAsDouble() >= until; }, seconds + 1);
    }
    // The pointer rests at a point (no button), as a person's hover arrives.
    void PointAt(engine::Vector2 at, int frames = 2) {
        engine::PointerState p;
        p.position = at;
        engine::EventSystem::current().SetPointer(p);
        app().RunFrames(frames);
    }
    static engine::Vector2 MiddleOf(engine::Component* c) {
        const auto corners = c->GetComponent<engine::RectTransform>()->GetWorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    // What a click at the middle of the object would reach first.
    static engine::GameObject* TopAt(engine::Component* c) {
        return engine::EventSystem::current().Raycast(MiddleOf(c)).gameObject;
    }
    static bool Within(engine::GameObject* hit, engine::Component* panel) {
        return hit && hit->transform()->IsChildOf(panel->transform());
    }
    static int DrawIndex(engine::Component* panel) {
        const auto order = engine::Canvas::AllInDrawOrder();
        auto* canvas = panel->GetComponent<engine::Canvas>();
        return static_cast<int>(std::find(order.begin(), order.end(), canvas) - order.begin());
    }
    void Esc() { Release({engine::KeyCode::Escape}); }
};

// Esc over the first tutorial opens the settings panel on top of it; whichever order a person
// closes them in, the battle runs again at its speed and the first round comes.
TEST_F(BattleScenePanelsTest, SettingsOverTheFirstTutorialLeaveTheBattleRunningOnceBothAreClosed) {
    BattleManager& bm = OpenFirstRun();
    LearnScript* learn = Live<LearnScript>();
    ASSERT_TRUE(learn);
    Esc();
    BattleConfigScript* settings = Live<BattleConfigScript>();
    ASSERT_TRUE(settings) << "Esc opens the settings over the tutorial";
    RunRealSeconds(0.3);
    EXPECT_GT(DrawIndex(settings), DrawIndex(learn)) << "the panel opened last is drawn on top";
    EXPECT_TRUE(Within(TopAt(learn->btnClose.get()), settings)) << "the settings take the pointer";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);

    // A person clicks what is in front: the tutorial's close first, while it is still covered.
    Click(learn->btnClose.get());
    Esc();
    RunRealSeconds(0.8);
    EXPECT_FALSE(Live<BattleConfigScript>());
    if (Live<LearnScript>()) Click(Live<LearnScript>()->btnClose.get());
    RunRealSeconds(0.5);
    EXPECT_FALSE(Live<LearnScript>());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.4f) << "no panel is open: the battle runs at speed 2";
    ASSERT_TRUE(FirstRunOperates()) << "the first round comes";
    EXPECT_EQ(bm.CurrentStep, Step::PlayerOperate);
}

// The same two panels closed the other way round by their own actions.
TEST_F(BattleScenePanelsTest, TheTutorialClosedBeforeTheSettingsStillLeavesTheBattleRunning) {
    OpenFirstRun();
    Esc();
    RunRealSeconds(0.3);
    ASSERT_TRUE(Live<BattleConfigScript>());
    Live<LearnScript>()->close();
    RunRealSeconds(0.3);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f) << "the settings still hold the battle";
    Esc();
    RunRealSeconds(0.3);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.4f);
    EXPECT_TRUE(FirstRunOperates());
}

// A tip holds the game; the speed button beside it changes the speed without starting the game,
// and the settings opened over the tip draw on top; the game runs at the new speed once both close.
TEST_F(BattleScenePanelsTest, ASpeedChosenWhileATipIsOpenWaitsUntilEveryPanelHasClosed) {
    SaveSettings(1, 1);
    OpenBattle();
    battle().ShowLearnSub(4, 640, 360);
    LearnTipScript* tip = hud().currentLearnTip.get();
    ASSERT_TRUE(tip);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
    Click(hud().btnSpeed.get());
    EXPECT_EQ(BattleCoreSeam::GetSpeedConfig(), 2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f) << "the tip still holds the game";

    Esc();
    BattleConfigScript* settings = Live<BattleConfigScript>();
    ASSERT_TRUE(settings);
    RunRealSeconds(0.3);
    EXPECT_GT(DrawIndex(settings), DrawIndex(tip));
    Esc();
    RunRealSeconds(0.3);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f) << "the tip is still open";
    Click(tip->btnCloses[3].get());
    EXPECT_EQ(hud().ShownLearnSub, -1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.4f);
}

// Two tips at one moment (the fifth wave's eliminate round) are both read before the game goes on.
TEST_F(BattleScenePanelsTest, TwoTipsShownTogetherHoldTheGameUntilBothAreClosed) {
    OpenBattle();
    battle().ShowLearnSub(4, 400, 300);
    battle().ShowLearnSub(5, 800, 300);
    EXPECT_EQ(hud().ShownLearnSub, 5);
    hud().CloseLearnSub();
    EXPECT_EQ(hud().ShownLearnSub, 4) << "the first tip is still on screen";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
    hud().CloseLearnSub();
    EXPECT_EQ(hud().ShownLearnSub, -1);
    EXPECT_GT(engine::Time::timeScale(), 0.f);
}

// While the bullet offer's tip holds the game, the offer's bag button opens the bag over both;
// the bag opens and closes on real time, and the tip, pinned near an edge, stays whole on screen.
TEST_F(BattleScenePanelsTest, ABagOpenedWhileATipHoldsTheGameOpensClosesAndLeavesTheTipReachable) {
    OpenBattle();
    hud().ShowSelectChessDialog([](BulletBase*, std::vector<EnchantDataModel>) {}, ItemQualityEnum::None);
    app().RunUntil([this] { return hud().ShownLearnSub == 1; }, 3);
    ASSERT_EQ(hud().ShownLearnSub, 1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
    MobileSelectBulletScript* offer = hud().mobileCurrentSelectDialog.get();
    ASSERT_TRUE(offer);
    Click(offer->btnBag.get());
    BulletBagScript* bag = Live<BulletBagScript>();
    ASSERT_TRUE(bag);
    RunRealSeconds(0.4);
    EXPECT_TRUE(bag->canOperate) << "the bag opened over the stopped game";
    Click(bag->btnClose.get());
    RunRealSeconds(0.4);
    EXPECT_FALSE(Live<BulletBagScript>()) << "and closed";
    LearnTipScript* tip = hud().currentLearnTip.get();
    ASSERT_TRUE(tip);
    engine::Button* close = tip->btnCloses[0].get();
    EXPECT_TRUE(Within(TopAt(close), tip)) << "nothing is left over the tip";
    Click(close);
    EXPECT_EQ(hud().ShownLearnSub, -1);

    // A tip pinned at the screen's corner is pulled in whole.
    battle().ShowLearnSub(4, static_cast<float>(engine::Screen::width()) - 2, static_cast<float>(engine::Screen::height()) - 2);
    tip = hud().currentLearnTip.get();
    ASSERT_TRUE(tip);
    for (const engine::Vector3& c : tip->subs[3]->GetComponent<engine::RectTransform>()->GetWorldCorners()) {
        EXPECT_GE(c.x, 0.f);
        EXPECT_LE(c.x, static_cast<float>(engine::Screen::width()) + 0.01f);
        EXPECT_GE(c.y, 0.f);
        EXPECT_LE(c.y, static_cast<float>(engine::Screen::height()) + 0.01f);
    }
    EXPECT_TRUE(Within(TopAt(tip->btnCloses[3].get()), tip));
}

// A run that ends takes down the panels that waited beneath it: the result plays on game time.
TEST_F(BattleScenePanelsTest, AbandoningOverATipShowsTheDefeatWithTheGameRunning) {
    OpenBattle();
    battle().ShowLearnSub(4, 400, 300);
    Esc();
    BattleConfigScript* settings = Live<BattleConfigScript>();
    ASSERT_TRUE(settings);
    RunRealSeconds(0.3);
    Click(settings->btnLose.get());
    Click(settings->btnConfirmAbandon.get());
    RunRealSeconds(0.5);
    auto* result = Live<FailResultScript>();
    ASSERT_TRUE(result);
    EXPECT_FALSE(Live<LearnTipScript>());
    EXPECT_GT(engine::Time::timeScale(), 0.f);
    app().RunUntil([&] { return !result->isOperating; }, 5);
    EXPECT_FALSE(result->isOperating) << "the defeat screen became operable";
    Esc();
    EXPECT_FALSE(Live<BattleConfigScript>()) << "Esc opens no panel over the result";
}

// Tip 5 hangs below the last round marker when the wave's eliminate round comes, and tip 1 stands
// on the bullet offer's third card; both wholly on screen.
TEST_F(BattleScenePanelsTest, TipsStandAtTheirAnchorsOnScreen) {
    OpenBattle();
    for (int guard = 0; guard < 40 && hud().ShownLearnSub != 5; ++guard) {
        ASSERT_TRUE(RunToOperate());
        if (hud().ShownLearnSub == 5) break;
        app().RunUntil([this] { return hud().btnStart->interactable; }, 5);
        Click(hud().btnStart.get());
        app().RunFrames(30);
    }
    ASSERT_EQ(hud().ShownLearnSub, 5) << "the first wave's eliminate round shows its tip";
    auto panelOf = [](LearnTipScript* tip, int number) { return tip->subs[static_cast<size_t>(number - 1)].get(); };
    auto onScreen = [](engine::GameObject* panel) {
        for (const engine::Vector3& c : panel->GetComponent<engine::RectTransform>()->GetWorldCorners()) {
            EXPECT_GE(c.x, 0.f);
            EXPECT_LE(c.x, static_cast<float>(engine::Screen::width()));
            EXPECT_GE(c.y, 0.f);
            EXPECT_LE(c.y, static_cast<float>(engine::Screen::height()));
        }
    };
    app().RunFrames(1);
    engine::GameObject* tip5 = panelOf(hud().currentLearnTip.get(), 5);
    const engine::Vector3 marker = hud().currentWaveShow->RoundList().back()->transform()->position();
    const auto corners5 = tip5->GetComponent<engine::RectTransform>()->GetWorldCorners();
    EXPECT_NEAR((corners5[0].x + corners5[2].x) / 2, marker.x, 1.f) << "under the last marker";
    EXPECT_LT(std::max(corners5[0].y, corners5[2].y), marker.y) << "below it, leaving it in view";
    onScreen(tip5);
    hud().CloseLearnSub();

    hud().ShowSelectChessDialog([](BulletBase*, std::vector<EnchantDataModel>) {}, ItemQualityEnum::None);
    app().RunUntil([this] { return hud().ShownLearnSub == 1; }, 3);
    ASSERT_EQ(hud().ShownLearnSub, 1) << "the first bullet offer shows its tip";
    app().RunFrames(1);
    MobileSelectBulletScript* offer = hud().mobileCurrentSelectDialog.get();
    ASSERT_TRUE(offer && offer->InfoList.size() >= 3);
    const engine::Vector3 anchor = offer->InfoList[2]->LearnSub1Pos();
    engine::GameObject* tip1 = panelOf(hud().currentLearnTip.get(), 1);
    const auto corners1 = tip1->GetComponent<engine::RectTransform>()->GetWorldCorners();
    EXPECT_NEAR((corners1[0].x + corners1[2].x) / 2, anchor.x, 1.f) << "on the third card";
    EXPECT_NEAR(std::min(corners1[0].y, corners1[2].y), anchor.y, 1.f);
    onScreen(tip1);
}

// From the first frame on, the wave counter shows nothing or the run's own count, never the
// template's stand-in.
TEST_F(BattleScenePanelsTest, TheWaveCounterShowsOnlyTheRunsOwnCount) {
    ASSERT_TRUE(app().scenes().LoadScene("Battle"));
    BattleManager* bm = nullptr;
    std::string shown;
    for (int frame = 0; frame < 600 && shown.empty(); ++frame) {
        app().RunFrames(1);
        if (!bm) bm = engine::FindObjectOfType<BattleManager>();
        auto* counter = engine::FindObjectOfType<WaveProgressShowScript>();
        if (!bm || !counter || !counter->txt || !counter->txt->gameObject()->activeInHierarchy()) continue;
        shown = counter->txt->text;
    }
    ASSERT_TRUE(bm);
    app().RunFrames(60);
    const std::string count = "1/" + std::to_string(bm->TotalWave());
    EXPECT_EQ(engine::FindObjectOfType<WaveProgressShowScript>()->txt->text, count);
    EXPECT_TRUE(shown.empty() || shown == count) << "first shown: " << shown;
}

// The pointer over a magazine slot shows that bullet's card above the slot; leaving the slot
// closes it; clicking the slot does nothing more.
TEST_F(BattleScenePanelsTest, HoveringAMagazineSlotShowsItsBulletsCard) {
    OpenBattle();
    app().RunFrames(30);  // the slot views have slid in
    PlayerBase* player = battle().CurrentPlayer();
    ASSERT_TRUE(player);
    BulletBase* bullet = nullptr;
    for (const auto& b : player->Magazine)
        if (b && b->BulletShow) {
            bullet = b.get();
            break;
        }
    ASSERT_TRUE(bullet) << "the magazine has a bullet in view";
    BulletShowScript* slot = BulletShowScript::Of(bullet);
    PointAt(MiddleOf(slot));
    BulletInfoScript* card = hud().currentBulletInfo.get();
    ASSERT_TRUE(card) << "hovering a slot shows its card";
    EXPECT_EQ(card->Bullet.get(), bullet);
    EXPECT_EQ(card->bulletName->text, bullet->GetName());
    EXPECT_FALSE(card->bulletName->text.empty());
    const engine::Vector3 slotAt = slot->transform()->position();
    const engine::Vector3 cardAt = card->transform()->position();
    EXPECT_NEAR(cardAt.x, slotAt.x, 1.f);
    EXPECT_GT(cardAt.y, slotAt.y) << "the card stands above its slot";
    EXPECT_GT(cardAt.y, 0.f);
    EXPECT_LT(cardAt.y, static_cast<float>(engine::Screen::height())) << "the card is on screen";

    engine::Ref<BulletInfoScript> shown(card);
    Click(slot);
    EXPECT_FALSE(battle().runningDialog);
    EXPECT_FALSE(battle().runningDialogWithBag);
    PointAt({2, 2});
    EXPECT_TRUE(!shown || shown->gameObject()->IsDestroyPending()) << "leaving the slot closes the card";
    EXPECT_FALSE(hud().currentBulletInfo);
}

// On a result screen, the bullet bag and the relic bag open on top of it, close by their own
// buttons, and the screen's button leads back to the main scene afterwards.
TEST_F(BattleScenePanelsTest, TheResultScreensBagsOpenOnTopAndTheScreenLeavesAfterThem) {
    for (const bool relics : {false, true}) {
        SCOPED_TRACE(relics ? "relic bag" : "bullet bag");
        OpenBattle();
        battle().Abandon();
        auto* result = Live<FailResultScript>();
        ASSERT_TRUE(result);
        app().RunUntil([&] { return !result->isOperating; }, 5);
        Click(relics ? result->btnRemains.get() : result->btnBag.get());
        BagViewerBase* bag = relics ? static_cast<BagViewerBase*>(Live<RemainsBagScript>())
                                    : static_cast<BagViewerBase*>(Live<BulletBagScript>());
        ASSERT_TRUE(bag);
        app().RunUntil([&] { return bag->canOperate; }, 2);
        EXPECT_GT(DrawIndex(bag), DrawIndex(result));
        Click(bag->btnClose.get());
        app().RunUntil([&] { return !result->isOperating; }, 2);
        ASSERT_FALSE(result->isOperating) << "the bag closed by its button";
        Click(result->btnBack.get());
        ASSERT_TRUE(app().RunUntil([&] { return app().scenes().GetActiveScene()->name() == "MainScene"; }, 10));
    }
}

}  // namespace
