/*
 * Turns a string with inline tags into a flat list of runs, each in a single style, and reads the
 * colour values those tags carry. Parse walks the string from left to right, keeps the open tags
 * in a Style and cuts a run where a tag is accepted; the helpers before it decode numbers and
 * sprite attributes. A tag that can't be read is no error: its characters stay in the output as
 * plain text. StripTags runs the same parse and keeps just the text, so both agree on what counts
 * as a tag.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <charconv>
#include <cstring>

namespace engine {

namespace {
struct NamedColor {
    const char* name;
    uint32_t rgb;
};
constexpr NamedColor kNamed[] = {
    {"aqua", 0x00ffff},   {"black", 0x000000},  {"blue", 0x0000ff},      {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},   {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff}, {"green", 0x008000},
    {"grey", 0x808080},   {"gray", 0x808080},   {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000}, {"navy", 0x000080},     {"olive", 0x808000},
    {"orange", 0xffa500}, {"purple", 0x800080}, {"red", 0xff0000},       {"silver", 0xc0c0c0},
    {"teal", 0x008080},   {"white", 0xffffff},  {"yellow", 0xffff00},
};

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Trims spaces first, then takes off one pair of matching quotes. Spaces inside the quotes
// survive, and an unpaired quote stays part of the value.
std::string_view Unquote(std::string_view v) {
    while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
    while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    return v;
}

// Succeeds only if the number uses up the whole string, so 12abc fails, though out may have been
// written by then. from_chars takes no leading plus sign, so Parse has to strip the sign of a
// relative size before calling this.
bool ParseFloat(std::string_view s, float& out) {
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool ParseInt(std::string_view s, int& out) {
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && out >= 0;
}

// Attributes of a sprite tag: the leading value (after "sprite=") and name=/index= pairs.
bool ParseSprite(std::string_view body, TextRun& run) {
    std::string_view rest = body.substr(6);  // after "sprite"
    run.isSprite = true;
    // Takes one value off the front of s: up to the closing quote if it is quoted, else up to the
    // next space. A missing closing quote gives an empty value and leaves s as it was.
    auto takeValue = [](std::string_view& s) {
        std::string_view v;
        if (!s.empty() && (s.front() == '"' || s.front() == '\'')) {
            size_t e = s.find(s.front(), 1);
            if (e == std::string_view::npos) return std::string_view{};
            v = s.substr(1, e - 1);
            s.remove_prefix(e + 1);
        } else {
            size_t e = s.find(' ');
            v = s.substr(0, e);
            s.remove_prefix(e == std::string_view::npos ? s.size() : e);
        }
        return v;
    };
    if (!rest.empty() && rest.front() == '=') {
        rest.remove_prefix(1);
        bool quoted = !rest.empty() && (rest.front() == '"' || rest.front() == '\'');
        std::string_view v = takeValue(rest);
        int idx;
        // An unquoted number is an index and anything else names an asset: sprite=3 sets
        // spriteIndex to 3, while sprite="3" sets spriteAsset to the text 3.
        if (!quoted && ParseInt(v, idx)) run.spriteIndex = idx;
        else if (!v.empty()) run.spriteAsset = std::string(v);
        else return false;
    } else if (rest.empty() || rest.front() != ' ') {
        return false;
    }
    while (!rest.empty()) {
        while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
        if (rest.empty()) break;
        size_t eq = rest.find('=');
        if (eq == std::string_view::npos) return false;
        std::string key = Lower(rest.substr(0, eq));
        rest.remove_prefix(eq + 1);
        std::string_view v = takeValue(rest);
        if (key == "name") run.spriteName = std::string(v);
        else if (key == "index") {
            int idx;
            if (!ParseInt(v, idx)) return false;
            run.spriteIndex = idx;
        }
        // Other attributes (tint, colour) are a backend matter and are ignored.
    }
    // The asset alone does not decide this: the run needs a name or a non-negative index, or the
    // tag is refused.
    return !run.spriteName.empty() || run.spriteIndex >= 0;
}

// The tags open at one point of the text. The last entry of colors and sizes applies, and closing
// a tag pops back to the one around it. Bold and italic are depth counts, so with two b tags open
// a single closing tag leaves the text bold.
struct Style {
    std::vector<Color> colors;
    std::vector<float> sizes;
    int bold = 0, italic = 0;
};
}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
    value = Unquote(value);
    if (value.empty()) return std::nullopt;
    if (value.front() == '#') {
        std::string_view h = value.substr(1);
        int digits[8];
        // Decodes at most eight digits, the size of the array; longer input then matches none of
        // the lengths tested below and is refused.
        for (size_t i = 0; i < h.size() && i < 8; ++i)
            if ((digits[i] = Hex(h[i])) < 0) return std::nullopt;
        if (h.size() == 3 || h.size() == 4) {
            // A single digit stands for itself doubled, and d * 17 equals d * 16 + d: f gives 255
            // and 8 gives 136.
            auto ch = [&](size_t i) { return (digits[i] * 17) / 255.f; };
            return Color(ch(0), ch(1), ch(2), h.size() == 4 ? ch(3) : 1.f);
        }
        if (h.size() == 6 || h.size() == 8) {
            auto ch = [&](size_t i) { return (digits[2 * i] * 16 + digits[2 * i + 1]) / 255.f; };
            return Color(ch(0), ch(1), ch(2), h.size() == 8 ? ch(3) : 1.f);
        }
        return std::nullopt;
    }
    std::string name = Lower(value);
    for (const auto& n : kNamed)
        if (name == n.name)
            return Color::FromBytes(static_cast<int>((n.rgb >> 16) & 0xff), static_cast<int>((n.rgb >> 8) & 0xff),
                                    static_cast<int>(n.rgb & 0xff));
    return std::nullopt;
}

std::vector<TextRun> RichText::Parse(std::string_view text, Color baseColor, float baseSize, bool baseBold,
                                     bool baseItalic) {
    std::vector<TextRun> runs;
    Style st;
    auto current = [&] {
        TextRun r;
        // Marks a colour that came from a tag, even one equal to the base colour. Text::Runs uses
        // the flag to decide which runs still need the text's alpha.
        r.hasColor = !st.colors.empty();
        r.color = r.hasColor ? st.colors.back() : baseColor;
        r.size = st.sizes.empty() ? baseSize : st.sizes.back();
        r.bold = baseBold || st.bold > 0;
        r.italic = baseItalic || st.italic > 0;
        return r;
    };
    auto append = [&](std::string_view s) {
        if (s.empty()) return;
        TextRun r = current();
        if (!runs.empty() && !runs.back().isSprite) {
            TextRun& last = runs.back();
            // The probe borrows the last run's text so that style alone decides the comparison. A
            // b tag opened and closed with nothing between therefore leaves one run, not two.
            TextRun probe = r;
            probe.text = last.text;
            if (probe == last) { last.text.append(s); return; }
        }
        r.text = std::string(s);
        runs.push_back(std::move(r));
    };
    // plainStart marks the first character not yet put into a run. It moves on only past an
    // accepted tag, so a refused tag is still inside the next plain stretch.
    size_t i = 0, plainStart = 0;
    while (i < text.size()) {
        if (text[i] != '<') { ++i; continue; }
        size_t close = text.find('>', i + 1);
        if (close == std::string_view::npos) break;
        // A '<' inside the candidate means the first one was plain text.
        size_t inner = text.find('<', i + 1);
        if (inner != std::string_view::npos && inner < close) { i = inner; continue; }
        std::string_view body = text.substr(i + 1, close - i - 1);
        // Tag names match in any case, but values are cut from body, so sprite and asset names
        // keep their capitals.
        std::string lower = Lower(body);
        // The branches below change st while they test the tag. The copy undoes that for a refused
        // tag, and gives the text before an accepted one its old style.
        const Style before = st;
        bool handled = true;
        TextRun sprite;
        if (lower == "b") ++st.bold;
        else if (lower == "i") ++st.italic;
        else if (lower == "/b") handled = st.bold > 0 && (--st.bold, true);
        else if (lower == "/i") handled = st.italic > 0 && (--st.italic, true);
        else if (lower == "/color") handled = !st.colors.empty() && (st.colors.pop_back(), true);
        else if (lower == "/size") handled = !st.sizes.empty() && (st.sizes.pop_back(), true);
        else if (lower.rfind("color=", 0) == 0) {
            auto c = ParseColor(body.substr(6));
            handled = c.has_value();
            if (handled) st.colors.push_back(*c);
        } else if (lower.rfind("size=", 0) == 0) {
            std::string_view v = Unquote(body.substr(5));
            float cur = st.sizes.empty() ? baseSize : st.sizes.back();
            float n = 0;
            // With a current size of 20, 50% gives 10, +4 gives 24, -4 gives 16, and both 30 and
            // 30px give 30. A result of zero or less refuses the tag.
            if (!v.empty() && v.back() == '%') handled = ParseFloat(v.substr(0, v.size() - 1), n) && (n = cur * n / 100, true);
            else if (!v.empty() && (v.front() == '+' || v.front() == '-'))
                handled = ParseFloat(v.substr(1), n) && (n = cur + (v.front() == '-' ? -n : n), true);
            else if (!v.empty() && v.size() > 2 && v.substr(v.size() - 2) == "px") handled = ParseFloat(v.substr(0, v.size() - 2), n);
            else handled = ParseFloat(v, n);
            handled = handled && n > 0;
            if (handled) st.sizes.push_back(n);
        } else if (lower.rfind("sprite", 0) == 0) {
            handled = ParseSprite(body, sprite);
        } else {
            handled = false;
        }
        if (!handled) {
            st = before;
            ++i;
            continue;
        }
        // The text before the tag keeps the style it was written in.
        Style after = std::move(st);
        st = before;
        append(text.substr(plainStart, i - plainStart));
        st = std::move(after);
        if (sprite.isSprite) {
            TextRun r = current();
            r.isSprite = true;
            r.spriteName = sprite.spriteName;
            r.spriteIndex = sprite.spriteIndex;
            r.spriteAsset = sprite.spriteAsset;
            runs.push_back(std::move(r));
        }
        i = close + 1;
        plainStart = i;
    }
    append(text.substr(plainStart));
    return runs;
}

std::string RichText::StripTags(std::string_view text) {
    std::string out;
    for (const auto& r : Parse(text, Color::White(), 14)) out += r.text;
    return out;
}

}  // namespace engine
