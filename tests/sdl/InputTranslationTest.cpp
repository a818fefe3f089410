/*
 * Checks how SDL input becomes engine input: first the key and button tables on their own, then
 * whole events fed through SdlInput and read from Input after a frame has run.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "../../engine/src/sdl/SdlInput.h"
#include "engine/render/Camera.h"
#include "support/EngineTest.h"

using namespace engine;

class InputTranslationTest : public EngineTest {};

TEST_F(InputTranslationTest, KeysAndButtons) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode key;
    };
    for (Case c : {Case{SDLK_a, KeyCode::A}, Case{SDLK_z, KeyCode::Z}, Case{SDLK_0, KeyCode::Alpha0},
                   Case{SDLK_4, KeyCode::Alpha4}, Case{SDLK_KP_0, KeyCode::Keypad0}, Case{SDLK_KP_3, KeyCode::Keypad3},
                   Case{SDLK_F10, KeyCode::F10}, Case{SDLK_SPACE, KeyCode::Space}, Case{SDLK_ESCAPE, KeyCode::Escape},
                   Case{SDLK_LCTRL, KeyCode::LeftControl}, Case{SDLK_KP_ENTER, KeyCode::Return}}) {
        auto k = sdl::SdlInput::TranslateKey(c.sdl);
        ASSERT_TRUE(k) << c.sdl;
        EXPECT_EQ(*k, c.key) << c.sdl;
    }
    // A key or button without an engine counterpart gives an empty result, not a default code.
    EXPECT_FALSE(sdl::SdlInput::TranslateKey(SDLK_CAPSLOCK));
    EXPECT_EQ(sdl::SdlInput::TranslateButton(SDL_BUTTON_LEFT), 0);
    // SDL numbers the right button 3; the engine counts left as 0 and right as 1.
    EXPECT_EQ(sdl::SdlInput::TranslateButton(SDL_BUTTON_RIGHT), 1);
    EXPECT_FALSE(sdl::SdlInput::TranslateButton(SDL_BUTTON_X1));
}

TEST_F(InputTranslationTest, EventsReachTheInputStateNextFrame) {
    Screen::SetResolution(1280, 720, false);
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_SPACE;
    sdl::SdlInput::Feed(e, 640, 360);
    // SDL_Event is a union, so it is cleared before the mouse fields are written over the key's.
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 160;
    e.button.y = 90;  // a window half the model's size, origin top-left
    sdl::SdlInput::Feed(e, 640, 360);
    app().RunFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The scale is 1280 / 640 = 2: x is 160 * 2 = 320, and y is 90 * 2 = 180 from the top, which
    // is 720 - 180 = 540 from the bottom.
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 320);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 540);
    app().RunFrames(1);
    // No key-up was fed, so the key is still held, but its down edge lasted one frame only.
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
}
