// The pictures drawn in an element's colour take it from the one palette of content/ArtMap.tsv.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <string>

#include "engine/render/ArtMap.h"
#include "engine/services/Paths.h"
#include "support/EngineTest.h"

namespace {

class ElementPaletteTest : public EngineTest {};

// The middle pixel of a picture, where the element's colour fills it.
SDL_Color Middle(const std::string& file) {
    SDL_Color c{};
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return c;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    const auto* px = static_cast<const Uint8*>(s->pixels) + (s->h / 2) * s->pitch + (s->w / 2) * 4;
    c = {px[0], px[1], px[2], px[3]};
    SDL_FreeSurface(s);
    return c;
}

// The bullet cards' element strips and borders, in the palette's colour of their element.
TEST_F(ElementPaletteTest, TheCardsElementStripsAreThePalettesColours) {
    engine::Paths::SetContentRoot(CHAMBERS_SOURCE_DIR "/content");
    struct Case {
        const char* palette;
        const char* strip;   // OfferCard/<strip>.png
        const char* border;  // UI/border_<border>.png
    };
    const Case cases[] = {{"Fire", "Fire", "fire"},      {"Ice", "Ice", "ice"},       {"Thunder", "Thunder", "thunder"},
                          {"Wood", "Wood", "wood"},      {"Physical", "Wind", "wind"}, {"Dark", "Dark", "dark"},
                          {"Light", "Light", "light"},   {"Mud", "Mud", "mud"}};
    const std::string art = CHAMBERS_SOURCE_DIR "/content/Art/";
    for (const Case& c : cases) {
        engine::Color want;
        ASSERT_TRUE(engine::ArtPaletteColour(c.palette, &want)) << c.palette;
        for (const std::string& file : {art + "OfferCard/" + c.strip + ".png", art + "UI/border_" + c.border + ".png"}) {
            const SDL_Color got = Middle(file);
            EXPECT_NEAR(got.r, want.r * 255, 2) << file;
            EXPECT_NEAR(got.g, want.g * 255, 2) << file;
            EXPECT_NEAR(got.b, want.b * 255, 2) << file;
        }
    }
}

}  // namespace
