/*
 * Checks which object receives pointer events and in what order. Tests build canvases and images,
 * feed pointer states to the event system, and compare the full list of events that probes wrote
 * to a log. Because the whole list is compared, an extra, missing or reordered event fails just
 * like a wrong target. Most tests drive the event system directly, without frames; a few run
 * frames to cover queued input and tint updates. Positions are in screen pixels on a 1280 x 720
 * screen unless a test changes the resolution.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {
// Probes are created by the engine without arguments, so they reach the running test's log through
// this pointer. It is set only between SetUp and TearDown.
std::vector<std::string>* g_log = nullptr;

// Writes "name:Event" for every pointer event it receives.
class Probe : public Component, public PointerHandler {
public:
    // The event system asks for this mask to decide whether a probe takes an event. Narrowing it
    // makes the event look further up the hierarchy.
    PointerEvents handles = PointerEvents::All;
    PointerEvents HandledPointerEvents() const override { return handles; }
    void Log(const char* e) { if (g_log) g_log->push_back(name() + ":" + e); }
    void OnPointerEnter(PointerEventData&) override { Log("Enter"); }
    void OnPointerExit(PointerEventData&) override { Log("Exit"); }
    void OnPointerDown(PointerEventData&) override { Log("Down"); }
    void OnPointerUp(PointerEventData&) override { Log("Up"); }
    void OnPointerClick(PointerEventData&) override { Log("Click"); }
};

class PointerRoutingTest : public EngineTest {
protected:
    std::vector<std::string> log;
    void SetUp() override {
        EngineTest::SetUp();
        g_log = &log;
    }
    void TearDown() override {
        // Cleared before the base tears down, so a probe that still hears an event during teardown
        // writes nothing.
        g_log = nullptr;
        EngineTest::TearDown();
    }
    static Canvas* MakeCanvas(const char* name, int order) {
        GameObject* go = CreateGameObject(name);
        go->AddComponent<RectTransform>();
        auto* c = go->AddComponent<Canvas>();
        c->sortingOrder = order;
        // Sizes the canvas now, so that images can be placed and hit without running a frame
        // first.
        c->UpdateRect();
        return c;
    }
    // A 200 x 200 image centred at a screen point (the canvas covers the 1280 x 720 screen).
    static GameObject* MakeImage(const char* name, Transform* parent, Vector2 screenCentre, bool probe = true) {
        GameObject* go = CreateGameObject(name, parent);
        auto* rt = go->AddComponent<RectTransform>();
        rt->setSizeDelta({200, 200});
        // The default anchors sit at the parent's centre, so (600, 300) becomes an offset of (-40,
        // -60). This equals a screen position only when the parent is centred on the screen; under
        // another parent the same offset counts from that parent's centre.
        rt->setAnchoredPosition(screenCentre - Vector2{640, 360});
        go->AddComponent<Image>();
        // Tests pass false when a button or an ancestor should be the one to receive the events.
        if (probe) go->AddComponent<Probe>();
        return go;
    }
    // One call is one input update. The down and up flags are edges that hold for this call only,
    // and only the first button is used.
    void Step(Vector2 pos, bool down = false, bool up = false) {
        UIInput in;
        in.pointer.position = pos;
        in.pointer.down[0] = down;
        in.pointer.up[0] = up;
        EventSystem::current().Process(in);
    }
    void Click(Vector2 pos) {
        // Press and release arrive in the same update, which must still yield enter, down, up and
        // click in that order.
        Step(pos, true, true);
    }
};
// A hovered button lights up and a disabled one turns grey and faint, each told apart from the
// resting button at a glance.
TEST_F(PointerRoutingTest, AHoveredButtonLightsUpAndADisabledOneTurnsGrey) {
    Canvas* c = MakeCanvas("C", 0);
    GameObject* go = MakeImage("Btn", c->transform(), {640, 360}, false);
    auto* button = go->AddComponent<Button>();
    auto* image = go->GetComponent<Image>();
    // Alpha is left out of the average, so fading is checked separately below.
    auto brightness = [](Color t) { return (t.r + t.g + t.b) / 3; };
    // The button covers 540..740 by 260..460, so this point is outside it and gives the resting
    // tint.
    Step({100, 100});
    const Color resting = image->stateTint;
    Step({640, 360});
    EXPECT_GE(brightness(image->stateTint), brightness(resting) + 0.2f) << "hovered";
    Step({100, 100});
    EXPECT_EQ(image->stateTint, resting);
    button->interactable = false;
    // The flag changes without any pointer event, so a frame runs to let the button refresh its
    // tint.
    app().RunFrames(1);
    EXPECT_LE(brightness(image->stateTint), brightness(resting) - 0.4f) << "disabled";
    EXPECT_LE(image->stateTint.a, 0.6f) << "disabled";
    Step({640, 360});
    EXPECT_LE(brightness(image->stateTint), brightness(resting) - 0.4f) << "a disabled button does not light up";
}

}  // namespace

struct RoutingCase {
    const char* name;
    std::function<void()> build;
    Vector2 at;
    std::vector<std::string> expect;  // events of one click at `at`, after entering
};

TEST_F(PointerRoutingTest, ClickGoesToTopMostTarget) {
    const std::vector<RoutingCase> cases = {
        {"higher canvas sorting order wins although created first",
         [] {
             // The canvas with the higher order is created first, so a rule that simply favoured
             // the newest object would pick B and fail.
             Canvas* top = MakeCanvas("Top", 5);
             Canvas* low = MakeCanvas("Low", 0);
             MakeImage("A", top->transform(), {600, 300});
             MakeImage("B", low->transform(), {600, 300});
         },
         {600, 300}, {"A:Enter", "A:Down", "A:Up", "A:Click"}},
        {"later sibling is on top",
         [] {
             // A covers 500..700 across and B 550..750; the click at 620 lies in both.
             Canvas* c = MakeCanvas("C", 0);
             MakeImage("A", c->transform(), {600, 300});
             MakeImage("B", c->transform(), {650, 300});
         },
         {620, 300}, {"B:Enter", "B:Down", "B:Up", "B:Click"}},
        {"moving a sibling to the front changes the winner",
         [] {
             Canvas* c = MakeCanvas("C", 0);
             MakeImage("A", c->transform(), {600, 300});
             // First in the child list means drawn first and so underneath, which leaves A on top.
             MakeImage("B", c->transform(), {650, 300})->transform()->SetAsFirstSibling();
         },
         {620, 300}, {"A:Enter", "A:Down", "A:Up", "A:Click"}},
        {"a subtree with blocksRaycasts off lets the pointer through",
         [] {
             Canvas* c = MakeCanvas("C", 0);
             MakeImage("A", c->transform(), {600, 300});
             GameObject* panel = CreateGameObject("Panel", c->transform());
             panel->AddComponent<RectTransform>();
             // The group sits on the parent of B and has no image itself, so the switch has to
             // reach down to its descendants.
             panel->AddComponent<CanvasGroup>()->blocksRaycasts = false;
             MakeImage("B", panel->transform(), {600, 300});
         },
         {600, 300}, {"A:Enter", "A:Down", "A:Up", "A:Click"}},
        {"raycastTarget off lets the pointer through",
         [] {
             Canvas* c = MakeCanvas("C", 0);
             MakeImage("A", c->transform(), {600, 300});
             MakeImage("B", c->transform(), {600, 300})->GetComponent<Image>()->raycastTarget = false;
         },
         {600, 300}, {"A:Enter", "A:Down", "A:Up", "A:Click"}},
        {"an event bubbles to the nearest handling ancestor",
         [] {
             Canvas* c = MakeCanvas("C", 0);
             GameObject* card = MakeImage("Card", c->transform(), {600, 300});
             // The offset counts from the card's centre, so the icon is centred at (560, 240) and
             // still covers the click at (600, 300).
             MakeImage("Icon", card->transform(), {600, 300}, false);
         },
         {600, 300}, {"Card:Enter", "Card:Down", "Card:Up", "Card:Click"}},
        {"a handler of enter only lets clicks pass up",
         [] {
             Canvas* c = MakeCanvas("C", 0);
             GameObject* card = MakeImage("Card", c->transform(), {600, 300});
             // Enter is delivered to the icon and to the card, while down, up and click skip the
             // icon, whose mask lacks them, and go to the card.
             MakeImage("Icon", card->transform(), {600, 300})->GetComponent<Probe>()->handles = PointerEvents::Enter;
         },
         {600, 300}, {"Icon:Enter", "Card:Enter", "Card:Down", "Card:Up", "Card:Click"}},
        {"an inactive image takes nothing",
         [] {
             Canvas* c = MakeCanvas("C", 0);
             MakeImage("A", c->transform(), {600, 300});
             MakeImage("B", c->transform(), {600, 300})->SetActive(false);
         },
         {600, 300}, {"A:Enter", "A:Down", "A:Up", "A:Click"}},
        {"a panel scaled to nothing (hidden until it grows in) takes nothing anywhere",
         [] {
             Canvas* c = MakeCanvas("C", 0);
             MakeImage("A", c->transform(), {600, 300});
             GameObject* hud = CreateGameObject("Hud", c->transform());
             hud->AddComponent<RectTransform>();
             // A zero scale has no inverse, so the pointer cannot be mapped back into such a
             // rectangle. B collapses to a single point, far from the click.
             hud->transform()->setLocalScale({0, 0, 0});
             MakeImage("B", hud->transform(), {900, 600});
             MakeImage("Flat", c->transform(), {600, 300})->transform()->setLocalScale({4, 0, 1});
         },
         {600, 300}, {"A:Enter", "A:Down", "A:Up", "A:Click"}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        App::Reset();
        // Cleared after the reset, so nothing logged while the previous case is taken down leaks
        // into this one.
        log.clear();
        tc.build();
        Click(tc.at);
        EXPECT_EQ(log, tc.expect);
    }
}

TEST_F(PointerRoutingTest, WorldObjectsAnswerOnlyWhereNoUiIs) {
    GameObject* camGo = CreateGameObject("Main Camera");
    // The tag marks this camera as the main one, which the conversion from screen to world
    // positions relies on.
    camGo->tag = "MainCamera";
    camGo->AddComponent<Camera>();
    GameObject* enemy = CreateGameObject("Enemy");
    Probe* enemyProbe = enemy->AddComponent<Probe>();
    // The world hook stands in for the physics overlap query: anything within x in [-8, 8].
    EventSystem::current().SetWorldRaycaster([&](Vector2 w) -> Component* { return std::abs(w.x) <= 8 ? enemyProbe : nullptr; });
    // The image covers the screen centre, where the enemy would answer as well, so the first click
    // shows that UI wins over the world.
    Canvas* c = MakeCanvas("C", 0);
    MakeImage("Hud", c->transform(), {640, 360});

    Click({640, 360});
    // Moving off the image sends its exit before the enemy's enter.
    Click({100, 100});
    EXPECT_EQ(log, (std::vector<std::string>{"Hud:Enter", "Hud:Down", "Hud:Up", "Hud:Click", "Hud:Exit",
                                             "Enemy:Enter", "Enemy:Down", "Enemy:Up", "Enemy:Click"}));

    log.clear();
    enemy->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    // The pointer has not moved, but its target no longer accepts it: the enemy gets its exit and
    // the press finds nobody.
    Click({100, 100});
    EXPECT_EQ(log, (std::vector<std::string>{"Enemy:Exit"})) << "the switch hides world objects too";
}

TEST_F(PointerRoutingTest, ClickNeedsPressAndReleaseOnTheSameTarget) {
    Canvas* c = MakeCanvas("C", 0);
    MakeImage("A", c->transform(), {300, 300});
    MakeImage("B", c->transform(), {900, 300});
    Step({300, 300}, true);
    // Hover changes are handled before the release, so A's exit and B's enter come ahead of A's
    // up.
    Step({900, 300}, false, true);
    EXPECT_EQ(log, (std::vector<std::string>{"A:Enter", "A:Down", "A:Exit", "B:Enter", "A:Up"}))
        << "the release goes to the pressed object, and nobody is clicked";
    log.clear();
    Step({900, 300}, true);
    // The pointer already rests on B, so no enter is logged. A move of 10 pixels between press and
    // release stays on the same target and still counts as a click.
    Step({910, 310}, false, true);
    EXPECT_EQ(log, (std::vector<std::string>{"B:Down", "B:Up", "B:Click"}));
}

TEST_F(PointerRoutingTest, EnterAndExitFollowTheHierarchy) {
    Canvas* c = MakeCanvas("C", 0);
    GameObject* card = MakeImage("Card", c->transform(), {600, 300});
    GameObject* icon = MakeImage("Icon", card->transform(), {650, 300});
    icon->GetComponent<RectTransform>()->setSizeDelta({50, 50});
    // Replaces the offset set at creation, which was reckoned from the screen centre, by one from
    // the card's centre: 600 + 50 = 650.
    icon->GetComponent<RectTransform>()->setAnchoredPosition({50, 0});  // screen 625..675 across
    Step({560, 300});  // on the card only
    Step({650, 300});  // onto its icon: the card stays entered
    Step({560, 300});  // back: only the icon is left
    Step({1200, 700});  // off everything
    EXPECT_EQ(log, (std::vector<std::string>{"Card:Enter", "Icon:Enter", "Icon:Exit", "Card:Exit"}));
}

TEST_F(PointerRoutingTest, FramesReadQueuedPointerAndButtonsClick) {
    Canvas* c = MakeCanvas("C", 0);
    GameObject* go = MakeImage("Btn", c->transform(), {640, 360}, false);
    auto* button = go->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddDetached([&] { ++clicks; });
    PointerState p;
    p.position = {640, 360};
    p.down[0] = true;
    // Here the state is queued and the next frame picks it up, unlike the direct steps elsewhere.
    EventSystem::current().SetPointer(p);
    app().RunFrames(1);
    EXPECT_TRUE(button->isPointerDown());
    EXPECT_EQ(button->GetComponent<Image>()->stateTint, button->colors.pressedColor);
    p.down[0] = false;
    p.up[0] = true;
    EventSystem::current().SetPointer(p);
    // Two frames run on a single release: the second must not see the edge again, or the count
    // would reach 2.
    app().RunFrames(2);
    EXPECT_EQ(clicks, 1) << "button edges are used once";

    button->interactable = false;
    Click({640, 360});
    EXPECT_EQ(clicks, 1);
    // Switched back on, so that only the group can be what blocks the next click.
    button->interactable = true;
    go->AddComponent<CanvasGroup>()->interactable = false;
    Click({640, 360});
    EXPECT_EQ(clicks, 1) << "a canvas group can make a whole panel inert";
}

TEST_F(PointerRoutingTest, ScreenCanvasFollowsScaler) {
    Screen::SetResolution(1920, 1080, false);
    GameObject* go = CreateGameObject("C");
    go->AddComponent<RectTransform>();
    auto* scaler = go->AddComponent<CanvasScaler>();
    // The factor is 1920 / 1280 = 1.5 in width and 1080 / 720 = 1.5 in height, so the canvas
    // measures 1920 / 1.5 = 1280 units across.
    scaler->referenceResolution = {1280, 720};
    auto* c = go->AddComponent<Canvas>();
    c->UpdateRect();
    EXPECT_FLOAT_EQ(c->scaleFactor(), 1.5f);
    EXPECT_EQ(go->GetComponent<RectTransform>()->size(), (Vector2{1280, 720}));
    // A button placed in reference units lands on the scaled screen.
    GameObject* b = MakeImage("B", go->transform(), {640 + 100, 360});
    // An offset of 100 units becomes 100 * 1.5 = 150 pixels from the screen centre at 960, and the
    // 200 unit image spans 960..1260 on the screen.
    Click({960 + 150, 540});
    EXPECT_EQ(log, (std::vector<std::string>{"B:Enter", "B:Down", "B:Up", "B:Click"}));
    (void)b;
}
