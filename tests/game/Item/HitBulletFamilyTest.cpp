/*
 * Checks shipped Normal and Epic bullets at three depths: their parameters and info texts at two
 * upgrade levels, the outcome of one hit on a test enemy, and their effects run alone without a
 * bullet. Ready starts a battle, LoadPool and LoadMagazine place the bullets, Hit deals the
 * bullet's own action followed by its plain damage, and Settle lets the effects play out before
 * HP, cells and buffs are read. Expected HP is therefore the sum of effect damage and plain
 * damage. Table tests rebuild the battle for each row, so pool bullets and enemies of one row
 * don't alter the next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "Core/GameManager.h"
#include "Data/Local.h"
#include "Effect/BulletEffects.h"
#include "Effect/FireBulletEffects.h"
#include "Effect/StatusBuffEffects.h"
#include "Model/Enchant/EnchantBase.h"
#include "support/BattleFixture.h"

namespace {
// The shipped Normal hit bullets and Epic event and marker bullets: their numbers and texts,
// and one hit each on a test enemy.
class HitBulletFamilyTest : public ShippedBattleTest {
protected:
    void SetUp() override {
        ShippedBattleTest::SetUp();
        // The info texts are compared word for word below, so English has to be set before any of
        // them is built.
        GameManager::Instance().Config.Language = GameLanguage::English;
        Local::ClearCatch();
    }
    // Starts the battle and waits for the player's turn, with an empty pool.
    TracingBattleManager& Ready(int playerHp = 100) {
        auto& bm = StartBattle({.playerHp = playerHp});
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
        // returning void. A failure here is recorded and the test runs on.
        EXPECT_TRUE(RunToOperate());
        return bm;
    }
    // One hit as the battle deals it: the bullet's hit action, then its plain hit through the
    // pipeline; the seconds the hit holds the bullet.
    float Hit(BulletBase* bullet, ILife* target) {
        // OnHitEnemy fills this in and launches the bullet's effects before the plain damage is
        // dealt. That order lets an effect choose a target which the plain hit is about to kill.
        float hitTime = 0;
        std::vector<EnchantBase*> extra;
        auto attack = bullet->OnHitEnemy(target, hitTime, extra);
        battle().HitLife(target, attack, nullptr);
        return hitTime;
    }
    // Converts seconds to frames at 60 a second, so the default of 3 runs 180 frames, enough for
    // the longest effect in these tables, 2.5 seconds.
    void Settle(double seconds = 3) { app().RunFrames(static_cast<int>(seconds * 60)); }
};

// The mark-up the info text puts around a value that an upgrade has changed.
std::string Up(int v) { return "<b><color=#2dfdcd>" + std::to_string(v) + "</color></b>"; }

// p1 and p2 are the parameters at level 0, u1 and u2 the ones at level 1. A u of 0 means the
// bullet has no upgraded value and keeps the plain one, as SilverArrowHead does for both.
TEST_F(HitBulletFamilyTest, EveryBulletHasItsNumbersAndTextAtLevelZeroAndUpgraded) {
    struct Row {
        const char* path;
        int p1, p2, u1, u2, damage;
        const char* info;  // at level 0
    };
    const Row rows[] = {
        {"Normal/DemonSlayer", 2, 8, 16, 24, 8, "Strikes for 2 thunder damage, 8 more against an electrified enemy."},
        {"Normal/DemonSpike", 1, 1, 2, 2, 2, "Deals 1 dark damage around the target; you gain 1 Demon Blade for every life hit."},
        {"Normal/DoubleIceCrystal", 1, 1, 2, 2, 2, "Drops two ice crystals on random enemies, each dealing 1 damage and 1 Frozen."},
        {"Normal/FireBullet", 4, 0, 8, 0, 3, "Adds 4 Burn to the target."},
        {"Normal/FireRing", 2, 0, 4, 0, 4, "A ring of fire deals 2 fire damage to everything it touches."},
        {"Normal/FlameFragment", 2, 0, 4, 0, 3, "Spreads the target's Burn to 2 other enemies."},
        {"Normal/FlashBall", 1, 0, 4, 0, 0, "Adds 1 Electrified to everything nearby and knocks enemies back."},
        {"Normal/IceCrystal", 3, 0, 6, 0, 3, "An ice crystal adds 3 Frozen to every enemy it touches."},
        {"Normal/IronHammer", 0, 0, 0, 0, 3, "Knocks the enemies around the target back."},
        {"Normal/Kukri", 1, 0, 4, 0, 2, "Adds 1 Cut to the enemies around the target."},
        {"Normal/MeteDebris", 4, 0, 8, 0, 0, "Debris falls on a random enemy for 4 light damage."},
        {"Normal/RollingStone", 3, 0, 6, 0, 3, "A rolling stone deals 3 mud damage around the target."},
        {"Normal/ShadowBolt", 1, 1, 2, 2, 2, "A shadow bolt deals 1 dark damage and adds 1 Weak."},
        {"Normal/SilverArrowHead", 0, 0, 0, 0, 4, "Its hit knocks the enemy 5 cells further back."},
        {"Normal/StoneHammer", 2, 1, 2, 2, 3, "Deals mud damage equal to your shield ÷ 2 × 1."},
        {"Epic/CycloneWand", 50, 0, 100, 0, 6,
         "When a magazine bullet is deleted, the bullet in the other row of its column gains 50% of its damage."},
        {"Epic/KnifeStone", 1, 1, 2, 2, 2, "Every shield you gain is 1 larger; attacks on you deal 1 less damage."},
        {"Epic/LightMace", 2, 0, 4, 0, 1,
         "When the fight starts, every bullet in your pool twice gains 2% of your current HP as damage."},
        {"Epic/DemonGem", 1, 0, 2, 0, 9, "Each Demon Gem in your pool adds one demon blade strike (gem level 1)."},
        {"Epic/FlameRingScroll", 2, 0, 4, 0, 5, "Every fire ring hits 2 more times."},
        {"Epic/FrozenWand", 8, 0, 16, 0, 1, "Ice crystal bullets deal 8 more damage."},
        // new-content bullet: {"{quality}/{key}", 0, 0, 0, 0, 0, "{name}: what it does."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        auto* prefab = LoadTemplate<BulletBase>(std::string("Item/Bullet/") + row.path);
        ASSERT_NE(prefab, nullptr);
        // Works on an instance, so that switching its level with InfoInit leaves the loaded
        // template alone.
        auto* bullet = engine::Instantiate(prefab);
        bullet->InfoInit(0);
        EXPECT_EQ(bullet->ParamTag1(), row.p1);
        EXPECT_EQ(bullet->ParamTag2(), row.p2);
        EXPECT_EQ(bullet->ParamTag3(), 0);
        EXPECT_EQ(bullet->CurrentDamage, row.damage);
        EXPECT_EQ(bullet->Hp, 1);
        EXPECT_EQ(bullet->CountDown, -1);
        EXPECT_EQ(bullet->GetInfo(true), row.info);
        bullet->InfoInit(1);
        // An upgraded value of 0 reads the plain one; a changed one shows highlighted.
        EXPECT_EQ(bullet->ParamTag1(), row.u1 ? row.u1 : row.p1);
        EXPECT_EQ(bullet->ParamTag2(), row.u2 ? row.u2 : row.p2);
        // Only a value that differs is highlighted. StoneHammer keeps 2 for its first parameter
        // and raises the second from 1 to 2, so just the second is looked for in mark-up.
        if (row.u1 && row.u1 != row.p1) {
            EXPECT_THAT(bullet->GetInfo(true), testing::HasSubstr(Up(row.u1)));
        }
        if (row.u2 && row.u2 != row.p2) {
            EXPECT_THAT(bullet->GetInfo(true), testing::HasSubstr(Up(row.u2)));
        }
        engine::Destroy(bullet->gameObject());
    }
}

// The enemy starts with 100 HP at cell 40. RollingStone shows the usual sum: 3 from the stone and
// 3 from the plain hit leave 94, and the enemy ends one cell back. SilverArrowHead adds 5 cells to
// that one and ends at 46.
TEST_F(HitBulletFamilyTest, EachNormalBulletsHitOnATestEnemy) {
    struct Row {
        const char* key;
        std::vector<std::string> pool;  // bullets in the pool beside it
        int shield;                     // the player's shield when it hits
        float hitTime;
        int hpAfter;    // of 100, after the hit and its effects
        int cellAfter;  // from cell 40
        const char* buff = "";  // and its stack after the hit: on the enemy, or "player:<key>"
        int stack = 0;
    };
    const Row rows[] = {
        // 2 thunder pushing a cell, then the plain 8 pushing another
        {"DemonSlayer", {}, 0, 0.5f, 90, 42},
        {"DemonSpike", {}, 0, 0.5f, 97, 41, "player:DemonBlade", 1},
        // two crystals of P1, each with P2 frozen, and the plain 2
        {"DoubleIceCrystal", {}, 0, 2.f, 96, 41, "Frozen", 2},
        // each crystal raised by the wand's 8, the plain 2 by 8 at each of three counts
        {"DoubleIceCrystal", {"Bullet/Epic/FrozenWand"}, 0, 2.f, 100 - 9 - 9 - 26, 41, "Frozen", 2},
        {"FireBullet", {}, 0, 0.f, 97, 41, "Burn", 4},
        {"FireRing", {}, 0, 0.5f, 94, 41},
        // 1 + 2 + 2 ring hits of 2
        {"FireRing", {"Bullet/Epic/FlameRingScroll", "Bullet/Epic/FlameRingScroll"}, 0, 0.5f, 86, 41},
        // no burn on the target: nothing to spread
        {"FlameFragment", {}, 0, 0.f, 97, 41},
        {"FlashBall", {}, 0, 0.5f, 100, 43, "Elec", 1},
        {"IceCrystal", {}, 0, 2.f, 97, 41, "Frozen", 3},
        {"IronHammer", {}, 0, 0.5f, 97, 42},
        {"Kukri", {}, 0, 0.5f, 98, 41, "Cut", 1},
        {"MeteDebris", {}, 0, 0.4f, 96, 41},
        {"RollingStone", {}, 0, 1.5f, 94, 41},
        {"ShadowBolt", {}, 0, 0.5f, 97, 41, "Weak", 1},
        {"SilverArrowHead", {}, 0, 0.25f, 96, 46},
        // 5 / 2 x 1 = 2.5 truncated
        {"StoneHammer", {}, 5, 0.5f, 95, 41},
        {"StoneHammer", {}, 0, 0.5f, 97, 41},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key + std::string(row.pool.empty() ? "" : " with ") + (row.pool.empty() ? "" : row.pool[0]));
        Ready();
        // The pool is filled before the hit because wands and scrolls act from there: two scrolls
        // turn one ring hit into five, 5 x 2 + the plain 4 = 14, leaving 86.
        LoadPool(row.pool);
        auto* bullet = LoadMagazine({std::string("Bullet/Normal/") + row.key})[0];
        ASSERT_NE(bullet, nullptr);
        // Set before the hit, since StoneHammer works its damage out from the shield: a shield of
        // 5 gives 2, and with the plain 3 the enemy ends at 95.
        player().Shield = row.shield;
        auto* enemy = SpawnEnemy(100, 40);
        EXPECT_FLOAT_EQ(Hit(bullet, enemy), row.hitTime);
        Settle();
        EXPECT_EQ(enemy->HP, row.hpAfter);
        EXPECT_EQ(enemy->CurrentGrid.GridIndex, row.cellAfter);
        const std::string buff = row.buff;
        // rfind with position 0 is a test for the prefix, and substr(7) drops the seven characters
        // of "player:". "player:DemonBlade" thus looks for DemonBlade on the player instead of on
        // the enemy.
        if (buff.rfind("player:", 0) == 0) {
            EXPECT_EQ(player().CheckBuffStack(buff.substr(7)), row.stack);
        } else if (!buff.empty()) {
            EXPECT_EQ(enemy->CheckBuffStack(buff), row.stack);
        } else {
            // A row without a buff name demands that the enemy has no buff at all, not merely none
            // of the expected kind.
            EXPECT_TRUE(enemy->Buffs.empty());
        }
        engine::Destroy(enemy->gameObject());  // so the next row's areas meet only its own enemy
        engine::Destroy(battle().gameObject());
        app().RunFrames(1);
    }
}

TEST_F(HitBulletFamilyTest, FlameFragmentsSpreadTheTargetsBurnToOtherEnemiesOnly) {
    Ready();
    auto* bullet = LoadMagazine({"Bullet/Normal/FlameFragment"})[0];
    auto* target = SpawnEnemy(100, 40);
    auto* other = SpawnEnemy(100, 60);
    // The whole stack of 5 is copied to the other enemy and the target keeps its own. With
    // something to spread the hit holds the bullet for 1 second, against 0 for a target without
    // Burn.
    battle().AddBuff(target, battle().GetBuffPrefab("Burn"), 5);
    EXPECT_FLOAT_EQ(Hit(bullet, target), 1.f);  // the target may be drawn too, and gets nothing more
    Settle(1);
    EXPECT_EQ(other->CheckBuffStack("Burn"), 5);
    EXPECT_EQ(target->CheckBuffStack("Burn"), 5);
}

TEST_F(HitBulletFamilyTest, AnIronHammerPushesOneCellMorePerImpactStackOfItsBullet) {
    Ready();
    auto* bullet = LoadMagazine({"Bullet/Normal/IronHammer"})[0];
    bullet->AddTemplateEnchant(LoadTemplate<EnchantBase>("Enchant/Impact"), 3);
    auto* enemy = SpawnEnemy(100, 40);
    // The effect is created and run by hand instead of through Hit, so no plain damage is dealt
    // and HP stays at 100. The push is 1 cell plus 3 for the Impact stacks, from 40 to 44.
    auto* hammer = engine::Instantiate(LoadTemplate<IronHammerEffectScript>("Effect/Bullet/IronHammer"));
    hammer->Init(&battle(), bullet, enemy);
    hammer->Run(0);
    Settle(1);
    EXPECT_EQ(enemy->CurrentGrid.GridIndex, 44);
    EXPECT_EQ(enemy->HP, 100);
}

TEST_F(HitBulletFamilyTest, AScrollOrAWandAboutToLeaveThePoolAddsNothing) {
    Ready();
    auto pool = LoadPool({"Bullet/Epic/FlameRingScroll", "Bullet/Epic/FrozenWand"});
    // Marked bullets are still in the pool but must no longer count. The ring therefore hits once
    // instead of three times, and the crystals deal 1 each without the wand's 8.
    for (auto* b : pool) b->WaitRemove = BulletRemoveType::AtTemplate;
    auto magazine = LoadMagazine({"Bullet/Normal/FireRing", "Bullet/Normal/DoubleIceCrystal"});
    auto* ringed = SpawnEnemy(100, 20);
    Hit(magazine[0], ringed);
    Settle();
    EXPECT_EQ(ringed->HP, 94);  // one ring hit of 2 and the plain 4
    ringed->IsDead = true;  // the crystals draw among the living
    auto* crystals = SpawnEnemy(100, 60);
    Hit(magazine[1], crystals);
    Settle();
    // Two crystals of 1 and the plain 2 make 4.
    EXPECT_EQ(crystals->HP, 96);
}

TEST_F(HitBulletFamilyTest, RandomEnemyBulletsWithNoEnemyLeftStillHitAndTakeTheirTime) {
    Ready();
    auto magazine = LoadMagazine({"Bullet/Normal/MeteDebris", "Bullet/Normal/DoubleIceCrystal"});
    auto* dead = SpawnEnemy(100, 40);
    dead->IsDead = true;  // no enemy can be chosen
    // ActiveEffect runs the bullet's action alone, without the plain hit. Debris keeps the 0.4
    // seconds it takes with a living enemy, while the crystals take none instead of their usual 2.
    EXPECT_FLOAT_EQ(magazine[0]->ActiveEffect(dead), 0.4f);
    EXPECT_FLOAT_EQ(magazine[1]->ActiveEffect(dead), 0.f);
}

TEST_F(HitBulletFamilyTest, MeteorDebrisIsAimedBeforeThePlainHitKillsTheLastEnemy) {
    Ready();
    auto* bullet = LoadMagazine({"Bullet/Normal/MeteDebris"})[0];
    // Raises the plain hit to exactly the enemy's 10 HP, so that it kills.
    bullet->SetPower(10);
    auto* enemy = SpawnEnemy(10, 40);
    Hit(bullet, enemy);
    EXPECT_TRUE(enemy->IsDead);
    // Looked up before any frame has run, while the debris is still on its way. Its target is the
    // enemy now dead, which shows that it was chosen before the plain hit landed.
    auto* debris = engine::FindObjectOfType<MeteDebrisEffectScript>();
    ASSERT_NE(debris, nullptr);
    EXPECT_EQ(debris->Target.get(), enemy);
    EXPECT_EQ(debris->lightDmg, 4);
}

TEST_F(HitBulletFamilyTest, ADemonSlayerAddsNothingForAnElectricBuffOfNoStack) {
    Ready();
    auto* bullet = LoadMagazine({"Bullet/Normal/DemonSlayer"})[0];
    auto* enemy = SpawnEnemy(100, 40);
    engine::Ref<BuffBase> elec = battle().AddBuff(enemy, battle().GetBuffPrefab("Elec"), 1);
    ASSERT_TRUE(elec);
    // Leaves the buff on the enemy with a stack of zero, so the bonus has to depend on the stack
    // and not on the buff being there. With 3 stacks the second hit takes 2 + 8 + 8 = 18, from 90
    // to 72.
    elec->Stack = 0;
    Hit(bullet, enemy);
    EXPECT_EQ(enemy->HP, 90);  // 2 + the plain 8
    elec->Stack = 3;
    auto* again = LoadMagazine({"Bullet/Normal/DemonSlayer"})[0];
    Hit(again, enemy);
    EXPECT_EQ(enemy->HP, 72);  // 2 + 8 + the plain 8
}

TEST_F(HitBulletFamilyTest, SilverArrowHeadStopsAtTheLastCell) {
    Ready();
    auto* bullet = LoadMagazine({"Bullet/Normal/SilverArrowHead"})[0];
    const int last = Global::Param_MapGridNum - 1;
    // The full push would be 6 cells, 1 from the hit and 5 from the arrow head, and only 3 are
    // left before the end. The enemy must stop at the last index.
    auto* enemy = SpawnEnemy(100, last - 3);
    Hit(bullet, enemy);
    Settle(1);
    EXPECT_EQ(enemy->CurrentGrid.GridIndex, last);
}

TEST_F(HitBulletFamilyTest, StoneHammerWithAZeroParameterDealsNothingRatherThanDividingByIt) {
    Ready();
    auto* bullet = LoadMagazine({"Bullet/Normal/StoneHammer"})[0];
    // The first parameter is the divisor in shield ÷ P1 x P2. With the shipped 2 a shield of 40
    // would deal 20; with 0 the hammer's own damage is dropped and only the plain hit remains.
    bullet->nParamTag1 = 0;
    player().Shield = 40;
    auto* enemy = SpawnEnemy(100, 40);
    Hit(bullet, enemy);
    Settle();
    EXPECT_EQ(enemy->HP, 97);  // only the plain 3
}
// Runs each effect without a bullet, so its damage comes from the setter alone. The returned time
// includes the delay passed in: RollingStone started with 0.5 runs 2 seconds, the same 1.5 for
// which its hit holds a bullet.
TEST_F(HitBulletFamilyTest, EachEffectTakesItsTimeAndHitsOnlyWithinItsArea) {
    struct Row {
        const char* path;
        std::function<void(EffectBase*)> set;
        float delay, runs;
        float reach;  // a life this far from the target is hit, one 0.5 further is not
        int damage;   // to each life hit
    };
    const Row rows[] = {
        {"DemonSpike", [](EffectBase* e) { static_cast<DemonSpikeEffectScript*>(e)->setDmg(3, 0); }, 0, 0.5f, 1.f, 3},
        {"FireRing", [](EffectBase* e) { static_cast<FireRingEffectScript*>(e)->setDmg(3); }, 0, 0.5f, 1.f, 3},
        {"MeteDebris", [](EffectBase* e) { static_cast<MeteDebrisEffectScript*>(e)->setDmg(3); }, 0, 0.5f, 0.f, 3},
        {"RollingStone", [](EffectBase* e) { static_cast<RollingStoneEffectScript*>(e)->setDmg(3); }, 0.5f, 2.f, 1.f, 3},
        {"ShadowBolt", [](EffectBase* e) { static_cast<ShadowBoltEffectScript*>(e)->setDmg(3, 0); }, 0, 0.5f, 0.2f, 3},
        {"StoneHammer", [](EffectBase* e) { static_cast<StoneHammerEffectScript*>(e)->setDmg(3); }, 0, 0.5f, 0.2f, 3},
        {"IceCrystalNew", [](EffectBase*) {}, 0.5f, 2.5f, 0.5f, 0},
        {"IronHammer", [](EffectBase*) {}, 0, 0.5f, 1.f, 0},
        {"Kukri", [](EffectBase*) {}, 0, 0.5f, 1.f, 0},
        {"FlashBall", [](EffectBase*) {}, 0, 0.5f, 1.8f, 0},
        {"FlameFragment", [](EffectBase*) {}, 0, 0.f, 0.f, 0},  // a target without burn sends nothing
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        auto& bm = Ready();
        auto* target = SpawnEnemy(100, 40);
        const engine::Vector3 at = target->transform()->position();
        auto* near = SpawnEnemy(100, 40);
        // Placed exactly at the reach, so the edge itself counts as inside. The far enemy stands
        // 0.8 beyond it: for ShadowBolt the two are 0.2 and 1.0 away from the target.
        near->transform()->setPosition({at.x + row.reach, at.y, 0});
        auto* far = SpawnEnemy(100, 40);
        far->transform()->setPosition({at.x + row.reach + 0.5f + 0.3f, at.y, 0});
        auto* effect = engine::Instantiate(LoadTemplate<EffectBase>(std::string("Effect/Bullet/") + row.path));
        ASSERT_NE(effect, nullptr);
        effect->Init(&bm, static_cast<BulletBase*>(nullptr), target);
        // The damage is set after Init and before Run, the same order in which the fire ring and
        // the demon blade are prepared in their own tests.
        row.set(effect);
        EXPECT_FLOAT_EQ(effect->Run(row.delay), row.runs);
        Settle();
        EXPECT_EQ(target->HP, 100 - row.damage);
        EXPECT_EQ(near->HP, 100 - row.damage);
        EXPECT_EQ(far->HP, 100);
        for (auto* e : {target, near, far}) engine::Destroy(e->gameObject());
        EndBattle();
    }
}

TEST_F(HitBulletFamilyTest, AFireRingHitsOncePerScrollParameterForEveryLifeThatEnters) {
    Ready();
    // One hit of the ring itself and 2 more for each of the two scrolls make 5 hits of 2, so both
    // lives lose 10. The hits are not shared out between them.
    LoadPool({"Bullet/Epic/FlameRingScroll", "Bullet/Epic/FlameRingScroll"});
    auto* target = SpawnEnemy(100, 40);
    auto* beside = SpawnEnemy(100, 40);
    beside->transform()->setPosition(target->transform()->position() + engine::Vector3{0.5f, 0, 0});
    auto* ring = engine::Instantiate(LoadTemplate<FireRingEffectScript>("Effect/Bullet/FireRing"));
    ring->Init(&battle(), static_cast<BulletBase*>(nullptr), target);
    ring->setDmg(2);
    ring->Run(0);
    Settle();
    EXPECT_EQ(target->HP, 90);
    EXPECT_EQ(beside->HP, 90);
}

TEST_F(HitBulletFamilyTest, ACycloneWandGivesAShareOfADeletedBulletsDamageToTheOtherRowOfItsColumn) {
    struct Row {
        int wands;
        int damageAfter;  // of the bullet below the deleted one (1 damage); 9 x 50% = 4 per wand
    };
    for (const Row row : {Row{0, 1}, Row{1, 5}, Row{2, 9}}) {
        SCOPED_TRACE(row.wands);
        Ready();
        // Makes a pool of that many wands; a count of 0 gives an empty pool and shows that nothing
        // is passed on without one.
        LoadPool(std::vector<std::string>(static_cast<size_t>(row.wands), "Bullet/Epic/CycloneWand"));
        // Slot 0 holds the bullet to be deleted, with 9 damage. Slot 6 lies in the same column of
        // the other row, and slot 1 is beside it in the same row and must gain nothing.
        auto magazine = LoadMagazine({"Bullet/Epic/DemonGem", "Bullet/Epic/FrozenWand", "", "", "", "",
                                      "Bullet/Epic/FrozenWand"});
        battle().DeleteBullet(0, false, true);
        app().RunFrames(2);
        EXPECT_EQ(magazine[6]->CurrentDamage, row.damageAfter);
        EXPECT_EQ(magazine[6]->Template->CurrentDamage, row.damageAfter);
        EXPECT_EQ(magazine[1]->CurrentDamage, 1);  // same row, another column
        engine::Destroy(battle().gameObject());
        app().RunFrames(1);
    }
}

// Incoming damage drops by 1, so an attack of 1 does nothing and one of 5 takes 4. Shield gains
// rise by 1 even when the gain is 0. Both effects must end once the stone has left the pool.
TEST_F(HitBulletFamilyTest, AKnifeStoneRaisesThePlayersShieldGainsAndBluntsAttacksOnThePlayerWhileInThePool) {
    Ready();
    auto pool = LoadPool({"Bullet/Epic/KnifeStone"});
    auto* enemy = SpawnEnemy(100, 5);
    battle().HitLife(enemy, &player(), 1, ElementTypeEnum::Physical);
    EXPECT_EQ(player().HP, 100);
    battle().HitLife(enemy, &player(), 5, ElementTypeEnum::Physical);
    EXPECT_EQ(player().HP, 96);
    player().AddShield(0);
    EXPECT_EQ(player().Shield, 1);
    enemy->AddShield(3);
    EXPECT_EQ(enemy->Shield, 3);  // only the player's gains
    auto* bullet = LoadMagazine({"Bullet/Normal/SilverArrowHead"})[0];
    Hit(bullet, enemy);
    // The enemy's shield takes part of the damage, so the two are added up: 103 before the hit,
    // less the arrow head's plain 4.
    EXPECT_EQ(enemy->Shield + enemy->HP, 103 - 4);  // attacks on enemies keep their damage
    battle().RemoveBulletPool(pool[0], false);
    app().RunFrames(2);
    battle().HitLife(enemy, &player(), 5, ElementTypeEnum::Physical);
    // Without the stone the full 5 is taken. Shield and HP are summed because the 1 point of
    // shield absorbs its share first.
    EXPECT_EQ(player().HP + player().Shield, 96 + 1 - 5);
}

TEST_F(HitBulletFamilyTest, ALightMaceTurnsAShareOfThePlayersHitPointsIntoPowerTwiceForEveryPoolBullet) {
    struct Row {
        int playerHp;
        int gain;  // HP x 2 / 100 truncated, given twice
    };
    // Each gain is truncated before it is given: 49 x 2 / 100 is 0, so giving it twice still adds
    // nothing. 50 gives 1 twice and 100 gives 2 twice.
    for (const Row row : {Row{49, 0}, Row{50, 2}, Row{100, 4}}) {
        SCOPED_TRACE(row.playerHp);
        Ready(row.playerHp);
        auto pool = LoadPool({"Bullet/Epic/LightMace", "Bullet/Epic/DemonGem"});
        // The gain comes at the start of the fight, so a round has to be played before the pool's
        // damage is read. The mace raises itself as well as the gem.
        ASSERT_FALSE(PlayRound().empty());
        EXPECT_EQ(pool[0]->CurrentDamage, 1 + row.gain);
        EXPECT_EQ(pool[1]->CurrentDamage, 9 + row.gain);
        engine::Destroy(battle().gameObject());
        app().RunFrames(1);
    }
}
TEST_F(HitBulletFamilyTest, EachDemonGemInThePoolAddsOneDemonBladeCutWhateverItsLevel) {
    Ready();
    auto pool = LoadPool({"Bullet/Epic/DemonGem", "Bullet/Epic/DemonGem"});
    // The upgrade raises the gem's parameter to 2, yet it must still add one strike. With the
    // other gem leaving there are 2 strikes of 3, so 94 HP remain; counting the parameter would
    // make 3 strikes.
    pool[0]->SetTemplateUpgradeLevel(1);
    ASSERT_EQ(pool[0]->ParamTag1(), 2);
    pool[1]->WaitRemove = BulletRemoveType::AtTemplate;  // leaving: it counts no more
    auto* enemy = SpawnEnemy(100, 40);
    auto* blade = engine::Instantiate(LoadTemplate<DemonBladeEffectScript>("Effect/StatusBuff/DemonBladeEffect"));
    ASSERT_NE(blade, nullptr);
    blade->Init(&battle(), static_cast<BulletBase*>(nullptr), enemy);
    blade->setStack(3, nullptr);
    blade->Run(0);
    Settle();
    EXPECT_EQ(enemy->HP, 100 - 2 * 3);
}
TEST_F(HitBulletFamilyTest, AFullMagazineOfThemFiresAtAnEnemyAndTheRoundEnds) {
    // A magazine has two rows of six slots, so the fifteen bullets are split into a full load of
    // twelve and a second one of three.
    const std::vector<std::vector<std::string>> magazines = {
        {"DemonSlayer", "DemonSpike", "DoubleIceCrystal", "FireBullet", "FireRing", "FlameFragment", "FlashBall",
         "IceCrystal", "IronHammer", "Kukri", "MeteDebris", "RollingStone"},
        {"ShadowBolt", "SilverArrowHead", "StoneHammer"},
    };
    for (const auto& keys : magazines) {
        SCOPED_TRACE(keys.front());
        Ready();
        std::vector<std::string> paths;
        for (const auto& k : keys) paths.push_back("Bullet/Normal/" + k);
        LoadMagazine(paths);
        // Far more HP than a round can take away, so the enemy survives and every bullet has
        // something to hit.
        auto* enemy = SpawnEnemy(10000, 12);
        ASSERT_FALSE(PlayRound().empty()) << "the round stalled";
        EXPECT_LT(enemy->HP, 10000);
        engine::Destroy(enemy->gameObject());
        engine::Destroy(battle().gameObject());
        app().RunFrames(1);
    }
}
}  // namespace
