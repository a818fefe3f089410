#include "Battle/Manager/DebugManagerScript.h"

#include "Battle/Manager/BattleManager.h"
#include "engine/core/Registry.h"

void DebugManagerScript::Init(BattleManager* battleManager, std::function<void()> closeAction) {
    battle_ = battleManager;
    closeAction_ = std::move(closeAction);
}

void DebugManagerScript::Close() {
    if (closeAction_) closeAction_();
    engine::Destroy(gameObject());
}

ENGINE_REGISTER_COMPONENT(DebugManagerScript);
