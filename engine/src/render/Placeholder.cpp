/*
 * Finds the picture file for a sprite name, and makes a short text label from such a name.
 * SpriteArtPath lets only names that pass IsPlainSpriteName reach the disk, and follows aliases
 * from the art map when no file fits.
 */
#include "engine/render/Placeholder.h"

#include <cctype>
#include <vector>

#include "engine/render/ArtMap.h"
#include "engine/services/Paths.h"

namespace engine {

// Refuses ".." anywhere, even inside a word, and a leading slash, because joining an absolute path
// would discard the content root.
bool IsPlainSpriteName(const std::string& n) {
    if (n.empty() || n.find("..") != std::string::npos) return false;
    for (char c : n)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '/' || c == ' ' || c == '.'))
            return false;
    return n.front() != '/';
}

std::filesystem::path SpriteArtPath(const std::string& sprite) {
    std::vector<std::filesystem::path> roots{Paths::ContentRoot()};
    if (auto fallback = Paths::FallbackContentRoot()) roots.push_back(*fallback);
    std::string name = sprite;
    // A few hops at most: an alias names a picture, never a chain of aliases that loops.
    for (int hop = 0; hop < 4 && IsPlainSpriteName(name); ++hop) {
        // The root outranks the extension: an .svg in the content root is chosen before a .png in
        // the fallback.
        for (const auto& root : roots)
            for (const char* ext : {".png", ".svg"}) {
                auto path = root / "Art" / (name + ext);
                std::error_code ec;
                if (std::filesystem::exists(path, ec)) return path;
            }
        // No alias gives an empty name, which IsPlainSpriteName rejects, ending the loop.
        name = ArtAliasOf(name);
    }
    return {};
}

std::string PlaceholderLabel(const std::string& sprite) {
    // The last path part, capitals first: "Item/FireBullet" -> "FB".
    std::string base = sprite.substr(sprite.find_last_of('/') == std::string::npos ? 0 : sprite.find_last_of('/') + 1);
    std::string caps;
    for (char c : base)
        if (std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c))) caps += c;
    // Digits count as capitals, so "Level12" gives "L12". With fewer than two, the first three
    // characters serve: "Coin" gives "Coi".
    if (caps.size() >= 2) return caps.substr(0, 4);
    return base.substr(0, 3);
}

}  // namespace engine
