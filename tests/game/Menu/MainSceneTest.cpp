#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Background/BattlegroundManager.h"
#include "Battle/Component/BattleUIManager.h"
#include "Battle/Manager/BattleManager.h"
#include "Battle/NewRunRecord.h"
#include "Battle/UI/ResultScripts.h"
#include "Common/Global.h"
#include "Core/GameManager.h"
#include "Core/StandInRun.h"
#include "Data/UserData.h"
#include "Menu/MainMenuManager.h"
#include "Menu/MainSceneManager.h"
#include "Menu/SelectModeScript.h"
#include "Menu/SelectPlayerScript.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/Selectable.h"
#include "support/BattleScene.h"

namespace {
// A screen of another area: it keeps the switch it was given so the test can report through it.
class RecordingScreen : public MenuScreen {
public:
    MainMenuAction report;
    void Init(MainMenuAction callback) override { report = std::move(callback); }
};
ENGINE_REGISTER_COMPONENT(RecordingScreen);

bool live(const engine::Component* c) { return c && !c->gameObject()->IsDestroyPending(); }

class MainSceneTest : public BattleSceneTest {
protected:
    void OpenMainScene() {
        ASSERT_TRUE(app().scenes().LoadScene(Global::Scene_Main));
        app().RunFrames(1);
        scene_ = engine::FindObjectOfType<MainSceneManager>();
        ASSERT_TRUE(scene_);
    }
    MainSceneManager& scene() { return *scene_; }
    // The main menu that is open and not leaving.
    MainMenuManager* menu() {
        for (MainMenuManager* m : engine::FindObjectsOfType<MainMenuManager>())
            if (live(m) && !m->processing) return m;
        return nullptr;
    }
    RecordingScreen* screen(const std::string& name) {
        for (RecordingScreen* s : engine::FindObjectsOfType<RecordingScreen>())
            if (live(s) && s->gameObject()->name == name) return s;
        return nullptr;
    }
    BattleManager* battle() { return engine::FindObjectOfType<BattleManager>(); }
    // Stands the other areas' screens in with recorders at the main scene's default paths.
    void InstallScreens() {
        for (const auto& [path, name] : std::vector<std::pair<std::string, std::string>>{
                 {MainSceneManager::DefaultSelectPath, "SelectPlayer"},
                 {MainSceneManager::DefaultSelectModePath, "SelectMode"},
                 {MainSceneManager::DefaultSelectEchoPath, "SelectEcho"},
                 {MainSceneManager::DefaultConfigPath, "Config"}})
            engine::Resources::NewTemplate(path, name)->AddComponent<RecordingScreen>();
    }
    void SaveNewRun(bool running) {
        PlayingRecordModel record = NewRunRecord({"Mage", 1});
        record.GameRunning = running;
        UserData::SavePlayingRecord(record);
    }
    float cameraY() { return engine::Camera::main()->transform()->position().y; }
    // Start, Normal mode, then Start on the run set-up, each pressed once its screen answers.
    void WalkToNewBattle() {
        ASSERT_TRUE(menu());
        Click(menu()->btnStart.get());
        SelectModeScript* mode = nullptr;
        ASSERT_TRUE(app().RunUntil([&] { return (mode = engine::FindObjectOfType<SelectModeScript>()) && mode->canOperate; }, 2));
        Click(mode->btnMode1.get());
        SelectPlayerScript* setUp = nullptr;
        ASSERT_TRUE(app().RunUntil([&] { return (setUp = engine::FindObjectOfType<SelectPlayerScript>()) && setUp->canOperate; }, 2));
        Click(setUp->btnStart.get());
        ASSERT_TRUE(app().RunUntil([this] { return battle() != nullptr; }, 2));
    }

    engine::Ref<MainSceneManager> scene_;
};
}  // namespace

