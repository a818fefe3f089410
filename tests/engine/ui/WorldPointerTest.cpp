/*
 * Drives clicks on world objects that carry a 2D collider, going through the event system's
 * pointer state and real frames. ClickAtWorld projects a world point through the main camera, so a
 * test must have made a tagged camera before it calls that helper. Clickable counts the clicks
 * that reach it, and the tests compare those counts with the object that should have won the
 * pointer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerHandler.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {
struct Clickable : Component, PointerHandler {
    int clicks = 0;
    void OnPointerClick(PointerEventData&) override { ++clicks; }
};

class WorldPointerTest : public EngineTest {
protected:
    // Presses and releases the left button over a world point, a frame each.
    void ClickAtWorld(Vector3 world) {
        Vector3 screen = Camera::main()->WorldToScreenPoint(world);
        for (int edge = 0; edge < 2; ++edge) {
            // A fresh state each frame keeps the edges apart: the first frame carries just the
            // press, the second just the release, and together they make one click.
            PointerState p;
            p.position = {screen.x, screen.y};
            (edge == 0 ? p.down : p.up)[0] = true;
            EventSystem::current().SetPointer(p);
            app().RunFrames(1);
        }
    }
};
}  // namespace

TEST_F(WorldPointerTest, ColliderObjectsTakeClicksWithoutAnInstalledRaycaster) {
    GameObject* cam = CreateGameObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->orthographicSize = 5;
    GameObject* enemy = CreateGameObject("enemy");
    enemy->AddComponent<BoxCollider2D>()->isTrigger = true;
    auto* probe = enemy->AddComponent<Clickable>();
    ClickAtWorld({0, 0, 0});
    EXPECT_EQ(probe->clicks, 1);
}

TEST_F(WorldPointerTest, OverlappingObjectsGiveThePointerToTheSpriteOnTop) {
    // Smaller enemies are drawn over larger ones whatever the order they came in.
    struct Body {
        const char* name;
        int sortingOrder;  // < 0: no sprite
    };
    struct Case {
        const char* name;
        std::vector<Body> bodies;  // in creation order, all over the origin
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"higher order made first", {{"small", 5001}, {"large", 1001}}, "small"},
        {"higher order made last", {{"large", 1001}, {"small", 5001}}, "small"},
        {"a bare collider lies below sprites", {{"area", -1}, {"large", 1001}}, "large"},
        {"equal order: the later drawn", {{"first", 3001}, {"second", 3001}}, "second"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from an empty app; otherwise the enemies and camera of the previous
        // case would still lie over the origin and compete for the click.
        App::Reset();
        GameObject* cam = CreateGameObject("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
        std::vector<Clickable*> probes;
        for (const Body& b : c.bodies) {
            GameObject* go = CreateGameObject(b.name);
            go->AddComponent<CircleCollider2D>()->isTrigger = true;
            if (b.sortingOrder >= 0) {
                // The sprite sits on a child, as on the game's enemies.
                GameObject* sprite = CreateGameObject("sprite", go->transform());
                sprite->AddComponent<SpriteRenderer>()->sortingOrder = b.sortingOrder;
            }
            probes.push_back(go->AddComponent<Clickable>());
        }
        ClickAtWorld({0.1f, 0, 0});
        std::string clicked;
        // Joins the names of all objects that were clicked, so a click that reached both bodies
        // reads "smalllarge" and one that reached neither reads as empty; both fail the
        // comparison.
        for (Clickable* p : probes)
            if (p->clicks) clicked += p->name();
        EXPECT_EQ(clicked, c.expected);
    }
}
