/*
 * Answers from the keys held at the moment of the call, keeping no state.
 */
#include "Battle/Manager/BattleInput.h"

#include "engine/input/Input.h"

namespace BattleInput {
bool DebugPanelChord() {
    return engine::Input::GetKey(engine::KeyCode::LeftControl) && engine::Input::GetKey(engine::KeyCode::F10);
}
}  // namespace BattleInput
