// Each sales channel's start-up road from the first scene to the main scene, as `--channel NAME`
// walks it on one machine: pointer events and typed text, the outside services on the loopback
// interface, the store platform's local stand-in.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Common/AnimationHelper.h"
#include "Common/Global.h"
#include "Core/GameManager.h"
#include "Data/Local.h"
#include "Data/SaveFiles.h"
#include "Data/UserData.h"
#include "Menu/MainSceneManager.h"
#include "Menu/Startup/CheckAgeScript.h"
#include "Menu/Startup/CloudAccountScenes.h"
#include "Menu/Startup/MobileLogoScenes.h"
#include "Menu/Startup/StarterManager.h"
#include "Menu/Startup/TapLoginScript.h"
#include "engine/audio/Audio.h"
#include "engine/core/Scene.h"
#include "engine/platform/CloudBackend.h"
#include "engine/render/Camera.h"
#include "engine/services/Clock.h"
#include "engine/services/Files.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "Menu/ConfigManager.h"
#include "Menu/MainMenuManager.h"
#include "support/ChannelRoad.h"
#include "support/ScreenTexts.h"

namespace {

using Road = std::vector<std::string>;
// First entry of each road that begins with a cold start. A road that RunTo begins later opens
// with the scene then active, so the roads expected after a second start leave this name out.
const std::string kStarter = StarterManager::SceneName;

// Adds to ChannelRoadTest what these tests share: a saved language, a change of device and the
// reading of drawn text. GoogleTest builds a new fixture for each test, so the set of faults
// already reported starts empty every time.
class ChannelRoadsTest : public ChannelRoadTest {
protected:
    // Writes a whole default configuration with only the language replaced, so any other setting
    // saved before is lost. Call it before the game starts, as a start is meant to find the
    // language already on disk.
    void SaveLanguage(GameLanguage language) {
        ConfigModel config = UserData::getDefualtConfig(1920, 1080);
        config.Language = language;
        UserData::SaveConfig(config);
    }
    // Null when no such script is found, and the pointer is good only while its scene lives. After
    // a scene change look it up again; conditions that run across a change call this inside their
    // lambda and test the result.
    template <class T>
    T* Screen() {
        return Find<T>();
    }
    // A device of its own: another save folder, with the platform's records in it.
    void NewDevice(const std::string& name) {
        // Fresh alone keeps the save folder, which is how the tests play a second start on the
        // same device. For another device the save files are closed before the folder changes, so
        // that nothing open still belongs to the old one.
        Fresh();
        SaveFiles::Close();
        // The folder follows from the name alone: two calls with the same name in one test come
        // back to the same records.
        engine::Paths::SetSaveFolder(TempDir() / ("device-" + name));
    }
    // Reads every text on screen in the language; a fault is reported once.
    void Look(const std::string& stop, GameLanguage language) {
        // Failures added here do not stop the test, so one run lists the faults of all the screens
        // it reaches.
        for (const DrawnText& text : DrawnTexts()) {
            const std::string fault = TextFault(text, tables_, language);
            // The set is touched only when there is a fault, because the left side of the ||
            // decides first for clean text. The key joins the shown text and its fault: the same
            // text with the same fault on a later screen is skipped, but with another fault it is
            // reported again.
            if (fault.empty() || !reported_.insert(text.shown + "|" + fault).second) continue;
            ADD_FAILURE() << stop << ": " << text.where << " shows \"" << text.shown << "\": " << fault;
        }
        // These labels go into the same set, keyed by their source alone, so a label that stays
        // over several stops is named at the first one only.
        for (const DrawnText& label : PlaceholderLabelsUnderText())
            if (reported_.insert(label.source).second)
                ADD_FAILURE() << stop << ": " << label.where << " draws \"" << label.shown << "\" among its text";
    }
    // Read from the source tree, so the drawn text is compared with the content files themselves
    // and not with what the running game has loaded.
    TextTables tables_{CHAMBERS_SOURCE_DIR "/content/Local"};
    std::set<std::string> reported_;
    // The alpha of the object's own graphic or its first one below.
    static float AlphaOf(engine::GameObject* obj) {
        auto graphics = AnimationHelper::SearchAllUI(obj);
        // With no graphic at all the result is -1, which can equal no real alpha. A test that
        // expects 0 for a hidden panel therefore fails, rather than passes, when the panel has
        // lost its graphics.
        return graphics.empty() ? -1 : graphics.front()->GetAlpha();
    }
};

}  // namespace

