/*
 * Checks what decides where and in which order things are drawn: camera projection, sorting of
 * renderers and canvases, graphics within a canvas, and particle counts over time. Each test
 * builds its scene in code on the plain engine fixture and compares with positions, lists or
 * counts worked out by hand. The figures rest on a 1280 by 720 screen and frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"

using namespace engine;

TEST_F(EngineTest, CameraMapsWorldToScreenAndBack) {
    EXPECT_EQ(Camera::main(), nullptr);
    // An untagged camera made first, so creation order alone would favour it; it also serves as
    // the fallback at the end.
    GameObject* other = CreateGameObject("Other");
    other->AddComponent<Camera>();
    GameObject* go = CreateGameObject("Main Camera");
    go->tag = "MainCamera";
    auto* cam = go->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), cam) << "the tagged camera wins";
    go->transform()->setPosition({2, 1, -10});
    cam->orthographicSize = 5;  // 10 units high on 720 pixels, 17.78 units wide on 1280
    struct Case {
        Vector3 world;
        Vector2 screen;
    };
    // 720 pixels over 10 units are 72 pixels a unit, with y growing upwards. The last case lies
    // 40/9 units right and 2.5 up: 640 + 320 = 960 and 360 + 180 = 540. Half the width is 5 * 1280
    // / 720 = 80/9 units, which gives the left edge.
    const std::vector<Case> cases = {
        {{2, 1, 0}, {640, 360}},
        {{2, 6, 0}, {640, 720}},
        {{2 - 80.f / 9, -4, 0}, {0, 0}},
        {{2 + 40.f / 9, 1 + 2.5f, 0}, {960, 540}},
    };
    for (const auto& c : cases) {
        Vector3 s = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3);
        EXPECT_FLOAT_EQ(s.z, 10) << "distance in front of the camera";
        // The z passed in is the distance from the camera. With the camera at z = -10, a distance
        // of 10 lands on the plane z = 0.
        Vector3 w = cam->ScreenToWorldPoint({c.screen.x, c.screen.y, 10});
        EXPECT_NEAR(w.x, c.world.x, 1e-4);
        EXPECT_NEAR(w.y, c.world.y, 1e-4);
        EXPECT_NEAR(w.z, 0, 1e-6);
    }
    Screen::SetResolution(800, 800, true);
    EXPECT_TRUE(Screen::fullScreen());
    // Now 80 pixels a unit: x = 7 is 5 units right of the camera, so 400 + 5 * 80 = 800.
    EXPECT_NEAR(cam->WorldToScreenPoint({7, 1, 0}).x, 800, 1e-3) << "a square screen is 10 units wide";
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 800, 800}));
    // An inactive camera does not count even when tagged, so the untagged one takes over.
    go->SetActive(false);
    EXPECT_EQ(Camera::main(), other->GetComponent<Camera>());
}

TEST_F(EngineTest, RenderersAndCanvasesInDrawOrder) {
    // Listed from back to front. The layer outweighs the order within it: "back" has order 100 and
    // is still drawn first.
    SortingLayers::SetNames({"Back", "Default", "Front", "DialogUI"});
    auto make = [](const char* name, const char* layer, int order) {
        auto* r = CreateGameObject(name)->AddComponent<SpriteRenderer>();
        r->sortingLayerName = layer;
        r->sortingOrder = order;
        return r;
    };
    auto* front = make("front", "Front", 0);
    auto* back = make("back", "Back", 100);
    auto* d2 = make("d2", "Default", 2);
    auto* d1 = make("d1", "Default", 1);
    auto* d1b = make("d1b", "Default", 1);
    // Would be drawn last of the renderers if disabled ones were included.
    make("off", "Front", 9)->SetEnabled(false);
    // d1 and d1b tie on layer and order and come out in the order they were created.
    EXPECT_EQ(Renderer::AllInDrawOrder(), (std::vector<Renderer*>{back, d1, d1b, d2, front}));

    GameObject* wc = CreateGameObject("WorldCanvas");
    wc->AddComponent<RectTransform>();
    auto* world = wc->AddComponent<Canvas>();
    world->renderMode = RenderMode::WorldSpace;
    // Ties with d1 and d1b on order 1, so it must land after them and before d2.
    world->sortingOrder = 1;
    GameObject* sc = CreateGameObject("Hud");
    sc->AddComponent<RectTransform>();
    auto* hud = sc->AddComponent<Canvas>();
    GameObject* dlg = CreateGameObject("Dialog");
    dlg->AddComponent<RectTransform>();
    auto* dialog = dlg->AddComponent<Canvas>();
    dialog->sortingOrder = -1;
    std::vector<std::string> order;
    for (const auto& e : CollectDrawOrder())
        order.push_back(e.renderer ? e.renderer->name() : e.canvas->name());
    EXPECT_EQ(order, (std::vector<std::string>{"back", "d1", "d1b", "WorldCanvas", "d2", "front", "Dialog", "Hud"}))
        << "renderers first on ties; screen canvases over the world";
    (void)hud;
}

TEST_F(EngineTest, CanvasGraphicsInHierarchyOrderWithGroupAlpha) {
    GameObject* c = CreateGameObject("C");
    c->AddComponent<RectTransform>();
    auto* canvas = c->AddComponent<Canvas>();
    auto add = [](const char* name, Transform* parent) {
        GameObject* go = CreateGameObject(name, parent);
        go->AddComponent<RectTransform>();
        go->AddComponent<Image>();
        return go;
    };
    GameObject* a = add("A", c->transform());
    GameObject* a1 = add("A1", a->transform());
    // The group sits on A and also fades its child A1, so both are expected at 0.5.
    a->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* nested = add("Nested", c->transform());
    auto* nc = nested->AddComponent<Canvas>();
    // With its own sorting the nested canvas draws its graphics itself: Nested and N1 are missing
    // from the outer list and make up its own two.
    nc->overrideSorting = true;
    nc->sortingOrder = 3;
    add("N1", nested->transform());
    add("B", c->transform())->GetComponent<Image>()->color.a = 0.8f;
    add("Hidden", c->transform())->SetActive(false);
    std::vector<std::pair<std::string, float>> got;
    for (const auto& g : canvas->GraphicsInDrawOrder()) got.push_back({g.graphic->name(), g.alpha});
    EXPECT_EQ(got, (std::vector<std::pair<std::string, float>>{{"A", 0.5f}, {"A1", 0.5f}, {"B", 0.8f}}));
    EXPECT_EQ(nc->GraphicsInDrawOrder().size(), 2u);
    EXPECT_EQ(Canvas::AllInDrawOrder(), (std::vector<Canvas*>{canvas, nc}));
    (void)a1;
}

TEST_F(EngineTest, ParticlesEmitAtTheirRateAndStop) {
    GameObject* go = CreateGameObject("Sparks");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->rateOverTime = 30;
    ps->startLifetime = 0.5f;
    ps->duration = 1;
    ps->loop = false;
    ps->burstCount = 5;
    EXPECT_TRUE(ps->isPlaying()) << "plays when switched on";
    // AddComponent has already started the system, before the settings above were made. Stopping
    // with both flags set clears it, so that Play starts a new cycle with these values.
    ps->Stop(true, true);
    ps->Play();
    // The burst is there at once, before a frame has run.
    EXPECT_EQ(ps->particleCount(), 5);
    app().RunFrames(12);  // 0.2 s: 6 more
    EXPECT_EQ(ps->particleCount(), 11);
    // 42 frames are 0.7 s. A particle lives 0.5 s, so the burst is gone and 0.5 * 30 = 15 remain.
    app().RunFrames(30);  // 0.7 s: the burst died, 15 alive (one lifetime of emission)
    EXPECT_EQ(ps->particleCount(), 15);
    app().RunFrames(19);  // past 1.0 s: the one-shot cycle has ended
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isStopped()) << "its particles still fly";
    // 92 frames are 1.53 s, past the end of emission at 1.0 s plus one lifetime of 0.5 s.
    app().RunFrames(31);
    EXPECT_TRUE(ps->isStopped());

    ps->simulationSpeed = 2;
    ps->Play();
    app().RunFrames(6);  // 0.1 s at double speed: 5 + 6
    EXPECT_EQ(ps->particleCount(), 11);
    // Particles are still alive here, so being stopped at once shows that this call removes them.
    ps->Stop(true, true);
    EXPECT_TRUE(ps->isStopped());
}
