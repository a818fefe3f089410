/*
 * Fades sprites and UI graphics by tweening their alpha, singly or for a whole object tree, and
 * also clears children and tweens an object's vertical scale. The timed fades all end in Fade,
 * which drives a list of targets with one tween; the tree versions first gather that list with
 * Collect. Null input makes a call do nothing, and its callback is then dropped without being run.
 */
#include "Common/AnimationHelper.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

namespace {

template <class T>
void SetAlpha(T* target, float alpha) {
    // The colour is copied, changed and assigned back whole, so red, green and blue keep their
    // values.
    engine::Color c = target->color;
    c.a = alpha;
    target->color = c;
}

// One tween for the whole list: every update writes the same alpha to each target still alive.
template <class T>
void Fade(const std::vector<T*>& targets, float from, float to, float time, float delay,
          AnimationHelper::Action action, bool realTime = false) {
    // The tween outlives this call, so it holds its own list of refs; a raw pointer could dangle
    // if a target is destroyed during the delay or the fade.
    std::vector<engine::Ref<T>> refs(targets.begin(), targets.end());
    auto tween = engine::Tween::ValueDetached(from, to, time, [refs](float alpha) {
        for (const auto& r : refs)
            if (r) SetAlpha(r.get(), alpha);
    });
    tween.SetDelay(delay).SetUnscaled(realTime);
    // Completion does not look at the targets, so an empty list still gets its callback once the
    // tween completes.
    if (action) tween.OnComplete(std::move(action));
}

// Depth first, parent before children, taking at most one T from each object.
template <class T>
void Collect(engine::GameObject* obj, std::vector<T*>& out) {
    if (auto* own = obj->GetComponent<T>()) out.push_back(own);
    for (engine::Transform* child : obj->transform()->children()) Collect(child->gameObject(), out);
}

// Uses raw pointers without a liveness check, so call it only right after collecting them.
template <class T>
void SetAll(const std::vector<T*>& targets, float alpha) {
    for (T* t : targets) SetAlpha(t, alpha);
}

}  // namespace

// ---- one sprite renderer -----------------------------------------------------------------------------

void AnimationHelper::Hide(engine::SpriteRenderer* renderer) {
    if (renderer) SetAlpha(renderer, 0);
}

void AnimationHelper::Hide(engine::SpriteRenderer* renderer, float time, float delay, float alpha, Action action) {
    // The fade starts from 1 whatever the current alpha is, and alpha is the end value: 0.3 fades
    // from 1 to 0.3.
    if (renderer) Fade<engine::SpriteRenderer>({renderer}, 1, alpha, time, delay, std::move(action));
}

void AnimationHelper::Show(engine::SpriteRenderer* renderer) {
    if (renderer) SetAlpha(renderer, 1);
}

void AnimationHelper::Show(engine::SpriteRenderer* renderer, float time, float delay, float alpha, Action action) {
    if (renderer) Fade<engine::SpriteRenderer>({renderer}, 0, alpha, time, delay, std::move(action));
}

// ---- one UI graphic ----------------------------------------------------------------------------------

void AnimationHelper::Hide(engine::Graphic* graphic) {
    if (graphic) SetAlpha(graphic, 0);
}

void AnimationHelper::Show(engine::Graphic* graphic) {
    if (graphic) SetAlpha(graphic, 1);
}

void AnimationHelper::Hide(engine::Graphic* graphic, float time, float delay, Action action, bool realTime) {
    if (graphic) Fade<engine::Graphic>({graphic}, 1, 0, time, delay, std::move(action), realTime);
}

void AnimationHelper::Show(engine::Graphic* graphic, float time, float delay, float alpha, Action action) {
    if (graphic) Fade<engine::Graphic>({graphic}, 0, alpha, time, delay, std::move(action));
}

void AnimationHelper::ChangeAlpha(engine::Graphic* graphic, float time, float delay, float startAlpha,
                                  float targetAlpha, bool realTime) {
    if (graphic) Fade<engine::Graphic>({graphic}, startAlpha, targetAlpha, time, delay, {}, realTime);
}

// ---- object trees --------------------------------------------------------------------------------------

std::vector<engine::Graphic*> AnimationHelper::SearchAllUI(engine::GameObject* obj) {
    std::vector<engine::Graphic*> out;
    if (obj) Collect(obj, out);
    return out;
}

std::vector<engine::SpriteRenderer*> AnimationHelper::SearchAllRender(engine::GameObject* obj) {
    std::vector<engine::SpriteRenderer*> out;
    if (obj) Collect(obj, out);
    return out;
}

void AnimationHelper::HideAllUI(engine::GameObject* obj, float time, float delay, Action action) {
    ChangeAllUI(obj, 1, 0, time, delay, std::move(action));
}

void AnimationHelper::ShowAllUI(engine::GameObject* obj, float time, float delay, Action action) {
    if (obj) Fade(SearchAllUI(obj), 0, 1, time, delay, std::move(action));
}

void AnimationHelper::ChangeAllUI(engine::GameObject* obj, float start, float end, float time, float delay,
                                  Action action) {
    if (!obj) return;
    // The targets are fixed here, so children added during the delay or the fade are not faded.
    auto graphics = SearchAllUI(obj);
    // With no duration the delay is ignored too: time 0 and delay 2 set the end alpha at once, and
    // the callback runs before this call returns.
    if (time <= 0) {
        SetAll(graphics, end);
        if (action) action();
        return;
    }
    Fade(graphics, start, end, time, delay, std::move(action));
}

void AnimationHelper::HideAllRender(engine::GameObject* obj, float time, float delay, Action action) {
    if (!obj) return;
    auto renderers = SearchAllRender(obj);
    if (time <= 0) {
        SetAll(renderers, 0);
        if (action) action();
        return;
    }
    Fade(renderers, 1, 0, time, delay, std::move(action));
}

void AnimationHelper::ShowAllRender(engine::GameObject* obj, float time, float delay, Action action) {
    // Has no immediate branch, unlike HideAllRender: a time of 0 still goes through the tween and
    // its delay.
    if (obj) Fade(SearchAllRender(obj), 0, 1, time, delay, std::move(action));
}

void AnimationHelper::ClearChildren(engine::Transform* transform) {
    if (!transform) return;
    // Walks a copy of the child list, so the loop stays valid even if destroying a child alters
    // the original.
    for (engine::Transform* child : std::vector<engine::Transform*>(transform->children()))
        engine::Destroy(child->gameObject());
}

void AnimationHelper::Height(engine::GameObject* obj, float height, float time, float delay, Action action,
                             bool realTime) {
    if (!obj) return;
    auto tween = engine::Tween::ScaleY(obj, height, time);
    // OutBack overshoots before settling, so the scale briefly passes height.
    tween.SetDelay(delay).SetEase(engine::Ease::OutBack).SetUnscaled(realTime);
    if (action) tween.OnComplete(std::move(action));
}
