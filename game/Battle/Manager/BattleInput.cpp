#include "Battle/Manager/BattleInput.h"

#include "engine/input/Input.h"

namespace {
std::function<bool()>& Query() {
    static std::function<bool()> q;
    return q;
}
}  // namespace

namespace BattleInput {
// LeftControl held with F10: a test may install its own query.
bool DebugPanelChord() {
    if (Query()) return Query()();
    return engine::Input::GetKey(engine::KeyCode::LeftControl) && engine::Input::GetKeyDown(engine::KeyCode::F10);
}
void SetDebugPanelChordQuery(std::function<bool()> query) { Query() = std::move(query); }
}  // namespace BattleInput
