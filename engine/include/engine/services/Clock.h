#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::Clock {

// Wall clock, or the time fixed by SetFixedNow.
std::chrono::system_clock::time_point Now();
void SetFixedNow(std::chrono::system_clock::time_point tp);
void ClearFixedNow();

struct LocalDateTime {
    int year, month, day, hour, minute, second, weekday; // month 1-12, weekday 0 = Sunday
};
LocalDateTime ToLocal(std::chrono::system_clock::time_point tp);
LocalDateTime ToUtc(std::chrono::system_clock::time_point tp);

std::string FormatUtc(std::chrono::system_clock::time_point tp, const char* strftimeFormat);
// Whole seconds since 1970-01-01 UTC, rounded down.
int64_t UnixSeconds(std::chrono::system_clock::time_point tp);

// IMF-fixdate ("Sun, 06 Nov 1994 08:49:37 GMT"); nullopt for anything else.
std::optional<std::chrono::system_clock::time_point> ParseHttpDate(std::string_view text);

// Seconds on a steady clock, for measuring intervals.
double MonotonicSeconds();

} // namespace engine::Clock
