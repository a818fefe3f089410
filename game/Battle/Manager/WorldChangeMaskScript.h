#pragma once
// The boundary that creeps along the lane from the portal toward the player as the waves pass;
// cells at or above TargetGridIndex are inside it.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/time/Routine.h"

class BattleManager;

class WorldChangeMaskScript : public engine::Component {
public:
    engine::Ref<engine::SpriteMask> mask;
    engine::Ref<engine::SpriteRenderer> border;
    std::vector<std::string> sprites;
    std::vector<std::string> borderSprites;
    bool isRunning = true;
    engine::Ref<BattleManager> BATTLE_MANAGER;
    int TargetGridIndex = 0;
    int CurrentGridIndex = 0;
    engine::Color originColor;
    bool StaticPos = false;
    bool isMoving = false;
    bool hitBacking = false;

    void Fields(engine::FieldVisitor& v) override;
    void Init(BattleManager* battleManager, engine::Color maskColor, bool staticPos, bool hidden);
    void MoveToStartGrid(int gridIndex);
    void MoveForward(int step);
    void HitBack(int range);

private:
    float CellX(int gridIndex) const;
    engine::Routine frameAnimation();
    engine::Routine walk();
};
