// The choice dialogs the battle and the player's actions open, and the tutorial tips; a dialog
// still to come closes at once, as a skip would.
#include "Battle/Component/BattleUIManager.h"

#include "Battle/Manager/BattleManager.h"
#include "Battle/UI/BagViewerScripts.h"
#include "Battle/UI/SlotPickDialogScripts.h"
#include "engine/core/Fields.h"
#include "engine/resources/Resources.h"
#include "engine/time/Routine.h"

namespace {
// The field's template, else the default one at its resource path.
template <class T>
T* TemplateOr(const engine::Ref<T>& field, const char* path) {
    if (field) return field.get();
    engine::GameObject* loaded = engine::Resources::Load<engine::GameObject>(path);
    return loaded ? loaded->GetComponent<T>() : nullptr;
}

// A usable item's slot pick keeps the lock while the item's action plays out.
engine::Routine ReleaseDialogLockAfter(engine::Ref<BattleManager> battle, float seconds) {
    co_await engine::Seconds(seconds);
    if (battle) battle->ActiveDialogWithBag(false);
}
}  // namespace

void BattleUIManager::dialogFields(engine::FieldVisitor& v) {
    v("WaveProgressTip4Pos", WaveProgressTip4Pos);
    v("LastRoundIconPos", LastRoundIconPos);
    v("mobileChooseBulletDialogPrefab", mobileChooseBulletDialogPrefab);
    v("mobileExchangeBulletDialogPrefab", mobileExchangeBulletDialogPrefab);
    v("bulletBagPrefab", bulletBagPrefab);
}

void BattleUIManager::ShowSelectChessDialog(ItemQualityEnum extraQuality, std::function<void()> skip) {
    ChessDialogExtraQuality = extraQuality;
    ++ChessDialogsOpened;
    if (skip) skip();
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
    battle_->ActiveDialogWithBag(true);
    engine::Ref<BattleUIManager> self(this);
    createChooseBulletDialog(msg, [self, callback = std::move(callback)](int index) {
        if (!self || !self->battle_) return;  // the battle is over: nothing left to act on
        float seconds = callback ? callback(index) : 0.f;
        if (self) engine::StartRoutine(self.get(), ReleaseDialogLockAfter(self->battle_, seconds));
    });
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

// A missing template still answers, so the opener's lock is released.
void BattleUIManager::createChooseBulletDialog(const std::string& message, std::function<void(int)> chosen) {
    auto* prefab = TemplateOr(mobileChooseBulletDialogPrefab, "Battle/UI/MobileChooseBulletDialog");
    if (!prefab) {
        if (chosen) chosen(-1);
        return;
    }
    auto* dialog = engine::Instantiate(prefab, uiCanvas ? uiCanvas->transform() : nullptr);
    dialog->Init(battle_.get(), message, std::move(chosen));
}

void BattleUIManager::createExchangeDialog(std::function<void(bool)> chosen) {
    auto* prefab = TemplateOr(mobileExchangeBulletDialogPrefab, "Battle/UI/MobileExchangeBulletDialog");
    if (!prefab) {
        if (chosen) chosen(false);
        return;
    }
    auto* dialog = engine::Instantiate(prefab, uiCanvas ? uiCanvas->transform() : nullptr);
    dialog->Init(battle_.get(), std::move(chosen), btnBulletExchange.get());
}

// The viewer has its own canvas.
void BattleUIManager::createBulletBag(std::function<void()> finish) {
    auto* prefab = TemplateOr(bulletBagPrefab, "Battle/UI/BulletBag");
    if (!prefab) {
        if (finish) finish();
        return;
    }
    engine::Instantiate(prefab)->Init(battle_.get(), std::move(finish));
}

void BattleUIManager::createBattleConfig(std::function<void()> close) {
    if (close) close();
}
