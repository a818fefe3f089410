/*
 * Fires one hit of each kind of Rare hit bullet at spawned enemies or the portal and checks what
 * follows from it. A hit runs the bullet's own action first and deals its plain damage second, so
 * expected losses are often the sum of both. Many actions spawn an effect that lands over later
 * frames: tests read its numbers straight after the hit, then let frames run and read HP and
 * buffs. Chance-based bullets are replayed over a range of seeds.
 */
#include <gmock/gmock.h>
#include <functional>
#include <gtest/gtest.h>

#include "Core/GameManager.h"
#include "Data/Local.h"
#include "Effect/BulletEffects.h"
#include "Effect/DarkBulletEffects.h"
#include "Effect/LightBulletEffects.h"
#include "Effect/MudBulletEffects.h"
#include "Effect/OlderBulletEffects.h"
#include "Effect/ThunderBulletEffects.h"
#include "Effect/WindBulletEffects.h"
#include "Item/Bullet/Rare/RareHitBullets.h"
#include "Life/Pet/AreaPets.h"
#include "Life/Pet/HuntingPets.h"
#include "Model/Enchant/EnchantBase.h"
#include "support/BattleFixture.h"

namespace {
// The shipped Rare hit bullets: their numbers and texts, and one hit each.
class RareHitBulletFamilyTest : public ShippedBattleTest {
protected:
    void SetUp() override {
        ShippedBattleTest::SetUp();
        GameManager::Instance().Config.Language = GameLanguage::English;
        Local::ClearCatch();
    }
    TracingBattleManager& Ready() {
        auto& bm = StartBattle({.bullets = NoPool()});
        EXPECT_TRUE(RunToOperate());
        return bm;
    }
    // One hit as the battle deals it: the hit action (repeated for a repeating bullet), then the
    // plain hit; the seconds the hit holds the bullet.
    float Hit(BulletBase* bullet, ILife* target) {
        float hitTime = 0;
        // The call needs a list for extra enchants; these tests do not look at it.
        std::vector<EnchantBase*> extra;
        auto attack = bullet->OnHitEnemy(target, hitTime, extra);
        battle().HitLife(target, attack, nullptr);
        return hitTime;
    }
    // Lets spawned effects play out at 60 frames a second; 3.5 seconds make 210 frames.
    void Settle(double seconds) { app().RunFrames(static_cast<int>(seconds * 60)); }
};

std::string Up(int v) { return "<b><color=#2dfdcd>" + std::to_string(v) + "</color></b>"; }

// The numbers of the one effect of its kind on the field; none when there is not exactly one.
template <class E, class F>
std::vector<int> OneEffect(F read) {
    // A missing effect and a doubled one both end in an empty list, so a comparison with the
    // expected numbers fails in either case.
    const auto found = engine::FindObjectsOfType<E>();
    return found.size() == 1 ? read(found[0]) : std::vector<int>{};
}

TEST_F(RareHitBulletFamilyTest, EveryBulletHasItsNumbersAndTextAtLevelZeroAndUpgraded) {
    struct Row {
        const char* key;
        // The first two parameters at level 0 and at level 1. A u2 of 0 means that the second
        // parameter does not change.
        int p1, p2, u1, u2, damage;
        const char* info;
    };
    const Row rows[] = {
        {"BatWing", 20, 5, 40, 10, 1,
         "Deals 20 dark damage around the target; you gain 5 Demon Blade for every life hit."},
        {"DestroyRay", 1, 2, 4, 4, 1, "A ray deals 1 damage, 2 more for every Weak on the field."},
        {"MoonFire", 3, 2, 6, 4, 2, "Casts 2 moon fires on random enemies, each dealing 3 light and 2 dark damage."},
        {"RedFlash", 15, 70, 15, 150, 0,
         "A 15% chance (50% with Critical) to strike a random enemy with a red flash for 70 damage."},
        {"ElecClaw", 1, 3, 2, 6, 10, "Strikes every enemy that carries a buff 3 times for 1 thunder damage."},
        {"FireSnake", 3, 0, 6, 0, 3, "A fire snake adds 3 Burn to every enemy it touches."},
        {"TripIceCrystal", 1, 1, 2, 2, 4,
         "Drops three ice crystals on random enemies, each dealing 1 damage and 1 Frozen."},
        {"DragonBreath", 1, 1, 2, 2, 0, "Breathes fire for 1 fire damage and 1 Burn on every enemy it reaches."},
        {"FireStoneBullet", 8, 0, 16, 0, 0, "A fire stone falls on the target for 8 earth damage."},
        {"FrostWind", 3, 1, 6, 2, 3,
         "An icy wind gives every enemy it touches 3 Frozen and deals 1 ice and 1 physical damage."},
        {"IceBow", 1, 0, 2, 0, 2, "Each hit calls 1 Ice Bow(s) onto the field."},
        {"Javelin", 1, 15, 2, 30, 4,
         "Strikes again for 1 damage for every 5 cells between you and the target, up to 15; the portal takes 15."},
        {"SnowflakeGear", 1, 50, 2, 100, 4,
         "Strikes the enemy again for 1 damage; a 50% chance that every Frozen Guard fires."},
        {"WindGasTank", 2, 0, 4, 0, 6, "A gas cloud adds 2 stacks to every buff of each enemy it reaches."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        auto* prefab = LoadTemplate<BulletBase>(std::string("Item/Bullet/Rare/") + row.key);
        ASSERT_NE(prefab, nullptr);
        auto* bullet = engine::Instantiate(prefab);
        bullet->InfoInit(0);
        EXPECT_EQ(bullet->ParamTag1(), row.p1);
        EXPECT_EQ(bullet->ParamTag2(), row.p2);
        EXPECT_EQ(bullet->CurrentDamage, row.damage);
        EXPECT_EQ(bullet->Hp, 1);
        EXPECT_EQ(bullet->CountDown, -1);
        EXPECT_EQ(bullet->GetInfo(true), row.info);
        bullet->InfoInit(1);
        EXPECT_EQ(bullet->ParamTag1(), row.u1);
        EXPECT_EQ(bullet->ParamTag2(), row.u2 ? row.u2 : row.p2);
        // Picks a number that the upgrade really changes. RedFlash keeps its 15, so its second
        // value, 150, is looked for in the text; the other rows use the first.
        const int changed = row.u1 != row.p1 ? row.u1 : row.u2;
        EXPECT_THAT(bullet->GetInfo(true), testing::HasSubstr(Up(changed)));
        engine::Destroy(bullet->gameObject());
    }
}

TEST_F(RareHitBulletFamilyTest, AnElectricClawStrikesOnlyTheEnemiesThatCarryABuffTheDeadInTheListToo) {
    auto& bm = Ready();
    auto* burning = SpawnEnemy(100, 30);
    auto* plain = SpawnEnemy(100, 40);
    auto* dead = SpawnEnemy(100, 50);
    bm.AddBuff(burning, bm.GetBuffPrefab("Burn"), 2);
    bm.AddBuff(dead, bm.GetBuffPrefab("Weak"), 1);
    // The buff is added while the enemy is still alive. Being dead does not take it off the list
    // the claw goes through, so it is struck as well.
    dead->IsDead = true;
    std::vector<ILife*> struck;
    bm.OnBeforeAttack.AddDetached([&](ILife* target, AttackModifyModelPtr&, AttackModelPtr& attack) {
        // Thunder is the element of the claw's strikes and of its plain hit, so other attacks stay
        // out of the list.
        if (attack->AttackType == ElementTypeEnum::Thunder) struck.push_back(target);
    });
    auto* claw = LoadMagazine({"Bullet/Rare/ElecClaw"})[0];
    // The hit is aimed at the enemy without a buff, which shows that the claw chooses its victims
    // by buff and not by the target of the hit.
    EXPECT_FLOAT_EQ(Hit(claw, plain), 0.2f);
    // Then the plain hit, a thunder bullet's own.
    EXPECT_THAT(struck, testing::ElementsAre(burning, burning, burning, dead, dead, dead, plain));
    EXPECT_EQ(burning->CurrentGrid.GridIndex, 30);  // its strikes push nothing
    EXPECT_EQ(plain->HP, 90);  // only the plain hit
}

TEST_F(RareHitBulletFamilyTest, AnElectricClawWithNoEnemyListedStillTakesItsTime) {
    Ready();
    auto* claw = LoadMagazine({"Bullet/Rare/ElecClaw"})[0];
    // No buffed enemy is needed for the action to take time, and neither is a target.
    EXPECT_FLOAT_EQ(claw->ActiveEffect(nullptr), 0.1f);
}

TEST_F(RareHitBulletFamilyTest, AFireSnakeBurnsTheEnemyItStartsFrom) {
    Ready();
    auto* snake = LoadMagazine({"Bullet/Rare/FireSnake"})[0];
    auto* enemy = SpawnEnemy(100, 40);
    Hit(snake, enemy);
    Settle(3);
    EXPECT_EQ(enemy->CheckBuffStack("Burn"), 3);
    // The loss of 3 is the plain hit. The snake itself adds the 3 Burn and deals no damage within
    // these three seconds.
    EXPECT_EQ(enemy->HP, 97);
}

TEST_F(RareHitBulletFamilyTest, ATripleIceCrystalDropsThreeCrystalsAndTheFrozenWandsAddPowerAtEveryCount) {
    struct Row {
        std::vector<std::string> pool;
        int crystalDamage;  // each
        int plain;          // the plain hit: 4, plus the wands' sum at each of four counts
    };
    // The wand gives 8 power. Each crystal takes it once, 1 + 8 = 9, while the bullet's plain hit
    // gathers it at four counts: 4 + 32 = 36.
    const Row rows[] = {
        {{}, 1, 4},
        {{"Bullet/Epic/FrozenWand"}, 9, 4 + 4 * 8},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pool.size());
        auto& bm = Ready();
        LoadPool(row.pool);
        auto* crystal = LoadMagazine({"Bullet/Rare/TripIceCrystal"})[0];
        auto* enemy = SpawnEnemy(1000, 40);
        std::vector<int> crystalHits;
        int plainHit = 0;
        bm.OnBeforeAttack.AddDetached([&](ILife*, AttackModifyModelPtr&, AttackModelPtr& attack) {
            // Attacks that come from an effect are the crystals; the one without an effect is the
            // bullet's plain hit, which is dealt at once.
            if (attack->EffectSource) crystalHits.push_back(attack->Damage);
            else plainHit = attack->Damage;
        });
        Hit(crystal, enemy);
        EXPECT_EQ(plainHit, row.plain);
        // The crystals are still on their way after the hit, so their list is complete only after
        // these frames. With a single enemy on the field all three land on it.
        Settle(3.5);
        EXPECT_THAT(crystalHits, testing::ElementsAre(row.crystalDamage, row.crystalDamage, row.crystalDamage));
        EXPECT_EQ(enemy->CheckBuffStack("Frozen"), 3);
        EndBattle();
    }
}

TEST_F(RareHitBulletFamilyTest, ABatWingSpawnsItsEffectWithItsNumbers) {
    Ready();
    auto* wing = LoadMagazine({"Bullet/Rare/BatWing"})[0];
    auto* enemy = SpawnEnemy(1000, 40);
    Hit(wing, enemy);
    // Read before frames run, while the effect has yet to land.
    auto wings = engine::FindObjectsOfType<BatWingEffectScript>();
    ASSERT_EQ(wings.size(), 1u);
    EXPECT_EQ(wings[0]->dmg, 20);
    EXPECT_EQ(wings[0]->buffNum, 5);
    Settle(3);
    // The wing takes 20 and the plain hit 1, leaving 979. One life was hit, so the player gains 5
    // Demon Blade once.
    EXPECT_EQ(enemy->HP, 1000 - 20 - 1);
    EXPECT_EQ(player().CheckBuffStack("DemonBlade"), 5);
}

TEST_F(RareHitBulletFamilyTest, ADestroyRayGrowsWithTheWeakStacksOfTheLivingEnemiesAndThePlayer) {
    auto& bm = Ready();
    auto* ray = LoadMagazine({"Bullet/Rare/DestroyRay"})[0];
    auto* one = SpawnEnemy(1000, 40);
    auto* other = SpawnEnemy(1000, 50);
    auto* dead = SpawnEnemy(1000, 60);
    bm.AddBuff(one, bm.GetBuffPrefab("Weak"), 3);
    bm.AddBuff(other, bm.GetBuffPrefab("Weak"), 4);
    bm.AddBuff(dead, bm.GetBuffPrefab("Weak"), 5);
    // Marked dead after the buff is on, so that its 5 Weak exist but must be left out of the sum.
    dead->IsDead = true;
    bm.AddBuff(&player(), bm.GetBuffPrefab("Weak"), 2);
    Hit(ray, one);
    auto rays = engine::FindObjectsOfType<DestroyRayEffectScript>();
    ASSERT_EQ(rays.size(), 1u);
    // The living enemies bring 3 + 4 and the player 2, which makes 9, and 1 + 9 x 2 = 19. Counting
    // the dead enemy's stacks would give 29.
    EXPECT_EQ(rays[0]->dmg, 1 + 9 * 2);
}

TEST_F(RareHitBulletFamilyTest, AMoonFireCastsItsRepeatsEachOnARandomEnemyAndShowsItsNumbers) {
    Ready();
    auto* moon = LoadMagazine({"Bullet/Rare/MoonFire"})[0];
    // The cast gives access to the two damage getters, and a null here means that the template
    // carries another script.
    auto* typed = dynamic_cast<MoonFireBulletScript*>(moon);
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->LightDmg(), 3);
    EXPECT_EQ(typed->DarkDmg(), 2);
    auto* enemy = SpawnEnemy(1000, 40);
    EXPECT_FLOAT_EQ(Hit(moon, enemy), 0.4f);
    auto fires = engine::FindObjectsOfType<MoonFireEffectScript>();
    ASSERT_EQ(fires.size(), 2u);
    for (auto* f : fires) {
        EXPECT_EQ(f->lightDmg, 3);
        EXPECT_EQ(f->darkDmg, 2);
    }
    enemy->IsDead = true;
    EXPECT_FLOAT_EQ(moon->ActiveEffect(enemy), 0.4f);  // no enemy to choose
    // The two fires are those of the first hit, as no frames have run since. The dead enemy is
    // handed in as the target, but it cannot be chosen, so no fire is added although the time is
    // still taken.
    EXPECT_EQ(engine::FindObjectsOfType<MoonFireEffectScript>().size(), 2u);
}

