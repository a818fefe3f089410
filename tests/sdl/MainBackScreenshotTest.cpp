/*
 * Tests the bars that the main back object draws over a scene change, once against a golden
 * picture and once by counting pixels. SetUp copies the shipped back object into the test's
 * content, and BuildScene supplies a scene with a world sprite and a canvas for the bars to cover.
 * The first test stops a jump part of the way, and the second waits for the mask to close and
 * expects nothing else to show.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Core/GameManager.h"
#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/sdl/Backend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "sdl/GoldenPicture.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {
// The shipped back object over a small scene: a sprite and a screen canvas of its own.
class MainBackScreenshotTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameManager::ResetForTests();
        std::ifstream in(std::string(CHAMBERS_SOURCE_DIR) + "/content/Resources/Core/MainBack.json");
        std::stringstream text;
        text << in.rdbuf();
        WriteContent("Resources/Core/MainBack.json", text.str());
    }
    void TearDown() override {
        GameManager::ResetForTests();
        EngineTest::TearDown();
    }
    // Serves both as the starting scene and as the builder of the jump's target, so it makes its
    // own camera each time.
    static void BuildScene() {
        MakeScreenshotCamera(Color::FromBytes(200, 220, 240));
        GameObject* hero = CreateGameObject("Life/Player/Mage");
        auto* sr = hero->AddComponent<SpriteRenderer>();
        sr->sprite = "Life/Player/Mage";
        sr->color = Color::FromBytes(120, 90, 210);
        Canvas* scene = MakeScreenshotCanvas();
        // Gives the scene's canvas a high order, so the tests show that the bars lie above the
        // scene's UI as well as its sprite.
        scene->sortingOrder = 100;
        GameObject* canvas = scene->gameObject();
        GameObject* bar = CreateGameObject("Bar", canvas->transform());
        auto* rt = bar->AddComponent<RectTransform>();
        rt->setSizeDelta({600, 30});
        rt->setAnchoredPosition({0, -150});
        bar->AddComponent<Image>()->color = Color::FromBytes(220, 60, 60);
    }
    // Pixels that are not the bars' colour.
    static int Uncovered(const sdl::Backend& backend) {
        // One pixel of another colour is enough to count, with none of the tolerance that the
        // golden comparison allows.
        int open = 0;
        for (int y = 0; y < backend.height(); ++y)
            for (int x = 0; x < backend.width(); ++x)
                if (backend.PixelAt(x, y) != 0x141018) ++open;
        return open;
    }
};
}  // namespace

// Half way in, the bars come from above and below over the scene's sprite and its own canvas.
TEST_F(MainBackScreenshotTest, BarsSlideOverTheSceneAndItsUi) {
    sdl::Backend backend;
    std::string err;
    ASSERT_TRUE(backend.OpenOffscreen(640, 360, &err)) << err;
    BuildScene();
    // Registers the target in code, so the jump needs no scene file.
    app().scenes().RegisterBuilder("Next", [] { BuildScene(); });
    MainBackHelper::GetMainBack()->Jump("Next", false, false);
    app().RunFrames(15);
    backend.DrawFrame();
    backend.Present();
    CompareWithGolden(backend, "main_back_jump", TempDir());
}

// Closed, the two bars leave no gap on the usual screen shapes, narrow or wide.
TEST_F(MainBackScreenshotTest, ClosedBarsCoverTheWholeScreen) {
    for (auto [w, h] : {std::pair{640, 360}, std::pair{480, 360}, std::pair{960, 360}, std::pair{800, 360}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        // Each shape starts from a fresh App, so bars and scene objects of the previous one do not
        // carry over.
        App::Reset();
        sdl::Backend backend;
        std::string err;
        ASSERT_TRUE(backend.OpenOffscreen(w, h, &err)) << err;
        BuildScene();
        bool covered = false;
        // The callback reports that the bars have closed. It writes to a local of this pass, which
        // is why the wait for it ends within the same pass.
        MainBackHelper::GetMainBack()->ShowMainMask([&] { covered = true; });
        ASSERT_TRUE(app().RunUntil([&] { return covered; }, 1));
        backend.DrawFrame();
        backend.Present();
        EXPECT_EQ(Uncovered(backend), 0);
    }
}
