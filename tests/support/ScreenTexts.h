#pragma once
// What a person reads on screen: every text the UI draws, as drawn (after mark-up), and the ways a
// shown text can fail to be real text in the game's language: a text key, a key-like identifier,
// a placeholder left unfilled, mark-up left open or shown as letters, or, on a Chinese screen,
// English words that no Chinese text holds.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Common/Enums.h"

struct DrawnText {
    std::string where;   // the object's path in the scene
    std::string source;  // the text as set, mark-up included
    std::string shown;   // the text as drawn, mark-up applied
};

// Every active, enabled text of the live scenes (loaded templates excluded) with something to show.
std::vector<DrawnText> DrawnTexts();

// The labels that read as words ("lev", "On") drawn on pictures that have no art yet, where the
// picture carries a text (a card's back, a button's face, a bar under its number): the label lands
// among the text and reads as part of it. source is the sprite's name, shown the label.
std::vector<DrawnText> PlaceholderLabelsUnderText();

// Every picture drawn as a placeholder box (its sprite has no picture) on the live screens: UI
// images and lane sprites alike, of 10 pixels and more, and pictures drawn in line with a text.
// source is the sprite's name, shown the label.
std::vector<DrawnText> PlaceholderBoxes();

// The text tables of every language in one folder (<table>_<language>.txt).
class TextTables {
public:
    explicit TextTables(const std::filesystem::path& localFolder);
    bool IsKey(const std::string& text) const { return keys_.count(text) > 0; }
    // The text is one of the language's own texts.
    bool IsText(GameLanguage language, const std::string& text) const;
    // Some text of the language holds the word.
    bool HoldsWord(GameLanguage language, const std::string& word) const;
    bool Empty() const { return keys_.empty(); }

private:
    std::set<std::string> keys_;
    std::map<GameLanguage, std::set<std::string>> texts_;
    std::map<GameLanguage, std::set<std::string>> words_;
};

// Why the shown text is not real text in the language; empty when it is.
std::string TextFault(const DrawnText& text, const TextTables& tables, GameLanguage language);
