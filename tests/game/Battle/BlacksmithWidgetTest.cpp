/*
 * Drives the blacksmith gauge, its hover readout and its energy orbs in a running battle. Most
 * tests set the level and stored energy directly, have the HUD rebuild the gauge, then act through
 * pointer events, orb drops, pickups, blacksmith calls or round countdowns. The stored energy sits
 * in the extra manager and the orbs in the HUD's list, so a pickup shows up as one orb fewer at
 * once and one energy more only on arrival. Each test starts a battle first, because the helpers
 * reach everything through it.
 */
#include <gtest/gtest.h>

#include <string>

#include "Battle/UI/BlacksmithScript.h"
#include "Battle/UI/MobileSelectBulletScript.h"
#include "Battle/UI/CounterEffects.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/services/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "support/BattleFixture.h"

namespace {

// On the shipped templates: the button's gauges, its tooltips' keywords and the orb.
class BlacksmithWidgetTest : public ShippedBattleTest {
protected:
    // The three accessors dereference without a check, so they may only be used between
    // StartBattle and EndBattle.
    BattleUIManager& hud() { return *BattleUIManager::Of(battle()); }
    BattleExtraManager& extras() { return *battle().battleExtraManager; }
    BlacksmithScript& smith() { return *hud().blacksmithController; }

