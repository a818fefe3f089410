/*
 * Runs the Legendary countdown bullets through a fixture battle and checks what they leave behind
 * on the player, on the bullet to their left, in the pet list and on their own template. The first
 * test reads the prefabs with no battle open; the others start one with Ready, fill the magazine,
 * force the countdown with CountDownToAction and then read the state. Where a result may take time
 * to settle, the test runs some frames before it looks. Tests that loop over rows close the battle
 * at the end of the loop body, so that one row's buffs, shield or pets don't count in the next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Core/GameManager.h"
#include "Data/Local.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Enchant/EnchantBase.h"
#include "support/BattleFixture.h"

namespace {
// The shipped Legendary countdown bullets: their numbers and texts, and what each countdown gives
// the player or the bullet on its left.
class LegendaryCountdownBulletFamilyTest : public ShippedBattleTest {
protected:
    void SetUp() override {
        ShippedBattleTest::SetUp();
        // The expected texts in the tables are English, so the language has to be set before
        // GetInfo is called. ClearCatch follows the switch, so that it acts with the new language
        // already in place.
        GameManager::Instance().Config.Language = GameLanguage::English;
        Local::ClearCatch();
    }
    // Opens a battle with NoPool for its bullets and advances it to the operate step, where tests
    // load their own magazine. The check is an EXPECT because gtest's fatal ASSERT can't be used
    // in a function that returns a value.
    TracingBattleManager& Ready() {
        auto& bm = StartBattle({.bullets = NoPool()});
        EXPECT_TRUE(RunToOperate());
        return bm;
    }
    // Counts the instance's template down to zero and runs its action as the countdown step does.
    float CountDownToAction(BulletBase* instance) {
        float seconds = 0;
        // RunCountDown reports through its reference argument that the count has reached zero, so
        // the caller need not know how many steps a bullet takes. Each pass overwrites seconds,
        // which leaves the value from the step that ran the action. The bullet must have a
        // countdown that does reach zero, since nothing else ends the loop.
        for (bool zero = false; !zero;) seconds = instance->RunCountDown(zero, 0);
        return seconds;
    }
    static int StackOf(BulletBase* bullet, const std::string& enchantKey) {
        // Enchants are read from the state holder, not from the bullet passed in. Empty entries
        // are skipped, and an enchant that isn't there gives 0, which is what the rows expecting
        // no gain compare against.
        for (const auto& e : bullet->RunStateHolder()->Enchants)
            if (e && e->enchantKey == enchantKey) return e->StackNum;
        return 0;
    }
    static std::string Legendary(const char* key) { return std::string("Bullet/Legendary/") + key; }
};

// Wraps a number in the bold, coloured markup expected around an upgraded value. Searching for the
// whole wrapped string proves that the number is highlighted, where a bare 3 could match some
// other digit in the text.
std::string Up(int v) { return "<b><color=#2dfdcd>" + std::to_string(v) + "</color></b>"; }

TEST_F(LegendaryCountdownBulletFamilyTest, EveryBulletHasItsNumbersAndTextAtLevelZeroAndUpgraded) {
    struct Row {
        const char* key;
        // u2 is the second parameter expected at level 1. A 0 here means that the upgrade must
        // leave p2 as it was.
        int p1, p2, p3, u2, damage, countdown;
        const char* info;  // at level 0
    };
    const Row rows[] = {
        {"DarkCrown", 1, 1, 0, 3, 2, 1, "Every 1 round in the magazine, summons 1 Death Stars."},
        {"DemonCrown", 2, 10, 50, 15, 4, 2,
         "Every 2 rounds in the magazine, gives you 10 stacks of Demon Blade, then 50% of your Demon Blade stacks "
         "more."},
        {"DerivePotion", 1, 5, 0, 8, 6, 1,
         "After 1 round in the magazine, gives the bullet on its left 5 stacks of Derive, then is consumed."},
        {"EarthRing", 8, 4, 0, 16, 4, 8,
         "After 8 rounds in the magazine, gives the bullet on its left 4 times its damage as power for good, then is "
         "consumed."},
        {"FastClockwork", 0, 0, 0, 0, 1, 2,
         "After 2 rounds in the magazine, gives the bullet on its left 1 stack of Faster Fire, then is consumed."},
        {"IceBlock", 2, 0, 0, 0, 6, 2, "Every 2 rounds in the magazine, summons a Frozen Core."},
        {"PiercePotion", 2, 5, 0, 10, 12, 2,
         "After 2 rounds in the magazine, gives the bullet on its left 5 stacks of Pierce, then is consumed."},
        {"RabbitFoot", 2, 1, 0, 0, 10, 2,
         "Every 2 rounds in the magazine, gains 1 stacks of Luck and 1 stacks of Fortune for this battle."},
        {"SilverArmor", 1, 9, 1, 18, 2, 1,
         "Every 1 round in the magazine, gives you 9 shield and 1 stacks of Protect, and removes one of your harmful "
         "effects."},
        {"SlowClockwork", 0, 0, 0, 0, 1, 2,
         "After 2 rounds in the magazine, gives the bullet on its left 1 stack of Later Fire, then is consumed."},
        {"Topaz", 1, 15, 1, 30, 2, 1, "Every 1 round in the magazine, gives you 15 shield and 1 stacks of Stable."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        auto* prefab = LoadTemplate<BulletBase>(std::string("Item/Bullet/Legendary/") + row.key);
        ASSERT_NE(prefab, nullptr);
        EXPECT_EQ(prefab->itemQuality, ItemQualityEnum::Legendary);
        EXPECT_EQ(prefab->itemKey, row.key);
        // The prefab comes from the loader and InfoInit sets a level, so the levels are applied to
        // a copy, which is destroyed at the end of the row.
        auto* bullet = engine::Instantiate(prefab);
        bullet->InfoInit(0);
        EXPECT_EQ(bullet->ParamTag1(), row.p1);
        EXPECT_EQ(bullet->ParamTag2(), row.p2);
        EXPECT_EQ(bullet->ParamTag3(), row.p3);
        EXPECT_EQ(bullet->CurrentDamage, row.damage);
        EXPECT_EQ(bullet->Hp, 1);
        EXPECT_EQ(bullet->CountDown, row.countdown);
        EXPECT_EQ(bullet->GetInfo(true), row.info);
        // These bullets work through their countdown, so their hit action takes no time and must
        // cope with a null target.
        EXPECT_FLOAT_EQ(bullet->ActiveEffect(nullptr), 0.f);
        bullet->InfoInit(1);
        EXPECT_EQ(bullet->ParamTag2(), row.u2 ? row.u2 : row.p2);
        // Topaz goes from 15 to 30, so its text must hold the highlighted 30. IceBlock has no u2,
        // so there is no upgraded number to look for.
        if (row.u2 && row.u2 != row.p2) {
            EXPECT_THAT(bullet->GetInfo(true), testing::HasSubstr(Up(row.u2)));
        }
        engine::Destroy(bullet->gameObject());
    }
}

TEST_F(LegendaryCountdownBulletFamilyTest, ADemonCrownAddsItsStacksThenAShareOfTheStackRoundedDown) {
    struct Row {
        int before, after;
    };
    // 10, then 50 % of 10 = 5; with one stack already, 50 % of 11 = 5.5 gives 5.
    for (const Row row : {Row{0, 15}, Row{1, 16}}) {
        SCOPED_TRACE(row.before);
        auto& bm = Ready();
        auto* blade = LoadTemplate<BuffBase>("Buff/DemonBlade");
        ASSERT_NE(blade, nullptr);
        // With 0 the buff isn't added at all, so the first row also covers a crown that has to
        // start the stack itself.
        if (row.before) bm.AddBuff(&player(), blade, row.before);
        auto* crown = LoadMagazine({Legendary("DemonCrown")})[0];
        EXPECT_FLOAT_EQ(CountDownToAction(crown), 0.1f);
        EXPECT_EQ(player().CheckBuffStack(blade->BuffKey()), row.after);
        EndBattle();
    }
}

TEST_F(LegendaryCountdownBulletFamilyTest, TheOneShotBulletsGiveTheirLeftNeighbourItsGiftAndLeaveEvenWithoutOne) {
    struct Row {
        const char* key;
        int slot;         // of the giver; its left neighbour is a frozen wand
        // A neighbour already marked for removal still sits in its slot but must receive nothing.
        bool leftGoing;   // the neighbour is about to leave
        const char* enchant;  // what the neighbour's template gains, or none for power
        int gain;         // stacks, or power to the template and to the instance
    };
    const Row rows[] = {
        {"DerivePotion", 1, false, "Derive", 5},
        {"DerivePotion", 0, false, "Derive", 0},
        {"PiercePotion", 2, false, "Pierce", 5},
        {"PiercePotion", 6, false, "Pierce", 0},  // first column of the second row
        {"EarthRing", 1, false, nullptr, 16},     // its 4 damage times 4
        {"EarthRing", 0, false, nullptr, 0},
        {"EarthRing", 1, true, nullptr, 0},
        {"FastClockwork", 1, false, "FasterFire", 1},
        {"FastClockwork", 0, false, "FasterFire", 0},
        {"SlowClockwork", 4, false, "LaterFire", 1},
        {"SlowClockwork", 6, false, "LaterFire", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.key) + " at " + std::to_string(row.slot) + (row.leftGoing ? ", left going" : ""));
        auto& bm = Ready();
        std::vector<std::string> keys(12, "");
        keys[static_cast<size_t>(row.slot)] = Legendary(row.key);
        // The slot before the giver is filled even when the giver is at 6. Slot 5 is then one
        // lower by index but ends the row above, so its wand must gain nothing.
        if (row.slot > 0) keys[static_cast<size_t>(row.slot - 1)] = "Bullet/Epic/FrozenWand";
        auto magazine = LoadMagazine(keys);
        BulletBase* left = row.slot > 0 ? magazine[static_cast<size_t>(row.slot - 1)] : nullptr;
        if (left && row.leftGoing) left->WaitRemove = BulletRemoveType::AtInstance;
        // Read before the action, because both the instance and its template are later compared
        // with this value plus the gain.
        const int leftDamage = left ? left->CurrentDamage : 0;
        BulletBase* giver = magazine[static_cast<size_t>(row.slot)];
        // The giver is consumed by its own action, so its template is noted while the giver can
        // still be read.
        engine::Ref<BulletBase> giverTemplate = giver->Template;
        int deletions = 0;
        // The handler holds row and deletions by reference, so it must not fire after this pass of
        // the loop. The battle is ended inside the pass for that reason too.
        bm.OnDeleteBullet.AddDetached([&](int index, bool byDeleteSkill) {
            EXPECT_EQ(index, row.slot);
            EXPECT_FALSE(byDeleteSkill);
            ++deletions;
        });
        EXPECT_FLOAT_EQ(CountDownToAction(giver), 0.1f);
        // The removal is given two frames to go through before the deletions and the pool are
        // read.
        app().RunFrames(2);
        EXPECT_EQ(deletions, 1);
        // A consumed bullet must be missing from the pool as well as from the magazine, whether or
        // not there was a neighbour to take its gift.
        for (const auto& b : bm.BulletPool()) {
            EXPECT_NE(b.get(), giverTemplate.get());
        }
        if (left && row.enchant) {
            EXPECT_EQ(StackOf(left, row.enchant), row.gain);
        }
        // Power given for good has to show on the instance in the magazine and on the template in
        // the pool. For EarthRing at slot 1 both must rise by 16.
        if (left && !row.enchant) {
            EXPECT_EQ(left->CurrentDamage, leftDamage + row.gain);
            EXPECT_EQ(left->Template->CurrentDamage, leftDamage + row.gain);
        }
        EndBattle();
    }
}

TEST_F(LegendaryCountdownBulletFamilyTest, SilverArmorAndTopazShieldThePlayerAndStackTheirBuffs) {
    struct Row {
        const char* key;
        const char* debuff;  // the player carries one stack of it, or none
        int shield;
        const char* buff;
        int stacks;
    };
    const Row rows[] = {
        {"SilverArmor", nullptr, 9, "Protect", 1},
        {"SilverArmor", "Weak", 9, "Protect", 1},
        {"Topaz", "Weak", 15, "Stable", 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.key) + (row.debuff ? " with a harmful buff" : ""));
        auto& bm = Ready();
        // Starting from zero makes the expected shield an exact total: 9 for SilverArmor, 15 for
        // Topaz.
        player().Shield = 0;
        // The first row carries no debuff, so SilverArmor must also give its shield and stack when
        // there is nothing to take off.
        BuffBase* debuff = row.debuff ? LoadTemplate<BuffBase>(std::string("Buff/") + row.debuff) : nullptr;
        if (debuff) bm.AddBuff(&player(), debuff, 1);
        auto* bullet = LoadMagazine({Legendary(row.key)})[0];
        EXPECT_FLOAT_EQ(CountDownToAction(bullet), 0.1f);
        app().RunFrames(2);
        EXPECT_EQ(player().Shield, row.shield);
        EXPECT_EQ(player().CheckBuffStack(row.buff), row.stacks);
        if (debuff) {
            // only the silver armor takes a harmful buff off
            EXPECT_EQ(player().CheckBuffStack(debuff->BuffKey()), std::string(row.key) == "SilverArmor" ? 0 : 1);
        }
        EndBattle();
    }
}

TEST_F(LegendaryCountdownBulletFamilyTest, TheDarkCrownAndTheIceBlockSummonTheirPets) {
    struct Row {
        const char* key;
        int level;
        bool struck;    // a death star's stack holds one: the summons beyond it make the first strike
        float seconds;  // the dark crown never waits for its pets; none for the ice block
    };
    const Row rows[] = {
        {"DarkCrown", 0, false, 0.5f},
        {"DarkCrown", 1, true, 0.5f},
        {"IceBlock", 0, false, -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.key) + " at level " + std::to_string(row.level));
        auto& bm = Ready();
        auto* enemy = SpawnEnemy(1000, 40);
        // The test looks at growth, so pets that were in the list beforehand don't matter.
        const size_t before = bm.ActivePetList().size();
        auto* bullet = LoadMagazine({Legendary(row.key)})[0];
        if (row.level) {
            bullet->InfoInit(row.level);
        }
        const float seconds = CountDownToAction(bullet);
        // A negative value in the row means that the returned time isn't checked.
        if (row.seconds >= 0) {
            EXPECT_FLOAT_EQ(seconds, row.seconds);
        }
        // Two seconds at 60 frames each, enough for a first strike to land before the enemy's HP
        // is read.
        app().RunFrames(120);
        // At level 1 the crown summons 3 stars, yet the list grows by one pet; the summons beyond
        // its stack show up as damage to the enemy instead.
        EXPECT_EQ(bm.ActivePetList().size(), before + 1);
        EXPECT_EQ(enemy->HP < 1000, row.struck);
        EndBattle();
    }
}

TEST_F(LegendaryCountdownBulletFamilyTest, ARabbitFootLucksItsOwnTemplateUpToTheEnchantLimit) {
    Ready();
    auto* foot = LoadMagazine({Legendary("RabbitFoot")})[0];
    CountDownToAction(foot);
    EXPECT_EQ(StackOf(foot, "Luck"), 1);
    EXPECT_EQ(StackOf(foot, "NewLuck"), 1);
    // Together with the first countdown this makes 13 runs on the same instance. Without the limit
    // both stacks would be 13, so 10 shows that the limit holds.
    for (int i = 0; i < 12; ++i) CountDownToAction(foot);
    EXPECT_EQ(StackOf(foot, "Luck"), 10);
    EXPECT_EQ(StackOf(foot, "NewLuck"), 10);
}

TEST_F(LegendaryCountdownBulletFamilyTest, AFullMagazineOfThemPlaysItsRound) {
    Ready();
    // Twelve bullets side by side, so the givers have other members of the family on their left:
    // DerivePotion follows DemonCrown, and EarthRing follows DerivePotion, which is itself
    // consumed.
    LoadMagazine({"Bullet/Epic/FrozenWand", Legendary("DarkCrown"), Legendary("DemonCrown"), Legendary("DerivePotion"),
                  Legendary("EarthRing"), Legendary("FastClockwork"), Legendary("IceBlock"), Legendary("PiercePotion"),
                  Legendary("RabbitFoot"), Legendary("SilverArmor"), Legendary("SlowClockwork"), Legendary("Topaz")});
    auto* enemy = SpawnEnemy(10000, 12);
    // Fatal on purpose: if the round stalled, the enemy's HP would say nothing about the bullets.
    ASSERT_FALSE(PlayRound().empty()) << "the round stalled";
    EXPECT_LT(enemy->HP, 10000);
}
}  // namespace
