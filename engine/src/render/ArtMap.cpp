/*
 * Reads tab-separated art map files and answers lookups for sprite aliases and palette colours.
 * ReadArtMap sorts each line into palette, alias or icon and drops malformed ones; AliasesIn
 * relies on those checks when it indexes the first two kinds. ArtAliasOf and ArtPaletteColour then
 * query the indexed maps through InMaps, with callbacks that return true once they have an answer.
 */
#include "engine/render/ArtMap.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/services/ContentFileCache.h"

namespace engine {

namespace {

// Empty fields are dropped, so several tabs used to line up columns count as one separator, and a
// column cannot be left blank in the middle.
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(line);
    while (std::getline(in, part, '\t'))
        if (!part.empty()) parts.push_back(part);
    return parts;
}

// Needs text that IsHexColour accepts, since std::stoul throws on text without digits. "#ff8000"
// gives 255, 128, 0: each cast keeps only the low byte of the shifted value.
Color ParseColour(const std::string& hex) {
    unsigned v = static_cast<unsigned>(std::stoul(hex.substr(1), nullptr, 16));
    return Color::FromBytes(static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v));
}

bool IsHexColour(const std::string& s) {
    return s.size() == 7 && s.front() == '#' &&
           std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

struct Aliases {
    std::map<std::string, std::string> exact;
    std::map<std::string, Color> palette;
    std::vector<std::pair<std::string, std::string>> prefixes;  // longest first
};

Aliases AliasesIn(const std::filesystem::path& file) {
    Aliases a;
    for (const ArtMapLine& l : ReadArtMap(file)) {
        // emplace keeps the first entry for a name, so later duplicates in the same file have no
        // effect. The same goes for exact aliases below.
        if (l.IsPalette()) a.palette.emplace(l.name.substr(1), ParseColour(l.colour));
        if (!l.IsAlias()) continue;
        if (l.name.back() == '*') a.prefixes.emplace_back(l.name.substr(0, l.name.size() - 1), l.target);
        else a.exact.emplace(l.name, l.target);
    }
    // LookUp takes the first prefix that fits, so the longer, more specific ones must come first.
    // The stable sort lets the earlier of two equal prefixes win.
    std::stable_sort(a.prefixes.begin(), a.prefixes.end(),
                     [](const auto& x, const auto& y) { return x.first.size() > y.first.size(); });
    return a;
}

std::string LookUp(const Aliases& a, const std::string& sprite) {
    if (auto it = a.exact.find(sprite); it != a.exact.end()) return it->second;
    for (const auto& [prefix, target] : a.prefixes)
        if (sprite.compare(0, prefix.size(), prefix) == 0) return target;
    return {};
}

}  // namespace

// A file that cannot be opened gives an empty list and no error. Malformed lines are skipped, and
// reported only when errors is given.
std::vector<ArtMapLine> ReadArtMap(const std::filesystem::path& file, std::vector<std::string>* errors) {
    std::vector<ArtMapLine> lines;
    std::ifstream in(file);
    std::string text;
    // Blank and comment lines are counted too, so reported numbers match what an editor shows.
    for (int number = 1; std::getline(in, text); ++number) {
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (text.empty() || text.front() == '#') continue;
        auto parts = SplitTabs(text);
        ArtMapLine l;
        l.line = number;
        bool ok = parts.size() >= 2 && parts.size() <= 3;
        if (ok) {
            l.name = parts[0];
            if (l.IsPalette()) {
                l.colour = parts[1];
                ok = parts.size() == 2 && l.name.size() > 1 && IsHexColour(l.colour);
            } else if (parts[1].front() == '=') {
                l.target = parts[1].substr(1);
                ok = parts.size() == 2 && !l.target.empty();
            } else {
                l.icon = parts[1];
                if (parts.size() == 3) l.colour = parts[2];
                // Only aliases may end in a star. An icon's colour may be missing, a hex value, or
                // "@" with at least one more character; whether that name exists is not checked
                // here.
                ok = l.name.back() != '*' &&
                     (l.colour.empty() || (l.colour.size() > 1 && l.colour.front() == '@') || IsHexColour(l.colour));
            }
        }
        if (ok) lines.push_back(std::move(l));
        else if (errors) errors->push_back(file.filename().string() + ":" + std::to_string(number) + ": " + text);
    }
    return lines;
}

namespace {
template <class F>
bool InMaps(F&& found) {
    // The static belongs to each instantiation, so the two callers below, with different lambda
    // types, each keep their own cache, created on first use.
    static ContentFileCache<Aliases> maps("ArtMap.tsv", AliasesIn);
    return maps.Find(std::forward<F>(found));
}
}  // namespace

std::string ArtAliasOf(const std::string& sprite) {
    std::string target;
    InMaps([&](const Aliases& a) { return !(target = LookUp(a, sprite)).empty(); });
    return target;
}

// colour may be null to test only whether the element exists, and is left untouched when it does
// not.
bool ArtPaletteColour(const std::string& element, Color* colour) {
    return InMaps([&](const Aliases& a) {
        auto it = a.palette.find(element);
        if (it == a.palette.end()) return false;
        if (colour) *colour = it->second;
        return true;
    });
}

}  // namespace engine
