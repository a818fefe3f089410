/*
 * Splits the stretch from the player to the portal into equal cells and answers lookups by index
 * or by x. Init comes first, because the build reads both positions through the battle manager.
 * InitData or LoadData then fills Grids, and the lookups and the two Born lists read those stored
 * cells, which do not follow later movement.
 */
#include "Battle/Manager/BattleMapManager.h"

#include <algorithm>
#include <cmath>

#include "Battle/Manager/BattleManager.h"
#include "Common/GameNumbers.h"
#include "Model/Life/PlayerBase.h"
#include "Model/Life/PortalBase.h"
#include "engine/core/Registry.h"

void BattleMapManager::Init(BattleManager* battleManager) { BATTLE_MANAGER = battleManager; }

void BattleMapManager::buildGrids() {
    float portalX = 0, playerX = 0;
    if (BATTLE_MANAGER) {
        if (PortalBase* portal = BATTLE_MANAGER->CurrentPortal()) portalX = portal->transform()->position().x;
        if (PlayerBase* player = BATTLE_MANAGER->CurrentPlayer()) playerX = player->transform()->position().x;
    }
    const int n = Global::Param_MapGridNum;
    // With the player at 0, the portal at 100 and 10 cells, w is 10 and cell 3 has centre 35 and
    // radius 5, so it covers 30 to 40. A missing player or portal counts as x = 0.
    float w = (portalX - playerX) / n;
    for (int i = 0; i < n; ++i) {
        MapGridModel cell;
        cell.GridIndex = i;
        cell.GridRadius = w * 0.5f;
        cell.GridCenterPos = {playerX + w * i + w * 0.5f, 0};
        Grids.push_back(cell);
    }
}

MapGridModel BattleMapManager::GetGrid(int index) const {
    // An index past either end yields the end cell; with Grids empty the result is a default
    // MapGridModel.
    index = std::clamp(index, 0, Global::Param_MapGridNum - 1);
    if (index < static_cast<int>(Grids.size()) && Grids[static_cast<size_t>(index)].GridIndex == index)
        return Grids[static_cast<size_t>(index)];
    for (const auto& g : Grids)
        if (g.GridIndex == index) return g;
    return MapGridModel{};
}

int BattleMapManager::GetGridByXPos(float x) const {
    if (Grids.empty()) return 0;
    const MapGridModel& first = Grids.front();
    const MapGridModel& last = Grids.back();
    const float width = first.GridRadius * 2;
    const float left = first.GridCenterPos.x - first.GridRadius;
    const float right = last.GridCenterPos.x + last.GridRadius;
    // Written as negations so that a NaN fails them too; any x outside the lane, on either side,
    // gives 0.
    if (!(width > 0) || !(x >= left && x <= right)) return 0;
    // The cell is computed, then settled against the cells' own edges: the float edges of two
    // neighbours need not meet, and a point between them belongs to one of them. Where two cells
    // touch, the lower index wins.
    const int n = static_cast<int>(Grids.size());
    // With left 0 and width 10, x = 30 first gives cell 3, then steps back to 2, whose right edge
    // is 30. The clamp is for x on the far edge, where the division can reach n.
    int i = std::clamp(GameNumbers::FloorToInt((x - left) / width), 0, n - 1);
    auto rightEdge = [this](int k) {
        const MapGridModel& g = Grids[static_cast<size_t>(k)];
        return g.GridCenterPos.x + g.GridRadius;
    };
    while (i > 0 && x <= rightEdge(i - 1)) --i;
    while (i + 1 < n && x > rightEdge(i)) ++i;
    return Grids[static_cast<size_t>(i)].GridIndex;
}

std::vector<MapGridModel> BattleMapManager::BornGridList(int worldMaskGrid) {
    // A worldMaskGrid of 30 starts the list at cell 20; one of 20 is held at 15.
    int lowest = std::max(worldMaskGrid - 10, 15);
    std::vector<MapGridModel> out;
    for (const auto& g : Grids)
        if (g.GridIndex >= lowest && g.GridIndex <= Global::Param_MapGridNum) out.push_back(g);
    BornEnemyGrids = out;
    return out;
}

std::vector<MapGridModel> BattleMapManager::BornMineGridList() const {
    std::vector<MapGridModel> out;
    for (const auto& g : Grids)
        if (g.GridIndex >= Global::Param_MapGridNum - 22 && g.GridIndex <= Global::Param_MapGridNum) out.push_back(g);
    return out;
}

ENGINE_REGISTER_COMPONENT(BattleMapManager);
