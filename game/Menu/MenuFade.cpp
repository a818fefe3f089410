/*
 * Sets or tweens the alpha of a CanvasGroup on the object's root, adding the group if there is
 * none. With no object or no duration, done runs at once, inside the call.
 */
#include "Menu/MenuFade.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"

namespace MenuFade {

void To(engine::GameObject* obj, float from, float to, float seconds, std::function<void()> done, bool realTime) {
    if (!obj) {
        if (done) done();
        return;
    }
    auto* group = obj->GetComponent<engine::CanvasGroup>();
    if (!group) group = obj->AddComponent<engine::CanvasGroup>();
    group->alpha = from;
    // Zero seconds sets the end value without a tween, so a caller can hide a panel immediately.
    if (seconds <= 0) {
        group->alpha = to;
        if (done) done();
        return;
    }
    engine::Ref<engine::CanvasGroup> ref(group);
    auto tween = engine::Tween::ValueDetached(from, to, seconds, [ref](float a) {
        if (ref) ref->alpha = a;
    });
    if (realTime) tween.SetUnscaled();
    if (done) tween.OnComplete(std::move(done));
}

}  // namespace MenuFade
