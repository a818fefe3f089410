// The age check of the cloud-account edition, reached as a remembered user reaches it (the logo,
// its advisory, then the check), with today's date from the local services' web date.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "Common/Global.h"
#include "Core/GameManager.h"
#include "Data/UserData.h"
#include "Menu/Startup/CheckAgeScript.h"
#include "Menu/Startup/MobileLogoScenes.h"
#include "engine/audio/Audio.h"
#include "engine/platform/CloudBackend.h"
#include "engine/services/Clock.h"
#include "engine/services/MainThread.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "support/ChannelRoad.h"

namespace {

using Clock = std::chrono::system_clock;

// Noon in universal time of a yyyyMMdd day: the same local day in every time zone of the test machines.
Clock::time_point Noon(int day) {
    std::tm tm{};
    tm.tm_year = day / 10000 - 1900;
    tm.tm_mon = day / 100 % 100 - 1;
    tm.tm_mday = day % 100;
    tm.tm_hour = 12;
    return Clock::from_time_t(timegm(&tm));
}

class CheckAgeTest : public ChannelRoadTest {
protected:
    // A user that a previous log-in left signed in on this device.
    void RememberUser(const std::map<std::string, std::string>& fields) {
        const std::string email = "user" + std::to_string(users_++) + "@example.test";
        services_->AddUser(email, "pw", fields);
        engine::CloudBackend& cloud = engine::CloudBackend::Instance();
        cloud.Initialize({LocalServices::kAppId, LocalServices::kAppKey, services_->Url(), services_->CaFile().string()});
        bool done = false;
        cloud.LogIn(email, "pw", [&](std::optional<engine::CloudUser> user, const std::string&) { done = user.has_value(); });
        ASSERT_TRUE(Wait([&] {
            engine::MainThread::Pump();
            return done;
        }));
        Fresh();
    }
    void RememberBirth(int birthDay) {
        RememberUser({{"HasCard", "true"}, {"CardNum", "\"" + LocalServices::CardNumber(birthDay) + "\""}});
    }
    // From the first scene through the advisory to the age check.
    CheckAgeScript* ToCheckAge() {
        StartGame("SteamCN");
        RunTo(Global::Scene_ChinaLogo);
        Press([&] { auto* c = Find<ChinaLogoScript>(); return c && c->AdvisoryShown() ? c->btnConfirm.get() : nullptr; },
              [&] { return active() == Global::Scene_CheckAge; });
        return Find<CheckAgeScript>();
    }
    bool NoticeShown(CheckAgeScript* check) { return check->canvas->gameObject()->activeInHierarchy(); }
    int users_ = 0;
};

const std::string kEditorNotice = "根据国家有关规定，未成年用户仅可在规定时间内进行游戏。";

}  // namespace

// Ages by the birth date of the card against today's date from the web, at the edges of 16 and 18:
// an adult enters without the scene-change sound, a child is refused, and 16 or 17 ask the holiday
// look-up. Every notice leads back to the log-in.
TEST_F(CheckAgeTest, TheBirthDateOfTheCardDecidesAtTheSixteenthAndEighteenthBirthdays) {
    const int today = 20240313;  // a Wednesday
    struct Case {
        int birth;
        std::string next;    // the scene the check leads to, or "" for a notice
        std::string notice;  // the notice's text
    };
    const Case cases[] = {
        {20080313, "", kEditorNotice},               // 16 today: a school day
        {20080314, "", CheckAgeScript::kTooYoung},   // 16 tomorrow
        {20060313, Global::Scene_Main, ""},          // 18 today
        {20060314, "", kEditorNotice},               // 18 tomorrow
        {19800101, Global::Scene_Main, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.birth);
        services_->SetNow(Noon(today));
        RememberBirth(c.birth);
        CheckAgeScript* check = ToCheckAge();
        ASSERT_TRUE(check);
        ASSERT_TRUE(Wait([&] { return check->Decided(); }));
        EXPECT_EQ(check->TodayNumber(), today);
        if (!c.next.empty()) {
            EXPECT_FALSE(NoticeShown(check));
            const size_t soundsBefore = app().Get<engine::AudioSystem>()->Plays().size();
            EXPECT_EQ(RunTo(c.next).back(), c.next);
            for (size_t i = soundsBefore; i < app().Get<engine::AudioSystem>()->Plays().size(); ++i)
                EXPECT_NE(app().Get<engine::AudioSystem>()->Plays()[i].clip, "Audio/change_scene");
            EXPECT_EQ(UserData::GetConfig().Language, GameLanguage::SChinese);
            continue;
        }
        EXPECT_TRUE(NoticeShown(check));
        EXPECT_EQ(check->info->text, c.notice);
        ASSERT_TRUE(Press(check->btnConfirm.get(), [&] { return active() == Global::Scene_Login; }));
    }
}

