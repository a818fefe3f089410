#pragma once
// Fades of sprites, of single UI graphics and of whole object trees; show, hide and clearing.
// Each fade is one value tween whose updates write the alpha to every renderer or graphic it
// was given, skipping those destroyed meanwhile, so a fade may outlive what it fades.
#include <functional>
#include <vector>

namespace engine {
class GameObject;
class Graphic;
class SpriteRenderer;
class Transform;
}  // namespace engine

class AnimationHelper {
public:
    using Action = std::function<void()>;

    // ---- one sprite renderer (nothing for a missing one)
    static void Hide(engine::SpriteRenderer* renderer);
    static void Hide(engine::SpriteRenderer* renderer, float time, float delay, float alpha, Action action = {});
    static void Show(engine::SpriteRenderer* renderer);
    static void Show(engine::SpriteRenderer* renderer, float time, float delay, float alpha, Action action = {});

    // ---- one UI graphic (nothing for a missing one)
    static void Hide(engine::Graphic* graphic);
    static void Show(engine::Graphic* graphic);
    static void Hide(engine::Graphic* graphic, float time, float delay, Action action = {}, bool realTime = false);
    static void Show(engine::Graphic* graphic, float time, float delay, float alpha, Action action = {});
    static void ChangeAlpha(engine::Graphic* graphic, float time, float delay, float startAlpha, float targetAlpha,
                            bool realTime = false);

    // ---- object trees: the object's own first, then its descendants depth first in child order
    static std::vector<engine::Graphic*> SearchAllUI(engine::GameObject* obj);
    static std::vector<engine::SpriteRenderer*> SearchAllRender(engine::GameObject* obj);
    static void HideAllUI(engine::GameObject* obj, float time, float delay, Action action = {});
    static void ShowAllUI(engine::GameObject* obj, float time, float delay, Action action = {});
    static void ChangeAllUI(engine::GameObject* obj, float start, float end, float time, float delay,
                            Action action = {});
    static void HideAllRender(engine::GameObject* obj, float time, float delay, Action action = {});
    static void ShowAllRender(engine::GameObject* obj, float time, float delay, Action action = {});

    static void ClearChildren(engine::Transform* transform);
    // Tweens the Y scale to height with an ease-out-back; realTime ignores the game's time scale.
    static void Height(engine::GameObject* obj, float height, float time, float delay, Action action = {},
                       bool realTime = false);
};
