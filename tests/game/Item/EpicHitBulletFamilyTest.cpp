#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Core/GameManager.h"
#include "Data/Local.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Enchant/EnchantBase.h"
#include "support/BattleFixture.h"

namespace {
// The shipped Epic hit bullets: their numbers and texts, the effect each hit spawns, and the
// lightning rod's use of the player's high energy.
class EpicHitBulletFamilyTest : public ShippedBattleTest {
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
    static std::string Epic(const char* key) { return std::string("Bullet/Epic/") + key; }
    // Every attack a life takes from now on, by the effect that dealt it (none for a bullet's own).
    std::vector<std::pair<bool, int>>& RecordHits(TracingBattleManager& bm) {
        hits_.clear();
        bm.OnBeforeAttack.AddDetached([this](ILife*, AttackModifyModelPtr&, AttackModelPtr& attack) {
            hits_.emplace_back(static_cast<bool>(attack->EffectSource), attack->Damage);
        });
        return hits_;
    }
    int EffectHits() const {
        int n = 0;
        for (const auto& [byEffect, damage] : hits_) n += byEffect;
        return n;
    }

    std::vector<std::pair<bool, int>> hits_;
};

std::string Up(int v) { return "<b><color=#2dfdcd>" + std::to_string(v) + "</color></b>"; }

TEST_F(EpicHitBulletFamilyTest, EveryBulletHasItsNumbersAndTextAtLevelZeroAndUpgraded) {
    struct Row {
        const char* key;
        int p1, p2, p3, u1, damage;
        const char* info;  // at level 0
    };
    const Row rows[] = {
        {"BattleAxe", 6, 0, 0, 24, 6, "Strikes the target for 6 damage and knocks it far back."},
        {"FireBall", 5, 2, 1, 10, 3, "Explodes for 5 Fire damage, plus 1 for every 2 damage of this bullet."},
        {"FrozenNova", 2, 6, 0, 4, 2,
         "A frost nova deals 6 Ice damage and 2 stacks of Frozen to the enemies around the target."},
        {"LightningRod", 1, 1, 25, 1, 2,
         "On hit, when you have more than 1 High Energy, spends 1 of it to strike a random enemy with lightning for 25 "
         "damage."},
        {"MagicOil", 35, 0, 0, 50, 1, "Copies 35% of the stacks of each effect on the target onto every life around it."},
        {"Nightmare", 4, 0, 0, 8, 9, "Gives every life in a wide area around the target 4 stacks of Weak."},
        {"RainbowExplo", 6, 4, 2, 12, 4,
         "Bursts in light, fire and thunder, dealing 6 Light, 4 Fire and 2 Thunder damage to every enemy it touches."},
        {"ThunderWave", 1, 0, 0, 20, 5, "Sends out a thunder wave that deals 1 Thunder damage to every enemy it passes."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        auto* prefab = LoadTemplate<BulletBase>(std::string("Item/Bullet/Epic/") + row.key);
        ASSERT_NE(prefab, nullptr);
        EXPECT_EQ(prefab->itemQuality, ItemQualityEnum::Epic);
        auto* bullet = engine::Instantiate(prefab);
        bullet->InfoInit(0);
        EXPECT_EQ(bullet->ParamTag1(), row.p1);
        EXPECT_EQ(bullet->ParamTag2(), row.p2);
        EXPECT_EQ(bullet->ParamTag3(), row.p3);
        EXPECT_EQ(bullet->CurrentDamage, row.damage);
        EXPECT_EQ(bullet->Hp, 1);
        EXPECT_EQ(bullet->CountDown, -1);
        EXPECT_EQ(bullet->GetInfo(true), row.info);
        bullet->InfoInit(1);
        EXPECT_EQ(bullet->ParamTag1(), row.u1);
        if (row.u1 != row.p1) {
            EXPECT_THAT(bullet->GetInfo(true), testing::HasSubstr(Up(row.u1)));
        }
        engine::Destroy(bullet->gameObject());
    }
}

TEST_F(EpicHitBulletFamilyTest, EachEffectBulletSpawnsItsEffectOnTheTouchedEnemy) {
    struct Row {
        const char* key;
        bool strikes;       // its effect deals damage of its own
        const char* buff;   // what its effect leaves on the enemy, or none
        int stacks;
    };
    const Row rows[] = {
        {"BattleAxe", true, nullptr, 0},     {"FireBall", true, nullptr, 0},    {"FrozenNova", true, "Frozen", 2},
        {"Nightmare", false, "Weak", 4},     {"RainbowExplo", true, nullptr, 0}, {"ThunderWave", true, nullptr, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        auto& bm = Ready();
        RecordHits(bm);
        auto* enemy = SpawnEnemy(1000, 10);
        auto* bullet = LoadMagazine({Epic(row.key)})[0];
        EXPECT_GT(Hit(bullet, enemy), 0.f);
        Settle(3);
        EXPECT_EQ(EffectHits() > 0, row.strikes);
        if (row.buff) {
            EXPECT_EQ(enemy->CheckBuffStack(row.buff), row.stacks);
        }
        EndBattle();
    }
}

TEST_F(EpicHitBulletFamilyTest, TheMagicOilSpreadsAShareOfTheTargetsStacksToTheLivesAroundIt) {
    auto& bm = Ready();
    auto* target = SpawnEnemy(1000, 20);
    auto* beside = SpawnEnemy(1000, 21);
    bm.AddBuff(target, bm.GetBuffPrefab("Weak"), 20);
    auto* oil = LoadMagazine({Epic("MagicOil")})[0];
    EXPECT_EQ(beside->CheckBuffStack("Weak"), 0);
    Hit(oil, target);
    Settle(3);
    // 35 % of the stack the target holds when the oil reaches it (its own copy may come first)
    EXPECT_GE(beside->CheckBuffStack("Weak"), 7);
    EXPECT_LT(beside->CheckBuffStack("Weak"), 20);
}

TEST_F(EpicHitBulletFamilyTest, TheLightningRodSpendsHighEnergyAboveItsThresholdToStrikeARandomEnemy) {
    struct Row {
        int energy;      // the player's high-energy stacks
        bool enemy;      // the touched enemy is on the field, the only one
        float seconds;
        int energyLeft;
        bool struck;
    };
    const Row rows[] = {
        {0, true, 0.f, 0, false},
        {1, true, 0.f, 1, false},  // 1 is not more than 1
        {2, true, 0.5f, 1, true},  // nothing is excluded: the touched enemy is struck
        {3, false, 0.f, 2, false},  // no enemy to strike: the stack stays spent
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("energy " + std::to_string(row.energy) + (row.enemy ? "" : ", no enemy"));
        auto& bm = Ready();
        RecordHits(bm);
        if (row.energy) bm.AddBuff(&player(), bm.GetBuffPrefab("HighEnergy"), row.energy);
        auto* enemy = row.enemy ? SpawnEnemy(1000, 30) : nullptr;
        auto* rod = LoadMagazine({Epic("LightningRod")})[0];
        EXPECT_FLOAT_EQ(rod->ActiveEffect(enemy), row.seconds);
        Settle(2);
        EXPECT_EQ(player().CheckBuffStack("HighEnergy"), row.energyLeft);
        EXPECT_EQ(EffectHits() > 0, row.struck);
        if (row.struck) {
            EXPECT_THAT(hits_, testing::Contains(std::pair<bool, int>{true, 25}));
        }
        EndBattle();
    }
}

TEST_F(EpicHitBulletFamilyTest, ARepeatingBulletSpawnsOneEffectPerRunOfItsHit) {
    auto& bm = Ready();
    auto& hits = RecordHits(bm);
    auto* enemy = SpawnEnemy(1000, 10);
    auto* axe = LoadMagazine({Epic("BattleAxe")})[0];
    axe->itemTag = TagKeyEnum::TagRepeat;
    Hit(axe, enemy);
    Settle(2);
    EXPECT_EQ(EffectHits(), 2) << "the base repeats a hit twice";
    for (const auto& [byEffect, damage] : hits) {
        if (byEffect) {
            EXPECT_EQ(damage, 6);
        }
    }
}
}  // namespace
