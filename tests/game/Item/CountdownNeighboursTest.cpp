/*
 * Checks a magazine bullet's countdown from two sides: which slots a relative-target rule picks,
 * and what one RunCountDown step does to the counter on the bullet's template. The fixture brings
 * a battle to the operate state, and the tests then load their own magazines and call the bullets
 * directly. What a bullet did is read back from BattleTrace, which is shared, so it has to be
 * cleared before the step under test.
 */
#include <gtest/gtest.h>

#include <map>

#include "Model/Enchant/EnchantBase.h"
#include "support/BattleFixture.h"
#include "support/content/TestWeapons.h"

namespace {
class CountdownNeighboursTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        StartBattle();
        ASSERT_TRUE(RunToOperate());
    }
};

// Gives the magazine indices in the order of the input, so comparing two lists checks the order of
// the targets too.
std::vector<int> Slots(const std::vector<BulletBase*>& bullets) {
    std::vector<int> out;
    for (auto* b : bullets) out.push_back(b->MagazineIndex);
    return out;
}

TEST_F(CountdownNeighboursTest, EveryRuleFindsItsSlotsAtBothEndsAndPastEmptiedOrLeavingNeighbours) {
    using R = BulletRelativeEnum;
    using W = BulletRemoveType;
    struct Case {
        const char* name;
        int slot;
        R rule;
        std::vector<int> emptied;
        std::map<int, W> marked;
        std::vector<int> targets;
    };
    // Twelve slots form two rows of six, 0 to 5 and 6 to 11, and left and right do not cross
    // between them: slot 6 has no left neighbour. The single rule does not look past an emptied
    // slot, while the multi rule does. Bullets marked AtInstance or All are left out; one marked
    // AtTemplate still counts.
    const std::vector<Case> cases = {
        {"single left at a row's left end", 6, R::SingleLeft, {}, {}, {}},
        {"single left past an emptied slot", 3, R::SingleLeft, {2}, {}, {}},
        {"multi left at the left end", 0, R::MultiLeft, {}, {}, {}},
        {"multi left at the right end", 11, R::MultiLeft, {}, {}, {6, 7, 8, 9, 10}},
        {"single right at a row's right end", 5, R::SingleRight, {}, {}, {}},
        {"multi right stays in its row", 3, R::MultiRight, {}, {}, {4, 5}},
        {"multi right skips an emptied slot and goes on", 7, R::MultiRight, {8}, {}, {9, 10, 11}},
        {"same row holds the bullet itself", 2, R::SameRow, {}, {}, {0, 1, 2, 3, 4, 5}},
        {"all but the emptied and the leaving instances", 8, R::All, {4}, {{9, W::AtInstance}, {10, W::AtTemplate}, {1, W::All}},
         {0, 2, 3, 5, 6, 7, 8, 10, 11}},
        {"only itself", 7, R::OnlySelf, {}, {}, {7}},
        {"only itself, leaving", 7, R::OnlySelf, {}, {{7, W::AtInstance}}, {}},
        {"around the left end of the second row", 6, R::Around, {}, {}, {0, 1, 7}},
        {"around the left end of the first row", 0, R::Around, {}, {}, {1, 6, 7}},
        {"around the right end of the second row", 11, R::Around, {}, {}, {4, 5, 10}},
        {"around past emptied and leaving slots", 9, R::Around, {3}, {{8, W::All}}, {2, 4, 10}},
        {"none", 3, R::None, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto magazine = LoadMagazine(std::vector<std::string>(12, "TestCountdownBullet"));
        for (int e : c.emptied) player().Magazine[static_cast<size_t>(e)].reset();
        for (auto [slot, mark] : c.marked) magazine[static_cast<size_t>(slot)]->WaitRemove = mark;
        auto* self = dynamic_cast<TestWeaponBullet*>(magazine[static_cast<size_t>(c.slot)]);
        self->Target = c.rule;
        EXPECT_EQ(Slots(self->GetRelativeTarget()), c.targets);
    }
}

TEST_F(CountdownNeighboursTest, OneStepCountsDownOnTheTemplateAndActsAtMostOnce) {
    struct Case {
        const char* name;
        // One step takes 1 + extra off what is left: 2 - 3 is below zero, which acts once and
        // restarts at the full length of 2, and an extra of -1 cancels the step.
        int length, left, extra;
        bool zero;
        int leftAfter;
    };
    const Case cases[] = {
        {"counts down", 3, 3, 0, false, 2},
        {"reaches zero and starts again", 3, 1, 0, true, 3},
        {"an extra count past zero acts once", 2, 2, 2, true, 2},
        {"a negative extra holds the counter", 2, 2, -1, false, 2},
        {"a length of one acts every round", 1, 1, 0, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* b = LoadMagazine({"TestCountdownBullet"})[0];
        BulletBase* t = b->Template.get();
        t->CountDown = c.length;
        t->CurrentCountDown = c.left;
        BattleTrace().clear();
        // Starts as the opposite of the expected result, so the step has to write the flag in both
        // cases.
        bool zero = !c.zero;
        const float time = b->RunCountDown(zero, c.extra);
        EXPECT_EQ(zero, c.zero);
        EXPECT_EQ(t->CurrentCountDown, c.leftAfter);
        EXPECT_EQ(BattleTrace().size(), c.zero ? 1u : 0u);
        EXPECT_FLOAT_EQ(time, c.zero ? 0.4f : 0.f);
    }

    // A length of 3 acts in the third loaded round and three rounds later.
    auto* b = LoadMagazine({"TestCountdownBullet"})[0];
    b->Template->CountDown = b->Template->CurrentCountDown = 3;
    std::vector<bool> acted;
    for (int round = 0; round < 6; ++round) {
        bool zero = false;
        b->RunCountDown(zero, 0);
        acted.push_back(zero);
    }
    EXPECT_EQ(acted, (std::vector<bool>{false, false, true, false, false, true}));

    auto* plain = LoadMagazine({"TestPierceBullet"})[0];
    plain->ForceSetCountdown(5);
    // A bullet without a countdown keeps its -1, so forcing a value cannot give it one.
    EXPECT_EQ(plain->Template->CurrentCountDown, -1);
    b->ForceSetCountdown(5);
    EXPECT_EQ(b->Template->CurrentCountDown, 5);
}

TEST_F(CountdownNeighboursTest, AnEnchantsExtraRunFindsItsTargetsAfresh) {
    auto magazine = LoadMagazine({"TestCountdownBullet", "TestPierceBullet"});
    auto* b = dynamic_cast<TestWeaponBullet*>(magazine[0]);
    b->CountdownDeletesTargets = true;
    auto* e = b->AddTemplateEnchant(LoadTemplate<EnchantBase>("Enchant/TestEnchant"), 1);
    dynamic_cast<TestEnchant*>(e)->ExtraRuns = 1;
    // One round is left, so the next step acts, and the enchant's ExtraRuns adds a second run to
    // it.
    b->Template->CurrentCountDown = 1;
    BattleTrace().clear();
    bool zero = false;
    b->RunCountDown(zero, 0);
    // The first run marks its neighbour as leaving; the second no longer sees it.
    EXPECT_EQ(BattleTrace(), (std::vector<std::string>{"Countdown:TestCountdownBullet:1", "Countdown:TestCountdownBullet:"}));
}
}  // namespace
