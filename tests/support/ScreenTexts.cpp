/*
 * Scans the live scenes for texts, pictures and sprites, turns what they show into DrawnText
 * records, and judges such a record against the text tables of a language. A record is made only
 * for an object that is active, not parked and not waiting to be destroyed, and it carries the
 * object's scene path so a failed check can name the place. TextTables is filled once in its
 * constructor and only read afterwards. TextFault joins the two halves and returns the first fault
 * it finds.
 */
#include "support/ScreenTexts.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <regex>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Placeholder.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/services/Text.h"
#include "engine/ui/Text.h"

namespace {

std::string PathOf(const engine::GameObject* obj) {
    std::string path;
    for (const engine::Transform* t = obj->transform(); t; t = t->parent())
        path = t->gameObject()->name + (path.empty() ? "" : "/" + path);
    return path;
}

std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r\n");
    // All-blank input leaves here, because substr would throw on a start of npos. Otherwise "  ab
    // " gives a = 2 and a last index of 3, hence a length of 3 - 2 + 1 = 2.
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

GameLanguage LanguageOfFile(const std::string& stem) {
    // A stem that ends in none of the three suffixes falls through to None, and the TextTables
    // constructor still files its texts under that value.
    for (GameLanguage l : {GameLanguage::SChinese, GameLanguage::TChinese, GameLanguage::English})
        if (stem.size() > EnumName(l).size() && stem.ends_with("_" + EnumName(l))) return l;
    return GameLanguage::None;
}

const std::regex& LatinWord() {
    // Two letters at least, so the "x" of "x2" is no word. Other characters split the runs:
    // "HP3max" gives "HP" and "max".
    static const std::regex word("[A-Za-z]{2,}");
    return word;
}

// The mark-up tags a text may carry; any other "<...>" is the text's own.
const std::regex& Tag() {
    // Group 1 is the slash of a closing tag, group 2 the name, group 3 a value or attributes.
    // After the name only "=", white space or ">" may follow, so "<bold>" is not taken for "<b>".
    static const std::regex tag(R"(<(/?)(color|b|i|size|sprite)(=[^>]*|\s[^>]*)?>)", std::regex::icase);
    return tag;
}

// "color", "b", "i" and "size" close; "sprite" stands alone.
std::string UnbalancedMarkup(const std::string& source) {
    // Holds the names still open, innermost last. A closing tag must match the last one, so
    // "<b><i></b>" is a fault: "b" closes while "i" is on top.
    std::vector<std::string> open;
    for (auto it = std::sregex_iterator(source.begin(), source.end(), Tag()); it != std::sregex_iterator(); ++it) {
        std::string name = (*it)[2];
        // Tag() ignores case, so "<B>" has to be able to meet "</b>". The unsigned char cast keeps
        // tolower defined for negative chars.
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (name == "sprite") continue;
        if ((*it)[1].length() == 0) {
            open.push_back(name);
        } else if (open.empty() || open.back() != name) {
            return "a closing <" + std::string((*it)[0]) + "> without its opening tag";
        } else {
            open.pop_back();
        }
    }
    return open.empty() ? std::string() : "<" + open.back() + "> is never closed";
}

// Key names and other Latin words a Chinese screen shows as they stand: keyboard keys on the key
// hints, the language's own name on the language buttons, and the game's name on the global
// editions' logo.
bool LatinAllowedOnChineseScreens(const std::string& word) {
    static const std::set<std::string> allowed = {"Space", "Esc", "English", "CHAMBERS"};
    return allowed.count(word) > 0;
}

}  // namespace

std::vector<DrawnText> DrawnTexts() {
    std::vector<DrawnText> out;
    for (engine::Text* text : engine::FindObjectsOfType<engine::Text>()) {
        const engine::GameObject* obj = text->gameObject();
        if (!text->isActiveAndEnabled() || obj->IsParked() || obj->IsDestroyPending()) continue;
        if (text->color.a <= 0) continue;  // faded out: nobody reads it
        std::string shown;
        for (const engine::TextRun& run : text->Runs()) shown += run.text;
        // Judged on the drawn runs, so a text whose mark-up leaves only blanks is dropped.
        if (Trim(shown).empty()) continue;
        out.push_back({PathOf(obj), text->text, shown});
    }
    return out;
}