    // Writes both values straight into the manager, with no cap applied, so a caller must keep the
    // energy within what the level allows. InitBlacksmith comes after the writes because the gauge
    // is built from them.
    void SetSmith(int level, int energy) {
        extras().BlacksmithLevel = level;
        extras().CurrentBlacksmith = energy;
        hud().InitBlacksmith();
        engine::Time::SetTimeScale(1);  // waits below are in game seconds
    }
    // A bar fills by its vertical scale, from 0 to 1. A missing bar gives -1, which keeps it
    // distinct from an empty one and matches the -1 entries of the case table.
    static float Fill(const engine::Ref<engine::Image>& bar) { return bar ? bar->transform()->localScale().y : -1; }
    int orbs() { return static_cast<int>(hud().BlacksmithOrbs().size()); }
    // Drops n orbs from the far side of the lane and lets them fly in.
    void DropAndLand(int n) {
        // This overload creates orbs that still have to fly; the one without arguments adds a
        // single energy immediately.
        battle().AddBlacksmithEnergy(n, engine::Vector3{14, 2, 0});
        // The condition is never true, so the call just lets 1.8 seconds pass, enough for the
        // flights to end.
        app().RunUntil([] { return false; }, 1.8);
    }
};

// Walks the gauge through its three levels, checking the bars, picture set, colour and cost text
// at rest, then under the pointer, then at rest again.
TEST_F(BlacksmithWidgetTest, TheGaugeFillsItsBarsAndTheHoverShowsTheCostAtEachLevel) {
    const engine::Color white{1, 1, 1, 1};
    struct Case {
        int level, energy;
        float bar1, bar2, bar3;  // -1: the gauge has no such bar
        const char* idle;        // which picture set: none, normal, rare, epic
        int colour;              // 0 white, 2 lv2Color, 3 lv3Color
        const char* cost;
    };
    // The bars split the energy at 10, 30 and 60. With 12 at level 2 the first bar is full and the
    // second holds 2 of its 20, so 0.1; with 45 at level 3 the third holds 15 of 30, so 0.5. The
    // cost shown is the highest threshold reached, hence 12-10 and 45-30, and below 10 it is a red
    // 10.
    const Case cases[] = {
        {1, 0, 0, -1, -1, "none", 0, "0-<color=red>10</color>"},
        {1, 5, 0.5f, -1, -1, "none", 0, "5-<color=red>10</color>"},
        {1, 10, 1, -1, -1, "normal", 0, "10-10"},
        {2, 10, 1, 0, -1, "normal", 0, "10-10"},
        {2, 12, 1, 0.1f, -1, "normal", 0, "12-10"},
        {2, 30, 1, 1, -1, "rare", 2, "30-30"},
        {3, 45, 1, 1, 0.5f, "rare", 2, "45-30"},
        {3, 60, 1, 1, 1, "epic", 3, "60-60"},
    };
    for (const Case& c : cases) {
        // A run whose blacksmith stands at the case's level: the gauge is built for that level.
        StartBattle({.blacksmithLevel = c.level, .blacksmithEnergy = c.energy});
        SetSmith(c.level, c.energy);
        // Every check carries this label, since a failure in the loop would otherwise not tell
        // which case it belongs to.
        const std::string at = "level " + std::to_string(c.level) + ", energy " + std::to_string(c.energy);
        EXPECT_EQ(smith().progressLv1->activeSelf(), c.level == 1) << at;
        EXPECT_EQ(smith().progressLv2->activeSelf(), c.level == 2) << at;
        EXPECT_EQ(smith().progressLv3->activeSelf(), c.level == 3) << at;
        EXPECT_NEAR(Fill(smith().bar1), c.bar1, 1e-5) << at;
        EXPECT_NEAR(Fill(smith().bar2), c.bar2, 1e-5) << at;
        EXPECT_NEAR(Fill(smith().bar3), c.bar3, 1e-5) << at;
        const std::string idle = std::string(c.idle) == "none"     ? smith().noneIdleSprite
                                 : std::string(c.idle) == "normal" ? smith().normalIdle
                                 : std::string(c.idle) == "rare"   ? smith().rareIdle
                                                                   : smith().epicIdle;
        // The resting picture is checked before the pointer enters, because hovering swaps the
        // same sprite field.
        EXPECT_EQ(smith().render->sprite, idle) << at;
        const engine::Color colour = c.colour == 3 ? smith().lv3Color : c.colour == 2 ? smith().lv2Color : white;
        EXPECT_EQ(smith().bar1->color, colour) << at;

        engine::PointerEventData e;
        smith().OnPointerEnter(e);
        EXPECT_TRUE(smith().showNum->activeSelf()) << at;
        EXPECT_EQ(smith().numText->text, c.cost) << at;
        EXPECT_EQ(smith().render->sprite, smith().enterSprite) << at;
        smith().OnPointerExit(e);
        EXPECT_FALSE(smith().showNum->activeSelf()) << at;
        EXPECT_EQ(smith().render->sprite, idle) << at;
        // Ends the run so that the next case can start its own with another blacksmith level.
        EndBattle();
    }
}

// Starts one short of the threshold, so a single arrival at level 2 takes 29 to 30 and sets off
// the change of picture, colour and effect.
TEST_F(BlacksmithWidgetTest, PassingAThresholdPlaysItsUpEffectThenItsRunLoop) {
    StartBattle();
    SetSmith(2, 29);
    // At 29 only the threshold of 10 is behind, so the effect stands at 1. Nothing plays yet,
    // because setting the gauge up does not count as passing a threshold.
    EXPECT_EQ(smith().barEffect->lv, 1);
    EXPECT_EQ(smith().barEffect->Playing(), nullptr);
    // The result tells whether the energy was taken: true here from 29 to 30, false at the end of
    // the test when the gauge is full.
    ASSERT_TRUE(battle().AddBlacksmithEnergy());  // the orb's arrival
    EXPECT_EQ(smith().render->sprite, smith().rareIdle);
    EXPECT_EQ(smith().bar2->color, smith().lv2Color);
    EXPECT_EQ(smith().barEffect->Playing(), smith().barEffect->lv2Up.get());
    int floatUps = 0;
    for (engine::Transform* child : smith().transform()->children())
        if (child->gameObject()->GetComponent<AddSmithEffectScript>()) ++floatUps;
    EXPECT_EQ(floatUps, 1) << "the +1 floats up over the button";
    // After 0.55 seconds the one-shot up effect has given way to the loop.
    app().RunUntil([] { return false; }, 0.55);
    EXPECT_EQ(smith().barEffect->Playing(), smith().barEffect->lv2Run.get());
    EXPECT_FALSE(battle().AddBlacksmithEnergy()) << "30 is the cap of level 2";
}

// No exit event is sent, so the pointer counts as over the button throughout. Enabling must
// therefore bring back the hover picture and not the idle one.
TEST_F(BlacksmithWidgetTest, DisablingUnderThePointerShowsTheDisabledPictureAndEnablingTheHoverOne) {
    StartBattle();
    SetSmith(1, 10);
    engine::PointerEventData e;
    smith().OnPointerEnter(e);
    hud().DisableBlacksmith(true);
    EXPECT_EQ(smith().render->sprite, smith().disableSprite);
    EXPECT_FALSE(smith().btn->interactable);
    hud().RefreshBlacksmith();
    EXPECT_EQ(smith().render->sprite, smith().disableSprite) << "a refresh keeps the disabled picture";
    hud().DisableBlacksmith(false);
    EXPECT_EQ(smith().render->sprite, smith().normalEnter);
    EXPECT_TRUE(smith().btn->interactable);
}

// Seven stored plus five orbs would make 12, but level 1 holds 10: three orbs are absorbed and two
// stay on the ground for the pickups that follow.
TEST_F(BlacksmithWidgetTest, OrbsFillTheEnergyAndWaitOnTheGroundWhenItIsFull) {
    StartBattle();
    SetSmith(1, 7);
    DropAndLand(5);
    EXPECT_EQ(extras().CurrentBlacksmith, 10);
    ASSERT_EQ(orbs(), 2) << "the orbs past the cap wait";
    for (engine::GameObject* orb : hud().BlacksmithOrbs()) {
        EXPECT_TRUE(orb->GetComponent<BlacksmithEnergyScript>()->OnGround);
        EXPECT_FLOAT_EQ(orb->transform()->position().y, BlacksmithEnergyScript::kGroundY);
        EXPECT_NEAR(orb->transform()->position().x, hero().transform()->position().x, 1.5f);
    }

    // A pickup sends the oldest orb; it arrives in the seconds returned and brings one energy.
    extras().CurrentBlacksmith = 3;
    engine::GameObject* oldest = hud().BlacksmithOrbs().front();
    const float t = hud().PickupBlacksmithEnergy();
    EXPECT_GE(t, 0.15f);
    EXPECT_LE(t, 0.8f);
    // A picked orb leaves the list at pickup, not at arrival, so the list's front is already the
    // next orb. Two were waiting, so there is still a front to read.
    EXPECT_NE(hud().BlacksmithOrbs().front(), oldest);
    // Stops 0.05 seconds before the promised arrival to show that the energy has not come early;
    // the next wait of 0.1 seconds spans the arrival itself.
    app().RunUntil([] { return false; }, t - 0.05);
    EXPECT_EQ(extras().CurrentBlacksmith, 3);
    EXPECT_TRUE(app().RunUntil([&] { return extras().CurrentBlacksmith == 4; }, 0.1));
    EXPECT_EQ(orbs(), 1);

    // Picked up after the energy filled meanwhile, the orb still arrives and is lost.
    extras().CurrentBlacksmith = 10;
    const float last = hud().PickupBlacksmithEnergy();
    ASSERT_GT(last, 0);
    app().RunUntil([] { return false; }, last + 0.1);
    EXPECT_EQ(extras().CurrentBlacksmith, 10);
    EXPECT_EQ(orbs(), 0);
    EXPECT_EQ(hud().PickupBlacksmithEnergy(), -1) << "no orb waits";
}

// Checks the collection that follows a blacksmith call, first with room for every waiting orb and
// then with room for only some.
TEST_F(BlacksmithWidgetTest, AfterABlacksmithCallTheWaitingOrbsAreCollectedAsFarAsThereIsRoom) {
    StartBattle();
    ASSERT_TRUE(RunToOperate());
    SetSmith(1, 10);
    DropAndLand(3);
    ASSERT_EQ(orbs(), 3);
    // A call spends 10, leaving room for all three; the offer is skipped once dealt.
    battle().ActiveBlacksmith();
    // The energy is spent as soon as the call is made, before the offer is answered.
    EXPECT_EQ(extras().CurrentBlacksmith, 0);
    auto& ui = hud();
    ASSERT_TRUE(ui.mobileCurrentSelectDialog);
    app().RunFrames(40);  // the deal settles
    if (ui.ShownLearnSub >= 0) ui.CloseLearnSub();
    ui.mobileCurrentSelectDialog->skipData();
    EXPECT_TRUE(battle().runningDialogWithBag) << "the lock holds until the orbs are in";
    EXPECT_TRUE(app().RunUntil([&] { return !battle().runningDialogWithBag; }, 1));
    EXPECT_EQ(extras().CurrentBlacksmith, 3);
    EXPECT_EQ(orbs(), 0);

    // Room for two of three: the third keeps waiting.
    extras().CurrentBlacksmith = 10;
    // The gauge must be full while the orbs land, or they would be absorbed at once. Lowering it
    // to 8 afterwards makes room for exactly two.
    DropAndLand(3);
    extras().CurrentBlacksmith = 8;
    // Finishing a call directly, with nothing chosen, runs the same collection without opening an
    // offer.
    battle().finishSingleBlacksmith(nullptr, {});
    app().RunUntil([] { return false; }, 1);
    EXPECT_EQ(extras().CurrentBlacksmith, 10);
    EXPECT_EQ(orbs(), 1);
}

// Each round start takes one from an orb's count: the second orb is at 2 after the first pass,
// dims to 0.4 alpha on the next and is gone on the third.
TEST_F(BlacksmithWidgetTest, AWaitingOrbDimsAfterTwoRoundStartsAndGoesAtTheThird) {
    StartBattle();
    SetSmith(1, 10);
    DropAndLand(2);
    ASSERT_EQ(orbs(), 2);
    // These references turn false once their object is destroyed, so they can be tested at the
    // end, where a plain pointer would dangle.
    engine::Ref<BlacksmithEnergyScript> first(hud().BlacksmithOrbs()[0]->GetComponent<BlacksmithEnergyScript>());
    engine::Ref<BlacksmithEnergyScript> second(hud().BlacksmithOrbs()[1]->GetComponent<BlacksmithEnergyScript>());
    first->cd = 1;  // the first leaves in the pass; the one after it still counts once
    hud().BlacksmithEnergyCountdown();
    EXPECT_EQ(second->cd, 2);
    EXPECT_EQ(orbs(), 1);
    hud().BlacksmithEnergyCountdown();
    EXPECT_FLOAT_EQ(second->render->color.a, 0.4f);
    hud().BlacksmithEnergyCountdown();
    app().RunFrames(1);
    EXPECT_FALSE(second);
    EXPECT_FALSE(first);
}

// The orb is listed from the moment it drops, so it can be picked up in mid-flight. Its landing
// and its pickup must not both pay: the energy ends at 1, not 2.
TEST_F(BlacksmithWidgetTest, AnOrbPickedUpOnItsWayBringsItsEnergyOnce) {
    StartBattle();
    SetSmith(1, 0);
    battle().AddBlacksmithEnergy(1, engine::Vector3{14, 2, 0});
    ASSERT_EQ(orbs(), 1);
    const float t = hud().PickupBlacksmithEnergy();
    ASSERT_GT(t, 0);
    app().RunUntil([] { return false; }, 2);
    EXPECT_EQ(extras().CurrentBlacksmith, 1);
}

TEST_F(BlacksmithWidgetTest, OrbsDrawOnlyFromTheCosmeticStream) {
    StartBattle();
    SetSmith(1, 9);
    // The snapshots are copies, taken before anything is drawn. If a stream and its copy then give
    // the same next number, nothing was drawn from that stream in between.
    const engine::Random game = battle().Streams.Game;
    const engine::Random shared = engine::Random::Game();
    const engine::Random cosmetic = battle().Streams.Cosmetic;
    battle().AddBlacksmithEnergy(3, engine::Vector3{14, 2, 0});
    battle().AddDeleteTimes(1, battle().CurrentPlayer()->gameObject());
    hud().PickupBlacksmithEnergy();
    // Drawing a number advances a stream, so the comparison needs copies that are not const.
    engine::Random g = game, s = shared, c = cosmetic;
    EXPECT_EQ(battle().Streams.Game.NextU64(), g.NextU64());
    EXPECT_EQ(engine::Random::Game().NextU64(), s.NextU64());
    EXPECT_NE(battle().Streams.Cosmetic.NextU64(), c.NextU64()) << "the looks did draw";
}

}  // namespace
