/*
 * Holds eight sprite names that a template supplies and picks one by element at run time. Fields
 * binds the strings under plain or attack names, so one owner can declare two sets in the same
 * template without their names clashing.
 */
#include "Battle/UI/ElementSprites.h"

#include "engine/core/Fields.h"

void ElementSpriteSet::Fields(engine::FieldVisitor& v, bool attack) {
    if (attack) {
        v("darkAttack", dark);
        v("fireAttack", fire);
        v("iceAttack", ice);
        v("lightIconAttack", lightIcon);
        v("mudAttack", mud);
        v("thunderAttack", thunder);
        v("windAttack", wind);
        v("woodAttack", wood);
        return;
    }
    v("dark", dark);
    v("fire", fire);
    v("ice", ice);
    v("lightIcon", lightIcon);
    v("mud", mud);
    v("thunder", thunder);
    v("wind", wind);
    v("wood", wood);
}

// The pointer leads into this set's own string, so it must not outlive the set. Null marks an
// element outside the eight, while a name left blank comes back as a pointer to an empty string;
// through Of the two look the same.
const std::string* ElementSpriteSet::Find(ElementTypeEnum element) const {
    switch (element) {
        case ElementTypeEnum::Dark: return &dark;
        case ElementTypeEnum::Fire: return &fire;
        case ElementTypeEnum::Ice: return &ice;
        case ElementTypeEnum::Light: return &lightIcon;
        case ElementTypeEnum::Mud: return &mud;
        case ElementTypeEnum::Thunder: return &thunder;
        case ElementTypeEnum::Physical: return &wind;
        case ElementTypeEnum::Wood: return &wood;
        default: return nullptr;
    }
}

std::string ElementSpriteSet::Of(ElementTypeEnum element) const {
    const std::string* name = Find(element);
    return name ? *name : std::string();
}
