#pragma once
// The battle's own key queries.

namespace BattleInput {
// LeftControl and F10 both held: the debug panel's key chord.
bool DebugPanelChord();
}  // namespace BattleInput
