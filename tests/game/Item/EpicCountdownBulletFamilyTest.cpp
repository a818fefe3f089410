/*
 * Runs the countdown bullets inside a started battle and compares what they give with tables of
 * expected numbers. A test gets a battle from Ready, fills the magazine, then has
 * CountDownToAction run the bullet's countdown and hand back the seconds its action takes. Results
 * are then read from the magazine instance, its template, the player, the pool or the field, after
 * a few frames where the outcome may come later. Tests that loop over rows end the battle after
 * each one, so that no buff, pool entry or listener reaches the next. The first table test needs
 * no battle and works on bare copies of the bullets.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Core/GameManager.h"
#include "Data/Local.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Enchant/EnchantBase.h"
#include "engine/core/Log.h"
#include "support/BattleFixture.h"

namespace {
// The shipped Epic countdown bullets: their numbers and texts, and what each countdown gives the
// player, its neighbours or the field.
class EpicCountdownBulletFamilyTest : public ShippedBattleTest {
protected:
    // The texts are compared word for word in English, so the language has to be set before a test
    // asks a bullet for its info.
    void SetUp() override {
        ShippedBattleTest::SetUp();
        GameManager::Instance().Config.Language = GameLanguage::English;
        Local::ClearCatch();
    }
    // A failed start is recorded but does not stop the caller: the ASSERT macros need a function
    // returning void, and this one returns the battle.
    TracingBattleManager& Ready() {
        auto& bm = StartBattle({.bullets = NoPool()});
        EXPECT_TRUE(RunToOperate());
        return bm;
    }
    // Counts the instance's template down to zero and runs its action as the countdown step does.
    float CountDownToAction(BulletBase* instance) {
        float seconds = 0;
        // RunCountDown sets zero through its reference. Each pass overwrites seconds, so the
        // result is that of the call that reached zero. The loop has no other exit, so a bullet
        // passed here must have a countdown that can run out.
        for (bool zero = false; !zero;) seconds = instance->RunCountDown(zero, 0);
        return seconds;
    }
    // Reads the enchants on the run state holder, skipping null entries. The first match decides,
    // and an absent enchant gives 0, which lets callers check for "none" with the same call.
    static int StackOf(BulletBase* bullet, const std::string& enchantKey) {
        for (const auto& e : bullet->RunStateHolder()->Enchants)
            if (e && e->enchantKey == enchantKey) return e->StackNum;
        return 0;
    }
    int PoolCount(const std::string& key) {
        int n = 0;
        // Each pool entry adds 1 or 0. The null test must come first, and a template already
        // waiting for removal is not counted although it is still in the pool.
        for (const auto& b : battle().BulletPool()) n += b && b->itemKey == key && !b->WaitRemoveAtTemplate();
        return n;
    }
    BuffBase* Buff(const char* key) { return LoadTemplate<BuffBase>(std::string("Buff/") + key); }
    // The form of key that LoadMagazine takes; LoadTemplate needs "Item/" in front of the same
    // path.
    static std::string Epic(const char* key) { return std::string("Bullet/Epic/") + key; }
    // Builds a magazine of 12 keys with just the given slots filled: {2, a} and {3, b} set entries
    // 2 and 3. A slot must lie within 0 to 11, because the index is not checked.
    static std::vector<std::string> At(std::initializer_list<std::pair<int, std::string>> slots) {
        std::vector<std::string> keys(12, "");
        for (const auto& [slot, key] : slots) keys[static_cast<size_t>(slot)] = key;
        return keys;
    }
};

// The markup a text puts around a number raised by an upgrade. With the tags on both sides, a
// search for 2 cannot match the 2 in 25.
std::string Up(int v) { return "<b><color=#2dfdcd>" + std::to_string(v) + "</color></b>"; }

TEST_F(EpicCountdownBulletFamilyTest, EveryBulletHasItsNumbersAndTextAtLevelZeroAndUpgraded) {
    struct Row {
        const char* key;
        // p1 to p3 are the three parameters at level 0, u1 and u2 the first two at level 1. p1 is
        // also the countdown, so one number drives the parameter, the timer and the text.
        int p1, p2, p3, u1, u2, damage;
        const char* info;  // at level 0
    };
    const Row rows[] = {
        {"Altar", 8, 1, 25, 8, 1, 5,
         "After 8 rounds in the magazine, adds 1 Dark Crown to your pool and deals 25% of their maximum HP as Dark "
         "damage to every enemy, then is consumed."},
        {"Amber", 5, 1, 0, 5, 2, 1, "Every 5 rounds in the magazine, gives the bullet on its right 1 stacks of Later Fire."},
        {"ArcaneCube", 2, 1, 3, 1, 6, 2, "Every 2 rounds in the magazine, gives you 1 stacks of High Energy and 3 shield."},
        {"DragonFossil", 2, 0, 0, 1, 0, 8, "Every 2 rounds in the magazine, summons a Stone Thorn."},
        {"FastCooling", 2, 0, 0, 1, 0, 4,
         "Every 2 rounds in the magazine, brings the countdown of the bullet on its right down to 1."},
        {"FireShield", 1, 8, 1, 1, 8, 2,
         "Every 1 round in the magazine, gives you 1 shield for every 8 stacks of Burn on the field."},
        {"FurnaceHammer", 3, 8, 0, 3, 16, 6, "Every 3 rounds in the magazine, gives you 8 blacksmith energy."},
        {"GodSeal", 1, 2, 0, 1, 4, 5, "Every 1 round in the magazine, gives you 2 stacks of Protect."},
        {"MagnetFluid", 4, 2, 0, 4, 4, 3,
         "After 4 rounds in the magazine, gives itself and every bullet around it 2 stacks of Critical, then is "
         "consumed."},
        {"MeteorGem", 1, 3, 0, 1, 4, 6,
         "Every 1 round in the magazine, gives every Meteor Debris in the magazine 3 HP for this round."},
        {"RockCluster", 2, 3, 0, 1, 3, 8, "Every 2 rounds in the magazine, summons 3 Hanging Rocks."},
        {"WindCloud", 4, 400, 0, 2, 800, 8,
         "Every 4 rounds in the magazine, calls a wind cloud over the enemy with the most HP that deals 400% of the "
         "Cut stacks on the field as damage."},
        {"WindShield", 4, 35, 0, 2, 35, 1,
         "Every 4 rounds in the magazine, removes all your effects, good and bad, then gives you 35 shield."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        auto* prefab = LoadTemplate<BulletBase>(std::string("Item/Bullet/Epic/") + row.key);
        // Ends the whole test, not just this row, because the next lines read through the pointer.
        ASSERT_NE(prefab, nullptr);
        EXPECT_EQ(prefab->itemQuality, ItemQualityEnum::Epic);
        EXPECT_EQ(prefab->itemKey, row.key);
        // The levels are applied to a copy, which keeps the loaded prefab as it was.
        auto* bullet = engine::Instantiate(prefab);
        bullet->InfoInit(0);
        EXPECT_EQ(bullet->ParamTag1(), row.p1);
        EXPECT_EQ(bullet->ParamTag2(), row.p2);
        EXPECT_EQ(bullet->ParamTag3(), row.p3);
        EXPECT_EQ(bullet->CurrentDamage, row.damage);
        EXPECT_EQ(bullet->Hp, 1);
        EXPECT_EQ(bullet->CountDown, row.p1);
        EXPECT_EQ(bullet->GetInfo(true), row.info);
        // A countdown bullet does nothing on a hit, so its hit action takes no time and needs no
        // target.
        EXPECT_FLOAT_EQ(bullet->ActiveEffect(nullptr), 0.f);
        // The second call on the same copy must replace the numbers, not add to them: ArcaneCube's
        // countdown goes from 2 to 1.
        bullet->InfoInit(1);
        EXPECT_EQ(bullet->ParamTag1(), row.u1);
        EXPECT_EQ(bullet->CountDown, row.u1);
        // An unchanged number gets no such markup check: Amber goes from 1 to 2 and must show a
        // marked 2, while Altar stays at 1 and is skipped.
        if (row.u2 != row.p2) {
            EXPECT_THAT(bullet->GetInfo(true), testing::HasSubstr(Up(row.u2)));
        }
        engine::Destroy(bullet->gameObject());
    }
}

TEST_F(EpicCountdownBulletFamilyTest, TheAltarAddsDarkCrownsStrikesAShareOfEachEnemysHitPointsAndLeaves) {
    struct Row {
        int enemyHp;  // none: an empty field
        int dealt;
    };
    // 25 % of 7 is 1.75, cut to 1; of 3 it is 0.75, so nothing.
    for (const Row row : {Row{7, 1}, Row{3, 0}, Row{0, 0}}) {
        SCOPED_TRACE(row.enemyHp);
        auto& bm = Ready();
        TestEnemy* enemy = row.enemyHp ? SpawnEnemy(row.enemyHp) : nullptr;
        auto* altar = LoadMagazine({Epic("Altar")})[0];
        // Taken before the countdown, while the altar is still in place, to be looked for in the
        // pool afterwards.
        engine::Ref<BulletBase> altarTemplate = altar->Template;
        int deletions = 0;
        // The listener writes to a local of this pass, so the battle has to end before the pass
        // does. Index 0 is the altar's own slot.
        bm.OnDeleteBullet.AddDetached([&](int index, bool byDeleteSkill) {
            EXPECT_EQ(index, 0);
            EXPECT_FALSE(byDeleteSkill);
            ++deletions;
        });
        EXPECT_FLOAT_EQ(CountDownToAction(altar), 0.5f);
        // The frames give any work the action puts off time to finish before the results are read.
        app().RunFrames(2);
        if (enemy) {
            EXPECT_EQ(enemy->HP, row.enemyHp - row.dealt);
        }
        // Holds for every row: the crown comes and the altar leaves even when the damage is cut to
        // 0 or the field is empty.
        EXPECT_EQ(PoolCount("DarkCrown"), 1);
        EXPECT_EQ(deletions, 1);
        for (const auto& b : bm.BulletPool()) {
            EXPECT_NE(b.get(), altarTemplate.get());
        }
        EndBattle();
    }
}

TEST_F(EpicCountdownBulletFamilyTest, AnAltarAskedForMoreCrownsThanACountdownAddsStopsAtTheCapAndSaysSo) {
    Ready();
    auto* altar = LoadMagazine({Epic("Altar")})[0];
    // Set on both the instance and its template, so the action finds 1000 whichever of the two it
    // reads.
    altar->nParamTag2 = altar->Template->nParamTag2 = 1000;
    std::vector<std::string> warnings;
    const int listener = engine::Log::AddListener([&](engine::LogLevel level, const std::string& msg) {
        if (level == engine::LogLevel::Warning) warnings.push_back(msg);
    });
    CountDownToAction(altar);
    // Removed before the checks, since a failing ASSERT returns at once and would leave a listener
    // pointing at a destroyed vector.
    engine::Log::RemoveListener(listener);
    // Of the 1000 crowns asked for, 12 are added, with one warning for the whole request and not
    // one per crown.
    EXPECT_EQ(PoolCount("DarkCrown"), 12);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], testing::HasSubstr("Altar asks for 1000 dark crowns"));
}

TEST_F(EpicCountdownBulletFamilyTest, TheNeighbourBulletsActOnTheSlotToTheirRightOnly) {
    struct Row {
        const char* key;
        int slot;                // of the giver
        const char* neighbour;   // in the slot to its right, or none
        int countdownAfter;      // the neighbour's template countdown left after the act
        int laterFire;           // stacks the neighbour's template gains
    };
    // The magazine has six columns, so slots 5 and 11 end their rows. Amber leaves its neighbour's
    // countdown of 2 alone, while FastCooling cuts Altar's 8 to 1.
    const Row rows[] = {
        {"Amber", 0, "Bullet/Epic/FastCooling", 2, 1},
        {"Amber", 5, nullptr, 0, 0},  // last column: nothing to its right
        {"FastCooling", 2, "Bullet/Epic/Altar", 1, 0},
        {"FastCooling", 3, "Bullet/Epic/FrozenWand", -1, 0},  // a bullet with no countdown keeps none
        {"FastCooling", 11, nullptr, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.key) + " at " + std::to_string(row.slot));
        Ready();
        // The slot to the right is worked out only when there is a neighbour; for slot 11 it would
        // be 12, past the end of the keys.
        auto magazine = LoadMagazine(row.neighbour ? At({{row.slot, Epic(row.key)}, {row.slot + 1, row.neighbour}})
                                                   : At({{row.slot, Epic(row.key)}}));
        BulletBase* giver = magazine[static_cast<size_t>(row.slot)];
        // The action takes its 0.1 seconds even with nothing on the right to act on.
        EXPECT_FLOAT_EQ(CountDownToAction(giver), 0.1f);
        if (row.neighbour) {
            BulletBase* right = magazine[static_cast<size_t>(row.slot + 1)];
            EXPECT_EQ(right->RunStateHolder()->CurrentCountDown, row.countdownAfter);
            EXPECT_EQ(StackOf(right, "LaterFire"), row.laterFire);
        }
        EndBattle();
    }
}

TEST_F(EpicCountdownBulletFamilyTest, TheMagnetFluidCriticalsEveryBulletAroundItThenLeaves) {
    auto& bm = Ready();
    // the fluid in the second row's second column: slots 0-2 and 6-8 lie around it, 3 and 9 do not
    // each slot its own bullet, so each has its own pool template
    std::vector<std::string> keys = {"Bullet/Epic/FrozenWand",  "Bullet/Epic/KnifeStone", "Bullet/Epic/LightMace",
                                     "Bullet/Epic/CycloneWand", "Bullet/Epic/DemonGem",   "Bullet/Epic/FlameRingScroll",
                                     Epic("BattleAxe"),         Epic("MagnetFluid"),      Epic("FireBall"),
                                     Epic("Nightmare"),         Epic("ThunderWave"),      Epic("MagicOil")};
    auto magazine = LoadMagazine(keys);
    engine::Ref<BulletBase> fluid = magazine[7]->Template;
    CountDownToAction(magazine[7]);
    // Slot 7, the fluid's own, is in neither list because it is consumed.
    for (int slot : {0, 1, 2, 6, 8}) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(StackOf(magazine[static_cast<size_t>(slot)], "Critical"), 2);
    }
    for (int slot : {3, 4, 5, 9, 10, 11}) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(StackOf(magazine[static_cast<size_t>(slot)], "Critical"), 0);
    }
    app().RunFrames(2);
    for (const auto& b : bm.BulletPool()) {
        EXPECT_NE(b.get(), fluid.get());
    }
}

TEST_F(EpicCountdownBulletFamilyTest, TheFireShieldGivesShieldPerWholeShareOfTheBurnOnTheField) {
    struct Row {
        int onEnemy, onPlayer;
        int shield;
    };
    // 8 burn stacks a share, 1 shield each; the player's own burn counts too
    for (const Row row : {Row{15, 0, 1}, Row{7, 0, 0}, Row{8, 8, 2}}) {
        SCOPED_TRACE(std::to_string(row.onEnemy) + " + " + std::to_string(row.onPlayer));
        auto& bm = Ready();
        // Cleared so that the shield read later is exactly what the bullet gave: 15 burn gives 1,
        // 7 gives none, and 8 + 8 gives 2.
        player().Shield = 0;
        auto* enemy = SpawnEnemy(1000);
        if (row.onEnemy) bm.AddBuff(enemy, Buff("Burn"), row.onEnemy);
        if (row.onPlayer) bm.AddBuff(&player(), Buff("Burn"), row.onPlayer);
        auto* shield = LoadMagazine({Epic("FireShield")})[0];
        EXPECT_FLOAT_EQ(CountDownToAction(shield), 0.1f);
        // No frame has run since the countdown, so the shield must come from the action itself.
        EXPECT_EQ(player().Shield, row.shield);
        EndBattle();
    }
}

TEST_F(EpicCountdownBulletFamilyTest, ThePlayerBulletsGiveTheirShieldAndBuffs) {
    struct Row {
        const char* key;
        int shield;
        const char* buff;  // stacks of it the player holds after, or none
        int stacks;
        float seconds;
    };
    const Row rows[] = {
        {"ArcaneCube", 3, "HighEnergy", 1, 0.1f},
        {"GodSeal", 0, "Protect", 2, 0.3f},
        // every buff goes, the seal's protect and the weak alike, before the shield comes
        {"WindShield", 35, "Protect", 0, 0.1f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        auto& bm = Ready();
        player().Shield = 0;
        // Weak is a marker in every row: ArcaneCube and GodSeal must leave its 1 stack, WindShield
        // must remove it.
        bm.AddBuff(&player(), Buff("Weak"), 1);
        // Only WindShield starts with Protect, to have a good effect to remove. For GodSeal it
        // would blur the 2 stacks that the bullet itself gives.
        if (std::string(row.key) == "WindShield") bm.AddBuff(&player(), Buff("Protect"), 2);
        auto* bullet = LoadMagazine({Epic(row.key)})[0];
        EXPECT_FLOAT_EQ(CountDownToAction(bullet), row.seconds);
        app().RunFrames(2);
        EXPECT_EQ(player().Shield, row.shield);
        EXPECT_EQ(player().CheckBuffStack(row.buff), row.stacks);
        EXPECT_EQ(player().CheckBuffStack("Weak"), std::string(row.key) == "WindShield" ? 0 : 1);
        EndBattle();
    }
}

TEST_F(EpicCountdownBulletFamilyTest, TheMeteorGemRaisesOnlyTheDebrisInstancesHitPoints) {
    Ready();
    auto magazine = LoadMagazine({"Bullet/Normal/MeteDebris", Epic("MeteorGem"), "Bullet/Epic/FrozenWand"});
    const int wandHp = magazine[2]->Hp;
    EXPECT_FLOAT_EQ(CountDownToAction(magazine[1]), 0.1f);
    EXPECT_EQ(magazine[0]->Hp, 1 + 3);
    // The template keeps its 1 HP while the instance in the magazine has 4, which is what limits
    // the gain to this round.
    EXPECT_EQ(magazine[0]->Template->Hp, 1);
    EXPECT_EQ(magazine[2]->Hp, wandHp);
}

TEST_F(EpicCountdownBulletFamilyTest, TheWindCloudGoesToTheEnemyWithTheMostHitPointsTheFirstAmongEquals) {
    struct Row {
        int firstHp, secondHp;
        bool firstStruck;
    };
    for (const Row row : {Row{500, 800, false}, Row{800, 800, true}}) {
        SCOPED_TRACE(std::to_string(row.firstHp) + " / " + std::to_string(row.secondHp));
        auto& bm = Ready();
        auto* first = SpawnEnemy(row.firstHp, 20);
        auto* second = SpawnEnemy(row.secondHp, 70);
        // The stacks sit on the player, not on an enemy, and still count as being on the field: 2
        // stacks at 400% make 8 damage.
        bm.AddBuff(&player(), Buff("Cut"), 2);  // 400 % of the 2 cut stacks on the field
        auto* cloud = LoadMagazine({Epic("WindCloud")})[0];
        EXPECT_FLOAT_EQ(CountDownToAction(cloud), 2.f);
        // At 60 frames a second this is 2.5 seconds, longer than the 2 seconds the action reports.
        app().RunFrames(150);
        EXPECT_EQ(first->HP < row.firstHp, row.firstStruck);
        // Checked along with the first enemy, so exactly one of the two may lose HP, also when
        // both have 800.
        EXPECT_EQ(second->HP < row.secondHp, !row.firstStruck);
        EndBattle();
    }
    Ready();
    // With no enemy to pick, the action returns 0.1 seconds in place of the 2 it takes with a
    // target.
    EXPECT_FLOAT_EQ(CountDownToAction(LoadMagazine({Epic("WindCloud")})[0]), 0.1f) << "an empty field";
}

TEST_F(EpicCountdownBulletFamilyTest, TheFossilAndTheRockClusterSummonTheirPets) {
    struct Row {
        const char* key;
        size_t pets;
    };
    for (const Row row : {Row{"DragonFossil", 1}, Row{"RockCluster", 3}}) {
        SCOPED_TRACE(row.key);
        auto& bm = Ready();
        SpawnEnemy(1000, 40);
        // Counted before the action, so the check is on the pets added and not on the total.
        const size_t before = bm.ActivePetList().size();
        CountDownToAction(LoadMagazine({Epic(row.key)})[0]);
        app().RunFrames(10);
        EXPECT_EQ(bm.ActivePetList().size(), before + row.pets);
        EndBattle();
    }
}

TEST_F(EpicCountdownBulletFamilyTest, AFullMagazineOfThemPlaysItsRound) {
    Ready();
    // Fills all 12 slots; WindShield is the one bullet of the table that is left out.
    LoadMagazine({Epic("Altar"), Epic("Amber"), Epic("ArcaneCube"), Epic("DragonFossil"), Epic("FastCooling"),
                  Epic("FireShield"), Epic("FurnaceHammer"), Epic("GodSeal"), Epic("MagnetFluid"), Epic("MeteorGem"),
                  Epic("RockCluster"), Epic("WindCloud")});
    auto* enemy = SpawnEnemy(10000, 12);
    // An empty result means the round did not finish, and the enemy's HP would then say nothing
    // about a played round.
    ASSERT_FALSE(PlayRound().empty()) << "the round stalled";
    EXPECT_LT(enemy->HP, 10000);
}
}  // namespace
