/*
 * Plays the little magician's own Rare bullets in test battles and checks their numbers, their
 * texts, who is offered them and what they do. A typical test readies a battle, puts bullets into
 * the magazine or the pool, triggers them by a hit, a countdown or a raised event, and lets some
 * frames or time pass before it reads pool, enemy or player. Tests with several cases walk a table
 * or a set of seeds and end the battle after each case, so that no pool, enemy or buff carries
 * over. The sleeping egg is built by the fixture itself, and its tests foresee or count what it
 * hatches.
 */
#include "Buff/StatusBuffs.h"
#include "Item/Bullet/LittleMagician/LittleMagicianEpicBullets.h"
#include "Item/Bullet/LittleMagician/LittleMagicianRareBullets.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/Item/CharacterBulletFixture.h"

namespace {
// The little magician's own Rare bullets: numbers, texts, who is offered them and what each does.
class LittleMagicianRareBulletFamilyTest : public CharacterBulletTest {
protected:
    // Leaves out the leading "Item/", which the full template paths in this file carry.
    static std::string Key(const std::string& key) { return "PlayerBullet/LittleMagician/Rare/" + key; }
    void TearDown() override {
        // The listener captures this fixture, so it has to go before the fixture does, or a later
        // log line would call into a dead object. -1 means that CapLines was not called and there
        // is nothing to remove.
        if (listener_ >= 0) engine::Log::RemoveListener(listener_);
        CharacterBulletTest::TearDown();
    }
    // The two eggs, whose templates wait for the dragon bullets: made here, the dragon egg hatching
    // two shipped bullets in their stead, the sleeping egg hatching itself or the dragon egg.
    SleepDragonEggBulletScript* SleepingEggTemplate(int hatches) {
        // hatches goes to the same place in both lists, so an upgraded egg hatches as many as a
        // plain one.
        AddBulletRows("DragonEgg", {5, 1, 0}, {5, 1, 0}, 0);
        AddBulletRows("SleepDragonEgg", {5, hatches, 0}, {5, hatches, 0}, 0);
        auto* dragon = engine::Resources::NewTemplate("Item/PlayerBullet/LittleMagician/Epic/DragonEgg", "DragonEgg")
                           ->AddComponent<DragonEggBulletScript>();
        dragon->itemKey = "DragonEgg";
        dragon->itemQuality = ItemQualityEnum::Epic;
        dragon->prefab1 = LoadTemplate<BulletBase>("Item/Bullet/Normal/FireBullet");
        dragon->prefab2 = LoadTemplate<BulletBase>("Item/Bullet/Normal/IceCrystal");
        auto* egg = engine::Resources::NewTemplate("Item/PlayerBullet/LittleMagician/Rare/SleepDragonEgg", "SleepDragonEgg")
                        ->AddComponent<SleepDragonEggBulletScript>();
        egg->itemKey = "SleepDragonEgg";
        egg->itemQuality = ItemQualityEnum::Rare;
        // The egg is its own first prefab, which is how it can hatch another sleeping egg. The
        // dragon egg is the second one.
        egg->prefab1 = egg;
        egg->prefab2 = dragon;
        return egg;
    }
    // Gives the running total of log lines about the cap since the listener was added, so a caller
    // takes the difference of two calls. The first call adds the listener, and lines logged before
    // it are not counted: call it once before the action under test.
    int CapLines() {
        if (listener_ < 0)
            listener_ = engine::Log::AddListener([this](engine::LogLevel, const std::string& m) {
                // A matching line adds 1, another line adds 0.
                capLines_ += m.find("hatches no more sleeping eggs") != std::string::npos;
            });
        return capLines_;
    }

private:
    int listener_ = -1;
    int capLines_ = 0;
};

TEST_F(LittleMagicianRareBulletFamilyTest, EveryBulletHasItsNumbersAndTextAndOnlyTheLittleMagicianIsOfferedThem) {
    // The first three numbers belong to level 0 and the next three to the upgraded bullet. The
    // rune sword's 5 and 100, for example, are the damage its own test expects from a plain and
    // from an upgraded sword.
    const Numbers rows[] = {
        {"DragonDung", 0, 0, 0, 0, 0, 0, 2, -1, -1, "On hit, a burning enemy first takes damage equal to its Burn stacks."},
        {"IceFire", 1, 2, 1, 2, 4, 2, 0, -1, -1,
         "On hit, a blast deals 1 fire and 2 ice damage to every life it reaches, 1 more times to a burning one."},
        {"PressureBottle", 1, 2, 8, 2, 6, 24, 0, 1, 2,
         "After 1 round in the magazine, the bullet on its left gains 2 stacks of Impact and 8 power for good, then the "
         "bottle is spent."},
        {"RuneSword", 5, 0, 0, 100, 0, 0, 5, -1, -1,
         "While in your pool, whenever a countdown in the magazine reaches zero, a random enemy takes 5 ice damage."},
        {"SunStone", 5, 1, 0, 5, 2, 0, 3, 5, 5, "Every 5 rounds in the magazine, gives you 1 delete charges."},
        {"TurtleShell", 4, 0, 0, 8, 0, 0, 0, -1, -1,
         "While in your pool, every attack on you in the last round of a wave deals 4 less damage."},
    };
    // Filled from the same table, so a new row is checked for its numbers and for who is offered
    // it.
    std::vector<std::string> keys;
    for (const auto& row : rows) {
        CheckNumbers("Item/PlayerBullet/LittleMagician/Rare/", ItemQualityEnum::Rare, row);
        keys.emplace_back(row.key);
    }
    CheckOfferedOnlyTo(PlayerEnum::LittleMagician, ItemQualityEnum::Rare, keys);
}

TEST_F(LittleMagicianRareBulletFamilyTest, DragonDungStrikesABurningEnemyForItsFirstLiveBurnsStacks) {
    struct Row {
        const char* name;
        int burn;
        bool firstWaitsDestroy;
        int struck;  // 0: no strike
    };
    const Row rows[] = {
        {"7 burn stacks", 7, false, 7},
        {"no burn", 0, false, 0},
        {"a burn waiting to be destroyed is skipped for the one behind it", 7, true, 4},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto& bm = Ready();
        auto* enemy = SpawnEnemy(100, 30);
        // With 0 stacks no Burn is added at all, which is the case of an enemy that does not burn.
        if (row.burn) bm.AddBuff(enemy, bm.GetBuffPrefab("Burn"), row.burn);
        if (row.firstWaitsDestroy) {
            // The first Burn has 7 stacks but is on its way out, and the second is put straight
            // into the list behind it with 4. The strike has to be 4: neither 7 nor the sum of 11.
            enemy->Buffs.front()->WaitDestory = true;
            auto* second = engine::Instantiate(bm.GetBuffPrefab("Burn"));
            second->Stack = 4;
            enemy->Buffs.emplace_back(second);
        }
        auto* dung = LoadMagazine({Key("DragonDung")})[0];
        std::vector<AttackModelPtr> strikes;
        // Keeps the attack as it is announced, so that its damage, element and push can be read
        // apart from what the enemy's HP makes of it.
        bm.OnBeforeAttack.AddDetached([&](ILife*, AttackModifyModelPtr&, AttackModelPtr& a) { strikes.push_back(a); });
        // The hit takes the same 0.1 whether or not there is a Burn to strike for.
        EXPECT_FLOAT_EQ(dung->ActiveEffect(enemy), 0.1f);
        // Stops the test on a wrong count, because strikes[0] is read next.
        ASSERT_EQ(strikes.size(), row.struck ? 1u : 0u);
        if (row.struck) {
            EXPECT_EQ(strikes[0]->Damage, row.struck);
            EXPECT_EQ(strikes[0]->AttackType, ElementTypeEnum::Fire);
            EXPECT_EQ(strikes[0]->HitBack, HitBackEnum::Normal);
        }
        EndBattle();
    }
}

TEST_F(LittleMagicianRareBulletFamilyTest, APressureBottleStrengthensItsLeftNeighbourAndIsSpentWithOrWithoutOne) {
    struct Row {
        const char* name;
        int slot;
        bool upgraded;
        int impactBefore;
        int power, impact;  // what the neighbour in the slot before gains / holds
    };
    const Row rows[] = {
        {"plain, slot 1", 1, false, 0, 8, 2},
        {"upgraded, slot 1: 24 power, Impact at most 10", 1, true, 8, 24, 10},
        {"first column of the second row: nobody", 6, true, 0, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Ready();
        // Twelve slots make two rows of six, and fire bullets fill those the bottle does not take.
        std::vector<std::string> keys(12, "Bullet/Normal/FireBullet");
        keys[static_cast<size_t>(row.slot)] = Key("PressureBottle");
        std::vector<bool> upgraded(12, false);
        upgraded[static_cast<size_t>(row.slot)] = row.upgraded;
        auto magazine = MagazineUpgraded(keys, upgraded);
        // For slot 6 this is slot 5, the last of the first row. It comes just before the bottle by
        // index but is not its left neighbour, so it must stay unchanged. A slot of 0 would read
        // before the start of the magazine.
        BulletBase* before = magazine[static_cast<size_t>(row.slot) - 1];
        // The upgraded bottle adds 6 stacks to these 8, and the 14 stop at 10.
        if (row.impactBefore) before->AddTemplateEnchant(LoadTemplate<EnchantBase>("Enchant/Impact"), row.impactBefore);
        // Read before the bottle acts. A gain for good has to reach the template as well as the
        // instance in the magazine, so both are compared later.
        const int damage = before->CurrentDamage, templateDamage = before->Template->CurrentDamage;
        CountDownToAction(magazine[static_cast<size_t>(row.slot)]);
        // The spent bottle leaves the pool by a deletion that needs frames to land.
        app().RunFrames(2);
        EXPECT_EQ(PoolCount("PressureBottle"), 0);
        // Columns are the slot modulo 6, and column 0 has nobody on its left.
        const bool hasLeft = row.slot % 6 != 0;
        EXPECT_EQ(before->CurrentDamage, damage + (hasLeft ? row.power : 0));
        EXPECT_EQ(before->Template->CurrentDamage, templateDamage + (hasLeft ? row.power : 0));
        EXPECT_EQ(StackOf(before, "Impact"), hasLeft ? row.impact : 0);
        EndBattle();
    }
}

TEST_F(LittleMagicianRareBulletFamilyTest, EveryRuneSwordInThePoolStrikesAtEveryCountdownZero) {
    struct Row {
        const char* name;
        int swords;
        bool upgraded, enemy;
        int damage;
    };
    const Row rows[] = {
        {"one", 1, false, true, 5},
        {"one upgraded", 1, true, true, 100},
        {"two", 2, false, true, 10},
        {"no enemy", 1, false, false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto& bm = Ready();
        // The swords lie in the pool and not in the magazine, since their rule works from there.
        auto pool = LoadPool(std::vector<std::string>(static_cast<size_t>(row.swords), Key("RuneSword")));
        if (row.upgraded) pool[0]->SetTemplateUpgradeLevel(1);
        // 1000 HP outlasts the strongest row, 100 from an upgraded sword, so the HP lost equals
        // the damage dealt. Without an enemy the row shows that the event passes with nobody to
        // strike.
        TestEnemy* enemy = row.enemy ? SpawnEnemy(1000, 30) : nullptr;
        auto* other = LoadMagazine({"Bullet/Rare/Dart"})[0];
        // Raised by hand for a dart, so the swords answer the countdown of a bullet that is not
        // one of them. Two swords strike once each, 2 times 5 making 10.
        bm.OnBulletCDZero.Raise(other);
        Settle(1.5);
        if (enemy) {
            EXPECT_EQ(1000 - enemy->HP, row.damage);
        }
        EndBattle();
    }
}

TEST_F(LittleMagicianRareBulletFamilyTest, ASleepingDragonEggHatchesItselfForADrawUpToFiftyAndADragonEggAbove) {
    SleepDragonEggBulletScript* egg = SleepingEggTemplate(1);
    int sleeping = 0;
    const int seeds = 12;
    for (std::uint64_t seed = 1; seed <= seeds; ++seed) {
        // Odd seeds upgrade the egg, so six of the twelve battles run at each level.
        const bool upgraded = seed % 2 == 1;
        SCOPED_TRACE(seed);
        auto& bm = StartBattle({.seed = seed, .bullets = NoPool()});
        ASSERT_TRUE(RunToOperate());
        BulletBase* poolEgg = bm.AddBullet(egg, {}, false);
        if (upgraded) poolEgg->SetTemplateUpgradeLevel(1);
        auto* instance = LoadMagazine({"SleepDragonEgg"})[0];
        // A copy of the battle's random stream, so drawing from it foretells the egg's draw
        // without using it up. It has to be taken right before the countdown: another draw in
        // between would shift the two apart.
        engine::Random probe = bm.Streams.Game;
        // 50 still gives a sleeping egg, 51 a dragon egg.
        const bool asleep = probe.Range(0, 101) <= 50;
        EXPECT_EQ(RoundsToAction(instance), 5);
        app().RunFrames(2);
        EXPECT_EQ(PoolCount("SleepDragonEgg"), asleep ? 1 : 0);
        EXPECT_EQ(PoolCount("DragonEgg"), asleep ? 0 : 1);
        // The acting egg has left, so the one bullet in the pool is what it hatched. The check
        // stops the test before front() is called on an empty pool.
        ASSERT_EQ(bm.BulletPool().size(), 1u);
        BulletBase* hatched = bm.BulletPool().front().get();
        // The hatched bullet takes over the level of its egg, and below it starts with a full
        // countdown.
        EXPECT_EQ(hatched->UpgradeLevel == 1, upgraded);
        EXPECT_EQ(hatched->CurrentCountDown, hatched->CountDown);
        sleeping += asleep;
        EndBattle();
    }
    // Both outcomes must turn up among the twelve seeds, or one side of the draw would go
    // untested.
    EXPECT_GT(sleeping, 0);
    EXPECT_LT(sleeping, seeds);
}

TEST_F(LittleMagicianRareBulletFamilyTest, SleepingEggsHatchingSeveralStopAtTheCapWithOneLogLine) {
    // Six hatches give one action several draws, so more than one of them can run into the cap.
    SleepDragonEggBulletScript* egg = SleepingEggTemplate(6);
    const int cap = SleepDragonEggBulletScript::kMaxSleepingEggs;
    int capped = 0;
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        auto& bm = StartBattle({.seed = seed, .bullets = NoPool()});
        ASSERT_TRUE(RunToOperate());
        // The pool starts full, so a sleeping egg drawn below has no room.
        for (int i = 0; i < cap; ++i) bm.AddBullet(egg, {}, false);
        auto* instance = LoadMagazine({"SleepDragonEgg"})[0];
        // Taken before the countdown, since on the first seed this call is also what starts the
        // listening.
        const int linesBefore = CapLines();
        CountDownToAction(instance);
        app().RunFrames(2);
        const int lines = CapLines() - linesBefore;
        // The acting egg counted among the twelve, and left: no new sleeping egg came.
        EXPECT_EQ(PoolCount("SleepDragonEgg"), cap - 1);
        EXPECT_LE(lines, 1);
        // Fewer than six dragon eggs means that a sleeping egg was drawn and refused, and that is
        // when the line is due. Four dragon eggs and two refusals, for example, still log one
        // line.
        EXPECT_EQ(PoolCount("DragonEgg") < 6, lines == 1);
        capped += lines;
        EndBattle();
    }
    // At least one seed has to run into the cap, or the checks above would pass without a refusal.
    EXPECT_GT(capped, 0);
    {
        SCOPED_TRACE("below the cap the eggs multiply, up to it");
        auto& bm = StartBattle({.seed = 3, .bullets = NoPool()});
        ASSERT_TRUE(RunToOperate());
        // Starts three eggs short of the cap, so there is room to grow before it stops them.
        for (int i = 0; i < cap - 3; ++i) bm.AddBullet(egg, {}, false);
        // The loop also ends when no sleeping egg is left, as there would be none to load.
        for (int round = 0; round < 4 && PoolCount("SleepDragonEgg") > 0; ++round) {
            CountDownToAction(LoadMagazine({"SleepDragonEgg"})[0]);
            app().RunFrames(2);
            EXPECT_LE(PoolCount("SleepDragonEgg"), cap);
        }
        EndBattle();
    }
}

TEST_F(LittleMagicianRareBulletFamilyTest, ASunStoneGivesDeleteChargesAndStays) {
    for (const bool upgraded : {false, true}) {
        SCOPED_TRACE(upgraded);
        auto& bm = Ready();
        const int before = bm.DeleteTimes();
        auto* stone = MagazineUpgraded({Key("SunStone")}, {upgraded})[0];
        // The upgrade leaves the 5 rounds alone and raises the charges from 1 to 2.
        EXPECT_EQ(RoundsToAction(stone), 5);
        app().RunFrames(2);
        EXPECT_EQ(bm.DeleteTimes(), before + (upgraded ? 2 : 1));
        // The stone is not spent by its action, unlike the pressure bottle.
        EXPECT_EQ(PoolCount("SunStone"), 1);
        EndBattle();
    }
}

TEST_F(LittleMagicianRareBulletFamilyTest, ATurtleShellLowersAttacksOnThePlayerInTheWavesLastRoundOnly) {
    struct Row {
        const char* name;
        bool lastRound, onPlayer;
        int attack, taken;
    };
    const Row rows[] = {
        {"last round, on the player", true, true, 10, 6},
        {"last round, an attack of 3 deals 0", true, true, 3, 0},
        {"an earlier round", false, true, 10, 10},
        {"last round, on an enemy", true, false, 10, 10},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto& bm = Ready();
        LoadPool({Key("TurtleShell")});
        // Three blank rounds give the wave an earlier round besides its last. With a single round,
        // round 0 would be the last one and the third row would prove nothing.
        bm.battleWaveManager->StubRoundTypes.assign(3, RoundTypeEnum::BlankRound);
        ASSERT_GT(bm.CurrentWaveRoundCount(), 1);
        // Rounds count from 0, so the last of three is round 2.
        bm.battleWaveManager->CurrentRound = row.lastRound ? bm.CurrentWaveRoundCount() - 1 : 0;
        // The player gets the same 100 HP as the enemy, so one sum below gives the damage taken by
        // either target.
        player().HPMax = player().HP = 100;
        auto* enemy = SpawnEnemy(100, 30);
        ILife* target = row.onPlayer ? static_cast<ILife*>(&player()) : enemy;
        // The attack comes from nobody; the cast gives the null pointer the attacker's type. An
        // attack of 10 loses 4 and deals 6, while one of 3 stops at 0 and does not heal.
        bm.HitLife(static_cast<EnemyBase*>(nullptr), target, row.attack, ElementTypeEnum::Physical, false);
        Settle(0.1);
        EXPECT_EQ(100 - target->HP, row.taken);
        EndBattle();
    }
}

TEST_F(LittleMagicianRareBulletFamilyTest, AFullMagazineOfThemPlaysItsRound) {
    Ready();
    LoadMagazine({Key("DragonDung"), Key("IceFire"), Key("PressureBottle"), Key("RuneSword"), Key("SunStone"),
                  Key("TurtleShell")});
    // So many HP keep the enemy alive through the round, while a loss still shows that bullets
    // reached it.
    auto* enemy = SpawnEnemy(10000, 12);
    ASSERT_FALSE(PlayRound().empty()) << "the round stalled";
    EXPECT_LT(enemy->HP, 10000);
}
}  // namespace
