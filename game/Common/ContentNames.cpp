/*
 * Builds class and picture names from a content key and hands both derivations to Resources as
 * text rules during static initialisation, so no setup call is needed.
 */
#include "Common/ContentNames.h"

#include <vector>

#include "Common/ContentPictures.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

// Every key ends with an empty word, so without a word only "Script" is added.
std::string KeyClass(std::string_view key, std::string_view word) {
    std::string name(key);
    if (!key.ends_with(word)) name += word;
    return name + "Script";
}

namespace {
std::string Arg(const std::vector<std::string>& args, size_t i) { return i < args.size() ? args[i] : std::string(); }

// {picture:Enemy} of "Slime" is "Enemy/Slime"; a family with no such folder names nothing, and says so.
std::string PictureRule(std::string_view key, const std::vector<std::string>& args) {
    const std::string folder = Arg(args, 0);
    // Walks the enum by number, so a family declared before Character or after Pet would go
    // unfound unless these bounds move.
    for (int f = static_cast<int>(PictureFamily::Character); f <= static_cast<int>(PictureFamily::Pet); ++f)
        if (PictureFolder(static_cast<PictureFamily>(f)) == folder) return PictureOf(static_cast<PictureFamily>(f), key);
    engine::Log::Error("{picture:" + folder + "} names no picture family");
    return {};
}

const bool registered = [] {
    engine::Resources::SetTextRule("picture", &PictureRule);
    engine::Resources::SetTextRule("class", [](std::string_view key, const std::vector<std::string>& args) {
        return KeyClass(key, Arg(args, 0));
    });
    return true;
}();
}  // namespace
