#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Each invalid or truncated sequence becomes one U+FFFD.
std::u32string Utf8ToU32(std::string_view text);
// Surrogates and values above U+10FFFF are written as U+FFFD.
std::string U32ToUtf8(std::u32string_view text);
// Code points as Utf8ToU32 would count them.
size_t Utf8Length(std::string_view text);

// Strips ASCII white space at both ends.
std::string Trim(std::string_view text);
// Keeps empty fields; an empty separator gives the whole text as one field.
std::vector<std::string> Split(std::string_view text, std::string_view sep);
bool StartsWith(std::string_view text, std::string_view prefix);
bool EndsWith(std::string_view text, std::string_view suffix);

} // namespace engine
