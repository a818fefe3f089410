/*
 * Fades a screen's interface through AnimationHelper; the fade's callback first books the delayed
 * destruction, then reports the status, which it does even when the object has already gone.
 */
#include "Menu/MenuScreenFade.h"

#include "Common/AnimationHelper.h"

namespace MenuScreenFade {

void HideAndReport(engine::Component* screen, float fadeSeconds, float destroyDelay, MainMenuAction report,
                   MainMenuStatusEnum status) {
    engine::Ref<engine::GameObject> obj(screen->gameObject());
    AnimationHelper::HideAllUI(obj.get(), fadeSeconds, 0, [obj, destroyDelay, report, status] {
        if (obj) engine::Destroy(obj.get(), destroyDelay);
        if (report) report(status);
    });
}

}  // namespace MenuScreenFade
