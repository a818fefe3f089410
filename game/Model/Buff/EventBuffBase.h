#pragma once
// The event buff base as far as the battle engine reaches it; the buff area fills in the rest.
#include <string>

#include "Model/BattleContent.h"
#include "engine/core/GameObject.h"

class EventBuffBase : public BattleContent {
public:
    std::string buffKey;
    int TargetWave = 0;
    int TargetRound = 0;
    int SpendCountdown = 0;
    bool Disabled = false;

    virtual void Init(BattleManager* battleManager, int waveCD, int roundCD, int spendCD);
    void Fields(engine::FieldVisitor& v) override;
};
