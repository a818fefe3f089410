#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Common/Global.h"
#include "Core/GameManager.h"
#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "Data/Local.h"
#include "Data/UserData.h"
#include "Menu/ConfigManager.h"
#include "Menu/MainMenuManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "support/BattleScene.h"

namespace {
using ButtonField = engine::Ref<engine::Button> ConfigManager::*;
using TextField = engine::Ref<engine::Text> ConfigManager::*;

bool live(const engine::Component* c) { return c && !c->gameObject()->IsDestroyPending(); }
bool shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

class ConfigScreenTest : public BattleSceneTest {
protected:
    // Saves the settings as a player left them, then starts the game as a new process does.
    void StartGame(const ConfigModel& saved, GameChannelEnum channel = GameChannelEnum::Steam) {
        UserData::SaveConfig(saved);
        GameManager::ResetForTests();
        GameManager& gm = GameManager::Instance();
        gm.Init(false);
        gm.LoadSource();
        gm.GameChannel = channel;
        Local::ClearCatch();
    }
    static ConfigModel Saved() {
        ConfigModel c = UserData::getDefualtConfig(1920, 1080);
        c.Language = GameLanguage::English;
        c.LearnGame = 1;
        c.SpeedConfig = 1;
        return c;
    }
    // The main scene, then Settings on its main menu, as a person clicks it.
    ConfigManager& OpenSettings(bool waitForFadeIn = true) {
        EXPECT_TRUE(app().scenes().LoadScene(Global::Scene_Main));
        app().RunFrames(12);
        MainMenuManager* menu = OpenMenu();
        EXPECT_TRUE(menu);
        if (menu) Click(menu->btnConfig.get());
        config_ = engine::FindObjectOfType<ConfigManager>();
        EXPECT_TRUE(config_) << "Settings opened no settings screen";
        if (config_) {
            // Catch the reports on their way to the main scene.
            MainMenuAction toScene = config_->Action;
            config_->Action = [this, toScene](MainMenuStatusEnum code) {
                reports.push_back(static_cast<int>(code));
                if (toScene) toScene(code);
            };
        }
        if (waitForFadeIn) app().RunFrames(10);
        return *config_;
    }
    MainMenuManager* OpenMenu() {
        for (MainMenuManager* m : engine::FindObjectsOfType<MainMenuManager>())
            if (live(m) && !m->processing) return m;
        return nullptr;
    }
    void Press(ButtonField button, int times = 1) {
        for (int i = 0; i < times; ++i) Click((config_.get()->*button).get());
    }
    std::string Shown(TextField text) { return (config_.get()->*text)->text; }
    static std::string LabelOf(engine::GameObject* root, const std::string& path) {
        engine::Transform* t = root->transform()->Find(path);
        return t ? t->gameObject()->GetComponent<engine::Text>()->text : "<no " + path + ">";
    }

    engine::Ref<ConfigManager> config_;
    std::vector<int> reports;
};
}  // namespace

