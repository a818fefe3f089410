/*
 * Checks how the battle HUD shows delete charges, exchange energy and gained bullets as they
 * change. For the button tests StartHud builds just the buttons and text they need; a test then
 * changes a counter through the battle or drives an effect script directly, and lets game time
 * pass in measured slices. Short-lived effects are found by counting children: float-ups hang
 * under their own button, skill animations under the parent that both buttons share.
 */
#include <gtest/gtest.h>

#include <string>

#include "Battle/UI/CounterEffects.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "support/BattleFixture.h"

namespace {

// Looks at direct children only; a component on the parent itself or deeper down is not counted.
template <class T>
int CountUnder(engine::GameObject* parent) {
    int n = 0;
    for (engine::Transform* child : parent->transform()->children())
        if (child->gameObject()->GetComponent<T>()) ++n;
    return n;
}

// A HUD with the delete and exchange buttons side by side under one parent, as the battle's HUD has them.
class CountersTest : public BattleTest {
protected:
    BattleUIManager& hud() { return *BattleUIManager::Of(battle()); }
    engine::GameObject* buttons = nullptr;

    TracingBattleManager& StartHud(int deleteTimes = 0) {
        auto& bm = StartBattle({.deleteTimes = deleteTimes});
        engine::Time::SetTimeScale(1);  // waits below are in game seconds
        buttons = engine::CreateGameObject("Buttons");
        hud().btnDelete = engine::CreateGameObject("BtnDelete", buttons->transform())->AddComponent<engine::Button>();
        hud().btnDelete->transform()->setPosition({3, -2, 0});
        hud().DeleteTimesTxt = hud().btnDelete->gameObject()->AddComponent<engine::Text>();
        hud().DeleteTimesTxt->text = std::to_string(deleteTimes);
        hud().btnBulletExchange = engine::CreateGameObject("BtnExchange", buttons->transform())->AddComponent<engine::Button>();
        hud().deleteSkillEffectSprites = {"delete0", "delete1", "delete2", "delete3", "delete4"};
        return bm;
    }
    std::string shownCharges() { return hud().DeleteTimesTxt->text; }
};

TEST_F(CountersTest, EveryChangeOfTheDeleteChargesPulsesTheButtonAndRedrawsTheNumber) {
    struct Case {
        const char* name;
        int change;
        bool fromField;
        int floatUps, skillAnimations;
        double numberBy;  // seconds by which the new number shows; not before numberBy - 0.1
    };
    // From 5 charges the expected numbers are 4, 7 and 7. A gain brings one float-up and one skill
    // animation, while a loss only pulses the button.
    const Case cases[] = {
        {"spent", -1, false, 0, 0, 0.12},
        {"gained at the button", 2, false, 1, 1, 0.12},
        {"gained on the field: after the orb landed", 2, true, 1, 1, 1.45},
    };
    for (const Case& c : cases) {
        StartHud(5);
        engine::GameObject* source = engine::CreateGameObject("Tablet");
        source->transform()->setPosition({12, 1, 0});
        const engine::Vector3 scale = hud().btnDelete->transform()->localScale();
        // The second argument is the object the charges come from; with null there is no orb to
        // wait for and the pulse starts at the button.
        battle().AddDeleteTimes(c.change, c.fromField ? source : nullptr);
        const std::string expected = std::to_string(5 + c.change);
        EXPECT_EQ(CountUnder<AddDeleteEffectScript>(hud().btnDelete->gameObject()), c.floatUps) << c.name;
        if (c.fromField) {
            EXPECT_FALSE(hud().showingDeleteTimes) << c.name << ": the pulse waits for the orb";
        }
        // A condition that is never true turns RunUntil into a plain wait. In the field case it
        // lasts 1.35 s with the old 5 still showing; the next call allows 0.2 s more, so the
        // number must change by about 1.55 s.
        app().RunUntil([] { return false; }, c.numberBy - 0.1);
        EXPECT_EQ(shownCharges(), "5") << c.name << ": the number shows too early";
        EXPECT_TRUE(app().RunUntil([&] { return shownCharges() == expected; }, 0.2)) << c.name;
        EXPECT_EQ(CountUnder<DeleteSkillEffectScript>(buttons), c.skillAnimations) << c.name;
        // At the number's redraw the button stands at the top of its pulse, and then returns.
        EXPECT_NEAR(hud().btnDelete->transform()->localScale().x, 1.2f * scale.x, 1e-4) << c.name;
        app().RunUntil([&] { return !hud().showingDeleteTimes; }, 0.5);
        EXPECT_EQ(hud().btnDelete->transform()->localScale(), scale) << c.name;
        EndBattle();
    }
}

TEST_F(CountersTest, AChangeDuringAPulseStartsNoSecondPulseButTheNumberEndsRight) {
    StartHud(5);
    battle().AddDeleteTimes(1);
    // At 0.13 s the pulse has passed its top and drawn the 6 but still runs, so the next change
    // falls inside it. The 7 must then appear without a new pulse.
    app().RunUntil([] { return false; }, 0.13);
    EXPECT_EQ(shownCharges(), "6");  // read at the top of the first pulse
    battle().AddDeleteTimes(1);
    EXPECT_EQ(CountUnder<DeleteSkillEffectScript>(buttons), 1) << "no second skill animation";
    app().RunUntil([&] { return !hud().showingDeleteTimes; }, 0.5);
    EXPECT_EQ(hud().btnDelete->transform()->localScale(), (engine::Vector3{1, 1, 1}));
    EXPECT_EQ(shownCharges(), "7");
}

TEST_F(CountersTest, AnExchangeIndicatorStepsToHalfAndFullAndBack) {
    StartHud();
    auto* show = engine::CreateGameObject("Indicator")->AddComponent<BulletChangeShowScript>();
    // val0 is the half threshold and val1 the full one. Init shows 4 as empty, as it takes only
    // exactly 3 for half, while AddValue below shows half for the same 4.
    show->val0 = 3;
    show->val1 = 5;
    // At set-up only the half value itself shows half.
    for (const auto& [value, picture] : std::vector<std::pair<int, std::string>>{
             {0, show->icon0}, {3, show->icon05}, {4, show->icon0}, {5, show->icon1}, {6, show->icon1}}) {
        show->Init(value);
        EXPECT_EQ(show->render->sprite, picture) << value;
        EXPECT_FALSE(show->Gaining());
    }
    // Any value from val0 up counts as half when energy is added.
    show->Init(0);
    show->AddValue(4);
    EXPECT_EQ(show->render->sprite, show->icon05);
    EXPECT_TRUE(show->Gaining());

    // From empty to full in one call: one gain animation that ends after 0.9 s.
    show->Init(0);
    // 6 passes both thresholds, 3 and 5, in one step, so both flags are set but a single animation
    // runs. The checks at 0.85 s and 0.95 s enclose its end.
    show->AddValue(6);
    EXPECT_EQ(show->render->sprite, show->icon1);
    EXPECT_TRUE(show->check0 && show->check1);
    app().RunUntil([] { return false; }, 0.85);
    EXPECT_TRUE(show->Gaining());
    app().RunUntil([] { return false; }, 0.1);
    EXPECT_FALSE(show->Gaining());

    // From full to empty in one call: the full picture fades out once on the use image.
    show->UseValue(1);
    EXPECT_EQ(show->render->sprite, show->icon0);
    EXPECT_FALSE(show->check0 || show->check1);
    ASSERT_TRUE(show->useRender->gameObject()->activeSelf());
    EXPECT_EQ(show->useRender->sprite, show->icon1);
    app().RunUntil([] { return false; }, 0.6);
    EXPECT_FALSE(show->useRender->gameObject()->activeSelf());
    show->UseValue(0);  // nothing left to drop
    EXPECT_FALSE(show->useRender->gameObject()->activeSelf());
}

TEST_F(CountersTest, TheBattlesExchangeEnergyDrivesTheIndicatorsAndAFullGainStillShows) {
    auto& bm = StartHud();
    hud().RefreshBulletExchange();
    auto& shows = bm.battleExtraManager->bulletChangeShows;
    ASSERT_EQ(shows.size(), 3u);
    // Writes one letter for each indicator, F for full, H for half and - for empty, so the whole
    // row is compared at once.
    const auto pictures = [&] {
        std::string s;
        for (auto& view : shows) {
            auto* show = dynamic_cast<BulletChangeShowScript*>(view.get());
            s += show->render->sprite == show->icon1 ? 'F' : show->render->sprite == show->icon05 ? 'H' : '-';
        }
        return s;
    };
    engine::Button* exchange = hud().btnBulletExchange.get();
    EXPECT_EQ(pictures(), "---");
    // Three energy fill the first indicator and half of the second. One use costs a full
    // indicator, which turns FH- into H--, and a half alone does not keep the button usable.
    bm.AddBulletExchange(3);
    EXPECT_EQ(pictures(), "FH-");
    EXPECT_TRUE(exchange->interactable);
    bm.UseBulletExchange();
    EXPECT_EQ(pictures(), "H--");
    EXPECT_FALSE(exchange->interactable);
    bm.AddBulletExchange(9);
    EXPECT_EQ(pictures(), "FFF");

    // Full: the gain still floats up and plays the skill animation; nothing else changes.
    const int floatUps = CountUnder<AddExchangeEffectScript>(hud().btnBulletExchange->gameObject());
    const int skills = CountUnder<ExchangeSkillEffectScript>(buttons);
    EXPECT_FALSE(bm.AddBulletExchange(1));
    EXPECT_EQ(CountUnder<AddExchangeEffectScript>(hud().btnBulletExchange->gameObject()), floatUps + 1);
    EXPECT_EQ(CountUnder<ExchangeSkillEffectScript>(buttons), skills + 1);
    EXPECT_EQ(pictures(), "FFF");
    // The float-ups and skill animations go by themselves.
    app().RunUntil([] { return false; }, 1.2);
    EXPECT_EQ(CountUnder<AddExchangeEffectScript>(hud().btnBulletExchange->gameObject()), 0);
    EXPECT_EQ(CountUnder<ExchangeSkillEffectScript>(buttons), 0);
}

TEST_F(CountersTest, SkillAnimationsPlayTheirFramesOnceAndFallBackToTheTemplatesOwn) {
    StartHud();
    auto* onButton = engine::CreateGameObject("Start")->AddComponent<ShotSkillEffectScript>();
    onButton->Run();  // no frames yet: silent
    EXPECT_FALSE(onButton->running);
    onButton->Init({"a", "b", "c"});
    onButton->Run();
    ASSERT_TRUE(onButton->running);
    EXPECT_TRUE(onButton->render->isActiveAndEnabled());
    onButton->Run();  // during a run: nothing
    app().RunUntil([&] { return !onButton->running; }, 1);
    // The last frame stays in the sprite while the image is switched off, so both together mark a
    // finished run.
    EXPECT_EQ(onButton->render->sprite, "c");
    EXPECT_FALSE(onButton->render->isActiveAndEnabled());

    int finished = 0;
    auto* perUse = engine::CreateGameObject("DeleteSkill")->AddComponent<DeleteSkillEffectScript>();
    perUse->sprites = {"own0", "own1"};
    // An empty list makes the script play its own frames. The callback must come once, and the
    // object then goes by itself, which is why a Ref watches it.
    perUse->Init({}, [&finished] { ++finished; });
    EXPECT_EQ(perUse->showSprites, perUse->sprites);
    engine::Ref<DeleteSkillEffectScript> gone(perUse);
    app().RunUntil([&] { return !gone; }, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(gone);
}

class GainedBulletTest : public ShippedBattleTest {};

TEST_F(GainedBulletTest, GainedBulletsFlyIntoTheBagWhichPulsesOnceForGainsCloseTogether) {
    StartBattle();
    engine::Time::SetTimeScale(1);
    BattleUIManager& hud = *BattleUIManager::Of(battle());
    hud.btnBulletBag = engine::CreateGameObject("BtnBulletBag");
    hud.btnBulletBag->transform()->setPosition({-6, -3, 0});
    BulletBase* bullet = LoadPool({"TestBullet"}).front();
    int pulses = 0;
    bool was = false;
    // Counts a pulse only when the flag turns on, by comparing it with the value of the previous
    // check. Returning false keeps RunUntil going for its whole time.
    const auto count = [&] {
        if (hud.bulletBagShowingAnim && !was) ++pulses;
        was = hud.bulletBagShowingAnim;
        return false;
    };
    hud.ShowAddBullet(bullet);
    app().RunUntil(count, 0.05);
    // This bullet starts 0.05 s after the first and shares its pulse. The third starts 2.5 s
    // later, when the button is at rest, and gets a pulse of its own.
    hud.ShowAddBullet(bullet);
    app().RunUntil(count, 2.5);
    EXPECT_EQ(pulses, 1);
    EXPECT_EQ(hud.btnBulletBag->transform()->localScale(), (engine::Vector3{1, 1, 1}));
    hud.ShowAddBullet(bullet);
    app().RunUntil(count, 2.5);
    EXPECT_EQ(pulses, 2);
}

}  // namespace