// The global editions ask the language on the first start only, and run as Google.
TEST_F(ChannelRoadsTest, GlobalEditionsAskTheLanguageOnceAndGoOnToTheMainScene) {
    for (const char* channel : {"Google", "iPhoneGlobal"}) {
        SCOPED_TRACE(channel);
        NewDevice(channel);
        StartGame(channel);
        // RunTo returns the scenes passed, the starting one included, so comparing the whole road
        // also proves that no other scene came between.
        ASSERT_EQ(RunTo(Global::Scene_MobileGlobalLogo), (Road{kStarter, Global::Scene_MobileGlobalLogo}));
        auto* logo = Screen<GlobalLogoScript>();
        ASSERT_TRUE(logo);
        EXPECT_TRUE(logo->language->activeInHierarchy());
        // Waiting for hited means the first choice has been taken before the second is tried. If
        // the late call for English still counted, the saved language below would not be TChinese.
        ASSERT_TRUE(Press(logo->btnCT.get(), [&] { return logo->hited; }));
        logo->selectLanguage(GameLanguage::English);  // a second press comes too late
        EXPECT_EQ(RunTo(Global::Scene_Main).back(), Global::Scene_Main);
        EXPECT_EQ(UserData::GetConfig().Language, GameLanguage::TChinese);
        // This holds for iPhoneGlobal too: after the start the game no longer tells the two
        // channels apart.
        EXPECT_EQ(GameManager::Instance().GameChannel, GameChannelEnum::Google);
        EXPECT_EQ(Local::GetUILocal("Main_Config"), "設定") << "the texts were read in the chosen language";
        EXPECT_TRUE(GameManager::Instance().BulletData);

        // No NewDevice here: the language saved by the first start has to be found by this one.
        Fresh();
        StartGame(channel);
        ASSERT_EQ(RunTo(Global::Scene_MobileGlobalLogo).back(), Global::Scene_MobileGlobalLogo);
        app().RunFrames(1);
        logo = Screen<GlobalLogoScript>();
        ASSERT_TRUE(logo);
        // Tested by alpha rather than by the active flag, since a panel can be active and still
        // invisible.
        EXPECT_FLOAT_EQ(AlphaOf(logo->language.get()), 0) << "no language panel on a later start";
        EXPECT_EQ(RunTo(Global::Scene_Main), (Road{Global::Scene_MobileGlobalLogo, Global::Scene_Main}));
    }
}

