/*
 * Takes the player from the platform log-in through the compliance check to the main scene. Start
 * sets up the platform, registers the compliance callback and asks for the current account; an
 * account found there, or later through login, goes to checkCompliance. The verdict comes back
 * through complianceCallback, which either enters the game or brings the button back for another
 * try. The button is hidden while a request runs, and the info text tells the player the current
 * step.
 */
#include "Menu/Startup/TapLoginScript.h"

#include "Battle/UI/MenuServices.h"
#include "Common/Global.h"
#include "Core/GameManager.h"
#include "Menu/Startup/ServiceConfig.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

void TapLoginScript::Fields(engine::FieldVisitor& v) {
    v("btnLogin", btnLogin);
    v("info", info);
    v("checkObj", checkObj);
}

// Reads the settings afresh on each call. Settings of the wrong form are only warned about by
// name; the options still carry them as they were read.
engine::StoreStartOptions TapLoginScript::StartOptions() {
    const ServiceConfig services = ServiceConfig::Read();
    services.WarnAbout("store");
    engine::StoreStartOptions options;
    options.clientId = services.storeClientId;
    options.clientToken = services.storeClientToken;
    options.region = "China";
    options.screenOrientation = 1;
    options.logging = true;
    options.publicKey = services.storePublicKey;
    options.complianceShowSwitchAccount = true;
    options.complianceUseAgeRange = false;
    return options;
}

void TapLoginScript::Start() {
    engine::StorePlatform& platform = engine::StorePlatform::Current();
    platform.Initialize(StartOptions());
    // The callbacks hold this reference and test it before touching the scene, since an answer can
    // arrive after the component is destroyed.
    engine::Ref<TapLoginScript> self(this);
    // The result may come after the scene has gone; then nobody is left to answer it.
    platform.SetComplianceCallback([self](int code, const std::string& msg) {
        if (self) self->complianceCallback(code, msg);
    });
    setInfo("正在登录");
    showButton(false);
    if (btnLogin) btnLogin->onClick.Add([this] { login(); }, this);
    // Three answers are possible: an error shows its message and the button, an account goes
    // straight to the compliance check, and neither of them just offers the button with an empty
    // text.
    platform.CurrentAccount([self](std::optional<engine::StoreAccount> account, std::optional<engine::StoreError> error) {
        if (!self) return;
        if (error) {
            self->showButton(true);
            self->setInfo("获取用户信息失败 " + error->message);
        } else if (account) {
            self->setInfo("登录成功");
            self->checkCompliance(account->unionId);
        } else {
            self->showButton(true);
            self->setInfo("");
        }
    });
}

void TapLoginScript::login() {
    engine::Log::Info("login");
    setInfo("正在登录");
    showButton(false);
    engine::Ref<TapLoginScript> self(this);
    engine::StorePlatform::Current().LogIn(
        {"public_profile"}, [self](std::optional<engine::StoreAccount> account, std::optional<engine::StoreError> error) {
            if (!self) return;
            // An account that arrives together with an error counts as a failure.
            if (account && !error) {
                self->setInfo("登录成功");
                self->checkCompliance(account->unionId);
            } else if (error && error->cancelled) {
                self->setInfo("用户取消登录");
                self->showButton(true);
            } else {
                self->setInfo("登录失败，出现异常：" + (error ? error->message : std::string()));
                self->showButton(true);
            }
        });
}

void TapLoginScript::checkCompliance(const std::string& unionId) {
    setInfo("正在实名认证");
    engine::StorePlatform::Current().StartCompliance(unionId);
}

// Code 500 enters the game. Code 1000 changes nothing on the screen, so the button stays as it
// was. Other codes show the code and message and allow a new log-in. The log gets the code but not
// the message.
void TapLoginScript::complianceCallback(int code, const std::string& msg) {
    engine::Log::Info("compliance: " + std::to_string(code));
    if (code == 1000) return;
    if (code == 500) {
        setInfo("认证成功");
        loginSuccess();
        return;
    }
    setInfo("认证失败" + std::to_string(code) + "，出现异常：" + msg);
    showButton(true);
}

void TapLoginScript::loginSuccess() {
    engine::StorePlatform::Current().RegisterCloudSaveListener(std::make_shared<TapCloudSaveCallback>());
    MenuServices::Jump(Global::Scene_Main, true, false);
}

void TapLoginScript::SetCheck(bool isShow) {
    if (!checkObj) return;
    // Hidden first, so that on channels other than iPhoneCN it stays hidden whatever isShow says.
    checkObj->SetActive(false);
    if (GameManager::Instance().GameChannel == GameChannelEnum::iPhoneCN) checkObj->SetActive(isShow);
}

void TapLoginScript::setInfo(const std::string& text) {
    if (info) info->text = text;
}

void TapLoginScript::showButton(bool shown) {
    if (btnLogin) btnLogin->gameObject()->SetActive(shown);
    SetCheck(shown);
}

ENGINE_REGISTER_COMPONENT(TapLoginScript);
