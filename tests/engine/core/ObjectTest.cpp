/*
 * Checks how game objects and components live and die by running the app a frame at a time and
 * comparing the hooks that ran. Hooks components report through Note into the vector behind g_log,
 * which the ObjectTest fixture owns and connects for the length of a test. Other tests cover
 * lookups in the tree, world positions and scaled time. The two AppExitTest cases do without the
 * fixture: each runs its body in a child process and judges it by the exit code.
 */
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {
// Null while no ObjectTest runs, so hooks that fire then are dropped instead of being written to a
// vector that is gone.
std::vector<std::string>* g_log = nullptr;
void Note(const std::string& s) {
    if (g_log) g_log->push_back(s);
}

// The id is read at each call, so hooks that run inside AddComponent log the default "h" and later
// ones the id the test has set since.
class Hooks : public Component {
public:
    std::string id = "h";
    void Awake() override { Note(id + ".Awake"); }
    void OnEnable() override { Note(id + ".OnEnable"); }
    void Start() override { Note(id + ".Start"); }
    void Update() override { Note(id + ".Update"); }
    void OnDisable() override { Note(id + ".OnDisable"); }
    void OnDestroy() override { Note(id + ".OnDestroy"); }
};
ENGINE_REGISTER_COMPONENT(Hooks);

class ObjectTest : public EngineTest {
protected:
    std::vector<std::string> log;
    void SetUp() override {
        EngineTest::SetUp();
        g_log = &log;
    }
    void TearDown() override {
        // The base teardown comes first, so a hook that runs during it still finds the log
        // connected.
        EngineTest::TearDown();
        g_log = nullptr;
    }
};
}  // namespace

TEST_F(ObjectTest, RefTurnsNullWhenDestroyedAtEndOfFrameOrAfterDelay) {
    struct Case {
        float delay;
        int framesAlive;  // frames after which the object is still there
    };
    // A frame is 1/60 s, so 0.5 s is 30 frames: the object must be there after 29 and gone after
    // 31, which leaves a frame for rounding on either side. With delay 0 no frame runs before the
    // second check.
    for (Case c : {Case{0, 0}, Case{0.5f, 29}}) {
        GameObject* go = CreateGameObject("a");
        Ref<GameObject> ref(go);
        Destroy(go, c.delay);
        EXPECT_TRUE(ref) << "destroy is never immediate";
        app().RunFrames(c.framesAlive);
        EXPECT_TRUE(ref) << c.delay;
        app().RunFrames(2);
        EXPECT_FALSE(ref) << c.delay;
        EXPECT_EQ(ref.get(), nullptr);
    }
}

TEST_F(ObjectTest, ChildrenGoWithTheirParentAndHooksRunOnce) {
    GameObject* parent = CreateGameObject("p");
    GameObject* child = CreateGameObject("c", parent->transform());
    auto* hp = parent->AddComponent<Hooks>();
    hp->id = "p";
    auto* hc = child->AddComponent<Hooks>();
    hc->id = "c";
    Ref<Hooks> rc(hc);
    // AddComponent has already run Awake and OnEnable under the default id, hence the four "h."
    // entries below. This frame adds both Starts and then both Updates, parent before child.
    app().RunFrames(1);
    Destroy(parent);
    EXPECT_TRUE(rc);
    app().RunFrames(1);
    EXPECT_FALSE(rc);
    // The frame of the call still updates both; the destroy lands at its end.
    std::vector<std::string> want = {"h.Awake",  "h.OnEnable", "h.Awake",     "h.OnEnable",  "p.Start",
                                     "c.Start",  "p.Update",   "c.Update",    "p.Update",    "c.Update",
                                     "p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"};
    EXPECT_EQ(log, want);
}

TEST_F(ObjectTest, SetActiveRunsEnableAndDisableAndStopsUpdates) {
    GameObject* go = CreateGameObject("a");
    go->SetActive(false);
    auto* h = go->AddComponent<Hooks>();
    EXPECT_TRUE(log.empty()) << "an inactive object is not awoken";
    go->SetActive(true);
    app().RunFrames(1);
    go->SetActive(false);
    app().RunFrames(1);
    // Disabling the component while its object is inactive logs no second OnDisable, and
    // activating the object then logs no OnEnable: a component runs only if both it and its object
    // are on.
    h->SetEnabled(false);
    go->SetActive(true);
    std::vector<std::string> want = {"h.Awake", "h.OnEnable", "h.Start", "h.Update", "h.OnDisable"};
    EXPECT_EQ(log, want);
}

TEST_F(ObjectTest, FindByTagSkipsInactiveAndQueriesWalkTheTree) {
    GameObject* a = CreateGameObject("a");
    a->tag = "Player";
    GameObject* b = CreateGameObject("b", a->transform());
    GameObject* c = CreateGameObject("c", b->transform());
    auto* hc = c->AddComponent<Hooks>();
    EXPECT_EQ(GameObject::FindWithTag("Player"), a);
    EXPECT_EQ(a->GetComponentInChildren<Hooks>(), hc);
    EXPECT_EQ(c->GetComponentInParent<Hooks>(), hc);
    EXPECT_EQ(a->transform()->Find("b/c"), c->transform());
    // c itself stays active and is hidden only through b, so the search has to respect inactive
    // ancestors unless the flag asks for them too.
    b->SetActive(false);
    EXPECT_EQ(a->GetComponentInChildren<Hooks>(), nullptr);
    EXPECT_EQ(a->GetComponentInChildren<Hooks>(true), hc);
    a->SetActive(false);
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
}

