#pragma once
#include <cstdint>

namespace engine {

enum class PointerEvents : uint32_t {
    None = 0,
    Enter = 1,
    Exit = 2,
    Down = 4,
    Up = 8,
    Click = 16,
    Move = 32,
    Scroll = 64,
    All = 127,
};
constexpr PointerEvents operator|(PointerEvents a, PointerEvents b) {
    return static_cast<PointerEvents>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool Has(PointerEvents set, PointerEvents e) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(e)) != 0;
}

// Marks a component that takes pointer events: derive from it next to Component and override
// Component's OnPointer... hooks. The event system sends an event to the nearest object, from the
// hit upwards, with a component that handles it; enter and exit go to every handling object whose
// subtree the pointer entered or left. Narrow HandledPointerEvents to let other events pass up.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual PointerEvents HandledPointerEvents() const { return PointerEvents::All; }
};

}  // namespace engine

namespace engine {
struct PointerEventData;
// Takes mouse-wheel events (a scroll view); also a PointerHandler that handles PointerEvents::Scroll.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};
}  // namespace engine
