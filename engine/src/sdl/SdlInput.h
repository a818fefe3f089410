#pragma once
#include <SDL2/SDL.h>

#include <filesystem>
#include <optional>

#include "engine/input/Input.h"

namespace engine::sdl {

// Turns SDL events into the engine's input state and the UI's pointer input.
namespace SdlInput {
std::optional<KeyCode> TranslateKey(SDL_Keycode key);
// Mouse buttons: SDL's left, right, middle to 0, 1, 2.
std::optional<int> TranslateButton(Uint8 button);
// Feeds one event; windowHeight flips SDL's top-left origin to the engine's bottom-left.
// Window pixels are mapped to the model screen (Screen::width/height) so the two may differ in size.
void Feed(const SDL_Event& e, int windowWidth, int windowHeight);
void StartTextInput();
// Makes the UI event system read the engine's input state each frame.
void InstallPointerProvider();
std::filesystem::path ScreenshotFolder();
}  // namespace SdlInput

}  // namespace engine::sdl
