#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerHandler.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {
class FrameOrderTest : public EngineTest {
protected:
    // A camera over the origin and a click (press and release) at a world point in the next frame.
    static void QueueClickAt(Vector3 world) {
        if (!Camera::main()) {
            GameObject* cam = CreateGameObject("Main Camera");
            cam->tag = "MainCamera";
            cam->AddComponent<Camera>()->orthographicSize = 5;
        }
        Vector3 screen = Camera::main()->WorldToScreenPoint(world);
        PointerState p;
        p.position = {screen.x, screen.y};
        p.down[0] = p.up[0] = true;
        EventSystem::current().SetPointer(p);
    }
};

int64_t Frame() { return Time::frameCount(); }

// Notes the frame its object's destroy landed on.
struct DestroyWitness : Component {
    int64_t* at = nullptr;
    void OnDestroy() override { *at = Frame(); }
};

// From its Start: a move, a delayed destroy and a wait, all of one length.
struct SameLength : Component {
    float length = 0;
    GameObject* doomed = nullptr;
    int64_t resumedAt = -1, completedAt = -1, destroyedAt = -1;
    float xAfterWait = 0;
    void Start() override {
        doomed->AddComponent<DestroyWitness>()->at = &destroyedAt;
        StartRoutine(this, Run());
    }
    Routine Run() {
        Tween::MoveX(this, 5, length).OnComplete([this] { completedAt = Frame(); });
        Destroy(doomed, length);
        co_await Seconds(length);
        resumedAt = Frame();
        xAfterWait = transform()->position().x;
    }
};
}  // namespace

