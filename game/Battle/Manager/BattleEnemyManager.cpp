// The enemy manager's set-up (the portal), each round's spawn, the clearing of the dead and the
// notices to the enemies on the field. The enemy phase is in BattleEnemyPhase.cpp.
#include "Battle/Manager/BattleEnemyManager.h"
#include "Battle/Manager/LaneSpread.h"

#include <algorithm>

#include "Background/BattlegroundManager.h"
#include "Battle/Manager/BattleManager.h"
#include "Battle/Manager/BattleWaveManager.h"
#include "Common/Global.h"
#include "Common/SystemHelper.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PortalBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"

void BattleEnemyManager::Fields(engine::FieldVisitor& v) { v("portalPrefab", portalPrefab); }

void BattleEnemyManager::LateUpdate() { SpreadCrowds(EnemyList); }

// ---- set-up ---------------------------------------------------------------------------------------

// The portal from its template at the far end of the lane; a battle handed a portal of its own
// (tests, tools) keeps it.
void BattleEnemyManager::setUpPortal() {
    if (!CurrentPortal && portalPrefab) CurrentPortal = engine::Instantiate(portalPrefab.get());
    if (!CurrentPortal) return;
    BattleManager* battle = BATTLE_MANAGER.get();
    const float x = battle && battle->battlegroundManager ? battle->battlegroundManager->EnemyStartXPos
                                                          : CurrentPortal->transform()->position().x;
    CurrentPortal->transform()->setPosition({x, 0, 0});
    CurrentPortal->Init(battle);
}

void BattleEnemyManager::InitData() {
    setUpPortal();
    TotalKilled = 0;
}

void BattleEnemyManager::LoadData(const PlayingRecordModel& record) {
    setUpPortal();
    TotalKilled = record.TotalKilled;
}

// ---- the field ------------------------------------------------------------------------------------

std::vector<EnemyBase*> BattleEnemyManager::LiveEnemyList() const {
    std::vector<EnemyBase*> out;
    for (const auto& e : EnemyList)
        if (e) out.push_back(e.get());
    return out;
}

std::vector<EnemyBase*> BattleEnemyManager::ActiveEnemyList() const {
    std::vector<EnemyBase*> out;
    for (EnemyBase* e : LiveEnemyList())
        if (!e->IsDead) out.push_back(e);
    return out;
}

void BattleEnemyManager::ClearDead() {
    for (EnemyBase* e : LiveEnemyList())
        if (e->IsDead) e->DestroySelf();
    std::erase_if(EnemyList, [](const engine::Ref<EnemyBase>& e) { return !e || e->IsDead; });
}

void BattleEnemyManager::ResetEnemyTargetTimes() {
    for (EnemyBase* e : LiveEnemyList()) e->ResetTargetTimes();
}

void BattleEnemyManager::NotifyStartPlayerOperate(bool isStart) {
    for (EnemyBase* e : ActiveEnemyList()) e->NotifyStartPlayerOperate(isStart);
}

// ---- the round's spawn ----------------------------------------------------------------------------

void BattleEnemyManager::EnemyReadyNew() {
    BattleManager* battle = BATTLE_MANAGER.get();
    if (!battle) return;
    switch (battle->GetCurrentRoundAction()) {
        case RoundTypeEnum::BlankRound:
            // A blank round only tops up an empty field.
            if (!ActiveEnemyList().empty()) {
                engine::StartRoutine(this, finishReadyAfter(0));
                return;
            }
            placeGroup(battle->GetExtraBornEnemy());
            return;
        case RoundTypeEnum::EnemyRound:
        case RoundTypeEnum::EliminateRound:
            if (CurrentPortal && CurrentPortal->CanOperate()) {
                engine::StartRoutine(this, readyEnemyRound());
                return;
            }
            placeGroup(battle->GetBornEnemy());
            return;
        default:
            // No mode makes a custom round; it spawns nothing, and the step still ends.
            engine::StartRoutine(this, finishReadyAfter(0));
            return;
    }
}

// An open portal closes before the round's enemies come through it.
engine::Routine BattleEnemyManager::readyEnemyRound() {
    const float closing = CurrentPortal ? CurrentPortal->ActiveDamagable(false) : 0.f;
    co_await engine::Seconds(closing);
    if (!BATTLE_MANAGER) co_return;
    placeGroup(BATTLE_MANAGER->GetBornEnemy());
}

void BattleEnemyManager::placeGroup(const std::vector<EnemyBase*>& list) {
    BattleManager* battle = BATTLE_MANAGER.get();
    if (!battle) return;
    if (list.empty()) {
        battle->FinishSubStep(ManagerName);
        return;
    }
    auto cells = SystemHelper::RandomOrder(battle->BornGridList());
    if (cells.empty()) cells.push_back(battle->GetGrid(Global::Param_MapGridNum - 1));
    size_t k = 0;
    float longest = 0;
    for (EnemyBase* enemy : list) {
        if (!enemy) continue;
        const float delay = battle->Streams.Game.Range(0.f, 0.5f);
        enemy->SetDefaultPos(cells[k]);
        const float shown = enemy->Show(delay);
        EnemyList.emplace_back(enemy);
        // More enemies than cells share cells, from the first again.
        k = (k + 1) % cells.size();
        longest = std::max(longest, delay + shown);
    }
    engine::StartRoutine(this, finishReadyAfter(longest));
}

engine::Routine BattleEnemyManager::finishReadyAfter(float seconds) {
    if (seconds > 0) co_await engine::Seconds(seconds);
    else co_await engine::EndOfFrame();
    if (BATTLE_MANAGER) BATTLE_MANAGER->FinishSubStep(ManagerName);
}

// ---- the battle's spawn lists ---------------------------------------------------------------------

std::vector<EnemyBase*> BattleManager::GetBornEnemy() {
    auto list = battleWaveManager ? battleWaveManager->GetBornEnemy() : std::vector<EnemyBase*>{};
    OnBornEnemyModify.Raise();
    return list;
}

std::vector<EnemyBase*> BattleManager::GetExtraBornEnemy() {
    auto list = battleWaveManager ? battleWaveManager->GetExtraBornEnemy() : std::vector<EnemyBase*>{};
    OnExtraBornEnemyModify.Raise();
    return list;
}

ENGINE_REGISTER_COMPONENT(BattleEnemyManager);
