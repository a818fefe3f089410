/*
 * Feed writes each SDL event into the engine's Input state, translating key codes, button numbers
 * and window coordinates on the way. The provider set by InstallPointerProvider later reads that
 * same state back out for the UI, so events should be fed before the UI asks for its input. Keys
 * and buttons without a translation are ignored.
 */
#include "SdlInput.h"

#include "engine/render/Camera.h"
#include "engine/services/Files.h"
#include "engine/services/Paths.h"
#include "engine/ui/EventSystem.h"

namespace engine::sdl::SdlInput {

// Ranges are mapped by offset, so the matching KeyCode values must stay consecutive and in SDL's
// order: SDLK_c is SDLK_a + 2 and becomes KeyCode::A + 2. The codes are SDL keycodes, which follow
// the keyboard layout and not the physical position.
std::optional<KeyCode> TranslateKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (k - SDLK_KP_1));
    switch (k) {
        // SDL places keypad 0 after keypad 9, so it cannot join the range above.
        case SDLK_KP_0: return KeyCode::Keypad0;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        default: return std::nullopt;
    }
}

std::optional<int> TranslateButton(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return std::nullopt;
    }
}

// Scales window pixels to the model screen and flips y. With a 960x540 window and a 1920x1080
// model, (100, 40) becomes (200, (540 - 40) * 2) = (200, 1000). A window side of zero uses scale 1
// and avoids the division.
static Vector2 ToScreen(int x, int y, int w, int h) {
    float sx = w > 0 ? static_cast<float>(Screen::width()) / w : 1;
    float sy = h > 0 ? static_cast<float>(Screen::height()) / h : 1;
    return {x * sx, (h - y) * sy};
}

void Feed(const SDL_Event& e, int w, int h) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = e.type == SDL_KEYDOWN;
            if (auto k = TranslateKey(e.key.keysym.sym)) Input::SetKey(*k, down);
            // Editing keys reach input fields as typed characters.
            if (down && e.key.keysym.sym == SDLK_BACKSPACE) Input::AddText("\b");
            // SDL_TEXTINPUT does not carry Return or Backspace, so both are added by hand, once
            // for each key-down event.
            if (down && (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)) Input::AddText("\n");
            break;
        }
        case SDL_TEXTINPUT: Input::AddText(e.text.text); break;
        case SDL_MOUSEMOTION: Input::SetMousePosition(ToScreen(e.motion.x, e.motion.y, w, h)); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // The position is set before the button, so a click counts where it happened even if
            // no motion event came first.
            Input::SetMousePosition(ToScreen(e.button.x, e.button.y, w, h));
            if (auto b = TranslateButton(e.button.button)) Input::SetMouseButton(*b, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEWHEEL: Input::AddScroll({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)}); break;
        default: break;
    }
}

// SDL sends SDL_TEXTINPUT only while text input is on, and Feed takes typed characters from those
// events.
void StartTextInput() { SDL_StartTextInput(); }

void InstallPointerProvider() {
    // The provider goes to the event system that is current at this call. It captures nothing and
    // reads Input afresh each time it runs.
    EventSystem::current().SetInputProvider([] {
        UIInput in;
        Vector3 m = Input::mousePosition();
        in.pointer.position = {m.x, m.y};
        // These indices are the numbers TranslateButton gives: 0 left, 1 right, 2 middle.
        for (int b = 0; b < 3; ++b) {
            in.pointer.down[b] = Input::GetMouseButtonDown(b);
            in.pointer.up[b] = Input::GetMouseButtonUp(b);
        }
        in.pointer.scrollDelta = Input::mouseScrollDelta();
        in.inputString = Input::inputString();
        in.left = Input::GetKeyDown(KeyCode::LeftArrow);
        in.right = Input::GetKeyDown(KeyCode::RightArrow);
        in.del = Input::GetKeyDown(KeyCode::Delete);
        return in;
    });
}

// The path comes back even if the folder could not be created, so saving into it can still fail.
std::filesystem::path ScreenshotFolder() {
    auto dir = Paths::SaveFolder() / "Screenshots";
    Files::CreateDirectories(dir);
    return dir;
}

}  // namespace engine::sdl::SdlInput
