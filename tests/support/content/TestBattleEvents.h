#pragma once
// Stand-ins for the battle event cards that come with the random events and the omens, as far as
// the battle event dialog tells them apart: the omen card, which must be taken and takes a second
// to appear, and the random event card. Each is registered under its card's class name only while
// the real class is not there.
#include "Model/Battle/BattleEventBase.h"
#include "engine/resources/Resources.h"

class TestEventCard : public BattleEventBase {
public:
    float ShowSeconds = 0.5f;
    int Clicks = 0;
    float OnShow() override { return ShowSeconds; }
    void OnEnter() override {}
    void OnExit() override {}
    float OnClick() override {
        if (!CanOperate) return 0;
        ++Clicks;
        return 1;
    }
    std::string GetInfo(BattleServices*) override { return ""; }
    float OnDestroySelf(bool) override { return 0.5f; }
};

class TestOmenCard : public TestEventCard {
public:
    TestOmenCard() { ShowSeconds = 1; }
};

class TestRandomEventCard : public TestEventCard {};

// Registers the two stand-ins (where their names are free) and answers a template of each.
TestOmenCard* TestOmenCardTemplate();
TestRandomEventCard* TestRandomEventCardTemplate();
