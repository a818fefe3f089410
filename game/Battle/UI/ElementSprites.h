#pragma once
// The eight per-element sprite names a card or row declares in its template.
#include <string>

#include "Common/Enums.h"

namespace engine {
class FieldVisitor;
}

struct ElementSpriteSet {
    std::string dark, fire, ice, lightIcon, mud, thunder, wind, wood;

    // Declares the eight as template fields ("dark", ...), or with the attack suffix ("darkAttack", ...).
    void Fields(engine::FieldVisitor& v, bool attack = false);
    // The name for the element (wind stands for Physical); none for an element outside the eight.
    const std::string* Find(ElementTypeEnum element) const;
    // As Find, empty for an element outside the eight.
    std::string Of(ElementTypeEnum element) const;
};
