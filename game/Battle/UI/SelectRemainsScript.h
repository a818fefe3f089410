#pragma once
// The desktop edition's relic offer: the mobile offer's pool, deal, re-deal and bags, but a single
// click on a card takes it (no confirmation), keys B, R, D and S open the bags, re-deal and skip,
// and the taken relic's icon flies to its place on the HUD.
#include "Battle/UI/MobileSelectRemainsScript.h"

class SelectRemainsScript : public MobileSelectRemainsScript {
public:
    static constexpr float kFlightDelay = 0.5f;
    static constexpr float kFlightSeconds = 0.4f;

    void Update() override;
    void selectedRemains(Card* info) override;
    // Character relics kept out of the pool are never offered on the desktop.
    int buildPool() override;

private:
    engine::Routine pickRoutine(engine::Ref<Card> chosen);
};
