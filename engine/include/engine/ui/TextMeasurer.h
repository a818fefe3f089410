#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

struct TextStyleKey {
    std::string font;
    float size = 14;
    bool bold = false;
    bool italic = false;
};

// Measures text for layout and wrapping. The headless build estimates; the window build installs
// one that asks the real font.
class ITextMeasurer {
public:
    virtual ~ITextMeasurer() = default;
    // Width of a run of UTF-8 text on one line (no line breaks inside).
    virtual float Measure(std::string_view utf8, const TextStyleKey& style) = 0;
    // Distance between two baselines at line spacing 1.
    virtual float LineHeight(const TextStyleKey& style) = 0;
};

// Half an em for each Latin character, a full em for CJK and other wide characters; lines 1.2 em.
class FixedWidthTextMeasurer : public ITextMeasurer {
public:
    float Measure(std::string_view utf8, const TextStyleKey& style) override;
    float LineHeight(const TextStyleKey& style) override { return style.size * 1.2f; }
    static float CharWidth(char32_t c, float size);
};

namespace TextMeasurer {
ITextMeasurer& Current();
// null puts the headless estimate back.
void Set(std::shared_ptr<ITextMeasurer> measurer);
// Changes with every Set: layouts measured before are stale.
uint64_t Generation();
}  // namespace TextMeasurer

}  // namespace engine
