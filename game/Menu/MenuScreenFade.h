#pragma once
// How a menu screen leaves: it fades out, reports its code as the fade ends, and goes a little
// later, so the next screen fades in over it.
#include "Menu/MenuScreen.h"

namespace MenuScreenFade {
void HideAndReport(engine::Component* screen, float fadeSeconds, float destroyDelay, MainMenuAction report,
                   MainMenuStatusEnum status);
}
