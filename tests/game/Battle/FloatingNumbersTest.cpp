/*
 * Checks the numbers that float up over a target for damage, heals and shields, mostly through the
 * pool that hands out damage numbers. The pool walks its slots with a rising index, and the first
 * number of a burst starts a three-second timer that sets the index back to 0. Both the index and
 * the slots carry over from one call to the next, so the order of the Show and Wait calls within a
 * test decides what each one finds.
 */
#include <gtest/gtest.h>

#include "Battle/Component/BattleUIManager.h"
#include "Battle/UI/FloatingNumbers.h"
#include "Common/Global.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "support/BattleFixture.h"

namespace {

class FloatingNumbersTest : public BattleTest {
protected:
    static AttackResultModel Result(int damage, ElementTypeEnum element = ElementTypeEnum::Physical, bool crit = false) {
        AttackResultModel r;
        r.TotalDamage = damage;
        r.AttackType = element;
        r.IsCrit = crit;
        return r;
    }
    DmgShowPool& pool() { return BattleUIManager::Of(battle())->DmgShows; }
    // Goes straight to the pool with a plain physical hit, passing by the ShowDmg entry point.
    DmgShowScript* Show(ILife* target, int damage) { return pool().Show(BattleUIManager::Of(battle()), target, Result(damage)); }
    void Wait(double seconds) {
        const double until = engine::Time::timeAsDouble() + seconds;
        // The limit is a second longer than the wait, so normally the condition ends the run and
        // not the limit.
        app().RunUntil([until] { return engine::Time::timeAsDouble() >= until; }, seconds + 1);
    }
};

TEST_F(FloatingNumbersTest, ACriticalHitIsMarkedLargerInItsElementColour) {
    StartBattle();
    auto* enemy = SpawnEnemy(1000);
    auto attack = std::make_shared<AttackModel>();
    auto result = std::make_shared<AttackResultModel>(Result(125, ElementTypeEnum::Fire, true));
    BattleUIManager::Of(battle())->ShowDmg(enemy, attack, result);
    DmgShowScript* shown = pool().dmglist[0].get();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->Running());
    // The leading d belongs to critical hits; the plain hit of 40 further down shows the bare
    // number at scale 1.
    EXPECT_EQ(shown->dmg->text, "d125");
    EXPECT_EQ(shown->dmg->color, Global::GetElementColor(ElementTypeEnum::Fire));
    EXPECT_FLOAT_EQ(shown->transform()->localScale().x, 1.5f);
    // Near the target: within the jitter, raised by its top.
    const engine::Vector3 at = enemy->transform()->position();
    EXPECT_NEAR(shown->transform()->position().x, at.x, 0.35f + 1e-4f);

    DmgShowScript* plain = Show(enemy, 40);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->dmg->text, "40");
    EXPECT_FLOAT_EQ(plain->transform()->localScale().x, 1.f);
    Wait(1.8);
    EXPECT_FALSE(shown->Running()) << "a number frees its slot once it has faded";
    EXPECT_FLOAT_EQ(shown->dmg->color.a, 0.f);
}

TEST_F(FloatingNumbersTest, ABusyBurstDropsHitsWithoutDamageAndTheIndexStopsShortOfThePoolsEnd) {
    StartBattle();
    auto* enemy = SpawnEnemy(1000);
    // The bound is inclusive: indexes 0 to 500 are served, which makes 501 hits and leaves the
    // index at 501, the first value at which a hit without damage is dropped.
    for (int i = 0; i <= DmgShowPool::kBusyIndex; ++i) ASSERT_NE(Show(enemy, 0), nullptr) << i;
    EXPECT_EQ(pool().DmgShowIndex, 501);
    EXPECT_EQ(Show(enemy, 0), nullptr) << "the 502nd hit without damage shows nothing";
    EXPECT_EQ(pool().DmgShowIndex, 501);
    EXPECT_NE(Show(enemy, 3), nullptr) << "one with damage still shows";
    while (pool().DmgShowIndex < DmgShowPool::kSize - 1) ASSERT_NE(Show(enemy, 1), nullptr);
    EXPECT_EQ(Show(enemy, 9), nullptr) << "the index stops at the pool's last slot";
    // The last slot is never filled, because the pool refuses as soon as the index reaches it.
    EXPECT_FALSE(pool().dmglist[DmgShowPool::kSize - 1]);
    Wait(3.1);
    EXPECT_EQ(pool().DmgShowIndex, 0) << "the index returns to 0 three seconds after the burst began";
    EXPECT_FALSE(pool().waitResetDmgShowIndex);
    DmgShowScript* again = Show(enemy, 7);
    EXPECT_EQ(again, pool().dmglist[0].get()) << "the slot's number is reused";
}

TEST_F(FloatingNumbersTest, AfterTheIndexReturnsASlotStillRunningIsSkipped) {
    StartBattle();
    auto* enemy = SpawnEnemy(1000);
    ASSERT_NE(Show(enemy, 1), nullptr);  // slot 0, starts the 3 s reset
    Wait(2.5);
    ASSERT_NE(Show(enemy, 2), nullptr);  // slot 1, still running when the index returns
    // The second number is now 0.6 s old while 3.1 s have passed since the first, so the index is
    // back at 0 but slot 1 is still busy.
    Wait(0.6);
    ASSERT_EQ(pool().DmgShowIndex, 0);
    EXPECT_EQ(Show(enemy, 3), pool().dmglist[0].get());
    // A busy slot costs the hit its number but still moves the index on, from 1 to 2, so the next
    // hit finds slot 2.
    EXPECT_EQ(Show(enemy, 4), nullptr);
    EXPECT_EQ(pool().DmgShowIndex, 2);
    DmgShowScript* next = Show(enemy, 5);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next, pool().dmglist[2].get());
    // The running number keeps its own text; the skipped hit of 4 did not overwrite it.
    EXPECT_EQ(pool().dmglist[1]->dmg->text, "2");
}

TEST_F(FloatingNumbersTest, HealsAndShieldsShowTheirMarks) {
    StartBattle();
    struct Case {
        int amount;
        bool isHeal;
        const char* text;
    };
    for (const Case& c : {Case{7, true, "+7e"}, Case{12, false, "+12f"}}) {
        SCOPED_TRACE(c.text);
        HealShoScript* shown = ShowHealNumber(nullptr, nullptr, &hero(), c.amount, c.isHeal);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->info->text, c.text);
        // Read before another frame runs, so the alpha is still at the start of the fade.
        EXPECT_FLOAT_EQ(shown->info->color.a, 0.f) << "fades in";
        if (!c.isHeal) {
            EXPECT_EQ(shown->info->color, (engine::Color{1, 1, 1, 0}));
        }
    }
    EXPECT_EQ(ShowHealNumber(nullptr, nullptr, nullptr, 3, true), nullptr);
}

TEST_F(FloatingNumbersTest, ATargetlessHitShowsNothingAndFeedsNoRanking) {
    StartBattle();
    BattleUIManager::Of(battle())->ShowDmg(nullptr, std::make_shared<AttackModel>(),
                                      std::make_shared<AttackResultModel>(Result(50)));
    // The result carries 50 damage, so zeros here and in the ranking show that a missing target
    // ends the call before either is touched.
    EXPECT_EQ(pool().DmgShowIndex, 0);
    EXPECT_EQ(battle().RoundRank()->RoundSum, 0);
}

}  // namespace