TEST_F(RareHitBulletFamilyTest, ARedFlashFiresByItsChanceALikelierOneWithACriticalEnchant) {
    for (const bool critical : {false, true}) {
        int flashes = 0;
        for (std::uint64_t seed = 1; seed <= 30; ++seed) {
            SCOPED_TRACE(std::to_string(seed) + (critical ? " critical" : ""));
            auto& bm = Ready();
            auto* flash = LoadMagazine({"Bullet/Rare/RedFlash"})[0];
            if (critical) flash->AddTemplateEnchant(LoadTemplate<EnchantBase>("Enchant/Critical"), 1);
            SpawnEnemy(1000, 40);
            // Seeded after the set-up, because loading and spawning may draw from the same stream
            // and would shift the result.
            bm.Streams.Game.Seed(seed);
            engine::Random probe = bm.Streams.Game;
            // The first draw decides. It lies between 0 and 100, so 15 gives 16 chances in 101 and
            // 50 gives 51. The probe is a copy and leaves the battle's stream where it was.
            const bool fires = probe.Range(0, 101) <= (critical ? 50 : 15);
            // No target is passed, since the flash chooses a random enemy itself.
            EXPECT_FLOAT_EQ(flash->ActiveEffect(nullptr), fires ? 0.5f : 0.f);
            const auto shown = engine::FindObjectsOfType<RedFlashEffectScript>();
            EXPECT_EQ(shown.size(), fires ? 1u : 0u);
            if (!shown.empty()) {
                EXPECT_EQ(shown[0]->dmg, 70);
            }
            flashes += fires;
            EndBattle();
        }
        // At least one seed must fire for each kind, or the damage of 70 would never have been
        // compared.
        EXPECT_GT(flashes, 0);
    }
}

