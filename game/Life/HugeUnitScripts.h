#pragma once
// The big eye in the back of a scene: its figure moves to the next point of its path at every wave.
#include <vector>

#include "Model/Life/HugeUnitBase.h"
#include "engine/core/Math.h"

class BigEyeScript : public HugeUnitBase {
public:
    engine::Ref<engine::GameObject> Show;  // the figure that moves
    std::vector<engine::Vector3> PosList;  // its point for wave index 0, 1, 2, ...
    float moveTime = 3;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnInit() override;
    void OnAction(int currentWave) override;
    void OnLoadData() override;

private:
    engine::GameObject* figure();
};
