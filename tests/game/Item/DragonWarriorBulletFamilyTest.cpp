/*
 * Loads the dragon warrior's shipped bullets and checks the numbers and texts of each one, the
 * lists a run draws from, and the effect of single bullets in a battle. A battle test calls Ready,
 * loads a bullet, places enemies where it needs them and sets the bullet off or provokes it.
 * Settle then runs the frames in which strikes land, so returned seconds are checked before it and
 * damage after it. Tables that need a fresh field end the battle after each row and call Ready
 * again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "Core/GameManager.h"
#include "Data/Local.h"
#include "Model/Enchant/EnchantBase.h"
#include "Model/Item/BulletDataModel.h"
#include "Model/Life/PlayerBase.h"
#include "support/BattleFixture.h"

namespace {
// The dragon warrior's own Normal and Rare bullets: their numbers and texts, who is offered them,
// and what each hit or countdown does.
class DragonWarriorBulletFamilyTest : public ShippedBattleTest {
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
    // Steps the bullet until a step reports that it acted, and returns the time of that last step
    // only. A bullet that never reports zero would keep it looping, so it is meant for bullets
    // with a countdown.
    float CountDownToAction(BulletBase* instance) {
        float seconds = 0;
        for (bool zero = false; !zero;) seconds = instance->RunCountDown(zero, 0);
        return seconds;
    }
    // Runs 60 frames for each second; a part of a frame is dropped.
    void Settle(double seconds = 3) { app().RunFrames(static_cast<int>(seconds * 60)); }
    static std::string Own(const std::string& key) { return "PlayerBullet/DragonWarrior/" + key; }
};

// Builds the markup that an upgraded number has in the info text, tags included, because the test
// looks for the whole piece.
std::string Up(int v) { return "<b><color=#2dfdcd>" + std::to_string(v) + "</color></b>"; }

TEST_F(DragonWarriorBulletFamilyTest, EveryBulletHasItsNumbersAndTextAtLevelZeroAndUpgraded) {
    struct Row {
        const char* path;
        ItemQualityEnum quality;
        // The p values hold at level 0 and the u values at level 1. A u2 of 0 means that the
        // second number stays as it was, and a countdown of -1 marks a bullet that does not act by
        // rounds.
        int p1, p2, p3, u1, u2, damage, countdown;
        const char* info;  // at level 0, without a battle
    };
    const auto N = ItemQualityEnum::Normal, R = ItemQualityEnum::Rare;
    const Row rows[] = {
        {"Normal/BurningIce", N, 1, 0, 0, 2, 0, 0, -1, "On hit, puts 1 Burn and 1 Frozen on the lives around the enemy."},
        {"Normal/HighSwordOil", N, 2, 1, 8, 1, 2, 0, 2,
         "After 2 rounds in the magazine, its left neighbour gains 1 Faster Fire and 8 power for good, then the oil is "
         "consumed."},
        {"Normal/PureWhiteStone", N, 3, 0, 0, 6, 0, 10, -1,
         "On hit, removes every buff of the enemy; when any were removed, a blast deals 3 damage."},
        {"Normal/Rope", N, 1, 5, 2, 1, 10, 5, 1,
         "Every 1 rounds in the magazine, catches the farthest enemy, deals 5 damage and pulls it toward you. With "
         "Booster on it, catches 1 + 2 enemies."},
        {"Normal/UncleanFeather", N, 2, 0, 0, 4, 0, 3, -1,
         "While in your pool, every light attack, on an enemy or on you, is followed by a dark attack of 2 on the same "
         "target."},
        {"Normal/ZhenBing", N, 1, 1, 0, 1, 2, 10, 1,
         "Every 1 rounds in the magazine, calls a ZhenBing to a random enemy; every ZhenBing then strikes 1 harder for "
         "the rest of the run (now +x)."},
        {"Rare/Dragonet", R, 2, 40, 0, 1, 80, 20, 2,
         "Every 2 rounds in the magazine, a dragonet breathes on a random enemy for 40% of the damage of the bullets in "
         "its row."},
        {"Rare/FireSword", R, 2, 12, 0, 4, 24, 5, -1,
         "On hit, a fire sword runs along the lane, dealing 2 damage and 12 more to burning enemies."},
        {"Rare/IceSword", R, 1, 1, 0, 2, 2, 8, -1,
         "On hit, an ice sword strikes around the enemy for 1 damage, plus 1 for every Frozen stack in its area."},
        {"Rare/LightSword", R, 1, 0, 0, 2, 0, 12, -1, "On hit, a light sword falls on the enemy. Repeats 1 + 1 times."},
        {"Rare/Nib", R, 1, 2, 1, 1, 4, 8, 1,
         "Every 1 rounds in the magazine, gains 1 power for good, then throws 2 darts at the enemy with the most HP, "
         "each dealing its damage."},
        {"Rare/ThunderBlade", R, 16, 6, 0, 32, 12, 5, -1,
         "On hit, a thunder blade strikes around the enemy for 16 damage, plus 1 for every enchant stack on this "
         "bullet. Edge 6."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        auto* prefab = LoadTemplate<BulletBase>("Item/" + Own(row.path));
        ASSERT_NE(prefab, nullptr);
        EXPECT_EQ(prefab->itemQuality, row.quality);
        auto* bullet = engine::Instantiate(prefab);
        bullet->InfoInit(0);
        EXPECT_EQ(bullet->ParamTag1(), row.p1);
        EXPECT_EQ(bullet->ParamTag2(), row.p2);
        EXPECT_EQ(bullet->ParamTag3(), row.p3);
        EXPECT_EQ(bullet->CurrentDamage, row.damage);
        EXPECT_EQ(bullet->Hp, 1);
        EXPECT_EQ(bullet->CountDown, row.countdown);
        EXPECT_EQ(bullet->GetInfo(true), row.info);
        bullet->InfoInit(1);
        EXPECT_EQ(bullet->ParamTag1(), row.u1);
        EXPECT_EQ(bullet->ParamTag2(), row.u2 ? row.u2 : row.p2);
        // Rope, ZhenBing and Nib keep their first number, so there is no changed one to look for.
        // HighSwordOil's falls from 2 to 1 and is marked in the same way as a rise.
        if (row.u1 != row.p1) {
            EXPECT_THAT(bullet->GetInfo(true), testing::HasSubstr(Up(row.u1)));
        }
        engine::Destroy(bullet->gameObject());
    }
}

TEST_F(DragonWarriorBulletFamilyTest, OnlyTheDragonWarriorsRunsAreOfferedThem) {
    auto& bullets = *GameManager::Instance().BulletData;
    // Reads the two list pointers on each call instead of keeping them, so it sees what the latest
    // InitBattleData has set up.
    auto has = [&](const std::string& key) {
        const auto* normal = bullets.NormalBullet;
        const auto* rare = bullets.RareBullet;
        auto named = [&](BulletBase* b) { return b->itemKey == key; };
        return std::any_of(normal->begin(), normal->end(), named) || std::any_of(rare->begin(), rare->end(), named);
    };
    bullets.InitBattleData(PlayerEnum::DragonWarrior);
    EXPECT_EQ(bullets.DragonWarriorNormalBullet.size(), 6u);
    EXPECT_EQ(bullets.DragonWarriorRareBullet.size(), 6u);
    for (const char* key : {"Rope", "UncleanFeather", "Nib", "Dragonet"}) EXPECT_TRUE(has(key)) << key;
    bullets.InitBattleData(PlayerEnum::Mage);
    for (const char* key : {"Rope", "UncleanFeather", "Nib", "Dragonet"}) EXPECT_FALSE(has(key)) << key;
}

// A booster makes it 1 + 2 = 3 enemies at level 0 and 5 at level 1; without one, an upgraded rope
// still catches one. The booster's 7 stacks go into the damage, not into that number.
TEST_F(DragonWarriorBulletFamilyTest, ARopeCatchesTheFarthestEnemyOrOneMoreThanP3WithABooster) {
    struct Row {
        int level;
        bool booster;
        int caught;
    };
    for (const Row row : {Row{0, false, 1}, Row{0, true, 3}, Row{1, true, 5}, Row{1, false, 1}}) {
        SCOPED_TRACE(std::to_string(row.level) + (row.booster ? " with a booster" : " without"));
        Ready();
        std::vector<TestEnemy*> enemies;
        for (int cell : {20, 45, 30, 60, 25, 50}) enemies.push_back(SpawnEnemy(100, cell));
        auto* rope = LoadMagazine({Own("Normal/Rope")})[0];
        rope->SetTemplateUpgradeLevel(row.level);
        if (row.booster) rope->AddTemplateEnchant(LoadTemplate<EnchantBase>("Enchant/Booster"), 7);
        EXPECT_FLOAT_EQ(CountDownToAction(rope), 0.1f);
        Settle(1);
        // farthest first: 60, 50, 45, 30, 25
        const int order[] = {3, 5, 1, 2, 4, 0};
        // The four rows give 5, 12, 17 and 10 damage.
        const int damage = (row.level ? 10 : 5) + (row.booster ? 7 : 0);  // the booster strengthens its hits too
        for (int i = 0; i < 6; ++i) {
            auto* e = enemies[static_cast<size_t>(order[i])];
            EXPECT_EQ(e->HP, i < row.caught ? 100 - damage : 100) << "enemy " << order[i];
        }
        EXPECT_LT(enemies[3]->CurrentGrid.GridIndex, 60);  // pulled toward the player
        // The enemy at 20 is the nearest of six and at most five are caught, so it stays in place
        // in every row.
        EXPECT_EQ(enemies[0]->CurrentGrid.GridIndex, 20);
        EndBattle();
    }
}

// Both enemies have 100 HP and the second stands nearer, so the list order decides, not the
// distance. The first dart leaves the first enemy at 91, below the other, and still the second
// dart follows it: the target does not change between darts.
TEST_F(DragonWarriorBulletFamilyTest, ANibSendsAllItsDartsToTheFirstListedOfEqualEnemiesWithItsRaisedDamage) {
    Ready();
    auto* first = SpawnEnemy(100, 40);
    auto* second = SpawnEnemy(100, 30);
    auto* nib = LoadMagazine({Own("Rare/Nib")})[0];
    EXPECT_FLOAT_EQ(CountDownToAction(nib), 1.f);
    // The growth from 8 to 9 comes before the throw, so the darts of this very round carry it, and
    // the template keeps it.
    EXPECT_EQ(nib->CurrentDamage, 9);
    EXPECT_EQ(nib->Template->CurrentDamage, 9);
    Settle(2);
    EXPECT_EQ(first->HP, 100 - 2 * 9);
    EXPECT_EQ(second->HP, 100);
}

TEST_F(DragonWarriorBulletFamilyTest, ANibWithoutEnemiesStillGrows) {
    Ready();
    auto* nib = LoadMagazine({Own("Rare/Nib")})[0];
    // With no enemy the nib still reports its full second and gains its power; a dragonet in the
    // same position reports 0 seconds.
    EXPECT_FLOAT_EQ(CountDownToAction(nib), 1.f);
    EXPECT_EQ(nib->Template->CurrentDamage, 9);
}

TEST_F(DragonWarriorBulletFamilyTest, ADragonetBreathesAShareOfItsRowsDamageAndNeverLessThanOne) {
    struct Row {
        int dragonetDamage, neighbourDamage;
        bool neighbourLeaves;
        int dealt;
    };
    // 40 % of the row: 20 + 30 = 50 gives 20; 1 alone gives trunc(0.4) raised to 1; a leaving
    // neighbour does not count.
    for (const Row row : {Row{20, 30, false, 20}, Row{1, -1, false, 1}, Row{20, 30, true, 8}}) {
        SCOPED_TRACE(std::to_string(row.dragonetDamage) + "+" + std::to_string(row.neighbourDamage));
        Ready();
        auto* enemy = SpawnEnemy(200, 40);
        // A neighbour damage of -1 stands for an empty second slot; any other value is set over
        // the bullet's shipped power.
        auto magazine = LoadMagazine({Own("Rare/Dragonet"), row.neighbourDamage >= 0 ? "Bullet/Normal/FireBullet" : ""});
        magazine[0]->SetPower(row.dragonetDamage);
        if (row.neighbourDamage >= 0) {
            magazine[1]->SetPower(row.neighbourDamage);
            if (row.neighbourLeaves) magazine[1]->WaitRemove = BulletRemoveType::AtInstance;
        }
        EXPECT_FLOAT_EQ(CountDownToAction(magazine[0]), 2.f);
        Settle(3);
        EXPECT_EQ(enemy->HP, 200 - row.dealt);
        EndBattle();
    }
}

TEST_F(DragonWarriorBulletFamilyTest, ADragonetWithoutEnemiesDoesNothing) {
    Ready();
    auto* dragonet = LoadMagazine({Own("Rare/Dragonet")})[0];
    EXPECT_FLOAT_EQ(CountDownToAction(dragonet), 0.f);
}

TEST_F(DragonWarriorBulletFamilyTest, APureWhiteStoneStripsEveryBuffAndBlastsOnceForP1) {
    struct Row {
        // Three kinds of five stacks each still bring one blast of 3, not one for each kind or
        // stack. The stone's own 10 damage is absent because only its effect is called.
        int buffs;  // of five stacks each
        float seconds;
        int dealt;
    };
    for (const Row row : {Row{0, 0.1f, 0}, Row{3, 1.5f, 3}}) {
        SCOPED_TRACE(std::to_string(row.buffs) + " buffs");
        Ready();
        auto* enemy = SpawnEnemy(100, 40);
        const char* kinds[] = {"Burn", "Frozen", "Elec"};
        for (int i = 0; i < row.buffs; ++i) battle().AddBuff(enemy, battle().GetBuffPrefab(kinds[i]), 5);
        auto* stone = LoadMagazine({Own("Normal/PureWhiteStone")})[0];
        EXPECT_FLOAT_EQ(stone->ActiveEffect(enemy), row.seconds);
        EXPECT_TRUE(enemy->Buffs.empty());
        Settle(2);
        EXPECT_EQ(enemy->HP, 100 - row.dealt);
        EndBattle();
    }
}

// The answer is dark and not light, so it does not call up another: the target loses 5 + 2 and no
// more.
TEST_F(DragonWarriorBulletFamilyTest, AnUncleanFeatherAnswersEveryLightAttackWithADarkOneOnTheSameLifeThePlayerToo) {
    struct Row {
        bool onPlayer;
        ElementTypeEnum element;
        int lost;
    };
    const Row rows[] = {
        {true, ElementTypeEnum::Light, 5 + 2},
        {true, ElementTypeEnum::Physical, 5},
        {false, ElementTypeEnum::Light, 5 + 2},
        {false, ElementTypeEnum::Fire, 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.onPlayer ? "on the player, " : "on an enemy, ") + EnumName(row.element));
        Ready();
        LoadPool({Own("Normal/UncleanFeather")});
        auto* enemy = SpawnEnemy(100, 5);
        auto* other = SpawnEnemy(100, 30);
        ILife* target = row.onPlayer ? static_cast<ILife*>(&hero()) : other;
        const int before = target->HP;
        battle().HitLife(enemy, target, 5, row.element);
        Settle(0.5);
        EXPECT_EQ(before - target->HP, row.lost);
        EndBattle();
    }
}

// 16 from P1 plus 3 and 10 stacks make 29. The blade's own 5 is not in it, because ActiveEffect is
// called without a hit.
TEST_F(DragonWarriorBulletFamilyTest, AThunderBladeAddsEveryEnchantStackOfItsTemplate) {
    Ready();
    auto* enemy = SpawnEnemy(100, 40);
    auto* blade = LoadMagazine({Own("Rare/ThunderBlade")})[0];
    blade->AddTemplateEnchant(LoadTemplate<EnchantBase>("Enchant/FasterFire"), 3);
    blade->AddTemplateEnchant(LoadTemplate<EnchantBase>("Enchant/Impact"), 10);
    blade->ActiveEffect(enemy);
    Settle(2);
    EXPECT_EQ(enemy->HP, 100 - 29);
}

TEST_F(DragonWarriorBulletFamilyTest, HighSwordOilStrengthensItsLeftNeighbourIfAnyAndIsSpent) {
    struct Row {
        bool neighbour;
    };
    for (const Row row : {Row{true}, Row{false}}) {
        SCOPED_TRACE(row.neighbour ? "with a neighbour" : "first in its row");
        Ready();
        // In the second row slot 0 is empty: the oil has nothing to strengthen, yet it returns the
        // same time and is spent.
        auto magazine = LoadMagazine({row.neighbour ? "Bullet/Normal/FireBullet" : "", Own("Normal/HighSwordOil")});
        BulletBase* oil = magazine[1];
        EXPECT_FLOAT_EQ(CountDownToAction(oil), 0.1f);
        EXPECT_TRUE(oil->WaitRemoveAtTemplate());
        if (row.neighbour) {
            BulletBase* left = magazine[0];
            EXPECT_EQ(left->CurrentDamage, 3 + 8);
            EXPECT_EQ(left->Template->CurrentDamage, 3 + 8);
            ASSERT_EQ(left->Template->Enchants.size(), 1u);
            EXPECT_EQ(left->Template->Enchants[0]->StackNum, 1);
        }
        EndBattle();
    }
}

TEST_F(DragonWarriorBulletFamilyTest, ZhenBingRaisesThePlayersLastingBonusAndShowsIt) {
    Ready();
    SpawnEnemy(100, 40);
    auto* call = LoadMagazine({Own("Normal/ZhenBing")})[0];
    // The bonus is kept on the player, so the expected values are built on what was there before.
    const int before = hero().LifeTag1;
    EXPECT_FLOAT_EQ(CountDownToAction(call), 0.5f);
    EXPECT_EQ(hero().LifeTag1, before + 1);
    // Asked with false, the text carries the player's current total in place of the x it shows
    // without a battle.
    EXPECT_THAT(call->GetInfo(false), testing::HasSubstr("(now +" + std::to_string(before + 1) + ")"));
}
}  // namespace
