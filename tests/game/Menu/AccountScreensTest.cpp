// The screens of the Chinese editions' accounts, played by pointer events and typed text: the
// store platform's log-in and compliance check, and the cloud-account log-in, sign-up and
// identity-card registration against the local services.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Global.h"
#include "Core/GameManager.h"
#include "Data/FileHelper.h"
#include "Data/SaveFiles.h"
#include "Data/UserData.h"
#include "Menu/Startup/CloudAccountScenes.h"
#include "Menu/Startup/MobileLogoScenes.h"
#include "Menu/Startup/TapLoginScript.h"
#include "engine/core/Scene.h"
#include "engine/services/Files.h"
#include "engine/services/ServiceSettings.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "support/ChannelRoad.h"

namespace {

// Brings the game to each account screen by the route a player takes and fills the screens in. The
// helpers that lead to a screen return null when they do not get there, and the tests assert on
// that, because a fatal googletest assertion cannot stand in a function that returns a value.
class AccountScreensTest : public ChannelRoadTest {
protected:
    // ---- store platform
    TapLoginScript* ToTapLogin() {
        StartGame("TapTap");
        RunTo(Global::Scene_TapLogin);
        return Find<TapLoginScript>();
    }
    // Null counts as not shown, so a wait can poll before the object exists. A hidden parent hides
    // the object too.
    static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static bool Shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }

    // ---- cloud accounts
    LoginScript* ToLogin() {
        // This channel passes through the logo scene first. If the run ends elsewhere there is no
        // advisory to confirm, and the helper gives up with null.
        StartGame("SteamCN");
        if (RunTo(Global::Scene_ChinaLogo).back() != Global::Scene_ChinaLogo) return nullptr;
        // The button is looked up by a function that yields null until the advisory is shown, so
        // the press cannot come too early.
        Press([&] { auto* c = Find<ChinaLogoScript>(); return c && c->AdvisoryShown() ? c->btnConfirm.get() : nullptr; },
              [&] { return active() == Global::Scene_Login; });
        auto* login = Find<LoginScript>();
        if (login) app().RunFrames(20);  // the mask bars leave the screen
        return login;
    }
    // Types both fields and presses log-in; runs until the screen answered or left.
    void LogIn(LoginScript* login, const std::string& email, const std::string& password) {
        // An empty argument skips its field and leaves whatever it holds; it does not clear it.
        if (!email.empty()) Type(login->tbUsername.get(), email);
        if (!password.empty()) Type(login->tbpassword.get(), password);
        ClickAtMiddle(login->btnLogin.get());
    }
    // The user's fields are given to the service as raw JSON, so a card number needs quotes of its
    // own, while a flag such as true stands bare.
    static std::string CardJson(const std::string& number) { return "\"" + number + "\""; }
    // The user is created without card fields, and that is what makes the log-in lead to
    // registration. The tests use the same address to read back what was stored on this user.
    RegisterCardScript* ToRegisterCard() {
        services_->AddUser("nocard@example.test", "pw");
        LoginScript* login = ToLogin();
        if (!login) return nullptr;
        LogIn(login, "nocard@example.test", "pw");
        RunTo(Global::Scene_RegisterCard);
        auto* card = Find<RegisterCardScript>();
        if (card) app().RunFrames(20);
        return card;
    }
    void Submit(RegisterCardScript* card, const std::string& name, const std::string& number) {
        // Both fields are emptied first, so a second attempt does not add to the text of the
        // first. Unlike in LogIn, an empty argument here really submits an empty field.
        card->tbName->setText("");
        card->tbCardNo->setText("");
        if (!name.empty()) Type(card->tbName.get(), name);
        if (!number.empty()) Type(card->tbCardNo.get(), number);
        card->info->text = "";  // so that each answer is seen afresh
        ClickAtMiddle(card->btnSubmit.get());
    }
};

}  // namespace

// ---- store-platform log-in ---------------------------------------------------------------------

