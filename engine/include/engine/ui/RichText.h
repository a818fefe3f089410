#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A stretch of text in one style, or one inline sprite.
struct TextRun {
    std::string text;  // UTF-8; empty for a sprite
    Color color;
    bool hasColor = false;  // a colour tag applies (else the text's own colour)
    bool bold = false;
    bool italic = false;
    float size = 14;
    bool isSprite = false;
    std::string spriteName;   // <sprite name="x">
    int spriteIndex = -1;     // <sprite=N> or index=N
    std::string spriteAsset;  // <sprite="asset" ...>
    bool operator==(const TextRun&) const = default;
};

namespace RichText {
// Splits mark-up into runs: <color=#rrggbb>, <color=#rrggbbaa>, <color=name>, <b>, <i>,
// <size=n> (also n% and +n/-n), inline <sprite name="x">, <sprite=N>, <sprite="asset" name="x">.
// Tags nest; a tag left open runs to the end; an unknown tag, a bad value or a closing tag with
// nothing open is kept as text.
std::vector<TextRun> Parse(std::string_view text, Color baseColor, float baseSize, bool baseBold = false,
                           bool baseItalic = false);
// #rgb, #rgba, #rrggbb, #rrggbbaa or a colour name (red, green, blue, yellow, white, black, orange...).
std::optional<Color> ParseColor(std::string_view value);
// The text with every recognised tag removed (sprites dropped).
std::string StripTags(std::string_view text);
}  // namespace RichText

}  // namespace engine
