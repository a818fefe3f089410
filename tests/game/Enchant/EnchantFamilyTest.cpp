/*
 * Arms a test bullet with enchants, lets it hit an enemy and compares everything that followed
 * with an expected Outcome. Armed puts the enchants on the pool template and then reloads, so the
 * instance in the magazine starts out with them. Hit takes that instance, strikes a new enemy,
 * runs a second of frames and collects landed attacks, traced effects and counter changes. Later
 * tests bypass Hit and call the hit, countdown or event entry points directly to isolate one rule.
 * All work on the fixture's battle, whose counters keep running, so results are taken as
 * differences or after clearing the record.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Enchant/Enchants.h"
#include "Model/Battle/BattleRecords.h"
#include "game/Enchant/EnglishShippedBattle.h"

namespace {

// Elements without a name here come out as their number, so an unexpected element still yields a
// distinct text and a mismatch instead of passing unnoticed.
std::string ElementName(ElementTypeEnum e) {
    switch (e) {
        case ElementTypeEnum::Fire: return "Fire";
        case ElementTypeEnum::Ice: return "Ice";
        case ElementTypeEnum::Physical: return "Physical";
        case ElementTypeEnum::None: return "None";
        default: return std::to_string(static_cast<int>(e));
    }
}

// What one bullet hit on a test enemy came to.
struct Outcome {
    std::vector<std::string> attacks;  // "<element> <damage>[ crit][ push+n]", in the order they landed
    int effects = 0;                   // hit actions of the bullet, repeats and splashes included
    int hitPoints = 0;                 // the instance's hit points after its reload
    int shield = 0, deleteCharges = 0, energy = 0, weight = 0;
    // Compares every field, so one an expected value leaves out must really be 0. A Booster row
    // therefore also asserts that no shield, charge, energy or weight appeared.
    bool operator==(const Outcome&) const = default;
};

// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it has to stay in
// the same namespace as Outcome. A new field needs adding here too, or a mismatch in it would
// print two equal looking values.
void PrintTo(const Outcome& o, std::ostream* os) {
    *os << "attacks {";
    for (const auto& a : o.attacks) *os << " \"" << a << "\"";
    *os << " } effects " << o.effects << " hp " << o.hitPoints << " shield " << o.shield << " delete "
        << o.deleteCharges << " energy " << o.energy << " weight " << o.weight;
}

class EnchantFamilyTest : public EnglishShippedBattleTest {
protected:
    void SetUp() override {
        EnglishShippedBattleTest::SetUp();
        // A fatal assertion leaves only the function it stands in, so the base SetUp can fail and
        // still return here. Going on would use a battle that may not be set up.
        if (HasFatalFailure()) return;
        // The handler writes to landed_ through this, so the event must not be raised once the
        // fixture is gone. Crit and push are appended only when present; a pushed fire hit reads
        // "Fire 7 push+3".
        battle().OnAfterAttack.AddDetached([this](ILife*, AttackModelPtr a, AttackResultModelPtr) {
            std::string s = ElementName(a->AttackType) + " " + std::to_string(a->Damage);
            if (a->IsCirt) s += " crit";
            if (a->ExtraHitBack > 0) s += " push+" + std::to_string(a->ExtraHitBack);
            landed_.push_back(s);
        });
    }

    EnchantBase* Prefab(const std::string& key) { return LoadTemplate<EnchantBase>("Enchant/" + key); }

    // A fresh pool template of the bullet carrying the enchants, reloaded into slot 0.
    BulletBase* Armed(const std::string& bullet, const std::vector<std::pair<std::string, int>>& enchants,
                      const std::function<void(std::vector<EnchantBase*>&)>& tune = {}) {
        // The order matters: enchants go on the template, tune adjusts them there, and only then
        // does the reload build the instance. Effects that act at reload, such as the extra hit
        // points of Pierce, would be missed if the magazine were loaded first.
        BulletBase* pooled = LoadPool({bullet})[0];
        std::vector<EnchantBase*> made;
        for (const auto& [key, stack] : enchants) made.push_back(pooled->AddTemplateEnchant(Prefab(key), stack));
        if (tune) tune(made);
        return LoadMagazine({bullet})[0];
    }

    // hits plain bullet hits of the armed instance on one enemy, then a second of game time.
    Outcome Hit(BulletBase* instance, int hits = 1) {
        Outcome o;
        // Hit points and weight are read before the first hit, since hits use hit points up.
        o.hitPoints = instance->Hp;
        o.weight = instance->Template->BulletTemplateWeight();
        TestEnemy* enemy = SpawnEnemy(1000, 10);
        // These counters run on from case to case, so only the change from here is reported.
        const int shield = player().Shield, charges = battle().battlePlayerManager->DeleteTimes,
                  energy = battle().battleEnemyManager->DroppedBlacksmithEnergy;
        landed_.clear();
        BattleTrace().clear();
        for (int i = 0; i < hits; ++i) battle().BulletHitEnemy(enemy, instance);
        app().RunFrames(60);
        o.attacks = landed_;
        // A starts-with test: rfind from position 0 can match only at the beginning of the line,
        // so other trace lines are not counted.
        for (const auto& line : BattleTrace())
            if (line.rfind("Effect:", 0) == 0) ++o.effects;
        o.shield = player().Shield - shield;
        o.deleteCharges = battle().battlePlayerManager->DeleteTimes - charges;
        o.energy = battle().battleEnemyManager->DroppedBlacksmithEnergy - energy;
        // Gone before the next story, so no later splash finds it.
        engine::Destroy(enemy->gameObject());
        app().RunFrames(1);
        return o;
    }

    std::vector<std::string> landed_;
};

// T has to be named by the caller, because a lambda does not deduce to a function pointer; one
// without captures then converts to it. The enchant to adjust must be the first one listed: for
// another type dynamic_cast gives null, and the setter would write through it.
template <class T>
std::function<void(std::vector<EnchantBase*>&)> SetOnFirst(void (*set)(T*)) {
    return [set](std::vector<EnchantBase*>& made) { set(dynamic_cast<T*>(made.front())); };
}

// Rows are independent: each loads a new pool template and hits a new enemy. The bullet's own
// attack is expected in every row, with the enchant's contribution beside it.
TEST_F(EnchantFamilyTest, EachEnchantActsOnAHitOfItsBullet) {
    // TestHitBullet: Fire, damage 7, one hit point. TestPierceBullet: no element, damage 5, two.
    struct Case {
        const char* name;
        const char* bullet;
        std::vector<std::pair<std::string, int>> enchants;
        Outcome expected;
        std::function<void(std::vector<EnchantBase*>&)> tune = {};
        int hits = 1;
    };
    // Some rows worked out. Booster: 7 + 3 = 10. Twin with Derive over two hits: the first runs
    // once plus 1 plus 2 repeats, the second once, 5 effects, yet only two attacks land. Pierce: 1
    // + 2 = 3 hit points. Slash takes a tenth of the damage per stack, so 1 on 5 is 0.5, raised to
    // 1, and 10 on 5 is 5. Booster also lifts the Slash hit: 1 + 2 = 3 beside 5 + 2 = 7. Luck and
    // Injection get a rate of 100 so that their rows do not hang on the default odds.
    const Case cases[] = {
        {"Booster adds its stack", "TestHitBullet", {{"Booster", 3}}, {.attacks = {"Fire 10"}, .effects = 1, .hitPoints = 1}},
        {"Critical of 10 always crits", "TestHitBullet", {{"Critical", 10}}, {.attacks = {"Fire 7 crit"}, .effects = 1, .hitPoints = 1}},
        {"Derive of 10 repeats the first hit twice", "TestHitBullet", {{"Derive", 10}}, {.attacks = {"Fire 7"}, .effects = 3, .hitPoints = 1}},
        {"Twin of 10 repeats the first hit once", "TestHitBullet", {{"Twin", 10}}, {.attacks = {"Fire 7"}, .effects = 2, .hitPoints = 1}},
        {"Twin and Derive repeat only the first hit of an instance", "TestPierceBullet", {{"Twin", 10}, {"Derive", 10}},
         {.attacks = {"None 5", "None 5"}, .effects = 5, .hitPoints = 2}, {}, 2},
        {"Impact lengthens a push", "TestHitBullet", {{"Impact", 3}}, {.attacks = {"Fire 7 push+3"}, .effects = 1, .hitPoints = 1}},
        {"Pierce of 10 adds two hit points at reload", "TestHitBullet", {{"Pierce", 10}}, {.attacks = {"Fire 7"}, .effects = 1, .hitPoints = 3}},
        {"TripUpgrade adds one hit point whatever its stack", "TestHitBullet", {{"TripUpgrade", 7}}, {.attacks = {"Fire 7"}, .effects = 1, .hitPoints = 2}},
        {"Stable shields the player by its stack", "TestHitBullet", {{"Stable", 4}}, {.attacks = {"Fire 7"}, .effects = 1, .hitPoints = 1, .shield = 4}},
        {"Luck gives a delete charge", "TestHitBullet", {{"Luck", 1}}, {.attacks = {"Fire 7"}, .effects = 1, .hitPoints = 1, .deleteCharges = 1},
         SetOnFirst<LuckEnchantScript>([](LuckEnchantScript* e) { e->rate = 100; })},
        {"Injection sends stack times two energy", "TestHitBullet", {{"Injection", 4}}, {.attacks = {"Fire 7"}, .effects = 1, .hitPoints = 1, .energy = 8},
         SetOnFirst<InjectionEnchantScript>([](InjectionEnchantScript* e) { e->rate = 100; })},
        {"FasterFire raises the reload weight", "TestHitBullet", {{"FasterFire", 2}}, {.attacks = {"Fire 7"}, .effects = 1, .hitPoints = 1, .weight = 2}},
        {"LaterFire lowers it", "TestHitBullet", {{"LaterFire", 3}}, {.attacks = {"Fire 7"}, .effects = 1, .hitPoints = 1, .weight = -3}},
        {"FasterFire and LaterFire of 2 cancel out", "TestHitBullet", {{"FasterFire", 2}, {"LaterFire", 2}}, {.attacks = {"Fire 7"}, .effects = 1, .hitPoints = 1}},
        {"Spike strikes with ice first", "TestHitBullet", {{"Spike", 2}}, {.attacks = {"Ice 6", "Fire 7"}, .effects = 1, .hitPoints = 1}},
        {"Slash of 1 on damage 5 strikes for at least 1", "TestPierceBullet", {{"Slash", 1}}, {.attacks = {"Physical 1", "None 5"}, .effects = 1, .hitPoints = 2}},
        {"Slash of 10 strikes for the whole damage", "TestPierceBullet", {{"Slash", 10}}, {.attacks = {"Physical 5", "None 5"}, .effects = 1, .hitPoints = 2}},
        {"a Slash hit is a plain hit to Booster", "TestPierceBullet", {{"Slash", 1}, {"Booster", 2}},
         {.attacks = {"Physical 3", "None 7"}, .effects = 1, .hitPoints = 2}},
        {"Spike and Slash skip each other's hits", "TestPierceBullet", {{"Spike", 1}, {"Slash", 1}},
         {.attacks = {"Ice 3", "Physical 1", "None 5"}, .effects = 1, .hitPoints = 2}},
        {"Slash skips its own hit with the flag cleared on its template", "TestPierceBullet", {{"Slash", 1}},
         {.attacks = {"Physical 1", "None 5"}, .effects = 1, .hitPoints = 2},
         [](std::vector<EnchantBase*>& made) { made.front()->ignoreOnEnchantTrigger = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Hit(Armed(c.bullet, c.enchants, c.tune), c.hits), c.expected);
    }
}

// The limit belongs to the loaded instance, not to the enemy: each Hit call brings a new enemy,
// and the count still carries over until the reload.
TEST_F(EnchantFamilyTest, SpatterSplashesTwicePerReloadAtMost) {
    BulletBase* b = Armed("TestPierceBullet", {{"Spatter", 10}});
    // 2 + 2 = 4 hit points, of which the three hits leave one. The first call gives one hit and
    // one splash, 2 effects; the second gives two hits and the last splash, 3 effects.
    b->InstanceHpChange(2);  // four hit points: three hits and no end of life
    EXPECT_EQ(Hit(b, 1).effects, 2) << "the splash strikes the life that was hit";
    EXPECT_EQ(Hit(b, 2).effects, 3) << "one more splash, then the areas do nothing";

    BulletBase* again = LoadMagazine({"TestPierceBullet"})[0];  // a reload starts the count again
    EXPECT_EQ(Hit(again, 1).effects, 2);
}

// Luck's rate and Spatter's stack are set high so that silence means the rule held and not that a
// roll failed.
TEST_F(EnchantFamilyTest, HitsFromEffectsAndEnchantsDoNotTriggerThePlainHitRules) {
    BulletBase* b = Armed("TestHitBullet", {{"Luck", 1}, {"Slash", 1}, {"Spike", 1}, {"Spatter", 10}},
                          [](std::vector<EnchantBase*>& made) { dynamic_cast<LuckEnchantScript*>(made[0])->rate = 100; });
    TestEnemy* enemy = SpawnEnemy(1000, 10);
    const int charges = battle().battlePlayerManager->DeleteTimes;
    landed_.clear();
    BattleTrace().clear();
    auto byEffect = std::make_shared<AttackModel>();
    byEffect->NotBulletHit = true;
    // Called directly instead of through BulletHitEnemy, which would land the bullet's own attack
    // and fill landed_.
    b->EnchantOnHit(byEffect, enemy, nullptr, false);
    app().RunFrames(30);
    EXPECT_THAT(landed_, ::testing::IsEmpty());
    EXPECT_THAT(BattleTrace(), ::testing::Not(::testing::Contains(::testing::HasSubstr("Effect:"))));
    EXPECT_EQ(battle().battlePlayerManager->DeleteTimes, charges);

    // Without an instance none of them acts either.
    auto plain = std::make_shared<AttackModel>();
    // This attack is not marked NotBulletHit, so the null instance is the only thing left to hold
    // the enchants back.
    for (auto& e : b->Template->Enchants) e->OnHitLife(plain, nullptr, 1, enemy);
    EXPECT_THAT(landed_, ::testing::IsEmpty());
}

// Impact adds its stack to a push that is already there, 1 + 3 = 4, but does not create one from
// 0. No life is passed, so this path has to work on the attack alone.
TEST_F(EnchantFamilyTest, ImpactLeavesAnAttackWithoutPushWithoutPush) {
    BulletBase* b = Armed("TestHitBullet", {{"Impact", 3}});
    auto still = std::make_shared<AttackModel>();
    b->EnchantOnHit(still, nullptr, nullptr, false);
    EXPECT_EQ(still->ExtraHitBack, 0);
    auto pushed = std::make_shared<AttackModel>();
    pushed->ExtraHitBack = 1;
    b->EnchantOnHit(pushed, nullptr, nullptr, false);
    EXPECT_EQ(pushed->ExtraHitBack, 4);
}

TEST_F(EnchantFamilyTest, InjectionFeedsOnlyOnItsOwnBulletsHits) {
    BulletBase* carried = Armed("TestHitBullet", {{"Injection", 2}},
                                SetOnFirst<InjectionEnchantScript>([](InjectionEnchantScript* e) { e->rate = 100; }));
    BulletBase* other = LoadMagazine({"TestPierceBullet"})[0];
    // The unenchanted bullet is hit first while the Injection bullet is loaded in the pool; its
    // hit must send nothing. The carrier then sends 2 x 2 = 4.
    EXPECT_EQ(Hit(other).energy, 0);
    EXPECT_EQ(Hit(carried).energy, 4);

    // Its chance stays at 10 in 101 however high the stack: a stack of 10 does not always feed.
    BulletBase* stacked = Armed("TestHitBullet", {{"Injection", 10}});
    // A reference, so it follows the running counter, while before keeps a copy of the starting
    // value.
    int& dropped = battle().battleEnemyManager->DroppedBlacksmithEnergy;
    const int before = dropped;
    // Raising the event alone spares 300 real hits; no life is passed with it.
    for (int i = 0; i < 300; ++i) battle().OnBulletBeforeHit.Raise(stacked, nullptr);
    // One feed of a stack of 10 is 10 x 2 = 20 energy, so the total divided by 20 is the number of
    // feeds, and a remainder would mean a feed of another size.
    const int feeds = (dropped - before) / 20;
    EXPECT_EQ((dropped - before) % 20, 0);
    // 300 tries at 10 in 101 give about 30 feeds. The wide limits leave room for chance, yet a
    // rate that grew with the stack to near certainty would come close to 300 and fail.
    EXPECT_GT(feeds, 10);
    EXPECT_LT(feeds, 70);
}

// No magazine is loaded: the enchant works from the pool template alone. With a stack of 5 it
// raises epic and legendary offers and leaves the rare rate untouched.
TEST_F(EnchantFamilyTest, NewLuckRaisesTheRareQualitiesOfOffersWhileItsBulletLasts) {
    BulletBase* pooled = LoadPool({"TestHitBullet"})[0];
    pooled->AddTemplateEnchant(Prefab("NewLuck"), 5);
    SelectionModifyModel modify;
    battle().OnBeforeBulletSelection.Raise(modify);
    EXPECT_FLOAT_EQ(modify.EpicRateModify, 0.003f);
    EXPECT_FLOAT_EQ(modify.LegendaryRateModify, 0.0015f);
    EXPECT_FLOAT_EQ(modify.RareRateModify, 0.f);

    pooled->DestroyTemplate();
    // A new model, because the first still holds the raised rates. It staying at 0 shows that the
    // destroyed template no longer answers the event.
    SelectionModifyModel after;
    battle().OnBeforeBulletSelection.Raise(after);
    EXPECT_FLOAT_EQ(after.EpicRateModify, 0.f);
}

// One run plus two repeats makes three trace lines. Three rounds on the same instance show that
// countdown repeats are not limited to the first time, as they are for hits.
TEST_F(EnchantFamilyTest, DeriveOfTenRunsACountdownActionThreeTimes) {
    BulletBase* pooled = LoadPool({"TestCountdownBullet"})[0];
    pooled->AddTemplateEnchant(Prefab("Derive"), 10);
    BulletBase* b = LoadMagazine({"TestCountdownBullet", "TestPierceBullet"})[0];
    for (int round = 0; round < 3; ++round) {
        // The count is kept on the template, and each round starts it at 1 so that a single
        // RunCountDown reaches zero.
        pooled->CurrentCountDown = 1;
        BattleTrace().clear();
        bool zero = false;
        b->RunCountDown(zero, 0);
        EXPECT_TRUE(zero);
        EXPECT_EQ(BattleTrace(), std::vector<std::string>(3, "Countdown:TestCountdownBullet:1"));
    }
}

TEST_F(EnchantFamilyTest, EveryEnchantHasItsTextsAndOnlyTheExpectedOnesStayOutOfOffers) {
    const std::vector<std::string> keys = {"Booster", "Critical",  "Derive", "FasterFire", "Impact",      "Injection",
                                           "LaterFire", "Luck",    "NewLuck", "Pierce",    "Slash",       "Spatter",
                                           "Spike",   "Stable",    "TripUpgrade", "Twin"};
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        EnchantBase* e = Prefab(key);
        // An ASSERT, since the following checks dereference the pointer. It ends the whole test,
        // so keys after a missing one are not looked at.
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->enchantKey, key);
        EXPECT_EQ(e->ClassName(), key + "EnchantScript");
        // A text that is not found comes back as its own key, so being different from that key
        // proves the text exists.
        EXPECT_NE(e->GetInfo(true), e->TextKey() + "_Info") << "a missing text shows its key";
    }
    // Slash and Spike deal extra hits of their own, which is why they carry this flag and Booster,
    // which only changes a hit's damage, does not.
    EXPECT_TRUE(Prefab("Slash")->IgnoreOnEnchantTrigger());
    EXPECT_TRUE(Prefab("Spike")->IgnoreOnEnchantTrigger());
    EXPECT_FALSE(Prefab("Booster")->IgnoreOnEnchantTrigger());
    // The status buff of the same key keeps its own texts.
    EXPECT_NE(Prefab("Stable")->TextKey(), "Stable");
}

}  // namespace
