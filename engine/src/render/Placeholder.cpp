#include "engine/render/Placeholder.h"

#include <cctype>

#include "engine/services/Paths.h"

namespace engine {

bool IsPlainSpriteName(const std::string& n) {
    if (n.empty() || n.find("..") != std::string::npos) return false;
    for (char c : n)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '/' || c == ' ' || c == '.'))
            return false;
    return n.front() != '/';
}

std::filesystem::path SpriteArtPath(const std::string& sprite) {
    if (!IsPlainSpriteName(sprite)) return {};
    auto path = Paths::ContentRoot() / "Art" / (sprite + ".png");
    std::error_code ec;
    return std::filesystem::exists(path, ec) ? path : std::filesystem::path();
}

std::string PlaceholderLabel(const std::string& sprite) {
    // The last path part, capitals first: "Item/FireBullet" -> "FB".
    std::string base = sprite.substr(sprite.find_last_of('/') == std::string::npos ? 0 : sprite.find_last_of('/') + 1);
    std::string caps;
    for (char c : base)
        if (std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c))) caps += c;
    if (caps.size() >= 2) return caps.substr(0, 4);
    return base.substr(0, 3);
}

}  // namespace engine
