// The shipped relics that protect the player, held in a shipped battle: shield gains, heals and
// hits on the player, the start of the fight and the round's end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/Manager/BattleWaveManager.h"
#include "Model/Item/BulletBase.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PlayerBase.h"
#include "support/SealFixture.h"

namespace {

class DefenceSealsTest : public SealFamilyTest {
protected:
    void SetUp() override {
        SealFamilyTest::SetUp();
        hero().HPMax = 100;
        hero().HP = 50;
        hero().Shield = 0;
    }
    // Makes the given type the only one in the list and points the round index at it, since the
    // relics that use this depend on the kind of round, and one of them on the wave too.
    void Round(RoundTypeEnum type, int wave) {
        battle().battleWaveManager->StubRoundTypes = {type};
        battle().battleWaveManager->CurrentRound = 0;
        battle().battleWaveManager->CurrentWave = wave;
    }
    int HitPlayer(int dmg, ElementTypeEnum element = ElementTypeEnum::Physical) { return Lost(&hero(), EnemyAttack(element, dmg)); }
};

// CrusaderSeal raises only positive gains, shields and heals alike: 5 becomes 7, while 0 and -3
// stay. The other two add a fixed amount to shield changes, 1 and 3, with zero and negative ones
// included, so -3 becomes -2 and -5 also ends at -2. EnhancedArmorSeal leaves heals alone.
TEST_F(DefenceSealsTest, ShieldChangesAndHealsOfThePlayerGrow) {
    struct Case {
        const char* key;
        bool heal;  // else a shield change
        int amount;
        int gained;
    } cases[] = {
        {"CrusaderSeal", false, 5, 7},  {"CrusaderSeal", false, 0, 0},  {"CrusaderSeal", false, -3, -3},
        {"CrusaderSeal", true, 5, 7},   {"CrusaderSeal", true, 0, 0},
        {"EnhancedArmorSeal", false, 5, 6}, {"EnhancedArmorSeal", false, 0, 1}, {"EnhancedArmorSeal", false, -3, -2},
        {"EnhancedArmorSeal", true, 5, 5},
        {"TowerShieldSeal", false, 0, 3}, {"TowerShieldSeal", false, -5, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.heal ? " heal " : " shield ") + std::to_string(c.amount));
        RemainsBase* relic = Hold(c.key);
        hero().HP = 50;
        // Ten points of shield leave room for the negative changes, so that a loss of 3 is not cut
        // off at zero.
        hero().Shield = 10;
        if (c.heal) hero().Heal(c.amount, false);
        else hero().AddShield(c.amount);
        EXPECT_EQ(c.heal ? hero().HP - 50 : hero().Shield - 10, c.gained);
        EnemyBase* enemy = SpawnEnemy(100);
        enemy->AddShield(5);
        EXPECT_EQ(enemy->Shield, 5) << "only the player's";
        // The next case holds another relic in the same battle, so this one is switched off to
        // keep it from adding to the result.
        relic->Actived = false;
    }
}

// The reductions show up in the eliminate round alone. FortitudeShieldSeal takes 6 off 30 at wave
// 8 and 18 at wave 9; ScaredShieldSeal needs 10 stacks of Protect, so 9 change nothing.
TEST_F(DefenceSealsTest, EliminateRoundReductions) {
    struct Case {
        const char* key;
        RoundTypeEnum round;
        int wave;
        int protect;  // stacks the player carries
        int after;    // what is left of a hit of 30 when the relic has had its say
    } cases[] = {
        {"FortitudeShieldSeal", RoundTypeEnum::EliminateRound, 8, 0, 24},
        {"FortitudeShieldSeal", RoundTypeEnum::EliminateRound, 9, 0, 12},
        {"FortitudeShieldSeal", RoundTypeEnum::EnemyRound, 9, 0, 30},
        {"FortitudeShieldSeal", RoundTypeEnum::BlankRound, 9, 0, 30},
        {"ScaredShieldSeal", RoundTypeEnum::EliminateRound, 1, 10, 20},
        {"ScaredShieldSeal", RoundTypeEnum::EliminateRound, 1, 9, 30},
        {"ScaredShieldSeal", RoundTypeEnum::EnemyRound, 1, 10, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " wave " + std::to_string(c.wave));
        RemainsBase* relic = Hold(c.key);
        Round(c.round, c.wave);
        if (c.protect) battle().AddBuff(&hero(), Buff("Protect"), c.protect);
        auto attack = EnemyAttack(ElementTypeEnum::Physical, 30);
        auto modify = std::make_shared<AttackModifyModel>();
        // Raising the event alone lets the relic change the attack's damage with no hit landing,
        // so attack->Damage shows the relic's share and nothing from later steps.
        battle().OnBeforeAttack.Raise(&hero(), modify, attack);
        EXPECT_EQ(attack->Damage, c.after);
        relic->Actived = false;
        // Clears the Protect stacks, because the next case may need 9 where this one had 10.
        hero().RemoveAllBuff();
    }
    Hold("FortitudeShieldSeal");
    Round(RoundTypeEnum::EliminateRound, 9);
    hero().HP = 100;
    EXPECT_EQ(HitPlayer(30), 12) << "the player takes what is left";
}

