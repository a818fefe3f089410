/*
 * Decides which scene a player goes on to, from the birth date inside the card number stored with
 * the cloud user. Start launches check, which first settles the current date, then waits for the
 * user, and then compares the two dates as plain yyyymmdd numbers. A missing card or unreadable
 * birth date leads straight to another scene, an adult goes to the main scene, and younger players
 * get a notice whose button leads to the login scene. Each wait polls a shared reply that a
 * callback fills in.
 */
#include "Menu/Startup/CheckAgeScript.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "Battle/UI/MenuServices.h"
#include "Common/Global.h"
#include "Core/GameManager.h"
#include "Data/UserData.h"
#include "Menu/Startup/ServiceConfig.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/platform/CloudBackend.h"
#include "engine/services/Clock.h"
#include "engine/services/Http.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

void CheckAgeScript::Fields(engine::FieldVisitor& v) {
    v("canvas", canvas);
    v("info", info);
    v("btnConfirm", btnConfirm);
}

void CheckAgeScript::Start() {
    // Kept now because showNotice overwrites info->text, while checkHoliday still needs the text
    // set in the scene.
    if (info) noticeText_ = info->text;
    engine::StartRoutine(this, check());
}

// Packs the local date into one number: 15 June 2024 gives 20240000 + 600 + 15 = 20240615. It
// reads currentTime, so get_internet_time has to finish first.
int CheckAgeScript::TodayNumber() const {
    const auto t = engine::Clock::ToLocal(currentTime);
    return t.year * 10000 + t.month * 100 + t.day;
}

// Takes the eight digits at positions 6 to 13, which is why fewer than 14 characters are refused.
// A character other than a digit among them also gives no number.
std::optional<int> CheckAgeScript::BirthNumber(const std::string& cardNo) {
    if (cardNo.size() < 14) return std::nullopt;
    int number = 0;
    for (char c : cardNo.substr(6, 8)) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    return number;
}

// The difference of two yyyymmdd numbers holds the full years in its ten-thousands. On 20240615 a
// birth date of 20080616 gives 159999, still fifteen, while 20080615 gives 160000, sixteen that
// day. An unreadable number yields false.
bool CheckAgeScript::isForbidden(const std::string& cardNo) const {
    const auto birth = BirthNumber(cardNo);
    return birth && TodayNumber() - *birth < 160000;
}

// 179999 is the difference on the day before an eighteenth birthday, so anything above it is an
// adult. An unreadable number yields false here too, so a false from one of these two checks does
// not imply a true from the other.
bool CheckAgeScript::isAdultInId(const std::string& cardNo) const {
    const auto birth = BirthNumber(cardNo);
    return birth && TodayNumber() - *birth > 179999;
}

engine::Routine CheckAgeScript::get_internet_time() {
    const ServiceConfig services = ServiceConfig::Read();
    // The callback owns a share of the reply, so an answer arriving after this routine has ended
    // still has somewhere valid to be written.
    auto reply = std::make_shared<std::optional<engine::HttpResponse>>();
    if (!services.networkDateUrl.empty()) {
        engine::HttpRequest request;
        request.url = services.networkDateUrl;
        request.timeoutSeconds = kDateTimeoutSeconds;
        request.caFile = services.caFile;
        engine::Http::Send(std::move(request), [reply](const engine::HttpResponse& res) { *reply = res; });
        // The request runs on a worker with its own time-out; the frames go on meanwhile.
        auto answered = [reply] { return reply->has_value(); };
        co_await engine::Until(answered);
    }
    // The local clock stands when no request was sent, when the reply has no Date header, or when
    // that header cannot be parsed.
    currentTime = engine::Clock::Now();
    if (*reply) {
        // Exactly "Date", as the reply spells it.
        for (const auto& [name, value] : (*reply)->headers)
            if (name == "Date")
                if (auto date = engine::Clock::ParseHttpDate(value)) {
                    currentTime = *date;
                    break;
                }
    }
}

