/*
 * Carries a relic's numbers from its table row to its text and gives relics their shared battle
 * actions. OnParamInit hands out the row's three numbers, while InfoArgs prints the ParamTag
 * fields, so the text follows the values in force. ReadRows only compares and logs; it changes no
 * number.
 */
#include "Item/Remains/SealBase.h"

#include <array>
#include <string>

#include "Common/TransformHelper.h"
#include "Core/GameManager.h"
#include "Data/Local.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Life/PlayerBase.h"
#include "engine/core/Log.h"

std::string SealBase::GetInfo(bool isTemplate) {
    return FillInfo(Local::GetRemainsLocal(itemKey, true), InfoArgs(isTemplate));
}

void SealBase::ReadRows() const {
    const ContentNumbers& row = Row();
    int a = 0, b = 0, c = 0;
    // An all-zero table row is never compared, and the load is not even tried for it.
    if (row.Param == std::array<int, 3>{} || !GameManager::Instance().LoadSealParam(itemKey, a, b, c)) return;
    // One differing number is enough: a table of 2,2,0 against a loaded 2,3,0 logs both triples.
    if (row.Param == std::array<int, 3>{a, b, c}) return;
    auto numbers = [](int x, int y, int z) { return std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z); };
    engine::Log::Error("CoreData/Param.dat: the relic row for \"" + itemKey + "\" gives " + numbers(a, b, c) +
                       " where its table holds " + numbers(row.P(1), row.P(2), row.P(3)));
}

void SealBase::OnParamInit(int& p1, int& p2, int& p3) {
    const ContentNumbers& row = Row();
    p1 = row.P(1), p2 = row.P(2), p3 = row.P(3);
}

std::vector<std::string> SealBase::InfoArgs(bool) {
    std::vector<std::string> out;
    // Output follows the order of Info: P1, P2 with tags 20 and 15 gives "20", "15".
    for (InfoValue v : Row().Info) {
        switch (v) {
            case InfoValue::P1: out.push_back(std::to_string(ParamTag1)); break;
            case InfoValue::P2: out.push_back(std::to_string(ParamTag2)); break;
            case InfoValue::P3: out.push_back(std::to_string(ParamTag3)); break;
            // A relic has no damage, countdown or stack of its own: its texts show only its numbers.
            default: out.push_back("0"); break;
        }
    }
    return out;
}

void SealBase::HitAs(ILife* target, ElementTypeEnum element, int dmg, bool defaultWound) {
    if (BATTLE_MANAGER && target) BATTLE_MANAGER->HitLife(this, target, dmg, element, defaultWound);
}

bool SealBase::FirstTimeActive() {
    // Acting() is tested before the mark is set, so asking while the relic is inactive does not
    // use up its one time.
    if (!Acting() || ItemTag1 == 1) return false;
    ItemTag1 = 1;
    return true;
}

void SealBase::DropEnergyNearPlayer(const engine::Ref<engine::GameObject>& visual, int energy) {
    PlayerBase* player = BATTLE_MANAGER ? BATTLE_MANAGER->CurrentPlayer() : nullptr;
    // A player here also proves BATTLE_MANAGER is set, which the last call relies on.
    if (!player) return;
    engine::Vector3 at = TransformHelper::Shift(player->transform()->position(), 0.5f, 0.5f);
    at.y += 1;
    ShowVisual(visual, at, 2);
    BATTLE_MANAGER->AddBlacksmithEnergy(energy, at);
}
