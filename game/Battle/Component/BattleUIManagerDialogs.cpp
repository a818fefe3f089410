// The choice dialogs the battle opens and the tutorial tips; until each dialog exists it closes
// at once, as a skip would.
#include "Battle/Component/BattleUIManager.h"

#include "Battle/Manager/BattleManager.h"
#include "Battle/UI/MobileSelectRemainsScript.h"
#include "Common/Global.h"
#include "engine/core/Fields.h"

void BattleUIManager::dialogFields(engine::FieldVisitor& v) {
    v("WaveProgressTip4Pos", WaveProgressTip4Pos);
    v("LastRoundIconPos", LastRoundIconPos);
    v("mobileSelectRemainsPrefab", mobileSelectRemainsPrefab);
}

void BattleUIManager::ShowSelectChessDialog(ItemQualityEnum extraQuality, std::function<void()> skip) {
    ChessDialogExtraQuality = extraQuality;
    ++ChessDialogsOpened;
    if (skip) skip();
}

void BattleUIManager::ShowSelectRemainsDialog(std::function<void()> finish) {
    engine::GameObject* prefab = mobileSelectRemainsPrefab ? mobileSelectRemainsPrefab.get() : Global::Pre_MobileSelectRemains();
    engine::GameObject* made = prefab ? engine::Instantiate(prefab) : nullptr;
    auto* dialog = made ? made->GetComponent<MobileSelectRemainsScript>() : nullptr;
    if (!dialog) {
        if (made) engine::Destroy(made);
        if (finish) finish();
        return;
    }
    mobileCurrentSelectRemains = dialog;
    dialog->Init(battle_.get(), std::move(finish));
}

void BattleUIManager::ShowUnlimitBuffDialog(std::function<void(UnlimitLevelBuffBase*, bool)> finish) {
    if (finish) finish(nullptr, false);
}

void BattleUIManager::OpenLearn(const std::function<void()>& finish) {
    ++LearnOpened;
    if (finish) finish();
}

void BattleUIManager::OpenTimeGate(const std::function<void()>& finish) {
    ++TimeGateOpened;
    if (finish) finish();
}

void BattleUIManager::OpenChooseBulletDialog(std::function<float(int)> callback, const std::string& msg) {
    if (!battle_ || !battle_->CanMainOperate() || battle_->DeleteTimes() < 1) return;
    ChooseBulletDialogMsg = msg;
    if (callback) callback(-1);
}

void BattleUIManager::ShowLearnSub(int index, float, float, std::function<void()> closeAction) {
    ShownLearnSub = index;
    learnClose_ = std::move(closeAction);
}

void BattleUIManager::CloseLearnSub() {
    ShownLearnSub = -1;
    auto close = std::move(learnClose_);
    learnClose_ = nullptr;
    if (close) close();
}

void BattleUIManager::createChooseBulletDialog(const std::string&, std::function<void(int)> chosen) {
    if (chosen) chosen(-1);
}

void BattleUIManager::createExchangeDialog(std::function<void(bool)> chosen) {
    if (chosen) chosen(false);
}

void BattleUIManager::createBulletBag(std::function<void()> finish) {
    if (finish) finish();
}

void BattleUIManager::createBattleConfig(std::function<void()> close) {
    if (close) close();
}
