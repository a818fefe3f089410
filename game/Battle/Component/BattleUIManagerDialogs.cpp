// The choice dialogs the battle opens and the tutorial tips; until each dialog exists it closes
// at once, as a skip would.
#include "Battle/Component/BattleUIManager.h"

#include "Battle/Manager/BattleManager.h"
#include "Battle/UI/MobileSelectBulletScript.h"
#include "Common/Global.h"
#include "Effect/FromTemplate.h"
#include "engine/core/Fields.h"

void BattleUIManager::dialogFields(engine::FieldVisitor& v) {
    v("WaveProgressTip4Pos", WaveProgressTip4Pos);
    v("LastRoundIconPos", LastRoundIconPos);
    v("mobileSelectBulletPrefab", mobileSelectBulletPrefab);
}

void BattleUIManager::ShowSelectChessDialog(std::function<void(BulletBase*, std::vector<EnchantDataModel>)> finish,
                                            ItemQualityEnum extraItemQuality) {
    ChessDialogExtraQuality = extraItemQuality;
    ++ChessDialogsOpened;
    SelectionDataModel model;
    model.FinishAction = std::move(finish);
    model.ElementType = ElementTypeEnum::None;
    model.Qulity = ItemQualityEnum::None;
    model.SelectNum = 3;
    // A dialog already closing would neither show nor answer a new offer: that one gets a dialog of its own.
    if (!mobileCurrentSelectDialog || mobileCurrentSelectDialog->Closing()) {
        if (!mobileSelectBulletPrefab) mobileSelectBulletPrefab = Global::Pre_MobileSelectBullet();
        MobileSelectBulletScript* dialog =
            FromTemplateOrBare<MobileSelectBulletScript>(mobileSelectBulletPrefab.get(), "MobileSelectBullet");
        mobileCurrentSelectDialog = dialog;
        engine::Ref<BattleUIManager> self(this);
        engine::Ref<MobileSelectBulletScript> opened(dialog);
        dialog->Init(battle_.get(), [self, opened] {
            if (self) self->closeSelectDialog(opened.get());
        }, extraItemQuality);
    }
    mobileCurrentSelectDialog->AddData(std::move(model));
}

void BattleUIManager::closeSelectDialog(MobileSelectBulletScript* dialog) {
    if (battle_) battle_->RemainsCheck();
    if (mobileCurrentSelectDialog.get() == dialog) mobileCurrentSelectDialog = nullptr;
}

void BattleUIManager::ShowSelectRemainsDialog(std::function<void()> finish) {
    if (finish) finish();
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
