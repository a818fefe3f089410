/*
 * Exercises ObjectPool with engine components and with plain heap objects. The pool is given hooks
 * for making, taking, giving back and dropping; the fixture's hooks write a word to calls, so a
 * test can compare the exact order in which the pool ran them. The counts and the returned
 * pointers then show which objects were reused, kept or dropped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Pool.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {
// The pool handles the component, while the hooks switch and destroy the game object that carries
// it.
struct Flash : Component {};

class ObjectPoolTest : public EngineTest {
protected:
    std::vector<std::string> calls;
    // The muzzle-flash pool: make a new object, switch on when taken, off when given back, destroy on drop.
    std::unique_ptr<ObjectPool<Flash>> FlashPool(bool check, int capacity, int maxSize) {
        return std::make_unique<ObjectPool<Flash>>(
            [this] {
                calls.push_back("make");
                return CreateGameObject("flash")->AddComponent<Flash>();
            },
            [this](Flash* f) { calls.push_back("take"); f->gameObject()->SetActive(true); },
            [this](Flash* f) { calls.push_back("give"); f->gameObject()->SetActive(false); },
            [this](Flash* f) { calls.push_back("drop"); Destroy(f->gameObject()); }, check, capacity, maxSize);
    }
};
}  // namespace

TEST_F(ObjectPoolTest, ReusesGivenBackObjectsAndDropsBeyondTheMaximum) {
    auto pool = FlashPool(true, 20, 2);
    Flash* a = pool->Get();
    Flash* b = pool->Get();
    Flash* c = pool->Get();
    EXPECT_EQ(pool->CountActive(), 3);
    pool->Release(a);
    pool->Release(b);
    pool->Release(c);  // the pool keeps two
    // The give hook runs even for the object that does not fit: the third release is "give" and
    // then "drop".
    EXPECT_EQ(calls, (std::vector<std::string>{"make", "take", "make", "take", "make", "take", "give", "give",
                                               "give", "drop"}));
    EXPECT_EQ(pool->CountInactive(), 2);
    // A dropped object leaves the count: three made less one dropped is two, both kept, so none is
    // active.
    EXPECT_EQ(pool->CountActive(), 0);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    calls.clear();
    EXPECT_EQ(pool->Get(), b) << "the last given back comes out first";
    EXPECT_EQ(pool->Get(), a);
    EXPECT_EQ(calls, (std::vector<std::string>{"take", "take"}));
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_EQ(pool->CountActive(), 2);
}

TEST_F(ObjectPoolTest, ObjectsDestroyedWhileKeptAreSkipped) {
    auto pool = FlashPool(true, 20, 10);
    Flash* a = pool->Get();
    pool->Release(a);
    // Destroyed behind the pool's back: the pool still holds the pointer. Get must pass over it
    // and make a new object, and CountAll of 1 shows that the dead one is no longer counted.
    DestroyImmediate(a->gameObject());
    app().RunFrames(1);
    calls.clear();
    Flash* fresh = pool->Get();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->IsAlive());
    EXPECT_EQ(calls, (std::vector<std::string>{"make", "take"}));
    EXPECT_EQ(pool->CountAll(), 1);
}

TEST_F(ObjectPoolTest, GivingBackTwice) {
    int errors = 0;
    // The comparison adds 1 for an error and 0 for other levels. The listener refers to a local
    // variable, so it is removed before the test ends.
    int id = Log::AddListener([&](LogLevel l, const std::string&) { errors += l == LogLevel::Error; });
    auto checked = FlashPool(true, 20, 10);
    Flash* a = checked->Get();
    checked->Release(a);
    checked->Release(a);
    EXPECT_EQ(checked->CountInactive(), 1) << "a checked pool refuses the second give-back";
    EXPECT_EQ(errors, 1);
    // Unchecked (as the muzzle flashes are), the object is simply kept twice.
    auto unchecked = FlashPool(false, 20, 10);
    Flash* b = unchecked->Get();
    unchecked->Release(b);
    unchecked->Release(b);
    // The count is of entries, not of distinct objects: one Flash fills two places, so two later
    // calls of Get could hand out the same object.
    EXPECT_EQ(unchecked->CountInactive(), 2);
    Log::RemoveListener(id);
    TakeErrors();  // the errors this test provokes
}

TEST_F(ObjectPoolTest, ClearDropsKeptObjectsAndPlainObjectsAreOwned) {
    auto pool = FlashPool(true, 20, 10);
    Flash* a = pool->Get();
    Flash* b = pool->Get();
    pool->Release(a);
    calls.clear();
    pool->Clear();
    // Only a was in the pool, so there is a single drop; b is still out and stays untouched.
    EXPECT_EQ(calls, (std::vector<std::string>{"drop"}));
    EXPECT_EQ(pool->CountInactive(), 0);
    EXPECT_TRUE(b->gameObject()->activeSelf()) << "objects that are out stay out";

    int alive = 0;
    struct Plain {
        int* alive;
        // Counts living objects through the pointer, so the total can still be read after the pool
        // and its objects are gone.
        explicit Plain(int* a) : alive(a) { ++*alive; }
        ~Plain() { --*alive; }
    };
    {
        // The take and give hooks may be left empty. The drop hook is what frees the objects made
        // with new.
        ObjectPool<Plain> plain([&] { return new Plain(&alive); }, {}, {}, [](Plain* p) { delete p; });
        plain.Release(plain.Get());
        // The second Get reuses the object just given back, so one is alive; without reuse it
        // would be two.
        plain.Release(plain.Get());
        EXPECT_EQ(alive, 1);
    }
    EXPECT_EQ(alive, 0) << "a pool of plain objects drops what it keeps when it goes";
}