std::vector<DrawnText> PlaceholderLabelsUnderText() {
    std::vector<DrawnText> out;
    std::vector<engine::Text*> texts;
    for (engine::Text* text : engine::FindObjectsOfType<engine::Text>())
        if (text->isActiveAndEnabled() && !text->gameObject()->IsParked() && !Trim(text->text).empty())
            texts.push_back(text);
    // A text of the picture's card (what its parent holds, below a canvas), or one laid over the
    // middle of the picture, where the label goes.
    auto carriesText = [&](engine::Image* image) {
        // Corners 0 and 2 lie diagonally opposite, so their mean is the middle: (10, 20) and (30,
        // 60) give (20, 40).
        const auto corners = image->rectTransform()->GetWorldCorners();
        const engine::Vector2 middle{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        const engine::Transform* parent = image->transform()->parent();
        // When the parent is the canvas itself, the card shrinks to the picture; otherwise every
        // text below that canvas would count as the picture's own.
        const engine::Transform* card = parent && !parent->gameObject()->GetComponent<engine::Canvas>() ? parent : image->transform();
        for (engine::Text* text : texts) {
            if (text->transform()->IsChildOf(card)) return true;
            // Positions are compared only within one canvas; the card test above goes by hierarchy
            // and needs no such limit.
            if (text->canvas() != image->canvas()) continue;
            const auto t = text->rectTransform()->GetWorldCorners();
            if (middle.x >= std::min(t[0].x, t[2].x) && middle.x <= std::max(t[0].x, t[2].x) &&
                middle.y >= std::min(t[0].y, t[2].y) && middle.y <= std::max(t[0].y, t[2].y))
                return true;
        }
        return false;
    };
    for (engine::Image* image : engine::FindObjectsOfType<engine::Image>()) {
        engine::GameObject* obj = image->gameObject();
        if (!image->isActiveAndEnabled() || obj->IsParked() || obj->IsDestroyPending() || image->sprite.empty()) continue;
        if (image->DrawColor().a <= 0 || !engine::SpriteArtPath(image->sprite).empty()) continue;
        // The window labels only boxes of 10 pixels and more; a world-space box is measured on screen.
        auto corners = image->rectTransform()->GetWorldCorners();
        const engine::Canvas* canvas = image->canvas();
        if (canvas && !canvas->isScreenSpace()) {
            const engine::Camera* camera = engine::Camera::main();
            if (!camera) continue;
            for (auto& corner : corners) corner = camera->WorldToScreenPoint(corner);
        }
        // Both sides must reach 10: a bar of 200 by 6 is skipped.
        if (std::abs(corners[2].x - corners[0].x) < 10 || std::abs(corners[2].y - corners[0].y) < 10) continue;
        // A label of capitals ("FRN", "X2") reads as the code of missing art; one with small letters
        // ("lev", "On") reads as a word of the text.
        const std::string label = engine::PlaceholderLabel(image->sprite);
        // Two letters, one of them small, are needed, so "x2" with its single letter is not
        // word-like.
        const auto letters = std::count_if(label.begin(), label.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
        const bool wordLike = letters >= 2 && std::any_of(label.begin(), label.end(), [](char c) { return std::islower(static_cast<unsigned char>(c)); });
        if (wordLike && carriesText(image)) out.push_back({PathOf(obj), image->sprite, label});
    }
    return out;
}

// Unlike PlaceholderLabelsUnderText, this takes any label, whether or not it reads as a word or
// has a text nearby, and adds sprites in the world and pictures inside texts.
std::vector<DrawnText> PlaceholderBoxes() {
    std::vector<DrawnText> out;
    const engine::Camera* camera = engine::Camera::main();
    auto bigEnough = [](engine::Vector3 a, engine::Vector3 b) { return std::abs(b.x - a.x) >= 10 && std::abs(b.y - a.y) >= 10; };
    for (engine::Image* image : engine::FindObjectsOfType<engine::Image>()) {
        engine::GameObject* obj = image->gameObject();
        if (!image->isActiveAndEnabled() || obj->IsParked() || obj->IsDestroyPending() || image->sprite.empty()) continue;
        if (image->DrawColor().a <= 0.01f || !engine::SpriteArtPath(image->sprite).empty()) continue;
        auto corners = image->rectTransform()->GetWorldCorners();
        const engine::Canvas* canvas = image->canvas();
        if (canvas && !canvas->isScreenSpace()) {
            if (!camera) continue;
            for (auto& corner : corners) corner = camera->WorldToScreenPoint(corner);
        }
        if (bigEnough(corners[0], corners[2])) out.push_back({PathOf(obj), image->sprite, engine::PlaceholderLabel(image->sprite)});
    }
    for (engine::SpriteRenderer* sprite : engine::FindObjectsOfType<engine::SpriteRenderer>()) {
        engine::GameObject* obj = sprite->gameObject();
        if (!sprite->isActiveAndEnabled() || obj->IsParked() || obj->IsDestroyPending() || sprite->sprite.empty()) continue;
        if (sprite->color.a <= 0.01f || !engine::SpriteArtPath(sprite->sprite).empty() || !camera) continue;
        // A sprite without art is one unit square, scaled with its object.
        const engine::Vector3 at = obj->transform()->position(), scale = obj->transform()->lossyScale();
        // Position plus and minus half the scale: x = 4 with scale 2 spans 3 to 5 before
        // projection.
        const auto a = camera->WorldToScreenPoint({at.x - scale.x / 2, at.y - scale.y / 2, 0});
        const auto b = camera->WorldToScreenPoint({at.x + scale.x / 2, at.y + scale.y / 2, 0});
        if (bigEnough(a, b)) out.push_back({PathOf(obj), sprite->sprite, engine::PlaceholderLabel(sprite->sprite)});
    }
    // Pictures in line with a text: a keyword's icon, a mark its font draws.
    for (engine::Text* text : engine::FindObjectsOfType<engine::Text>()) {
        const engine::GameObject* obj = text->gameObject();
        if (!text->isActiveAndEnabled() || obj->IsParked() || obj->IsDestroyPending()) continue;
        // Each run counts for itself, so one text can add several records with the same path. No
        // size test applies here.
        for (const engine::TextRun& run : text->Runs()) {
            // The window draws a run's asset when it names no sprite.
            const std::string& name = run.spriteName.empty() ? run.spriteAsset : run.spriteName;
            if (run.isSprite && engine::SpriteArtPath(name).empty())
                out.push_back({PathOf(obj), name, engine::PlaceholderLabel(name)});
        }
    }
    return out;
}

TextTables::TextTables(const std::filesystem::path& localFolder) {
    // With an error code the iterator does not throw on a folder it cannot open; the loop then
    // runs zero times and Empty() is true.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(localFolder, ec)) {
        if (entry.path().extension() != ".txt") continue;
        const GameLanguage language = LanguageOfFile(entry.path().stem().string());
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            // getline cuts at the line feed only, so a file with Windows line ends leaves a
            // carriage return that would keep a blank line from looking empty.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty() || line[0] == '#') continue;
            const auto parts = engine::Split(line, "|||");
            // A row is a key and a text; a line that splits into any other number of parts is
            // skipped.
            if (parts.size() != 2) continue;
            // Keys go into one set for all languages, while texts and words are kept per language.
            // Texts are trimmed because IsText trims its argument too.
            keys_.insert(parts[0]);
            texts_[language].insert(Trim(parts[1]));
            for (auto it = std::sregex_iterator(parts[1].begin(), parts[1].end(), LatinWord());
                 it != std::sregex_iterator(); ++it)
                words_[language].insert(it->str());
        }
    }
}

