#include "Common/ContentNames.h"

#include <vector>

#include "engine/resources/Resources.h"

std::string KeySprite(std::string_view family, std::string_view key, std::string_view part) {
    std::string name(family);
    name += '_';
    name += key;
    if (!part.empty()) {
        name += '_';
        name += part;
    }
    return name;
}

std::string KeyClass(std::string_view key, std::string_view word) {
    std::string name(key);
    if (!key.ends_with(word)) name += word;
    return name + "Script";
}

namespace {
std::string Arg(const std::vector<std::string>& args, size_t i) { return i < args.size() ? args[i] : std::string(); }

const bool registered = [] {
    engine::Resources::SetTextRule("sprite", [](std::string_view key, const std::vector<std::string>& args) {
        return KeySprite(Arg(args, 0), key, Arg(args, 1));
    });
    engine::Resources::SetTextRule("class", [](std::string_view key, const std::vector<std::string>& args) {
        return KeyClass(key, Arg(args, 0));
    });
    return true;
}();
}  // namespace
