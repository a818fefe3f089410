/*
 * Drives the Rare countdown bullets through a battle and compares the state they leave behind with
 * hand-worked numbers. The fixture starts each battle without pool bullets and runs it to its
 * operate step; a test then loads bullets and enemies, forces one countdown to zero and reads HP,
 * buffs, damage, pets or effects. The seconds returned by the action are often checked too, since
 * they differ when there is nothing to strike. Tests that loop over rows end the battle before the
 * next row starts one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Core/GameManager.h"
#include "Data/Local.h"
#include "Effect/LightBulletEffects.h"
#include "Life/Pet/AreaPets.h"
#include "support/BattleFixture.h"

namespace {
// The shipped Rare countdown bullets: their numbers and texts, and what each countdown does.
class RareCountdownBulletFamilyTest : public ShippedBattleTest {
protected:
    // The expected texts are English sentences, so the language is set after the base set-up and
    // before a test reads any text.
    void SetUp() override {
        ShippedBattleTest::SetUp();
        GameManager::Instance().Config.Language = GameLanguage::English;
        Local::ClearCatch();
    }
    TracingBattleManager& Ready() {
        auto& bm = StartBattle({.bullets = NoPool()});
        // A failed expectation is recorded but does not stop the test, so the battle is handed
        // back either way and later checks may fail as a consequence.
        EXPECT_TRUE(RunToOperate());
        return bm;
    }
    // Counts the instance's template down to zero and runs its action as the countdown step does.
    float CountDownToAction(BulletBase* instance) {
        float seconds = 0;
        // RunCountDown reports through the flag whether the count has reached zero. Each pass
        // overwrites the seconds, so what comes back belongs to the pass that ran the action. A
        // bullet that never reports zero would keep this loop running, so pass in countdown
        // bullets alone.
        for (bool zero = false; !zero;) seconds = instance->RunCountDown(zero, 0);
        return seconds;
    }
    void Settle(double seconds) { app().RunFrames(static_cast<int>(seconds * 60)); }
};

// Builds the marked-up form in which an upgraded number appears in an info text. It is searched
// for as a substring, so it has to match the game's markup character for character.
std::string Up(int v) { return "<b><color=#2dfdcd>" + std::to_string(v) + "</color></b>"; }

TEST_F(RareCountdownBulletFamilyTest, EveryBulletHasItsNumbersAndTextAtLevelZeroAndUpgraded) {
    struct Row {
        const char* key;
        // p1 to p3 are the three parameters at level 0 and u2 is the second one at level 1. A u2
        // of 0 stands for "no upgraded value", in which case the second parameter is expected to
        // stay at p2.
        int p1, p2, p3, u2, damage, countdown;
        const char* info;  // at level 0
    };
    const Row rows[] = {
        {"ArrowHolder", 1, 2, 0, 4, 5, 1,
         "Every 1 round in the magazine, every Shadow Bolt in the magazine passes through 2 more enemies this round."},
        {"BlackMagicStone", 0, 0, 0, 0, 0, 1,
         "Harmful. Every 1 round in the magazine, gains 1 power for good, then heals 2 random enemies by its damage."},
        {"CleanWind", 1, 2, 0, 3, 4, 1,
         "After 1 round in the magazine, gives you twice 2 exchange energy, then is consumed."},
        {"Dart", 4, 2, 0, 4, 1, 4, "Every 4 rounds in the magazine, gains 2 power for good."},
        {"FireBlade", 5, 2, 0, 4, 4, 5,
         "Every 5 rounds in the magazine, the bullets of its column gain 2 power for good per fire bullet in the "
         "magazine."},
        {"Harp", 4, 15, 25, 30, 5, 4,
         "Every 4 rounds in the magazine, a harp strikes a random enemy for 15 light damage, 25 more for every Harp you "
         "own."},
        {"Rock", 1, 1, 1, 2, 4, 1,
         "Every 1 round in the magazine, calls 1 Hanging Rock(s) over the enemies and gives you 1 Stable."},
        {"RockShield", 4, 2, 0, 4, 4, 4,
         "Every 4 rounds in the magazine, gains 2 power for good, then gives you shield equal to its damage."},
        {"Sling", 3, 2, 80, 4, 4, 3,
         "Every 3 rounds in the magazine, the 2 enemies with the most HP each take 80% of their max HP as dark damage."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        auto* prefab = LoadTemplate<BulletBase>(std::string("Item/Bullet/Rare/") + row.key);
        ASSERT_NE(prefab, nullptr);
        EXPECT_EQ(prefab->itemQuality, ItemQualityEnum::Rare);
        EXPECT_EQ(prefab->itemKey, row.key);
        // The level changes below are made on an instance, which is destroyed at the end of the
        // row, and not on the loaded template.
        auto* bullet = engine::Instantiate(prefab);
        bullet->InfoInit(0);
        EXPECT_EQ(bullet->ParamTag1(), row.p1);
        EXPECT_EQ(bullet->ParamTag2(), row.p2);
        EXPECT_EQ(bullet->ParamTag3(), row.p3);
        EXPECT_EQ(bullet->CurrentDamage, row.damage);
        EXPECT_EQ(bullet->Hp, 1);
        EXPECT_EQ(bullet->CountDown, row.countdown);
        EXPECT_EQ(bullet->GetInfo(true), row.info);
        // The work of these bullets hangs on the countdown, so the hit action takes no time, and
        // it has to accept a missing target.
        EXPECT_FLOAT_EQ(bullet->ActiveEffect(nullptr), 0.f);
        bullet->InfoInit(1);
        EXPECT_EQ(bullet->ParamTag2(), row.u2 ? row.u2 : row.p2);
        // The stone has no second parameter and so no upgraded number to look for in its text; the
        // other rows must show theirs in the upgrade markup.
        if (row.u2 && row.u2 != row.p2) {
            EXPECT_THAT(bullet->GetInfo(true), testing::HasSubstr(Up(row.u2)));
        }
        engine::Destroy(bullet->gameObject());
    }
}

TEST_F(RareCountdownBulletFamilyTest, AnArrowHolderLetsEveryShadowBoltOfTheMagazinePassThroughMoreEnemiesThisRound) {
    Ready();
    auto magazine = LoadMagazine({"Bullet/Normal/ShadowBolt", "Bullet/Rare/ArrowHolder", "Bullet/Rare/Dart", "", "",
                                  "", "Bullet/Normal/ShadowBolt"});
    EXPECT_FLOAT_EQ(CountDownToAction(magazine[1]), 0.1f);
    // A Shadow Bolt starts with 1 Hp and gains the holder's second parameter: 1 + 2 = 3. Both
    // bolts are checked, one at the front and one at slot 6, to show that position does not
    // matter.
    EXPECT_EQ(magazine[0]->Hp, 3);
    EXPECT_EQ(magazine[6]->Hp, 3);
    EXPECT_EQ(magazine[0]->Template->Hp, 1);  // for this round only
    // Neither the Dart nor the holder itself is a Shadow Bolt, so both keep their 1 Hp.
    EXPECT_EQ(magazine[2]->Hp, 1);
    EXPECT_EQ(magazine[1]->Hp, 1);
}

TEST_F(RareCountdownBulletFamilyTest, ABlackMagicStoneGrowsThenHealsRandomEnemiesByItsNewDamage) {
    struct Row {
        int enemies;
        int rounds;
        int healed;  // in all: 2 heals a round, each of the damage after that round's growth
    };
    // With three rounds the stone's damage is 1, 2, then 3, and two heals a round give 2 + 4 + 6 =
    // 12. A single enemy receives both heals of a round, hence 2 and not 1. With no enemy nothing
    // is healed, yet the stone still grows.
    for (const Row row : {Row{0, 1, 0}, Row{1, 1, 2}, Row{2, 1, 2}, Row{2, 3, 2 + 4 + 6}}) {
        SCOPED_TRACE(std::to_string(row.enemies) + " enemies, " + std::to_string(row.rounds) + " rounds");
        Ready();
        std::vector<TestEnemy*> enemies;
        for (int i = 0; i < row.enemies; ++i) {
            enemies.push_back(SpawnEnemy(100, 30 + 10 * i));
            // Half of the 100 HP is missing, which leaves room for the largest total of 12 even if
            // one enemy is drawn every time; at full HP the heals could not be measured.
            enemies.back()->HP = 50;
        }
        auto* stone = LoadMagazine({"Bullet/Rare/BlackMagicStone"})[0];
        for (int r = 0; r < row.rounds; ++r) CountDownToAction(stone);
        EXPECT_EQ(stone->CurrentDamage, row.rounds);
        EXPECT_EQ(stone->Template->CurrentDamage, row.rounds);
        int healed = 0;
        // Which enemy is healed is random, so the gains are summed and the split between enemies
        // is left open.
        for (auto* e : enemies) healed += e->HP - 50;
        EXPECT_EQ(healed, row.healed);
        EndBattle();
    }
}

TEST_F(RareCountdownBulletFamilyTest, CleanWindGivesExchangeEnergyUpToTheCapAndLeavesThePool) {
    struct Row {
        int before, after;
    };
    // Two gifts of 2 turn 0 into 4. From 5 the same gifts would reach 9 but stop at the cap of 6,
    // and at 6 nothing is added. The bullet is consumed in all three cases.
    for (const Row row : {Row{0, 4}, Row{5, 6}, Row{6, 6}}) {
        SCOPED_TRACE(row.before);
        auto& bm = Ready();
        bm.battleExtraManager->CurrentBulletChange = row.before;
        auto* wind = LoadMagazine({"Bullet/Rare/CleanWind"})[0];
        int deletions = 0;
        // Subscribed before the countdown so that the removal is seen. The handler holds a
        // reference to the local counter, which is why the battle ends inside the same loop pass.
        bm.OnDeleteBullet.AddDetached([&](int index, bool) {
            EXPECT_EQ(index, 0);
            ++deletions;
        });
        EXPECT_FLOAT_EQ(CountDownToAction(wind), 0.1f);
        // The removal is checked after two further frames, not directly after the action.
        app().RunFrames(2);
        EXPECT_EQ(bm.battleExtraManager->CurrentBulletChange, row.after);
        EXPECT_EQ(deletions, 1);
        EXPECT_TRUE(bm.BulletPool().empty());
        EndBattle();
    }
}

TEST_F(RareCountdownBulletFamilyTest, DartAndRockShieldGrowForGoodAndTheRockShieldsThePlayerByItsNewDamage) {
    Ready();
    auto magazine = LoadMagazine({"Bullet/Rare/Dart", "Bullet/Rare/RockShield"});
    CountDownToAction(magazine[0]);
    CountDownToAction(magazine[1]);
    EXPECT_EQ(magazine[0]->CurrentDamage, 3);
    EXPECT_EQ(magazine[0]->Template->CurrentDamage, 3);
    // RockShield starts at 4 and grows by 2 to 6. The shield of 6 further down shows that growth
    // comes before the gift, as the old damage would have given 4.
    EXPECT_EQ(magazine[1]->CurrentDamage, 6);
    EXPECT_EQ(magazine[1]->Template->CurrentDamage, 6);
    EXPECT_EQ(player().Shield, 6);
}

TEST_F(RareCountdownBulletFamilyTest, AFireBladeStrengthensItsColumnByTheFireBulletsOfTheMagazine) {
    struct Row {
        const char* name;
        std::vector<std::string> magazine;  // the blade at slot 1
        bool bladeIsFire;
        int gain;  // to each bullet of column 1
    };
    const std::string blade = "Bullet/Rare/FireBlade", fire = "Bullet/Normal/FireBullet", ice = "Bullet/Epic/FrozenWand";
    // The gain is the blade's second parameter, 2, times the fire bullets in the whole magazine,
    // the blade included: one gives 2, three give 6. The ice bullets are not counted but still
    // gain if they share the column.
    const Row rows[] = {
        {"only itself, the other row empty", {ice, blade}, true, 2},
        {"itself and two fire bullets", {fire, blade, "", "", "", "", "", ice, fire}, true, 6},
        {"no fire bullet at all", {ice, blade, "", "", "", "", "", ice}, false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Ready();
        auto magazine = LoadMagazine(row.magazine);
        // Turning the blade itself to ice removes the last fire bullet from the count, so it must
        // happen before the countdown runs.
        if (!row.bladeIsFire) magazine[1]->ElementType = ElementTypeEnum::Ice;
        std::vector<int> before;
        // Empty slots are recorded as 0 to keep the indexes of both lists aligned.
        for (auto* b : magazine) before.push_back(b ? b->CurrentDamage : 0);
        CountDownToAction(magazine[1]);
        for (size_t i = 0; i < magazine.size(); ++i) {
            if (!magazine[i]) continue;
            const int want = before[i] + (magazine[i]->GetMagazineCol() == 1 ? row.gain : 0);
            EXPECT_EQ(magazine[i]->CurrentDamage, want) << i;
            // The template must have grown by the same amount as the instance, which is what makes
            // the gain last beyond this round.
            EXPECT_EQ(magazine[i]->Template->CurrentDamage, want) << i;
        }
        EndBattle();
    }
}

TEST_F(RareCountdownBulletFamilyTest, ASlingStrikesTheEnemiesWithTheMostHitPointsForAShareOfTheirMaximum) {
    auto& bm = Ready();
    auto* first = SpawnEnemy(200, 30);
    auto* small = SpawnEnemy(200, 35);
    auto* second = SpawnEnemy(200, 40);
    // All three enemies have a maximum of 200, so current HP alone decides who is struck. The two
    // at 190 tie, and the one spawned first is expected first.
    first->HP = 190;
    small->HP = 20;
    second->HP = 190;
    std::vector<ILife*> struck;
    bm.OnBeforeAttack.AddDetached([&](ILife* target, AttackModifyModelPtr&, AttackModelPtr& attack) {
        EXPECT_EQ(attack->AttackType, ElementTypeEnum::Dark);
        struck.push_back(target);
    });
    auto* sling = LoadMagazine({"Bullet/Rare/Sling"})[0];
    EXPECT_FLOAT_EQ(CountDownToAction(sling), 1.f);
    EXPECT_THAT(struck, testing::ElementsAre(first, second));
    EXPECT_EQ(first->HP, 190 - 160);  // 80 % of its 200
    EXPECT_EQ(second->HP, 30);
    EXPECT_EQ(small->HP, 20);
    EXPECT_EQ(first->CurrentGrid.GridIndex, 30);  // no push
}

TEST_F(RareCountdownBulletFamilyTest, ASlingWithNoEnemyTakesATenthOfASecond) {
    Ready();
    auto* sling = LoadMagazine({"Bullet/Rare/Sling"})[0];
    // With targets the same action takes a full second, as the test above shows.
    EXPECT_FLOAT_EQ(CountDownToAction(sling), 0.1f);
}

TEST_F(RareCountdownBulletFamilyTest, AHarpStrikesARandomEnemyHarderForEveryHarpOwnedThatIsNotLeaving) {
    struct Row {
        int harps;
        bool oneLeaving;
        bool upgraded;
        int lightDmg;  // P2 + harps x P3
    };
    // With P2 at 15 and P3 at 25, one harp gives 40 and three give 90. When one of three is
    // leaving, two count: 15 + 50 = 65. Upgraded, it is 30 + 3 x 50 = 180.
    for (const Row row : {Row{1, false, false, 40}, Row{3, false, false, 90}, Row{3, true, false, 65}, Row{3, false, true, 180}}) {
        SCOPED_TRACE(std::to_string(row.harps) + (row.oneLeaving ? " one leaving" : "") + (row.upgraded ? " upgraded" : ""));
        Ready();
        auto pool = LoadPool(std::vector<std::string>(static_cast<size_t>(row.harps), "Bullet/Rare/Harp"));
        if (row.oneLeaving) pool.back()->WaitRemove = BulletRemoveType::AtTemplate;
        // The upgrade is set before the instance is made from pool[0], so the instance comes from
        // the upgraded bullet. The leaving harp is the last one, which keeps the striking harp's
        // own template in the pool.
        if (row.upgraded) pool[0]->SetTemplateUpgradeLevel(1);
        auto* instance = engine::Instantiate(pool[0]);
        instance->Init(&battle(), pool[0], 0, nullptr);
        hero().Magazine = {engine::Ref<BulletBase>(instance)};
        auto* enemy = SpawnEnemy(1000, 40);
        EXPECT_FLOAT_EQ(CountDownToAction(instance), 0.5f);
        auto harps = engine::FindObjectsOfType<HarpEffectScript>();
        ASSERT_EQ(harps.size(), 1u);
        EXPECT_EQ(harps[0]->lightDmg, row.lightDmg);
        EXPECT_EQ(harps[0]->Target.get(), enemy);
        EndBattle();
    }
}

TEST_F(RareCountdownBulletFamilyTest, AHarpWithNoLivingEnemyStrikesNothing) {
    Ready();
    auto* harp = LoadMagazine({"Bullet/Rare/Harp"})[0];
    // The dead enemy stays spawned, so the harp has to skip it by its flag and not merely find an
    // empty field.
    SpawnEnemy(100, 40)->IsDead = true;
    EXPECT_FLOAT_EQ(CountDownToAction(harp), 0.1f);
    EXPECT_TRUE(engine::FindObjectsOfType<HarpEffectScript>().empty());
}

TEST_F(RareCountdownBulletFamilyTest, ARockCallsHangingRocksAndGivesThePlayerStableStacks) {
    for (const bool upgraded : {false, true}) {
        SCOPED_TRACE(upgraded);
        auto& bm = Ready();
        auto* rock = LoadMagazine({"Bullet/Rare/Rock"})[0];
        if (upgraded) rock->SetTemplateUpgradeLevel(1);
        SpawnEnemy(1000, 40);
        EXPECT_FLOAT_EQ(CountDownToAction(rock), 0.5f);
        int rocks = 0;
        // Other pets are ignored: the cast yields null for them, and the comparison then adds 0.
        for (PetBase* pet : bm.ActivePetList()) rocks += dynamic_cast<HangingRockScript*>(pet) != nullptr;
        EXPECT_EQ(rocks, upgraded ? 2 : 1);
        EXPECT_EQ(player().CheckBuffStack("Stable"), upgraded ? 2 : 1);
        EndBattle();
    }
}

TEST_F(RareCountdownBulletFamilyTest, AFullMagazineOfThemPlaysItsRound) {
    Ready();
    LoadMagazine({"Bullet/Rare/ArrowHolder", "Bullet/Rare/BlackMagicStone", "Bullet/Rare/CleanWind", "Bullet/Rare/Dart",
                  "Bullet/Rare/FireBlade", "Bullet/Rare/RockShield", "Bullet/Rare/Sling", "Bullet/Rare/Harp", "Bullet/Rare/Rock"});
    // The HP is high enough that the Sling's 80 %, 8000, cannot kill the enemy alone. The stone
    // may also heal it, so a loss is asserted without an exact amount.
    auto* enemy = SpawnEnemy(10000, 12);
    ASSERT_FALSE(PlayRound().empty()) << "the round stalled";
    EXPECT_LT(enemy->HP, 10000);
}
}  // namespace
