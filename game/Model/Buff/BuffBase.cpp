#include "Model/Buff/BuffBase.h"

#include "Battle/Manager/BattleManager.h"
#include "Common/Local.h"
#include "engine/core/Fields.h"
#include "engine/services/Random.h"

void BuffBase::Init(BattleManager* battleManager) {
    BATTLE_MANAGER = battleManager;
    BuffInstanceKey = (battleManager ? battleManager->Streams.Game : engine::Random::Game()).NewGuid();
    Stack = 0;
    OnInit();
}

std::string BuffBase::GetName() { return Local::GetBuffLocal(buffKey, false); }
std::string BuffBase::GetInfo() { return Local::GetBuffLocal(buffKey, true); }

void BuffBase::RemoveSelf() {
    WaitDestory = true;
    DropListeners();
    engine::Destroy(gameObject(), 0.1f);
}

bool BuffBase::CheckAndRemoveStack(int stack) {
    Stack -= stack;
    if (Stack < 0) Stack = 0;
    return Stack == 0;
}

void BuffBase::Fields(engine::FieldVisitor& v) { v("buffKey", buffKey); }
