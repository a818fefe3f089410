// The blacksmith: energy spent for a bullet choice, and the waiting orbs collected afterwards.
#include <algorithm>

#include "Battle/Manager/BattleExtraManager.h"
#include "Battle/Manager/BattleHud.h"
#include "Battle/Manager/BattleManager.h"

namespace {
// Sends up to count waiting orbs to the player; how many went and the longest of their flights.
std::pair<int, float> CollectWaitingOrbs(BattleHud* ui, int count) {
    // The flights overlap, so the wait is the longest one, not their sum: flights of 0.4, 0.7 and
    // 0.5 give {3, 0.7}. A time of 0 or less means no orb went and ends the loop early; without a
    // HUD the answer is {0, 0}.
    int collected = 0;
    float delay = 0;
    while (ui && collected < count) {
        const float t = ui->PickupBlacksmithEnergy();
        if (t <= 0) break;
        ++collected;
        delay = std::max(delay, t);
    }
    return {collected, delay};
}

// Level 1 falls through to None, so only levels 2 and 3 bring an extra offer.
ItemQualityEnum ExtraOffer(int level) {
    if (level == 2) return ItemQualityEnum::Rare;
    if (level == 3) return ItemQualityEnum::Epic;
    return ItemQualityEnum::None;
}
}  // namespace

// Works only in the player's own step with no dialog running. A handler can clear extCheck to stop
// the choice dialog.
void BattleManager::ActiveBlacksmith() {
    if (CurrentStep != Step::PlayerOperate || runningDialog || runningDialogWithBag) return;
    int level = battleExtraManager ? battleExtraManager->CheckAndUseBlacksmithAction() : 0;
    bool extCheck = true;
    OnBlacksmithActive.Raise(level, extCheck);  // the energy stays spent whatever a handler answers
    if (level > 0 && extCheck) {
        ActiveDialogWithBag(true);
        if (battleUIManager) {
            battleUIManager->ShowBlacksmithSkillEffect();
            engine::Ref<BattleManager> self(this);
            battleUIManager->ShowSelectChessDialog(
                [self](BulletBase* bullet, std::vector<EnchantDataModel> enchants) {
                    if (self) self->finishSingleBlacksmith(bullet, enchants);
                },
                ExtraOffer(level));
        }
    }
    // Refreshed on the refused path too, since the energy may have been spent without a dialog
    // opening.
    if (battleUIManager) battleUIManager->RefreshBlacksmith();
}

// Room is asked for after the result handlers have run, so whatever they change counts. If orbs
// fly, the routine takes over with the longest flight as its delay; otherwise the bag dialog
// closes at once.
void BattleManager::finishSingleBlacksmith(BulletBase* sender, const EnchantDataList& enchants) {
    OnBlacksmithResult.Raise(sender, enchants);
    const int room = battleExtraManager ? battleExtraManager->CheckPickupBlacksmith() : 0;
    const auto [collected, delay] = CollectWaitingOrbs(battleUIManager, room);
    if (collected > 0) engine::StartRoutine(this, finishPickupBlacksmithEnergy(delay));
    else ActiveDialogWithBag(false);
}

// Collects like finishSingleBlacksmith but leaves the bag dialog alone: when no orb goes, nothing
// more happens here.
void BattleManager::afterBlacksmithUpgrade() {
    const int room = battleExtraManager ? battleExtraManager->CheckPickupBlacksmith() : 0;
    const auto [collected, delay] = CollectWaitingOrbs(battleUIManager, room);
    if (collected > 0) engine::StartRoutine(this, finishUpgradePickupBlacksmithEnergy(delay));
}
