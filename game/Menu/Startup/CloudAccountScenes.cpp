/*
 * Runs the log-in, sign-up and card screens, which pass the player from scene to scene without
 * calling each other. On each screen the flag canOperate is the gate: it is closed before a
 * request or a scene change begins, and the failure paths open it again so that the player can
 * retry. Cloud replies arrive in callbacks that hold a Ref to their component and give up when it
 * is gone. What one screen leaves for the next lies on the cloud user: the card fields written by
 * updateCard are the ones login reads to choose the road.
 */
#include "Menu/Startup/CloudAccountScenes.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "Battle/UI/MenuServices.h"
#include "Common/Global.h"
#include "Core/GameManager.h"
#include "Data/SaveFiles.h"
#include "Data/UserData.h"
#include "Menu/CloudRecords.h"
#include "Menu/Startup/ServiceConfig.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/platform/CloudBackend.h"
#include "engine/services/Http.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {

const engine::Color kGreen{0, 1, 0, 1};

void JumpTo(const std::string& scene) { MenuServices::Jump(scene, true, false); }

std::string TextOf(const engine::Ref<engine::InputField>& field) { return field ? field->text() : std::string(); }

// The flag is changed on top of canOperate, so during the success message the buttons are off as
// well as ignored.
void SetInteractable(engine::Button* button, bool on) {
    if (button) button->interactable = on;
}

}  // namespace

// ---- Login ----------------------------------------------------------------------------------------

void LoginScript::Fields(engine::FieldVisitor& v) {
    v("tbUsername", tbUsername);
    v("tbpassword", tbpassword);
    v("btnLogin", btnLogin);
    v("btnRegister", btnRegister);
    v("btnAge", btnAge);
    v("btnCloseAge", btnCloseAge);
    v("Age", Age);
    v("info", info);
}

void LoginScript::Start() {
    // The colour set in the scene is kept because jump turns the text green; login and loadFailed
    // put it back for ordinary messages.
    if (info) infoColor_ = info->color;
    if (btnRegister) btnRegister->onClick.Add([this] { register_(); }, this);
    if (btnAge)
        btnAge->onClick.Add(
            [this] {
                // The age panel borrows the same gate as the requests: while it is open, log-in
                // and registration do nothing, and closing it gives the gate back.
                if (!canOperate) return;
                canOperate = false;
                if (Age) Age->SetActive(true);
            },
            this);
    if (btnCloseAge)
        btnCloseAge->onClick.Add(
            [this] {
                canOperate = true;
                if (Age) Age->SetActive(false);
            },
            this);
    if (btnLogin) btnLogin->onClick.Add([this] { login(); }, this);
}

void LoginScript::register_() {
    if (!canOperate) return;
    canOperate = false;
    JumpTo(Global::Scene_register);
}

// Checks the fields, signs in and then picks the road: a user without a complete card goes to the
// card screen, the others through jump to loadRecord.
void LoginScript::login() {
    if (info) {
        info->text = "";
        info->color = infoColor_;
    }
    const std::string email = TextOf(tbUsername), password = TextOf(tbpassword);
    if (email.empty() || password.empty()) {
        if (info) info->text = "请填写用户名和密码";
        return;
    }
    // Tested after the fields, so an empty field returns with the gate as it was and the player
    // can simply fill it in.
    if (!canOperate) return;
    canOperate = false;
    engine::Ref<LoginScript> self(this);
    engine::CloudBackend::Instance().LogIn(email, password, [self](std::optional<engine::CloudUser> user, const std::string&) {
        if (!self) return;
        if (!user) {
            if (self->info) self->info->text = "登录失败";
            self->canOperate = true;
            return;
        }
        const engine::CloudFields& f = user->fields;
        // Both fields must be good: HasCard present and true, and CardNum not empty. A user with
        // HasCard true but an empty CardNum is therefore sent to register the card again. A
        // missing field counts as empty text.
        const bool hasCard = f.Text("HasCard").value_or("").size() > 0 && f.IsTrue("HasCard") &&
                             f.Text("CardNum").value_or("").size() > 0;
        if (!hasCard) {
            JumpTo(Global::Scene_RegisterCard);
            return;
        }
        // The gate stays closed from here through the pause and the cloud reads; on this path only
        // loadFailed opens it again.
        engine::StartRoutine(self.get(), self->jump());
    });
}

