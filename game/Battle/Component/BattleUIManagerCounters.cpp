// Counters, the blacksmith, the wave strip and the gains that fly into the HUD; until each widget
// exists its call changes nothing and what flies arrives at once.
#include "Battle/Component/BattleUIManager.h"

#include "engine/core/Fields.h"

void BattleUIManager::counterFields(engine::FieldVisitor& v) {
    v("btnBulletBag", btnBulletBag);
    v("LeftBorderSide", LeftBorderSide);
    v("RightBorderSide", RightBorderSide);
    v("EventBuffPos", EventBuffPos);
}

void BattleUIManager::RefreshBulletExchange() {}
void BattleUIManager::BlacksmithEnergyCountdown() {}
void BattleUIManager::RefreshBlacksmith() {}
void BattleUIManager::ShowDeleteEffect() {}
void BattleUIManager::ShowDeleteTimesAnim(engine::GameObject*, bool, int) {}
void BattleUIManager::ShowExchange(int) {}

void BattleUIManager::FlyExchangeOrb(engine::GameObject*, const std::function<void()>& arrive) {
    if (arrive) arrive();
}

float BattleUIManager::PickupBlacksmithOrb() { return -1; }

void BattleUIManager::LoadWaveShow(SingleWaveDataBase*, BattleWaveDataBase*, bool) {}
void BattleUIManager::ChangeRoundShow(int) {}
void BattleUIManager::ShowAddBullet(BulletBase*) {}

void BattleUIManager::ShowItemTransfer(engine::Vector3, UsableItemBase*, const std::function<void()>& arrive) {
    if (arrive) arrive();
}

void BattleUIManager::ShowItemExplo(UsableItemBase*) { ++ItemExplosShown; }

void BattleUIManager::AddEventBuff(EventBuffBase*) {}

void BattleUIManager::ShowShotSkillEffect() {}
void BattleUIManager::InitBlacksmith() {}
void BattleUIManager::DisableBlacksmith(bool) {}
