#pragma once
// The start-up roads of the sales channels, played from the first scene by pointer events and
// typed text, with the outside services on the loopback interface (LocalServices) and the store
// platform's local stand-in (scripted where a test needs it).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/BattleScene.h"
#include "support/LocalServices.h"
#include "support/MenuRoad.h"
#include "support/ScriptedStorePlatform.h"

namespace engine {
class Button;
class InputField;
}  // namespace engine

class ChannelRoadTest : public MenuRoadTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new process on the same save folder, the same services and the same platform records.
    void Fresh();
    // Starts the game from its first scene on the channel, as `--channel NAME` does.
    void StartGame(const std::string& channel);
    // Runs frames until pred holds, at most maxSeconds of real time. The outside services answer in
    // real time, so each frame leaves them a moment; the game's own waits pass as frames do.
    bool Wait(const std::function<bool()>& pred, double maxSeconds = 20);
    // Runs until the scene is open; the scenes that were open on the way, in order.
    std::vector<std::string> RunTo(const std::string& scene, double maxSeconds = 20);
    // Clicks the button until it answers (its screen may still be fading in).
    bool Press(const std::function<engine::Button*()>& find, const std::function<bool()>& answered,
               double maxSeconds = 20);
    bool Press(engine::Button* button, const std::function<bool()>& answered, double maxSeconds = 20);
    // Focuses the field by a click and types the text, as a person would.
    void Type(engine::InputField* field, const std::string& text);
    // Runs until the text shows, at most maxSeconds.
    bool RunUntilText(const std::function<std::string()>& shown, const std::string& text, double maxSeconds = 10);
    // Every line logged since the test began, at any level.
    const std::string& Logged() const { return logged_; }

    std::unique_ptr<LocalServices> services_;
    std::shared_ptr<ScriptedStorePlatform> platform_;

private:
    int listener_ = 0;
    std::string logged_;
};
