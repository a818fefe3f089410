/*
 * Matches a relic's one to three elements against the slots of the current magazine, treated as
 * two rows. A single element may sit in any slot, while a longer pattern must fill neighbouring
 * slots of one row in order. The element queries look only at the pattern and need no battle.
 */
#include "Model/Item/OrderRemainsBase.h"

#include <algorithm>

#include "Common/Global.h"
#include "Model/Item/BulletBase.h"
#include "engine/core/Fields.h"

void OrderRemainsBase::Fields(engine::FieldVisitor& v) {
    RemainsBase::Fields(v);
    v("activeGroups", activeGroups);
}

ElementTypeEnum OrderRemainsBase::getMainElementType() const {
    if (activeGroups.empty()) return ElementTypeEnum::None;
    // Three elements give the middle one, one or two give the first.
    return activeGroups[activeGroups.size() >= 3 ? 1 : 0];
}

bool OrderRemainsBase::CheckElementGroup(const std::vector<ElementTypeEnum>& list) {
    return std::any_of(activeGroups.begin(), activeGroups.end(),
                       [&](ElementTypeEnum e) { return std::find(list.begin(), list.end(), e) != list.end(); });
}

bool OrderRemainsBase::CheckElement(ElementTypeEnum element) {
    return std::find(activeGroups.begin(), activeGroups.end(), element) != activeGroups.end();
}

bool OrderRemainsBase::OnCheckActive() {
    const auto magazine = CurrentMagazine();
    const size_t count = activeGroups.size();
    if (count == 0 || count > 3 || magazine.empty()) return false;
    const int size = static_cast<int>(magazine.size());
    // The first slot of the second row, and so the end of the first.
    const int row = Global::Param_MagazineLenth / 2;
    // An empty slot matches no element.
    auto holds = [&](int slot, ElementTypeEnum e) { return magazine[slot] && magazine[slot]->ElementType == e; };
    if (count == 1) {
        for (int slot = 0; slot < size; ++slot)
            if (holds(slot, activeGroups[0])) return true;
        return false;
    }
    // The pattern lies inside one row: it never wraps from the end of the first into the second.
    auto matchFrom = [&](int start) {
        for (size_t k = 0; k < count; ++k)
            if (!holds(start + static_cast<int>(k), activeGroups[k])) return false;
        return true;
    };
    const int last = static_cast<int>(count) - 1;
    // With rows of 4 and a pattern of 3, last is 2, so starts 0 and 1 fit and start 2 would cross
    // the row's end. The size test keeps matchFrom inside a shorter magazine.
    for (int slot = 0; slot < row && slot < size; ++slot)
        if (slot + last < row && slot + last < size && matchFrom(slot)) return true;
    for (int slot = row; slot < size; ++slot)
        if (slot + last < size && matchFrom(slot)) return true;
    return false;
}
