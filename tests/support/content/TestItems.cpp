#include "support/content/TestItems.h"

#include "Common/Local.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"

std::string TestNumberRelic::GetInfo(bool) { return Local::GetRemainsLocal(itemKey, true); }
std::string TestOrderRelic::GetName() { return Local::GetRemainsLocal(itemKey, false); }
std::string TestOrderRelic::GetInfo(bool) { return Local::GetRemainsLocal(itemKey, true); }
std::string TestUsableItem::GetInfo(bool) { return Local::GetItemLocal(itemKey, true); }

void TestSpellBook::Fields(engine::FieldVisitor& v) {
    SpellBookPetBase::Fields(v);
    v("ChargeMax", ChargeMax);
}

EnemyBase* TestSpellBook::GetTarget() { return next_ < Targets.size() ? Targets[next_++] : nullptr; }

ENGINE_REGISTER_COMPONENT(TestNumberRelic);
ENGINE_REGISTER_COMPONENT(TestOrderRelic);
ENGINE_REGISTER_COMPONENT(TestUsableItem);
ENGINE_REGISTER_COMPONENT(TestCarpet);
ENGINE_REGISTER_COMPONENT(TestPet);
ENGINE_REGISTER_COMPONENT(TestSpellBook);
