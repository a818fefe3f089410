/*
 * Plays the start-up from the first scene on a chosen channel, against local services and a
 * scripted store platform. StartGame sets the command line and loads the scene; RunTo, Press, Type
 * and RunUntilText then move the game on by frames. The waits are bounded by the monotonic clock,
 * not by game time, with a short sleep after a frame. Fresh starts the game over in the middle of
 * a test while the services keep running.
 */
#include "support/ChannelRoad.h"

#include <chrono>
#include <thread>

#include "Core/GameManager.h"
#include "Data/Local.h"
#include "Menu/Startup/StarterManager.h"
#include "engine/core/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/CloudBackend.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/services/Clock.h"
#include "engine/services/ServiceSettings.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "support/BattleScene.h"

void ChannelRoadTest::SetUp() {
    MenuRoadTest::SetUp();
    listener_ = engine::Log::AddListener([this](engine::LogLevel, const std::string& m) { logged_ += m + "\n"; });
    services_ = std::make_unique<LocalServices>(TempDir() / "services");
    // The order matters: the services start, then write their settings, and only then are the
    // settings reloaded.
    ASSERT_TRUE(services_->Start()) << services_->error();
    services_->WriteSettings(TempDir() / "services.json");
    engine::ServiceSettings::Reload();
    platform_ = std::make_shared<ScriptedStorePlatform>();
    engine::StorePlatform::Install(platform_);
    engine::CloudBackend::ResetForTests();
}

void ChannelRoadTest::TearDown() {
    // Drops the --channel argument that StartGame set, so it does not reach the next test.
    engine::CommandLine::Set(0, nullptr);
    engine::StorePlatform::Install(nullptr);
    engine::CloudBackend::ResetForTests();
    // The listener holds a pointer to this fixture and must go before the fixture does.
    engine::Log::RemoveListener(listener_);
    MenuRoadTest::TearDown();
    services_.reset();
}

// services_, the log listener and logged_ are left alone, so Logged() covers the runs on both
// sides of this call.
void ChannelRoadTest::Fresh() {
    engine::App::Reset();
    engine::Paths::SetContentRoot(CHAMBERS_SOURCE_DIR "/content");
    engine::Resources::Reset();
    GameManager::ResetForTests();
    Local::ClearCatch();
    engine::CloudBackend::ResetForTests();
    auto next = std::make_shared<ScriptedStorePlatform>();
    platform_ = next;
    engine::StorePlatform::Install(platform_);
    engine::Screen::SetResolution(1280, 720, false);
}

void ChannelRoadTest::StartGame(const std::string& channel) {
    engine::CommandLine::Set({"chambers", "--channel", channel});
    ASSERT_TRUE(app().scenes().LoadScene(StarterManager::SceneName));
}

bool ChannelRoadTest::Wait(const std::function<bool()>& pred, double maxSeconds) {
    const double until = engine::Clock::MonotonicSeconds() + maxSeconds;
    // pred is asked before the clock, so a condition that already holds returns true without
    // running a frame.
    while (!pred()) {
        if (engine::Clock::MonotonicSeconds() > until) return false;
        app().RunFrames(1);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

std::vector<std::string> ChannelRoadTest::RunTo(const std::string& scene, double maxSeconds) {
    // The road starts with the scene open at the call and grows only on a change: frames showing
    // A, A, B, C give A, B, C. On a time-out the road so far comes back, so the caller checks its
    // last entry.
    std::vector<std::string> road{active()};
    Wait(
        [&] {
            if (road.back() != active()) road.push_back(active());
            return active() == scene;
        },
        maxSeconds);
    return road;
}

bool ChannelRoadTest::Press(const std::function<engine::Button*()>& find, const std::function<bool()>& answered,
                            double maxSeconds) {
    const double until = engine::Clock::MonotonicSeconds() + maxSeconds;
    while (engine::Clock::MonotonicSeconds() < until) {
        if (answered()) return true;
        // Asked for again each round, as the button may not exist yet; a null or inactive one is
        // not clicked, but frames still pass.
        engine::Button* button = find();
        if (button && button->gameObject()->activeInHierarchy() && button->interactable) ClickAtMiddle(button);
        // Gives the answer up to four frames before the next click, so a slow answer can receive
        // several clicks.
        for (int i = 0; i < 4 && !answered(); ++i) {
            app().RunFrames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    return answered();
}

bool ChannelRoadTest::Press(engine::Button* button, const std::function<bool()>& answered, double maxSeconds) {
    engine::Ref<engine::Button> held(button);
    return Press([held] { return held.get(); }, answered, maxSeconds);
}

void ChannelRoadTest::Type(engine::InputField* field, const std::string& text) {
    ASSERT_TRUE(field);
    ClickAtMiddle(field);
    ASSERT_TRUE(field->isFocused());
    // The keys typed reach the focused field with the pointer resting where it clicked.
    auto corners = field->GetComponent<engine::RectTransform>()->GetWorldCorners();
    engine::UIInput typed;
    typed.pointer.position = {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    typed.inputString = text;
    engine::EventSystem::current().SetInput(typed);
    app().RunFrames(2);
}

bool ChannelRoadTest::RunUntilText(const std::function<std::string()>& shown, const std::string& text,
                                   double maxSeconds) {
    // The whole text must match; a text that merely contains it does not end the wait.
    return Wait([&] { return shown() == text; }, maxSeconds);
}
