// The names templates write for the engine's own enumerations.
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

// Takes the text from the enumerator's own spelling: ENGINE_NAME(Bold) becomes {V::Bold, "Bold"}.
// Renaming an enumerator therefore also changes the name that templates must write. It works only
// inside ENGINE_NAMES, which declares V.
#define ENGINE_NAME(value) {V::value, #value}
// Defines Get for one enumeration. The array is static because the returned span only points at it
// and must stay valid after the call. There is no template<> in front, so EnumNames<E> must
// already be declared as an explicit specialization.
#define ENGINE_NAMES(E, ...)                                                  \
    std::span<const std::pair<E, const char*>> engine::EnumNames<E>::Get() { \
        using V = E;                                                          \
        static const std::pair<E, const char*> names[] = {__VA_ARGS__};       \
        return names;                                                         \
    }

// Every entry carries its own value, so the order within a list is free, and two enumerations may
// share a name such as Overflow because V differs in each function. The compiler does not compare
// a list with its enumeration: a new enumerator has no name here until an entry is added.
ENGINE_NAMES(engine::TextAnchor, ENGINE_NAME(UpperLeft), ENGINE_NAME(UpperCenter), ENGINE_NAME(UpperRight),
             ENGINE_NAME(MiddleLeft), ENGINE_NAME(MiddleCenter), ENGINE_NAME(MiddleRight), ENGINE_NAME(LowerLeft),
             ENGINE_NAME(LowerCenter), ENGINE_NAME(LowerRight))
ENGINE_NAMES(engine::FontStyle, ENGINE_NAME(Normal), ENGINE_NAME(Bold), ENGINE_NAME(Italic), ENGINE_NAME(BoldAndItalic))
ENGINE_NAMES(engine::HorizontalWrapMode, ENGINE_NAME(Wrap), ENGINE_NAME(Overflow))
ENGINE_NAMES(engine::VerticalWrapMode, ENGINE_NAME(Truncate), ENGINE_NAME(Overflow))
ENGINE_NAMES(engine::InputField::ContentType, ENGINE_NAME(Standard), ENGINE_NAME(IntegerNumber),
             ENGINE_NAME(DecimalNumber), ENGINE_NAME(Alphanumeric), ENGINE_NAME(EmailAddress), ENGINE_NAME(Password),
             ENGINE_NAME(Pin))
ENGINE_NAMES(engine::Image::Type, ENGINE_NAME(Simple), ENGINE_NAME(Sliced), ENGINE_NAME(Tiled), ENGINE_NAME(Filled))
ENGINE_NAMES(engine::Image::FillMethod, ENGINE_NAME(Horizontal), ENGINE_NAME(Vertical), ENGINE_NAME(Radial90),
             ENGINE_NAME(Radial180), ENGINE_NAME(Radial360))
ENGINE_NAMES(engine::GridLayoutGroup::Axis, ENGINE_NAME(Horizontal), ENGINE_NAME(Vertical))
ENGINE_NAMES(engine::GridLayoutGroup::Constraint, ENGINE_NAME(Flexible), ENGINE_NAME(FixedColumnCount),
             ENGINE_NAME(FixedRowCount))
ENGINE_NAMES(engine::ContentSizeFitter::FitMode, ENGINE_NAME(Unconstrained), ENGINE_NAME(PreferredSize))
ENGINE_NAMES(engine::RenderMode, ENGINE_NAME(ScreenSpaceOverlay), ENGINE_NAME(ScreenSpaceCamera), ENGINE_NAME(WorldSpace))
ENGINE_NAMES(engine::CanvasScaler::ScaleMode, ENGINE_NAME(ConstantPixelSize), ENGINE_NAME(ScaleWithScreenSize))
ENGINE_NAMES(engine::Selectable::Transition, ENGINE_NAME(None), ENGINE_NAME(ColorTint))
ENGINE_NAMES(engine::SpriteMaskInteraction, ENGINE_NAME(None), ENGINE_NAME(VisibleInsideMask),
             ENGINE_NAME(VisibleOutsideMask))
