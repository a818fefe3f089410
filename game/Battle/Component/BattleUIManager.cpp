#include "Battle/Component/BattleUIManager.h"

#include "Battle/Manager/BattleManager.h"
#include "Battle/UI/RankManagerScript.h"
#include "Effect/FromTemplate.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/resources/Resources.h"

void BattleUIManager::Fields(engine::FieldVisitor& v) {
    slotFields(v);
    cardFields(v);
    dialogFields(v);
    counterFields(v);
    numberFields(v);
}

void BattleUIManager::Init(BattleManager* battle) {
    battle_ = battle;
    if (!DmgShows.dmgShowPrefab) DmgShows.dmgShowPrefab = engine::Resources::Load<engine::GameObject>("Battle/UI/DmgShow");
    if (!healShowPrefab) healShowPrefab = engine::Resources::Load<engine::GameObject>("Battle/UI/HealShow");
    if (!rankManager)
        rankManager = FromTemplateOrBare<RankManagerScript>(engine::Resources::Load<engine::GameObject>("Battle/UI/RankPanel"),
                                                            "RankPanel", transform());
    rankManager->Init(battle);
}

void BattleUIManager::InitData(const PlayingRecordModel&) {}

void BattleUIManager::LoadData(const PlayingRecordModel&) {}

void BattleUIManager::CanOperate(bool isCanOperate, bool isStartCombat) {
    ControlsEnabled = isCanOperate;
    if (isStartCombat) StartButtonRunning = !isCanOperate;
}

void BattleUIManager::startCombat() {
    if (!rankManager) return;
    rankManager->Reset();
    rankManager->StartCount();
    CurrentRoundRank();
}

bool BattleUIManager::playerOperating() const {
    return battle_ && battle_->CurrentStep == Step::PlayerOperate && !battle_->runningDialog;
}

void BattleUIManager::RefreshPlayerHp() {}

void BattleUIManager::showUI(float) {}

ENGINE_REGISTER_COMPONENT(BattleUIManager);
