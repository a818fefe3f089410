/*
 * Turns input events into a picture that holds still for a whole frame. The setters write to raw
 * state as events arrive, InputSystem::Input() folds that into the frame, and the getters read
 * only the frame. Mouse buttons share the key table, so they get the same held, down and up
 * handling.
 */
#include "engine/input/Input.h"

namespace engine {

ENGINE_REGISTER_SYSTEM(InputSystem, -1000);

namespace {
InputSystem& Sys() { return *App::Instance().Get<InputSystem>(); }
// Gives -1 for 0 and for codes outside the table; callers must test for it before indexing.
int Index(KeyCode k) {
    int i = static_cast<int>(k);
    return i > 0 && i < InputSystem::kKeys ? i : -1;
}
int MouseIndex(int button) {
    return button >= 0 && button <= 2 ? static_cast<int>(KeyCode::Mouse0) + button : -1;
}
}  // namespace

void InputSystem::Input() {
    State next;
    next.anyDown = false;
    for (int i = 1; i < kKeys; ++i) {
        // A tap that went down and up between two frames still shows for one frame.
        next.held[i] = raw[i] || pressed[i];
        // Edges come from comparing with the previous frame, which is why next is built aside and
        // replaces it last. A quick tap is held and down in one frame, then up in the next.
        next.down[i] = next.held[i] && !frame.held[i];
        next.up[i] = !next.held[i] && frame.held[i];
        next.anyDown = next.anyDown || next.down[i];
    }
    pressed.fill(false);
    next.mouse = rawMouse;
    next.scroll = rawScroll;
    next.text = std::move(rawText);
    // Scroll and text are amounts gathered since the last frame and start again from nothing; the
    // mouse position is a state and stays.
    rawScroll = {};
    rawText.clear();
    frame = std::move(next);
}

bool Input::GetKey(KeyCode key) {
    int i = Index(key);
    return i >= 0 && Sys().frame.held[i];
}
bool Input::GetKeyDown(KeyCode key) {
    int i = Index(key);
    return i >= 0 && Sys().frame.down[i];
}
bool Input::GetKeyUp(KeyCode key) {
    int i = Index(key);
    return i >= 0 && Sys().frame.up[i];
}
bool Input::GetMouseButton(int b) {
    int i = MouseIndex(b);
    return i >= 0 && Sys().frame.held[i];
}
bool Input::GetMouseButtonDown(int b) {
    int i = MouseIndex(b);
    return i >= 0 && Sys().frame.down[i];
}
bool Input::GetMouseButtonUp(int b) {
    int i = MouseIndex(b);
    return i >= 0 && Sys().frame.up[i];
}
Vector3 Input::mousePosition() { return Sys().frame.mouse; }
Vector2 Input::mouseScrollDelta() { return Sys().frame.scroll; }
// The reference is to the frame's own text, whose contents change at the next Input() run.
const std::string& Input::inputString() { return Sys().frame.text; }
bool Input::anyKeyDown() { return Sys().frame.anyDown; }

void Input::SetKey(KeyCode key, bool down) {
    int i = Index(key);
    if (i < 0) return;
    InputSystem& s = Sys();
    s.raw[i] = down;
    // A release does not clear this mark, so the tap survives until Input() has seen it.
    if (down) s.pressed[i] = true;
}
void Input::SetMouseButton(int b, bool down) {
    if (int i = MouseIndex(b); i >= 0) SetKey(static_cast<KeyCode>(i), down);
}
void Input::SetMousePosition(Vector2 p) { Sys().rawMouse = p; }
void Input::AddScroll(Vector2 d) { Sys().rawScroll += d; }
void Input::AddText(const std::string& t) { Sys().rawText += t; }

}  // namespace engine
