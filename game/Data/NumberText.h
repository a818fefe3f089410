#pragma once
// Numbers as the data files write them: decimal digits with an optional sign, surrounding white
// space (including a stray "\r") allowed, nothing else. A decimal too large for a double is no number.
#include <optional>
#include <string>
#include <string_view>

std::optional<int> ParseIntText(std::string_view text);
std::optional<double> ParseDecimalText(std::string_view text);
