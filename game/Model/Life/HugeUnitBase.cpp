/*
 * Stores the battle services or the three saved tags before calling the subclass hook, so OnInit
 * and OnLoadData can read them.
 */
#include "Model/Life/HugeUnitBase.h"

#include "Model/Battle/BattleServices.h"
#include "engine/core/Fields.h"

void HugeUnitBase::Init(BattleServices* battleManager) {
    BATTLE_MANAGER = battleManager;
    OnInit();
}

void HugeUnitBase::LoadData(int tag1, int tag2, int tag3) {
    UnitTag1 = tag1;
    UnitTag2 = tag2;
    UnitTag3 = tag3;
    OnLoadData();
}

void HugeUnitBase::Fields(engine::FieldVisitor& v) { v("unitKey", unitKey); }
