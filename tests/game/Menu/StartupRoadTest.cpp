#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Common/Global.h"
#include "Core/GameManager.h"
#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "Data/Local.h"
#include "Data/SaveFiles.h"
#include "Data/UserData.h"
#include "Menu/MainSceneManager.h"
#include "Menu/Startup/CGScript.h"
#include "Menu/Startup/LogoMenu.h"
#include "Menu/Startup/StarterManager.h"
#include "Menu/Startup/languageManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "support/BattleScene.h"
#include "support/EngineTest.h"
#include "support/FullDiskStore.h"

namespace fs = std::filesystem;

namespace {

// The shipped start-up scenes, run headless from a save folder that starts empty.
class StartupRoadTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Fresh();
    }
    void TearDown() override {
        engine::Input::SetMouseButton(0, false);
        engine::CommandLine::Set(0, nullptr);
        GameManager::ResetForTests();
        Local::ClearCatch();
        EngineTest::TearDown();
    }
    // A new process on the same save folder.
    void Fresh() {
        engine::App::Reset();
        engine::Paths::SetContentRoot(CHAMBERS_SOURCE_DIR "/content");
        engine::Resources::Reset();
        GameManager::ResetForTests();
        Local::ClearCatch();
        engine::Screen::SetResolution(1280, 720, false);
    }
    std::string active() { return app().scenes().GetActiveScene()->name(); }
    // Runs until the scene is open, and answers every scene that was open on the way.
    std::vector<std::string> RunTo(const std::string& scene, double maxSeconds = 30) {
        std::vector<std::string> road{active()};
        app().RunUntil(
            [&] {
                if (road.back() != active()) road.push_back(active());
                return active() == scene;
            },
            maxSeconds);
        return road;
    }
    std::vector<std::string> StartGame(const std::string& until) {
        EXPECT_TRUE(app().scenes().LoadScene(StarterManager::SceneName));
        return RunTo(until);
    }
    void SaveConfig(GameLanguage language) {
        ConfigModel config = UserData::getDefualtConfig(1920, 1080);
        config.Language = language;
        UserData::SaveConfig(config);
    }
    std::vector<engine::AudioEvent> OneShots(const std::string& clip) {
        std::vector<engine::AudioEvent> plays;
        for (const auto& e : app().Get<engine::AudioSystem>()->Plays())
            if (e.oneShot && e.clip == clip) plays.push_back(e);
        return plays;
    }
    // The intro opened on its own, after a start that loaded the game.
    CGScript* OpenIntro() {
        SaveConfig(GameLanguage::English);
        GameManager::Instance().Init(false);
        GameManager::Instance().LoadSource();
        if (!MainBackHelper::GetMainBack() || !app().scenes().LoadScene(Global::Scene_CG)) return nullptr;
        return engine::FindObjectOfType<CGScript>();
    }
    // One frame with the left button held, as a quick click.
    void ClickOnce() {
        engine::Input::SetMouseButton(0, true);
        app().RunFrames(1);
        engine::Input::SetMouseButton(0, false);
        app().RunFrames(1);
    }
};

const std::string kLogoClip = "Audio/logo";
const std::string kSceneChangeClip = "Audio/change_scene";
const std::string kPageClip = "Audio/cg_page";

}  // namespace

// The first start asks the language and shows the intro; the start after it goes straight from
// the logo to the main scene, one second of game time after the logo sound.
TEST_F(StartupRoadTest, FirstStartAsksTheLanguageAndShowsTheIntroLaterStartsGoStraightToTheMainScene) {
    EXPECT_EQ(StartGame(Global::Scene_Language),
              (std::vector<std::string>{StarterManager::SceneName, Global::Scene_Logo, Global::Scene_Language}));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.15f);
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    GameManager& gm = GameManager::Instance();
    EXPECT_EQ(gm.GameChannel, GameChannelEnum::Steam);
    ASSERT_TRUE(gm.BulletData) << "the logo scene loads the game's data";
    ASSERT_TRUE(MainBackHelper::FindMainBack());
    EXPECT_EQ(OneShots(kLogoClip).size(), 1u);

    // English first; the Simplified Chinese press that follows comes too late.
    auto* screen = engine::FindObjectOfType<languageManager>();
    ASSERT_TRUE(screen);
    app().RunFrames(12);  // the mask bars slide away before a click can reach the buttons
    ClickAtMiddle(screen->btnEN.get());
    screen->selectLanguage(GameLanguage::SChinese);
    EXPECT_EQ(RunTo(Global::Scene_CG).back(), Global::Scene_CG);
    // Saved before the intro begins, and the keyword table now has the language's names.
    EXPECT_EQ(UserData::GetConfig().Language, GameLanguage::English);
    EXPECT_EQ(GameManager::Instance().Config.Language, GameLanguage::English);
    EXPECT_TRUE(GameManager::Instance().KeywordData.count("Furnace Power"));
    EXPECT_EQ(OneShots(kSceneChangeClip).size(), 2u) << "logo to language, language to intro: one jump each";

    engine::Input::SetMouseButton(0, true);
    EXPECT_EQ(RunTo(Global::Scene_Main, 60).back(), Global::Scene_Main);
    engine::Input::SetMouseButton(0, false);
    app().RunFrames(2);
    EXPECT_TRUE(engine::FindObjectOfType<MainSceneManager>());

    // The game again, on the same save folder.
    Fresh();
    EXPECT_EQ(StartGame(Global::Scene_Main),
              (std::vector<std::string>{StarterManager::SceneName, Global::Scene_Logo, Global::Scene_Main}));
    const auto logo = OneShots(kLogoClip);
    const auto jump = OneShots(kSceneChangeClip);
    ASSERT_EQ(logo.size(), 1u);
    ASSERT_EQ(jump.size(), 1u);
    // The sounds are stamped in real time; the wait runs in game time at 1.15.
    EXPECT_NEAR((jump[0].time - logo[0].time) * 1.15, LogoMenu::kLogoSeconds, 1.5 / 60);
    EXPECT_EQ(GameManager::Instance().Config.Language, GameLanguage::English);
}