TEST_F(DefenceSealsTest, TheFightStartsWithShieldsAndBuffs) {
    struct Case {
        const char* key;
        std::vector<std::string> magazine;
        std::vector<std::string> pool;
        int shield;
        const char* buff;
        int stacks;
    };
    const int wave = battle().CurrentWave();
    // IceShieldSeal gives 4 for two sapphires and nothing for a ruby. GoldMaskSeal gives no
    // Protect for one legendary bullet in the pool and one stack for two of them beside a normal
    // one.
    const Case cases[] = {
        {"BucklerSeal", {}, {}, wave + 1, nullptr, 0},
        {"IceShieldSeal", {"Bullet/Normal/SapphireNormal", "Bullet/Normal/RubyNormal", "Bullet/Normal/SapphireNormal"}, {}, 4, nullptr, 0},
        {"IceShieldSeal", {"Bullet/Normal/RubyNormal"}, {}, 0, nullptr, 0},
        {"GoldMaskSeal", {}, {"Bullet/Legendary/RubyLegendary"}, 0, "Protect", 0},
        {"GoldMaskSeal", {}, {"Bullet/Legendary/RubyLegendary", "Bullet/Legendary/TopazLegendary", "Bullet/Normal/RubyNormal"}, 0,
         "Protect", 1},
        {"FortSeal", {}, {}, 0, "Stable", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " case " + std::to_string(&c - cases));
        Hold(c.key);
        if (!c.pool.empty()) LoadPool(c.pool);
        if (!c.magazine.empty()) LoadMagazine(c.magazine);
        battle().OnFireBullet.Raise();
        Wait(0.2);  // the fort's stability comes a little later
        EXPECT_EQ(hero().Shield, c.shield);
        if (c.buff) {
            EXPECT_EQ(Stacks(&hero(), c.buff), c.stacks);
        }
        EndBattle();
        StartBattle({.bullets = NoPool()});
        ASSERT_TRUE(RunToOperate());
        // SetUp is not run again between cases, so the shield is cleared by hand.
        hero().Shield = 0;
    }
}

TEST_F(DefenceSealsTest, HitsOnThePlayerAreAnswered) {
    struct Case {
        const char* key;
        int shield;
        int hit;
        // A hit of 4 gets no answer, and one of 5 gives back 2 HP and 5 shield: 50 - 5 + 2 = 47.
        // In the last row the shield takes 10 of the 12, HP falls to 48, and the answer brings it
        // to 50 with a shield of 5.
        int hp, shieldAfter;  // the player's, from 50 and the shield
    } cases[] = {
        {"UnyieldingSeal", 0, 4, 46, 0},
        {"UnyieldingSeal", 0, 5, 47, 5},
        {"UnyieldingSeal", 10, 12, 50, 5},  // a hit the shield takes whole counts too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " hit " + std::to_string(c.hit));
        RemainsBase* relic = Hold(c.key);
        hero().HP = 50;
        hero().Shield = c.shield;
        HitPlayer(c.hit);
        EXPECT_EQ(hero().HP, c.hp);
        EXPECT_EQ(hero().Shield, c.shieldAfter);
        relic->Actived = false;
    }
}

