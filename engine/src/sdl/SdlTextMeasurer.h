#pragma once
#include "Painter.h"
#include "engine/ui/TextMeasurer.h"

namespace engine::sdl {

// Layout measures with the font the window draws with.
class SdlTextMeasurer final : public ITextMeasurer {
public:
    explicit SdlTextMeasurer(FontCache& fonts) : fonts_(fonts) {}
    float Measure(std::string_view utf8, const TextStyleKey& style) override;
    float LineHeight(const TextStyleKey& style) override;

private:
    FontCache& fonts_;
};

}  // namespace engine::sdl
