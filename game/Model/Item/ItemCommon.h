#pragma once
// Pieces every item base shares: the instance key drawn from the battle's game stream, and the
// 0.3 s out-back growth that shows an item.
#include <string>

class BattleServices;
namespace engine {
class GameObject;
}

namespace ItemCommon {
// A new GUID text from the battle's game stream (the game's stream outside a battle).
std::string NewInstanceKey(BattleServices* battleManager);
// Grows the object's scale to 1 in 0.3 s with an out-back curve.
void ShowGrow(engine::GameObject* obj);
}  // namespace ItemCommon
