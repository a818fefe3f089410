// The sub-managers' step entries as far as they exist; the ones still to be built hand their
// barrier names back so the machine walks whole rounds.
#include <algorithm>

#include "Battle/Manager/BattleManager.h"
#include "Battle/Manager/BattlePlayerManager.h"
#include "Battle/Manager/SubStepRelease.h"
#include "Battle/Manager/WorldChangeMaskScript.h"
#include "Model/Life/EnemyBase.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

void ReleaseSubStepNow(BattleManager* battle, const std::string& name) {
    if (battle) battle->FinishSubStep(name);
}

namespace {
engine::Routine releaseAtEndOfFrame(engine::Ref<BattleManager> battle, std::string name) {
    co_await engine::EndOfFrame();
    if (battle) battle->FinishSubStep(name);
}
}  // namespace

void ReleaseSubStepAtEndOfFrame(engine::Component* owner, BattleManager* battle, const std::string& name) {
    engine::StartRoutine(owner, releaseAtEndOfFrame(battle, name));
}


