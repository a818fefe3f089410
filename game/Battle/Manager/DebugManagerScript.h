#pragma once
// The developer's debug panel as far as the battle opens it; its buttons come with the panel itself.
#include <functional>

#include "engine/core/GameObject.h"

class BattleManager;

class DebugManagerScript : public engine::Component {
public:
    void Init(BattleManager* battleManager, std::function<void()> closeAction);
    // The close button: runs the close action and removes the panel.
    void Close();

private:
    engine::Ref<BattleManager> battle_;
    std::function<void()> closeAction_;
};
