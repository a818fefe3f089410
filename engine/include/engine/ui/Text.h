#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace engine {

enum class TextAnchor {
    UpperLeft = 0, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};
enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

// One character as a quad in the text's local space (relative to the pivot): corners
// bottom-left, top-left, top-right, bottom-right. Every code point of the shown text has one,
// line breaks included (zero width); mark-up tags have none.
struct CharQuad {
    char32_t ch = 0;
    int line = 0;
    int run = -1;  // index into TextLayout::runs
    std::array<Vector2, 4> corners{};
};

// A piece of one run placed on one line.
struct PlacedRun {
    int run = 0;
    std::string text;
    Vector2 position;  // top-left of the piece, text local space
    float width = 0;
    float height = 0;
};

struct TextLine {
    float top = 0;  // text local space
    float height = 0;
    float width = 0;
    std::vector<PlacedRun> pieces;
};

struct TextLayout {
    std::vector<TextRun> runs;
    std::vector<TextLine> lines;
    std::vector<CharQuad> quads;      // after mesh effects
    std::vector<CharQuad> baseQuads;  // as laid out, before mesh effects
    Vector2 size;                     // extent of the laid-out lines
};

// Changes a text's character quads before it is drawn (letter spacing, shadows...). The backend
// draws each character moved by (quads[i] - baseQuads[i]).
class BaseMeshEffect : public Component {
public:
    virtual void ModifyMesh(std::vector<CharQuad>& quads, const class Text& text) = 0;
};

class Text : public Graphic {
public:
    std::string text;
    std::string font;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;
    bool supportRichText = true;
    void Fields(FieldVisitor& v) override;

    std::vector<TextRun> Runs() const;
    // Lays the text out in its rectangle with the current text measurer, then applies mesh effects.
    TextLayout GenerateLayout() const;
    // The layout as drawn, before mesh effects: kept until the text, its font, size, style, colour
    // or rectangle (or the measurer) changes, so a window frame shapes only what changed.
    const TextLayout& CachedLayout() const;
    // Size the text wants without wrapping (width) and wrapped to its current width (height).
    float preferredWidth() const;
    float preferredHeight() const;

private:
    TextLayout Layout(float wrapWidth, bool wrap, bool truncate) const;
    // Everything a layout is made of.
    struct LayoutKey {
        std::string text, font;
        int fontSize = 0;
        FontStyle fontStyle{};
        TextAnchor alignment{};
        HorizontalWrapMode horizontalOverflow{};
        VerticalWrapMode verticalOverflow{};
        float lineSpacing = 0;
        bool supportRichText = false;
        Color color;
        Rect rect;
        float wrapWidth = 0;
        bool wrap = false, truncate = false;
        uint64_t measurer = 0;
        bool operator==(const LayoutKey&) const = default;
    };
    struct CachedEntry {
        bool valid = false;
        LayoutKey key;
        TextLayout layout;
    };
    const TextLayout& Cached(int slot, float wrapWidth, bool wrap, bool truncate) const;
    mutable CachedEntry cache_[3];  // as drawn, unwrapped (preferred width), wrapped (preferred height)
};

}  // namespace engine

// Templates write these by name.
ENGINE_ENUM_NAMES(engine::TextAnchor)
ENGINE_ENUM_NAMES(engine::FontStyle)
ENGINE_ENUM_NAMES(engine::HorizontalWrapMode)
ENGINE_ENUM_NAMES(engine::VerticalWrapMode)
