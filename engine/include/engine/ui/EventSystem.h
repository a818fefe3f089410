#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Graphic;

// The pointer as one frame sees it: screen pixels, origin bottom-left.
struct PointerState {
    Vector2 position;
    bool present = true;  // false when there is no pointer (outside the window)
    bool down[3] = {false, false, false};  // went down this frame, per button
    bool up[3] = {false, false, false};    // went up this frame
    Vector2 scrollDelta;
};

// Keys for the focused input field.
struct UIInput {
    PointerState pointer;
    std::string inputString;  // typed text; '\b' deletes back, '\n' / '\r' submits
    bool left = false, right = false, home = false, end = false, del = false;
};

// A hit under the pointer.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;      // set for UI hits
    Component* worldHit = nullptr;   // set for world hits (a collider)
};

// Routes the pointer once a frame, after time advances, to the top-most target: UI first (screen
// canvases by sorting order, then world canvases, later siblings on top), then world objects through
// the world raycast hook. Canvas groups with blocksRaycasts off hide their subtree from the pointer.
class EventSystem : public System {
public:
    using InputProvider = std::function<UIInput()>;
    using WorldRaycaster = std::function<Component*(Vector2 worldPoint)>;

    static EventSystem& current();

    // Where each frame's input comes from; by default the state given to SetInput.
    void SetInputProvider(InputProvider p) { provider_ = std::move(p); }
    // Input for the next frame only (button edges and typed text are used once).
    void SetInput(const UIInput& in) { queued_ = in; hasQueued_ = true; }
    void SetPointer(const PointerState& p) { UIInput in; in.pointer = p; SetInput(in); }
    // The collider at a world point, or null. By default the collider under the point whose sprite
    // is drawn on top; the game may install its own test.
    void SetWorldRaycaster(WorldRaycaster r) { worldRaycaster_ = std::move(r); }
    // Turns all pointer handling off (a cut scene, a loading screen).
    bool enabled = true;

    void RoutePointer() override;
    // Handles one frame's input at once (tests, tools).
    void Process(const UIInput& in);

    // The top-most hit at a screen point; gameObject is null when nothing is there.
    RaycastResult Raycast(Vector2 screenPoint) const;
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    bool IsPointerOverGameObject() const { return static_cast<bool>(hovered_); }
    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* go);
    const PointerEventData& pointerData() const { return data_; }
    // The button went up in the input of the current frame, wherever the pointer was.
    bool ReleasedThisFrame(int button) const;
    void OnObjectDestroyed(Object*) override {}

    // The nearest object from go upwards with an enabled component that handles e.
    static GameObject* FindHandler(GameObject* go, PointerEvents e);

private:
    void Dispatch(GameObject* target, PointerEvents e);
    void UpdateHover(GameObject* hit);
    InputProvider provider_;
    WorldRaycaster worldRaycaster_;
    UIInput queued_;
    bool hasQueued_ = false;
    Vector2 lastPosition_;
    bool lastPresent_ = false;
    Ref<GameObject> hovered_;
    std::vector<Ref<GameObject>> hoverChain_;  // the hit and its ancestors that got Enter
    Ref<GameObject> pressed_[3];
    Ref<GameObject> pressClick_[3];
    Ref<GameObject> selected_;
    PointerEventData data_;
    float lastClickTime_ = -10;
    Ref<GameObject> lastClickTarget_;
    int64_t releasedFrame_[3] = {-1, -1, -1};
};

}  // namespace engine