// Each row's arrows, clicked: the value moves, is shown, saved at once and applied at once, and
// the arrow at the end of the range is hidden.
TEST_F(ConfigScreenTest, EachControlChangesSavesAndAppliesItsSetting) {
    struct Case {
        const char* name;
        std::function<void(ConfigModel&)> start;
        ButtonField hiddenBefore;  // or null
        ButtonField press;
        int times;
        int ConfigModel::*field;
        int value;
        TextField info;
        const char* text;
        ButtonField hiddenAfter;  // or null
        std::function<void()> applied;
    };
    auto musicVolume = [] {
        MainBackManager* back = MainBackHelper::FindMainBack();
        return back && back->SoundMenu ? back->SoundMenu->volume : -1.f;
    };
    const Case cases[] = {
        {"sound up from 0", [](ConfigModel& c) { c.AudioConfig = 0; }, &ConfigManager::btnAudioLeft,
         &ConfigManager::btnAudioRight, 1, &ConfigModel::AudioConfig, 1, &ConfigManager::audioConfigInfo, "1",
         nullptr, {}},
        {"sound down to 0", [](ConfigModel& c) { c.AudioConfig = 2; }, nullptr, &ConfigManager::btnAudioLeft, 2,
         &ConfigModel::AudioConfig, 0, &ConfigManager::audioConfigInfo, "0", &ConfigManager::btnAudioLeft, {}},
        {"music up to 10", [](ConfigModel& c) { c.MusicConfig = 8; }, nullptr, &ConfigManager::btnMusicRight, 2,
         &ConfigModel::MusicConfig, 10, &ConfigManager::musicConfigInfo, "10", &ConfigManager::btnMusicRight,
         [&] { EXPECT_FLOAT_EQ(musicVolume(), 0.4f); }},
        {"music down", [](ConfigModel& c) { c.MusicConfig = 10; }, &ConfigManager::btnMusicRight,
         &ConfigManager::btnMusicLeft, 5, &ConfigModel::MusicConfig, 5, &ConfigManager::musicConfigInfo, "5",
         nullptr, [&] { EXPECT_FLOAT_EQ(musicVolume(), 0.2f); }},
        {"speed up to the fastest", [](ConfigModel& c) { c.SpeedConfig = 1; }, &ConfigManager::btnSpeedLeft,
         &ConfigManager::btnSpeedRight, 2, &ConfigModel::SpeedConfig, 3, &ConfigManager::speedConfigInfo,
         "Fastest", &ConfigManager::btnSpeedRight, {}},
        {"speed down one", [](ConfigModel& c) { c.SpeedConfig = 3; }, &ConfigManager::btnSpeedRight,
         &ConfigManager::btnSpeedLeft, 1, &ConfigModel::SpeedConfig, 2, &ConfigManager::speedConfigInfo, "Fast",
         nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigModel saved = Saved();
        c.start(saved);
        StartGame(saved);
        ConfigManager& screen = OpenSettings();
        if (c.hiddenBefore) {
            EXPECT_FALSE(shown((screen.*c.hiddenBefore).get()));
        }
        Press(c.press, c.times);
        const ConfigModel& now = GameManager::Instance().Config;
        EXPECT_EQ(now.*c.field, c.value);
        EXPECT_EQ(UserData::GetConfig(), now) << "every change is saved at once";
        EXPECT_EQ(Shown(c.info), c.text);
        if (c.hiddenAfter) {
            EXPECT_FALSE(shown((screen.*c.hiddenAfter).get()));
        }
        EXPECT_TRUE(shown((screen.*c.press).get()) || c.press == c.hiddenAfter);
        if (c.applied) c.applied();
        EXPECT_TRUE(reports.empty());
        engine::Screen::SetResolution(1280, 720, false);
    }
}

// The language arrows go round the three languages; the new language is saved and every text
// of the screen is read in it at once.
TEST_F(ConfigScreenTest, LanguageArrowsGoRoundAndTheTextsFollowAtOnce) {
    struct Case {
        GameLanguage start;
        ButtonField press;
        GameLanguage to;
        const char* info;
        const char* title;
        const char* speed;
    };
    const Case cases[] = {
        {GameLanguage::English, &ConfigManager::btnLanguageRight, GameLanguage::SChinese, "简体中文", "设置", "正常"},
        {GameLanguage::SChinese, &ConfigManager::btnLanguageLeft, GameLanguage::English, "English", "Settings",
         "Normal"},
        {GameLanguage::SChinese, &ConfigManager::btnLanguageRight, GameLanguage::TChinese, "繁體中文", "設定", "正常"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.info);
        ConfigModel saved = Saved();
        saved.Language = c.start;
        StartGame(saved);
        ConfigManager& screen = OpenSettings();
        Press(c.press);
        EXPECT_EQ(GameManager::Instance().Config.Language, c.to);
        EXPECT_EQ(UserData::GetConfig().Language, c.to);
        EXPECT_EQ(Shown(&ConfigManager::languageInfo), c.info);
        EXPECT_EQ(LabelOf(screen.gameObject(), "Back/Title"), c.title);
        EXPECT_EQ(Shown(&ConfigManager::speedConfigInfo), c.speed);
    }
}

// Settings changed on the screen are what the next start of the game reads, and what the
// screen shows when it opens again.
TEST_F(ConfigScreenTest, ChangesSurviveARestart) {
    StartGame(Saved());
    OpenSettings();
    Press(&ConfigManager::btnAudioLeft, 3);
    Press(&ConfigManager::btnMusicLeft);
    Press(&ConfigManager::btnSpeedRight);
    Press(&ConfigManager::btnLanguageRight);
    Click(config_->btnBack.get());
    app().RunFrames(30);

    // A new process: nothing of this one's game manager is kept.
    GameManager::ResetForTests();
    GameManager& gm = GameManager::Instance();
    gm.Init(false);
    gm.LoadSource();
    const ConfigModel& c = gm.Config;
    EXPECT_EQ(c.AudioConfig, 7);
    EXPECT_EQ(c.MusicConfig, 9);
    EXPECT_EQ(c.SpeedConfig, 2);
    EXPECT_EQ(c.FullScreen, 1);
    EXPECT_EQ(c.ScreenXSize, 1920);
    EXPECT_EQ(c.ScreenYSize, 1080);
    EXPECT_EQ(c.Language, GameLanguage::SChinese);
    EXPECT_EQ(c.LearnGame, 1) << "settings the screen does not show are kept";

    Local::ClearCatch();
    OpenSettings();
    EXPECT_EQ(Shown(&ConfigManager::audioConfigInfo), "7");
    EXPECT_EQ(Shown(&ConfigManager::musicConfigInfo), "9");
    EXPECT_EQ(Shown(&ConfigManager::speedConfigInfo), "快速");
    EXPECT_EQ(Shown(&ConfigManager::fullScConfigInfo), "全屏");
    EXPECT_EQ(Shown(&ConfigManager::scSizeConfigInfo), "1920*1080");
    EXPECT_EQ(Shown(&ConfigManager::languageInfo), "简体中文");
}

// Out-of-range values in the save are brought into range when read (in memory), and reach the
// file with the next saved change; a language this version does not offer reads as not chosen.
TEST_F(ConfigScreenTest, BadSavedValuesAreClamped) {
    struct Case {
        const char* name;
        int audio, music, speed, fullScreen, width, height;
        GameLanguage language;
        const char *audioText, *musicText, *speedText, *fullText, *sizeText, *languageText;
        std::vector<ButtonField> hidden;
        ButtonField press;  // the next change
        ConfigModel afterPress;
    };
    auto model = [](int audio, int music, int speed, int full, int w, int h, GameLanguage language) {
        ConfigModel c = Saved();
        c.AudioConfig = audio;
        c.MusicConfig = music;
        c.SpeedConfig = speed;
        c.FullScreen = full;
        c.ScreenXSize = w;
        c.ScreenYSize = h;
        c.Language = language;
        return c;
    };
    const Case cases[] = {
        {"below the ranges", -4, -1, 0, -2, 1280, 800, GameLanguage::English, "0", "0", "Normal", "Windowed",
         "1280*800", "English",
         {&ConfigManager::btnAudioLeft, &ConfigManager::btnMusicLeft, &ConfigManager::btnSpeedLeft},
         &ConfigManager::btnAudioRight, model(1, 0, 1, 0, 1280, 800, GameLanguage::English)},
        {"above the ranges", 15, 99, 7, 3, 1366, 768, GameLanguage::English, "10", "10", "Fastest", "Full Screen",
         "1366*768", "English",
         {&ConfigManager::btnAudioRight, &ConfigManager::btnMusicRight, &ConfigManager::btnSpeedRight},
         &ConfigManager::btnAudioLeft, model(9, 10, 3, 1, 1366, 768, GameLanguage::English)},
        // A size larger than the display, or one not offered, becomes the first size offered.
        {"window larger than the display", 5, 5, 2, 0, 4000, 3000, GameLanguage::English, "5", "5", "Fast",
         "Windowed", "1920*1080", "English", {&ConfigManager::btnscSizeScLeft}, &ConfigManager::btnSpeedRight,
         model(5, 5, 3, 0, 1920, 1080, GameLanguage::English)},
        {"window size not offered", 5, 5, 2, 0, 1000, 700, GameLanguage::English, "5", "5", "Fast", "Windowed",
         "1920*1080", "English", {&ConfigManager::btnscSizeScLeft}, &ConfigManager::btnSpeedLeft,
         model(5, 5, 1, 0, 1920, 1080, GameLanguage::English)},
        // A language the screen does not offer shows the first one without changing the setting.
        // A language this version has no texts for (or a newer version's) reads as not chosen, so
        // the texts show in English rather than as raw keys.
        {"language not offered", 5, 5, 2, 0, 1024, 576, GameLanguage::Spanish, "5", "5", "Fast", "Windowed",
         "1024*576", "English", {&ConfigManager::btnscSizeScRight}, &ConfigManager::btnAudioLeft,
         model(4, 5, 2, 0, 1024, 576, GameLanguage::English)},
        {"a newer version's language", 5, 5, 2, 0, 1024, 576, static_cast<GameLanguage>(99), "5", "5", "Fast",
         "Windowed", "1024*576", "English", {&ConfigManager::btnscSizeScRight}, &ConfigManager::btnAudioLeft,
         model(4, 5, 2, 0, 1024, 576, GameLanguage::English)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ConfigModel stored = model(c.audio, c.music, c.speed, c.fullScreen, c.width, c.height, c.language);
        StartGame(stored);
        ConfigManager& screen = OpenSettings();
        EXPECT_EQ(Shown(&ConfigManager::audioConfigInfo), c.audioText);
        EXPECT_EQ(Shown(&ConfigManager::musicConfigInfo), c.musicText);
        EXPECT_EQ(Shown(&ConfigManager::speedConfigInfo), c.speedText);
        EXPECT_EQ(Shown(&ConfigManager::fullScConfigInfo), c.fullText);
        EXPECT_EQ(Shown(&ConfigManager::scSizeConfigInfo), c.sizeText);
        EXPECT_EQ(Shown(&ConfigManager::languageInfo), c.languageText);
        for (ButtonField arrow : c.hidden) EXPECT_FALSE(shown((screen.*arrow).get()));
        ConfigModel inRange = stored;
        UserData::KeepInRange(inRange);
        EXPECT_EQ(UserData::GetConfig(), inRange) << "opening saves nothing; the read is in range";
        Press(c.press);
        EXPECT_EQ(UserData::GetConfig(), c.afterPress);
    }
}

// Which rows a channel shows: the window rows never, the language row only outside the Chinese
// editions.
TEST_F(ConfigScreenTest, TheChannelChoosesTheRows) {
    struct Case {
        GameChannelEnum channel;
        bool window, language;
    };
    const Case cases[] = {
        {GameChannelEnum::Steam, false, true},     {GameChannelEnum::SteamCN, false, false},
        {GameChannelEnum::TapTap, false, false},   {GameChannelEnum::iPhoneCN, false, false},
        {GameChannelEnum::Google, false, true},    {GameChannelEnum::iPhoneGlobal, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.channel));
        StartGame(Saved(), c.channel);
        ConfigManager& screen = OpenSettings();
        EXPECT_EQ(screen.fullScreenObj->activeInHierarchy(), c.window);
        EXPECT_EQ(screen.sizeObj->activeInHierarchy(), c.window);
        EXPECT_EQ(screen.languageObj->activeInHierarchy(), c.language);
        EXPECT_TRUE(shown(screen.btnAudioRight.get()) || shown(screen.btnAudioLeft.get()));
        EXPECT_TRUE(shown(screen.speedConfigInfo.get()));
    }
}

// Back reports once and the screen goes; the main menu it returns to reads the language chosen on
// the screen, on the desktop and on the global mobile edition alike.
TEST_F(ConfigScreenTest, BackReportsOnceAndTheMenuShowsTheNewLanguage) {
    for (GameChannelEnum channel : {GameChannelEnum::Steam, GameChannelEnum::Google}) {
        SCOPED_TRACE(static_cast<int>(channel));
        reports.clear();
        StartGame(Saved(), channel);
        OpenSettings();
        Press(&ConfigManager::btnLanguageRight);
        engine::Ref<engine::Button> backButton = config_->btnBack;
        Click(backButton.get());
        if (backButton) Click(backButton.get());
        ASSERT_TRUE(app().RunUntil([this] { return !config_ && OpenMenu() != nullptr; }, 3));
        app().RunFrames(2);
        EXPECT_EQ(reports, std::vector<int>{static_cast<int>(MainMenuStatusEnum::ReturnToMainMenu)});
        MainMenuManager* menu = OpenMenu();
        EXPECT_EQ(LabelOf(menu->gameObject(), "btnConfig/Label"), "设置");
        EXPECT_EQ(engine::FindObjectsOfType<ConfigManager>().size(), 0u);
    }
}

// Nothing is taken before the panel has grown in, and back does nothing while a cloud operation
// holds the screen.
TEST_F(ConfigScreenTest, PressesBeforeTheFadeInOrDuringACloudOperationDoNothing) {
    StartGame(Saved());
    ConfigManager& screen = OpenSettings(false);
    ASSERT_FALSE(screen.Opened());
    Press(&ConfigManager::btnAudioLeft);
    EXPECT_EQ(GameManager::Instance().Config.AudioConfig, 10);
    app().RunFrames(10);
    ASSERT_TRUE(screen.Opened());

    screen.canOperate = false;
    Click(screen.btnBack.get());
    app().RunFrames(10);
    EXPECT_TRUE(live(config_.get()));
    EXPECT_TRUE(reports.empty());

    screen.canOperate = true;
    Click(screen.btnBack.get());
    app().RunFrames(10);
    EXPECT_FALSE(config_);
    EXPECT_EQ(reports, std::vector<int>{static_cast<int>(MainMenuStatusEnum::ReturnToMainMenu)});
}
