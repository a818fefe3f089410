/*
 * Exercises a process-wide queue of callbacks that threads fill with Post and one caller drains
 * with Pump. The tests share that queue, so the fixture drains it before each of its tests;
 * otherwise leftovers would upset the exact counts checked here. Pump's return value is the number
 * of callbacks taken, whether they finished or threw.
 */
#include "engine/services/MainThread.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

namespace MainThread = engine::MainThread;

class MainThreadTest : public ::testing::Test {
protected:
    void SetUp() override { MainThread::Pump(); } // start from an empty queue
};

TEST_F(MainThreadTest, RunsInPostingOrderAndCounts) {
    std::vector<int> order;
    for (int i = 0; i < 5; ++i) MainThread::Post([&order, i] { order.push_back(i); });
    EXPECT_EQ(MainThread::Pending(), 5u);
    EXPECT_EQ(MainThread::Pump(), 5);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(MainThread::Pump(), 0);
}

TEST_F(MainThreadTest, WorkPostedWhilePumpingWaitsForTheNextPump) {
    std::vector<std::string> log;
    // When Pump starts, "outer" and "second" are waiting, so it returns 2; "inner" joins during
    // that run and is left for the following call. Work that keeps reposting itself therefore
    // can't hold one Pump for ever.
    MainThread::Post([&] {
        log.push_back("outer");
        MainThread::Post([&] { log.push_back("inner"); });
    });
    MainThread::Post([&] { log.push_back("second"); });
    EXPECT_EQ(MainThread::Pump(), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "second"}));
    EXPECT_EQ(MainThread::Pump(), 1);
    EXPECT_EQ(log.back(), "inner");
}

TEST_F(MainThreadTest, ThrowingWorkDoesNotStopTheRest) {
    int ran = 0;
    MainThread::Post([] { throw std::runtime_error("boom"); });
    // An int is not a std::exception, so a handler for that type alone would let this one escape
    // and the third callback would not run.
    MainThread::Post([] { throw 42; });
    MainThread::Post([&] { ++ran; });
    EXPECT_EQ(MainThread::Pump(), 3);
    EXPECT_EQ(ran, 1);
}

TEST_F(MainThreadTest, PostsFromManyThreadsAllArrive) {
    // A plain int is enough although eight threads post: the increments run inside Pump on the
    // test's thread, after the joins.
    int sum = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&sum] {
            for (int i = 0; i < 100; ++i) MainThread::Post([&sum] { ++sum; });
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(MainThread::Pump(), 800);
    EXPECT_EQ(sum, 800);
}

TEST(MainThread, DiscardDropsWaitingWorkUnrun) {
    bool ran = false;
    engine::MainThread::Post([&] { ran = true; });
    engine::MainThread::Discard();
    EXPECT_EQ(engine::MainThread::Pump(), 0);
    EXPECT_FALSE(ran);
}
