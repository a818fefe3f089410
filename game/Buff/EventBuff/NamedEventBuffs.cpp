/*
 * Gives the crystal storage and division buffs their visited fields, carries out the crystal
 * storage's takeover of the player's buff clear, and registers six event buff classes. The
 * takeover reads the delete charges from the player's battle: with too few all buffs go, otherwise
 * stacks shrink by a percentage.
 */
#include "Buff/EventBuff/NamedEventBuffs.h"

#include "Common/GameNumbers.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"

void CrystalStorageEventBuffScript::Fields(engine::FieldVisitor& v) {
    EventBuffBase::Fields(v);
    v("Condition", Condition);
    v("Rate", Rate);
}

bool CrystalStorageEventBuffScript::TakeOverPlayerBuffClear(PlayerBase* player) {
    if (Disabled || !player) return false;
    if (!player->BATTLE_MANAGER || player->BATTLE_MANAGER->DeleteTimes() < Condition) {
        player->RemoveAllBuff();
        return true;
    }
    for (const auto& b : player->Buffs) {
        if (!b) continue;
        const int loss = GameNumbers::ToInt(static_cast<float>(b->Stack * Rate) / 100.f);
        // A stack of 5 at Rate 50 loses 2, from 2.5, and keeps 3.
        if (loss > 0 && loss < b->Stack) b->AddStack(-loss);
    }
    return true;
}

void DivisionEventBuffScript::Fields(engine::FieldVisitor& v) {
    EventBuffBase::Fields(v);
    v("num", num);
}

ENGINE_REGISTER_COMPONENT(CrystalStorageEventBuffScript);
ENGINE_REGISTER_COMPONENT(GorgeousClipperEventBuffScript);
ENGINE_REGISTER_COMPONENT(DivisionEventBuffScript);
ENGINE_REGISTER_COMPONENT(HolyHallEventBuffScript);
ENGINE_REGISTER_COMPONENT(TimeGateEventScript);
ENGINE_REGISTER_COMPONENT(InvasionEventBuffScript);
