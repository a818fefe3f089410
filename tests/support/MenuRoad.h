#pragma once
// The shipped game from its first scene, headless, played by pointer events: a fixture for the
// tests that walk the menus' road as a person does.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "support/EngineTest.h"

namespace engine {
class Button;
}

class MenuRoadTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string active();

    // Clicks the button as a person would, again every few frames while its screen is still fading
    // in, until the click has been answered; the time is the real one, so a paused game ends it too.
    bool ClickUntil(const std::function<engine::Button*()>& find, const std::function<bool()>& answered,
                    double maxSeconds = 20);
    // The first live component of the class that is not on its way out.
    template <typename T>
    static T* Find() {
        for (T* c : engine::FindObjectsOfType<T>())
            if (!c->gameObject()->IsDestroyPending()) return c;
        return nullptr;
    }
};
