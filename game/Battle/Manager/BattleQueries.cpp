// What the battle answers about itself: forwarders to the sub-managers, the grid and the world mask.
#include "Battle/Manager/BattleManager.h"

#include "Background/BattlegroundManager.h"
#include "Battle/Manager/BattleEnemyManager.h"
#include "Battle/Manager/BattleExtraManager.h"
#include "Battle/Manager/BattleHud.h"
#include "Battle/Manager/BattleMapManager.h"
#include "Battle/Manager/BattlePlayerManager.h"
#include "Battle/Manager/BattleWaveManager.h"
#include "Battle/Manager/WorldChangeMaskScript.h"

// ---- queries ---------------------------------------------------------------------------------------

namespace {
// Getters that return a reference need something that outlives the call when their manager is
// missing; a temporary vector would dangle. There is one shared empty list for each element type.
template <class T>
const std::vector<T>& EmptyList() {
    static const std::vector<T> empty;
    return empty;
}
}  // namespace

// Without a battleground this is 0, and the openings that place the player here then put it at x
// 0.
float BattleManager::PlayerStartXPos() const {
    return battlegroundManager ? battlegroundManager->PlayerStartXPos : 0.f;
}
// Null covers both a missing manager and a manager with no player, so one check is enough for
// callers. The pointer is borrowed from the manager's reference; look it up again after a wait
// instead of keeping it.
PlayerBase* BattleManager::CurrentPlayer() const {
    return battlePlayerManager ? battlePlayerManager->CurrentPlayer.get() : nullptr;
}
PortalBase* BattleManager::CurrentPortal() const {
    return battleEnemyManager ? battleEnemyManager->CurrentPortal.get() : nullptr;
}
// This is the manager's own list, not a copy. Code that loops over it must not add or remove
// bullets on the way, as that could invalidate its iterators.
const std::vector<engine::Ref<BulletBase>>& BattleManager::BulletPool() const {
    return battlePlayerManager ? battlePlayerManager->BulletPool : EmptyList<engine::Ref<BulletBase>>();
}
const std::vector<std::string>& BattleManager::BanPools() const {
    return battlePlayerManager ? battlePlayerManager->BanPools : EmptyList<std::string>();
}
int BattleManager::DeleteTimes() const { return battlePlayerManager ? battlePlayerManager->DeleteTimes : 0; }
// Unlike BulletPool() this returns a vector of the caller's own, which may be changed freely; the
// pets it points to still belong elsewhere.
std::vector<PetBase*> BattleManager::PetList() const {
    return battlePlayerManager ? battlePlayerManager->PetList() : std::vector<PetBase*>{};
}
std::vector<PetBase*> BattleManager::ActivePetList() const {
    return battlePlayerManager ? battlePlayerManager->ActivePetList() : std::vector<PetBase*>{};
}
const std::vector<engine::Ref<RemainsBase>>& BattleManager::RemainsList() const {
    return battleExtraManager ? battleExtraManager->RemainsList : EmptyList<engine::Ref<RemainsBase>>();
}
CarpetBase* BattleManager::CurrentCarpet() const {
    return battleExtraManager ? battleExtraManager->CurrentCarpet.get() : nullptr;
}
const std::vector<engine::Ref<SlotBuffBase>>& BattleManager::SlotBuffs() const {
    return battleExtraManager ? battleExtraManager->SlotBuffs : EmptyList<engine::Ref<SlotBuffBase>>();
}
const std::vector<engine::Ref<EventBuffBase>>& BattleManager::EventBuffs() const {
    return battleExtraManager ? battleExtraManager->EventBuffs : EmptyList<engine::Ref<EventBuffBase>>();
}
const std::vector<engine::Ref<UnlimitLevelBuffBase>>& BattleManager::UnlimitLevelBuffs() const {
    return battleExtraManager ? battleExtraManager->UnlimitLevelBuffs : EmptyList<engine::Ref<UnlimitLevelBuffBase>>();
}
// The level falls back to 1 while the progress below falls back to 0. SaveGame writes both values
// into the run record.
int BattleManager::BlacksmithLevel() const { return battleExtraManager ? battleExtraManager->BlacksmithLevel : 1; }
int BattleManager::CurrentBlacksmith() const { return battleExtraManager ? battleExtraManager->CurrentBlacksmith : 0; }
const std::vector<int>& BattleManager::BlacksmithProgressMax() const {
    return battleExtraManager ? battleExtraManager->BlacksmithProgressMax : EmptyList<int>();
}
std::vector<EnemyBase*> BattleManager::ActiveEnemyList() const {
    return battleEnemyManager ? battleEnemyManager->ActiveEnemyList() : std::vector<EnemyBase*>{};
}
std::vector<EnemyBase*> BattleManager::EnemyList() const {
    return battleEnemyManager ? battleEnemyManager->LiveEnemyList() : std::vector<EnemyBase*>{};
}
int BattleManager::CurrentRound() const { return battleWaveManager ? battleWaveManager->CurrentRound : 0; }
int BattleManager::CurrentWave() const { return battleWaveManager ? battleWaveManager->CurrentWave : 0; }
// The BlankRound fallback matters to roundFinish: since it is not EliminateRound, the battle
// simply goes on to its next step.
RoundTypeEnum BattleManager::GetCurrentRoundAction() const {
    return battleWaveManager ? battleWaveManager->GetCurrentRoundAction() : RoundTypeEnum::BlankRound;
}
int BattleManager::GameLevel() const { return battleWaveManager ? battleWaveManager->GameLevel : 0; }
SingleWaveDataBase* BattleManager::CurrentWaveData() const {
    return battleWaveManager ? battleWaveManager->CurrentWaveData.get() : nullptr;
}
// Real wave data decides the count when there is any; otherwise the length of StubRoundTypes
// stands in. Without a wave manager there are 0 rounds.
int BattleManager::CurrentWaveRoundCount() const {
    if (!battleWaveManager) return 0;
    if (const WaveDataPtr& wave = battleWaveManager->CurrentWaveData) return static_cast<int>(wave->GetRoundDatas().size());
    return static_cast<int>(battleWaveManager->StubRoundTypes.size());
}
int BattleManager::TotalWave() const { return battleWaveManager ? battleWaveManager->TotalWave() : 0; }
// The entries are shared pointers, so a wave in the list stays alive for as long as the caller
// holds it.
std::vector<std::shared_ptr<SingleWaveDataBase>> BattleManager::GetWaveList(int startIndex, int length) const {
    return battleWaveManager ? battleWaveManager->GetWaveList(startIndex, length)
                             : std::vector<std::shared_ptr<SingleWaveDataBase>>{};
}
engine::GameObject* BattleManager::BtnBulletBag() const {
    return battleUIManager ? battleUIManager->btnBulletBag.get() : nullptr;
}
engine::GameObject* BattleManager::UICanvas() const { return battleUIManager ? battleUIManager->uiCanvas.get() : nullptr; }
engine::Vector3 BattleManager::LeftBorderSide() const {
    return battleUIManager ? battleUIManager->LeftBorderSide : engine::Vector3{};
}
// Without a HUD this is the default vector; initWorldMask takes the mask's x from here.
engine::Vector3 BattleManager::RightBorderSide() const {
    return battleUIManager ? battleUIManager->RightBorderSide : engine::Vector3{};
}
engine::Vector3 BattleManager::EventBuffPos() const {
    return battleUIManager ? battleUIManager->EventBuffPos : engine::Vector3{};
}
// Points into what the HUD returns by reference, so it must not be kept beyond the HUD's life.
// Null means there is no HUD.
const RoundRankModel* BattleManager::RoundRank() const {
    return battleUIManager ? &battleUIManager->CurrentRoundRank() : nullptr;
}
int BattleManager::SingleMaxDmgInRound() const {
    if (!battleUIManager) return 0;
    // The call comes before the field is read, so any change it makes to the field is in the value
    // returned.
    battleUIManager->CurrentRoundRank();
    return battleUIManager->SingleMaxDmgInRound;
}

