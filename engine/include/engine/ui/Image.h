#pragma once
#include <string>

#include "engine/core/EnumNames.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // fillOrigin: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; radial 0..3 bottom, right, top, left.

    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;
    void Fields(FieldVisitor& v) override;
};

}  // namespace engine

// Templates write these by name.
ENGINE_ENUM_NAMES(engine::Image::Type)
ENGINE_ENUM_NAMES(engine::Image::FillMethod)
