#pragma once
// Screens the screenshot tests open in more than one place, set up as the game sets them up.
#include <string>
#include <vector>

class BattleManager;
class SelectPlayerScript;
namespace engine {
class App;
}

// The run set-up of a first start, with the character shown, once it has faded in (null if never).
SelectPlayerScript* OpenRunSetUp(engine::App& app, const std::string& shown = "");
// The blacksmith's offer of the bullets of those templates ("Item/Bullet/Normal/FireBullet").
void OfferBullets(BattleManager& battle, const std::vector<std::string>& templates);
// The relic offer dealing the three test relics (none is shipped yet) with their names and texts in
// English or Simplified Chinese and three delete charges for its re-deal, settled, its tip closed.
void DealTestRelics(engine::App& app, BattleManager& battle, bool simplifiedChinese);
