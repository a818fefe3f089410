/*
 * Supplies the parts of the test items that need more than a constant: texts looked up by item
 * key, template fields, and the pets' turn and targeting rules. The pets read their settings from
 * fields filled by the visitor, so a template can change their behaviour without a new class.
 */
#include "support/content/TestItems.h"

#include "Core/SkinModel.h"
#include "Data/Local.h"
#include "Model/Battle/BattleServices.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"

std::string TestNumberRelic::GetInfo(bool) { return Local::GetRemainsLocal(itemKey, true); }
std::string TestOrderRelic::GetName() { return Local::GetRemainsLocal(itemKey, false); }
std::string TestOrderRelic::GetInfo(bool) { return Local::GetRemainsLocal(itemKey, true); }
std::string TestUsableItem::GetInfo(bool) { return Local::GetItemLocal(itemKey, true); }

void TestPet::Fields(engine::FieldVisitor& v) {
    PetBase::Fields(v);
    v("ShowTime", ShowTime);
    v("ActionTime", ActionTime);
    v("RemoveTime", RemoveTime);
    v("Leaves", Leaves);
    v("OverflowTime", OverflowTime);
    v("summonOnAction", summonOnAction);
    v("seat", seat);
}

// A null skin or an empty frame list clears the stored name, so no earlier skin remains.
void TestPet::SetSkin(const PetSkinModel* skin) { Skin = skin && !skin->Skin1.empty() ? skin->Skin1.front() : ""; }

float TestPet::OnAction(Step) {
    if (summonOnAction && BATTLE_MANAGER) BATTLE_MANAGER->AddPet(summonOnAction.get(), 0);
    return ActionTime;
}

void TestSpellBook::Fields(engine::FieldVisitor& v) {
    SpellBookPetBase::Fields(v);
    v("ChargeMax", ChargeMax);
}

// The index moves on with each call and is not reset here: with two targets, the third call
// returns null.
EnemyBase* TestSpellBook::GetTarget() { return next_ < Targets.size() ? Targets[next_++] : nullptr; }

ENGINE_REGISTER_COMPONENT(TestNumberRelic);
ENGINE_REGISTER_COMPONENT(TestOrderRelic);
ENGINE_REGISTER_COMPONENT(TestUsableItem);
ENGINE_REGISTER_COMPONENT(TestCarpet);
ENGINE_REGISTER_COMPONENT(TestPet);
ENGINE_REGISTER_COMPONENT(TestSpellBook);
