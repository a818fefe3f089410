#pragma once
// The battle backdrop as far as the battle reaches it; the interface area draws it.
#include "Battle/CoreDataSeam.h"
#include "engine/core/GameObject.h"

class BattlegroundManager : public engine::Component {
public:
    float PlayerInitXPos = -3;
    float PlayerStartXPos = 0;
    float EnemyStartXPos = 13.68f;

    DayTime CurrentDayTime = DayTime::None;

    void Fields(engine::FieldVisitor& v) override;
    // The sky itself is drawn by the interface area; the time of day is kept for its callers.
    void ChangeTime(DayTime time, float) { CurrentDayTime = time; }
    void OpenDoor() {}
    void ReadyBattleScene(float) {}
    void SwitchLamp(bool, float) {}
};
