/*
 * Turns a text and its settings into placed lines, run pieces and one quad per character. Runs
 * splits the string into styled runs, Layout measures, wraps and aligns them, and Cached keeps the
 * results so that unchanged text is not laid out again. CachedLayout and the preferred sizes read
 * through that cache, while GenerateLayout hands a copy to the mesh effects. The y axis points up,
 * so lines are placed from the top of the rectangle downwards.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/services/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMarks.h"
#include "engine/ui/TextMeasurer.h"

namespace engine {

void Text::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("text", text);
    v("font", font);
    v("fontSize", fontSize);
    v("fontStyle", fontStyle);
    v("alignment", alignment);
    v("horizontalOverflow", horizontalOverflow);
    v("verticalOverflow", verticalOverflow);
    v("lineSpacing", lineSpacing);
    v("supportRichText", supportRichText);
}

std::vector<TextRun> Text::Runs() const {
    bool bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
    bool italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
    if (supportRichText) {
        auto runs = RichText::Parse(text, color, static_cast<float>(fontSize), bold, italic);
        // A colour tag keeps its hue but fades with the text.
        for (auto& r : runs)
            if (r.hasColor) r.color.a *= color.a;
        // Comes last so that the pictures put in for marked letters inherit the finished style and
        // alpha of their run.
        ApplyTextMarks(font, runs);
        return runs;
    }
    std::vector<TextRun> runs;
    if (text.empty()) return runs;
    TextRun r;
    r.text = text;
    r.color = color;
    r.size = static_cast<float>(fontSize);
    r.bold = bold;
    r.italic = italic;
    runs.push_back(std::move(r));
    ApplyTextMarks(font, runs);
    return runs;
}

namespace {
// One character or one sprite, with the index of its run and its measured size. Line breaking
// works on these, so a line may span several runs.
struct Item {
    char32_t ch;
    int run;
    float width;
    float lineHeight;
};

// CharWidth gives the full size for a wide character and half for others, so at size 2 the answer
// is 2 or 1. The test does not depend on which measurer is installed.
bool IsWide(char32_t c) { return FixedWidthTextMeasurer::CharWidth(c, 2) >= 2; }
}  // namespace

TextLayout Text::Layout(float wrapWidth, bool wrap, bool truncate) const {
    TextLayout out;
    out.runs = Runs();
    ITextMeasurer& m = TextMeasurer::Current();
    TextStyleKey baseKey{font, static_cast<float>(fontSize), false, false};
    float baseLine = m.LineHeight(baseKey) * lineSpacing;

    std::vector<Item> items;
    for (size_t ri = 0; ri < out.runs.size(); ++ri) {
        const TextRun& r = out.runs[ri];
        TextStyleKey key{font, r.size, r.bold, r.italic};
        float lh = m.LineHeight(key) * lineSpacing;
        if (r.isSprite) {
            // A sprite takes part as one object replacement character, as wide as the run's font
            // size.
            items.push_back({U'\uFFFC', static_cast<int>(ri), r.size, lh});
            continue;
        }
        for (char32_t c : Utf8ToU32(r.text)) {
            // Characters are measured one at a time, so a line's width is the plain sum of its
            // items.
            float w = (c == U'\n' || c == U'\r') ? 0.f : m.Measure(U32ToUtf8(std::u32string(1, c)), key);
            items.push_back({c, static_cast<int>(ri), w, lh});
        }
    }

    // Greedy wrapping: break after a space or around a wide (CJK) character; a word longer than a
    // line breaks where it overflows.
    std::vector<std::pair<size_t, size_t>> lines;  // [begin, end) into items
    size_t begin = 0;
    float x = 0;
    // Index of the item that would start the next line if the current one were cut at its latest
    // break point; SIZE_MAX means there is none yet.
    size_t lastBreak = SIZE_MAX;
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        if (it.ch == U'\n') {
            // The newline belongs to the line it ends, so each item falls in exactly one line.
            lines.push_back({begin, i + 1});
            begin = i + 1;
            x = 0;
            lastBreak = SIZE_MAX;
            continue;
        }
        bool space = it.ch == U' ' || it.ch == U'\t';
        // Spaces may hang past the edge, and i > begin keeps at least one item on a line, however
        // narrow the rectangle. With items 10 wide and a limit of 50, "aaa bbb" overflows at the
        // second b and is cut after the space.
        if (wrap && !space && i > begin && x + it.width > wrapWidth + 0.01f) {
            size_t cut = (lastBreak != SIZE_MAX && lastBreak > begin) ? lastBreak : i;
            lines.push_back({begin, cut});
            begin = cut;
            x = 0;
            // The items between the cut and i have moved to the new line, so their widths count
            // again. In the example that is the first b, giving 10.
            for (size_t k = begin; k < i; ++k) x += items[k].width;
            lastBreak = SIZE_MAX;
        }
        x += it.width;
        if (space) lastBreak = i + 1;
        else if (IsWide(it.ch)) lastBreak = i + 1;
        // Looks one item ahead so that a line can also break just before a wide character that
        // follows a narrow one.
        if (i + 1 < items.size() && IsWide(items[i + 1].ch)) lastBreak = i + 1;
    }
    // Empty text still gets one line, and a final newline opens an empty one after it: "a" plus a
    // newline gives the ranges [0, 2) and [2, 2).
    if (begin < items.size() || lines.empty() || (!items.empty() && items.back().ch == U'\n'))
        lines.push_back({begin, items.size()});

    Rect r;
    if (auto* rt = rectTransform()) r = rt->rect();
    // Relies on nine alignment values in rows of three, top row first and left to right: 0 gives
    // (0, 0), 4 gives (0.5, 0.5) and 8 gives (1, 1).
    int a = static_cast<int>(alignment);
    float ax = (a % 3) * 0.5f, ay = (a / 3) * 0.5f;

    std::vector<float> heights, widths;
    for (auto [b, e] : lines) {
        float h = 0, w = 0, wTrim = 0;
        for (size_t k = b; k < e; ++k) {
            h = std::max(h, items[k].lineHeight);
            w += items[k].width;
            // The width stops at the last visible character, so trailing spaces do not push
            // centred or right-aligned text aside.
            if (items[k].ch != U' ' && items[k].ch != U'\t' && items[k].ch != U'\n') wTrim = w;
        }
        // An empty range has no item to take a height from, so it uses the height of the base
        // font.
        heights.push_back(b == e ? baseLine : h);
        widths.push_back(wTrim);
    }
    // Lines that do not fit a truncating rectangle are dropped; the first always shows.
    size_t shown = lines.size();
    if (truncate && rectTransform()) {
        float used = 0;
        for (size_t li = 0; li < lines.size(); ++li) {
            used += heights[li];
            if (li > 0 && used > r.height + 0.01f) { shown = li; break; }
        }
    }
    float blockH = 0, maxW = 0;
    for (size_t li = 0; li < shown; ++li) {
        blockH += heights[li];
        maxW = std::max(maxW, widths[li]);
    }
    out.size = {maxW, blockH};
    // In a rectangle from -50 to 50, a block 40 high with ay = 0.5 starts at 50 - 60 * 0.5 = 20
    // and ends at -20.
    float top = r.y + r.height - (r.height - blockH) * ay;
    for (size_t li = 0; li < shown; ++li) {
        auto [b, e] = lines[li];
        TextLine line;
        line.top = top;
        line.height = heights[li];
        line.width = widths[li];
        float penX = r.x + (r.width - line.width) * ax;
        for (size_t k = b; k < e; ++k) {
            const Item& it = items[k];
            CharQuad q;
            q.ch = it.ch;
            q.line = static_cast<int>(li);
            q.run = it.run;
            float bottom = top - line.height;
            // Corners run bottom left, top left, top right, bottom right, and span the full line
            // height even for a smaller run.
            q.corners = {Vector2{penX, bottom}, Vector2{penX, top}, Vector2{penX + it.width, top}, Vector2{penX + it.width, bottom}};
            out.quads.push_back(q);
            // A newline gets a quad, which keeps quads in step with the items, but no piece to
            // draw.
            if (it.ch != U'\n') {
                if (line.pieces.empty() || line.pieces.back().run != it.run) {
                    PlacedRun p;
                    p.run = it.run;
                    p.position = {penX, top};
                    p.height = line.height;
                    line.pieces.push_back(p);
                }
                PlacedRun& p = line.pieces.back();
                if (!out.runs[static_cast<size_t>(it.run)].isSprite) p.text += U32ToUtf8(std::u32string(1, it.ch));
                p.width += it.width;
            }
            penX += it.width;
        }
        out.lines.push_back(std::move(line));
        top -= heights[li];
    }
    // Keeps the untouched positions, since mesh effects later rewrite quads.
    out.baseQuads = out.quads;
    return out;
}

// Each slot remembers one result with the inputs it came from. A new setting that affects Layout
// must be added to both the comparison and the stored key, or old layouts will be returned. The
// reference stays good until the same slot is laid out again.
const TextLayout& Text::Cached(int slot, float wrapWidth, bool wrap, bool truncate) const {
    CachedEntry& e = cache_[slot];
    Rect r;
    if (auto* rt = rectTransform()) r = rt->rect();
    const bool same = e.valid && e.key.text == text && e.key.font == font && e.key.fontSize == fontSize &&
                      e.key.fontStyle == fontStyle && e.key.alignment == alignment &&
                      e.key.horizontalOverflow == horizontalOverflow && e.key.verticalOverflow == verticalOverflow &&
                      e.key.lineSpacing == lineSpacing && e.key.supportRichText == supportRichText &&
                      e.key.color == color && e.key.rect == r && e.key.wrapWidth == wrapWidth && e.key.wrap == wrap &&
                      e.key.truncate == truncate && e.key.measurer == TextMeasurer::Generation();
    if (same) return e.layout;
    e.key = {text, font, fontSize, fontStyle, alignment, horizontalOverflow, verticalOverflow, lineSpacing,
             supportRichText, color, r, wrapWidth, wrap, truncate, TextMeasurer::Generation()};
    e.layout = Layout(wrapWidth, wrap, truncate);
    e.valid = true;
    return e.layout;
}

const TextLayout& Text::CachedLayout() const {
    float w = 0;
    if (auto* rt = rectTransform()) w = rt->rect().width;
    // Without a rectangle there is no width to wrap at, so wrapping is off.
    return Cached(0, w, horizontalOverflow == HorizontalWrapMode::Wrap && rectTransform(),
                  verticalOverflow == VerticalWrapMode::Truncate);
}

TextLayout Text::GenerateLayout() const {
    // The copy is deliberate: effects change quads in place, and on the cached layout their
    // changes would pile up with every call.
    TextLayout l = CachedLayout();
    for (auto* fx : gameObject()->GetComponents<BaseMeshEffect>())
        if (fx->enabled()) fx->ModifyMesh(l.quads, *this);
    return l;
}

// Uses its own slot, as preferredHeight does, so that asking for sizes does not push out the drawn
// layout. The wrap width of 0 is not looked at when wrap is off.
float Text::preferredWidth() const { return Cached(1, 0, false, false).size.x; }

// The height the text wants at its current width, before truncation.
float Text::preferredHeight() const {
    float w = 0;
    if (auto* rt = rectTransform()) w = rt->rect().width;
    return Cached(2, w, horizontalOverflow == HorizontalWrapMode::Wrap && rectTransform(), false).size.y;
}
ENGINE_REGISTER_COMPONENT(Text);

}  // namespace engine
