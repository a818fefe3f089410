#pragma once
// A large scene object that acts once at every wave start; it is no life and cannot be hit.
#include <string>

#include "Model/BattleContent.h"

class HugeUnitBase : public BattleContent {
public:
    std::string unitKey;
    int UnitTag1 = 0;
    int UnitTag2 = 0;
    int UnitTag3 = 0;

    const std::string& UnitKey() const { return unitKey; }
    void Init(BattleServices* battleManager);
    // Restores the saved run state, then lets the unit apply it (after OnInit on a resume).
    void LoadData(int tag1, int tag2, int tag3);
    void ActionStep(int currentWave) { OnAction(currentWave); }
    void Fields(engine::FieldVisitor& v) override;

protected:
    virtual void OnLoadData() = 0;
    virtual void OnInit() = 0;
    virtual void OnAction(int currentWave) = 0;
};
