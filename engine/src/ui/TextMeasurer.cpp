/*
 * Supplies the text measurer that layout uses: a simple fixed-width one, until Set installs
 * another. Generation changes with each Set, and Text keeps it in its cache key so that layouts
 * made with the previous measurer are redone.
 */
#include "engine/ui/TextMeasurer.h"

#include "engine/services/Text.h"

namespace engine {

// At size 20 a wide character takes 20 and any other takes 10.
float FixedWidthTextMeasurer::CharWidth(char32_t c, float size) {
    // Hangul Jamo, CJK blocks, Hangul syllables, compatibility forms and full-width forms take a full em.
    bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
                (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
    return wide ? size : size * 0.5f;
}

float FixedWidthTextMeasurer::Measure(std::string_view utf8, const TextStyleKey& style) {
    float w = 0;
    for (char32_t c : Utf8ToU32(utf8))
        if (c != U'\n' && c != U'\r') w += CharWidth(c, style.size);
    return w;
}

namespace TextMeasurer {
namespace {
std::shared_ptr<ITextMeasurer>& Slot() {
    static std::shared_ptr<ITextMeasurer> m = std::make_shared<FixedWidthTextMeasurer>();
    return m;
}
}  // namespace

// The slot is not left null, because Set puts the fixed-width measurer back when given null. Don't
// hold the reference across a Set, which may destroy the object.
ITextMeasurer& Current() { return *Slot(); }

namespace {
uint64_t g_generation = 1;
}

void Set(std::shared_ptr<ITextMeasurer> measurer) {
    Slot() = measurer ? std::move(measurer) : std::make_shared<FixedWidthTextMeasurer>();
    ++g_generation;
}

uint64_t Generation() { return g_generation; }
}  // namespace TextMeasurer

}  // namespace engine
