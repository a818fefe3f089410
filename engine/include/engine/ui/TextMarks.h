#pragma once
// Letters a font draws as marks: a text whose font is named in content/TextMarks.tsv shows each of
// that font's marked letters as a picture in line ("c12" in the card font reads as a sword and 12).
#include <string>
#include <vector>

#include "engine/ui/RichText.h"

namespace engine {

// The picture that font draws for the letter, or empty when it draws the letter itself.
std::string TextMark(const std::string& font, char32_t letter);

// The runs with each marked letter of the font turned into an inline picture of the run's size.
void ApplyTextMarks(const std::string& font, std::vector<TextRun>& runs);

}  // namespace engine
