#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Core/GameManager.h"
#include "Data/Local.h"
#include "Item/Remains/MarkerSeals.h"
#include "Model/Enchant/EnchantBase.h"
#include "support/BattleFixture.h"

namespace {
// The shipped Normal bullets that act through battle events while their template is in the pool.
class NormalEventBulletFamilyTest : public ShippedBattleTest {
protected:
    void SetUp() override {
        ShippedBattleTest::SetUp();
        GameManager::Instance().Config.Language = GameLanguage::English;
        Local::ClearCatch();
    }
    TracingBattleManager& Ready(int playerHp = 100) {
        auto& bm = StartBattle({.playerHp = playerHp, .bullets = NoPool()});
        EXPECT_TRUE(RunToOperate());
        return bm;
    }
    float Hit(BulletBase* bullet, ILife* target) {
        float hitTime = 0;
        std::vector<EnchantBase*> extra;
        auto attack = bullet->OnHitEnemy(target, hitTime, extra);
        battle().HitLife(target, attack, nullptr);
        return hitTime;
    }
    int StackOf(BulletBase* bullet, const std::string& enchantKey) {
        for (const auto& e : bullet->RunStateHolder()->Enchants)
            if (e && e->enchantKey == enchantKey) return e->StackNum;
        return 0;
    }
    void Settle(double seconds) { app().RunFrames(static_cast<int>(seconds * 60)); }
};

std::string Up(int v) { return "<b><color=#2dfdcd>" + std::to_string(v) + "</color></b>"; }

TEST_F(NormalEventBulletFamilyTest, EveryBulletHasItsNumbersAndTextAtLevelZeroAndUpgraded) {
    struct Row {
        const char* key;
        int p1, p2, u1, u2, damage;
        const char* info;  // at level 0
    };
    const Row rows[] = {
        {"Dandelion", 0, 0, 0, 0, 5, "While in your pool, every push of a hit goes 1 cell further."},
        {"IcePierceBall", 1, 0, 2, 0, 4,
         "While in your pool, when a magazine bullet is deleted, the bullet in the other row of its column gains 1 "
         "stacks of Pierce."},
        {"LightBell", 2, 0, 4, 0, 3, "While in your pool, heals you 2 at the end of every wave."},
        {"Magnet", 0, 0, 0, 0, 0,
         "While in this round's magazine, gains for good the damage of every bullet deleted next to it."},
        {"StoneShield", 1, 2, 2, 2, 1,
         "While in your pool, you gain 1 shield at the start of every round, then 2 more times."},
        {"Tentacle", 25, 0, 50, 0, 1,
         "While in your pool, when the fight starts a tentacle strikes the enemy with the most HP for 25% of its max "
         "HP as dark damage."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        auto* prefab = LoadTemplate<BulletBase>(std::string("Item/Bullet/Normal/") + row.key);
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
        if (row.u1 != row.p1) {
            EXPECT_THAT(bullet->GetInfo(true), testing::HasSubstr(Up(row.u1)));
        }
        engine::Destroy(bullet->gameObject());
    }
}

TEST_F(NormalEventBulletFamilyTest, EachDandelionInThePoolPushesAHitOneCellFurther) {
    struct Row {
        int dandelions;
        bool push;  // the attack has its hit-back
        int cellAfter;  // from 40
    };
    for (const Row row : {Row{0, true, 41}, Row{1, true, 42}, Row{2, true, 43}, Row{2, false, 40}}) {
        SCOPED_TRACE(std::to_string(row.dandelions) + (row.push ? " push" : " no push"));
        Ready();
        LoadPool(std::vector<std::string>(static_cast<size_t>(row.dandelions), "Bullet/Normal/Dandelion"));
        auto* bullet = LoadMagazine({"Bullet/Epic/FrozenWand"})[0];
        auto* enemy = SpawnEnemy(100, 40);
        if (row.push) {
            Hit(bullet, enemy);
        } else {
            auto attack = bullet->GetAttackModel(enemy, true);
            attack->HitBack = HitBackEnum::None;
            attack->ExtraHitBack = 0;
            battle().HitLife(enemy, attack, nullptr);
        }
        Settle(1);
        EXPECT_EQ(enemy->CurrentGrid.GridIndex, row.cellAfter);
        EndBattle();
    }
}

TEST_F(NormalEventBulletFamilyTest, ADeletionGivesPierceToTheOtherRowOfItsColumnFromEveryIcePierceBall) {
    struct Row {
        const char* name;
        std::vector<std::string> magazine;
        int deleted;
        int receiver;  // the slot that gains, -1 none
        int stack;
    };
    const std::string ball = "Bullet/Normal/IcePierceBall", wand = "Bullet/Epic/FrozenWand",
                      gem = "Bullet/Epic/DemonGem";
    const Row rows[] = {
        {"the bottom bullet gains", {wand, "", "", "", "", "", gem}, 0, 6, 1},
        {"the ball itself gains", {wand, "", "", "", "", "", ball}, 0, 6, 1},
        {"nothing below", {wand, gem}, 0, -1, 0},
        {"nothing at an empty slot", {"", gem, "", "", "", "", wand}, 0, -1, 0},
        {"nothing outside the magazine", {wand, "", "", "", "", "", gem}, 12, -1, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Ready();
        LoadPool({ball});
        auto magazine = LoadMagazine(row.magazine);
        battle().DeleteBullet(row.deleted, false, true);
        app().RunFrames(2);
        for (size_t i = 0; i < magazine.size(); ++i) {
            if (!magazine[i] || static_cast<int>(i) == row.deleted) continue;
            EXPECT_EQ(StackOf(magazine[i], "Pierce"), static_cast<int>(i) == row.receiver ? row.stack : 0) << i;
        }
        EndBattle();
    }
}

TEST_F(NormalEventBulletFamilyTest, LightBellsHealThePlayerAtTheEndOfAWaveUpToTheMaximum) {
    struct Row {
        int bells, hpBefore, hpAfter;
    };
    for (const Row row : {Row{1, 50, 52}, Row{2, 50, 54}, Row{2, 99, 100}}) {
        SCOPED_TRACE(row.bells);
        Ready(100);
        LoadPool(std::vector<std::string>(static_cast<size_t>(row.bells), "Bullet/Normal/LightBell"));
        player().HP = row.hpBefore;
        battle().OnWaveFinish.Raise();
        EXPECT_EQ(player().HP, row.hpAfter);
        EndBattle();
    }
}

TEST_F(NormalEventBulletFamilyTest, AMagnetInThisRoundsMagazineKeepsThePowerOfABulletDeletedNextToIt) {
    struct Row {
        const char* name;
        int magnetSlot;  // -1: only in the pool
        int deleted;
        int gain;
    };
    const Row rows[] = {
        {"beside it", 1, 0, 9},     // the demon gem's 9
        {"below and beside", 7, 0, 9},
        {"two columns away", 2, 0, 0},
        {"not in the magazine", -1, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Ready();
        auto pool = LoadPool({"Bullet/Normal/Magnet"});
        std::vector<std::string> keys(12, "");
        keys[0] = "Bullet/Epic/DemonGem";
        if (row.magnetSlot >= 0) keys[static_cast<size_t>(row.magnetSlot)] = "Bullet/Normal/Magnet";
        auto magazine = LoadMagazine(keys);
        battle().DeleteBullet(row.deleted, false, true);
        app().RunFrames(2);
        EXPECT_EQ(pool[0]->CurrentDamage, row.gain);
        if (row.magnetSlot >= 0) {
            EXPECT_EQ(magazine[static_cast<size_t>(row.magnetSlot)]->CurrentDamage, row.gain);
        }
        EndBattle();
    }
}

TEST_F(NormalEventBulletFamilyTest, StoneShieldsActAtEveryRoundStartButTheFirstInOrOutOfTheMagazine) {
    Ready();
    LoadPool({"Bullet/Normal/StoneShield", "Bullet/Normal/StoneShield"});
    SpawnEnemy(100000, 60);
    EXPECT_EQ(player().Shield, 0);  // the battle's first round runs no round start
    LoadMagazine({"Bullet/Epic/FrozenWand"});
    ASSERT_FALSE(PlayRound().empty());
    EXPECT_EQ(player().Shield, 6);  // 1 shield three times, from each copy
    ASSERT_FALSE(PlayRound().empty());
    EXPECT_EQ(player().Shield, 6);  // the last round's shield cleared at its end
}

TEST_F(NormalEventBulletFamilyTest, ATentacleStrikesTheEnemyWithTheMostHitPointsForAShareOfItsMaximum) {
    struct Row {
        const char* name;
        int hpMax;
        int scrolls;  // the dead-sea-scrolls relic's first parameter, 0 without one
        bool scrollsActive;
        int damage;   // to the strongest enemy
        int strikes;  // on the lane in all
    };
    const Row rows[] = {
        {"7 x 25 %", 7, 0, false, 1, 1},
        {"3 x 25 %", 3, 0, false, 0, 1},
        {"200 x 25 %", 200, 0, false, 50, 1},
        {"two more with the scrolls", 200, 2, true, -1, 3},
        {"none more with idle scrolls", 200, 2, false, 50, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto& bm = Ready();
        LoadPool({"Bullet/Normal/Tentacle"});
        if (row.scrolls) {
            auto* seal = engine::CreateGameObject("Scrolls")->AddComponent<DeadSeaScrollsSealScript>();
            seal->Actived = row.scrollsActive;
            seal->ParamTag1 = row.scrolls;
            bm.battleExtraManager->RemainsList.emplace_back(seal);
        }
        auto* weak = SpawnEnemy(row.hpMax, 30);
        weak->HP = row.hpMax / 2;
        auto* strong = SpawnEnemy(row.hpMax, 40);
        int strikes = 0;
        bm.OnBeforeAttack.AddDetached([&](ILife*, AttackModifyModelPtr&, AttackModelPtr& attack) {
            if (attack && attack->AttackType == ElementTypeEnum::Dark) ++strikes;
        });
        bm.OnFireBullet.Raise();
        Settle(0.5);
        EXPECT_EQ(strikes, 0);  // a second after the tentacle shows
        Settle(1);
        EXPECT_EQ(strikes, row.strikes);
        if (row.damage >= 0) {
            EXPECT_EQ(strong->HP, row.hpMax - row.damage);
            EXPECT_EQ(weak->HP, row.hpMax / 2);
        }
        EXPECT_EQ(strong->CurrentGrid.GridIndex, 40);  // no push
        EndBattle();
    }
}

TEST_F(NormalEventBulletFamilyTest, ABulletDeletedFromThePoolStopsActing) {
    Ready();
    auto pool = LoadPool({"Bullet/Normal/LightBell"});
    player().HP = 50;
    battle().RemoveBulletPool(pool[0], false);
    app().RunFrames(2);
    battle().OnWaveFinish.Raise();
    EXPECT_EQ(player().HP, 50);
}
}  // namespace
