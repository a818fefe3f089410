#include "Data/NumberText.h"

#include <cmath>
#include <cstdlib>

namespace {
std::string_view TrimSpace(std::string_view s) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}
}  // namespace

std::optional<int> ParseIntText(std::string_view text) {
    std::string_view s = TrimSpace(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    long long value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > 2147483648LL) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > 2147483647LL || value < -2147483648LL) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<double> ParseDecimalText(std::string_view text) {
    std::string_view s = TrimSpace(text);
    std::string_view digits = s;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
    bool seenDigit = false, seenPoint = false;
    for (char c : digits) {
        if (c >= '0' && c <= '9') seenDigit = true;
        else if (c == '.' && !seenPoint) seenPoint = true;
        else return std::nullopt;
    }
    if (!seenDigit) return std::nullopt;
    // Hundreds of digits overflow to infinity, which would pass every "greater than" check.
    const double value = std::strtod(std::string(s).c_str(), nullptr);
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}
