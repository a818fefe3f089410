#pragma once
// The buff base as far as the battle engine reaches it; the buff area fills in the rest.
#include <string>

#include "Model/BattleContent.h"
#include "engine/core/GameObject.h"

class ILife;

class BuffBase : public BattleContent {
public:
    std::string buffKey;
    std::string BuffInstanceKey;
    int Stack = 0;
    bool WaitDestory = false;
    engine::Ref<ILife> Target;  // the life that carries the buff

    // The shown name and description: the buff texts of the key until content says more.
    virtual std::string GetName();
    virtual std::string GetInfo();

    // Stores the battle and a new instance key, sets the stack to 0, then runs OnInit.
    virtual void Init(BattleManager* battleManager);
    // Content set-up: subscriptions made here with Listen end with the buff.
    virtual void OnInit() {}
    // Leaves play: flags itself, drops its subscriptions, then is destroyed.
    virtual void RemoveSelf();
    // Takes stacks off; true when none remain.
    virtual bool CheckAndRemoveStack(int stack);
    void Fields(engine::FieldVisitor& v) override;
};