TEST_F(StartupRoadTest, ACorruptSettingsSaveIsKeptAsideAndTheRoadGoesOnWithTheDefaults) {
    const fs::path folder = UserData::dirpath();
    fs::create_directories(folder);
    const std::string garbage = "{\"Language\": 3, \"AudioConfig\": ";
    std::ofstream(folder / "main2.mm") << garbage;

    EXPECT_EQ(StartGame(Global::Scene_Language).back(), Global::Scene_Language) << "no language could be read";
    EXPECT_EQ(GameManager::Instance().Config.AudioConfig, 10);
    EXPECT_EQ(UserData::GetConfig().Language, GameLanguage::None) << "the defaults were written";
    std::vector<std::string> kept;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("main2.mm.", 0) != 0) continue;
        std::stringstream text;
        text << std::ifstream(entry.path()).rdbuf();
        kept.push_back(text.str());
    }
    EXPECT_EQ(kept, std::vector<std::string>{garbage});
}

// The saved window mode is applied by the logo scene.
TEST_F(StartupRoadTest, TheLogoSceneAppliesTheSavedWindowMode) {
    struct Case {
        int fullScreen, x, y;
        int width, height;
        bool full;
    };
    const Case cases[] = {
        {1, 1024, 576, 1920, 1080, true},
        {0, 1440, 900, 1440, 900, false},
        {0, 0, 0, 1280, 720, false},  // no size saved: the window stays as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fullScreen) + " " + std::to_string(c.x) + "x" + std::to_string(c.y));
        Fresh();
        ConfigModel config = UserData::getDefualtConfig(1920, 1080);
        config.FullScreen = c.fullScreen;
        config.ScreenXSize = c.x;
        config.ScreenYSize = c.y;
        UserData::SaveConfig(config);
        ASSERT_TRUE(app().scenes().LoadScene(Global::Scene_Logo));
        EXPECT_EQ(engine::Screen::width(), c.width);
        EXPECT_EQ(engine::Screen::height(), c.height);
        EXPECT_EQ(engine::Screen::fullScreen(), c.full);
    }
}