engine::Routine CheckAgeScript::check() {
    co_await get_internet_time();
    if (canvas) canvas->gameObject()->SetActive(false);
    // The outer optional says whether the backend has answered, the inner one whether there is a
    // user. An answer without a user therefore still ends the wait below.
    auto user = std::make_shared<std::optional<std::optional<engine::CloudUser>>>();
    engine::CloudBackend::Instance().CurrentUser([user](std::optional<engine::CloudUser> u, const std::string& error) {
        if (!error.empty()) engine::Log::Warn("age check: the cloud user cannot be asked for: " + error);
        *user = std::move(u);
    });
    auto answered = [user] { return user->has_value(); };
    co_await engine::Until(answered);
    const std::optional<engine::CloudUser>& u = **user;
    const std::optional<std::string> hasCard = u ? u->fields.Text("HasCard") : std::nullopt;
    engine::Log::Info("hascard:" + hasCard.value_or(""));
    const std::optional<std::string> cardNum = u ? u->fields.Text("CardNum") : std::nullopt;
    if (!u || !hasCard || hasCard->empty() || !u->fields.IsTrue("HasCard") || !cardNum || cardNum->empty()) {
        decided_ = true;
        MenuServices::Jump(Global::Scene_Login, true, false);
        co_return;
    }
    // Only the birth date is read from the number, and nothing of it is kept.
    const std::optional<int> birth = BirthNumber(*cardNum);
    if (!birth) {
        // A number whose birth date cannot be read can be registered anew.
        engine::Log::Warn("age check: the registered card gives no birth date");
        decided_ = true;
        MenuServices::Jump(Global::Scene_RegisterCard, true, false);
        co_return;
    }
    // Below 160000 is under sixteen and above 179999 is eighteen or older. The band between them,
    // ages sixteen and seventeen, goes to checkHoliday.
    const int d = TodayNumber() - *birth;
    if (d < 160000) {
        showNotice(kTooYoung, Global::Scene_Login);
    } else if (d > 179999) {
        GameManager& gm = GameManager::Instance();
        gm.Config.Language = GameLanguage::SChinese;
        UserData::SaveConfig(gm.Config);
        decided_ = true;
        MenuServices::Jump(Global::Scene_Main, false, false);
    } else {
        co_await checkHoliday();
    }
}

std::optional<CheckAgeScript::HolidayResultModel> CheckAgeScript::ReadHolidayResult(const std::string& body) {
    // With exceptions turned off, malformed text parses to a discarded value, which is not an
    // object and so is rejected by the next test.
    const auto doc = nlohmann::json::parse(body, nullptr, false);
    if (!doc.is_object()) return std::nullopt;
    HolidayResultModel r;
    // value() supplies the default for a missing key but throws when the key holds an incompatible
    // type, such as text where code expects a number. One such field rejects the whole reply.
    try {
        r.msg = doc.value("msg", "");
        r.success = doc.value("success", false);
        r.code = doc.value("code", 0);
        if (auto data = doc.find("data"); data != doc.end() && data->is_object()) {
            r.data.type = data->value("type", "");
            r.data.weekDay = data->value("weekDay", 0);
            r.data.day = data->value("day", "");
            r.data.holiday = data->value("holiday", "");
        }
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    return r;
}

// Each path ends in showNotice with the login scene, so the look-up only chooses the text:
// kNoHoliday when the request was not sent, failed or was answered without success, otherwise the
// text saved in Start.
engine::Routine CheckAgeScript::checkHoliday() {
    const ServiceConfig services = ServiceConfig::Read();
    engine::HttpRequest request;
    std::optional<engine::HttpResponse> res;
    // The date goes out in the packed form, for example day=20240615.
    if (LookUpRequest(services, services.holidayServer, "/holiday/search", "day=" + std::to_string(TodayNumber()), request)) {
        auto reply = std::make_shared<std::optional<engine::HttpResponse>>();
        engine::Http::Send(std::move(request), [reply](const engine::HttpResponse& r) { *reply = r; });
        auto answered = [reply] { return reply->has_value(); };
        co_await engine::Until(answered);
        res = **reply;
    } else {
        services.WarnAbout("lookup");
        engine::Log::Warn("holiday look-up: not sent, its service is not set up for https");
    }
    if (!res || !res->ok()) {
        // An empty res means that nothing was sent, which has been logged above already.
        if (res) {
            const std::string error = res->error.empty() ? "the service answered " + std::to_string(res->status) : res->error;
            engine::Log::Warn("holiday look-up: " + Redacted(error, {services.appCode}));
        }
        showNotice(kNoHoliday, Global::Scene_Login);
        co_return;
    }
    const auto result = ReadHolidayResult(res->body);
    if (!result || !result->success) {
        showNotice(kNoHoliday, Global::Scene_Login);
        co_return;
    }
    // On a school day the notice's own text says when such players may play. On a day they may,
    // the same notice shows, and its button leads back as well rather than nowhere.
    showNotice(noticeText_, Global::Scene_Login);
}

void CheckAgeScript::showNotice(const std::string& text, const std::string& then) {
    decided_ = true;
    if (canvas) canvas->gameObject()->SetActive(true);
    if (info) info->text = text;
    if (!btnConfirm) return;
    // The scene name is captured by value, since the click comes after the caller's string may be
    // gone. Disabling the button before the jump keeps repeated clicks from starting a second one.
    btnConfirm->onClick.Add(
        [this, then] {
            btnConfirm->interactable = false;
            MenuServices::Jump(then, true, false);
        },
        this);
}

ENGINE_REGISTER_COMPONENT(CheckAgeScript);
