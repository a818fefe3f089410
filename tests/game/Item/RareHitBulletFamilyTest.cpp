#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Core/GameManager.h"
#include "Data/Local.h"
#include "Effect/BulletEffects.h"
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
        std::vector<EnchantBase*> extra;
        auto attack = bullet->OnHitEnemy(target, hitTime, extra);
        battle().HitLife(target, attack, nullptr);
        return hitTime;
    }
    void Settle(double seconds) { app().RunFrames(static_cast<int>(seconds * 60)); }
};

std::string Up(int v) { return "<b><color=#2dfdcd>" + std::to_string(v) + "</color></b>"; }

TEST_F(RareHitBulletFamilyTest, EveryBulletHasItsNumbersAndTextAtLevelZeroAndUpgraded) {
    struct Row {
        const char* key;
        int p1, p2, u1, u2, damage;
        const char* info;
    };
    const Row rows[] = {
        {"ElecClaw", 1, 3, 2, 6, 10, "Strikes every enemy that carries a buff 3 times for 1 thunder damage."},
        {"FireSnake", 3, 0, 6, 0, 3, "A fire snake adds 3 Burn to every enemy it touches."},
        {"TripIceCrystal", 1, 1, 2, 2, 4,
         "Drops three ice crystals on random enemies, each dealing 1 damage and 1 Frozen."},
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
        EXPECT_THAT(bullet->GetInfo(true), testing::HasSubstr(Up(row.u1)));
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
    dead->IsDead = true;
    std::vector<ILife*> struck;
    bm.OnBeforeAttack.AddDetached([&](ILife* target, AttackModifyModelPtr&, AttackModelPtr& attack) {
        if (attack->AttackType == ElementTypeEnum::Thunder) struck.push_back(target);
    });
    auto* claw = LoadMagazine({"Bullet/Rare/ElecClaw"})[0];
    EXPECT_FLOAT_EQ(Hit(claw, plain), 0.2f);
    // Then the plain hit, a thunder bullet's own.
    EXPECT_THAT(struck, testing::ElementsAre(burning, burning, burning, dead, dead, dead, plain));
    EXPECT_EQ(burning->CurrentGrid.GridIndex, 30);  // its strikes push nothing
    EXPECT_EQ(plain->HP, 90);  // only the plain hit
}

TEST_F(RareHitBulletFamilyTest, AnElectricClawWithNoEnemyListedStillTakesItsTime) {
    Ready();
    auto* claw = LoadMagazine({"Bullet/Rare/ElecClaw"})[0];
    EXPECT_FLOAT_EQ(claw->ActiveEffect(nullptr), 0.1f);
}

TEST_F(RareHitBulletFamilyTest, AFireSnakeBurnsTheEnemyItStartsFrom) {
    Ready();
    auto* snake = LoadMagazine({"Bullet/Rare/FireSnake"})[0];
    auto* enemy = SpawnEnemy(100, 40);
    Hit(snake, enemy);
    Settle(3);
    EXPECT_EQ(enemy->CheckBuffStack("Burn"), 3);
    EXPECT_EQ(enemy->HP, 97);
}

TEST_F(RareHitBulletFamilyTest, ATripleIceCrystalDropsThreeCrystalsAndTheFrozenWandsAddPowerAtEveryCount) {
    struct Row {
        std::vector<std::string> pool;
        int crystalDamage;  // each
        int plain;          // the plain hit: 4, plus the wands' sum at each of four counts
    };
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
            if (attack->EffectSource) crystalHits.push_back(attack->Damage);
            else plainHit = attack->Damage;
        });
        Hit(crystal, enemy);
        EXPECT_EQ(plainHit, row.plain);
        Settle(3.5);
        EXPECT_THAT(crystalHits, testing::ElementsAre(row.crystalDamage, row.crystalDamage, row.crystalDamage));
        EXPECT_EQ(enemy->CheckBuffStack("Frozen"), 3);
        EndBattle();
    }
}

TEST_F(RareHitBulletFamilyTest, ATripleIceCrystalWithNoEnemyToChooseDropsNothing) {
    Ready();
    auto* crystal = LoadMagazine({"Bullet/Rare/TripIceCrystal"})[0];
    auto* dead = SpawnEnemy(100, 40);
    dead->IsDead = true;
    EXPECT_FLOAT_EQ(crystal->ActiveEffect(dead), 0.f);
}
}  // namespace
