// The battle's thin members over the HUD and the wave manager: content reaches the screen only here.
#include "Battle/Data/GameModeBase.h"
#include "Battle/Manager/BattleExtraManager.h"
#include "Battle/Manager/BattleHud.h"
#include "Battle/Manager/BattleManager.h"
#include "Battle/Manager/BattleWaveManager.h"
#include "Model/Buff/LevelBuffBase.h"
#include "Model/Buff/TemporaryBuffBase.h"
#include "Model/Item/RemainsBase.h"
#include "Model/Item/UsableItemBase.h"

// The HUD reference is none in a battle without a screen, so each relay to it tests it first;
// callers can raise these at any time and need no check of their own.
void BattleManager::PointEnterBullet(bool isEnter, BulletBase* bulletInstance) {
    if (battleUIManager) battleUIManager->PointEnterBullet(isEnter, bulletInstance);
}
void BattleManager::RefreshPlayerHp() {
    if (battleUIManager) battleUIManager->RefreshPlayerHp();
}
void BattleManager::ShowPlayerHeal(int heal, bool isHeal) {
    if (battleUIManager) battleUIManager->ShowPlayerHeal(heal, isHeal);
}
void BattleManager::LoadWaveShow(const SingleWaveDataBase* data, const BattleWaveDataBase* events, bool show) {
    if (battleUIManager) battleUIManager->LoadWaveShow(data, events, show);
}
void BattleManager::ChangeRoundShow(int round) {
    if (battleUIManager) battleUIManager->ChangeRoundShow(round);
}
// The argument types alone pick among the three overloads: a bare nullptr as source with an
// element type fits both the bullet and the game object form and does not compile.
void BattleManager::ShowEnchantTransfer(BulletBase* source, BulletBase* target, ElementTypeEnum type) {
    if (battleUIManager) battleUIManager->ShowEnchantTransfer(source, target, type);
}
void BattleManager::ShowEnchantTransfer(BulletBase* source, BulletBase* target, EnchantBase* enchant) {
    if (battleUIManager) battleUIManager->ShowEnchantTransfer(source, target, enchant);
}
void BattleManager::ShowEnchantTransfer(engine::GameObject* source, BulletBase* target, ElementTypeEnum type) {
    if (battleUIManager) battleUIManager->ShowEnchantTransfer(source, target, type);
}
// Without a HUD the callback is dropped unrun, not called with -1, so work that must happen either
// way cannot hang on it alone.
void BattleManager::OpenChooseBulletDialog(std::function<float(int)> callback, const std::string& msg) {
    if (battleUIManager) battleUIManager->OpenChooseBulletDialog(std::move(callback), msg);
}
// Null when there is no HUD, so the caller tests the result before it places or moves anything by
// it.
engine::GameObject* BattleManager::GetMagazineSlot(int index) {
    return battleUIManager ? battleUIManager->GetMagazineSlot(index) : nullptr;
}
engine::GameObject* BattleManager::GetBulletShow(BulletBase* bulletTemplate, int magazineIndex) {
    return battleUIManager ? battleUIManager->GetBulletShow(bulletTemplate, magazineIndex) : nullptr;
}
engine::GameObject* BattleManager::GetHiddenBulletShow(BulletBase* bulletTemplate) {
    return battleUIManager ? battleUIManager->GetHiddenBulletShow(bulletTemplate) : nullptr;
}
void BattleManager::ResetBulletContainer() {
    if (battleUIManager) battleUIManager->ResetBulletContainer();
}
void BattleManager::ShowAddBullet(BulletBase* bulletTemplate) {
    if (battleUIManager) battleUIManager->ShowAddBullet(bulletTemplate);
}
// The HUD takes a plain flag here: PointEnter becomes true and every other action becomes false.
void BattleManager::ShowLevelBuffInfo(ActionTypeEnum actionType, LevelBuffBase* buff) {
    if (battleUIManager) battleUIManager->ShowLevelBuffInfo(actionType == ActionTypeEnum::PointEnter, buff);
}
void BattleManager::ShowEchoBuffInfo(ActionTypeEnum actionType, UnlimitLevelBuffBase* buff) {
    if (battleUIManager) battleUIManager->ShowEchoBuffInfo(actionType == ActionTypeEnum::PointEnter, buff);
}
void BattleManager::PointEnterRemains(ActionTypeEnum actionType, RemainsBase* remains) {
    if (battleUIManager) battleUIManager->ShowRemainsInfo(actionType == ActionTypeEnum::PointEnter, remains);
}
// Unlike the three relays above, this one hands the action on whole, so the HUD itself tells the
// actions apart.
void BattleManager::PointEnterUsableItem(ActionTypeEnum actionType, UsableItemBase* item) {
    if (battleUIManager) battleUIManager->PointEnterUsableItem(actionType, item);
}

// ---- relays to the extras and wave managers ---------------------------------------------------------

TemporaryBuffBase* BattleManager::AddTpBuff(TemporaryBuffBase* buffPrefab, int stack, int rowIndex,
                                            TemporaryBuffTypeEnum buffType, const std::vector<BulletBase*>& targets) {
    // Without an extras manager no buff is made and the answer is null.
    return battleExtraManager ? battleExtraManager->AddTpBuff(buffPrefab, stack, rowIndex, buffType, targets) : nullptr;
}
// The short form covers the whole magazine. The explicit empty target list makes five arguments
// and so reaches the overload above; with only the three it would call itself without end.
TemporaryBuffBase* BattleManager::AddTpBuff(TemporaryBuffBase* buffPrefab, int stack, int rowIndex) {
    return AddTpBuff(buffPrefab, stack, rowIndex, TemporaryBuffTypeEnum::AllMagazine, {});
}
std::vector<LevelBuffData> BattleManager::LoadLevelBuff() const {
    // The empty vector is spelled out because a conditional expression cannot take a bare pair of
    // braces; without a wave manager the caller simply loops over nothing.
    return battleWaveManager ? battleWaveManager->LoadLevelBuff() : std::vector<LevelBuffData>{};
}