// Shows the success for kSuccessSeconds before loadRecord starts, so a failure to read the cloud
// appears after the green message and has to replace it.
engine::Routine LoginScript::jump() {
    if (info) {
        info->text = "登录成功!";
        info->color = kGreen;
    }
    SetInteractable(btnLogin.get(), false);
    SetInteractable(btnRegister.get(), false);
    co_await engine::Seconds(kSuccessSeconds);
    loadRecord();
}

// Undoes what login and jump did to the screen: the green colour, the two disabled buttons and the
// closed gate. Leaving out one of them would keep the player from trying again.
void LoginScript::loadFailed(const std::string& why) {
    engine::Log::Warn("log-in: the cloud record cannot be read: " + why);
    if (info) {
        info->text = "登录失败";
        info->color = infoColor_;
    }
    SetInteractable(btnLogin.get(), true);
    SetInteractable(btnRegister.get(), true);
    canOperate = true;
}

// Asks for the current user, then for the first "Record" whose UserName is that user's e-mail, and
// writes the result over the local saves. An error in either request ends in loadFailed with the
// local saves untouched. A query without an error but also without a record is no failure: it is
// treated as a new player and gets the defaults.
void LoginScript::loadRecord() {
    engine::Ref<LoginScript> self(this);
    engine::CloudBackend& cloud = engine::CloudBackend::Instance();
    cloud.CurrentUser([self](std::optional<engine::CloudUser> user, const std::string& error) {
        if (!self) return;
        // The reply may bring neither a user nor an error text, so a reason is supplied for the
        // log.
        if (!user) return self->loadFailed(error.empty() ? "nobody is signed in" : error);
        engine::CloudBackend::Instance().QueryFirst(
            "Record", "UserName", user->email, [self](std::optional<engine::CloudObject> record, const std::string& error) {
                if (!self) return;
                // This must come before the record is looked at. Otherwise a failed query would
                // pass for a missing record, and the defaults would overwrite the player's local
                // progress.
                if (!error.empty()) return self->loadFailed(error);
                // A text the cloud holds that cannot be used gives way to the default, as a missing
                // record does.
                auto text = [&](const char* name) {
                    return record ? record->fields.Text(name).value_or("") : std::string();
                };
                std::string why;
                std::optional<GameProcessModel> process;
                std::optional<PlayingRecordModel> playing;
                std::optional<ConfigModel> config;
                if (record) {
                    // The three texts are judged one by one, so settings that cannot be read do
                    // not cost the player the progress stored beside them.
                    process = CloudRecords::ReadProcess(text("GameProcessModel"), why);
                    if (!process) engine::Log::Warn("log-in: the cloud's progress is not used: " + why);
                    playing = CloudRecords::ReadPlayingRecord(text("PlayingRecordModel"), why);
                    if (!playing) engine::Log::Warn("log-in: the cloud's running game is not used: " + why);
                    config = CloudRecords::ReadConfig(text("ConfigModel"), why);
                    if (!config) engine::Log::Warn("log-in: the cloud's settings are not used: " + why);
                }
                if (!process) process = UserData::getDefaultGameProcess();
                if (!playing) {
                    playing = PlayingRecordModel{};
                    // With no usable running game, the blank record is marked as not running.
                    playing->GameRunning = false;
                }
                if (!config) config = UserData::getDefualtConfig();
                {
                    // The braces matter: they hold the three saves together in one transaction and
                    // end it before ReloadSource runs below.
                    SaveFiles::Transaction change;
                    UserData::SaveProcess(*process);
                    UserData::SavePlayingRecord(*playing);
                    UserData::SaveConfig(*config);
                }
                GameManager& gm = GameManager::Instance();
                gm.ReloadSource();
                // Set after the reload and saved once more, so the language brought by the cloud's
                // settings or by the defaults is replaced both in memory and in the save.
                gm.Config.Language = GameLanguage::SChinese;
                UserData::SaveConfig(gm.Config);
                JumpTo(Global::Scene_CheckAge);
            });
    });
}

// ---- Register ---------------------------------------------------------------------------------------

