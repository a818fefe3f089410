#pragma once
// Sprites are names: a name with a picture under content/Art/<name>.png or .svg (or an alias of
// one in content/ArtMap.tsv) is drawn as that picture, any other as a rounded placeholder box
// carrying a short label.
#include <filesystem>
#include <string>

namespace engine {

// Names that may map to a file under Art/: no "..", no leading "/", plain characters only.
bool IsPlainSpriteName(const std::string& sprite);
// The picture file the sprite shows, through its aliases; empty when it has none.
std::filesystem::path SpriteArtPath(const std::string& sprite);
// The short text drawn on a sprite that has no art: the capitals of its last name part.
std::string PlaceholderLabel(const std::string& sprite);

}  // namespace engine