// A player of 16 or 17, by the holiday look-up's reply. A day on which such players may play shows
// the notice too, and its button leads back to the log-in rather than nowhere.
TEST_F(CheckAgeTest, SixteenAndSeventeenYearOldsAreAnsweredByTheHolidayLookUp) {
    const int today = 20240313;
    const auto reply = [&](bool success, const char* type, int weekDay) {
        return std::string("{\"msg\": \"ok\", \"success\": ") + (success ? "true" : "false") +
               ", \"code\": 1, \"data\": {\"type\": \"" + type + "\", \"weekDay\": " + std::to_string(weekDay) + "}}";
    };
    struct Case {
        const char* name;
        std::function<void()> script;
        std::string notice;
    };
    const Case cases[] = {
        {"school day", [] {}, kEditorNotice},
        {"public holiday", [&] { services_->SetHolidayReply(today, reply(true, "2", 3)); }, kEditorNotice},
        {"the look-up has no answer", [&] { services_->SetHolidayReply(today, reply(false, "0", 3)); }, CheckAgeScript::kNoHoliday},
        {"the service fails", [&] { services_->FailNext("/holiday", 500, "{}"); }, CheckAgeScript::kNoHoliday},
        {"the reply is not JSON", [&] { services_->FailNext("/holiday", 200, "busy"); }, CheckAgeScript::kNoHoliday},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services_->SetNow(Noon(today));
        c.script();
        RememberBirth(20070101);
        CheckAgeScript* check = ToCheckAge();
        ASSERT_TRUE(check);
        ASSERT_TRUE(Wait([&] { return check->Decided(); }));
        EXPECT_TRUE(NoticeShown(check));
        EXPECT_EQ(check->info->text, c.notice);
        ASSERT_TRUE(Press(check->btnConfirm.get(), [&] { return active() == Global::Scene_Login; }));
    }
    for (const auto& r : services_->Requests())
        if (r.path == "/holiday/search") {
            EXPECT_EQ(r.query, "day=" + std::to_string(today));
            EXPECT_EQ(r.authorization, std::string("APPCODE ") + LocalServices::kAppCode);
        }
}

// Without a web date in time the device's clock is used; the request runs beside the frames
// rather than holding them, and gives up after 1 s.
TEST_F(CheckAgeTest, WithoutAWebDateInTimeTheDevicesClockIsUsedAndTheFramesGoOn) {
    // The web says 2030, the device 2024: the player is 16 on the device's day only.
    services_->SetNow(Noon(20300101));
    engine::Clock::SetFixedNow(Noon(20240313));
    services_->DelayNext("/date", 3);
    services_->FailNext("/holiday", 500, "{}");
    RememberBirth(20080101);
    CheckAgeScript* check = ToCheckAge();
    ASSERT_TRUE(check);
    const double started = engine::Clock::MonotonicSeconds();
    const int64_t frame = engine::Time::frameCount();
    ASSERT_TRUE(Wait([&] { return check->Decided(); }));
    const double took = engine::Clock::MonotonicSeconds() - started;
    engine::Clock::ClearFixedNow();
    EXPECT_EQ(check->TodayNumber(), 20240313);
    EXPECT_GT(took, 0.8);
    EXPECT_LT(took, 2.5) << "the request gives up after its time-out";
    EXPECT_GT(engine::Time::frameCount() - frame, 100) << "frames ran while the date was asked";
    EXPECT_EQ(check->info->text, CheckAgeScript::kNoHoliday);
}

// A user without a card goes back to the log-in; one whose card gives no birth date may register
// it anew.
TEST_F(CheckAgeTest, AUserWithoutAReadableCardIsSentOnWithoutAMessage) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> fields;
        std::string next;
    } cases[] = {
        {"flag false, number kept", {{"HasCard", "false"}, {"CardNum", "\"" + LocalServices::CardNumber(19900101) + "\""}}, Global::Scene_Login},
        {"no fields", {}, Global::Scene_Login},
        {"a number without a birth date", {{"HasCard", "true"}, {"CardNum", "\"110101ABCD0101123X\""}}, Global::Scene_RegisterCard},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RememberUser(c.fields);
        engine::Ref<CheckAgeScript> check(ToCheckAge());
        ASSERT_TRUE(check);
        EXPECT_EQ(RunTo(c.next).back(), c.next);
        EXPECT_FALSE(check && NoticeShown(check.get()));
    }
}

// A remembered user the backend cannot be asked about sends the player to the log-in, where the
// backend's answer shows, rather than leaving the logo standing for good.
TEST_F(CheckAgeTest, ARememberedUserTheBackendCannotAnswerForLeadsToTheLogIn) {
    RememberBirth(19900101);
    services_->FailNext("/v1/users/me", 503, "{\"code\": 1, \"error\": \"down\"}");
    StartGame("SteamCN");
    RunTo(Global::Scene_ChinaLogo);
    ASSERT_TRUE(Press([&] { auto* c = Find<ChinaLogoScript>(); return c && c->AdvisoryShown() ? c->btnConfirm.get() : nullptr; },
                      [&] { auto* c = Find<ChinaLogoScript>(); return c && !c->canOperate; }));
    EXPECT_EQ(RunTo(Global::Scene_Login), (std::vector<std::string>{Global::Scene_ChinaLogo, Global::Scene_Login}));
}