// The store-platform editions: the advisory of iPhoneCN, the logo, the platform's log-in and its
// compliance check; a later start signs in without the button. The language is Simplified Chinese
// whatever was saved.
TEST_F(ChannelRoadsTest, StorePlatformEditionsSignInWithThePlatformAccountAndPassItsCheck) {
    struct Case {
        const char* channel;
        Road road;
    } cases[] = {
        {"TapTap", {kStarter, Global::Scene_TapLogo, Global::Scene_TapLogin, Global::Scene_Main}},
        {"iPhoneCN", {kStarter, Global::Scene_TapChinaAlert, Global::Scene_TapLogo, Global::Scene_TapLogin, Global::Scene_Main}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        NewDevice(c.channel);
        SaveLanguage(GameLanguage::English);
        StartGame(c.channel);
        // The channel is a plain char pointer; the std::string makes this a comparison of the text
        // and not of two addresses.
        const bool advisory = std::string(c.channel) == "iPhoneCN";
        Road road = RunTo(advisory ? Global::Scene_TapChinaAlert : Global::Scene_TapLogin);
        if (advisory) {
            ASSERT_EQ(road.back(), Global::Scene_TapChinaAlert);
            auto* alert = Screen<TapChinaAlertManager>();
            ASSERT_TRUE(alert);
            // The press ends as soon as canOperate falls, while the advisory is still the active
            // scene. That leaves time to try the other button, which would otherwise ask the game
            // to quit.
            ASSERT_TRUE(Press(alert->btnConfirm.get(), [&] { return !alert->canOperate; }));
            alert->cancel();  // the other button comes too late
            EXPECT_FALSE(app().QuitRequested());
            const Road rest = RunTo(Global::Scene_TapLogin);
            // The second road opens with the advisory, which already ends the first, so its first
            // entry is dropped. Starter and advisory, then logo and log-in, make four scenes; the
            // main scene added after the log-in makes the five expected.
            road.insert(road.end(), rest.begin() + 1, rest.end());
        }
        ASSERT_EQ(road.back(), Global::Scene_TapLogin);
        // English was saved before the start, so this value can only come from the start
        // overriding it.
        EXPECT_EQ(UserData::GetConfig().Language, GameLanguage::SChinese) << "saved before the texts were read";
        EXPECT_EQ(GameManager::Instance().GameChannel, GameChannelEnum::TapTap);
        auto* login = Screen<TapLoginScript>();
        ASSERT_TRUE(login);
        ASSERT_TRUE(Wait([&] { return login->btnLogin->gameObject()->activeInHierarchy(); }));
        EXPECT_EQ(login->info->text, "");
        ASSERT_TRUE(Press(login->btnLogin.get(), [&] { return active() == Global::Scene_Main; }, 30));
        road.push_back(active());
        EXPECT_EQ(road, c.road);

        // The platform remembers the account: straight through, the button never shows.
        Fresh();
        StartGame(c.channel);
        if (advisory) {
            ASSERT_EQ(RunTo(Global::Scene_TapChinaAlert).back(), Global::Scene_TapChinaAlert);
            ASSERT_TRUE(Press([&] { auto* a = Screen<TapChinaAlertManager>(); return a ? a->btnConfirm.get() : nullptr; },
                              [&] { return active() != Global::Scene_TapChinaAlert; }));
        }
        ASSERT_EQ(RunTo(Global::Scene_TapLogin).back(), Global::Scene_TapLogin);
        bool buttonShown = false;
        ASSERT_TRUE(Wait([&] {
            // Sampled at each check of the wait, because a button that showed briefly would be
            // gone by the time the main scene is reached. The script itself may already be gone,
            // hence the null test.
            if (auto* l = Screen<TapLoginScript>(); l && l->btnLogin->gameObject()->activeInHierarchy()) buttonShown = true;
            return active() == Global::Scene_Main;
        }));
        EXPECT_FALSE(buttonShown);
        EXPECT_EQ(platform_->cloudSaveListeners(), 1u) << "the cloud-save listener is registered once the player is in";
    }
}

// The cloud-account edition: the advisory, the log-in, the sign-up, the real-name registration
// and the age check against the local services; the next start goes from the logo to the age
// check, the user being remembered.
TEST_F(ChannelRoadsTest, TheCloudAccountEditionSignsUpRegistersACardAndPassesTheAgeCheck) {
    // Stays on the fixture's own save folder. NewDevice would move the records elsewhere, and the
    // search for the card number at the end, which walks the "save" folder, would miss them.
    SaveLanguage(GameLanguage::English);
    StartGame("SteamCN");
    Road road = RunTo(Global::Scene_ChinaLogo);
    ASSERT_EQ(road, (Road{kStarter, Global::Scene_ChinaLogo}));
    auto* china = Screen<ChinaLogoScript>();
    ASSERT_TRUE(china);
    ASSERT_TRUE(Wait([&] { return china->AdvisoryShown(); }));
    EXPECT_EQ(UserData::GetConfig().Language, GameLanguage::SChinese);
    ASSERT_TRUE(Press(china->btnConfirm.get(), [&] { return active() == Global::Scene_Login; }));

    auto* login = Screen<LoginScript>();
    ASSERT_TRUE(login);
    ASSERT_TRUE(Press(login->btnRegister.get(), [&] { return active() == Global::Scene_register; }));
    auto* signUp = Screen<RegisterScript>();
    ASSERT_TRUE(signUp);
    app().RunFrames(20);
    Type(signUp->tbusername.get(), "player@example.test");
    Type(signUp->tbpassword.get(), "open sesame");
    // Eleven stars for the eleven characters of "open sesame", the space included; only the
    // display is masked, while text() keeps what was typed.
    EXPECT_EQ(signUp->tbpassword->displayText(), "***********") << signUp->tbusername->text() << "/" << signUp->tbpassword->text();
    ASSERT_TRUE(Press(signUp->btnRegister.get(), [&] { return active() == Global::Scene_RegisterCard; }));
    EXPECT_TRUE(services_->HasUser("player@example.test"));

    auto* card = Screen<RegisterCardScript>();
    ASSERT_TRUE(card);
    app().RunFrames(20);
    // The number carries the birth date 2 January 1990, an adult's since 2008, so the age check
    // leads on to the main scene without a notice.
    const std::string number = LocalServices::CardNumber(19900102);
    Type(card->tbName.get(), "张三");
    Type(card->tbCardNo.get(), number);
    ASSERT_TRUE(Press(card->btnSubmit.get(), [&] { return active() == Global::Scene_CheckAge; }));
    // UserField gives the stored value as JSON: a string keeps its quotes, while the flag below is
    // a bare true.
    EXPECT_EQ(services_->UserField("player@example.test", "CardNum"), "\"" + number + "\"");
    EXPECT_EQ(services_->UserField("player@example.test", "HasCard"), "true");
    EXPECT_EQ(RunTo(Global::Scene_Main).back(), Global::Scene_Main);
    EXPECT_EQ(GameManager::Instance().GameChannel, GameChannelEnum::SteamCN);

    Fresh();
    StartGame("SteamCN");
    ASSERT_EQ(RunTo(Global::Scene_ChinaLogo).back(), Global::Scene_ChinaLogo);
    // The button counts as missing until the advisory is up. The press ends when canOperate falls,
    // not when the scene changes, so the road compared next still begins at the logo.
    ASSERT_TRUE(Press([&] { auto* c = Screen<ChinaLogoScript>(); return c && c->AdvisoryShown() ? c->btnConfirm.get() : nullptr; },
                      [&] { auto* c = Screen<ChinaLogoScript>(); return c && !c->canOperate; }));
    EXPECT_EQ(RunTo(Global::Scene_Main), (Road{Global::Scene_ChinaLogo, Global::Scene_CheckAge, Global::Scene_Main}));
    // The identity card never reached a log line or a file of the device.
    EXPECT_EQ(Logged().find(number), std::string::npos);
    EXPECT_EQ(Logged().find("张三"), std::string::npos);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TempDir() / "save")) {
        if (!entry.is_regular_file()) continue;
        EXPECT_EQ(engine::Files::ReadText(entry.path()).value_or("").find(number), std::string::npos) << entry.path();
    }
}

