/*
 * Drives the tween engine frame by frame and compares the values it writes, the callbacks it runs
 * and the errors it logs with worked-out numbers. The usual path is to create objects, start
 * tweens through the static Tween calls, run frames of 1/60 s through the fixture, then look at
 * positions, counters, handles and Tween::Count(). Error logs gather in a list on the fixture, so
 * tests can assert silence or an exact number of errors. EaseTest stands apart: it calls the
 * easing function directly and runs no frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Spline.h"
#include "engine/tween/Tween.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// A stand-in for a sprite renderer or a light: alpha, colour and intensity.
struct FakeGraphic : Component, ITweenAlpha, ITweenColor, ITweenIntensity {
    engine::Color color{1, 1, 1, 1};
    float intensity = 1;
    // Alpha is the fourth channel of the same colour that SetColor replaces, so an alpha tween and
    // a colour tween on one FakeGraphic write to shared state.
    float GetAlpha() const override { return color.a; }
    void SetAlpha(float a) override { color.a = a; }
    engine::Color GetColor() const override { return color; }
    void SetColor(engine::Color c) override { color = c; }
    float GetIntensity() const override { return intensity; }
    void SetIntensity(float i) override { intensity = i; }
};

// Fixture that listens to the log for the length of one test and turns seconds into frames.
class TweenTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The lambda captures this, so the listener must not outlive the fixture; the returned id
        // is kept for TearDown to remove it. Messages below Error are dropped, which lets a test
        // treat an empty list as "nothing went wrong".
        listener_ = Log::AddListener([this](LogLevel level, const std::string& text) {
            if (level >= LogLevel::Error) errors.push_back(text);
        });
    }
    void TearDown() override {
        // The listener goes first, so nothing logged during the base teardown is added to errors.
        Log::RemoveListener(listener_);
        EngineTest::TearDown();
    }
    // Runs frames of 1/60 s for `seconds` of game time.
    void RunSeconds(double seconds) { app().RunFrames(static_cast<int>(seconds * 60 + 0.5)); }

    // Texts at level Error or above, in the order they were logged.
    std::vector<std::string> errors;

private:
    int listener_ = 0;
};

}  // namespace

TEST(EaseTest, CurvesAtStartMiddleAndEnd) {
    struct Case {
        Ease ease;
        // Expected curve value at time 0.5.
        float mid;
    };
    // The In and Out forms mirror each other, so their middles add up to 1: 0.25 + 0.75 for Quad,
    // -0.0876975 + 1.0876975 for Back. Each InOut form crosses 0.5 halfway. Back and Elastic leave
    // the 0 to 1 range on purpose, so callers can't assume an eased value stays inside it.
    const Case cases[] = {
        {Ease::Linear, 0.5f},
        {Ease::InSine, 0.2928932f},      {Ease::OutSine, 0.7071068f},     {Ease::InOutSine, 0.5f},
        {Ease::InQuad, 0.25f},           {Ease::OutQuad, 0.75f},          {Ease::InOutQuad, 0.5f},
        {Ease::InCubic, 0.125f},         {Ease::OutCubic, 0.875f},        {Ease::InOutCubic, 0.5f},
        {Ease::InQuart, 0.0625f},        {Ease::OutQuart, 0.9375f},       {Ease::InOutQuart, 0.5f},
        {Ease::InQuint, 0.03125f},       {Ease::OutQuint, 0.96875f},      {Ease::InOutQuint, 0.5f},
        {Ease::InExpo, 0.03125f},        {Ease::OutExpo, 0.96875f},       {Ease::InOutExpo, 0.5f},
        {Ease::InCirc, 0.1339746f},      {Ease::OutCirc, 0.8660254f},     {Ease::InOutCirc, 0.5f},
        {Ease::InBack, -0.0876975f},     {Ease::OutBack, 1.0876975f},     {Ease::InOutBack, 0.5f},
        {Ease::InElastic, -0.015625f},   {Ease::OutElastic, 1.015625f},   {Ease::InOutElastic, 0.5f},
        {Ease::InBounce, 0.234375f},     {Ease::OutBounce, 0.765625f},    {Ease::InOutBounce, 0.5f},
    };
    for (const Case& c : cases) {
        // The enum's number is printed with a failure, which is how the failing curve is found.
        SCOPED_TRACE(static_cast<int>(c.ease));
        // Both ends are compared exactly and only the middle gets a tolerance: an end that was off
        // by a rounding error would leave a tween beside its target.
        EXPECT_EQ(EaseValue(c.ease, 0), 0.f);
        EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.mid, 1e-5f);
        EXPECT_EQ(EaseValue(c.ease, 1), 1.f);
    }
}

TEST_F(TweenTest, MoveUsesOutQuadByDefaultAndEndsExactlyAtTheTarget) {
    GameObject* go = CreateGameObject("o");
    go->transform()->setPosition({-5, 0.2f, 0});  // -5 + (-1.9 - -5) is not -1.9 in floats
    int completed = 0;
    Tween::Move(go, {-1.9f, -3.3f, 0}, 1).OnComplete([&] { ++completed; });
    RunSeconds(0.5);
    // OutQuad at half time is 0.75, so x is -5 + 3.1 * 0.75 = -2.675; a linear default would give
    // -3.45.
    EXPECT_NEAR(go->transform()->position().x, -5 + 3.1f * 0.75f, 1e-4f);
    EXPECT_EQ(completed, 0);
    RunSeconds(0.5);
    // Exact comparison: the last step has to land on the target itself, not on start plus
    // difference, which rounds to something else for these numbers.
    EXPECT_EQ(go->transform()->position(), Vector3(-1.9f, -3.3f, 0));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tween::Count(), 0);
    // More frames after the end show that the completion isn't called a second time.
    RunSeconds(0.5);
    EXPECT_EQ(completed, 1);
}

namespace {
// Starts a tween of 3 frames from its Update on frame 1, and notes the frame it completes on.
struct Starter : Component {
    // -1 means that the completion has not run.
    int64_t completedAt = -1, nestedCompletedAt = -1;
    void Update() override {
        // Update runs on every frame, so without this check each frame would start another tween.
        if (Time::frameCount() != 1) return;
        // The tween lasts 3 frames and is started during frame 1. It advances on frames 2, 3 and
        // 4, and so completes on 4.
        Tween::Value(this, 0, 1, 3 / 60.f, [](float) {}).OnComplete([this] {
            completedAt = Time::frameCount();
            // Started from inside a completion on frame 4, this one-frame tween must not advance
            // in the same pass; its single step comes on frame 5.
            Tween::Value(this, 0, 1, 1 / 60.f, [](float) {}).OnComplete([this] { nestedCompletedAt = Time::frameCount(); });
        });
    }
};
}  // namespace

TEST_F(TweenTest, ATweenAdvancesFromTheFrameAfterItWasStarted) {
    auto* s = CreateGameObject("s")->AddComponent<Starter>();
    app().RunFrames(10);
    EXPECT_EQ(s->completedAt, 4);  // like a wait of the same length started there
    EXPECT_EQ(s->nestedCompletedAt, 5);
}

TEST_F(TweenTest, EachTransformTweenWritesOnlyItsPart) {
    struct Case {
        const char* name;
        std::function<TweenRef(GameObject*)> start;
        Vector3 position, scale;  // expected at the end, under a parent at (10, 0)
    };
    // The object begins at local (1, 2) under a parent at (10, 0), so at world (11, 2). A world
    // move of x to 3 ends at (3, 2), while a local move of x to 3 ends at 10 + 3 = 13. The part a
    // tween doesn't name must keep its value, such as y = 2 in both x cases. The starts go through
    // a GameObject, except for one that passes a Transform.
    const Case cases[] = {
        {"world", [](GameObject* g) { return Tween::Move(g, {3, 4, 0}, 0.5f); }, {3, 4, 0}, {1, 1, 1}},
        {"local", [](GameObject* g) { return Tween::MoveLocal(g->transform(), {3, 4, 0}, 0.5f); }, {13, 4, 0}, {1, 1, 1}},
        {"world x", [](GameObject* g) { return Tween::MoveX(g, 3, 0.5f); }, {3, 2, 0}, {1, 1, 1}},
        {"world y", [](GameObject* g) { return Tween::MoveY(g, 3, 0.5f); }, {11, 3, 0}, {1, 1, 1}},
        {"local x", [](GameObject* g) { return Tween::MoveLocalX(g, 3, 0.5f); }, {13, 2, 0}, {1, 1, 1}},
        {"local y", [](GameObject* g) { return Tween::MoveLocalY(g, 3, 0.5f); }, {11, 3, 0}, {1, 1, 1}},
        {"scale", [](GameObject* g) { return Tween::Scale(g, {2, 3, 1}, 0.5f); }, {11, 2, 0}, {2, 3, 1}},
        {"scale y", [](GameObject* g) { return Tween::ScaleY(g, 0, 0.5f); }, {11, 2, 0}, {1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* parent = CreateGameObject("parent");
        parent->transform()->setPosition({10, 0, 0});
        GameObject* go = CreateGameObject("o", parent->transform());
        go->transform()->setLocalPosition({1, 2, 0});
        // The handle counts as running from the moment of the call, before any frame has passed.
        EXPECT_TRUE(c.start(go).IsRunning());
        RunSeconds(0.5);
        EXPECT_EQ(go->transform()->position(), c.position);
        EXPECT_EQ(go->transform()->localScale(), c.scale);
        EXPECT_FALSE(Tween::IsTweening(go));
        Destroy(parent);
    }
}

TEST_F(TweenTest, LoopsRestartAndPingPong) {
    std::vector<float> seen;
    int completed = 0;
    // Two ping-pong loops are two legs of 1 s each, 0 to 1 and back to 0, so a loop here is one
    // leg and not a round trip. The completion belongs to the end of the last leg.
    Tween::ValueDetached(0, 1, 1, [&](float v) { seen.push_back(v); })
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::PingPong)
        .OnComplete([&] { ++completed; });
    RunSeconds(0.5);
    EXPECT_NEAR(seen.back(), 0.5f, 1e-4f);
    RunSeconds(0.75);  // 1.25 s: on the way back
    EXPECT_NEAR(seen.back(), 0.75f, 1e-4f);
    EXPECT_EQ(completed, 0);
    RunSeconds(0.75);  // 2 s: back at the start
    // With an even number of ping-pong legs the final value is the start value, and it is hit
    // exactly.
    EXPECT_EQ(seen.back(), 0.f);
    EXPECT_EQ(completed, 1);

    float restart = -1, forever = -1;
    Tween::ValueDetached(10, 20, 1, [&](float v) { restart = v; }).SetEase(Ease::Linear).SetLoops(3);
    // A loop count of -1 never runs out.
    TweenRef endless = Tween::ValueDetached(0, 1, 1, [&](float v) { forever = v; }).SetEase(Ease::Linear).SetLoops(-1, LoopType::PingPong);
    RunSeconds(2.25);
    // 2.25 s is a quarter into the third leg, which began again at 10: 10 + 10 * 0.25 = 12.5.
    EXPECT_NEAR(restart, 12.5f, 1e-3f);
    RunSeconds(1.5);  // 3.75 s: three legs are over and the restart tween ended on its target
    EXPECT_EQ(restart, 20.f);
    EXPECT_NEAR(forever, 0.25f, 1e-3f);  // the fourth leg runs backwards
    RunSeconds(100);
    EXPECT_TRUE(endless.IsRunning());
    // The one tween left is the endless one; the other two were dropped when their legs ran out.
    EXPECT_EQ(Tween::Count(), 1);
}

TEST_F(TweenTest, DelayPostponesTheStartAndTheStartValue) {
    GameObject* go = CreateGameObject("o");
    bool started = false;
    // The start value is read when the delay ends, not when MoveX is called. The wait takes 30
    // frames, then the move takes 30 more.
    TweenRef t = Tween::MoveX(go, 10, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear).OnStart([&] { started = true; });
    RunSeconds(0.25);
    go->transform()->setPosition({4, 0, 0});  // moved while the tween waits: it starts from here
    RunSeconds(0.25);
    EXPECT_TRUE(started);
    // The frame that ends the wait has started the tween but not moved it: x is still the 4 set
    // during the wait.
    EXPECT_EQ(go->transform()->position().x, 4.f);
    RunSeconds(0.25);
    // Halfway between 4 and 10 is 7. Had the start value been taken at the call, x would be 5.
    EXPECT_NEAR(go->transform()->position().x, 7.f, 1e-3f);
    EXPECT_TRUE(t.IsRunning());
    RunSeconds(0.25);
    EXPECT_EQ(go->transform()->position().x, 10.f);
    EXPECT_FALSE(t.IsRunning());
}

TEST_F(TweenTest, CancelledTweensRunNoCompletion) {
    struct Case {
        const char* name;
        std::function<void(GameObject* victim, const TweenRef& victimRef)> cancel;
        // False just for CancelAll, which also ends the second object's tween.
        bool otherSurvives;
    };
    // Each case stops the same tween by another route. The first one works although the tween also
    // got a string id, so id() still yields a usable integer. The handle case cancels through a
    // copy, which shows that copies refer to one tween.
    const Case cases[] = {
        {"by int id", [](GameObject*, const TweenRef& r) { Tween::Cancel(r.id()); }, true},
        {"by name", [](GameObject*, const TweenRef&) { Tween::Cancel("victim"); }, true},
        {"by target", [](GameObject* v, const TweenRef&) { Tween::CancelTarget(v); }, true},
        {"by transform", [](GameObject* v, const TweenRef&) { Tween::CancelTarget(v->transform()); }, true},
        {"by handle", [](GameObject*, const TweenRef& r) { TweenRef(r).Cancel(); }, true},
        {"all", [](GameObject*, const TweenRef&) { Tween::CancelAll(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* victim = CreateGameObject("victim");
        GameObject* other = CreateGameObject("other");
        bool victimDone = false, otherDone = false;
        TweenRef v = Tween::Move(victim, {5, 0, 0}, 1).SetId("victim").OnComplete([&] { victimDone = true; });
        Tween::Move(other, {5, 0, 0}, 1).SetId("other").OnComplete([&] { otherDone = true; });
        RunSeconds(0.5);
        EXPECT_TRUE(Tween::IsTweening(victim));
        c.cancel(victim, v);
        EXPECT_FALSE(Tween::IsTweening(victim));
        EXPECT_FALSE(Tween::IsTweening("victim"));
        EXPECT_FALSE(v.IsRunning());
        // The position is noted after the cancel, so the comparison below proves that no further
        // step was written and the object wasn't sent to its target or back to its start.
        float stoppedAt = victim->transform()->position().x;
        // One second is more than the half second both tweens had left, so a cancel that failed
        // would show as a completion.
        RunSeconds(1);
        EXPECT_FALSE(victimDone);
        EXPECT_EQ(victim->transform()->position().x, stoppedAt);
        EXPECT_EQ(otherDone, c.otherSurvives);
        // Zero in every case: the other tween has either finished by now or been cancelled with
        // the rest.
        EXPECT_EQ(Tween::Count(), 0);
        Destroy(victim);
        Destroy(other);
    }
}

TEST_F(TweenTest, CancelByTargetTakesTheObjectsComponentAndOwnedTweens) {
    GameObject* go = CreateGameObject("o");
    auto* g = go->AddComponent<FakeGraphic>();
    GameObject* bystander = CreateGameObject("b");
    // Three kinds of tie to one object: a tween on its component, a value tween it owns and a
    // tween of its transform. Cancelling by the GameObject takes all three, so the count drops
    // from 4 to 1.
    Tween::Alpha(g, 0, 1);
    Tween::Value(go, 0, 1, 1, [](float) {});
    Tween::Scale(go, {2, 2, 2}, 1);
    Tween::Scale(bystander, {2, 2, 2}, 1);
    EXPECT_EQ(Tween::Count(), 4);
    Tween::CancelTarget(go);
    EXPECT_EQ(Tween::Count(), 1);
    EXPECT_TRUE(Tween::IsTweening(bystander));
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenSilently) {
    GameObject* go = CreateGameObject("o");
    auto* graphic = CreateGameObject("g")->AddComponent<FakeGraphic>();
    bool done = false, updatedAfter = false, destroyed = false;
    Tween::Move(go, {5, 5, 0}, 1).OnComplete([&] { done = true; });
    Tween::Alpha(graphic, 0, 1).OnComplete([&] { done = true; });
    // The callback copies the destroyed flag, so updatedAfter turns true only if the callback
    // still runs after the flag is set.
    Tween::Value(go, 0, 1, 1, [&](float) { updatedAfter = destroyed; }).OnComplete([&] { done = true; });
    RunSeconds(0.25);
    Destroy(go);
    Destroy(graphic->gameObject());
    // One frame is run between Destroy and setting the flag, so an update within that frame isn't
    // held against the tween.
    app().RunFrames(1);
    destroyed = true;
    EXPECT_EQ(Tween::Count(), 0);
    // Longer than the 0.75 s that the tweens had left, so a late completion would be caught.
    RunSeconds(1);
    EXPECT_FALSE(done);
    EXPECT_FALSE(updatedAfter);
    EXPECT_TRUE(errors.empty());
    // Starting a tween on a destroyed or missing object gives an inert handle.
    GameObject* dying = CreateGameObject("dying");
    DestroyImmediate(dying);
    EXPECT_FALSE(Tween::Move(dying, {1, 1, 0}, 1).IsRunning());
    // An inert handle reports -1 as its id.
    EXPECT_EQ(Tween::Move(nullptr, {1, 1, 0}, 1).id(), -1);
    EXPECT_EQ(Tween::Count(), 0);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeIsStopped) {
    GameObject* a = CreateGameObject("scaled");
    GameObject* b = CreateGameObject("unscaled");
    // With a scale of 0 the frames still run but game time stands still. The scaled tween stays at
    // 0, while the unscaled one covers its 0.5 s.
    Time::SetTimeScale(0);
    Tween::MoveX(a, 5, 0.5f);
    bool done = false;
    Tween::MoveX(b, 5, 0.5f).SetUnscaled().OnComplete([&] { done = true; });
    RunSeconds(1);
    EXPECT_EQ(a->transform()->position().x, 0.f);
    EXPECT_EQ(b->transform()->position().x, 5.f);
    EXPECT_TRUE(done);
    Time::SetTimeScale(2);
    // 15 frames at double speed make 0.5 s of game time, just enough for the scaled tween to run
    // its full length.
    RunSeconds(0.25);
    EXPECT_EQ(a->transform()->position().x, 5.f);
}

TEST_F(TweenTest, PathPassesThroughItsPointsAndEndsOnTheLast) {
    GameObject* go = CreateGameObject("o");
    const Vector3 a{0, 0, 0}, b{2, 3, 0}, c{5, 0, 0};
    // Far from the path, so coming near the first point below can't be owed to where the object
    // stood before.
    go->transform()->setPosition({-9, -9, 0});
    // The first and last entries only shape the curve at its ends and are not visited as such.
    // Doubling a and c therefore makes the path start at a and end at c.
    Tween::MovePath(go, {a, a, b, c, c}, 1).SetEase(Ease::Linear);
    float nearestA = 1e9f, nearestB = 1e9f;
    for (int i = 0; i < 60; ++i) {
        app().RunFrames(1);
        Vector3 p = go->transform()->position();
        nearestA = std::min(nearestA, Vector3::Distance(p, a));
        nearestB = std::min(nearestB, Vector3::Distance(p, b));
    }
    // The straight lines a to b and b to c measure about 7.85 together, so one of the 60 steps
    // covers roughly 0.13. That is why the nearest sample to a can be that far off, and the
    // nearest to b about half of it.
    EXPECT_LT(nearestA, 0.2f);  // the first step leaves a
    EXPECT_LT(nearestB, 0.1f);
    EXPECT_EQ(go->transform()->position(), c);

    // The path itself: through every inner point, at even speed.
    SplinePath path({{-1, 0, 0}, a, b, c, {6, 1, 0}});
    EXPECT_EQ(path.At(0), a);
    EXPECT_EQ(path.At(1), c);
    float best = 1e9f;
    for (int i = 0; i <= 1000; ++i) best = std::min(best, Vector3::Distance(path.At(i / 1000.f), b));
    EXPECT_LT(best, 0.02f);
    // Equal spans of the parameter on either side of b must cover nearly equal distances, within 5
    // percent. A curve that gave each segment the same share of the parameter would move faster
    // along the longer one.
    float step1 = Vector3::Distance(path.At(0.1f), path.At(0.2f));
    float step2 = Vector3::Distance(path.At(0.6f), path.At(0.7f));
    EXPECT_NEAR(step1, step2, 0.05f * step1);
}

TEST_F(TweenTest, CompletionMayCancelAllAndStartTweens) {
    bool laterDone = false, startedBeforeCancelDone = false, startedAfterCancelDone = false;
    float laterValue = -1;
    // This completion runs in the middle of a pass over the tweens. It starts one tween, cancels
    // everything including that one, then starts another that has to survive, since the cancel
    // covers only what exists when it is called.
    Tween::ValueDetached(0, 1, 0.5f, [](float) {}).OnComplete([&] {
        Tween::ValueDetached(0, 1, 0.5f, [](float) {}).OnComplete([&] { startedBeforeCancelDone = true; });
        Tween::CancelAll();
        Tween::ValueDetached(0, 1, 0.5f, [](float) {}).OnComplete([&] {
            startedAfterCancelDone = true;
            Tween::CancelAll();  // from inside a completion, with nothing else left
        });
    });
    // Later in the same pass: must not advance once cancelled.
    Tween::ValueDetached(0, 1, 1, [&](float v) { laterValue = v; }).OnComplete([&] { laterDone = true; });
    // Exactly long enough for the first tween to complete and cancel the rest on the last of these
    // frames.
    RunSeconds(0.5);
    float stopped = laterValue;
    // Time for the surviving tween to finish, and for the cancelled ones to have done so had they
    // lived.
    RunSeconds(1);
    EXPECT_FALSE(laterDone);
    EXPECT_EQ(laterValue, stopped);
    EXPECT_FALSE(startedBeforeCancelDone);
    EXPECT_TRUE(startedAfterCancelDone);
    EXPECT_EQ(Tween::Count(), 0);
}

TEST_F(TweenTest, AThrowingCallbackIsLoggedAndEndsOnlyItsTween) {
    bool otherDone = false, badDone = false;
    // OutQuad passes 0.5 at about 0.15 s, so this update callback throws partway and the tween
    // ends without its completion.
    Tween::ValueDetached(0, 1, 0.5f, [](float v) {
        if (v > 0.5f) throw std::runtime_error("boom");
    }).OnComplete([&] { badDone = true; });
    Tween::ValueDetached(0, 1, 0.5f, [](float) {}).OnComplete([&] { otherDone = true; });
    // An int is not a std::exception, so the engine must catch other types as well, and from
    // completions as much as from updates.
    Tween::ValueDetached(0, 1, 0.1f, [](float) {}).OnComplete([] { throw 42; });
    EXPECT_NO_THROW(RunSeconds(1));
    EXPECT_FALSE(badDone);
    EXPECT_TRUE(otherDone);
    // ASSERT rather than EXPECT, because the next check indexes both entries.
    ASSERT_EQ(errors.size(), 2u);
    // The two texts are joined so that the check doesn't depend on which error came first.
    EXPECT_NE((errors[0] + errors[1]).find("boom"), std::string::npos);
    EXPECT_EQ(Tween::Count(), 0);
    TakeErrors();  // the errors this test provokes
}

TEST_F(TweenTest, GraphicsColoursLightsAndProperties) {
    GameObject* root = CreateGameObject("root");
    auto* own = root->AddComponent<FakeGraphic>();
    GameObject* child = CreateGameObject("child", root->transform());
    auto* hidden = child->AddComponent<FakeGraphic>();
    child->SetActive(false);
    // Sits below an inactive child and is destroyed halfway through the fade, so the tree tween
    // has to carry on with the graphics that remain.
    auto* gone = CreateGameObject("grandchild", child->transform())->AddComponent<FakeGraphic>();
    auto* lamp = CreateGameObject("lamp")->AddComponent<FakeGraphic>();
    float volume = 0.8f;

    // From sets the start value explicitly in place of the one read from the graphics.
    Tween::AlphaTree(root, 0.25f, 0.5f).From(1.f);
    Tween::Color(lamp, {0, 0.5f, 1, 1}, 0.5f);
    Tween::Intensity(lamp, 3, 0.5f);
    // A property tween accepts a null owner, unlike the Value call tested further down.
    Tween::Property(nullptr, [&] { return volume; }, [&](float v) { volume = v; }, 0.f, 0.5f).SetEase(Ease::Linear);
    RunSeconds(0.25);
    // Linear and halfway from 0.8 to 0 gives 0.4.
    EXPECT_NEAR(volume, 0.4f, 1e-4f);  // from the getter's value at the start
    DestroyImmediate(gone->gameObject());
    RunSeconds(0.25);
    EXPECT_EQ(own->color.a, 0.25f);
    EXPECT_EQ(hidden->color.a, 0.25f);
    EXPECT_EQ(lamp->color, engine::Color(0, 0.5f, 1, 1));
    EXPECT_EQ(lamp->intensity, 3.f);
    EXPECT_EQ(volume, 0.f);

    // The graphics come as an explicit list, with root passed separately. The inactive child's
    // graphic is faded here too.
    Tween::Alpha(std::vector<ITweenAlpha*>{own, hidden}, 0.75f, 0.5f, root).From(0.f);
    RunSeconds(0.5);
    EXPECT_EQ(own->color.a, 0.75f);
    EXPECT_EQ(hidden->color.a, 0.75f);
    EXPECT_TRUE(errors.empty());
}

TEST_F(TweenTest, RoomForThousandsAtOnce) {
    constexpr int kCount = 6400;
    std::vector<GameObject*> objects;
    int completed = 0;
    for (int i = 0; i < kCount; ++i) {
        GameObject* go = CreateGameObject("o");
        objects.push_back(go);
        // Each object gets its own index as target, so a mix-up between tweens would put the last
        // object somewhere other than 6399.
        Tween::MoveX(go, static_cast<float>(i), 0.5f).OnComplete([&] { ++completed; });
    }
    EXPECT_EQ(Tween::Count(), kCount);
    RunSeconds(0.5);
    EXPECT_EQ(completed, kCount);
    EXPECT_EQ(objects[kCount - 1]->transform()->position().x, static_cast<float>(kCount - 1));
    EXPECT_EQ(Tween::Count(), 0);
}

TEST_F(TweenTest, AHandleOutlivesItsTweenHarmlessly) {
    TweenRef ref = Tween::ValueDetached(0, 1, 0.1f, [](float) {}).SetId(7);
    EXPECT_EQ(ref.id(), 7);
    EXPECT_TRUE(Tween::IsTweening(7));
    RunSeconds(0.5);
    EXPECT_FALSE(ref.IsRunning());
    // A new tween may take the old one's place; the old handle must not reach it.
    TweenRef next = Tween::ValueDetached(0, 1, 1, [](float) {});
    // Settings on a handle whose tween has ended do nothing and can still be chained.
    ref.SetDelay(5).Cancel();
    EXPECT_TRUE(next.IsRunning());
    // A reset ends running tweens, and handles held across it report that.
    App::Reset();
    EXPECT_FALSE(next.IsRunning());
}

TEST_F(TweenTest, AnUpdateCallbackMayReplaceItself) {
    int first = 0, second = 0;
    TweenRef self;
    // The callback captures self by reference and first runs in a later frame, when the assignment
    // has been made. It then replaces itself while it is still running.
    self = Tween::ValueDetached(0, 1, 0.5f, [](float) {}).OnUpdate([&](float) {
        ++first;
        self.OnUpdate([&](float) { ++second; });
    });
    RunSeconds(0.5);
    EXPECT_EQ(first, 1);
    // Half a second is 30 updates: one for the first callback and 29 for its replacement, which
    // doesn't run in the frame it was set.
    EXPECT_EQ(second, 29);
}

TEST_F(TweenTest, HandSetIdsNeverReachTweensThatKeptTheirAutomaticIds) {
    std::vector<TweenRef> automatic;
    for (int i = 0; i < 3; ++i) automatic.push_back(Tween::ValueDetached(0, 1, 1, [](float) {}));
    // 2 is a small number that a plain counter might have given to one of the three tweens above;
    // automatic ids start at kFirstAutomaticId, so they stay apart.
    TweenRef handSet = Tween::ValueDetached(0, 1, 1, [](float) {}).SetId(2);
    EXPECT_EQ(handSet.id(), 2);
    for (const TweenRef& a : automatic) EXPECT_NE(a.id(), 2);
    Tween::Cancel(2);
    EXPECT_FALSE(handSet.IsRunning());
    for (const TweenRef& a : automatic) EXPECT_TRUE(a.IsRunning());

    // An id from the automatic range is refused, so it cannot collide later either.
    TweenRef t = Tween::ValueDetached(0, 1, 1, [](float) {});
    const int own = t.id();
    t.SetId(TweenRef::kFirstAutomaticId + 5);
    // A refused SetId leaves the old id in place, so the tween can still be cancelled by it.
    EXPECT_EQ(t.id(), own);
    EXPECT_EQ(errors.size(), 1u);
    Tween::Cancel(own);
    EXPECT_FALSE(t.IsRunning());
    // Five tweens were started; the one with id 2 and the last one are cancelled, which leaves the
    // three automatic ones.
    EXPECT_EQ(Tween::Count(), 3);
    TakeErrors();  // the refusal is logged as an error on purpose
}

TEST_F(TweenTest, AComponentStandsForItsObjectInTheMovesStartedThroughIt) {
    GameObject* go = CreateGameObject("o");
    auto* mover = go->AddComponent<FakeGraphic>();
    auto* other = go->AddComponent<FakeGraphic>();
    TweenRef move = Tween::MoveX(mover, 5, 1);
    TweenRef scale = Tween::Scale(mover->transform(), {2, 2, 1}, 1);
    TweenRef fade = Tween::Alpha(other, 0, 1);  // the other component's own tween
    EXPECT_TRUE(Tween::IsTweening(mover));
    // Cancelling through a component is narrower than cancelling through its GameObject: it ends
    // the object's moves, even the scale started through the transform, but leaves a tween that
    // belongs to another component.
    Tween::CancelTarget(mover);
    EXPECT_FALSE(move.IsRunning());
    EXPECT_FALSE(scale.IsRunning());
    EXPECT_FALSE(Tween::IsTweening(mover));
    EXPECT_TRUE(fade.IsRunning());
    EXPECT_TRUE(Tween::IsTweening(other));
}

TEST_F(TweenTest, AValueTweenWithoutAnOwnerIsRefused) {
    float seen = -1;
    TweenRef t = Tween::Value(nullptr, 0.f, 1.f, 0.1f, [&seen](float v) { seen = v; });
    // Twice the tween's length, so the unchanged -1 proves that the callback never ran.
    RunSeconds(0.2);
    EXPECT_FALSE(t.IsRunning());
    EXPECT_EQ(seen, -1.f);
    EXPECT_EQ(errors.size(), 1u);
    TakeErrors();  // the refusal is logged as an error on purpose
}
