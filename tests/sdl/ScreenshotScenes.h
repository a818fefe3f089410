#pragma once
// Screens the screenshot tests open in more than one place, set up as the game sets them up.
#include <string>
#include <vector>

class BattleManager;
class RemainsBase;
class SelectPlayerScript;
namespace engine {
class App;
}

// The run set-up of a first start, with the character shown, once it has faded in (null if never).
SelectPlayerScript* OpenRunSetUp(engine::App& app, const std::string& shown = "");
// The blacksmith's offer of the bullets of those templates ("Item/Bullet/Normal/FireBullet").
void OfferBullets(BattleManager& battle, const std::vector<std::string>& templates);
// The relic offer dealing those relics, with three delete charges for its re-deal.
void DealRelics(BattleManager& battle, const std::vector<RemainsBase*>& relics);
