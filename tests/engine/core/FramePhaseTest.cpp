#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/time/Routine.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {
std::vector<std::string>* g_log = nullptr;
void Note(const std::string& s) {
    if (g_log) g_log->push_back(s);
}

struct Ticker : Component {
    std::string id = "t";
    void Start() override { Note(id + ".Start"); }
    void Update() override { Note(id + ".Update"); }
    void LateUpdate() override { Note(id + ".Late"); }
};

// Runs a step of the test from inside a frame's Update.
struct Script : Component {
    std::function<void()> onUpdate;
    void Update() override {
        if (auto f = std::move(onUpdate)) f();
    }
};

class FramePhaseTest : public EngineTest {
protected:
    std::vector<std::string> log;
    void SetUp() override {
        EngineTest::SetUp();
        g_log = &log;
    }
    void TearDown() override {
        EngineTest::TearDown();
        g_log = nullptr;
    }
    Ticker* MakeTicker(const std::string& id) {
        auto* t = CreateGameObject(id)->AddComponent<Ticker>();
        t->id = id;
        return t;
    }
    std::vector<std::string> Only(const std::string& suffix) const {
        std::vector<std::string> out;
        for (const auto& s : log)
            if (s.ends_with(suffix)) out.push_back(s);
        return out;
    }
};

struct Face {
    virtual ~Face() = default;
    virtual int Answer() const = 0;
};
struct FaceBase : Component {
    int base = 1;
};
// The interface stands second, so a pointer to it lies inside the object, not at its start.
struct Faced : FaceBase, Face {
    int Answer() const override { return 42; }
};
struct Plain : Component {};
}  // namespace

// Components switched on, off, shown and hidden by an Update in the same frame run when their
// place comes later in the frame's order, and not when it lies behind; the order is creation order.
TEST_F(FramePhaseTest, UpdatesKeepTheFrameOrderWhileComponentsComeAndGo) {
    auto* script = CreateGameObject("script")->AddComponent<Script>();
    Ticker* shown = MakeTicker("shown");
    Ticker* hidden = MakeTicker("hidden");
    Ticker* off = MakeTicker("off");
    Ticker* last = MakeTicker("last");
    app().RunFrames(1);
    shown->gameObject()->SetActive(false);
    off->SetEnabled(false);
    app().RunFrames(1);
    log.clear();
    // From the first object's Update: everything after it changes before its turn.
    script->onUpdate = [&] {
        shown->gameObject()->SetActive(true);
        hidden->gameObject()->SetActive(false);
        off->SetEnabled(true);
        CreateGameObject("made")->AddComponent<Ticker>()->id = "made";
    };
    app().RunFrames(1);
    EXPECT_EQ(Only(".Update"), (std::vector<std::string>{"shown.Update", "off.Update", "last.Update"}));
    EXPECT_EQ(Only(".Late"), (std::vector<std::string>{"shown.Late", "off.Late", "last.Late"}));
    log.clear();
    // From the last object's Update: an earlier object shown now waits for the next frame.
    auto* late = last->gameObject()->AddComponent<Script>();
    late->onUpdate = [&] { hidden->gameObject()->SetActive(true); };
    app().RunFrames(1);
    EXPECT_EQ(Only(".Update"), (std::vector<std::string>{"shown.Update", "off.Update", "last.Update", "made.Update"}))
        << "the new object started before this frame's Update";
    log.clear();
    app().RunFrames(1);
    EXPECT_EQ(Only(".Update"),
              (std::vector<std::string>{"shown.Update", "hidden.Update", "off.Update", "last.Update", "made.Update"}));
    // A destroyed component leaves at once: its object goes on without it.
    log.clear();
    script->onUpdate = [&] { DestroyImmediate(off); };
    app().RunFrames(2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "off.Update"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "last.Update"), 2);
}

// A Start that adds components starts those further along the frame's order in the same pass and
// those behind it after them.
TEST_F(FramePhaseTest, StartsRunInOnePassInTheFrameOrder) {
    GameObject* before = CreateGameObject("before");
    auto* adder = CreateGameObject("adder")->AddComponent<Script>();
    Ticker* after = MakeTicker("after");
    struct Adding : Component {
        GameObject *before = nullptr, *after = nullptr;
        void Start() override {
            Note("adder.Start");
            before->AddComponent<Ticker>()->id = "behind";
            after->AddComponent<Ticker>()->id = "ahead";
        }
    };
    auto* adding = adder->gameObject()->AddComponent<Adding>();
    adding->before = before;
    adding->after = after->gameObject();
    app().RunFrames(1);
    EXPECT_EQ(Only(".Start"), (std::vector<std::string>{"adder.Start", "after.Start", "ahead.Start", "behind.Start"}));
    EXPECT_EQ(Only(".Update"), (std::vector<std::string>{"behind.Update", "after.Update", "ahead.Update"}));
}