// A build whose first scene is "MobileLogo": the language choice only on a global edition's first
// start.
TEST_F(ChannelRoadsTest, TheMobileLogoAsFirstSceneGoesToTheLanguageChoiceOnlyOnAGlobalFirstStart) {
    struct Case {
        GameChannelEnum channel;
        GameLanguage saved;
        std::string next;
    } cases[] = {
        {GameChannelEnum::Google, GameLanguage::None, Global::Scene_Language},
        {GameChannelEnum::Google, GameLanguage::English, Global::Scene_Main},
        {GameChannelEnum::SteamCN, GameLanguage::None, Global::Scene_Main},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.channel) + " " + std::to_string(static_cast<int>(c.saved)));
        Fresh();
        SaveLanguage(c.saved);
        ASSERT_TRUE(app().scenes().LoadScene(Global::Scene_MobileLogo));
        auto* logo = Screen<MobileLogoScript>();
        ASSERT_TRUE(logo);
        // The scene was loaded directly, without the starter, so the channel is set by hand, and
        // before RunTo lets the script's frames run.
        logo->gameChannel = c.channel;
        EXPECT_EQ(RunTo(c.next).back(), c.next);
        EXPECT_EQ(engine::Screen::width(), 1920);
        EXPECT_TRUE(engine::Screen::fullScreen());
    }
}

