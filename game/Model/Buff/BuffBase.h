#pragma once
// The buff base as far as the battle engine reaches it; the buff area fills in the rest.
#include <string>

#include "engine/core/GameObject.h"

class BattleManager;

class BuffBase : public engine::Component {
public:
    std::string buffKey;
    std::string BuffInstanceKey;
    int Stack = 0;
    bool WaitDestory = false;
    BattleManager* BATTLE_MANAGER() const { return battle_.get(); }

    virtual void Init(BattleManager* battleManager);
    // Leaves play: flags itself, then is destroyed.
    virtual void RemoveSelf();
    // Takes stacks off; true when none remain.
    virtual bool CheckAndRemoveStack(int stack);
    void Fields(engine::FieldVisitor& v) override;

protected:
    engine::Ref<BattleManager> battle_;
};

class TemporaryBuffBase : public BuffBase {};