// Every road through the screens: each step is the open screen reporting one code, and names the
// screen that must be open afterwards (and no other).
TEST_F(MainSceneTest, EachReportedCodeOpensItsScreen) {
    using C = MainMenuStatusEnum;
    struct Step {
        const char* reporter;
        int code;
        const char* opens;
    };
    struct Road {
        const char* name;
        std::vector<Step> steps;
    };
    const std::vector<Road> roads = {
        {"normal run", {{"MainMenu", 7, "SelectMode"}, {"SelectMode", 0, "SelectPlayer"}, {"SelectPlayer", 2, "Battle"}}},
        {"echo run", {{"MainMenu", 7, "SelectMode"}, {"SelectMode", 1, "SelectEcho"}, {"SelectEcho", 3, "Battle"}}},
        {"backs",
         {{"MainMenu", 7, "SelectMode"}, {"SelectMode", 0, "SelectPlayer"}, {"SelectPlayer", 7, "SelectMode"},
          {"SelectMode", 1, "SelectEcho"}, {"SelectEcho", 7, "SelectMode"}, {"SelectMode", 4, "MainMenu"},
          {"MainMenu", 7, "SelectMode"}}},
        {"settings", {{"MainMenu", 6, "Config"}, {"Config", 4, "MainMenu"}, {"MainMenu", 6, "Config"}}},
        {"continue", {{"MainMenu", 5, "Battle"}}},
        {"unknown codes", {{"MainMenu", 8, "MainMenu"}, {"MainMenu", -1, "MainMenu"}}},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        engine::Resources::Reset();
        InstallScreens();
        SaveNewRun(false);
        OpenMainScene();
        for (const Step& step : road.steps) {
            SCOPED_TRACE(std::string(step.reporter) + " reports " + std::to_string(step.code));
            const auto code = static_cast<C>(step.code);
            if (std::string(step.reporter) == "MainMenu") {
                MainMenuManager* m = menu();
                ASSERT_TRUE(m);
                m->mainMenuAction(code);
                // Unknown codes leave the menu where it is; a real report leaves with it.
                if (step.code >= 0 && step.code <= 7) engine::Destroy(m->gameObject());
            } else {
                RecordingScreen* s = screen(step.reporter);
                ASSERT_TRUE(s);
                s->report(code);
                engine::Destroy(s->gameObject());
            }
            const std::string opens = step.opens;
            if (opens == "Battle") {
                EXPECT_TRUE(app().RunUntil([this] { return battle() != nullptr; }, 3));
                EXPECT_FALSE(menu());
                app().RunFrames(61);
                EXPECT_FLOAT_EQ(cameraY(), Global::OriginCameraPos.y);
                continue;
            }
            app().RunFrames(2);
            EXPECT_EQ(menu() != nullptr, opens == "MainMenu");
            for (const char* name : {"SelectPlayer", "SelectMode", "SelectEcho", "Config"})
                EXPECT_EQ(screen(name) != nullptr, opens == name) << name;
            EXPECT_FALSE(battle());
            // The Normal set-up opens at dusk.
            if (opens == "SelectPlayer") {
                EXPECT_EQ(scene().battlegroundManager->CurrentDayTime, DayTime::Dusk);
            }
        }
        GameManager::ResetForTests();
    }
}

// Start leads through the mode choice and the run set-up to a new battle, which moves the camera
// down smoothly with the bars open.
TEST_F(MainSceneTest, StartReachesABattleThroughTheModeChoiceAndTheSetUp) {
    OpenMainScene();
    EXPECT_FLOAT_EQ(cameraY(), Global::MainMenuCameraPos.y);
    ASSERT_TRUE(menu());
    WalkToNewBattle();
    ASSERT_TRUE(battle());
    app().RunFrames(1);
    EXPECT_GT(cameraY(), Global::OriginCameraPos.y) << "the camera should still be on its way";
    EXPECT_LT(cameraY(), Global::MainMenuCameraPos.y);
    EXPECT_EQ(UserData::GetPlayingRecord().CurrentPlayerKey, "LittleMagician");
    EXPECT_TRUE(engine::FindObjectsOfType<MainMenuManager>().empty()) << "the menu destroys itself after its fade";
}

