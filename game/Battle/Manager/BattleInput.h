#pragma once
// The battle's key queries, kept in one place until the input module lands.
#include <functional>

namespace BattleInput {
// LeftControl held together with F10: the debug panel's key chord.
bool DebugPanelChord();
// Tests (and the input module's arrival) replace the query; an empty function restores the default.
void SetDebugPanelChordQuery(std::function<bool()> query);
}  // namespace BattleInput
