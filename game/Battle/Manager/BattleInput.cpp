#include "Battle/Manager/BattleInput.h"

namespace {
std::function<bool()>& Query() {
    static std::function<bool()> q;
    return q;
}
}  // namespace

namespace BattleInput {
// No keyboard yet: nothing is held.
bool DebugPanelChord() { return Query() ? Query()() : false; }
void SetDebugPanelChordQuery(std::function<bool()> query) { Query() = std::move(query); }
}  // namespace BattleInput
