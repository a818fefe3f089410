#pragma once
// The battle backdrop as far as the battle reaches it; the interface area draws it.
#include "Battle/CoreDataSeam.h"
#include "engine/core/GameObject.h"

class BattlegroundManager : public engine::Component {
public:
    float PlayerInitXPos = -3;
    float PlayerStartXPos = 0;
    float EnemyStartXPos = 13.68f;

    void Fields(engine::FieldVisitor& v) override;
    void ChangeTime(DayTime, float) {}
    void OpenDoor() {}
    void ReadyBattleScene(float) {}
    void SwitchLamp(bool, float) {}
};
