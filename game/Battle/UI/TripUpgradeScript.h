#pragma once
// The desktop edition's enchant choice after a triple merge: the mobile choice, but keys 1 and 2
// take the left and right card, B and R open the bags, D re-deals and S skips; a bullet without a
// countdown is never first offered an enchant that delays its fire.
#include "Battle/UI/MobileTripUpgradeScript.h"

class TripUpgradeScript : public MobileTripUpgradeScript {
public:
    void Update() override;

protected:
    void firstDeal(EnchantBase* (&offers)[2], BulletBase* bullet, const std::vector<EnchantBase*>& eligible) override;
    int cardKey(int place) const override { return place; }
};
