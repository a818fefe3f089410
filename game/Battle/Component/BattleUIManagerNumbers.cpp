// Floating numbers and the round's damage ranking they feed.
#include "Battle/Component/BattleUIManager.h"

#include <algorithm>

#include "Battle/Manager/BattleManager.h"
#include "Battle/UI/RankManagerScript.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/core/Fields.h"

// The two dmgShow entries live inside DmgShows but are visited under flat names, like the HUD's
// own fields.
void BattleUIManager::numberFields(engine::FieldVisitor& v) {
    v("rankManager", rankManager);
    v("dmgShowPrefab", DmgShows.dmgShowPrefab);
    v("dmgShowContainer", DmgShows.dmgShowContainer);
    v("healShowPrefab", healShowPrefab);
    v("battleCanvas", battleCanvas);
}

// Rebuilds the copy from the panel at each call and returns a reference to it, so the next call
// overwrites what a caller still holds. Without a panel the copy is returned as it stands.
const RoundRankModel& BattleUIManager::CurrentRoundRank() {
    if (!rankManager) return RoundRank;
    const RankManagerScript& panel = *rankManager;
    // The panel counts in 64 bits. A total of 3000000000 is held at 2147483647 here, where a plain
    // cast could turn negative.
    RoundRank.RoundSum = static_cast<int>(std::min<int64_t>(panel.allDmg, INT32_MAX));
    RoundRank.ElementRows.clear();
    for (const auto& [element, row] : panel.RoundRank())
        if (row) RoundRank.ElementRows[element] = row->currentDmg;
    RoundRank.SourceRows.clear();
    for (const ItemRankModel* row : panel.SourceRows())
        RoundRank.SourceRows[row->InstanceKey] = static_cast<int>(std::min<int64_t>(row->Damage, INT32_MAX));
    SingleMaxDmgInRound = static_cast<int>(std::min<int64_t>(panel.SingleMaxDmgInRound(), INT32_MAX));
    return RoundRank;
}

void BattleUIManager::ShowPlayerHeal(int amount, bool isHeal) {
    if (battle_) ShowHeal(battle_->CurrentPlayer(), amount, isHeal);
}

void BattleUIManager::ShowHeal(ILife* life, int amount, bool isHeal) {
    ShowHealNumber(healShowPrefab.get(), battleCanvas.get(), life, amount, isHeal);
}

// Only hits on enemies with a known attack enter the ranking; the floating number is shown for the
// player's losses too.
void BattleUIManager::ShowDmg(ILife* target, const AttackModelPtr& attackModel, const AttackResultModelPtr& result) {
    if (!target || !result) return;
    if (dynamic_cast<EnemyBase*>(target) && attackModel) {
        if (rankManager) {
            rankManager->AddDmg(*attackModel, *result);
            // Called for its side effect: it refreshes RoundRank and SingleMaxDmgInRound right
            // after the hit.
            CurrentRoundRank();
        }
    }
    DmgShows.Show(this, target, *result);
}
