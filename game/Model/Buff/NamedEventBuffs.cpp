/*
 * Adds the tunable numbers of two event buffs to their visited fields and registers all four
 * classes.
 */
#include "Model/Buff/NamedEventBuffs.h"

#include "engine/core/Fields.h"
#include "engine/core/Registry.h"

void CrystalStorageEventBuffScript::Fields(engine::FieldVisitor& v) {
    // The base call comes first and must stay, or buffKey and render would not be visited.
    EventBuffBase::Fields(v);
    v("Condition", Condition);
    v("Rate", Rate);
}

void DivisionEventBuffScript::Fields(engine::FieldVisitor& v) {
    EventBuffBase::Fields(v);
    v("num", num);
}

ENGINE_REGISTER_COMPONENT(CrystalStorageEventBuffScript);
ENGINE_REGISTER_COMPONENT(GorgeousClipperEventBuffScript);
ENGINE_REGISTER_COMPONENT(DivisionEventBuffScript);
ENGINE_REGISTER_COMPONENT(HolyHallEventBuffScript);
