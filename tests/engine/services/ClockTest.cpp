/*
 * Checks the conversions between HTTP date text, clock time points, UTC fields and Unix seconds,
 * and the switch that freezes the current time. Parsing is strict: one date form is accepted and
 * other text yields an empty optional. The frozen time is shared state that outlives a call, so a
 * test that sets it has to clear it again.
 */
#include "engine/services/Clock.h"

#include <gtest/gtest.h>

namespace Clock = engine::Clock;
using std::chrono::system_clock;

namespace {
system_clock::time_point At(int64_t unixSeconds) { return system_clock::time_point(std::chrono::seconds(unixSeconds)); }
} // namespace

TEST(Clock, ParseHttpDateAcceptsImfFixdate) {
    // The table includes 0 and -1, so neither can serve as a failure mark, and a date in 2200
    // whose seconds do not fit in 32 bits.
    const std::pair<const char*, int64_t> valid[] = {
        {"Sun, 06 Nov 1994 08:49:37 GMT", 784111777},
        {"Thu, 01 Jan 1970 00:00:00 GMT", 0},
        {"Tue, 29 Feb 2000 23:59:59 GMT", 951868799},
        {"Wed, 31 Dec 1969 23:59:59 GMT", -1},
        {"Sat, 01 Jan 2200 00:00:00 GMT", 7258118400},
    };
    for (auto [text, seconds] : valid) {
        const auto tp = Clock::ParseHttpDate(text);
        ASSERT_TRUE(tp) << text;
        EXPECT_EQ(Clock::UnixSeconds(*tp), seconds) << text;
    }
}

TEST(Clock, ParseHttpDateRejectsOtherText) {
    // Near misses that differ from a valid date in one detail, such as a trailing space or a
    // one-digit day. 1900 was no leap year, unlike 2000 in the valid table.
    for (const char* bad : {
             "",
             "garbage",
             "Sunday, 06-Nov-94 08:49:37 GMT", // obsolete RFC 850 form
             "Sun Nov  6 08:49:37 1994",       // asctime form
             "Sun, 06 Nov 1994 08:49:37 UTC",
             "Sun, 06 Nov 1994 08:49:37 GMT ",
             "Sun, 6 Nov 1994 08:49:37 GMT",
             "Sun, 31 Nov 1994 08:49:37 GMT",
             "Mon, 29 Feb 1900 00:00:00 GMT",
             "Sun, 06 Foo 1994 08:49:37 GMT",
             "Sun, 06 nov 1994 08:49:37 GMT",
             "Xyz, 06 Nov 1994 08:49:37 GMT",
             "Sun, 06 Nov 1994 24:00:00 GMT",
             "Sun, 06 Nov 1994 08:60:00 GMT",
             "Sun, 06 Nov 19a4 08:49:37 GMT",
             "Sun, 00 Nov 1994 08:49:37 GMT",
             "Sun; 06 Nov 1994 08:49:37 GMT",
             "Fri, 31 Dec 9999 23:59:59 GMT", // valid text, but beyond what the clock can hold
         }) {
        EXPECT_EQ(Clock::ParseHttpDate(bad), std::nullopt) << '"' << bad << '"';
    }
}

TEST(Clock, UtcFieldsFormattingAndSeconds) {
    const auto tp = At(784111777);
    const auto utc = Clock::ToUtc(tp);
    EXPECT_EQ(utc.year, 1994);
    EXPECT_EQ(utc.month, 11);
    EXPECT_EQ(utc.day, 6);
    EXPECT_EQ(utc.hour, 8);
    EXPECT_EQ(utc.minute, 49);
    EXPECT_EQ(utc.second, 37);
    // Weekdays count from Sunday as 0.
    EXPECT_EQ(utc.weekday, 0);
    EXPECT_EQ(Clock::FormatUtc(tp, "%a, %d %b %Y %H:%M:%S GMT"), "Sun, 06 Nov 1994 08:49:37 GMT");
    EXPECT_EQ(Clock::FormatUtc(tp, ""), "");
    // Before 1970 whole seconds round down, so a time stamp never shows a later second.
    EXPECT_EQ(Clock::UnixSeconds(system_clock::time_point(std::chrono::milliseconds(-500))), -1);
    // After 1970 rounding down and cutting off agree; at -500 ms cutting off would give 0 instead
    // of -1.
    EXPECT_EQ(Clock::UnixSeconds(system_clock::time_point(std::chrono::milliseconds(1500))), 1);
}

TEST(Clock, FixedNowForTests) {
    Clock::SetFixedNow(At(1000));
    EXPECT_EQ(Clock::Now(), At(1000));
    Clock::ClearFixedNow();
    // Far above the fixed 1000, so this passes once the real clock is back.
    EXPECT_GT(Clock::UnixSeconds(Clock::Now()), 1600000000);
    const double a = Clock::MonotonicSeconds();
    // Two close calls may return the same value, so equality is allowed.
    EXPECT_GE(Clock::MonotonicSeconds(), a);
}
