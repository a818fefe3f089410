#pragma once
// What the pilot that plays well decides, kept apart from its clicking so each rule can be tried
// on a situation of its own. The rules read the state a person sees on the screen and answer an
// index (-1: nothing worth doing).
#include <string>
#include <vector>

#include "Common/Enums.h"

namespace PilotRules {

// A bullet as the pilot weighs it: on an offered card, in the pool or in a magazine slot.
struct BulletValue {
    ItemQualityEnum quality = ItemQualityEnum::Normal;
    int damage = 0;
    int enchants = 0;
    bool merges = false;  // an offered card that would merge with the copies held
    bool empty = false;   // a magazine slot with no bullet
};

// Better first: quality, then (once the magazine is full, when a merge frees slots) a merge, then
// damage, then enchants.
bool Better(const BulletValue& a, const BulletValue& b, bool magazineFull);

// The card to take from a bullet offer: the best one; -1 for no card.
int BestOffer(const std::vector<BulletValue>& cards, int poolSize);

// Whether to call the blacksmith now: while the pool cannot fill the magazine every offer counts,
// so any offer (10 energy) is taken; after that the pilot saves up to the cap of the blacksmith's
// level, where the best offer of that level is bought and no further energy could be kept.
bool CallBlacksmith(int energy, int blacksmithLevel, int poolSize);

// The magazine slot whose bullet a delete charge removes: only while the pool holds more bullets
// than the magazine takes (the weakest then keeps better ones out), the weakest loaded bullet.
int SlotToDelete(const std::vector<BulletValue>& magazine, int poolSize, int deleteCharges);

// The slot an item's pick goes to: the strongest loaded bullet; -1 for none.
int StrongestSlot(const std::vector<BulletValue>& magazine);

// The two slots to swap with exchange energy that the next wave's gain would spill over the cap:
// the strongest bullet moves to the first slot, so it strikes while the front enemy is whole and
// less of it is lost on a kill. Both -1 when nothing is worth it.
struct Swap {
    int one = -1, other = -1;
};
Swap SlotsToExchange(const std::vector<BulletValue>& magazine, int exchangeEnergy, int exchangeCost, int exchangeCap,
                     int waveGain);

// The relic to take from an offer: the highest quality, the first of equals; -1 for none.
int BestRelic(const std::vector<ItemQualityEnum>& relics);

// The battle event card to pick, by the card's class: the chest (a full heal, exchange energy and
// a rare bullet), then the tea rest when hurt below half, then the blacksmith, then the tea rest.
// -1 when no card is one the pilot knows: it skips such a dialog.
int BestEventCard(const std::vector<std::string>& cardClasses, float hpShare);

}  // namespace PilotRules
