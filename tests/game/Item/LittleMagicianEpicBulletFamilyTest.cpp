/*
 * Puts the little magician's Epic and Legendary bullets into battles and compares what happens
 * with fixed numbers. The fixture adds counters for pets and shown sprites and builds a dragon egg
 * to order, while battle control comes from CharacterBulletTest. A typical test opens a battle,
 * places bullets in the magazine or pool, spawns enemies, then either runs a countdown to zero or
 * calls ActiveEffect by hand in place of a hit. Results that arrive later are read after some
 * frames or seconds have run. Tests that loop over cases open a new battle for each and close it
 * with EndBattle, so one case's setup stays out of the next.
 */
#include "Buff/StatusBuffs.h"
#include "Item/Bullet/LittleMagician/LittleMagicianEpicBullets.h"
#include "Life/Pet/AreaPets.h"
#include "Life/Pet/HuntingPets.h"
#include "Model/Life/PetBase.h"
#include "engine/core/App.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "game/Item/CharacterBulletFixture.h"

namespace {
// The little magician's own Epic and Legendary bullets: numbers, texts, who is offered them and what
// each does.
class LittleMagicianEpicBulletFamilyTest : public CharacterBulletTest {
protected:
    static std::string Epic(const std::string& key) { return "PlayerBullet/LittleMagician/Epic/" + key; }
    static std::string Legendary(const std::string& key) { return "PlayerBullet/LittleMagician/Legendary/" + key; }
    // Adds 1 for each listed pet whose class name matches; null entries in the list are skipped.
    int PetsOf(const char* cls) {
        int n = 0;
        for (PetBase* p : battle().ActivePetList()) n += p && p->ClassName() == cls;
        return n;
    }
    // Looks at the root objects of the active scene only, so a sprite on a child object is not
    // counted. A root without a SpriteRenderer is passed over.
    int Showing(const std::string& sprite) {
        int n = 0;
        for (engine::GameObject* go : engine::App::Instance().scenes().GetActiveScene()->GetRootGameObjects())
            if (auto* r = go->GetComponent<engine::SpriteRenderer>(); r && r->sprite == sprite) ++n;
        return n;
    }
    // The dragon egg, whose own template waits for the dragon bullets it hatches: made here with two
    // shipped bullets standing in for them.
    BulletBase* DragonEggTemplate() {
        // The row key, the template's name and itemKey are the same word, which is also the one
        // the hatching test gives to LoadMagazine and PoolCount.
        AddBulletRows("DragonEgg", {5, 1, 0}, {5, 1, 0}, 0);
        auto* egg = engine::Resources::NewTemplate("Item/PlayerBullet/LittleMagician/Epic/DragonEgg", "DragonEgg")
                        ->AddComponent<DragonEggBulletScript>();
        egg->itemKey = "DragonEgg";
        egg->itemQuality = ItemQualityEnum::Epic;
        // The hatching test expects prefab1 for a draw up to 50 and prefab2 for a higher one. The
        // two need different keys, because the outcomes are told apart by itemKey.
        egg->prefab1 = LoadTemplate<BulletBase>("Item/Bullet/Normal/FireBullet");
        egg->prefab2 = LoadTemplate<BulletBase>("Item/Bullet/Normal/IceCrystal");
        return egg;
    }
};

TEST_F(LittleMagicianEpicBulletFamilyTest, EveryBulletHasItsNumbersAndTextAndOnlyTheLittleMagicianIsOfferedThem) {
    // The first three numbers are the plain values and the next three the upgraded ones; the last
    // two are the plain and upgraded countdowns, with -1 for a bullet that has none.
    // PermeationPower's second value goes from 3 to 6, for example, and its own test below expects
    // 3 and then 6 acts of Cut. The texts are those of the plain bullets.
    const Numbers epic[] = {
        {"DwarfHelmet", 1, 1, 0, 1, 2, 0, 5, 1, 1, "Every 1 round in the magazine, 1 armoured dwarves join you."},
        {"KnifeFan", 1, 9, 0, 2, 18, 0, 4, -1, -1,
         "On hit, a fan of knives deals 1 damage and 9 stacks of Cut to every life it reaches."},
        {"MagicMirror", 0, 0, 0, 0, 0, 0, 8, 1, 1,
         "After 1 round in the magazine, copies the bullet on its left into your pool, then it is spent. A copy of a "
         "plain bullet can never be upgraded."},
        {"TarBucket", 2, 0, 0, 4, 0, 0, 0, -1, -1,
         "On hit, splashes tar that deals 2 mud damage and makes the burns of the lives it reaches act at once."},
    };
    const Numbers legendary[] = {
        {"DiamondRing", 3, 0, 0, 1, 0, 0, 6, 3, 1, "Every hit summons an ice princess. Counts down 3 rounds in the magazine."},
        {"FlyingBroom", 1, 1, 0, 1, 2, 0, 8, 1, 1, "Every 1 round in the magazine, gives you twice 1 exchange energy."},
        {"Meteorite", 10, 0, 0, 20, 0, 0, 1, -1, -1, "On hit, a meteor falls on a random enemy for 10 fire damage."},
        {"MulitCrystal", 6, 1, 0, 12, 1, 0, 0, -1, -1,
         "While in your pool, every mud attack on an enemy deals 6 more damage. When a bullet next to it in the "
         "magazine is deleted, it gains 1 stack of Later Fire."},
        {"PermeationPower", 1, 3, 0, 1, 6, 0, 0, 1, 1, "Every 1 round in the magazine, the Cut of every enemy acts 3 times."},
        {"VortexBlades", 4, 0, 0, 8, 0, 0, 0, -1, -1,
         "Passes through 4 more enemies. On hit, takes away the target's Burn and Frozen and deals their stacks "
         "multiplied as physical damage."},
    };
    std::vector<std::string> epicKeys, legendaryKeys;
    // The keys are gathered from the rows being checked, so a bullet added to the table is covered
    // by the offer check as well.
    for (const auto& row : epic) {
        CheckNumbers("Item/PlayerBullet/LittleMagician/Epic/", ItemQualityEnum::Epic, row);
        epicKeys.emplace_back(row.key);
    }
    for (const auto& row : legendary) {
        CheckNumbers("Item/PlayerBullet/LittleMagician/Legendary/", ItemQualityEnum::Legendary, row);
        legendaryKeys.emplace_back(row.key);
    }
    CheckOfferedOnlyTo(PlayerEnum::LittleMagician, ItemQualityEnum::Epic, epicKeys);
    CheckOfferedOnlyTo(PlayerEnum::LittleMagician, ItemQualityEnum::Legendary, legendaryKeys);
    // The text above does not mention repeating, so the tag and its count of 2 are checked on the
    // loaded template.
    auto* meteorite = LoadTemplate<BulletBase>("Item/PlayerBullet/LittleMagician/Legendary/Meteorite");
    EXPECT_TRUE(meteorite->CheckTagKey(TagKeyEnum::TagRepeat));
    EXPECT_EQ(meteorite->OnGetRepeatTimes(), 2);
}

// Seeds 1 to 12 each get their own battle, and the even ones use an upgraded egg. After hatching
// the pool must hold no egg, one bullet of the drawn kind and none of the other.
TEST_F(LittleMagicianEpicBulletFamilyTest, ADragonEggHatchesItsFirstTemplateForADrawUpToFiftyAndUpgradedWhenItIs) {
    BulletBase* egg = DragonEggTemplate();
    int firsts = 0;
    const int seeds = 12;
    for (std::uint64_t seed = 1; seed <= seeds; ++seed) {
        const bool upgraded = seed % 2 == 0;
        SCOPED_TRACE(seed);
        auto& bm = StartBattle({.seed = seed, .bullets = NoPool()});
        ASSERT_TRUE(RunToOperate());
        BulletBase* poolEgg = bm.AddBullet(egg, {}, false);
        // The upgrade is put on the pool's egg, and the hatched bullet must then be at level 1
        // too.
        if (upgraded) poolEgg->SetTemplateUpgradeLevel(1);
        auto* instance = LoadMagazine({"DragonEgg"})[0];
        // A copy of the battle's random stream, taken after loading and before the egg acts,
        // foretells the egg's draw without using it up. Another draw from Streams.Game between
        // here and the hatching would put the two out of step. A draw of 50 still means the first
        // bullet, 51 the second.
        engine::Random probe = bm.Streams.Game;
        const bool first = probe.Range(0, 101) <= 50;
        EXPECT_EQ(RoundsToAction(instance), 5);
        app().RunFrames(2);
        EXPECT_EQ(PoolCount("DragonEgg"), 0);
        EXPECT_EQ(PoolCount(first ? "FireBullet" : "IceCrystal"), 1);
        EXPECT_EQ(PoolCount(first ? "IceCrystal" : "FireBullet"), 0);
        for (const auto& b : bm.BulletPool())
            if (b && b->itemKey != "DragonEgg") {
                EXPECT_EQ(b->UpgradeLevel == 1, upgraded);
            }
        firsts += first;
        EndBattle();
    }
    // Guards the test itself: if all seeds fell on one side, the other outcome would go untested
    // without a failure.
    EXPECT_GT(firsts, 0);
    EXPECT_LT(firsts, seeds);
}

// The magazine has two rows of six slots, and only a bullet to the left in the same row is copied.
// A mirror in slot 6 opens the second row, so the dart in slot 5 is no neighbour of it. The mirror
// leaves the pool in every case, whether it found something to copy or not.
TEST_F(LittleMagicianEpicBulletFamilyTest, AMagicMirrorCopiesItsLeftNeighbourIntoThePoolAndLeaves) {
    struct Row {
        const char* name;
        int mirrorSlot;
        bool leftUpgraded;
        bool copied;
        // 1 is an upgraded copy and -1 one that can never be upgraded. Where copied is false the
        // value is not read.
        int copyLevel;
    };
    const Row rows[] = {
        {"right of an upgraded dart", 1, true, true, 1},
        {"right of a plain dart: never upgradable", 1, false, true, -1},
        {"first column of the second row: no left neighbour", 6, false, false, 0},
        {"slot 0", 0, false, false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto& bm = Ready();
        std::vector<std::string> keys(12, "");
        keys[static_cast<size_t>(row.mirrorSlot)] = Epic("MagicMirror");
        // For slot 0 the index is held at 0, the mirror's own slot, so the mirror is written there
        // again instead of being replaced by a dart.
        keys[static_cast<size_t>(std::max(0, row.mirrorSlot - 1))] = row.mirrorSlot == 0 ? Epic("MagicMirror") : "Bullet/Rare/Dart";
        if (row.mirrorSlot == 6) keys[5] = "Bullet/Rare/Dart";
        std::vector<bool> upgraded(12, false);
        if (row.mirrorSlot > 0) upgraded[static_cast<size_t>(row.mirrorSlot - 1)] = row.leftUpgraded;
        auto magazine = MagazineUpgraded(keys, upgraded);
        BulletBase* mirror = magazine[static_cast<size_t>(row.mirrorSlot)];
        BulletBase* dart = row.mirrorSlot == 1 ? magazine[0] : nullptr;
        // The dart's template gets 3 Booster stacks and 5 more power, which a newly loaded dart
        // would lack. Finding both on the copy shows that it was made from the template as it
        // stands now.
        if (dart) {
            dart->AddTemplateEnchant(LoadTemplate<EnchantBase>("Enchant/Booster"), 3);
            dart->Template->AddPower(5);
            bool zero = false;
            dart->RunCountDown(zero, 0);  // its template's counter runs down, the copy's starts full
        }
        const size_t before = bm.BulletPool().size();
        EXPECT_FLOAT_EQ(CountDownToAction(mirror), 0.1f);
        app().RunFrames(2);
        EXPECT_EQ(PoolCount("MagicMirror"), 0);
        // The mirror's exit takes 1 away and a copy adds 1, so a copying case ends at the size it
        // began with and the others end one lower. A wrong size stops the test before back() is
        // read.
        ASSERT_EQ(bm.BulletPool().size(), before - 1 + (row.copied ? 1 : 0));
        if (row.copied) {
            // The copy is expected at the end of the pool.
            BulletBase* copy = bm.BulletPool().back().get();
            EXPECT_EQ(copy->itemKey, "Dart");
            EXPECT_NE(copy, dart->Template.get());
            EXPECT_EQ(copy->UpgradeLevel, row.copyLevel);
            EXPECT_EQ(copy->CurrentDamage, dart->Template->CurrentDamage);
            EXPECT_EQ(StackOf(copy, "Booster"), 3);
            if (row.copyLevel == 1) {
                EXPECT_EQ(copy->CurrentCountDown, copy->CountDown);
            }
        }
        EndBattle();
    }
}

// The meteor picks its own target, so the hit is given as null. Without an enemy ActiveEffect
// returns 0.1; with one it returns 1.5, and the wait of 2 seconds outlasts that before the 10
// damage is read.
TEST_F(LittleMagicianEpicBulletFamilyTest, AMeteoriteFallsOnAnOperableEnemyOrReturnsAtOnce) {
    Ready();
    auto* meteorite = LoadMagazine({Legendary("Meteorite")})[0];
    EXPECT_FLOAT_EQ(meteorite->ActiveEffect(nullptr), 0.1f);
    auto* enemy = SpawnEnemy(100, 30);
    EXPECT_FLOAT_EQ(meteorite->ActiveEffect(nullptr), 1.5f);
    Settle(2);
    EXPECT_EQ(enemy->HP, 100 - 10);
}

// The crystal works from the pool and is not loaded into the magazine here. A mud hit of 5 becomes
// 5 + 6 = 11 on an enemy and 5 + 12 = 17 with the upgrade, but stays 5 on the player.
TEST_F(LittleMagicianEpicBulletFamilyTest, AMulitCrystalRaisesMudAttacksOnEnemiesOnly) {
    struct Row {
        bool upgraded;
        bool onPlayer;
        int taken;
    };
    for (const Row row : {Row{false, false, 11}, Row{true, false, 17}, Row{false, true, 5}}) {
        SCOPED_TRACE(std::to_string(row.upgraded) + (row.onPlayer ? " on the player" : " on an enemy"));
        auto& bm = Ready();
        auto pool = LoadPool({Legendary("MulitCrystal")});
        if (row.upgraded) pool[0]->SetTemplateUpgradeLevel(1);
        auto* enemy = SpawnEnemy(100, 30);
        // The player gets the enemy's 100 hit points, so that 100 - HP is the damage taken for
        // either target.
        player().HPMax = player().HP = 100;
        ILife* target = row.onPlayer ? static_cast<ILife*>(&player()) : enemy;
        // The cast gives the null pointer a class, which a bare nullptr would not tell the call.
        bm.HitLife(static_cast<EnemyBase*>(nullptr), target, 5, ElementTypeEnum::Mud, false);
        Settle(0.1);
        EXPECT_EQ(100 - target->HP, row.taken);
        EndBattle();
    }
}

// Slot 8 is 6 + 2, column 2 of the second row, so it touches the crystal in column 1 of the first
// row at a corner. Slot 3 is two columns off and does not count, while the crystal's own slot
// does. In the last case slot 2 would be next to slot 1, but no crystal stands there.
TEST_F(LittleMagicianEpicBulletFamilyTest, AMulitCrystalLoadsLaterWhenABulletNextToItsInstanceIsDeleted) {
    struct Row {
        const char* name;
        bool inMagazine;
        int deleted;  // the crystal stands in slot 1
        int stack;
    };
    const Row rows[] = {
        {"diagonally next to it", true, 8, 1},
        {"itself", true, 1, 1},
        {"two columns away", true, 3, 0},
        {"not in this round's magazine", false, 2, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto& bm = Ready();
        auto pool = LoadPool({Legendary("MulitCrystal")});
        std::vector<std::string> keys(12, "Bullet/Normal/FireBullet");
        if (row.inMagazine) keys[1] = Legendary("MulitCrystal");
        LoadMagazine(keys);
        // The event is raised by hand with the slot number, so the test need not remove a bullet.
        // The stack is then looked for on the crystal in the pool, not on its instance in the
        // magazine.
        bm.OnDeleteBullet.Raise(row.deleted, true);
        EXPECT_EQ(StackOf(pool[0], "LaterFire"), row.stack);
        EndBattle();
    }
}

// Cut with 4 stacks deals the full 4 each time it acts, so 3 acts take 12 and the upgraded 6 take
// 24. The second enemy carries no Cut and must lose nothing.
TEST_F(LittleMagicianEpicBulletFamilyTest, PermeationPowerMakesEveryEnemysCutActItsTimes) {
    for (const bool upgraded : {false, true}) {
        SCOPED_TRACE(upgraded);
        auto& bm = Ready();
        auto* cut = SpawnEnemy(100, 30);
        auto* clean = SpawnEnemy(100, 40);
        bm.AddBuff(cut, bm.GetBuffPrefab("Cut"), 4);
        auto* power = MagazineUpgraded({Legendary("PermeationPower")}, {upgraded})[0];
        CountDownToAction(power);
        Settle(0.5);
        EXPECT_EQ(100 - cut->HP, 4 * (upgraded ? 6 : 3));
        EXPECT_EQ(clean->HP, 100);
        EndBattle();
    }
}

// The damage is the product of the two stack counts: 3 Burn times 5 Frozen is 15. With no Frozen
// to count the product is 0 and no strike is made at all, yet the Burn is still taken away.
TEST_F(LittleMagicianEpicBulletFamilyTest, VortexBladesMultiplyBurnByFrostTakingBothAway) {
    struct Row {
        const char* name;
        int burn, frozen;
        bool frozenRefusesRemoval;
        int damage;
        bool burnLeft, frozenLeft;
    };
    const Row rows[] = {
        {"3 burn and 5 frozen", 3, 5, false, 15, false, false},
        {"burn alone", 3, 0, false, 0, false, false},
        {"a frozen buff that refuses removal is not counted", 3, 5, true, 0, false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto& bm = Ready();
        auto* enemy = SpawnEnemy(1000, 30);
        bm.AddBuff(enemy, bm.GetBuffPrefab("Burn"), row.burn);
        if (row.frozen) bm.AddBuff(enemy, bm.GetBuffPrefab("Frozen"), row.frozen);
        // With WaitDestory set, the frozen buff refuses removal. Its 5 stacks then count as 0, and
        // the buff must still be on the enemy afterwards.
        if (row.frozenRefusesRemoval)
            for (auto& b : enemy->Buffs)
                if (dynamic_cast<FrozenBuffScript*>(b.get())) b->WaitDestory = true;
        auto* blades = LoadMagazine({Legendary("VortexBlades")})[0];
        std::vector<AttackModelPtr> strikes;
        // Collects each attack as it is announced. No frames run before the vector is read, so the
        // strike has to be raised within ActiveEffect itself.
        bm.OnBeforeAttack.AddDetached([&](ILife*, AttackModifyModelPtr&, AttackModelPtr& a) { strikes.push_back(a); });
        EXPECT_FLOAT_EQ(blades->ActiveEffect(enemy), 1.5f);
        EXPECT_EQ(enemy->CheckBuffStack("Burn") > 0, row.burnLeft);
        bool frozenLeft = false;
        // Searches the buff list directly and ignores WaitDestory, so a buff with that flag is
        // still found.
        for (auto& b : enemy->Buffs) frozenLeft |= b && dynamic_cast<FrozenBuffScript*>(b.get()) != nullptr;
        EXPECT_EQ(frozenLeft, row.frozenLeft);
        ASSERT_EQ(strikes.size(), row.damage ? 1u : 0u);
        if (row.damage) {
            EXPECT_EQ(strikes[0]->Damage, row.damage);
            EXPECT_EQ(strikes[0]->AttackType, ElementTypeEnum::Physical);
            EXPECT_EQ(strikes[0]->HitBack, HitBackEnum::None);
            EXPECT_EQ(strikes[0]->BulletSource.get(), blades);
        }
        EndBattle();
    }
}

// The bullet's hit points are the enemies it can touch: 1 + 4 = 5, or 1 + 8 = 9 upgraded. The two
// hits leave one vortex each.
TEST_F(LittleMagicianEpicBulletFamilyTest, AVortexBladesInstancePassesThroughItsEnemiesAndTakesItsVorticesAlong) {
    for (const bool upgraded : {false, true}) {
        SCOPED_TRACE(upgraded);
        auto& bm = Ready();
        auto* blades = MagazineUpgraded({Legendary("VortexBlades")}, {upgraded})[0];
        EXPECT_EQ(blades->Hp, upgraded ? 9 : 5);
        auto* enemy = SpawnEnemy(1000, 30);
        blades->ActiveEffect(enemy);
        blades->ActiveEffect(enemy);
        app().RunFrames(200);  // the vortices stay while the bullet lives
        EXPECT_EQ(Showing("effect_VortexBladesSwirl0"), 2);
        // Showing counts root objects, so the vortices are not children of the bullet and would
        // not vanish with it through the scene tree. Ending the bullet has to remove them, and the
        // two frames give that time to happen.
        engine::Destroy(blades->gameObject());
        app().RunFrames(2);
        EXPECT_EQ(Showing("effect_VortexBladesSwirl0"), 0);
        (void)bm;
        EndBattle();
    }
}

// The helmet and the broom pay out when their countdown reaches zero, whereas the ring pays on a
// hit and its countdown adds nothing.
TEST_F(LittleMagicianEpicBulletFamilyTest, PetsAndEnergyComeWithTheirCountdownsOrHits) {
    {
        SCOPED_TRACE("dwarf helmet, upgraded: two dwarves; it stays");
        Ready();
        SpawnEnemy(1000, 30);  // the dwarves stand at an enemy
        auto* helmet = MagazineUpgraded({Epic("DwarfHelmet")}, {true})[0];
        EXPECT_FLOAT_EQ(CountDownToAction(helmet), 0.5f);
        app().RunFrames(2);
        EXPECT_EQ(PetsOf("ArmorDwarfScript"), 2);
        EXPECT_EQ(PoolCount("DwarfHelmet"), 1);
        EndBattle();
    }
    {
        SCOPED_TRACE("diamond ring: a princess a hit; its zero only flashes");
        auto& bm = Ready();
        auto* ring = MagazineUpgraded({Legendary("DiamondRing")}, {true})[0];
        // The upgrade shortens the ring's countdown from 3 rounds to 1.
        EXPECT_EQ(ring->RunStateHolder()->CountDown, 1);
        auto* enemy = SpawnEnemy(100, 30);
        ring->ActiveEffect(enemy);
        app().RunFrames(2);
        EXPECT_EQ(PetsOf("IcePrincessScript"), 1);
        const size_t pool = bm.BulletPool().size();
        EXPECT_FLOAT_EQ(CountDownToAction(ring), 0.f);
        EXPECT_EQ(bm.BulletPool().size(), pool);
        EXPECT_EQ(PetsOf("IcePrincessScript"), 1);
        EndBattle();
    }
    for (const bool upgraded : {false, true}) {
        SCOPED_TRACE(std::string("flying broom") + (upgraded ? " upgraded" : ""));
        auto& bm = Ready();
        // Cleared first so that only the broom's gain is measured. That gain is twice its value: 2
        // * 1 = 2, or 2 * 2 = 4 upgraded.
        bm.battleExtraManager->CurrentBulletChange = 0;
        auto* broom = MagazineUpgraded({Legendary("FlyingBroom")}, {upgraded})[0];
        CountDownToAction(broom);
        EXPECT_EQ(bm.battleExtraManager->CurrentBulletChange, upgraded ? 4 : 2);
        EndBattle();
    }
}

// Loads all ten bullets of the two tables together to show that they do not block a round between
// them. An empty result from PlayRound means a stall. The enemy only has to lose some of its 10000
// hit points; no amount is asked for.
TEST_F(LittleMagicianEpicBulletFamilyTest, AFullMagazineOfThemPlaysItsRound) {
    Ready();
    LoadMagazine({Epic("DwarfHelmet"), Epic("KnifeFan"), Epic("MagicMirror"), Epic("TarBucket"), Legendary("DiamondRing"),
                  Legendary("FlyingBroom"), Legendary("Meteorite"), Legendary("MulitCrystal"), Legendary("PermeationPower"),
                  Legendary("VortexBlades")});
    auto* enemy = SpawnEnemy(10000, 12);
    ASSERT_FALSE(PlayRound().empty()) << "the round stalled";
    EXPECT_LT(enemy->HP, 10000);
}
}  // namespace
