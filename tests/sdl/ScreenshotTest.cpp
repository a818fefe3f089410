/*
 * Builds small scenes by hand from sprites, UI images and texts, and checks what the renderer
 * draws. The fixture opens the backend and the camera for each test. Two tests compare the whole
 * frame with a golden picture through Compare, and the other two read single pixels, where an
 * exact colour at a known place is enough.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>

#include "engine/render/Camera.h"
#include "engine/render/Placeholder.h"
#include "engine/render/Renderer.h"
#include "engine/sdl/Backend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdl/GoldenPicture.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {
class ScreenshotTest : public EngineTest {
protected:
    sdl::Backend backend;
    void SetUp() override {
        EngineTest::SetUp();
        std::string err;
        ASSERT_TRUE(backend.OpenOffscreen(640, 360, &err)) << err;
        // This colour is 0x141828 in hex, the background value that the pixel test expects in the
        // corner.
        MakeScreenshotCamera(Color::FromBytes(20, 24, 40));
    }
    // The text is centred in a box of 600 x 60, so pos gives the middle of the text and not its
    // left edge.
    Text* MakeText(Canvas* canvas, const std::string& s, Vector2 pos, int size) {
        GameObject* go = CreateGameObject("Text", canvas->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->setSizeDelta({600, 60});
        rt->setAnchoredPosition(pos);
        auto* t = go->AddComponent<Text>();
        t->text = s;
        t->fontSize = size;
        t->alignment = TextAnchor::MiddleCenter;
        return t;
    }
    // Renders and compares with the committed picture; CHAMBERS_UPDATE_GOLDEN=1 writes it instead.
    void Compare(const std::string& name) {
        app().RunFrames(2);
        backend.DrawFrame();
        backend.Present();
        CompareWithGolden(backend, name, TempDir());
    }
};
}  // namespace

TEST_F(ScreenshotTest, SpritesPlaceholdersAndUi) {
    // At 60 pixels per world unit, the positions -3, 0 and 3 put the sprites around x = 140, 320
    // and 500 of the 640 pixels.
    for (auto [name, x, color] : {std::tuple{"Life/Player/Mage", -3.f, Color::FromBytes(120, 90, 210)},
                                  std::tuple{"Life/Enemy/GreenSlime", 0.f, Color::FromBytes(70, 180, 90)},
                                  std::tuple{"Life/Enemy/FireBat", 3.f, Color::FromBytes(210, 85, 60)}}) {
        GameObject* go = CreateGameObject(name);
        go->transform()->setPosition({x, 0, 0});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = name;
        sr->color = color;
    }
    Canvas* canvas = MakeScreenshotCanvas();
    GameObject* bar = CreateGameObject("Bar", canvas->transform());
    auto* rt = bar->AddComponent<RectTransform>();
    rt->setSizeDelta({300, 24});
    rt->setAnchoredPosition({0, -140});
    auto* img = bar->AddComponent<Image>();
    img->color = Color::FromBytes(220, 60, 60);
    img->type = Image::Type::Filled;
    // Half of the 300 wide bar is filled, 150 units, which agrees with the 50 / 100 in the text
    // above it.
    img->fillAmount = 0.5f;
    MakeText(canvas, "<b>HP</b> <color=#ffd060>50</color> / 100", {0, 130}, 24);
    Compare("sprites_ui");
}

TEST_F(ScreenshotTest, ChineseText) {
    Canvas* canvas = MakeScreenshotCanvas();
    // The same sentence in Simplified and Traditional characters, so glyphs of both scripts are in
    // one picture.
    MakeText(canvas, "简体中文：开始新的冒险", {0, 40}, 28);
    MakeText(canvas, "繁體中文：開始新的冒險", {0, -40}, 28);
    Compare("chinese_text");
}

TEST_F(ScreenshotTest, PixelsLandWhereTheModelSaysAndPlaceholdersAreStable) {
    GameObject* go = CreateGameObject("s");
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = "Test/Square";
    sr->color = Color{1, 0, 0, 1};
    app().RunFrames(1);
    backend.DrawFrame();
    // The mask keeps only the red channel, so green or blue drawn over the centre would not fail
    // the check.
    EXPECT_EQ(backend.PixelAt(320, 180) & 0xFF0000, 0xFF0000u) << "the sprite is centred";
    EXPECT_EQ(backend.PixelAt(5, 5), 0x141828u) << "the background";
    // The two cases show both label rules: the capitals of the last path part (FireBullet gives
    // FB), or the first three letters when there are no capitals.
    EXPECT_EQ(engine::PlaceholderLabel("Item/Bullet/FireBullet"), "FB");
    EXPECT_EQ(engine::PlaceholderLabel("slime"), "sli");
}

TEST_F(ScreenshotTest, ArtIsDrawnAndANegativeScaleMirrorsIt) {
    // 200 x 100 pixels of art: the left half red, the right half blue (2 x 1 world units).
    auto dir = TempDir() / "content" / "Art" / "Test";
    // The sprite name Test/Half used below is this file's path under Art without its extension.
    std::filesystem::create_directories(dir);
    SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect left{0, 0, 100, 100}, right{100, 0, 100, 100};
    SDL_FillRect(art, &left, SDL_MapRGBA(art->format, 255, 0, 0, 255));
    SDL_FillRect(art, &right, SDL_MapRGBA(art->format, 0, 0, 255, 255));
    ASSERT_EQ(IMG_SavePNG(art, (dir / "Half.png").c_str()), 0);
    SDL_FreeSurface(art);
    // The pixel read at x = 290 lies in the left half of the sprite, 260 to 320. It is red at
    // scale 1 and blue at scale -1, when the right half of the art is turned to the left.
    struct Case {
        float scaleX;
        uint32_t leftPixel;
    };
    for (Case c : {Case{1, 0xFF0000u}, Case{-1, 0x0000FFu}}) {
        GameObject* go = CreateGameObject("s");
        go->transform()->setLocalScale({c.scaleX, 1, 1});
        go->AddComponent<SpriteRenderer>()->sprite = "Test/Half";
        app().RunFrames(1);
        backend.DrawFrame();
        // The camera shows 6 units over 360 pixels: the sprite spans x 260..380.
        EXPECT_EQ(backend.PixelAt(290, 180), c.leftPixel) << c.scaleX;
        // Removed at once, so that the first sprite is not still drawn at the same place in the
        // second pass.
        DestroyImmediate(go);
    }
}
