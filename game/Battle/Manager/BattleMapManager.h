/*
 * Declares the component that keeps the lane's cells in a list and finds them by index or by x.
 */
#pragma once
// The lane of cells between the player and the portal.
#include <string>
#include <vector>

#include "Model/Battle/BattleRecords.h"
#include "engine/core/GameObject.h"

class BattleManager;

class BattleMapManager : public engine::Component {
public:
    std::string ManagerName = "BattleMapManager";
    engine::Ref<BattleManager> BATTLE_MANAGER;
    std::vector<MapGridModel> Grids;
    // The result of the latest BornGridList call; BornMineGridList leaves it alone.
    std::vector<MapGridModel> BornEnemyGrids;

    void Init(BattleManager* battleManager);
    void InitData() { buildGrids(); }
    // Builds from the live positions, as InitData does, not from saved cells.
    void LoadData() { buildGrids(); }
    MapGridModel GetGrid(int index) const;
    int GetGridByXPos(float x) const;
    std::vector<MapGridModel> BornGridList(int worldMaskGrid);
    std::vector<MapGridModel> BornMineGridList() const;

private:
    void buildGrids();
};
