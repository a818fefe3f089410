/*
 * Each test starts and ends with the game's global state reset, and in between the menus are
 * driven by repeated clicks with a few frames run after each try.
 */
#include "support/MenuRoad.h"

#include "Core/GameManager.h"
#include "Data/Local.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/Selectable.h"
#include "support/BattleScene.h"

void MenuRoadTest::SetUp() {
    EngineTest::SetUp();
    engine::Paths::SetContentRoot(CHAMBERS_SOURCE_DIR "/content");
    engine::Resources::Reset();
    GameManager::ResetForTests();
    Local::ClearCatch();
    engine::Screen::SetResolution(1280, 720, false);
}

void MenuRoadTest::TearDown() {
    // Input state is reached statically, so a button still held at the end of one test could
    // otherwise carry over into the next.
    engine::Input::SetMouseButton(0, false);
    GameManager::ResetForTests();
    Local::ClearCatch();
    EngineTest::TearDown();
}

std::string MenuRoadTest::active() { return app().scenes().GetActiveScene()->name(); }

bool MenuRoadTest::ClickUntil(const std::function<engine::Button*()>& find, const std::function<bool()>& answered,
                              double maxSeconds) {
    const double until = engine::Time::unscaledTimeAsDouble() + maxSeconds;
    while (engine::Time::unscaledTimeAsDouble() < until) {
        // Asked before each try, so an answer that is already in place costs no click.
        if (answered()) return true;
        engine::Button* button = find();
        if (button && button->gameObject()->activeInHierarchy() && button->interactable) ClickAtMiddle(button);
        app().RunFrames(4);
    }
    // The last click's frames may bring the answer just as the time runs out.
    return answered();
}