bool TextTables::IsText(GameLanguage language, const std::string& text) const {
    auto it = texts_.find(language);
    return it != texts_.end() && it->second.count(Trim(text)) > 0;
}

bool TextTables::HoldsWord(GameLanguage language, const std::string& word) const {
    auto it = words_.find(language);
    return it != words_.end() && it->second.count(word) > 0;
}

std::string TextFault(const DrawnText& text, const TextTables& tables, GameLanguage language) {
    const std::string shown = Trim(text.shown);
    // Balance is checked on the source, where the tags still stand. The next check takes the drawn
    // text, where a tag that is left was shown as letters.
    if (std::string open = UnbalancedMarkup(text.source); !open.empty()) return "mark-up: " + open;
    if (std::regex_search(shown, Tag())) return "mark-up shown as letters";
    static const std::regex placeholder(R"(\{\d+\})");
    if (std::regex_search(shown, placeholder)) return "a placeholder left unfilled";
    if (shown.find('[') != std::string::npos || shown.find(']') != std::string::npos)
        return "keyword mark-up no keyword answers";
    // A text that happens to equal a key, such as a key "Play" whose text is "Play", is real text.
    // This excuses it from the key check and the CamelCase check, but not from the Word_Word check
    // between them.
    const bool ownText = tables.IsText(language, shown);
    if (tables.IsKey(shown) && !ownText) return "a text key";
    static const std::regex keyLike(R"((^|[^A-Za-z0-9_])[A-Za-z][A-Za-z0-9]*_[A-Za-z0-9_]*)");
    if (std::regex_search(shown, keyLike)) return "a text key's form (Word_Word)";
    // The whole text must match: "StartButton" and "Level2Up" do, while "Start" lacks a second
    // capital and "Start Button" has a space.
    static const std::regex camel(R"([A-Z][a-z]+[0-9]*([A-Z][a-z0-9]*)+)");
    if (!ownText && std::regex_match(shown, camel)) return "an identifier (CamelCase, no spaces)";
    if (language == GameLanguage::SChinese || language == GameLanguage::TChinese) {
        // A Latin word passes when the language's own tables hold it in the same letter case or
        // the short list above allows it.
        for (auto it = std::sregex_iterator(shown.begin(), shown.end(), LatinWord()); it != std::sregex_iterator(); ++it)
            if (!tables.HoldsWord(language, it->str()) && !LatinAllowedOnChineseScreens(it->str()))
                return "\"" + it->str() + "\" is no word of the language's texts";
    }
    return {};
}
