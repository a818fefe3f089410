/*
 * Turns a frame of pointer input into calls on components: hover, press, release, click, move and
 * scroll, plus selection and the focused input field. RoutePointer chooses the input and hands it
 * to Process, which brings the layout up to date before it casts, so hits match this frame's
 * placement. Raycast gives the topmost hit, FindHandler climbs from it to the nearest object that
 * handles an event, and Dispatch calls that object's components with the shared data_. Handlers
 * can change the scene, so objects remembered across calls are held in Refs and fetched again.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <tuple>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "render/LiveList.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_SYSTEM(EventSystem, 50);

namespace {
// The longest gap between two clicks on one target, in unscaled time, that still raises the click
// count.
constexpr float kDoubleClickSeconds = 0.3f;

// Every filter from the object up (masks, guide holes) must accept the point.
bool FiltersAccept(GameObject* go, Vector2 screen, Vector2 world) {
    // One refusal anywhere up to the scene root rejects the point; without filters it is accepted.
    for (Transform* t = go->transform(); t; t = t->parent())
        for (auto& c : t->gameObject()->components())
            if (auto* f = dynamic_cast<ICanvasRaycastFilter*>(c.get()); f && c->enabled() && c->IsAlive())
                if (!f->IsRaycastLocationValid(screen, world)) return false;
    return true;
}

// The collider under a world point whose sprite is drawn on top, as the player sees it (enemies
// overlap on the lane); colliders without a sprite lie below those with one, the first made first.
Component* TopWorldCollider(Vector2 world) {
    Collider2D* best = nullptr;
    const Renderer* bestSprite = nullptr;
    for (Collider2D* c : Physics2D::OverlapPointAll(world)) {
        GameObject* go = c->gameObject();
        const Renderer* sprite = go->GetComponent<SpriteRenderer>();
        if (!sprite) sprite = go->GetComponentInChildren<SpriteRenderer>();
        // A collider without a sprite is taken only as the first candidate, and any later one with
        // a sprite replaces it. Between two sprites, the one drawn later wins.
        if (!best || (sprite && (!bestSprite || Renderer::DrawsBefore(bestSprite, sprite)))) {
            best = c;
            bestSprite = sprite;
        }
    }
    return best;
}

// Keeps an exception inside one handler, so the remaining components and the rest of the pointer
// pass still run.
template <class F>
void Guarded(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(std::string("pointer ") + what + ": " + e.what());
    } catch (...) {
        Log::Exception(std::string("pointer ") + what + ": unknown exception");
    }
}
}  // namespace

EventSystem& EventSystem::current() {
    auto* es = App::Instance().Get<EventSystem>();
    if (!es) std::abort();  // registered above, so every App has one
    return *es;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) const {
    struct Hit {
        // Draw order as a tuple: screen or world, layer, order, creation index, then the place in
        // the canvas's walk. It must match the key in Canvas::AllInDrawOrder, or clicks would land
        // on something other than what is seen on top.
        std::tuple<int, int, int, uint64_t, size_t> key;
        RaycastResult r;
    };
    std::vector<Hit> hits;
    Camera* cam = Camera::main();
    for (Canvas* c : Canvas::Active()) {
        // Nested canvases that do not sort on their own are covered by the walk of their sorting
        // canvas.
        if (c->sortingCanvas() != c) continue;
        bool screenSpace = c->isScreenSpace();
        if (!screenSpace && !cam) continue;
        // Screen canvases are laid out in pixels, so the screen point serves as it is; world
        // canvases need the camera to convert it.
        Vector2 world = screenSpace ? screen : Vector2(cam->ScreenToWorldPoint({screen.x, screen.y, 0}));
        auto graphics = c->GraphicsInDrawOrder();
        for (size_t i = 0; i < graphics.size(); ++i) {
            Graphic* g = graphics[i].graphic;
            if (!g->raycastTarget || !g->HitTest(world)) continue;
            GameObject* go = g->gameObject();
            if (!CanvasGroup::BlocksRaycastsFor(go) || !FiltersAccept(go, screen, world)) continue;
            int layer = screenSpace ? 0 : SortingLayers::IndexOf(c->sortingLayerName);
            hits.push_back({{screenSpace ? 1 : 0, layer, c->sortingOrder, c->creationIndex(), i}, {go, g, nullptr}});
        }
    }
    // Descending, the reverse of drawing, so the topmost graphic comes first.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.key > b.key; });
    std::vector<RaycastResult> out;
    for (auto& h : hits) out.push_back(h.r);
    // Added after the sort, so a world object comes behind every graphic that was hit, and at most
    // one is reported.
    if (worldRaycaster_ && cam) {
        Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
        if (Component* hit = worldRaycaster_({w.x, w.y}); hit && hit->IsAlive() && hit->gameObject()) {
            GameObject* go = hit->gameObject();
            if (go->activeInHierarchy() && CanvasGroup::BlocksRaycastsFor(go)) out.push_back({go, nullptr, hit});
        }
    }
    return out;
}

RaycastResult EventSystem::Raycast(Vector2 screen) const {
    auto all = RaycastAll(screen);
    return all.empty() ? RaycastResult{} : all.front();
}

// Lets a press on a label inside a button reach the button: the label has no handler, so the
// search goes on to its parent. Null gives null.
GameObject* EventSystem::FindHandler(GameObject* go, PointerEvents e) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        for (auto& c : t->gameObject()->components())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->isActiveAndEnabled() && Has(h->HandledPointerEvents(), e))
                return t->gameObject();
    return nullptr;
}

void EventSystem::Dispatch(GameObject* target, PointerEvents e) {
    if (!target || !target->IsAlive()) return;
    // A copy of the list, since a handler may add components to this object while the loop runs.
    // Whether a component is alive and enabled is tested just before its call, because an earlier
    // handler may have changed that.
    std::vector<Component*> comps;
    for (auto& c : target->components()) comps.push_back(c.get());
    for (Component* c : comps) {
        auto* h = dynamic_cast<PointerHandler*>(c);
        if (!h || !c->IsAlive() || !c->isActiveAndEnabled() || !Has(h->HandledPointerEvents(), e)) continue;
        // Cleared per component, so a handler does not see the mark left by the one before.
        data_.used = false;
        Guarded("event", [&] {
            switch (e) {
                case PointerEvents::Enter: c->OnPointerEnter(data_); break;
                case PointerEvents::Exit: c->OnPointerExit(data_); break;
                case PointerEvents::Down: c->OnPointerDown(data_); break;
                case PointerEvents::Up: c->OnPointerUp(data_); break;
                case PointerEvents::Click: c->OnPointerClick(data_); break;
                case PointerEvents::Move: c->OnPointerMove(data_); break;
                case PointerEvents::Scroll:
                    if (auto* s = dynamic_cast<IScrollHandler*>(c)) s->OnScroll(data_);
                    break;
                default: break;
            }
        });
    }
}

// Exit for every object the pointer left (deepest first), then Enter for every object it entered.
void EventSystem::UpdateHover(GameObject* hit) {
    // The hit object and all its parents count as hovered. Moving between two children of one
    // panel sends Exit to the first and Enter to the second, and nothing to the panel.
    std::vector<GameObject*> chain;
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent()) chain.push_back(t->gameObject());
    auto inChain = [&](GameObject* g) { return std::find(chain.begin(), chain.end(), g) != chain.end(); };
    std::vector<Ref<GameObject>> old = std::move(hoverChain_);
    hoverChain_.clear();
    // Set before any handler runs, so handlers already see the new hover target.
    hovered_ = hit;
    data_.pointerEnter = hit;
    for (auto& r : old)
        if (GameObject* g = r.get(); g && !inChain(g)) Dispatch(g, PointerEvents::Exit);
    for (GameObject* g : chain) {
        bool was = std::any_of(old.begin(), old.end(), [&](const Ref<GameObject>& r) { return r.get() == g; });
        if (!was) Dispatch(g, PointerEvents::Enter);
    }
    for (GameObject* g : chain) hoverChain_.push_back(g);
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (selected_.get() == go) return;
    GameObject* old = selected_.get();
    // Changed before the old field is deactivated, so code run by that step sees the new
    // selection. If that code selects something else, the check further down skips activating this
    // one.
    selected_ = go;
    if (old)
        if (auto* f = old->GetComponent<InputField>(); f && f->isFocused()) f->DeactivateInputField();
    if (go && selected_.get() == go)
        if (auto* f = go->GetComponent<InputField>(); f && f->isActiveAndEnabled()) f->ActivateInputField();
}

void EventSystem::RoutePointer() {
    if (!enabled) return;
    // World objects answer the pointer through their colliders unless the game installs its own test.
    if (!worldRaycaster_)
        worldRaycaster_ = &TopWorldCollider;
    UIInput in;
    bool fresh = true;
    // A provider takes precedence, and queued input then stays queued. Queued input serves a
    // single frame, so its button changes are not repeated.
    if (provider_) {
        in = provider_();
    } else if (hasQueued_) {
        in = queued_;
        hasQueued_ = false;
    } else {
        // No new input: the pointer stays where it was, and no button changes.
        in.pointer.position = lastPosition_;
        in.pointer.present = lastPresent_;
        fresh = false;
    }
    // Without a pointer, and with nothing it still hovers or holds, a frame without input has
    // nothing to route. A pointer that stays on screen is routed every frame: things move under it.
    if (!fresh && !in.pointer.present && hoverChain_.empty() && !hovered_) {
        // Canvases still follow the screen size on frames with nothing to route.
        Canvas::UpdateAll();
        RectTransform::SyncDirty();
        return;
    }
    Process(in);
}

void EventSystem::Process(const UIInput& in) {
    // Canvases first, then the rects that depend on them, and both before the raycast.
    Canvas::UpdateAll();
    RectTransform::SyncDirty();
    const PointerState& p = in.pointer;
    data_.position = p.position;
    // Zero on the frame the pointer appears, so it does not seem to jump from its last known
    // place. Must be computed before lastPosition_ is overwritten.
    data_.delta = lastPresent_ && p.present ? p.position - lastPosition_ : Vector2{};
    data_.scrollDelta = p.scrollDelta;
    if (Camera* cam = Camera::main()) data_.worldPosition = cam->ScreenToWorldPoint({p.position.x, p.position.y, 0});
    lastPosition_ = p.position;
    lastPresent_ = p.present;

    GameObject* hit = p.present ? Raycast(p.position).gameObject : nullptr;
    data_.pointerCurrentRaycast = hit;
    // The second test covers a hovered object that is gone: hit and hovered_ are then both null,
    // yet its parents in the chain still need their Exit.
    if (hit != hovered_.get() || (!hit && !hoverChain_.empty())) UpdateHover(hit);
    if (hit && data_.delta != Vector2{}) Dispatch(FindHandler(hit, PointerEvents::Move), PointerEvents::Move);

    // Down is handled before up for each button, so a press and release within one frame still
    // make a click.
    for (int b = 0; b < 3; ++b) {
        data_.button = static_cast<PointerButton>(b);
        if (p.down[b]) {
            data_.pressPosition = p.position;
            data_.rawPointerPress = hit;
            GameObject* press = FindHandler(hit, PointerEvents::Down);
            GameObject* click = FindHandler(hit, PointerEvents::Click);
            // Down and Click may have different handlers, such as a child that takes the press and
            // a parent that takes the click, so both are remembered.
            pressed_[b] = press;
            pressClick_[b] = click;
            data_.pointerPress = press ? press : click;
            data_.eligibleForClick = click != nullptr;
            Dispatch(press, PointerEvents::Down);
            // Only button 0 moves the selection; pressing where there is no active Selectable
            // clears it.
            if (b == 0) {
                Selectable* sel = hit ? hit->GetComponentInParent<Selectable>() : nullptr;
                SetSelectedGameObject(sel && sel->isActiveAndEnabled() ? sel->gameObject() : nullptr);
            }
        }
        if (p.up[b]) {
            // Recorded before the handlers run, so ReleasedThisFrame is already true inside them.
            releasedFrame_[b] = Time::frameCount();
            // Goes to the object that took the press, even if the pointer has since left it.
            Dispatch(pressed_[b].get(), PointerEvents::Up);
            GameObject* click = FindHandler(hit, PointerEvents::Click);
            // A click needs the press and the release on the same target.
            if (click && click == pressClick_[b].get()) {
                float now = Time::unscaledTime();
                bool again = lastClickTarget_.get() == click && now - lastClickTime_ <= kDoubleClickSeconds;
                // Clicks on one target at 1.0, 1.2 and 1.6 seconds count 1, 2, 1, since the last
                // gap of 0.4 is over the limit.
                data_.clickCount = again ? data_.clickCount + 1 : 1;
                data_.clickTime = now;
                lastClickTime_ = now;
                lastClickTarget_ = click;
                Dispatch(click, PointerEvents::Click);
            }
            // Forgotten after the click, so a later release without a press cannot click again.
            pressed_[b].reset();
            pressClick_[b].reset();
            data_.pointerPress.reset();
            data_.eligibleForClick = false;
        }
    }
    data_.button = PointerButton::Left;

    if (hit && p.scrollDelta != Vector2{}) Dispatch(FindHandler(hit, PointerEvents::Scroll), PointerEvents::Scroll);

    // Read again here because the handlers above may have changed the selection. A field focused
    // by this frame's press also gets this frame's input.
    if (GameObject* sel = selected_.get())
        if (auto* f = sel->GetComponent<InputField>(); f && f->isFocused()) f->ProcessInput(in);
}

bool EventSystem::ReleasedThisFrame(int button) const {
    // Comparing frame numbers needs no reset; the range test comes first to guard the array, and
    // other buttons give false.
    return button >= 0 && button < 3 && releasedFrame_[button] == Time::frameCount();
}

}  // namespace engine
