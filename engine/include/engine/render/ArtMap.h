#pragma once
// Which picture a sprite name shows. A name is drawn from content/Art/<name>.png or .svg; a name
// with neither may be an alias in content/ArtMap.tsv ("enemy_Slime_*<TAB>=Enemy/Slime"), which
// hands it another name's picture. The same file lists the icon each picture is written from and
// the element palette.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct ArtMapLine {
    std::string name;    // a picture name, or an alias's name ("Foo_*" covers every name it starts)
    std::string icon;    // the icon the picture is written from; empty for an alias
    std::string colour;  // "#rrggbb", "@Element" for the element palette's colour, or empty
    std::string target;  // an alias's picture name
    int line = 0;
    bool IsAlias() const { return !target.empty(); }
    // "@Fire<TAB>#e0553a": the element palette's colour, used by code and by the icon tool alike.
    bool IsPalette() const { return !name.empty() && name.front() == '@'; }
};

// Reads the mapping's lines; a line it cannot read is reported in `errors` with its number.
std::vector<ArtMapLine> ReadArtMap(const std::filesystem::path& file, std::vector<std::string>* errors = nullptr);

// The element palette's colour of that name ("Fire"), from the mapping; false when it has none.
bool ArtPaletteColour(const std::string& element, Color* colour);

// The name an alias hands a sprite on to (exact names before the longest prefix), or empty.
std::string ArtAliasOf(const std::string& sprite);

}  // namespace engine