// Every screen of the channels' own roads, read as drawn: the Chinese editions in Simplified
// Chinese (which they always run in), the screens before a language is chosen in none.
TEST_F(ChannelRoadsTest, EveryScreenOfTheChannelsRoadsShowsRealText) {
    for (GameLanguage language : {GameLanguage::SChinese, GameLanguage::TChinese, GameLanguage::English}) {
        SCOPED_TRACE(static_cast<int>(language));
        // Each language gets its own folder. On a shared one the choice saved by the first pass
        // would keep the language panel from showing in the next.
        NewDevice("Google" + std::to_string(static_cast<int>(language)));
        StartGame("Google");
        ASSERT_EQ(RunTo(Global::Scene_MobileGlobalLogo).back(), Global::Scene_MobileGlobalLogo);
        app().RunFrames(2);
        Look("global language choice", GameLanguage::None);
        Screen<GlobalLogoScript>()->selectLanguage(language);
        app().RunFrames(60);
        Look("global logo", language);
        ASSERT_EQ(RunTo(Global::Scene_Main).back(), Global::Scene_Main);
    }

    const GameLanguage cn = GameLanguage::SChinese;
    NewDevice("iPhoneCN");
    StartGame("iPhoneCN");
    ASSERT_EQ(RunTo(Global::Scene_TapChinaAlert).back(), Global::Scene_TapChinaAlert);
    app().RunFrames(5);
    Look("health advisory", GameLanguage::None);
    ASSERT_TRUE(Press([&] { auto* a = Screen<TapChinaAlertManager>(); return a ? a->btnConfirm.get() : nullptr; },
                      [&] { return active() == Global::Scene_TapLogo; }));
    app().RunFrames(5);
    Look("store-platform logo", cn);
    ASSERT_EQ(RunTo(Global::Scene_TapLogin).back(), Global::Scene_TapLogin);
    // The start has set TapTap as the channel of this edition, so iPhoneCN is put back by hand
    // before the log-in screen is read.
    GameManager::Instance().GameChannel = GameChannelEnum::iPhoneCN;  // the check panel shows too
    ASSERT_TRUE(Wait([&] { auto* l = Screen<TapLoginScript>(); return l && l->btnLogin->gameObject()->activeInHierarchy(); }));
    Look("platform log-in", cn);
    ASSERT_TRUE(Press(Screen<TapLoginScript>()->btnLogin.get(), [&] { return Screen<MainMenuManager>() != nullptr; }, 30));
    ASSERT_TRUE(Press([&] { auto* m = Screen<MainMenuManager>(); return m ? m->btnConfig.get() : nullptr; },
                      [&] { auto* c = Screen<ConfigManager>(); return c && c->Opened(); }));
    Look("settings with the cloud save", cn);

    NewDevice("SteamCN");
    // The user is added without card fields, which is why the log-in further down leads to the
    // card registration.
    services_->AddUser("p@example.test", "pw");
    StartGame("SteamCN");
    ASSERT_EQ(RunTo(Global::Scene_ChinaLogo).back(), Global::Scene_ChinaLogo);
    app().RunFrames(5);
    Look("age rating", GameLanguage::None);
    // The same scene is read twice, since the advisory and its buttons appear only after the age
    // rating.
    ASSERT_TRUE(Wait([&] { auto* c = Screen<ChinaLogoScript>(); return c && c->AdvisoryShown(); }));
    Look("health advisory with its buttons", GameLanguage::None);
    ASSERT_TRUE(Press(Screen<ChinaLogoScript>()->btnConfirm.get(), [&] { return active() == Global::Scene_Login; }));
    app().RunFrames(20);
    Look("log-in", cn);
    auto* login = Screen<LoginScript>();
    ClickAtMiddle(login->btnAge.get());
    Look("age notice", cn);
    ClickAtMiddle(login->btnCloseAge.get());
    ASSERT_TRUE(Press(login->btnRegister.get(), [&] { return active() == Global::Scene_register; }));
    app().RunFrames(20);
    Look("sign-up", cn);
    ASSERT_TRUE(Press(Screen<RegisterScript>()->btnBack.get(), [&] { return active() == Global::Scene_Login; }));
    app().RunFrames(20);
    // The log-in scene was left and entered again, so the earlier pointer belongs to a scene that
    // is gone.
    login = Screen<LoginScript>();
    Type(login->tbUsername.get(), "p@example.test");
    Type(login->tbpassword.get(), "pw");
    ASSERT_TRUE(Press(login->btnLogin.get(), [&] { return active() == Global::Scene_RegisterCard; }));
    app().RunFrames(20);
    Look("identity-card registration", cn);
    // Set before the card is submitted, because the age check may ask as soon as its scene opens.
    // A look-up that fails ends in a notice, which keeps the check on screen to be read.
    services_->FailNext("/holiday", 500, "{}");
    auto* card = Screen<RegisterCardScript>();
    Type(card->tbName.get(), "张三");
    Type(card->tbCardNo.get(), LocalServices::CardNumber(20080101));
    ASSERT_TRUE(Press(card->btnSubmit.get(), [&] { return active() == Global::Scene_CheckAge; }));
    // The notice's text is settled only once the check has decided; reading earlier could miss it.
    ASSERT_TRUE(Wait([&] { auto* c = Screen<CheckAgeScript>(); return c && c->Decided(); }));
    Look("age check notice", cn);
}
