#pragma once
// "CheckAge": the last step of the SteamCN road. Today's date comes from the network (the device's
// clock when it cannot be had), the birth date from the cloud user's registered identity card:
// players of 18 and older go on to the main scene, those under 16 are refused, and for players of
// 16 or 17 a holiday look-up decides. A refused player goes back to the log-in.
#include <chrono>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/time/Routine.h"

namespace engine {
class Button;
class Canvas;
class Text;
}  // namespace engine

class CheckAgeScript : public engine::Component {
public:
    struct HolidayResultDataModel {
        std::string orderNo, holiday, ret_code;
        int weekDay = 0;
        std::string cn, holiday_remark, en, day, type, end, begin;
    };
    struct HolidayResultModel {
        std::string msg;
        bool success = false;
        int code = 0;
        HolidayResultDataModel data;
    };

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Text> info;
    engine::Ref<engine::Button> btnConfirm;
    std::chrono::system_clock::time_point currentTime;

    static constexpr double kDateTimeoutSeconds = 1;
    static inline const std::string kTooYoung = "本游戏限制最低年龄16周岁，鉴于您的年龄不符合，无法进行游戏……";
    static inline const std::string kNoHoliday = "获取节假日数据失败，请重新登录";

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;

    // Today's number minus the birth number is below 160000 / above 179999.
    bool isForbidden(const std::string& cardNo) const;
    bool isAdultInId(const std::string& cardNo) const;
    // yyyyMMdd of the local date of currentTime.
    int TodayNumber() const;
    // The 8 characters of the card number from its seventh, when they are digits.
    static std::optional<int> BirthNumber(const std::string& cardNo);
    // The holiday look-up's reply; nothing when it is not JSON of that shape.
    static std::optional<HolidayResultModel> ReadHolidayResult(const std::string& body);
    // The check has reached its end (a scene change started or the notice shown).
    bool Decided() const { return decided_; }

private:
    bool decided_ = false;
    std::string noticeText_;  // the notice's own text, shown when no other is set
    engine::Routine check();
    engine::Routine checkHoliday();
    // The date of a web reply's Date header, else the device's clock; off the main thread.
    engine::Routine get_internet_time();
    void showNotice(const std::string& text, const std::string& then);
};
