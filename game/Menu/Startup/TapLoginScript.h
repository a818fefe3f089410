#pragma once
// "TapLogin": the store-platform edition signs the player in with the platform account (silently
// when the platform remembers one, else through the log-in button), runs the platform's real-name
// compliance check for it and goes on to the main scene once the check passes.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/StorePlatform.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The result listener of the platform's cloud save, registered once the player is in.
class TapCloudSaveCallback : public engine::CloudSaveListener {
public:
    std::function<void(int)> callback;
    void OnResult(int) override {}
    void SetAction(std::function<void(int)> action) { callback = std::move(action); }
};

class TapLoginScript : public engine::Component {
public:
    engine::Ref<engine::Button> btnLogin;
    engine::Ref<engine::Text> info;
    engine::Ref<engine::GameObject> checkObj;  // shown beside the button on iPhoneCN only

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;

    void login();
    void checkCompliance(const std::string& unionId);
    void complianceCallback(int code, const std::string& msg);
    void loginSuccess();
    void SetCheck(bool isShow);

    // The options the platform's kit is started with.
    static engine::StoreStartOptions StartOptions();

private:
    void setInfo(const std::string& text);
    void showButton(bool shown);
};