// Each channel opens its own logo scene; a channel whose road is not in the build says so once
// and takes the desktop one.
TEST_F(StartupRoadTest, TheFirstSceneOpensTheLogoSceneOfTheChannel) {
    struct Case {
        int channel;
        const char* commandLine;  // a --channel value, or null
        bool built;               // the channel's logo scene exists
        std::string opens;
    };
    const Case cases[] = {
        {0, nullptr, true, Global::Scene_Logo},
        {1, nullptr, true, Global::Scene_TapLogo},
        {2, nullptr, true, Global::Scene_TapChinaAlert},
        {3, nullptr, true, Global::Scene_MobileGlobalLogo},
        {4, nullptr, true, Global::Scene_MobileGlobalLogo},
        {5, nullptr, true, Global::Scene_ChinaLogo},
        {7, nullptr, true, Global::Scene_ChinaLogo},
        {-1, nullptr, true, Global::Scene_ChinaLogo},
        {0, "Google", true, Global::Scene_MobileGlobalLogo},
        {1, nullptr, false, Global::Scene_Logo},
        {5, nullptr, false, Global::Scene_Logo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.channel) + (c.commandLine ? std::string(" --channel ") + c.commandLine : "") +
                     (c.built ? "" : ", not built"));
        Fresh();
        const char* argv[] = {"chambers", "--channel", c.commandLine};
        engine::CommandLine::Set(c.commandLine ? 3 : 1, argv);
        const auto channel = static_cast<GameChannelEnum>(c.channel);
        // A build without the channel's road: a content root that has no scene of its own.
        if (!c.built) engine::Paths::SetContentRoot(TempDir() / "content");
        for (const std::string& logo : {Global::Scene_Logo, Global::Scene_TapLogo, Global::Scene_TapChinaAlert,
                                        Global::Scene_MobileGlobalLogo, Global::Scene_ChinaLogo})
            if (c.built || logo != StarterManager::LogoSceneOf(channel))
                app().scenes().RegisterBuilder(logo, [] {});
        std::vector<std::string> warnings;
        const int listener = engine::Log::AddListener([&](engine::LogLevel level, const std::string& msg) {
            if (level == engine::LogLevel::Warning) warnings.push_back(msg);
        });
        engine::GameObject* first = engine::CreateGameObject("Starter");
        first->SetActive(false);
        first->AddComponent<StarterManager>()->channel = channel;
        first->SetActive(true);
        app().RunFrames(3);
        engine::Log::RemoveListener(listener);
        EXPECT_EQ(active(), c.opens);
        EXPECT_EQ(warnings.size(), c.built ? 0u : 1u);
        if (!c.built && !warnings.empty()) {
            EXPECT_NE(warnings[0].find(EnumName(channel)), std::string::npos);
        }
        engine::CommandLine::Set(0, nullptr);
    }
}

// Each page turn, clicked once its page stands: what is shown when it is ready and the sounds it
// played on the way.
TEST_F(StartupRoadTest, EachPageOfTheIntroShowsItsPicturesAndSounds) {
    engine::Ref<CGScript> cg = OpenIntro();
    ASSERT_TRUE(cg);
    struct Page {
        int step;
        std::set<std::string> shown;
        std::vector<std::string> sounds;  // besides the page turn's own
    };
    const std::vector<Page> pages = {
        {1, {"page1"}, {}},
        {2, {"page2"}, {}},
        {3, {"page3", "page3_1"}, {}},
        {4, {"page4"}, {"Audio/cg_clip1"}},
        {5, {"page5"}, {}},
        {6, {"page6"}, {}},
        {7, {"page7"}, {"Audio/cg_clip2"}},
        {8, {"page8"}, {}},
        {9, {"page9"}, {}},
        {10, {"page10_1", "page10_2", "page10_3"}, {"Audio/cg_image_change", "Audio/cg_image_change", "Audio/cg_image_change"}},
        {11, {"page11"}, {"Audio/cg_drop"}},
        {12, {"page12_1", "page12_2"}, {"Audio/cg_image_change", "Audio/cg_image_change"}},
        {13, {"page13"}, {"Audio/cg_gun"}},
    };
    float page3_1Y = 0;
    size_t heard = 0;
    for (const Page& p : pages) {
        SCOPED_TRACE("step " + std::to_string(p.step));
        ASSERT_TRUE(app().RunUntil([&] { return cg->canOperate; }, 5));
        EXPECT_EQ(cg->stepIndex, p.step);
        EXPECT_FLOAT_EQ(cg->mouse->color.a, 1) << "the cue invites the next click";
        std::set<std::string> shown;
        for (engine::Image* img : engine::FindObjectsOfType<engine::Image>())
            if (img->gameObject()->name.rfind("page", 0) == 0 && img->gameObject()->activeInHierarchy() &&
                img->color.a > 0)
                shown.insert(img->gameObject()->name);
        EXPECT_EQ(shown, p.shown);
        std::vector<std::string> sounds;
        const auto plays = app().Get<engine::AudioSystem>()->Plays();
        for (size_t i = heard; i < plays.size(); ++i)
            if (plays[i].oneShot && plays[i].clip != kPageClip) sounds.push_back(plays[i].clip);
        heard = plays.size();
        EXPECT_EQ(sounds, p.sounds);
        if (p.step == 2) page3_1Y = cg->page3_1->transform()->localPosition().y;
        if (p.step == 3) {
            EXPECT_FLOAT_EQ(cg->page3_1->transform()->localPosition().y, page3_1Y + 25);
        }
        ClickOnce();
        EXPECT_FALSE(cg->canOperate);
        EXPECT_FLOAT_EQ(cg->mouse->color.a, 0);
    }
    // The last turn fades the music out over 2 s before it leaves.
    EXPECT_EQ(cg->stepIndex, CGScript::kLastStep);
    EXPECT_EQ(OneShots(kPageClip).size(), 14u);
    ClickOnce();
    EXPECT_EQ(cg->stepIndex, CGScript::kLastStep) << "nothing turns after the last page";
    app().RunUntil([&] { return !OneShots(kSceneChangeClip).empty(); }, 5);
    ASSERT_EQ(OneShots(kSceneChangeClip).size(), 1u);
    EXPECT_NEAR((OneShots(kSceneChangeClip)[0].time - OneShots(kPageClip).back().time) * engine::Time::timeScale(), 2,
                1.5 / 60);
    EXPECT_FLOAT_EQ(cg->bgm->volume, 0);
}

