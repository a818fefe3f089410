// The members that raise one event of the hub and hand back what its handlers left.
#include "Battle/Manager/BattleManager.h"

#include "Battle/Manager/BattleWaveManager.h"

// ---- raising members ---------------------------------------------------------------------------------

float BattleManager::CheckDeleteDropRate(float currentRate) {
    // The rate goes in twice and the answer is what Raise returns, unlike the int members below,
    // which hand back their own changed variable.
    return OnDeleteCheckDropRate.Raise(currentRate, currentRate);
}
float BattleManager::CheckRefreshDropRate(float currentRate) {
    return OnRefreshCheckDropRate.Raise(currentRate, currentRate);
}
// origin is this member's own copy, so a handler's change reaches the caller only through the
// return value; with no handlers the number comes back as it went in.
int BattleManager::ModifyEnemyStepGrid(int origin) {
    OnModifyEnemyStepGrid.Raise(origin);
    return origin;
}
void BattleManager::EnemyMoveChange(EnemyBase* sender, std::shared_ptr<MoveRateModel>& model) {
    OnEnemyMoveRateChange.Raise(sender, model);
}
// Two events share one variable, and their order counts: if the first turns a range of 2 into 3,
// handlers of the second start from 3.
int BattleManager::OnEnemyHitBackModify(EnemyBase* enemy, int originHitRange) {
    OnEnemyHitBackModifyEvent.Raise(enemy, originHitRange);
    OnBeforeEnemyHitBack.Raise(enemy, originHitRange);
    return originHitRange;
}
int BattleManager::OnEnemyPullModify(EnemyBase* enemy, int originHitRange) {
    OnEnemyPullModifyEvent.Raise(enemy, originHitRange);
    OnBeforeEnemyPull.Raise(enemy, originHitRange);
    return originHitRange;
}
// Nothing is returned, so unlike OnEnemyHitBackModify this only tells handlers of the range and
// cannot alter the caller's number.
void BattleManager::OnEnemyHitBack(EnemyBase* enemy, int originHitRange) {
    OnEnemyHitBackEvent.Raise(enemy, originHitRange);
}
int BattleManager::LifeShieldModify(ILife* target, int currentShield, int originChange) {
    OnLifeShieldChange.Raise(target, currentShield, originChange);
    return originChange;
}
int BattleManager::LifeHpModify(ILife* target, int currentHp, int originChange) {
    OnLifeHpChange.Raise(target, currentHp, originChange);
    return originChange;
}
void BattleManager::LifeHealNotify(ILife* target, int heal) { OnLifeHealEvent.Raise(target, heal); }
void BattleManager::TriggerEffectRun(EffectBase* effect) { OnEffectRun.Raise(effect); }
// Counts from 0, so the answer is only what handlers add, not the bullet's whole countdown.
int BattleManager::GetBulletExtraCountdown(BulletBase* instance) {
    int extra = 0;
    OnBulletCD.Raise(instance, extra);
    return extra;
}
int BattleManager::ModifyAddPower(BulletBase* bullet, int power) {
    OnBulletAddPower.Raise(bullet, power);
    return power;
}
void BattleManager::NotifyBulletCountdownZero(BulletBase* instance) { OnBulletCDZero.Raise(instance); }
int BattleManager::GetBulletTripEnchantExtra(BulletBase* bullet, EnchantBase* enchant) {
    int stack = 0;
    OnTripUpgrade.Raise(bullet, enchant, stack);
    return stack;
}
void BattleManager::NotifyReloaded() { OnReloaded.Raise(); }
void BattleManager::NotifyTripBulletBySmith(BulletBase* bullet, const EnchantDataList& enchantDatas, int dmg) {
    OnTripBulletToPool.Raise(bullet, enchantDatas, dmg);
}
int BattleManager::ModifyRepeatTimes(int currentTimes) {
    OnModifyRepeatTimes.Raise(currentTimes);
    return currentTimes;
}
void BattleManager::PetActionTrigger(PetBase* pet, bool isForceActive) { OnPetAction.Raise(pet, isForceActive); }
void BattleManager::CustomAction(PlayerEnum player, int actionIndex) { OnCustomAction.Raise(player, actionIndex); }
// The division drops its remainder: a start of 20 over 6 waves gives 3. With no waves the step is
// 0, which avoids dividing by zero, and handlers are still asked and may change it.
int BattleManager::GetWorldMaskStep() {
    int total = TotalWave();
    int val = total == 0 ? 0 : Global::Param_MaskStartGridNum / total;
    OnLBWorldMaskMoveForward.Raise(val);
    return val;
}
// The list starts empty, so without handlers the caller gets no enchants.
EnchantDataList BattleManager::ModifyEnchantsBeforeSelect(BulletBase* bulletPrefab) {
    EnchantDataList rs;
    OnModifyEnchantBeforeSelect.Raise(rs, bulletPrefab);
    return rs;
}

