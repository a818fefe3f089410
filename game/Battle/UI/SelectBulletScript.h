#pragma once
// The desktop edition's bullet offer: the mobile offer's deals, re-deals, bans and merges, but a
// click on a card (or its number key) takes it at once, hovering a card shows the relics that act
// on its element, and keys B, R, D and S open the bags, re-deal and skip.
#include "Battle/UI/MobileSelectBulletScript.h"

class SelectBulletScript : public MobileSelectBulletScript {
public:
    void Update() override;
    void selectedBullet(MobileBulletInfoScript* card, bool selected) override;
    void enterBullet(MobileBulletInfoScript* card, bool isEnter);

protected:
    float dealSettleSeconds() const override { return 0.2f; }
    int hintCard() const override { return static_cast<int>(InfoList.size()) - 1; }
    void cardMade(MobileBulletInfoScript* card) override;
};
