/*
 * Decides whether a relic is active by comparing the bullet pool's weight of each required element
 * with a number. The requirements are copied from activeGroups to runningActiveGroups on first
 * use, and balance overrides from GameManager change only the copy. The activity and element
 * checks fetch the groups through ActiveGroups(), so they work even before OnInit has run.
 */
#include "Model/Item/NumberRemainsBase.h"

#include "Core/GameManager.h"
#include "Data/Local.h"
#include "engine/core/Fields.h"

void NumberRemainsBase::NumberRemainModel::Fields(engine::FieldVisitor& v) {
    v("ElementType", ElementType);
    v("ElementNumber", ElementNumber);
}

void NumberRemainsBase::Fields(engine::FieldVisitor& v) {
    RemainsBase::Fields(v);
    v("activeGroups", activeGroups);
}

// A filled copy is never rebuilt, so itemKey and activeGroups must be final before the first call.
void NumberRemainsBase::initActiveGroup() {
    if (!runningActiveGroups.empty()) return;
    runningActiveGroups = activeGroups;
    for (auto& group : runningActiveGroups) {
        auto number = GameManager::Instance().CoordinateSealElementNum(itemKey, group.ElementType);
        // A missing, zero or negative override leaves the template's number in place.
        if (number && *number > 0) group.ElementNumber = *number;
    }
}

const std::vector<NumberRemainsBase::NumberRemainModel>& NumberRemainsBase::ActiveGroups() {
    initActiveGroup();
    return runningActiveGroups;
}

std::string NumberRemainsBase::GetName() { return Local::GetRemainsLocal(itemKey, false); }

ElementTypeEnum NumberRemainsBase::getMainElementType() const {
    // A const method cannot build the copy, so it falls back on the template; overrides touch
    // numbers only, so the element is the same.
    const auto& groups = runningActiveGroups.empty() ? activeGroups : runningActiveGroups;
    if (groups.empty()) return ElementTypeEnum::None;
    // Two or more groups give the second one's element, a single group gives its own.
    return groups[groups.size() >= 2 ? 1 : 0].ElementType;
}

bool NumberRemainsBase::CheckElementGroup(const std::vector<ElementTypeEnum>& list) {
    for (const auto& group : ActiveGroups())
        for (ElementTypeEnum e : list)
            if (group.ElementType == e) return true;
    return false;
}

bool NumberRemainsBase::CheckElement(ElementTypeEnum element) {
    for (const auto& group : ActiveGroups())
        if (group.ElementType == element) return true;
    return false;
}

void NumberRemainsBase::OnInit() {
    initActiveGroup();
    OnNumberInit();
}

bool NumberRemainsBase::OnCheckActive() {
    const auto& groups = ActiveGroups();
    if (groups.empty()) return false;
    // Nothing counts before the first reload.
    if (CurrentMagazine().empty()) return false;
    // Every group must be met: a need of 4 is reached by one upgraded bullet (3) and one other
    // (1).
    for (const auto& group : groups)
        if (PoolWeight(group.ElementType) < group.ElementNumber) return false;
    return true;
}

// Reads the copy directly, so the caller must have gone through ActiveGroups() first.
bool NumberRemainsBase::checkOtherActive(ElementTypeEnum element) const {
    for (const auto& group : runningActiveGroups)
        if (group.ElementType != element && PoolWeight(group.ElementType) < group.ElementNumber) return false;
    return true;
}

SealActiveTypeEnum NumberRemainsBase::CheckActiveByBullet(ElementTypeEnum element) {
    for (const auto& group : ActiveGroups()) {
        if (group.ElementType != element) continue;
        // Assumes the bullet adds 1. With a need of 4, weight 2 gives Update (2 < 3), while weight
        // 3 moves on to the other elements.
        if (PoolWeight(element) < group.ElementNumber - 1) return SealActiveTypeEnum::Update;
        if (checkOtherActive(element)) return SealActiveTypeEnum::Active;
    }
    return SealActiveTypeEnum::None;
}
