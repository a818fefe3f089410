/*
 * Moves a figure along a list of points indexed by wave: it is placed on the first at init,
 * tweened at a wave's action, and set down directly when data loads.
 */
#include "Life/HugeUnitScripts.h"

#include "Model/Battle/BattleServices.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tween.h"

// A template without a figure of its own moves the unit itself.
engine::GameObject* BigEyeScript::figure() { return Show ? Show.get() : gameObject(); }

void BigEyeScript::OnInit() {
    if (!PosList.empty()) figure()->transform()->setPosition(PosList.front());
}

void BigEyeScript::OnAction(int currentWave) {
    // With three points, waves 0 to 2 move the figure; from wave 3 on it stays where it is.
    if (currentWave < 0 || currentWave >= static_cast<int>(PosList.size())) return;
    engine::Tween::Move(figure()->transform(), PosList[static_cast<size_t>(currentWave)], moveTime);
}

void BigEyeScript::OnLoadData() {
    const int wave = BATTLE_MANAGER ? BATTLE_MANAGER->CurrentWave() : 0;
    if (wave < 0 || wave >= static_cast<int>(PosList.size())) return;
    figure()->transform()->setPosition(PosList[static_cast<size_t>(wave)]);
}

void BigEyeScript::Fields(engine::FieldVisitor& v) {
    HugeUnitBase::Fields(v);
    v("Show", Show);
    v("PosList", PosList);
    v("moveTime", moveTime);
}

ENGINE_REGISTER_COMPONENT(BigEyeScript);
