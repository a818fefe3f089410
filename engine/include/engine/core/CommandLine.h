#pragma once
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::CommandLine {
// Keeps the program's arguments so that game code can read options such as --channel.
void Set(int argc, const char* const* argv);
void Set(std::vector<std::string> args);
// The word after `--name`, when given.
std::optional<std::string> Value(std::string_view name);
bool Has(std::string_view name);
const std::vector<std::string>& Args();
// What is wrong with the kept arguments, given the options that take a word and the bare flags:
// an argument that is neither, or an option whose word is missing; nothing when all is well.
std::optional<std::string> Problem(std::initializer_list<std::string_view> withValue,
                                   std::initializer_list<std::string_view> flags);
}  // namespace engine::CommandLine
