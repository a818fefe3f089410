#pragma once
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

// What a pointer handler learns about the pointer. Screen positions are pixels, origin bottom-left.
struct PointerEventData {
    Vector2 position;
    Vector2 delta;           // movement since the last frame
    Vector2 pressPosition;   // where the button went down
    Vector2 worldPosition;   // the pointer through the main camera (world objects, world canvases)
    Vector2 scrollDelta;
    PointerButton button = PointerButton::Left;
    Ref<GameObject> pointerEnter;      // the object under the pointer (the raycast hit)
    Ref<GameObject> pointerPress;      // the object that took the press
    Ref<GameObject> rawPointerPress;   // the raycast hit at the press
    Ref<GameObject> pointerCurrentRaycast;
    int clickCount = 0;
    float clickTime = 0;
    bool eligibleForClick = false;
    bool used = false;  // a handler may mark the event as consumed
    void Use() { used = true; }
};

}  // namespace engine