// Stopping an owner's routines touches only that owner's, also among many owners and when new
// objects take the memory of destroyed ones.
TEST_F(FramePhaseTest, StoppingAnOwnersRoutinesLeavesEveryOtherRoutine) {
    struct Counting : Component {
        int ticks = 0;
        Routine Tick() {
            while (true) {
                ++ticks;
                co_await NextFrame();
            }
        }
    };
    std::vector<Counting*> owners;
    std::vector<RoutineId> ids;
    for (int i = 0; i < 40; ++i) {
        auto* c = CreateGameObject("o")->AddComponent<Counting>();
        ids.push_back(StartRoutine(c, c->Tick()));
        owners.push_back(c);
    }
    for (int round = 0; round < 3; ++round) {
        // Every third owner goes; every fifth has its routine stopped by id; the rest tick on.
        for (size_t i = 0; i < owners.size(); ++i) {
            if (i % 3 == 0) Destroy(owners[i]->gameObject());
            else if (i % 5 == 0) StopRoutine(ids[i]);
        }
        app().RunFrames(1);
        std::vector<int> before;
        for (size_t i = 0; i < owners.size(); ++i)
            if (i % 3 != 0) before.push_back(owners[i]->ticks);
        app().RunFrames(3);
        size_t k = 0;
        for (size_t i = 0; i < owners.size(); ++i) {
            if (i % 3 == 0) continue;
            const int want = i % 5 == 0 ? 0 : 3;
            EXPECT_EQ(owners[i]->ticks - before[k++], want) << "round " << round << ", owner " << i;
            EXPECT_EQ(IsRoutineRunning(ids[i]), i % 5 != 0);
        }
        // New owners in the freed memory: their routines run, and stopping all of one owner's stops only those.
        std::vector<Counting*> next;
        std::vector<RoutineId> nextIds;
        for (size_t i = 0; i < owners.size(); ++i) {
            Counting* c = owners[i];
            if (i % 3 == 0) {
                c = CreateGameObject("n")->AddComponent<Counting>();
                StartRoutine(c, c->Tick());
            } else {
                StopAllRoutines(c);
            }
            nextIds.push_back(StartRoutine(c, c->Tick()));
            next.push_back(c);
        }
        owners = next;
        ids = nextIds;
    }
    app().RunFrames(1);
    for (Counting* c : owners) {
        const int t = c->ticks;
        StopAllRoutines(c);
        app().RunFrames(2);
        EXPECT_EQ(c->ticks, t);
    }
}

// A routine that hides or destroys its own owner in its first segment ends there; its neighbours go on.
TEST_F(FramePhaseTest, ARoutineEndingItsOwnerInItsFirstSegmentStopsCleanly) {
    struct Self : Component {
        int after = 0;
        Routine Hide(bool destroy) {
            if (destroy) DestroyImmediate(gameObject());
            else gameObject()->SetActive(false);
            co_await NextFrame();
            ++after;
        }
    };
    for (bool destroy : {false, true}) {
        auto* a = CreateGameObject("a")->AddComponent<Self>();
        auto* b = CreateGameObject("b")->AddComponent<Self>();
        Ref<Self> ra(a);
        RoutineId id = StartRoutine(a, a->Hide(destroy));
        EXPECT_FALSE(IsRoutineRunning(id)) << destroy;
        int bTicks = 0;
        StartRoutine(b, [&bTicks]() -> Routine {
            while (true) {
                ++bTicks;
                co_await NextFrame();
            }
        });
        app().RunFrames(2);
        if (ra) {
            EXPECT_EQ(ra->after, 0);
        }
        EXPECT_EQ(bTicks, 3) << destroy;
        Destroy(b->gameObject());
        if (ra) Destroy(ra->gameObject());
        app().RunFrames(1);
    }
}

// Look-ups by type find derived classes and interfaces (at their place inside the object), skip
// destroyed components and keep the order of the object's components.
TEST_F(FramePhaseTest, ComponentLookUpsFindClassesBasesAndInterfaces) {
    GameObject* go = CreateGameObject("go");
    go->AddComponent<Plain>();
    auto* first = go->AddComponent<Faced>();
    auto* second = go->AddComponent<Faced>();
    for (int pass = 0; pass < 2; ++pass) {  // the second pass reads what the first one learned
        SCOPED_TRACE(pass);
        Face* face = go->GetComponent<Face>();
        ASSERT_EQ(face, static_cast<Face*>(first));
        EXPECT_EQ(face->Answer(), 42);
        EXPECT_EQ(go->GetComponent<FaceBase>(), static_cast<FaceBase*>(first));
        EXPECT_EQ(go->GetComponents<Face>().size(), 2u);
        EXPECT_NE(go->GetComponent<Plain>(), nullptr);
        EXPECT_EQ(go->GetComponent<Ticker>(), nullptr);
        EXPECT_EQ(FindObjectOfType<Face>(), static_cast<Face*>(first));
    }
    DestroyImmediate(first);
    EXPECT_EQ(go->GetComponent<Face>(), static_cast<Face*>(second)) << "a destroyed component is not found";
    EXPECT_EQ(go->GetComponents<FaceBase>(), (std::vector<FaceBase*>{second}));
}
