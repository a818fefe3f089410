#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerHandler.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {
struct Clickable : Component, PointerHandler {
    int clicks = 0;
    void OnPointerClick(PointerEventData&) override { ++clicks; }
};

class WorldPointerTest : public EngineTest {};
}  // namespace

TEST_F(WorldPointerTest, ColliderObjectsTakeClicksWithoutAnInstalledRaycaster) {
    GameObject* cam = CreateGameObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->orthographicSize = 5;
    GameObject* enemy = CreateGameObject("enemy");
    enemy->AddComponent<BoxCollider2D>()->isTrigger = true;
    auto* probe = enemy->AddComponent<Clickable>();
    Vector3 screen = Camera::main()->WorldToScreenPoint({0, 0, 0});
    for (int edge = 0; edge < 2; ++edge) {
        PointerState p;
        p.position = {screen.x, screen.y};
        (edge == 0 ? p.down : p.up)[0] = true;
        EventSystem::current().SetPointer(p);
        app().RunFrames(1);
    }
    EXPECT_EQ(probe->clicks, 1);
}