// Every failure of the platform shows on the status line with the log-in button again (or, for
// "nothing to do yet", nothing); a next press can still get the player in.
TEST_F(AccountScreensTest, ThePlatformsFailuresShowOnTheStatusLineAndTheButtonComesBack) {
    // The script sets the platform's answers, info is the exact status line expected, and
    // buttonShown also decides whether the case goes on to a second press.
    struct Case {
        const char* name;
        std::function<void(ScriptedStorePlatform&)> script;
        bool pressLogIn;
        std::string info;
        bool buttonShown;
    };
    // The flag in StoreError tells a cancel from a fault: with true the status line leaves out the
    // message "closed", with false it ends in the message. The account question comes up as the
    // screen opens, so its case needs no press.
    const Case cases[] = {
        {"account question fails", [](auto& p) { p.currentAccountError = engine::StoreError{false, "offline"}; }, false,
         "获取用户信息失败 offline", true},
        {"log-in cancelled", [](auto& p) { p.logInError = engine::StoreError{true, "closed"}; }, true, "用户取消登录", true},
        {"log-in fails", [](auto& p) { p.logInError = engine::StoreError{false, "bad token"}; }, true,
         "登录失败，出现异常：bad token", true},
        {"compliance has nothing yet", [](auto& p) { p.complianceAnswers = {{1000, ""}}; }, true, "正在实名认证", false},
        {"compliance refuses", [](auto& p) { p.complianceAnswers = {{9001, "under age"}}; }, true,
         "认证失败9001，出现异常：under age", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        // The saves are closed before the folder moves, and each case gets a folder named after
        // it, so no case starts from what an earlier one saved.
        SaveFiles::Close();
        engine::Paths::SetSaveFolder(TempDir() / c.name);
        // Must come before the screen is opened, because the account question is asked right then.
        c.script(*platform_);
        TapLoginScript* login = ToTapLogin();
        ASSERT_TRUE(login);
        if (c.pressLogIn) {
            ASSERT_TRUE(Wait([&] { return Shown(login->btnLogin.get()); }));
            ClickAtMiddle(login->btnLogin.get());
        }
        EXPECT_TRUE(RunUntilText([&] { return login->info->text; }, c.info)) << login->info->text;
        // The text has to stay, not just pass by on the way to another state, so it is read again
        // after 30 more frames.
        app().RunFrames(30);
        EXPECT_EQ(login->info->text, c.info);
        EXPECT_EQ(Shown(login->btnLogin.get()), c.buttonShown);
        EXPECT_FALSE(Shown(login->checkObj.get())) << "the check panel is iPhoneCN's";
        EXPECT_EQ(active(), Global::Scene_TapLogin);
        // Without a button there is nothing to press again. In the other cases nothing resets the
        // script, so the retry counts on a scripted fault being used up by the first attempt.
        if (!c.buttonShown) continue;
        ASSERT_TRUE(Press(login->btnLogin.get(), [&] { return active() == Global::Scene_Main; }));
    }
}

TEST_F(AccountScreensTest, TheCheckPanelShowsBesideTheButtonOnIPhoneCNOnly) {
    for (GameChannelEnum channel : {GameChannelEnum::iPhoneCN, GameChannelEnum::TapTap}) {
        SCOPED_TRACE(EnumName(channel));
        Fresh();
        // Sets the channel and loads the scene directly, so the two runs differ in nothing but the
        // channel.
        GameManager::Instance().GameChannel = channel;
        ASSERT_TRUE(app().scenes().LoadScene(Global::Scene_TapLogin));
        auto* login = Find<TapLoginScript>();
        ASSERT_TRUE(login);
        app().RunFrames(1);
        EXPECT_FALSE(Shown(login->checkObj.get())) << "hidden while the platform is asked";
        // The button appears once the platform has answered, so this is the moment to look at the
        // panel. The TapTap run proves that the panel does not simply come with the button.
        ASSERT_TRUE(Wait([&] { return Shown(login->btnLogin.get()); }));
        EXPECT_EQ(Shown(login->checkObj.get()), channel == GameChannelEnum::iPhoneCN);
    }
}

// ---- cloud accounts: log-in ----------------------------------------------------------------------

TEST_F(AccountScreensTest, LogInRefusalsShowOnTheStatusLineAndLeaveTheScreenUsable) {
    services_->AddUser("a@example.test", "right");
    LoginScript* login = ToLogin();
    ASSERT_TRUE(login);
    LogIn(login, "a@example.test", "");
    EXPECT_EQ(login->info->text, "请填写用户名和密码");
    EXPECT_TRUE(login->canOperate) << "an empty field does not mark the screen busy";
    // Only the password is typed, as the address is still in its field from the refused attempt.
    Type(login->tbpassword.get(), "wrong");
    ClickAtMiddle(login->btnLogin.get());
    // Read before the service's answer is waited for: the screen is busy from the press until the
    // refusal arrives.
    EXPECT_FALSE(login->canOperate);
    EXPECT_TRUE(RunUntilText([&] { return login->info->text; }, "登录失败"));
    EXPECT_TRUE(login->canOperate);

    // The age notice blocks the screen until closed.
    ClickAtMiddle(login->btnAge.get());
    EXPECT_TRUE(login->Age->activeInHierarchy());
    EXPECT_FALSE(login->canOperate);
    ClickAtMiddle(login->btnCloseAge.get());
    EXPECT_FALSE(login->Age->activeInHierarchy());
    EXPECT_TRUE(login->canOperate);
    EXPECT_EQ(active(), Global::Scene_Login);
}

// Where a log-in leads, by the user's card; a user with one gets the cloud's record copied into
// the saves, checked as a save file is read, and the defaults where the cloud has nothing usable.
TEST_F(AccountScreensTest, ALoggedInUserWithACardGetsTheCloudRecordAndTheAgeCheck) {
    const std::string card = LocalServices::CardNumber(19900101);
    GameProcessModel process = UserData::getDefaultGameProcess();
    // The crystals here and the music setting below mark the cloud's copy, so it can be told from
    // the defaults that the other cases expect.
    process.GameCrystal = 77;
    PlayingRecordModel running;
    running.GameRunning = true;
    running.CurrentPlayerKey = "LittleMagician";
    running.Level = 3;
    // Differs from the good record only in its player key, which holds path parts. The last case
    // expects this record alone to be dropped: no run is going on, yet the 77 crystals and the
    // music setting of 4 still arrive.
    PlayingRecordModel bad = running;
    bad.CurrentPlayerKey = "../../Processes/main2";
    ConfigModel config = UserData::getDefualtConfig(1920, 1080);
    config.Language = GameLanguage::English;
    config.MusicConfig = 4;
    // The crystal, running and music values are compared only when the next scene is the age
    // check. For the cases that lead to registration they are mere fillers.
    struct Case {
        const char* name;
        std::map<std::string, std::string> fields;
        bool withRecord;
        PlayingRecordModel playing;
        std::string next;
        int crystal;
        bool running;
        int music;
    };
    const int defaultMusic = UserData::getDefualtConfig(1920, 1080).MusicConfig;
    // The first three cases lack the flag, the number or both, and each leads to registration: a
    // card counts only with HasCard true and a number that is not empty. The fourth has a card but
    // no record, which must end in the defaults.
    const Case cases[] = {
        {"no card", {}, true, running, Global::Scene_RegisterCard, 0, false, defaultMusic},
        {"card flag without a number", {{"HasCard", "true"}, {"CardNum", "\"\""}}, true, running, Global::Scene_RegisterCard, 0, false, defaultMusic},
        {"number without the flag", {{"HasCard", "false"}, {"CardNum", CardJson(card)}}, true, running, Global::Scene_RegisterCard, 0, false, defaultMusic},
        {"card, no record", {{"HasCard", "true"}, {"CardNum", CardJson(card)}}, false, running, Global::Scene_CheckAge, 0, false, defaultMusic},
        {"card and record", {{"HasCard", "true"}, {"CardNum", CardJson(card)}}, true, running, Global::Scene_CheckAge, 77, true, 4},
        {"record naming a path", {{"HasCard", "true"}, {"CardNum", CardJson(card)}}, true, bad, Global::Scene_CheckAge, 77, false, 4},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        SaveFiles::Close();
        // The counter is raised only on the next line, so folder and user share a number: device0
        // goes with user0. A fresh folder keeps the record copied in one case out of the next.
        engine::Paths::SetSaveFolder(TempDir() / ("device" + std::to_string(n)));
        const std::string email = "user" + std::to_string(n++) + "@example.test";
        services_->AddUser(email, "pw", c.fields);
        if (c.withRecord)
            services_->SetRecord(email, FileHelper::SerializeObject(process), FileHelper::SerializeObject(c.playing),
                                 FileHelper::SerializeObject(config));
        CollectionModel kept;
        kept.ItemNames = {"Stone"};
        LoginScript* login = ToLogin();
        ASSERT_TRUE(login);
        // Saved once the log-in screen is up and before the log-in itself, so copying the cloud's
        // record is the step that could overwrite it.
        UserData::SaveCollection(kept);
        LogIn(login, email, "pw");
        if (c.next == Global::Scene_CheckAge) {
            EXPECT_TRUE(RunUntilText([&] { return login->info->text; }, "登录成功!"));
            EXPECT_FALSE(login->btnLogin->interactable);
        }
        ASSERT_EQ(RunTo(c.next).back(), c.next);
        if (c.next != Global::Scene_CheckAge) continue;
        // The copy must reach both the files and the process that GameManager holds in memory;
        // with only one of them changed, the game would play on with other values than it saved.
        EXPECT_EQ(UserData::GetProcess().GameCrystal, c.crystal);
        EXPECT_EQ(GameManager::Instance().GameProcess.GameCrystal, c.crystal) << "read back from the files";
        EXPECT_EQ(UserData::GetPlayingRecord().GameRunning, c.running);
        EXPECT_EQ(UserData::GetConfig().MusicConfig, c.music);
        // The cloud's config said English, so in the cases with a record this shows that the
        // language is not taken over with the rest.
        EXPECT_EQ(UserData::GetConfig().Language, GameLanguage::SChinese);
        EXPECT_EQ(UserData::GetCollection().ItemNames, kept.ItemNames) << "the collection stays the device's";
    }
}

// A log-in that went through while the cloud's record cannot be had leaves the saves alone and
// the screen usable, instead of a screen whose buttons stopped answering.
TEST_F(AccountScreensTest, ARecordTheCloudCannotGiveLeavesTheSavesAloneAndTheScreenUsable) {
    services_->AddUser("a@example.test", "pw", {{"HasCard", "true"}, {"CardNum", CardJson(LocalServices::CardNumber(19900101))}});
    LoginScript* login = ToLogin();
    ASSERT_TRUE(login);
    // The crystals are saved after the screen has opened and before the log-in, so a wrongly
    // applied default or cloud record would replace the 5.
    GameProcessModel mine = UserData::getDefaultGameProcess();
    mine.GameCrystal = 5;
    UserData::SaveProcess(mine);
    // The log-in request has another path and goes through; only the request for the record is
    // answered with 503.
    services_->FailNext("/v1/classes", 503, "{\"code\": 1, \"error\": \"busy\"}");
    LogIn(login, "a@example.test", "pw");
    EXPECT_TRUE(RunUntilText([&] { return login->info->text; }, "登录失败"));
    EXPECT_TRUE(login->canOperate);
    EXPECT_TRUE(login->btnLogin->interactable);
    EXPECT_EQ(UserData::GetProcess().GameCrystal, 5);
    // The failure was for one request only, and both fields still hold their text, so a plain
    // second press gets through.
    ASSERT_TRUE(Press(login->btnLogin.get(), [&] { return active() == Global::Scene_CheckAge; }));
}

// ---- sign-up ---------------------------------------------------------------------------------------

TEST_F(AccountScreensTest, SignUpRefusalsLeaveTheScreenUsableAndBackLeadsToTheLogIn) {
    services_->AddUser("taken@example.test", "pw");
    LoginScript* login = ToLogin();
    ASSERT_TRUE(login);
    ASSERT_TRUE(Press(login->btnRegister.get(), [&] { return active() == Global::Scene_register; }));
    auto* signUp = Find<RegisterScript>();
    ASSERT_TRUE(signUp);
    app().RunFrames(20);
    Type(signUp->tbusername.get(), "taken@example.test");
    // Only the name is filled in, so this press is refused for the missing password. The next one
    // has both and is refused by the service, because the address is taken.
    ClickAtMiddle(signUp->btnRegister.get());
    EXPECT_EQ(signUp->info->text, "请填写用户名和密码");
    EXPECT_TRUE(signUp->canOperate);
    Type(signUp->tbpassword.get(), "pw2");
    ClickAtMiddle(signUp->btnRegister.get());
    EXPECT_TRUE(RunUntilText([&] { return signUp->info->text; }, "注册发生错误!"));
    EXPECT_TRUE(signUp->canOperate);

    ClickAtMiddle(signUp->btnBack.get());
    EXPECT_FALSE(signUp->canOperate);
    // Calls the handler itself while the first change is still under way. It has to bear being run
    // twice and still end at the log-in.
    signUp->back();  // a second press during the scene change
    EXPECT_EQ(RunTo(Global::Scene_Login).back(), Global::Scene_Login);
}

// ---- identity-card registration ----------------------------------------------------------------

// What the look-up answers, and the card's keeping on the cloud user, on the status line; the
// screen stays usable after every failure, and a later right answer goes on to the age check.
TEST_F(AccountScreensTest, TheIdentityLookUpsAnswersShowOnTheStatusLine) {
    RegisterCardScript* card = ToRegisterCard();
    ASSERT_TRUE(card);
    const std::string number = LocalServices::CardNumber(20000101);
    // Refuses just this pair of name and number. The later cases use the same number under another
    // name, so they get past the match and meet their own fault.
    services_->RefusePerson("李四", number);
    struct Case {
        const char* name;
        std::function<void()> script;
        std::string who, number;
        std::string info;
    };
    // The cases follow the order of the steps: the input check, the match, the look-up itself, the
    // reading of its reply and finally the storing on the cloud user.
    const Case cases[] = {
        {"empty number", [] {}, "李四", "", "请输入正确的信息!"},
        {"name and number do not match", [] {}, "李四", number, "身份认证失败!"},
        {"the service fails", [&] { services_->FailNext("/nidCard", 500, "{}"); }, "王五", number,
         "身份认证发生错误，请重试!"},
        {"the reply is not a card result", [&] { services_->FailNext("/nidCard", 200, "<html>busy</html>"); }, "王五",
         number, "身份认证发生错误，请重试!"},
        {"the cloud does not keep the card", [&] { services_->FailNext("/v1/users/", 500, "{\"error\": \"down\"}"); }, "王五",
         number, "登记认证失败!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set right before its own press, because a scripted failure goes to the next matching
        // request. Two cases share the look-up's path and would mix if all were set in advance.
        c.script();
        Submit(card, c.who, c.number);
        // Two cases in a row expect the same text; only because Submit clears the line does the
        // second prove a new answer.
        EXPECT_TRUE(RunUntilText([&] { return card->info->text; }, c.info)) << card->info->text;
        EXPECT_TRUE(card->canOperate);
        EXPECT_EQ(active(), Global::Scene_RegisterCard);
    }
    // The field must be absent, not merely false: no failed attempt may leave a part of the card
    // on the user.
    EXPECT_EQ(services_->UserField("nocard@example.test", "HasCard"), std::nullopt);

    Submit(card, "王五", number);
    EXPECT_EQ(RunTo(Global::Scene_CheckAge).back(), Global::Scene_CheckAge);
    EXPECT_EQ(services_->UserField("nocard@example.test", "CardNum"), CardJson(number));

    // The look-up was asked over https with the application code, its values percent-encoded.
    bool asked = false;
    for (const auto& r : services_->Requests())
        if (r.path == "/nidCard") {
            asked = true;
            EXPECT_EQ(r.authorization, std::string("APPCODE ") + LocalServices::kAppCode);
        }
    EXPECT_TRUE(asked);
    // Neither the person's number nor the application code may turn up in the log.
    EXPECT_EQ(Logged().find(number), std::string::npos);
    EXPECT_EQ(Logged().find(LocalServices::kAppCode), std::string::npos);
}

// A look-up service whose address is not https is never sent the person's name and number.
TEST_F(AccountScreensTest, TheIdentityCardIsNeverSentOverPlainHttp) {
    // The screen is reached before the settings change, so only the look-up meets the plain
    // address.
    RegisterCardScript* card = ToRegisterCard();
    ASSERT_TRUE(card);
    // Cuts the five letters of "https" and puts "http" in front, which leaves host and port as
    // they were.
    const std::string plain = "http" + services_->Url().substr(5);
    std::string text = engine::Files::ReadText(TempDir() / "services.json").value();
    const std::string https = "\"idCardServer\": \"" + services_->Url() + "\"";
    // If the settings were written in another form, the replace below would get npos and throw;
    // this stops the test with a clear failure instead.
    ASSERT_NE(text.find(https), std::string::npos);
    text.replace(text.find(https), https.size(), "\"idCardServer\": \"" + plain + "\"");
    ASSERT_TRUE(engine::Files::WriteTextAtomic(TempDir() / "services.json", text));
    // Makes the game read the changed file, so the next look-up goes by the plain address.
    engine::ServiceSettings::Reload();
    Submit(card, "王五", LocalServices::CardNumber(20000101));
    EXPECT_TRUE(RunUntilText([&] { return card->info->text; }, "身份认证发生错误，请重试!"));
    // The status line reads the same as for a failing service, so only the list of requests shows
    // that nothing was sent.
    for (const auto& r : services_->Requests()) EXPECT_NE(r.path, "/nidCard");
}

// A player who does not register now can leave the screen for the log-in.
TEST_F(AccountScreensTest, TheRegistrationScreenCanBeLeftForTheLogIn) {
    RegisterCardScript* card = ToRegisterCard();
    ASSERT_TRUE(card);
    ASSERT_TRUE(Press(card->btnBack.get(), [&] { return active() == Global::Scene_Login; }));
}
