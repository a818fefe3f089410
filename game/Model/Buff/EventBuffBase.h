#pragma once
// The event buff base as far as the battle engine reaches it; the buff area fills in the rest.
#include <string>

#include "engine/core/GameObject.h"

class BattleManager;

class EventBuffBase : public engine::Component {
public:
    std::string buffKey;
    int TargetWave = 0;
    int TargetRound = 0;
    int SpendCountdown = 0;
    bool Disabled = false;

    virtual void Init(BattleManager* battleManager, int waveCD, int roundCD, int spendCD);
    void Fields(engine::FieldVisitor& v) override;

protected:
    engine::Ref<BattleManager> battle_;
};