void RegisterScript::Fields(engine::FieldVisitor& v) {
    v("tbusername", tbusername);
    v("tbpassword", tbpassword);
    v("btnRegister", btnRegister);
    v("btnBack", btnBack);
    v("info", info);
}

void RegisterScript::Start() {
    if (btnRegister) btnRegister->onClick.Add([this] { register_(); }, this);
    if (btnBack) btnBack->onClick.Add([this] { back(); }, this);
}

// Shares the gate with register_, so the player cannot leave while a sign-up is waiting for its
// reply.
void RegisterScript::back() {
    if (!canOperate) return;
    canOperate = false;
    JumpTo(Global::Scene_Login);
}

// Unlike login, the gate is tested first, so a click during a pending sign-up does not clear the
// text.
void RegisterScript::register_() {
    if (!canOperate) return;
    if (info) info->text = "";
    const std::string email = TextOf(tbusername), password = TextOf(tbpassword);
    if (email.empty() || password.empty()) {
        if (info) info->text = "请填写用户名和密码";
        return;
    }
    canOperate = false;
    engine::Ref<RegisterScript> self(this);
    engine::CloudBackend::Instance().SignUp(email, password, email,
                                            [self](std::optional<engine::CloudUser> user, const std::string& error) {
                                                if (!self) return;
                                                if (!user) {
                                                    // The backend's reason goes to the log only; the
                                                    // player sees a general message and may try again.
                                                    engine::Log::Warn("sign-up: " + error);
                                                    if (self->info) self->info->text = "注册发生错误!";
                                                    self->canOperate = true;
                                                    return;
                                                }
                                                engine::StartRoutine(self.get(), self->jump());
                                            });
}

// A new user has no card yet, so the road leads to the card screen and not back to the log-in.
engine::Routine RegisterScript::jump() {
    if (info) {
        info->text = "注册成功!";
        info->color = kGreen;
    }
    SetInteractable(btnBack.get(), false);
    SetInteractable(btnRegister.get(), false);
    co_await engine::Seconds(kSuccessSeconds);
    JumpTo(Global::Scene_RegisterCard);
}

// ---- RegisterCard -----------------------------------------------------------------------------------

void RegisterCardScript::Fields(engine::FieldVisitor& v) {
    v("tbName", tbName);
    v("tbCardNo", tbCardNo);
    v("btnSubmit", btnSubmit);
    v("btnBack", btnBack);
    v("info", info);
}

void RegisterCardScript::Start() {
    if (btnSubmit) btnSubmit->onClick.Add([this] { submit(); }, this);
    if (btnBack)
        btnBack->onClick.Add(
            [this] {
                if (!canOperate) return;
                canOperate = false;
                JumpTo(Global::Scene_Login);
            },
            this);
}

// Only emptiness is checked here; whether the name and the number belong together is left to the
// look-up.
void RegisterCardScript::submit() {
    const std::string name = TextOf(tbName), cardNo = TextOf(tbCardNo);
    if (name.empty() || cardNo.empty()) {
        if (info) info->text = "请输入正确的信息!";
        return;
    }
    if (!canOperate) return;
    canOperate = false;
    engine::StartRoutine(this, checkCard(name, cardNo));
}

// Missing and null fields stay empty, while a field of another type rejects the whole reply. For
// example {"status":"01","msg":null} gives status "01" and an empty msg, but {"status":1} gives
// nothing.
std::optional<RegisterCardScript::CardResultModel> RegisterCardScript::ReadCardResult(const std::string& body) {
    // With the last argument false, bad JSON yields a discarded value instead of an exception, and
    // the object test below turns that into nothing.
    const auto doc = nlohmann::json::parse(body, nullptr, false);
    if (!doc.is_object()) return std::nullopt;
    CardResultModel r;
    for (auto [name, field] : {std::pair{"status", &r.status}, std::pair{"msg", &r.msg}, std::pair{"idCard", &r.idCard},
                               std::pair{"name", &r.name}, std::pair{"traceId", &r.traceId}}) {
        auto it = doc.find(name);
        if (it == doc.end() || it->is_null()) continue;
        if (!it->is_string()) return std::nullopt;
        *field = it->get<std::string>();
    }
    return r;
}