// Continue answers only while a running game is saved, and then resumes it behind the closed bars.
TEST_F(MainSceneTest, ContinueOnlyWithASavedRunningGame) {
    for (bool running : {false, true}) {
        SCOPED_TRACE(running ? "running game saved" : "no running game");
        SaveNewRun(running);
        OpenMainScene();
        ASSERT_TRUE(menu());
        EXPECT_EQ(menu()->btnContinue->interactable, running);
        Click(menu()->btnContinue.get());
        const bool launched = app().RunUntil([this] { return battle() != nullptr; }, 2);
        EXPECT_EQ(launched, running);
        EXPECT_EQ(menu() != nullptr, !running);
        if (running) {
            EXPECT_EQ(cameraY(), Global::OriginCameraPos.y);
        }
        GameManager::ResetForTests();
    }
}

// The victory screen's Echo transfer: no menu, the flag spent, the Echo run launched 0.3 s in; a
// later visit shows the menu again.
TEST_F(MainSceneTest, EchoTransferLaunchesWithoutTheMenu) {
    SaveNewRun(false);
    StandInRun::EnsureGameLoaded();
    GameManager::Instance().WaitTransferEchoMode = true;
    OpenMainScene();
    EXPECT_FALSE(GameManager::Instance().WaitTransferEchoMode);
    EXPECT_TRUE(engine::FindObjectsOfType<MainMenuManager>().empty());
    app().RunFrames(12);  // 0.2 s
    EXPECT_FALSE(battle());
    EXPECT_TRUE(app().RunUntil([this] { return battle() != nullptr; }, 0.3));
    EXPECT_TRUE(engine::FindObjectsOfType<MainMenuManager>().empty());

    OpenMainScene();
    EXPECT_TRUE(menu());
}

// A battle the main scene created ends on its result screen, whose jump brings a fresh main scene
// with its main menu.
TEST_F(MainSceneTest, ABattleReturnsToAFreshMainScene) {
    OpenMainScene();
    engine::Ref<MainSceneManager> first = scene_;
    WalkToNewBattle();
    ASSERT_TRUE(app().RunUntil([this] { return battle() && battle()->CurrentStep == Step::PlayerOperate; }, 30));
    BattleUIManager* hud = BattleUIManager::Of(battle());
    ASSERT_TRUE(hud);
    hud->ShowResult(false, 10, 0);
    ASSERT_TRUE(hud->currentResult);
    ASSERT_TRUE(app().RunUntil([hud] { return !hud->currentResult->isOperating; }, 5));
    Click(hud->currentResult->btnBack.get());
    ASSERT_TRUE(app().RunUntil([this, first] { return !first && menu() != nullptr; }, 10));
    EXPECT_TRUE(engine::FindObjectOfType<MainSceneManager>());
    EXPECT_FALSE(battle());
}

// An Echo run opens behind the closed mask bars: Esc pressed meanwhile opens no settings panel, which
// would stop the game with the bars still standing over its buttons.
TEST_F(MainSceneTest, EscDuringAnEchoRunsMaskedOpeningOpensNoPanelUnderTheBars) {
    PlayingRecordModel echo = NewRunRecord({"LittleMagician", 1, ""});
    echo.CurrentModeKey = "EchoMode";
    UserData::SavePlayingRecord(echo);
    StandInRun::EnsureGameLoaded();
    OpenMainScene();
    scene().ActionResult(MainMenuStatusEnum::StartNewEcho);
    ASSERT_TRUE(app().RunUntil([this] { return battle() != nullptr; }, 5));
    ASSERT_EQ(battle()->CurrentStep, Step::BattleReady);
    Release({engine::KeyCode::Escape});
    BattleUIManager* hud = BattleUIManager::Of(battle());
    EXPECT_FALSE(hud->currentBattleConfig) << "no panel opens during the opening";
    ASSERT_TRUE(app().RunUntil([this] { return battle()->CurrentStep == Step::PlayerOperate; }, 30));
    EXPECT_GT(engine::Time::timeScale(), 0) << "the game runs";
    // Once the battle is ready Esc opens the panel as ever.
    Release({engine::KeyCode::Escape});
    EXPECT_TRUE(hud->currentBattleConfig);
}
