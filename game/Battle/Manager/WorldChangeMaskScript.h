#pragma once
// The boundary that creeps along the lane from the portal toward the player as the waves pass;
// cells at or above TargetGridIndex are inside it.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/time/Routine.h"

class BattleManager;

class WorldChangeMaskScript : public engine::Component {
public:
    engine::Ref<engine::GameObject> mask;    // the mask shape's object
    engine::Ref<engine::GameObject> border;  // the border line's object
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
    // What the mask and the border show now (the renderers read these once they exist).
    std::string currentMaskSprite;
    std::string currentBorderSprite;
    engine::Color borderColor;

    void Fields(engine::FieldVisitor& v) override;
    void Init(BattleManager* battleManager, engine::Color maskColor, bool staticPos, bool hidden);
    void MoveToStartGrid(int gridIndex);
    void MoveForward(int step);
    void HitBack(int range);

private:
    // Glides the mask's x; until tweens exist it lands at once.
    void MoveMaskX(float x, float seconds);
    engine::Routine frameAnimation();
    engine::Routine walk();
    engine::Routine flash();
};
