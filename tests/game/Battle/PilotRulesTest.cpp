/*
 * Checks the decision rules of PilotRules, which take plain values and answer an index, a yes or
 * no, or a pair of slots, so no battle has to run. Each test walks a table of named cases, and a
 * failure prints the case or its inputs. The answers are positions in the list handed in, with -1
 * where nothing is to be picked.
 */
#include <gtest/gtest.h>

#include "Battle/Headless/PilotRules.h"

namespace {
using PilotRules::BulletValue;
using Q = ItemQualityEnum;

BulletValue B(Q quality, int damage, bool merges = false) { return {.quality = quality, .damage = damage, .merges = merges}; }
// A missing card or an unloaded slot. The rules pass over it, but it keeps its position: with one
// in front of a Normal bullet, the pick is index 1.
const BulletValue kEmpty{.empty = true};

TEST(PilotRulesTest, AnOfferIsWeighedByQualityThenByAMergeOnceTheMagazineIsFullThenByDamage) {
    struct Case {
        const char* name;
        std::vector<BulletValue> cards;
        int poolSize;
        int pick;
    };
    // The same two cards, 5 damage against a merging 3, give index 1 with a pool of 12 and index 0
    // with a pool of 5: a merge counts once the pool fills the magazine.
    const Case cases[] = {
        {"quality before damage", {B(Q::Normal, 10), B(Q::Rare, 2)}, 3, 1},
        {"damage among equals", {B(Q::Normal, 3), B(Q::Normal, 5), B(Q::Normal, 4)}, 3, 1},
        {"a merge frees slots of a full magazine", {B(Q::Normal, 5), B(Q::Normal, 3, true)}, 12, 1},
        {"a short pool wants bullets, not a merge", {B(Q::Normal, 5), B(Q::Normal, 3, true)}, 5, 0},
        {"quality still before a merge", {B(Q::Rare, 2), B(Q::Normal, 3, true)}, 12, 0},
        {"a missing card is passed over", {kEmpty, B(Q::Normal, 1)}, 3, 1},
        {"no card", {}, 3, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(PilotRules::BestOffer(c.cards, c.poolSize), c.pick) << c.name;
}

TEST(PilotRulesTest, TheBlacksmithIsCalledForEveryOfferUntilTheMagazineFillsThenAtTheLevelsCap) {
    struct Case {
        int energy, level, poolSize;
        bool call;
    };
    const Case cases[] = {
        {9, 2, 3, false},    // not even the cheapest offer
        {10, 2, 3, true},    // a short pool takes any offer
        {15, 2, 12, false},  // a full magazine saves up for the level-2 offer
        {30, 2, 12, true},   // at the cap nothing more could be kept
        {10, 1, 12, true},   // level 1 holds no more than 10
        {59, 3, 14, false},
        {60, 3, 14, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PilotRules::CallBlacksmith(c.energy, c.level, c.poolSize), c.call)
            << c.energy << " energy at level " << c.level << " with " << c.poolSize << " bullets";
}

TEST(PilotRulesTest, ADeleteTakesTheWeakestLoadedBulletOnlyWhenThePoolOverflowsTheMagazine) {
    // Slot 2 is the weakest, Normal with 2 damage, and slot 0 the strongest by quality. The empty
    // slot 3 must not pass for the weakest.
    const std::vector<BulletValue> magazine = {B(Q::Rare, 5), B(Q::Normal, 4), B(Q::Normal, 2), kEmpty, B(Q::Normal, 3)};
    struct Case {
        const char* name;
        std::vector<BulletValue> magazine;
        int poolSize, charges;
        int slot;
    };
    const Case cases[] = {
        {"the weakest of thirteen", magazine, 13, 1, 2},
        {"twelve fit the magazine", magazine, 12, 3, -1},
        {"no charge", magazine, 13, 0, -1},
        {"nothing loaded", {kEmpty, kEmpty}, 13, 1, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(PilotRules::SlotToDelete(c.magazine, c.poolSize, c.charges), c.slot) << c.name;
    // An item's pick goes the other way: to the strongest.
    EXPECT_EQ(PilotRules::StrongestSlot(magazine), 0);
    // With nothing loaded there is no strongest slot either.
    EXPECT_EQ(PilotRules::StrongestSlot({kEmpty}), -1);
}

TEST(PilotRulesTest, ExchangeEnergyTheNextWaveWouldSpillMovesTheStrongestBulletToTheFirstSlot) {
    // Slot 2 is the strongest although it has the least damage: Rare outranks Normal before damage
    // is compared.
    const std::vector<BulletValue> magazine = {B(Q::Normal, 2), B(Q::Normal, 4), B(Q::Rare, 1)};
    struct Case {
        const char* name;
        std::vector<BulletValue> magazine;
        int energy;
        int one, other;
    };
    const Case cases[] = {
        {"4 energy would spill over 6", magazine, 4, 0, 2},
        {"3 energy fits with the wave's 3", magazine, 3, -1, -1},
        {"the strongest already fires first", {B(Q::Rare, 1), B(Q::Normal, 4)}, 6, -1, -1},
        {"an empty first slot is not swapped", {kEmpty, B(Q::Normal, 4)}, 6, -1, -1},
    };
    for (const Case& c : cases) {
        // Against the 6 the energy may reach and the 3 the wave brings, 4 + 3 = 7 spills and the
        // swap is made, while 3 + 3 = 6 just fits and both slots stay -1.
        const PilotRules::Swap swap = PilotRules::SlotsToExchange(c.magazine, c.energy, 2, 6, 3);
        EXPECT_EQ(swap.one, c.one) << c.name;
        EXPECT_EQ(swap.other, c.other) << c.name;
    }
}

TEST(PilotRulesTest, TheBestRelicAndTheBestKnownEventCardAreTaken) {
    EXPECT_EQ(PilotRules::BestRelic({Q::Normal, Q::Epic, Q::Rare}), 1);
    // On a tie the first relic wins.
    EXPECT_EQ(PilotRules::BestRelic({Q::Rare, Q::Rare}), 0);
    EXPECT_EQ(PilotRules::BestRelic({}), -1);

    struct Case {
        const char* name;
        std::vector<std::string> cards;
        float hpShare;
        int pick;
    };
    // The first two rows hold the same cards and differ in the health share alone, so it is health
    // that turns the pick.
    const Case cases[] = {
        {"a hale character takes the blacksmith", {"TeaRestBattleEventScript", "BlacksmithBattleEventScript"}, 0.9f, 1},
        {"a hurt one rests", {"TeaRestBattleEventScript", "BlacksmithBattleEventScript"}, 0.3f, 0},
        {"the chest heals in full", {"BlacksmithBattleEventScript", "ChestEventScript"}, 0.3f, 1},
        {"an unknown card beside a known one", {"RandomBattleEventScript", "TeaRestBattleEventScript"}, 0.9f, 1},
        {"only unknown cards: the dialog is skipped", {"RandomBattleEventScript"}, 0.9f, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(PilotRules::BestEventCard(c.cards, c.hpShare), c.pick) << c.name;
}
}  // namespace
