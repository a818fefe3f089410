#pragma once
// The cloud-account road of the SteamCN edition: "Login" (e-mail and password; a user with a
// registered identity card gets the game's progress from the cloud and goes on to the age check,
// one without goes to "RegisterCard"), "Register" (a new user) and "RegisterCard" (the real-name
// registration, checked by the identity-card look-up and kept on the cloud user).
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/time/Routine.h"

namespace engine {
class Button;
class InputField;
class Text;
}  // namespace engine

class LoginScript : public engine::Component {
public:
    engine::Ref<engine::InputField> tbUsername, tbpassword;
    engine::Ref<engine::Button> btnLogin, btnRegister;
    engine::Ref<engine::Button> btnAge, btnCloseAge;
    engine::Ref<engine::GameObject> Age;
    engine::Ref<engine::Text> info;
    bool canOperate = true;

    static constexpr float kSuccessSeconds = 1;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void login();
    void register_();
    void loadRecord();

private:
    engine::Color infoColor_{1, 1, 1, 1};
    engine::Routine jump();
    // The log-in went through but the cloud could not be read: the screen is usable again.
    void loadFailed(const std::string& why);
};

class RegisterScript : public engine::Component {
public:
    engine::Ref<engine::InputField> tbusername, tbpassword;
    engine::Ref<engine::Button> btnRegister, btnBack;
    engine::Ref<engine::Text> info;
    bool canOperate = true;

    static constexpr float kSuccessSeconds = 2;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void register_();
    void back();

private:
    engine::Routine jump();
};

class RegisterCardScript : public engine::Component {
public:
    // The identity-card look-up's reply.
    struct CardResultModel {
        std::string status, msg, idCard, name, traceId;
    };

    engine::Ref<engine::InputField> tbName, tbCardNo;
    engine::Ref<engine::Button> btnSubmit;
    // Back to the log-in: a player who does not register now can leave the screen.
    engine::Ref<engine::Button> btnBack;
    engine::Ref<engine::Text> info;
    bool canOperate = true;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void submit();
    void updateCard(const std::string& cardNo);
    // The reply's fields; nothing when it is not a JSON object of text fields.
    static std::optional<CardResultModel> ReadCardResult(const std::string& body);

private:
    engine::Routine checkCard(std::string name, std::string cardNo);
};
