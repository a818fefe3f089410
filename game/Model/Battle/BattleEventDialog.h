#pragma once
// Stand-in of the battle-event dialog until the dialogs exist: it lays the cards out, enables them
// once they are shown, and on a pick sends the other cards away and finishes after the pick's delay.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/time/Routine.h"

class BattleManager;
class BattleEventBase;

class BattleEventDialogScript : public engine::Component {
public:
    std::vector<engine::Ref<BattleEventBase>> Cards;
    engine::Ref<BattleEventBase> Picked;

    void Init(BattleManager* battle, const std::vector<BattleEventBase*>& events, std::function<void()> finish);
    // The player skips the events: every card leaves.
    void Skip();

private:
    std::function<void()> finish_;
    bool done_ = false;
    void onClick(BattleEventBase* card, float delay);
    void enableAll(bool enabled);
    engine::Routine enableAfter(float seconds);
    engine::Routine finishAfter(float seconds);
};
