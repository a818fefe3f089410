/*
 * Swaps chosen letters of a font for pictures, following a tab-separated table. ReadMarks parses
 * the table, AllMarks holds it behind a shared file cache, and TextMark looks up one letter.
 * ApplyTextMarks then splits text runs around the marked letters and puts sprite runs in their
 * place.
 */
#include "engine/ui/TextMarks.h"

#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/services/ContentFileCache.h"
#include "engine/services/Text.h"

namespace engine {

namespace {

// "<font><TAB><letter><TAB><picture>" lines; "#" starts a comment.
using Marks = std::map<std::pair<std::string, char32_t>, std::string>;

Marks ReadMarks(const std::filesystem::path& file) {
    Marks marks;
    std::ifstream in(file);
    std::string line;
    // Counts blank and comment lines too, so the number in an error matches the line in the file.
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        std::istringstream parts(line);
        std::string font, letter, picture;
        std::getline(parts, font, '\t');
        std::getline(parts, letter, '\t');
        std::getline(parts, picture, '\t');
        const std::u32string letters = Utf8ToU32(letter);
        // The letter must be exactly one code point. A bad line is logged and skipped, and the
        // rest of the table still loads.
        if (font.empty() || letters.size() != 1 || picture.empty()) {
            Log::Error(file.filename().string() + ":" + std::to_string(number) + ": not a mark: " + line);
            continue;
        }
        // If a font and letter occur twice, the later line wins.
        marks[{font, letters[0]}] = picture;
    }
    return marks;
}

ContentFileCache<Marks>& AllMarks() {
    static ContentFileCache<Marks> marks("TextMarks.tsv", ReadMarks);
    return marks;
}

}  // namespace

std::string TextMark(const std::string& font, char32_t letter) {
    std::string picture;
    if (font.empty()) return picture;
    AllMarks().Find([&](const Marks& marks) {
        auto it = marks.find({font, letter});
        if (it == marks.end()) return false;
        picture = it->second;
        return true;
    });
    return picture;
}

// With a mark for X, the run "aXb" becomes the text a, a sprite and the text b, all in the run's
// style. An empty font leaves the runs as they are.
void ApplyTextMarks(const std::string& font, std::vector<TextRun>& runs) {
    if (font.empty()) return;
    std::vector<TextRun> out;
    bool changed = false;
    for (const TextRun& run : runs) {
        if (run.isSprite) {
            out.push_back(run);
            continue;
        }
        TextRun rest = run;
        rest.text.clear();
        for (char32_t c : Utf8ToU32(run.text)) {
            const std::string mark = TextMark(font, c);
            if (mark.empty()) {
                rest.text += U32ToUtf8(std::u32string(1, c));
                continue;
            }
            changed = true;
            if (!rest.text.empty()) out.push_back(rest);
            // rest is reused for the text after the picture, so what was just stored must be
            // cleared or it would appear twice.
            rest.text.clear();
            TextRun picture = run;
            picture.text.clear();
            picture.isSprite = true;
            picture.spriteName = mark;
            out.push_back(std::move(picture));
        }
        if (!rest.text.empty()) out.push_back(rest);
    }
    // The rebuilt list replaces the caller's only if a letter was swapped.
    if (changed) runs = std::move(out);
}

}  // namespace engine
