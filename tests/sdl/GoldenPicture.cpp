/*
 * Holds the picture comparison and the small stage that the screenshot tests share.
 * CompareWithGolden saves the backend's frame to a file, then either stores it as the new golden
 * picture or loads both files and counts the pixels that differ. Going through PNG on both sides
 * means the two pictures are decoded in the same way.
 */
#include "sdl/GoldenPicture.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

void CompareWithGolden(engine::sdl::Backend& backend, const std::string& name, const std::filesystem::path& tempDir) {
    const auto golden = std::filesystem::path(CHAMBERS_SOURCE_DIR) / "tests/sdl/golden" / (name + ".png");
    const auto actual = tempDir / (name + ".png");
    ASSERT_TRUE(backend.SavePng(actual.string()));
    if (std::getenv("CHAMBERS_UPDATE_GOLDEN")) {
        std::filesystem::copy_file(actual, golden, std::filesystem::copy_options::overwrite_existing);
        // The skip returns from this function only, so statements after the call in a test would
        // still run.
        GTEST_SKIP() << "golden picture written: " << golden;
    }
    SDL_Surface* want = IMG_Load(golden.c_str());
    SDL_Surface* got = IMG_Load(actual.c_str());
    ASSERT_NE(want, nullptr) << golden;
    ASSERT_NE(got, nullptr);
    // Both pictures become 32-bit pixels without alpha, which lets the loop read each as one
    // uint32_t and compare three channels at shifts 0, 8 and 16. Rows are found by pitch, which
    // may exceed the width.
    SDL_Surface* a = SDL_ConvertSurfaceFormat(want, SDL_PIXELFORMAT_RGB888, 0);
    SDL_Surface* b = SDL_ConvertSurfaceFormat(got, SDL_PIXELFORMAT_RGB888, 0);
    ASSERT_EQ(a->w, b->w);
    ASSERT_EQ(a->h, b->h);
    int off = 0;
    const int area = a->w * a->h;
    for (int y = 0; y < a->h; ++y) {
        auto* ra = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(a->pixels) + y * a->pitch);
        auto* rb = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(b->pixels) + y * b->pitch);
        for (int x = 0; x < a->w; ++x) {
            for (int sh : {0, 8, 16}) {
                int d = std::abs(static_cast<int>((ra[x] >> sh) & 255) - static_cast<int>((rb[x] >> sh) & 255));
                // A channel may differ by up to 24. The break counts a pixel once, however many of
                // its channels are off.
                if (d > 24) {
                    ++off;
                    break;
                }
            }
        }
    }
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    SDL_FreeSurface(want);
    SDL_FreeSurface(got);
    // Anti-aliased edges may differ a little between font library builds.
    EXPECT_LT(off, area / 2000) << "pixels off: " << off << "; see " << actual;
}

void MakeScreenshotCamera(engine::Color background) {
    engine::GameObject* cam = engine::CreateGameObject("Main Camera");
    // BackdropScreenshotTest gets this camera back through Camera::main() to change its view.
    cam->tag = "MainCamera";
    auto* c = cam->AddComponent<engine::Camera>();
    c->orthographicSize = 3;
    c->backgroundColor = background;
}

engine::Canvas* MakeScreenshotCanvas() {
    engine::GameObject* go = engine::CreateGameObject("Canvas");
    go->AddComponent<engine::RectTransform>();
    go->AddComponent<engine::CanvasScaler>()->referenceResolution = {640, 360};
    return go->AddComponent<engine::Canvas>();
}
