/*
 * Runs coroutines through the frame scheduler and checks when they resume, in what order, and what
 * ends them. StartRoutine runs the first segment before it returns; later segments run while
 * app().RunFrames advances the frames. A routine is tied to the owner it was started with and ends
 * when that owner is hidden, destroyed or told to stop, while a detached one goes on. Many tests
 * call a named lambda and pass the result, which requires that lambda and the locals it refers to
 * to outlive the frames run.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {
class RoutineTest : public EngineTest {
protected:
    std::vector<std::string> log;
    // The frame number added to each entry lets one comparison check both the order and the frame
    // of a step.
    void Note(std::string s) { log.push_back(s + "@" + std::to_string(Time::frameCount())); }
};

struct Marker : Component {
    // Borrowed from the test and used unchecked in LateUpdate, so it must be set before the next
    // frame runs.
    std::vector<std::string>* log = nullptr;
    void LateUpdate() override { log->push_back("late@" + std::to_string(Time::frameCount())); }
};
}  // namespace

TEST_F(RoutineTest, FirstSegmentRunsAtOnceAndZeroWaitEndsTheFrame) {
    GameObject* go = CreateGameObject("o");
    go->AddComponent<Marker>()->log = &log;
    // The first frame adds a "late@1" entry, which is cleared so that the log starts with the
    // routine's own steps.
    app().RunFrames(1);
    log.clear();
    auto r = [this]() -> Routine {
        Note("a");
        co_await Seconds(0);
        Note("b");
        co_await NextFrame();
        Note("c");
    };
    StartRoutine(go, r());
    EXPECT_EQ(log, (std::vector<std::string>{"a@1"}));
    app().RunFrames(2);
    // The position of "late" shows the two resume points: a timed wait, even of zero, ends after
    // LateUpdate of the next frame, while NextFrame resumes before LateUpdate.
    EXPECT_EQ(log, (std::vector<std::string>{"a@1", "late@2", "b@2", "c@3", "late@3"}));
}

TEST_F(RoutineTest, EqualDueTimesResumeInStartOrderAndEarlierFirst) {
    GameObject* go = CreateGameObject("o");
    auto r = [this](std::string id, double s) -> Routine {
        co_await Seconds(s);
        Note(id);
    };
    // The longest wait is started first, so a scheduler that merely kept the start order would
    // fail. x and y fall due together, and there the start order decides.
    StartRoutine(go, r("late", 0.5));
    StartRoutine(go, r("x", 0.25));
    StartRoutine(go, r("y", 0.25));
    app().RunUntil([&] { return log.size() == 3; }, 2);
    ASSERT_EQ(log.size(), 3u);
    // Just the ids are compared, as the frame numbers are not what this test fixes.
    EXPECT_EQ(log[0].substr(0, 1), "x");
    EXPECT_EQ(log[1].substr(0, 1), "y");
    EXPECT_EQ(log[2].substr(0, 4), "late");
}

TEST_F(RoutineTest, OwnerDestroyedMidWaitStopsTheRoutineDetachedGoesOn) {
    GameObject* go = CreateGameObject("o");
    bool ownedRan = false, detachedRan = false;
    auto owned = [&]() -> Routine {
        co_await Seconds(0.2);
        ownedRan = true;
    };
    auto detached = [&]() -> Routine {
        co_await Seconds(0.2);
        detachedRan = true;
    };
    RoutineId id = StartRoutine(go, owned());
    StartDetached(detached());
    EXPECT_TRUE(IsRoutineRunning(id));
    Destroy(go);
    app().RunFrames(30);
    EXPECT_FALSE(ownedRan);
    // The detached routine waits equally long, so its finishing proves that enough time passed for
    // the owned one to have run had it not been stopped.
    EXPECT_TRUE(detachedRan);
    EXPECT_FALSE(IsRoutineRunning(id));
}

TEST_F(RoutineTest, AnOwnerFreedWithoutAStopEndsItsRoutinesAtTheNextPassDueOrNot) {
    struct Guard {
        bool* gone;
        ~Guard() { *gone = true; }
    };
    bool framesGone = false, ranOn = false;
    auto longWait = [&]() -> Routine {
        // A local of a suspended coroutine lives in the coroutine's frame. Its destructor sets the
        // flag when that frame is destroyed, which tells a freed routine from one that is merely
        // no longer resumed.
        Guard g{&framesGone};
        co_await Seconds(1000);
        ranOn = true;
    };
    struct Loose : Object {};  // no world object: nothing stops its routines when it goes
    auto owner = std::make_unique<Loose>();
    RoutineId id = StartRoutine(owner.get(), longWait());
    app().RunFrames(2);
    EXPECT_TRUE(IsRoutineRunning(id));
    owner.reset();
    // The wait of 1000 seconds is nowhere near due, so the pass has to notice the dead owner
    // without waiting for the routine's turn.
    app().RunFrames(1);
    EXPECT_TRUE(framesGone);
    EXPECT_FALSE(ranOn);
    EXPECT_FALSE(IsRoutineRunning(id));
}

TEST_F(RoutineTest, LongAndShortWaitsEndOnTheFrameTheirTimeIsReachedInDueOrder) {
    // Long waits are held apart until they draw near; stopped ones, many of them, never run.
    GameObject* go = CreateGameObject("o");
    GameObject* other = CreateGameObject("other");
    auto r = [this](std::string id, double s) -> Routine {
        co_await Seconds(s);
        Note(id);
    };
    // These waits run from 1 to 2.99 seconds and are stopped before a frame passes. The exact log
    // comparison at the end would show it if one of them resumed.
    for (int i = 0; i < 200; ++i) StartRoutine(other, r("stopped", 1 + 0.01 * i));
    const double dt = app().FixedDelta();
    StartRoutine(go, r("long", 40 * dt));
    StartRoutine(go, r("short", 39.5 * dt));
    StartRoutine(go, r("longer", 70 * dt));
    StopAllRoutines(other);
    // Stopping an owner's routines does not bar it from starting new ones, so a second batch is
    // queued and stopped as well.
    for (int i = 0; i < 100; ++i) StartRoutine(other, r("restarted", 3));
    StopAllRoutines(other);
    const int64_t start = Time::frameCount();
    app().RunFrames(80);
    auto at = [&](int frames) { return "@" + std::to_string(start + frames); };
    // A wait ends on the first frame that reaches its time: 39.5 steps round up to frame 40, the
    // same frame as 40 steps. "short" still comes first there, because its due time is earlier
    // although it started later.
    EXPECT_EQ(log, (std::vector<std::string>{"short" + at(40), "long" + at(40), "longer" + at(70)}));
}

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsOnly) {
    GameObject* go = CreateGameObject("o");
    bool scaled = false, real = false;
    auto a = [&]() -> Routine { co_await Seconds(0.1); scaled = true; };
    auto b = [&]() -> Routine { co_await RealSeconds(0.1); real = true; };
    // The scale is set before either routine starts, so the scaled wait gains no time at all
    // during the first 20 frames.
    Time::SetTimeScale(0);
    StartRoutine(go, a());
    StartRoutine(go, b());
    app().RunFrames(20);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(real);
    Time::SetTimeScale(1);
    app().RunFrames(20);
    EXPECT_TRUE(scaled);
}

TEST_F(RoutineTest, AwaitingAnotherRoutineAndUntil) {
    GameObject* go = CreateGameObject("o");
    bool flag = false;
    auto inner = [&]() -> Routine {
        Note("inner-start");
        co_await Seconds(0.1);
        Note("inner-end");
    };
    auto outer = [&]() -> Routine {
        // The awaited routine starts at once inside the outer one's first segment, which is why
        // "inner-start" carries frame 0, before any frame has run.
        co_await inner();
        Note("after-inner");
        co_await Until([&] { return flag; });
        Note("after-until");
    };
    StartRoutine(go, outer());
    app().RunFrames(10);
    // The third entry is "after-inner"; the outer routine is now held at Until, and its fourth
    // entry can't appear while the flag is false.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], "inner-start@0");
    EXPECT_EQ(log[1].substr(0, 9), "inner-end");
    EXPECT_EQ(log[2].substr(0, 11), "after-inner");
    flag = true;
    app().RunFrames(1);
    ASSERT_EQ(log.size(), 4u);
}

TEST_F(RoutineTest, AnExceptionEndsThatRoutineOnly) {
    GameObject* go = CreateGameObject("o");
    bool otherRan = false, afterThrow = false;
    auto bad = [&]() -> Routine {
        // Waiting first makes the throw happen during a frame and not inside StartRoutine, so it
        // is the scheduler that has to contain it. The good routine falls due later and shows that
        // the frames went on.
        co_await Seconds(0.05);
        throw std::runtime_error("boom");
        afterThrow = true;
    };
    auto good = [&]() -> Routine {
        co_await Seconds(0.1);
        otherRan = true;
    };
    RoutineId id = StartRoutine(go, bad());
    StartRoutine(go, good());
    app().RunFrames(12);
    EXPECT_FALSE(afterThrow);
    EXPECT_TRUE(otherRan);
    EXPECT_FALSE(IsRoutineRunning(id));
    TakeErrors();  // the errors this test provokes
}

TEST_F(RoutineTest, StopFromInsideAndStopAll) {
    GameObject* go = CreateGameObject("o");
    int ticks = 0;
    RoutineId self;
    auto loop = [&]() -> Routine {
        while (true) {
            ++ticks;
            // The id is assigned after StartRoutine returns, when the first segment has already
            // run. That is in time, because ticks reaches 3 two frames later. Stopping the running
            // routine does not cut its segment short: it goes on to the next co_await and is not
            // resumed from there.
            if (ticks == 3) StopRoutine(self);
            co_await NextFrame();
        }
    };
    self = StartRoutine(go, loop());
    app().RunFrames(10);
    EXPECT_EQ(ticks, 3);
    int other = 0;
    auto loop2 = [&]() -> Routine {
        while (true) { ++other; co_await NextFrame(); }
    };
    StartRoutine(go, loop2());
    StartRoutine(go, loop2());
    StopAllRoutines(go);
    app().RunFrames(3);
    // Both loops counted once inside StartRoutine and were stopped before a frame could run, hence
    // 2.
    EXPECT_EQ(other, 2);
}

// A routine that hides its own object and then waits (a buff whose hit kills the life it sits on)
// is stopped for good; once many ended routines have been swept away, the frames still run
// without touching it (the list of waits named it after it was freed).
TEST_F(RoutineTest, ARoutineStoppedWithinItsSegmentLeavesNoWaitBehind) {
    int resumed = 0;
    const std::pair<const char*, int> kinds[] = {{"next frame", 0}, {"short", 1}, {"long", 2}, {"until", 3}, {"end of frame", 4}};
    for (auto [name, kind] : kinds) {
        SCOPED_TRACE(name);
        GameObject* go = CreateGameObject("buff");
        auto body = [&resumed, go, kind = kind]() -> Routine {
            // Hiding the owner stops this routine while it is still running, yet the segment
            // continues and reaches a co_await. That wait must not be registered, or the scheduler
            // would keep an entry for a freed routine. The kinds cover the different waits a
            // routine can end on here.
            go->SetActive(false);
            switch (kind) {
                case 0: co_await NextFrame(); break;
                case 1: co_await Seconds(0.1); break;
                case 2: co_await Seconds(3); break;
                case 3: {
                    auto never = [] { return true; };
                    co_await Until(never);
                    break;
                }
                default: co_await EndOfFrame(); break;
            }
            ++resumed;
        };
        StartRoutine(go, body);
        // Enough short routines come and go for the scheduler to sweep up the freed ones.
        GameObject* busy = CreateGameObject("busy");
        auto blink = []() -> Routine { co_await NextFrame(); };
        // Six frames of 40 starts make 240 ended routines for each kind of wait.
        for (int frame = 0; frame < 6; ++frame) {
            for (int i = 0; i < 40; ++i) StartRoutine(busy, blink);
            app().RunFrames(1);
        }
        app().RunFrames(200);
        EXPECT_EQ(resumed, 0);
        // Activating the object again must not revive the old routine, so the counter is checked
        // once more after two further frames.
        go->SetActive(true);
        app().RunFrames(2);
        EXPECT_EQ(resumed, 0) << "showing the object again resumes nothing";
        Destroy(go);
        Destroy(busy);
        app().RunFrames(1);
    }
}

TEST_F(RoutineTest, StoppingSomeOfAnOwnersRoutinesLeavesTheRestToItsLaterStop) {
    // Which one stops first: the owner's list loses its first, middle or last entry.
    for (int first : {0, 1, 2}) {
        SCOPED_TRACE(first);
        GameObject* go = CreateGameObject("o");
        auto* marker = go->AddComponent<Marker>();
        marker->log = &log;
        int ticks[3] = {0, 0, 0};
        // The counter comes in as a reference parameter and the lambda captures nothing, so the
        // routine depends on the ticks array staying alive and not on the lambda.
        auto loop = [](int& n) -> Routine {
            while (true) {
                ++n;
                co_await NextFrame();
            }
        };
        RoutineId ids[3];
        // The middle routine belongs to the component and the other two to the object. The cast
        // gives both branches of the conditional the common type Object*.
        for (int i = 0; i < 3; ++i) ids[i] = StartRoutine(i == 1 ? static_cast<Object*>(marker) : go, loop(ticks[i]));
        StopRoutine(ids[first]);
        app().RunFrames(2);
        // A surviving loop counts once at its start and once in each of the two frames, giving 3;
        // the one stopped before the first frame stays at 1.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(ticks[i], i == first ? 1 : 3) << i;
        // The component's routine goes with its object's hiding; the object's with either stop.
        StopAllRoutines(go);
        go->SetActive(false);
        app().RunFrames(2);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(ticks[i], i == first ? 1 : 3) << i;
        // The counts alone can't tell a stopped routine from one that is stuck, so the ids must
        // also have ceased to be running.
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(IsRoutineRunning(ids[i])) << i;
        Destroy(go);
        app().RunFrames(1);
    }
}

TEST_F(RoutineTest, UntilWithANamedPredicateCapturingAParameter) {
    GameObject* go = CreateGameObject("o");
    auto op = std::make_shared<int>(0);
    bool done = false;
    auto r = [&done](std::shared_ptr<int> p) -> Routine {
        // The predicate holds its own share of the pointer, and as a named local it lives in the
        // coroutine's frame for the whole wait. Setting the value through op is seen because both
        // pointers share one int.
        auto ready = [p] { return *p > 0; };
        co_await Until(ready);
        done = true;
    };
    StartRoutine(go, r(op));
    app().RunFrames(3);
    EXPECT_FALSE(done);
    *op = 1;
    app().RunFrames(2);
    EXPECT_TRUE(done);
}

namespace {
// The content idiom: a loop started in OnEnable, ticking once a frame.
struct Looper : Component {
    int ticks = 0;
    void OnEnable() override {
        // The lambda is passed whole, not called, because it goes out of scope when OnEnable
        // returns while the loop still needs its captured this. Using the component as owner ties
        // the loop to its object being shown.
        StartRoutine(this, [this]() -> Routine {
            while (true) {
                ++ticks;
                co_await NextFrame();
            }
        });
    }
};
}  // namespace

TEST_F(RoutineTest, HidingAnObjectStopsItsRoutinesAndShowingItAgainDoesNotResumeThem) {
    struct Case {
        const char* name;
        bool hideParent;  // else the object itself
    };
    for (const Case c : {Case{"the object", false}, Case{"its parent", true}}) {
        SCOPED_TRACE(c.name);
        GameObject* parent = CreateGameObject("parent");
        GameObject* go = CreateGameObject("o", parent->transform());
        auto* looper = go->AddComponent<Looper>();
        bool ownedByObjectRan = false, detachedRan = false;
        auto later = [](bool& flag) -> Routine {
            co_await Seconds(0.1);
            flag = true;
        };
        StartRoutine(go, later(ownedByObjectRan));
        StartDetached(later(detachedRan));
        app().RunFrames(3);
        // Adding the component already ran the first tick, and three frames add three more.
        EXPECT_EQ(looper->ticks, 4);  // the first segment, then one a frame
        GameObject* hidden = c.hideParent ? parent : go;
        // No frame runs between hiding and showing, so the stop has to take effect at once and
        // can't be left to the next pass.
        hidden->SetActive(false);
        hidden->SetActive(true);  // OnEnable starts one new loop
        app().RunFrames(10);
        // The total is 15: four earlier ticks, one from the new loop's first segment and ten
        // frames. Had the old loop survived, it would add ten more.
        EXPECT_EQ(looper->ticks, 4 + 1 + 10) << "one loop runs, not two";
        EXPECT_FALSE(ownedByObjectRan);
        EXPECT_TRUE(detachedRan);
        Destroy(parent);
        app().RunFrames(1);
    }
}

TEST_F(RoutineTest, ARoutineStartedOnAHiddenObjectDoesNotRun) {
    GameObject* parent = CreateGameObject("parent");
    GameObject* go = CreateGameObject("o", parent->transform());
    auto* c = go->AddComponent<Marker>();
    c->log = &log;
    // Hiding the parent leaves the child's own setting alone, so the start has to be refused by
    // whether the object is active within its hierarchy.
    parent->SetActive(false);
    bool ran = false;
    auto r = [&ran]() -> Routine {
        ran = true;
        co_await NextFrame();
    };
    // The returned id tests as false when the start is refused. Calling r() does not run the body
    // by itself, so ran stays false for both the object and the component as owner.
    EXPECT_FALSE(StartRoutine(go, r()));
    EXPECT_FALSE(StartRoutine(c, r()));
    parent->SetActive(true);
    app().RunFrames(2);
    EXPECT_FALSE(ran);
}

TEST_F(RoutineTest, ALambdaPassedWholeKeepsItsCapturesAcrossWaits) {
    GameObject* go = CreateGameObject("o");
    auto start = [&](std::string word, bool detached) {
        // The lambda leaves this scope at once; the routine reads its captures a frame later.
        auto body = [this, word]() -> Routine {
            co_await NextFrame();
            co_await Seconds(0.05);
            Note(word);
        };
        return detached ? StartDetached(body) : StartRoutine(go, body);
    };
    // Forty characters exceed the small-string buffer of the common standard libraries, so the
    // text lies on the heap and a capture that was freed early is more likely to show.
    EXPECT_TRUE(start(std::string(40, 'o'), false));
    EXPECT_TRUE(start(std::string(40, 'd'), true));
    app().RunFrames(6);
    ASSERT_EQ(log.size(), 2u);
    // Both waits are equally long, so the owned routine, started first, logs first.
    EXPECT_EQ(log[0].substr(0, 40), std::string(40, 'o'));
    EXPECT_EQ(log[1].substr(0, 40), std::string(40, 'd'));
}