// ---- grid and world mask -----------------------------------------------------------------------------

MapGridModel BattleManager::GetGrid(int index) const {
    return battleMapManager ? battleMapManager->GetGrid(index) : MapGridModel{};
}
int BattleManager::GetGridByXPos(float x) const { return battleMapManager ? battleMapManager->GetGridByXPos(x) : 0; }
std::vector<MapGridModel> BattleManager::BornGridList() const {
    if (!battleMapManager) return {};
    // The mask's target grid is used, not its current one, so a mask still on its way counts as
    // being where it is heading. Before there is a mask, the configured start grid is used.
    int maskGrid = WorldMask ? WorldMask->TargetGridIndex : Global::Param_MaskStartGridNum;
    return battleMapManager->BornGridList(maskGrid);
}
std::vector<MapGridModel> BattleManager::BornMineGridList() const {
    return battleMapManager ? battleMapManager->BornMineGridList() : std::vector<MapGridModel>{};
}

// Each call makes a new mask and points WorldMask at it, so every road of a run's start calls it
// just once. Without a prefab there is no mask, and the other mask methods then do nothing.
void BattleManager::initWorldMask(bool staticPos, bool hidden) {
    if (!worldMaskPrefab) return;
    WorldChangeMaskScript* mask = engine::Instantiate(worldMaskPrefab.get());
    if (!mask) return;
    // Set before Init, so anything Init reaches through the battle already finds the new mask.
    WorldMask = mask;
    // The colour comes from the wave manager's scene data, so that should be loaded first; with no
    // scene the mask is white.
    const SceneData* scene = battleWaveManager ? battleWaveManager->SceneData.get() : nullptr;
    mask->Init(this, scene ? scene->MaskColor : engine::Color::White(), staticPos, hidden);
    engine::Vector3 p = mask->transform()->position();
    // Only x is moved to the right border; y and z stay as the prefab has them.
    p.x = RightBorderSide().x;
    mask->transform()->setPosition(p);
    // This is only the default start. A caller that wants another grid calls loadMask afterwards,
    // and that later move decides.
    mask->MoveToStartGrid(Global::Param_MaskStartGridNum);
}

// Has to follow initWorldMask: with no mask the grid is dropped, not remembered for later.
void BattleManager::loadMask(int grid) {
    if (WorldMask) WorldMask->MoveToStartGrid(grid);
}

// An empty optional tells "no mask" apart from a mask at grid 0.
std::optional<int> BattleManager::WorldMaskTargetGrid() const {
    return WorldMask ? std::optional<int>(WorldMask->TargetGridIndex) : std::nullopt;
}

std::optional<int> BattleManager::WorldMaskCurrentGrid() const {
    return WorldMask ? std::optional<int>(WorldMask->CurrentGridIndex) : std::nullopt;
}

void BattleManager::MoveWorldMaskForward(int step) {
    if (WorldMask) WorldMask->MoveForward(step);
}



void BattleManager::HitBackWorldMask(int range) {
    if (WorldMask) WorldMask->HitBack(range);
}

