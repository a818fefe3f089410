/*
 * Tests the rules a buff keeps for itself: the bounds of its stack, what attaching stores, how it
 * leaves, and which of several equal buffs acts. A battle is started before a buff is made,
 * because the buff is initialised with the battle manager, whose echo mode chooses the stack cap.
 */
#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "support/BattleFixture.h"
#include "support/content/TestEnemies.h"

namespace {
class BuffBaseTest : public BattleTest {
protected:
    // Yields a buff that knows its battle but sits on no life, so its stack can be set freely and
    // the case without a target can be tested.
    BuffBase* Burn(BattleManager& bm) {
        auto* b = engine::Instantiate(LoadTemplate<BuffBase>("Buff/TestBurn"));
        b->Init(&bm);
        return b;
    }
};

TEST_F(BuffBaseTest, StacksStayBetweenZeroAndTheModesCap) {
    struct Case {
        const char* name;
        bool echo;
        int from, add, to;
    };
    // Outside echo mode 9990 + 20 is cut to 9999; in echo mode 10010 stands. The last row already
    // sits at the echo cap of 99999, and adding the largest int would overflow a plain int sum, so
    // it must stay where it is.
    const std::vector<Case> cases = {
        {"normal cap", false, 9990, 20, 9999},
        {"echo cap", true, 9990, 20, 10010},
        {"never negative", false, 3, -10, 0},
        {"no wrap near the int limit", true, 99999, 2147483647, 99999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& bm = StartBattle();
        bm.IsEchoMode = c.echo;
        BuffBase* b = Burn(bm);
        b->Stack = c.from;
        b->AddStack(c.add);
        EXPECT_EQ(b->Stack, c.to);
    }
}

TEST_F(BuffBaseTest, AttachingStoresTheStackUncappedAndRemovingStacksSaysWhenNoneRemain) {
    auto& bm = StartBattle();
    BuffBase* b = Burn(bm);
    auto* e = SpawnEnemy(10);
    // Attaching writes the number as given, past the 9999 that AddStack keeps to outside echo
    // mode.
    b->AttachToLife(e, 20000);
    EXPECT_EQ(b->Stack, 20000);
    EXPECT_EQ(b->Target.get(), e);
    struct Case {
        int stack, take, left;
        bool usedUp;
    };
    // The return value says whether nothing remains. Taking 3 from 2 also counts as used up and
    // leaves 0, not -1.
    for (const Case& c : std::vector<Case>{{5, 3, 2, false}, {3, 3, 0, true}, {2, 3, 0, true}}) {
        b->Stack = c.stack;
        EXPECT_EQ(b->CheckAndRemoveStack(c.take), c.usedUp);
        EXPECT_EQ(b->Stack, c.left);
    }
}

TEST_F(BuffBaseTest, ARemovedBuffStopsActingAtOnceAndGoesAfterItsOwnDelay) {
    for (float keep : {0.f, 1.5f}) {
        SCOPED_TRACE(keep);
        auto& bm = StartBattle();
        auto* b = static_cast<TestBurnBuff*>(Burn(bm));
        b->RemoveKeep = keep;
        engine::Ref<BuffBase> ref(b);
        const float start = engine::Time::time();
        b->RemoveSelf();
        EXPECT_FALSE(b->CanOperate());
        EXPECT_FALSE(b->CanRemove());
        ASSERT_TRUE(app().RunUntil([&] { return !ref; }, 3));
        // A RemoveKeep of 0 still leaves after 0.1 s, while 1.5 is taken as it is. The tolerance
        // allows for whole frames.
        EXPECT_NEAR(engine::Time::time() - start, keep > 0 ? keep : 0.1f, 0.05f);
        EndBattle();
    }
}

TEST_F(BuffBaseTest, OnlyTheFirstOfEqualBuffsOnALifeActs) {
    auto& bm = StartBattle();
    portal().Init(&bm);
    // The portal is used because it lists equal buffs side by side instead of merging them.
    engine::Ref<BuffBase> a = bm.AddBuff(&portal(), LoadTemplate<BuffBase>("Buff/TestBurn"), 1);
    engine::Ref<BuffBase> b = bm.AddBuff(&portal(), LoadTemplate<BuffBase>("Buff/TestBurn"), 1);
    ASSERT_TRUE(a && b);
    int sameA = 0, sameB = 0;
    const bool firstA = a->IsFirstOnSameBuff(sameA);
    const bool firstB = b->IsFirstOnSameBuff(sameB);
    EXPECT_EQ(sameA, 2);
    EXPECT_EQ(sameB, 2);
    EXPECT_NE(firstA, firstB);
    // The smaller instance key comes first. The test does not assume which of the two has it, so
    // the later lines pick the buff by firstA.
    EXPECT_EQ(firstA, a->BuffInstanceKey < b->BuffInstanceKey);
    // A leaving one no longer counts; a buff on no life is never first.
    (firstA ? a : b)->RemoveSelf();
    EXPECT_TRUE((firstA ? b : a)->IsFirstOnSameBuff(sameA));
    EXPECT_EQ(sameA, 1);
    int none = -1;
    EXPECT_FALSE(Burn(bm)->IsFirstOnSameBuff(none));
    // The count is written even when the answer is false, so the -1 is replaced.
    EXPECT_EQ(none, 0);
}

}  // namespace