TEST_F(ObjectTest, WorldPositionFollowsParentScaleAndRotation) {
    GameObject* p = CreateGameObject("p");
    p->transform()->setLocalPosition({1, 2, 0});
    p->transform()->setLocalRotation(90);
    p->transform()->setLocalScale({2, 2, 1});
    GameObject* c = CreateGameObject("c", p->transform());
    c->transform()->setLocalPosition({1, 0, 0});
    // Scale, then rotation, then translation: (1, 0) doubles to (2, 0), turns by 90 degrees to (0,
    // 2) and moves by (1, 2) to (1, 4).
    Vector3 w = c->transform()->position();
    EXPECT_NEAR(w.x, 1, 1e-5);
    EXPECT_NEAR(w.y, 4, 1e-5);
    c->transform()->setPosition({0, 0, 0});
    EXPECT_NEAR(c->transform()->position().x, 0, 1e-5);
    EXPECT_NEAR(c->transform()->position().y, 0, 1e-5);
    // Reparenting keeps the world position by default.
    c->transform()->SetParent(nullptr);
    // Without a parent, local and world position are the same, so the kept world origin reads as
    // local 0.
    EXPECT_NEAR(c->transform()->localPosition().x, 0, 1e-5);
}

TEST_F(ObjectTest, TimeScaleZeroStopsScaledTimeOnly) {
    Time::SetTimeScale(0);
    app().RunFrames(60);
    EXPECT_FLOAT_EQ(Time::time(), 0);
    EXPECT_NEAR(Time::unscaledTime(), 1.0, 1e-4);
    Time::SetTimeScale(2);
    // 30 frames at scale 2 give 30 / 60 * 2 = 1 s of scaled time. Frames count at any scale: 60 +
    // 30 = 90.
    app().RunFrames(30);
    EXPECT_NEAR(Time::time(), 1.0, 1e-4);
    EXPECT_EQ(Time::frameCount(), 90);
}

// Objects whose classes have no Update are passed over; a component added later is not.
TEST_F(ObjectTest, AnUpdateAddedToAQuietObjectRuns) {
    struct Quiet : Component {};
    GameObject* go = CreateGameObject("quiet");
    go->AddComponent<Quiet>();
    // These frames pass before Hooks is added, so a lasting decision to skip the object would show
    // as missing updates.
    app().RunFrames(3);
    auto* h = go->AddComponent<Hooks>();
    h->id = "late";
    app().RunFrames(2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "late.Update"), 2);
}

namespace {
// Leaves two things open at exit: a routine still suspended in its wait, and an OnDestroy that
// calls Destroy on the object already being torn down.
struct ExitWatcher : engine::Component {
    engine::Routine Wait() { co_await engine::Seconds(10); }
    void OnDestroy() override { engine::Destroy(gameObject()); }
};
ENGINE_REGISTER_COMPONENT(ExitWatcher);
}  // namespace

// A program that returns without resetting the App still tears its objects down in a safe order.
TEST(AppExitTest, ObjectsAliveAtExitAreTornDownSafely) {
    // This style runs the test binary anew for the child, so the child holds no state from earlier
    // tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // std::exit runs the static destructors in the child; a crash among them ends it by a signal
    // or another code and fails the match with 0.
    EXPECT_EXIT(
        {
            engine::App::Reset();
            auto* go = engine::CreateGameObject("left");
            auto* w = go->AddComponent<ExitWatcher>();
            engine::StartRoutine(w, w->Wait());
            engine::App::Instance().RunFrames(2);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

namespace {
// A static made after the App, so gone before it when statics are destroyed in reverse order.
bool g_laterStaticGone = false;
struct LaterStatic {
    std::string name = "later";
    ~LaterStatic() { g_laterStaticGone = true; }
};
// Built on the first call, so the caller decides its place in the order of static destruction.
LaterStatic& Later() {
    static LaterStatic s;
    return s;
}
class ReadsAStaticWhenDestroyed : public Component {
public:
    void OnDestroy() override {
        // _Exit ends the process at once, so a hook that comes too late shows as code 7 instead of
        // undefined behaviour.
        if (g_laterStaticGone) std::_Exit(7);  // would read a freed static
        (void)Later().name.size();
    }
};
}  // namespace

// A tool or test that exits with the App still alive does not run the objects' hooks among the
// statics' destructors, whatever order those run in.
TEST(AppExitTest, AnAppAliveAtExitRunsNoHooksAmongTheStaticsDestructors) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            App::Reset();
            GameObject* go = CreateGameObject("holder");
            go->AddComponent<ReadsAStaticWhenDestroyed>();
            (void)Later();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}
