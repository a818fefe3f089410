/*
 * Wall-clock time comes from Now, which returns either the system clock or a fixed time held in
 * two atomics. The conversions to calendar fields and text go through whole Unix seconds and use
 * the reentrant C library calls. ParseHttpDate goes the other way and accepts one exact layout.
 * MonotonicSeconds is independent of the fixed time.
 */
#include "engine/services/Clock.h"

#include <atomic>
#include <ctime>

namespace engine::Clock {
namespace {

using Tp = std::chrono::system_clock::time_point;

std::atomic<bool> g_fixed{false};
std::atomic<Tp::rep> g_fixedTicks{0};

std::time_t ToTimeT(Tp tp) { return static_cast<std::time_t>(UnixSeconds(tp)); }

LocalDateTime FromTm(const std::tm& t) {
    // std::tm counts years from 1900 and months from 0; its weekday is passed on as it is, with 0
    // for Sunday.
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, t.tm_wday};
}

// Two ASCII digits, or -1.
int Digits2(std::string_view s, size_t at) {
    // The caller makes sure that at + 1 is inside the text.
    const char a = s[at], b = s[at + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9') return -1;
    return (a - '0') * 10 + (b - '0');
}

} // namespace

Tp Now() {
    if (g_fixed.load()) return Tp(Tp::duration(g_fixedTicks.load()));
    return std::chrono::system_clock::now();
}

void SetFixedNow(Tp tp) {
    // The ticks are stored before the flag, so a thread that sees the flag set also sees this
    // time.
    g_fixedTicks.store(tp.time_since_epoch().count());
    g_fixed.store(true);
}

void ClearFixedNow() { g_fixed.store(false); }

LocalDateTime ToLocal(Tp tp) {
    std::time_t t = ToTimeT(tp);
    std::tm tm{};
    localtime_r(&t, &tm);
    return FromTm(tm);
}

LocalDateTime ToUtc(Tp tp) {
    std::time_t t = ToTimeT(tp);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return FromTm(tm);
}

std::string FormatUtc(Tp tp, const char* strftimeFormat) {
    if (!strftimeFormat || !*strftimeFormat) return {};
    std::time_t t = ToTimeT(tp);
    std::tm tm{};
    // The format is applied to UTC fields, whatever the local time zone.
    gmtime_r(&t, &tm);
    // strftime gives 0 both for "too small" and for an empty result, so grow a few times, then stop.
    for (size_t size = 128; size <= 16384; size *= 4) {
        std::string buf(size, '\0');
        size_t n = std::strftime(buf.data(), buf.size(), strftimeFormat, &tm);
        if (n > 0) {
            buf.resize(n);
            return buf;
        }
    }
    return {};
}

int64_t UnixSeconds(Tp tp) {
    // floor rounds towards the past before 1970 too: -0.5 s gives -1, where a plain cast would
    // give 0.
    return std::chrono::floor<std::chrono::seconds>(tp.time_since_epoch()).count();
}

std::optional<Tp> ParseHttpDate(std::string_view s) {
    // "Sun, 06 Nov 1994 08:49:37 GMT"
    static constexpr std::string_view kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::string_view kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The length is tested first, so the fixed offsets used from here on are inside the text.
    if (s.size() != 29 || s.substr(3, 2) != ", " || s[7] != ' ' || s[11] != ' ' || s[16] != ' ' ||
        s[19] != ':' || s[22] != ':' || s.substr(25) != " GMT")
        return std::nullopt;
    // The weekday has to be a known name; it is not compared with the date.
    bool dayOk = false;
    for (auto d : kDays) dayOk = dayOk || s.substr(0, 3) == d;
    if (!dayOk) return std::nullopt;
    int month = 0;
    for (int i = 0; i < 12; ++i)
        if (s.substr(8, 3) == kMonths[i]) month = i + 1;
    const int day = Digits2(s, 5), y1 = Digits2(s, 12), y2 = Digits2(s, 14);
    const int hour = Digits2(s, 17), minute = Digits2(s, 20), second = Digits2(s, 23);
    // Digits2 gives -1 for anything but two digits, and month stays 0 for an unknown or
    // differently cased name.
    if (month == 0 || day < 0 || y1 < 0 || y2 < 0 || hour < 0 || minute < 0 || second < 0) return std::nullopt;
    if (hour > 23 || minute > 59 || second > 60) return std::nullopt; // 60: a leap second
    using namespace std::chrono;
    const year_month_day ymd{year(y1 * 100 + y2), std::chrono::month(static_cast<unsigned>(month)),
                             std::chrono::day(static_cast<unsigned>(day))};
    // Refuses days the month does not have, such as 30 Feb.
    if (!ymd.ok()) return std::nullopt;
    // Second 60 carries over, so 23:59:60 becomes 00:00:00 of the next day. The sum is in whole
    // seconds, which hold any four-digit year, so the range test below runs before the conversion
    // to clock ticks.
    const sys_seconds at = sys_days(ymd) + hours(hour) + minutes(minute) + seconds(second);
    // The clock's nanosecond ticks cover about 1678 to 2262; anything beyond would wrap.
    if (at < floor<seconds>(Tp::min()) + seconds(1) || at > floor<seconds>(Tp::max()) - seconds(1)) return std::nullopt;
    return time_point_cast<Tp::duration>(at);
}

// The starting point is arbitrary, so only differences between two calls mean anything. Changes to
// the system time do not move it.
double MonotonicSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace engine::Clock
