/*
 * Checks the BattleManager services for finding bullets in the magazine, adding bullets to the
 * pool, listing bans and drawing starting enchants. Each test starts a battle of its own on test
 * content and asks the manager directly, without playing a round. The magazine is read as rows of
 * six, which the neighbour lookups build on.
 */
#include <gtest/gtest.h>

#include "Model/Enchant/EnchantBase.h"
#include "support/BattleFixture.h"

namespace {
class PoolServicesTest : public BattleTest {};

TEST_F(PoolServicesTest, MagazineNeighboursSkipLeavingBulletsAndTheFirstColumn) {
    StartBattle();
    ASSERT_TRUE(RunToOperate());
    // Row 0: slots 0..5, row 1: slots 6..11.
    auto mag = LoadMagazine({"TestBullet", "TestBullet", "", "", "", "", "TestBullet", "TestBullet"});
    // The four loaded slots form a block: a and b above c and d, with a over c in column 0 and b
    // over d in column 1.
    BulletBase *a = mag[0], *b = mag[1], *c = mag[6], *d = mag[7];
    EXPECT_EQ(battle().FindLeftBullet(a), nullptr);  // column 0 has no left neighbour
    EXPECT_EQ(battle().FindLeftBullet(b), a);
    EXPECT_EQ(battle().FindLeftBullet(d), c);
    EXPECT_EQ(battle().FindSameColBullet(a), c);
    EXPECT_EQ(battle().FindSameColBullet(c), a);
    EXPECT_EQ(battle().GetMagazineBullet(7), d);
    EXPECT_EQ(battle().GetMagazineBullet(2), nullptr);
    // Slots 0 and 7 touch at a corner, and that counts as nearby; so does a bullet with itself.
    EXPECT_TRUE(BattleManager::CheckNearbyMagazineBullet(a, d));
    EXPECT_TRUE(BattleManager::CheckNearbyMagazineBullet(a, a));

    // The bullet still lies in slot 6, but once marked as leaving, each lookup treats the slot as
    // empty.
    c->WaitRemove = BulletRemoveType::AtInstance;
    EXPECT_EQ(battle().FindLeftBullet(d), nullptr);
    EXPECT_EQ(battle().FindSameColBullet(a), nullptr);
    EXPECT_EQ(battle().GetMagazineBullet(6), nullptr);
}

TEST_F(PoolServicesTest, OnlyTheBlacksmithsBulletsStayUpgradable) {
    StartBattle();
    ASSERT_TRUE(RunToOperate());
    auto* prefab = LoadTemplate<BulletBase>("Item/TestBullet");
    ASSERT_TRUE(prefab);
    int raised = 0;
    bool sawBlacksmith = false;
    // The event must be raised once per added bullet and pass on who made it.
    battle().OnAddBulletToPool.AddDetached([&](BulletBase*, bool byBlacksmith) {
        ++raised;
        sawBlacksmith = byBlacksmith;
    });
    BulletBase* plain = battle().AddBullet(prefab, {});
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->UpgradeLevel, -1);
    BulletBase* forged = battle().AddBullet(prefab, {}, true);
    ASSERT_TRUE(forged);
    EXPECT_NE(forged->UpgradeLevel, -1);
    EXPECT_EQ(raised, 2);
    EXPECT_TRUE(sawBlacksmith);
}

TEST_F(PoolServicesTest, ABanAddedTwiceIsListedTwice) {
    StartBattle();
    battle().AddBan("TestBullet");
    battle().AddBan("TestBullet");
    EXPECT_EQ(battle().BanPools(), (std::vector<std::string>{"TestBullet", "TestBullet"}));
    EXPECT_EQ(battle().GetBuffPrefab("NoSuchBuff"), nullptr);
    EXPECT_NE(battle().GetBuffPrefab("TestBuffA"), nullptr);
}
}  // namespace

namespace {
TEST_F(PoolServicesTest, InitialEnchantsComeOnlyFromThePoolAndEachAtMostOnce) {
    StartBattle();
    // Three are asked for, but one enchant can be offered, so the answer is shorter than the
    // request instead of repeating it.
    auto enchants = battle().GetInitEnchant(nullptr, 3, 2);
    ASSERT_EQ(enchants.size(), 1u);  // the hidden enchant is never offered
    EXPECT_EQ(enchants[0].Enchant->enchantKey, "TestEnchant");
    EXPECT_EQ(enchants[0].Stack, 2);
    EXPECT_TRUE(battle().GetInitEnchant(nullptr, 0).empty());
}
}  // namespace
