#pragma once
#include <array>
#include <string>

#include "engine/core/App.h"
#include "engine/core/Math.h"

namespace engine {

enum class KeyCode {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Space, Escape, Return, Tab, Backspace, Delete,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftControl, RightControl, LeftShift, RightShift, LeftAlt, RightAlt,
    Mouse0, Mouse1, Mouse2,
    Count  // not a key: the number of codes
};

// Key and mouse state as it stood at the start of this frame. The backend and tests feed changes
// at any time; they show from the next frame on, and a press is "down" for exactly that one frame.
struct Input {
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetMouseButton(int button);  // 0 left, 1 right, 2 middle
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();  // screen pixels, origin bottom-left
    static Vector2 mouseScrollDelta();
    static const std::string& inputString();  // text typed since the last frame
    static bool anyKeyDown();

    // Feeding side.
    static void SetKey(KeyCode key, bool down);
    static void SetMouseButton(int button, bool down);
    static void SetMousePosition(Vector2 screen);
    static void AddScroll(Vector2 delta);
    static void AddText(const std::string& text);
};

// Latches what was fed into the state the frame reads; runs first in the input phase.
class InputSystem final : public System {
public:
    static constexpr int kKeys = static_cast<int>(KeyCode::Count);
    void Input() override;

    struct State {
        std::array<bool, kKeys> held{}, down{}, up{};
        Vector2 mouse{}, scroll{};
        std::string text;
        bool anyDown = false;
    };
    State frame;  // what this frame reads

    // Fed since the last latch.
    std::array<bool, kKeys> raw{};
    std::array<bool, kKeys> pressed{};  // went down since the last latch (a tap may be up again)
    Vector2 rawMouse{}, rawScroll{};
    std::string rawText;
};

}  // namespace engine
