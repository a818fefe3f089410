/*
 * Renders the shipped battleground by day and by night and compares each frame with its golden
 * picture. SetUp points the engine at the shipped content; Shoot then opens an offscreen window,
 * places the camera, builds the ground, lays tinted sprites over it and lets the scene run before
 * one frame is drawn and compared. The two tests differ only in the time of day and the picture's
 * name.
 */
#include <gtest/gtest.h>

#include "Background/BattlegroundManager.h"
#include "Common/Global.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/Backend.h"
#include "engine/services/Paths.h"
#include "sdl/GoldenPicture.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {
// The shipped backdrop seen from the battle's camera, with stand-ins of what the lane shows over
// it: the character, enemies, a bullet in flight and a hit area.
class BackdropScreenshotTest : public EngineTest {
protected:
    void SetUp() override {
        // The base set-up goes first so that the root chosen here is the one left in force, and
        // the reset follows it so that the test's loads start from the shipped folder.
        EngineTest::SetUp();
        Paths::SetContentRoot(CHAMBERS_SOURCE_DIR "/content");
        Resources::Reset();
    }
    static void Sprite(const char* name, Vector3 at, Vector3 scale, Color colour, int order) {
        GameObject* go = CreateGameObject(name);
        go->transform()->setPosition(at);
        go->transform()->setLocalScale(scale);
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = name;
        sr->color = colour;
        sr->sortingOrder = order;
    }
    void Shoot(DayTime time, const char* golden) {
        sdl::Backend backend;
        std::string err;
        ASSERT_TRUE(backend.OpenOffscreen(640, 360, &err)) << err;
        MakeScreenshotCamera(Color::FromBytes(10, 10, 20));
        Camera* camera = Camera::main();
        // MakeScreenshotCamera leaves the size at 3, so both size and position are replaced here,
        // before the first frame runs.
        camera->orthographicSize = 5.4f;
        camera->transform()->setPosition(Global::OriginCameraPos);
        auto* ground = Instantiate(Resources::Load<BattlegroundManager>("Background/Ground/Battleground"));
        ASSERT_TRUE(ground);
        ground->ChangeTime(time, 0);
        if (time == DayTime::Night) ground->SwitchLamp(true, 0);
        ground->ReadyBattleScene(0);
        Sprite("Life/Player/Mage", {-0.4f, -0.4f, 0}, {1, 1.2f, 1}, Color::FromBytes(120, 90, 210), 20);
        Sprite("Life/Enemy/Slime", {8, -0.5f, 0}, {1, 1, 1}, Color::FromBytes(90, 170, 90), 20);
        Sprite("Life/Enemy/ChargeBeetle", {11.5f, -0.4f, 0}, {1.2f, 1.2f, 1}, Color::FromBytes(170, 80, 60), 20);
        Sprite("Item/Bullet/FireBullet", {4, -0.3f, 0}, {0.35f, 0.35f, 1}, Global::GetBulletColor(ElementTypeEnum::Fire), 60);
        // Sits exactly on the slime with alpha 0.35: at order 50 it tints the slime (20) and stays
        // under the bullet (60).
        Sprite("Effect/HitArea", {8, -0.5f, 0}, {1.6f, 1.6f, 1}, Color{1, 0.3f, 0.3f, 0.35f}, 50);
        app().RunFrames(180);  // past the lamps' flicker
        backend.DrawFrame();
        backend.Present();
        CompareWithGolden(backend, golden, TempDir());
    }
};
}  // namespace

TEST_F(BackdropScreenshotTest, ADayLevel) { Shoot(DayTime::Day, "backdrop_day"); }

TEST_F(BackdropScreenshotTest, ANightLevel) { Shoot(DayTime::Night, "backdrop_night"); }