TEST_F(RareHitBulletFamilyTest, ATripleIceCrystalWithNoEnemyToChooseDropsNothing) {
    Ready();
    auto* crystal = LoadMagazine({"Bullet/Rare/TripIceCrystal"})[0];
    auto* dead = SpawnEnemy(100, 40);
    dead->IsDead = true;
    // Even when the dead enemy is the target of the hit it is not chosen, and unlike the moon fire
    // the crystal then takes no time.
    EXPECT_FLOAT_EQ(crystal->ActiveEffect(dead), 0.f);
}

TEST_F(RareHitBulletFamilyTest, TheEffectBulletsSpawnTheirEffectWithTheirNumbersAndItLandsOnTheTarget) {
    struct Row {
        const char* key;
        // Stored as a function because the effect does not exist until the hit; each row reads the
        // fields of its own effect type.
        std::function<std::vector<int>()> numbers;  // of the one effect spawned
        std::vector<int> want;
        int hpLost;  // the effect's hits and the plain one
        const char* buff;
        int stack;
        // Burn given before the hit. The gas tank adds to buffs that are already there, so without
        // it there would be nothing to raise.
        int burnBefore = 0;
    };
    const Row rows[] = {
        {"DragonBreath", [] { return OneEffect<DragonBreathEffectScript>([](auto* e) { return std::vector{e->fireDmg, e->buffNum}; }); },
         {1, 1}, 1, "Burn", 1},
        {"FireStoneBullet", [] { return OneEffect<FireStoneEffectScript>([](auto* e) { return std::vector{e->mudDMg}; }); }, {8}, 8,
         nullptr, 0},
        // Its ice and its physical strike, then the plain hit.
        {"FrostWind", [] { return OneEffect<IceWindEffectScript>([](auto* e) { return std::vector{e->buffNum, e->iceDmg}; }); },
         {3, 1}, 1 + 1 + 3, "Frozen", 3},
        // The enemy's burn of 2 gains the tank's 2.
        {"WindGasTank", [] { return OneEffect<WindGasTankffectScript>([](auto* e) { return std::vector{e->extra}; }); }, {2},
         6, "Burn", 4, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        auto& bm = Ready();
        auto* bullet = LoadMagazine({std::string("Bullet/Rare/") + row.key})[0];
        auto* enemy = SpawnEnemy(1000, 40);
        if (row.burnBefore) bm.AddBuff(enemy, bm.GetBuffPrefab("Burn"), row.burnBefore);
        Hit(bullet, enemy);
        // Compared before the effect is given time to land, while it can still be found on the
        // field.
        EXPECT_EQ(row.numbers(), row.want);
        Settle(3);
        // DragonBreath and FireStoneBullet have a plain damage of 0, so the 1 and the 8 lost are
        // the effect's own. The gas tank deals nothing itself, which leaves its plain 6.
        EXPECT_EQ(enemy->HP, 1000 - row.hpLost);
        if (row.buff) {
            EXPECT_EQ(enemy->CheckBuffStack(row.buff), row.stack);
        }
        EndBattle();
    }
}

TEST_F(RareHitBulletFamilyTest, AJavelinStrikesHarderTheFurtherTheTargetStandsWithinItsBoundsAndThePortalTakesTheMost) {
    struct Row {
        int cell;  // -1: the portal
        bool upgraded;
        int extra;
    };
    // The distance is turned into damage, truncated, then held between P1 and P2. Upgraded, these
    // bounds are 2 and 30: cell 3 gives 1.2, cut to 1 and raised to 2.
    const Row rows[] = {
        {12, false, 2},  // 2.4 truncated
        {3, false, 1},   // 0.6, raised to P1
        {87, false, 15}, // 17.4, capped at P2
        {-1, false, 15},
        {12, true, 4},   // one per 2.5 cells: 4.8
        {3, true, 2},
        {-1, true, 30},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.cell) + (row.upgraded ? " upgraded" : ""));
        auto& bm = Ready();
        auto* javelin = LoadMagazine({"Bullet/Rare/Javelin"})[0];
        if (row.upgraded) javelin->UpgradeLevel = 1;
        // The portal and an enemy are different types, so the cast gives both branches a common
        // one.
        ILife* target = row.cell < 0 ? static_cast<ILife*>(&portal()) : SpawnEnemy(1000, row.cell);
        std::vector<int> struck, cells;
        bm.OnBeforeAttack.AddDetached([&](ILife* life, AttackModifyModelPtr&, AttackModelPtr& attack) {
            // Keeps the javelin's own attacks on this target, so the list holds just the extra
            // strike and the plain hit.
            if (life != target || attack->BulletSource.get() != javelin) return;
            struck.push_back(attack->Damage);
            // The cell is noted before each attack lands. The second entry therefore shows where
            // the enemy stood after the extra strike, untouched by a push from the plain hit. The
            // portal has no cell and adds nothing.
            if (auto* enemy = dynamic_cast<EnemyBase*>(life)) cells.push_back(enemy->CurrentGrid.GridIndex);
        });
        Hit(javelin, target);
        EXPECT_THAT(struck, testing::ElementsAre(row.extra, 4));  // the extra strike, then the plain hit
        if (row.cell >= 0) {
            EXPECT_THAT(cells, testing::ElementsAre(row.cell, row.cell));  // the extra strike pushes nothing
        }
        EndBattle();
    }
}

