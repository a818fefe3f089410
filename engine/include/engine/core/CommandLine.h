#pragma once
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
}  // namespace engine::CommandLine