// The name and the number are taken by value because the routine goes on after submit has returned
// and its locals are gone. The early ends tell the player and open the gate; the accepted card
// hands the closed gate on to updateCard.
engine::Routine RegisterCardScript::checkCard(std::string name, std::string cardNo) {
    const ServiceConfig services = ServiceConfig::Read();
    // The name and the number are the player's own: they travel over https only, and whatever is
    // logged about the look-up has them taken out.
    const std::vector<std::string> secrets = {cardNo, name, engine::Http::EncodeQueryValue(cardNo),
                                              engine::Http::EncodeQueryValue(name), services.appCode};
    engine::HttpRequest request;
    // Encoding keeps the two values apart: a raw "&" inside the name would otherwise start another
    // parameter.
    const std::string query =
        "idCard=" + engine::Http::EncodeQueryValue(cardNo) + "&name=" + engine::Http::EncodeQueryValue(name);
    if (!LookUpRequest(services, services.idCardServer, "/nidCard", query, request)) {
        services.WarnAbout("lookup");
        engine::Log::Warn("identity look-up: not sent, its service is not set up for https");
        if (info) info->text = "身份认证发生错误，请重试!";
        canOperate = true;
        co_return;
    }
    // The callback and the routine share this slot. The callback holds its own share, so a reply
    // that comes after the routine has ended still has somewhere to be written.
    auto reply = std::make_shared<std::optional<engine::HttpResponse>>();
    engine::Http::Send(std::move(request), [reply](const engine::HttpResponse& res) { *reply = res; });
    auto answered = [reply] { return reply->has_value(); };
    co_await engine::Until(answered);
    // Reading through both the pointer and the optional is valid only after the wait above has
    // seen a value.
    const engine::HttpResponse& res = **reply;
    if (!res.ok()) {
        // A failure without an error text is described by its status: 503 becomes "the service
        // answered 503".
        const std::string error = res.error.empty() ? "the service answered " + std::to_string(res.status) : res.error;
        // The list holds the plain and the encoded forms, since an error text may quote either.
        engine::Log::Warn("identity look-up: " + Redacted(error, secrets));
        if (info) info->text = "身份认证发生错误，请重试!";
        canOperate = true;
        co_return;
    }
    const auto result = ReadCardResult(res.body);
    if (!result) {
        // A reply of another shape is the service failing, and the player may try again.
        engine::Log::Warn("identity look-up: the reply cannot be read");
        if (info) info->text = "身份认证发生错误，请重试!";
        canOperate = true;
        co_return;
    }
    // Compared as text, so only exactly "01" passes; "1" or an empty status ends in the refusal
    // below.
    if (result->status == "01") {
        updateCard(cardNo);
        co_return;
    }
    if (info) info->text = "身份认证失败!";
    canOperate = true;
}

// Works on a freshly fetched user and saves it with both card fields set, because login asks for
// both. The gate, closed since submit, opens again only when one of the two requests fails.
void RegisterCardScript::updateCard(const std::string& cardNo) {
    engine::Ref<RegisterCardScript> self(this);
    // One handler serves both requests; it tests the component itself, so it can be called from
    // either callback.
    auto failed = [self](const std::string& error) {
        if (!self) return;
        engine::Log::Warn("card registration: " + error);
        if (self->info) self->info->text = "登记认证失败!";
        self->canOperate = true;
    };
    engine::CloudBackend::Instance().CurrentUser(
        [self, cardNo, failed](std::optional<engine::CloudUser> user, const std::string& error) {
            if (!self) return;
            if (!user) return failed(error.empty() ? "nobody is signed in" : error);
            user->fields.SetText("CardNum", cardNo);
            user->fields.SetBool("HasCard", true);
            // Success is told by an empty error text; the age check begins only once the card is
            // stored, since it reads the number from the cloud user.
            engine::CloudBackend::Instance().SaveUser(*user, [self, failed](const std::string& error) {
                if (!self) return;
                if (!error.empty()) return failed(error);
                JumpTo(Global::Scene_CheckAge);
            });
        });
}

ENGINE_REGISTER_COMPONENT(LoginScript);
ENGINE_REGISTER_COMPONENT(RegisterScript);
ENGINE_REGISTER_COMPONENT(RegisterCardScript);
