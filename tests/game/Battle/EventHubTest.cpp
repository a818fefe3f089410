/*
 * Checks how the battle's events call their subscribers and how the members that raise them turn
 * the handlers' work into a result. Handlers are attached detached, bound to an object and its
 * method, or with an owner whose life they share, and they run in the order of subscription. Some
 * events hand a value on by reference, one keeps a returned rate, and OnAfterAttack, raised here
 * through HitLife, serves to count calls. Handlers stay on the battle, so a test that needs an
 * event without them starts a new one.
 */
#include <gtest/gtest.h>

#include "support/BattleFixture.h"

namespace {
class EventHubTest : public BattleTest {};

TEST_F(EventHubTest, RateCheckKeepsTheLastHandlersResultAndEveryHandlerSeesTheRaisersRate) {
    auto& bm = StartBattle();
    std::vector<float> seen;
    EXPECT_FLOAT_EQ(bm.CheckDeleteDropRate(0.3f), 0.3f);
    // This 0.5 is dropped: the second handler's 0.2 is the answer, and that handler is still given
    // 0.3 rather than 0.5.
    bm.OnDeleteCheckDropRate.AddDetached([&](float r) { seen.push_back(r); return 0.5f; });
    bm.OnDeleteCheckDropRate.AddDetached([&](float r) { seen.push_back(r); return 0.2f; });
    EXPECT_FLOAT_EQ(bm.CheckDeleteDropRate(0.3f), 0.2f);
    EXPECT_EQ(seen, (std::vector<float>{0.3f, 0.3f}));
}

TEST_F(EventHubTest, ByReferenceValuePassesAlongTheChainInSubscriptionOrder) {
    struct Case {
        bool maxFirst;
        float expected;
    };
    // Starting from 0, the maximum first gives 1 and then 1.5; the half first gives 0.5, which the
    // maximum lifts to 1.
    for (const Case c : {Case{true, 1.5f}, Case{false, 1.f}}) {
        auto& bm = StartBattle();
        auto atLeastOne = [](float& d) { d = std::max(d, 1.f); };
        auto addHalf = [](float& d) { d += 0.5f; };
        if (c.maxFirst) {
            bm.OnFireFinish.AddDetached(atLeastOne);
            bm.OnFireFinish.AddDetached(addHalf);
        } else {
            bm.OnFireFinish.AddDetached(addHalf);
            bm.OnFireFinish.AddDetached(atLeastOne);
        }
        float delay = 0;
        bm.OnFireFinish.Raise(delay);
        EXPECT_FLOAT_EQ(delay, c.expected);
        EndBattle();
    }
}

// A receiver of the kind content uses: an object with a method.
struct Counter {
    int calls = 0;
    void Hit(ILife*, AttackModelPtr, AttackResultModelPtr) { ++calls; }
    void Other(ILife*, AttackModelPtr, AttackResultModelPtr) { ++calls; }
};

TEST_F(EventHubTest, SubscribeAndUnsubscribeDuringARaiseTakeEffectFromTheNextRaise) {
    auto& bm = StartBattle();
    auto* enemy = SpawnEnemy(100);
    Counter self, added, ahead;
    bool subscribed = false;
    // The order matters: self runs before the lambda that removes it, while ahead is still waiting
    // its turn when it is removed.
    bm.OnAfterAttack.Add(&self, &Counter::Hit);
    bm.OnAfterAttack.AddDetached([&](ILife*, AttackModelPtr, AttackResultModelPtr) {
        bm.OnAfterAttack.Remove(&self, &Counter::Hit);
        bm.OnAfterAttack.Remove(&ahead, &Counter::Hit);
        // Without the flag the second raise would subscribe added once more.
        if (!subscribed) bm.OnAfterAttack.Add(&added, &Counter::Hit);
        subscribed = true;
    });
    bm.OnAfterAttack.Add(&ahead, &Counter::Hit);

    bm.HitLife(enemy, std::make_shared<AttackModel>(), nullptr);
    EXPECT_EQ(self.calls, 1);
    EXPECT_EQ(ahead.calls, 1);  // removed while still ahead in that raise: runs once
    EXPECT_EQ(added.calls, 0);
    // Now only the lambda and added are left on the event; the lambda's two removals find nothing.
    bm.HitLife(enemy, std::make_shared<AttackModel>(), nullptr);
    EXPECT_EQ(self.calls, 1);
    EXPECT_EQ(ahead.calls, 1);
    EXPECT_EQ(added.calls, 1);
}

TEST_F(EventHubTest, DuplicateEntriesRunPerEntryAndRemovingAnAbsentHandlerChangesNothing) {
    auto& bm = StartBattle();
    auto* enemy = SpawnEnemy(100);
    Counter c;
    bm.OnAfterAttack.Remove(&c, &Counter::Hit);
    bm.OnAfterAttack.Add(&c, &Counter::Hit);
    bm.OnAfterAttack.Add(&c, &Counter::Hit);
    bm.OnAfterAttack.Remove(&c, &Counter::Other);  // same object, another method: not equal
    bm.HitLife(enemy, std::make_shared<AttackModel>(), nullptr);
    EXPECT_EQ(c.calls, 2);
    // Takes away one of the two equal entries, so the count goes from 2 to 3; after the next
    // removal it stays at 3.
    bm.OnAfterAttack.Remove(&c, &Counter::Hit);
    bm.HitLife(enemy, std::make_shared<AttackModel>(), nullptr);
    EXPECT_EQ(c.calls, 3);
    bm.OnAfterAttack.Remove(&c, &Counter::Hit);
    bm.HitLife(enemy, std::make_shared<AttackModel>(), nullptr);
    EXPECT_EQ(c.calls, 3);
}

TEST_F(EventHubTest, HandlerOfADestroyedObjectIsSkipped) {
    auto& bm = StartBattle();
    auto* enemy = SpawnEnemy(100);
    auto* receiver = SpawnEnemy(1);
    int calls = 0;
    // A lambda has no object of its own, so the receiver is passed as the owner whose destruction
    // silences the handler.
    bm.OnAfterAttack.Add([&](ILife*, AttackModelPtr, AttackResultModelPtr) { ++calls; }, receiver);
    engine::Destroy(receiver->gameObject());
    app().RunFrames(1);
    bm.HitLife(enemy, std::make_shared<AttackModel>(), nullptr);
    EXPECT_EQ(calls, 0);
}

TEST_F(EventHubTest, HitBackNoticeIsRaisedEvenWhenTheRangeWasCancelled) {
    auto& bm = StartBattle();
    auto* enemy = SpawnEnemy(100);
    std::vector<int> noticed;
    // This handler runs before the notice goes out: 3 - 3 gives 0 and 7 - 3 gives 4, and the
    // notice carries the changed range, 0 included.
    bm.OnEnemyHitBackModifyEvent.AddDetached([](EnemyBase*, int& range) { range -= 3; });
    bm.OnBeforeEnemyHitBack.AddDetached([&](EnemyBase*, int range) { noticed.push_back(range); });
    EXPECT_EQ(bm.OnEnemyHitBackModify(enemy, 3), 0);
    EXPECT_EQ(bm.OnEnemyHitBackModify(enemy, 7), 4);
    EXPECT_EQ(noticed, (std::vector<int>{0, 4}));
}

TEST_F(EventHubTest, RaisingMembersReturnTheirStartValueWithoutHandlersAndTheChangedOneWith) {
    auto& bm = StartBattle();
    auto* enemy = SpawnEnemy(100);
    struct Case {
        const char* name;
        // Raises the event through the battle's member; it is called once before subscribe and
        // once after, on the same battle.
        std::function<int()> raise;
        int alone;
        std::function<void()> subscribe;
        int changed;
    };
    const std::vector<Case> cases = {
        {"step grid", [&] { return bm.ModifyEnemyStepGrid(3); }, 3,
         [&] { bm.OnModifyEnemyStepGrid.AddDetached([](int& g) { g *= 2; }); }, 6},
        {"extra countdown", [&] { return bm.GetBulletExtraCountdown(nullptr); }, 0,
         [&] { bm.OnBulletCD.AddDetached([](BulletBase*, int& e) { e += 2; }); }, 2},
        {"add power", [&] { return bm.ModifyAddPower(nullptr, 5); }, 5,
         [&] { bm.OnBulletAddPower.AddDetached([](BulletBase*, int& e) { e += 1; }); }, 6},
        {"trip upgrade", [&] { return bm.GetBulletTripEnchantExtra(nullptr, nullptr); }, 0,
         [&] { bm.OnTripUpgrade.AddDetached([](BulletBase*, EnchantBase*, int& s) { s = 4; }); }, 4},
        {"repeat times", [&] { return bm.ModifyRepeatTimes(2); }, 2,
         [&] { bm.OnModifyRepeatTimes.AddDetached([](int& t) { t += 3; }); }, 5},
        {"shield gain", [&] { return bm.LifeShieldModify(enemy, 10, 4); }, 4,
         [&] { bm.OnLifeShieldChange.AddDetached([](ILife*, int current, int& c) { c += current; }); }, 14},
        {"heal", [&] { return bm.LifeHpModify(enemy, 10, 4); }, 4,
         [&] { bm.OnLifeHpChange.AddDetached([](ILife*, int, int& c) { c = 0; }); }, 0},
        {"pull", [&] { return bm.OnEnemyPullModify(enemy, 2); }, 2,
         [&] { bm.OnEnemyPullModifyEvent.AddDetached([](EnemyBase*, int& r) { r = 1; }); }, 1},
        {"enchants offered", [&] { return static_cast<int>(bm.ModifyEnchantsBeforeSelect(nullptr).size()); }, 0,
         [&] { bm.OnModifyEnchantBeforeSelect.AddDetached([](EnchantDataList& l, BulletBase*) { l.push_back({}); }); }, 1},
    };
    // The cases share one battle without disturbing each other because each subscribes to an event
    // of its own. For the shield, a change of 4 with a current value of 10 comes out as 14.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.raise(), c.alone);
        c.subscribe();
        EXPECT_EQ(c.raise(), c.changed);
    }
}

TEST_F(EventHubTest, WorldMaskStepIsTheStartCellOverTheWaveCount) {
    // The division drops the remainder: 7 for 10 waves and 5 for 15 fit a start cell from 75 to
    // 79, and 100 waves give 0. A wave count of 0 gives 0 instead of dividing.
    const std::pair<int, int> cases[] = {{10, 7}, {15, 5}, {100, 0}, {0, 0}};
    auto& bm = StartBattle();
    for (const auto& [waves, step] : cases) {
        SCOPED_TRACE(waves);
        bm.battleWaveManager->StubWaveCount = waves;
        EXPECT_EQ(bm.GetWorldMaskStep(), step);
    }
    // 10 waves give 7, and 7 - 9 is -2, so the handler's result is not held at zero.
    bm.OnLBWorldMaskMoveForward.AddDetached([](int& v) { v -= 9; });
    bm.battleWaveManager->StubWaveCount = 10;
    EXPECT_EQ(bm.GetWorldMaskStep(), -2);
}
}  // namespace