// Holding the button turns each page on the frame after it is ready, never while it turns, and
// nothing after the last turn.
TEST_F(StartupRoadTest, HoldingTheButtonSkipsThroughTheIntroAsFastAsThePagesAppear) {
    engine::Ref<CGScript> cg = OpenIntro();
    ASSERT_TRUE(cg);
    engine::Input::SetMouseButton(0, true);
    bool wasReady = false;
    int stepBefore = cg->stepIndex;
    int late = 0;
    while (cg && active() == Global::Scene_CG && engine::Time::frameCount() < 60 * 60) {
        app().RunFrames(1);
        if (!cg) break;
        if (wasReady && cg->stepIndex != stepBefore + 1) ++late;
        if (!wasReady && cg->stepIndex != stepBefore) ++late;  // a turn taken mid-turn
        wasReady = cg->canOperate;
        stepBefore = cg->stepIndex;
        EXPECT_LE(cg->stepIndex, CGScript::kLastStep);
    }
    EXPECT_EQ(late, 0);
    EXPECT_EQ(RunTo(Global::Scene_Main).back(), Global::Scene_Main);
    EXPECT_EQ(OneShots(kPageClip).size(), 14u);
}

// Damaged content stops the start with one message naming the file, instead of a logo or a black
// window that stays for good: a cut data file read by the logo, a cut start-up or main scene.
TEST_F(StartupRoadTest, DamagedContentStopsTheStartWithTheFileNamed) {
    for (const std::string file : {"CoreData/CoreData1.dat", "Scenes/Starter.json", "Scenes/MainScene.json"}) {
        SCOPED_TRACE(file);
        Fresh();
        const fs::path root = TempDir() / ("content-" + std::to_string(std::hash<std::string>{}(file)));
        fs::copy(CHAMBERS_SOURCE_DIR "/content", root, fs::copy_options::recursive);
        // Cut within a line, so the file ends in half a line whatever the length of its rows.
        std::ifstream in(root / file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        size_t cut = bytes.size() / 2;
        while (cut < bytes.size() && (bytes[cut - 1] == '\n' || bytes[cut] == '\n')) ++cut;
        fs::resize_file(root / file, cut);
        engine::Paths::SetContentRoot(root);
        engine::Resources::Reset();
        SaveConfig(GameLanguage::English);
        app().scenes().LoadScene(StarterManager::SceneName);
        RunTo(Global::Scene_Main, 10);
        const auto& failure = app().Failure();
        ASSERT_TRUE(failure.has_value());
        EXPECT_NE(failure->find((root / file).filename().string()), std::string::npos) << *failure;
        EXPECT_TRUE(app().QuitRequested()) << "the window closes and the program exits non-zero";
        TakeErrors();
    }
}

// A save that fails is shown over the screens, in the game's language, until clicked away.
TEST_F(StartupRoadTest, AFailedSaveIsShownInTheGamesLanguage) {
    struct Case {
        GameLanguage language;
        const char* why;
    } cases[] = {{GameLanguage::SChinese, "磁盘已满"}, {GameLanguage::TChinese, "磁碟已滿"}, {GameLanguage::English, "the disk is full"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        Fresh();
        SaveConfig(c.language);
        SaveFiles::UseStore([](const std::string& folder) { return std::make_unique<FullDiskStore>(folder); });
        SaveFiles::Close();
        StartGame(Global::Scene_Main);  // the first start writes the default progress, which fails
        MainBackManager* back = MainBackHelper::FindMainBack();
        ASSERT_TRUE(back);
        ASSERT_TRUE(back->saveNotice && back->saveNotice->activeInHierarchy());
        const std::string shown = back->saveNoticeText->text;
        EXPECT_NE(shown.find(c.why), std::string::npos) << shown;
        EXPECT_EQ(shown.find("SaveFailed"), std::string::npos) << "no raw key: " << shown;
        EXPECT_NE(shown.find("main"), std::string::npos) << "names the file: " << shown;
        app().RunFrames(30);
        ClickAtMiddle(back->saveNotice->GetComponent<engine::Button>());
        EXPECT_FALSE(back->saveNotice->activeInHierarchy());
        SaveFiles::UseStore(nullptr);
        SaveFiles::Close();
        TakeErrors();
    }
}