TEST_F(RareHitBulletFamilyTest, AnIceBowCallsItsParameterOfIceBowPetsAHit) {
    for (const bool upgraded : {false, true}) {
        SCOPED_TRACE(upgraded);
        auto& bm = Ready();
        auto* bow = LoadMagazine({"Bullet/Rare/IceBow"})[0];
        // The level is set on the instance in the magazine, which is the one whose action runs
        // next.
        if (upgraded) bow->UpgradeLevel = 1;
        auto* enemy = SpawnEnemy(1000, 40);
        // The action is called on its own, without the plain hit. It takes half a second however
        // many pets it calls.
        EXPECT_FLOAT_EQ(bow->ActiveEffect(enemy), 0.5f);
        int bows = 0;
        for (PetBase* pet : bm.ActivePetList()) bows += dynamic_cast<IceBowScript*>(pet) != nullptr;
        EXPECT_EQ(bows, upgraded ? 2 : 1);
        EndBattle();
    }
}

TEST_F(RareHitBulletFamilyTest, ASnowflakeGearStrikesEnemiesNotThePortalAndByItsChanceSetsEveryFrozenGuardToWork) {
    struct Row {
        bool portal;
        bool upgraded;  // P2 100: 100 in 101
        int guards;
    };
    // Covers several guards, a hit on the portal, the upgraded chance and a field without guards.
    // On the portal the extra strike is left out but the chance for the guards remains.
    const Row rows[] = {{false, false, 2}, {true, false, 1}, {false, true, 1}, {false, false, 0}};
    for (const auto& row : rows) {
        int fired = 0;
        for (std::uint64_t seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE(std::to_string(seed) + (row.portal ? " portal" : "") + (row.upgraded ? " upgraded" : "") + " guards " +
                         std::to_string(row.guards));
            auto& bm = Ready();
            auto* gear = LoadMagazine({"Bullet/Rare/SnowflakeGear"})[0];
            if (row.upgraded) gear->UpgradeLevel = 1;
            auto* enemy = SpawnEnemy(1000, 40);
            for (int i = 0; i < row.guards; ++i) bm.AddPet(LoadTemplate<PetBase>("Life/Pet/FrozenGuard"), 0);
            ILife* target = row.portal ? static_cast<ILife*>(&portal()) : enemy;
            int extra = 0, guardStrikes = 0;
            bm.OnBeforeAttack.AddDetached([&](ILife*, AttackModifyModelPtr&, AttackModelPtr& attack) {
                // The action alone is called, so an attack that names the gear is its extra strike
                // and not the plain hit.
                if (attack->BulletSource.get() == gear) ++extra;
                if (dynamic_cast<FrozenGuardScript*>(attack->PetSource.get())) ++guardStrikes;
            });
            // The stream is seeded after the enemy and the guards are placed, so the draw depends
            // on the seed and not on the set-up.
            bm.Streams.Game.Seed(seed);
            const float seconds = gear->ActiveEffect(target);
            EXPECT_EQ(extra, row.portal ? 0 : 1);
            // The returned time tells whether the chance came up with a guard to act on: 0.75
            // seconds if so, otherwise 0.
            const bool acted = seconds > 0;
            EXPECT_FLOAT_EQ(seconds, acted ? 0.75f : 0.f);
            // Either every guard fires or none does; two guards must give 2 strikes, never 1.
            EXPECT_EQ(guardStrikes, acted ? row.guards : 0);  // one beam each
            if (row.guards == 0) {
                EXPECT_FALSE(acted);
            }
            fired += acted;
            EndBattle();
        }
        if (row.upgraded) {
            // A miss of 1 in 101 is still possible when upgraded, so one failure among the 12
            // seeds is allowed.
            EXPECT_GE(fired, 11);
        } else if (row.guards > 0) {
            // At a chance of 50 some seeds must fire and some must not, on the portal as well as
            // on an enemy.
            EXPECT_GT(fired, 0);
            EXPECT_LT(fired, 12);
        }
    }
}
}  // namespace
