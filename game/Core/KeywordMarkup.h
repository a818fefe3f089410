#pragma once
// The keyword mark-up of item and description texts: bracketed keywords become coloured, bold
// rich text with an inline icon, by the keyword table built at start-up. No look-up ever turns
// text into a pattern; brackets are found by a plain scan.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Core/KeywordValueDataModel.h"
#include "Data/Local.h"

using KeywordTable = std::map<std::string, KeywordValueDataModel>;

namespace KeywordMarkup {

// One bracketed match of a text: the whole token and the keyword inside it.
struct Match {
    std::string token;    // "[Burn]"
    std::string keyword;  // "Burn"
};

// The entry a keyword resolves to; numberCase when found after dropping digits or as a countdown.
struct Found {
    const KeywordValueDataModel* entry = nullptr;
    bool numberCase = false;
};

// Every keyword of the keyword texts, in the order the table takes them.
const std::vector<Local::KeywordText>& KeywordTexts();

// Builds the table from the buff, keyword and tag texts of the current language, then the shown
// names of the item texts whose keys isBulletKey accepts (none without it). The first entry made
// for a shown text wins. Errors come back as "LoadKeyword Error:<what>###<item key>".
KeywordTable Build(const std::function<bool(const std::string& itemKey)>& isBulletKey);

// Every shortest "[...]" of the text in order; a match never spans a line break.
std::vector<Match> FindMatches(const std::string& text);
Found Find(const KeywordTable& table, const std::string& keyword);
// Only the table's own entry of that exact text.
const KeywordValueDataModel* FindDirect(const KeywordTable& table, const std::string& keyword);
// `<sprite name="keywordIcon_N">`.
std::string IconTag(int iconIndex);
// The keyword in its entry's look: icon, bold, colour.
std::string Format(const KeywordValueDataModel& entry, const std::string& keyword);
// Every occurrence of token replaced.
std::string ReplaceAll(std::string text, const std::string& token, const std::string& with);

}  // namespace KeywordMarkup