TEST_F(FrameOrderTest, WaitsTweensAndDelayedDestroysOfOneLengthEndOnOneFrame) {
    struct Case {
        const char* name;
        float length;
        double frameTime;
        float timeScale;
        int64_t frames;  // after the starting frame
    };
    const Case cases[] = {
        {"a float length a hair over a frame boundary", 0.3f, 1 / 60.0, 1, 18},
        {"seven frames", 7 / 60.f, 1 / 60.0, 1, 7},
        {"at game speed 3", 0.5f, 1 / 60.0, 3, 10},
        {"slow frames", 0.4f, 1 / 15.0, 1, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        App::Reset();
        app().SetFixedDelta(c.frameTime);
        Time::SetTimeScale(c.timeScale);
        auto* s = CreateGameObject("mover")->AddComponent<SameLength>();
        s->length = c.length;
        s->doomed = CreateGameObject("doomed");
        app().RunFrames(static_cast<int>(c.frames) + 3);
        const int64_t expected = 1 + c.frames;  // Start runs on frame 1
        EXPECT_EQ(s->completedAt, expected);
        EXPECT_EQ(s->resumedAt, expected);
        EXPECT_EQ(s->destroyedAt, expected);
        EXPECT_EQ(s->xAfterWait, 5.f) << "the wait reads the tween's end value";
    }
}

namespace {
std::vector<std::string>* g_hooks = nullptr;

// Logs its Start and every trigger or pointer hook it gets.
struct HookLog : Component, PointerHandler {
    void Start() override { g_hooks->push_back("start"); }
    void OnTriggerEnter2D(Collider2D*) override { g_hooks->push_back("trigger"); }
    void OnPointerClick(PointerEventData&) override { g_hooks->push_back("click"); }
};

// Makes a HookLog object over the origin in its LateUpdate, after the frame's Starts have run.
struct LateSpawner : Component {
    bool done = false;
    void LateUpdate() override {
        if (done) return;
        done = true;
        GameObject* go = CreateGameObject("late");
        go->AddComponent<CircleCollider2D>()->isTrigger = true;
        go->AddComponent<HookLog>();
    }
};
}  // namespace

TEST_F(FrameOrderTest, NoTriggerOrPointerHookReachesAComponentBeforeItsStart) {
    std::vector<std::string> hooks;
    g_hooks = &hooks;
    GameObject* area = CreateGameObject("area");
    area->transform()->setPosition({0.8f, 0, 0});
    area->AddComponent<CircleCollider2D>()->isTrigger = true;
    CreateGameObject("spawner")->AddComponent<LateSpawner>();
    app().RunFrames(1);
    ASSERT_TRUE(hooks.empty());
    // The next frame brings both the new collider's first contact and a click on it.
    QueueClickAt({-0.3f, 0, 0});
    app().RunFrames(1);
    g_hooks = nullptr;
    ASSERT_FALSE(hooks.empty());
    EXPECT_EQ(hooks.front(), "start");
    EXPECT_EQ(hooks.size(), 3u) << "start, click and trigger, once each";
}

namespace {
// Makes a HookLog object over itself when something first enters it, inside the physics step.
struct TriggerSpawner : Component {
    bool done = false;
    void OnTriggerEnter2D(Collider2D*) override {
        if (done) return;
        done = true;
        GameObject* go = CreateGameObject("spawned");
        go->AddComponent<CircleCollider2D>()->isTrigger = true;
        go->AddComponent<HookLog>();
    }
};
}  // namespace

// A long frame runs several physics steps; what a trigger made in the first starts before the next.
TEST_F(FrameOrderTest, AnObjectMadeInATriggerStartsBeforeTheNextStepReachesIt) {
    std::vector<std::string> hooks;
    g_hooks = &hooks;
    GameObject* area = CreateGameObject("area");
    area->AddComponent<CircleCollider2D>()->isTrigger = true;
    area->AddComponent<TriggerSpawner>();
    CreateGameObject("visitor")->AddComponent<CircleCollider2D>()->isTrigger = true;
    app().SetFixedDelta(0.1);
    app().RunFrames(1);
    g_hooks = nullptr;
    ASSERT_FALSE(hooks.empty());
    EXPECT_EQ(hooks.front(), "start");
}

namespace {
// The same action started from a click or from a key polled in Update: a frame wait, a short wait
// and a short tween, each noting the frame it ended on.
struct Actor : Component, PointerHandler {
    bool byKey = false;
    std::vector<int64_t> frames;
    void OnPointerClick(PointerEventData&) override { Act(); }
    void Update() override {
        if (byKey && Input::GetKeyDown(KeyCode::Space)) Act();
    }
    void Act() {
        StartRoutine(this, [this]() -> Routine {
            co_await NextFrame();
            frames.push_back(Frame());
            co_await Seconds(2 / 60.0);
            frames.push_back(Frame());
        });
        Tween::MoveX(this, 1, 2 / 60.f).OnComplete([this] { frames.push_back(Frame()); });
    }
    // The frames counted from the one that delivered the input.
    std::vector<int64_t> After(int64_t input) const {
        std::vector<int64_t> out;
        for (int64_t f : frames) out.push_back(f - input);
        return out;
    }
};
}  // namespace

TEST_F(FrameOrderTest, AClickAndAKeyLeadToTheSameTiming) {
    GameObject* clicked = CreateGameObject("clicked");
    clicked->AddComponent<CircleCollider2D>()->isTrigger = true;
    auto* byClick = clicked->AddComponent<Actor>();
    auto* byKey = CreateGameObject("keyed")->AddComponent<Actor>();
    byKey->byKey = true;
    app().RunFrames(1);

    QueueClickAt({0, 0, 0});
    const int64_t clickFrame = Frame() + 1;
    app().RunFrames(6);
    Input::SetKey(KeyCode::Space, true);
    const int64_t keyFrame = Frame() + 1;
    app().RunFrames(6);

    EXPECT_EQ(byKey->After(keyFrame), (std::vector<int64_t>{1, 2, 3}));
    EXPECT_EQ(byClick->After(clickFrame), byKey->After(keyFrame));
}

TEST_F(FrameOrderTest, FindSeesAnObjectWhoseDestroyIsPendingUntilItGoes) {
    GameObject* go = CreateGameObject("boss");
    go->tag = "Boss";
    Destroy(go);
    EXPECT_EQ(GameObject::Find("boss"), go);
    EXPECT_EQ(GameObject::FindWithTag("Boss"), go);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Boss").size(), 1u);
    app().RunFrames(1);
    EXPECT_EQ(GameObject::Find("boss"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Boss"), nullptr);
}
