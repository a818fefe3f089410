/*
 * Checks the portal's hit points, its explosion and its list of buffs with plain numbers. Each
 * test starts a battle at a chosen wave, sets up the portal closed, and then opens it, hits it or
 * gives it buffs directly. Opening makes the hit points and the bar, and a hit that takes the last
 * point starts an explosion that leads to a stronger opening some frames later.
 */
#include <gtest/gtest.h>

#include "Model/Life/StatusViews.h"
#include "support/BattleFixture.h"

namespace {
class PortalTest : public BattleTest {
protected:
    // A battle in the wave, with its portal set up (still closed).
    TracingBattleManager& WithPortal(int wave) {
        auto& bm = StartBattle();
        // Set before Init and before any opening, because the hit points of an opening depend on
        // the wave: 38 at wave 1 and 92 at wave 5.
        bm.battleWaveManager->CurrentWave = wave;
        portal().Init(&bm);
        return bm;
    }
    static AttackModelPtr Hit(int damage) {
        auto a = std::make_shared<AttackModel>();
        a->Damage = damage;
        a->PlayDefaultWound = false;
        return a;
    }
};

TEST_F(PortalTest, EachOpeningHasMoreHitPoints) {
    struct Case {
        int wave;
        int openings;
        int hp;
    };
    for (const Case& c : std::vector<Case>{{1, 1, 38}, {1, 2, 57}, {5, 1, 92}}) {
        SCOPED_TRACE(c.wave * 10 + c.openings);
        WithPortal(c.wave);
        PortalBase& p = portal();
        // Opening again without a closing between still counts as a new opening: the second call
        // at wave 1 raises 38 to 57, half as much again, and LifeTag1 to 2.
        for (int i = 0; i < c.openings; ++i) EXPECT_FLOAT_EQ(p.ActiveDamagable(true), 1);
        EXPECT_EQ(p.HPMax, c.hp);
        EXPECT_EQ(p.HP, c.hp);
        EXPECT_EQ(p.LifeTag1, c.openings);
        EXPECT_TRUE(p.CanOperate());
        EXPECT_EQ(p.Status->currentHp, c.hp);
    }
}

TEST_F(PortalTest, AHitForTheLastHitPointsExplodesAndReopensStronger) {
    auto& bm = WithPortal(1);
    PortalBase& p = portal();
    p.ActiveDamagable(true);
    bm.AddBuff(&p, LoadTemplate<BuffBase>("Buff/TestBuffA"), 1);
    auto result = p.DirectDamage(Hit(38));
    EXPECT_EQ(result->TotalDamage, 38);
    EXPECT_FALSE(result->IsDead);  // the portal never reports a death
    EXPECT_FLOAT_EQ(result->EffectFinishDelay, 1);
    EXPECT_FALSE(p.CanOperate());
    // A hit before the new hit points come takes nothing from 0; one during the rest of the
    // explosion takes from the new opening's.
    EXPECT_EQ(p.DirectDamage(Hit(5))->TotalDamage, 0);
    // After 15 frames the new 57 points are there but the portal cannot be operated yet. A hit of
    // 7 counts already, so 50 are left when it reopens within the next 25.
    app().RunFrames(15);
    EXPECT_EQ(p.HPMax, 57);
    EXPECT_FALSE(p.CanOperate());
    EXPECT_EQ(p.DirectDamage(Hit(7))->TotalDamage, 7);
    app().RunFrames(25);
    EXPECT_TRUE(p.CanOperate());
    EXPECT_EQ(p.HP, 50);
    EXPECT_EQ(p.Buffs.size(), 1u);  // an explosion keeps the buffs; closing removes them
    p.ActiveDamagable(false);
    EXPECT_TRUE(p.Buffs.empty());
    EXPECT_FALSE(p.Status->Visible);
}

TEST_F(PortalTest, ANegativeHitNeverHealsAboveTheMaximum) {
    WithPortal(1);
    PortalBase& p = portal();
    p.ActiveDamagable(true);
    p.DirectDamage(Hit(10));
    // The result reports the negative amount as it came, and the hit points rise from 28 to 32.
    // The later -100 is cut off at the maximum of 38.
    EXPECT_EQ(p.DirectDamage(Hit(-4))->TotalDamage, -4);
    EXPECT_EQ(p.HP, 32);
    p.DirectDamage(Hit(-100));
    EXPECT_EQ(p.HP, 38);
}

TEST_F(PortalTest, APortalNeverOpenedTakesDamageAndBuffsWithoutABar) {
    auto& bm = WithPortal(1);
    PortalBase& p = portal();
    EXPECT_FALSE(p.CanOperate());
    auto result = p.DirectDamage(Hit(10));
    EXPECT_EQ(result->TotalDamage, 0);
    EXPECT_FLOAT_EQ(result->EffectFinishDelay, 1);
    EXPECT_FALSE(p.Status);
    ASSERT_TRUE(bm.AddBuff(&p, LoadTemplate<BuffBase>("Buff/TestBuffA"), 2));
    EXPECT_EQ(p.Buffs.size(), 1u);
    // As many frames as the explosion above takes to reopen a portal, so a late reopening would
    // show here.
    app().RunFrames(40);
    EXPECT_FALSE(p.CanOperate());  // SetDead did nothing while closed
}

TEST_F(PortalTest, RoomForABuffComesBackWhenOneIsRemoved) {
    auto& bm = WithPortal(1);
    PortalBase& p = portal();
    p.ActiveDamagable(true);
    // Buffs of one kind are not merged: ten adds make ten entries, which fills the list, and the
    // eleventh is refused though it is of another kind.
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(bm.AddBuff(&p, LoadTemplate<BuffBase>("Buff/TestBuffA"), 1));
    engine::Ref<BuffBase> refused = bm.AddBuff(&p, LoadTemplate<BuffBase>("Buff/TestBuffB"), 1);
    ASSERT_TRUE(refused);  // handed back, listed nowhere, gone at the frame's end
    EXPECT_TRUE(refused->gameObject()->IsDestroyPending());
    EXPECT_EQ(p.Buffs.size(), 10u);
    p.RemoveBuff(p.Buffs.front().get());
    EXPECT_TRUE(bm.AddBuff(&p, LoadTemplate<BuffBase>("Buff/TestBuffB"), 1));
    EXPECT_EQ(p.Buffs.size(), 10u);
    EXPECT_EQ(p.RemoveAllBuff(), 10);
}
}  // namespace
