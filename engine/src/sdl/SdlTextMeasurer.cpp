/*
 * Text is measured through the shared FontCache at a whole pixel size, and the result is scaled
 * back to the fractional size that layout asked for.
 */
#include "SdlTextMeasurer.h"

#include <cmath>

namespace engine::sdl {

namespace {
TextStyle ToStyle(const TextStyleKey& k) {
    TextStyle s;
    // At least 1, because both methods divide by this size.
    s.size = std::max(1, static_cast<int>(std::lround(k.size)));
    s.bold = k.bold;
    s.italic = k.italic;
    return s;
}
}  // namespace

float SdlTextMeasurer::Measure(std::string_view utf8, const TextStyleKey& style) {
    int w = 0, h = 0;
    TextStyle st = ToStyle(style);
    // The fallback gets the asked style itself, so its result needs no scaling.
    if (!fonts_.Measure(std::string(utf8), st, &w, &h)) return FixedWidthTextMeasurer().Measure(utf8, style);
    // Measured at a whole pixel size; scale back to the asked size.
    return static_cast<float>(w) * style.size / static_cast<float>(st.size);
}

float SdlTextMeasurer::LineHeight(const TextStyleKey& style) {
    TextStyle st = ToStyle(style);
    return static_cast<float>(fonts_.LineHeight(st)) * style.size / static_cast<float>(st.size);
}

}  // namespace engine::sdl