// The share is taken from the shield after the hit and cut to a whole number. With one enemy on
// the field the random choice is fixed.
TEST_F(DefenceSealsTest, GroundSpikeSendsPartOfTheShieldLeftOnARandomEnemy) {
    Hold("GroundSpikeSeal");
    EnemyBase* enemy = SpawnEnemy(100);
    hero().Shield = 10;
    HitPlayer(10);
    Wait(1);
    EXPECT_EQ(enemy->HP, 100) << "the whole shield was used up";
    hero().Shield = 30;
    HitPlayer(10);
    Wait(1);
    EXPECT_EQ(enemy->HP, 90) << "50 % of the 20 left, as mud";
    hero().Shield = 2;
    HitPlayer(1);
    Wait(1);
    EXPECT_EQ(enemy->HP, 90) << "50 % of 1 is nothing";
}

TEST_F(DefenceSealsTest, LastDogmaAnswersEachProtectionGiven) {
    Hold("LastDogmaSeal");
    EnemyBase* enemy = SpawnEnemy(1000);
    hero().HPMax = 100;
    hero().HP = 40;
    battle().AddBuff(&hero(), Buff("Protect"), 1);
    EXPECT_EQ(hero().HPMax, 101);
    EXPECT_EQ(hero().HP, 41);
    // The strike needs time to land. Half of 41 is 20.5, which is cut to 20.
    Wait(1.2);
    EXPECT_EQ(enemy->HPMax - enemy->HP, 20) << "50 % of the 41 hit points after the change";
    battle().AddBuff(&hero(), Buff("Protect"), 0);
    EXPECT_EQ(hero().HPMax, 102) << "also with no stacks";
    battle().AddBuff(&hero(), Buff("Stable"), 1);
    battle().AddBuff(enemy, Buff("Protect"), 1);
    EXPECT_EQ(hero().HPMax, 102) << "only protection, only the player's";
}

TEST_F(DefenceSealsTest, LifeStealHealsFromDemonBladeHitsAndLetsTheBladeActAgain) {
    Hold("LifeStealSeal");
    EnemyBase* enemy = SpawnEnemy(1000);
    engine::Ref<BuffBase> blade = battle().AddBuff(&hero(), Buff("DemonBlade"), 5);
    ASSERT_TRUE(blade);
    struct Case {
        int dmg;
        int healed;
    } cases[] = {{10, 1}, {250, 2}};
    for (const Case& c : cases) {
        hero().HP = 50;
        auto attack = Attack(ElementTypeEnum::Dark, c.dmg);
        // The buff source is what makes the hit count as the blade's. Healing grows far more
        // slowly than damage: 10 heals 1 and 250 heals 2.
        attack->BuffSource = blade.get();
        Lost(enemy, attack);
        EXPECT_EQ(hero().HP - 50, c.healed) << c.dmg;
    }
    hero().HP = 50;
    Lost(enemy, Attack(ElementTypeEnum::Dark, 500));
    EXPECT_EQ(hero().HP, 50) << "only demon blade hits";

    // The round's end is raised by hand below, and the loss after it is only checked to be above
    // zero, not for its size.
    const int before = enemy->HP;
    battle().OnBeforeRoundFinish.Raise();
    Wait(1.5);
    EXPECT_LT(enemy->HP, before) << "the blade acted once more";
}

// The bullet source decides: with it a hit of 10 falls to 7, without it the full 10 lands.
TEST_F(DefenceSealsTest, TowerShieldWeakensEveryBulletAttack) {
    Hold("TowerShieldSeal");
    EnemyBase* enemy = SpawnEnemy(100);
    BulletBase* bullet = LoadMagazine({"Bullet/Normal/RubyNormal"})[0];
    auto attack = Attack(ElementTypeEnum::Fire, 10);
    attack->BulletSource = bullet;
    EXPECT_EQ(Lost(enemy, attack), 7);
    EXPECT_EQ(Lost(enemy, Attack(ElementTypeEnum::Fire, 10)), 10) << "other attacks keep theirs";
}

}  // namespace
