/*
 * Sets up the main menu for the channel, the language and the player's progress, then answers its
 * buttons. Start, Continue and Settings go through leave, which reports a status code, fades the
 * menu out and destroys it; the other panels open above it and hand control back through a
 * callback. Both roads share the flag processing: leave keeps it set for good, while a panel
 * clears it on closing, so one action at a time is under way. Language, links and Quit do not set
 * it.
 */
#include "Menu/MainMenuManager.h"

#include <cstdio>

#include "Battle/UI/MenuServices.h"
#include "Common/AnimationHelper.h"
#include "Common/Global.h"
#include "Core/CommonComponents.h"
#include "Core/GameManager.h"
#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "Data/Local.h"
#include "Data/UserData.h"
#include "engine/core/App.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/platform/UrlOpener.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {
// Several of these objects can be unset in the scene; they are passed over in silence, which lets
// Start call this without checks.
void setShown(engine::Component* part, bool shown) {
    if (part) part->gameObject()->SetActive(shown);
}
void setShown(engine::GameObject* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}
// The Chinese editions say "log out" on the Quit button, in Chinese whatever the language.
const char* kLogoutLabel = "登出";
}  // namespace

// The panel paths and the two links are listed beside the scene references, so the visitor can
// reach these strings as well. The callback and processing are run-time state and stay out.
void MainMenuManager::Fields(engine::FieldVisitor& v) {
    v("mainCanvas", mainCanvas);
    v("btnStart", btnStart);
    v("btnQuit", btnQuit);
    v("btnContinue", btnContinue);
    v("btnCarpet", btnCarpet);
    v("btnTalent", btnTalent);
    v("btnConfig", btnConfig);
    v("btnCollection", btnCollection);
    v("btnBattleSave", btnBattleSave);
    v("carpetPrefab", carpetPrefab);
    v("talentPrefab", talentPrefab);
    v("servicePrefab", servicePrefab);
    v("battleSavePrefab", battleSavePrefab);
    v("btnSChinese", btnSChinese);
    v("btnEnglish", btnEnglish);
    v("btnQQ", btnQQ);
    v("btnDiscord", btnDiscord);
    v("qqLink", qqLink);
    v("discordLink", discordLink);
    v("qqCode", qqCode);
    v("logoChinese", logoChinese);
    v("logoEnglish", logoEnglish);
    v("talentShot", talentShot);
    v("redDot", redDot);
    v("txtQuit", txtQuit);
    v("socialObj", socialObj);
    v("mobileObj", mobileObj);
    v("btnService", btnService);
    v("chinaAlert", chinaAlert);
    v("version", version);
}

void MainMenuManager::Start() {
    GameManager& gm = GameManager::Instance();
    if (version) {
        char buf[32];
        // %g drops trailing zeros, so 1.20 is shown as 1.2 and 2.0 as 2.
        std::snprintf(buf, sizeof buf, "%g", static_cast<double>(gm.MainVersion));
        version->text = buf;
    }
    channelSetup();
    // Comes before the carpet button and the talent dot are decided, as both depend on the
    // player's talents, which this call may extend.
    checkTalent15_15OnFirstRun();
    // A battle may have left the game at its own speed.
    engine::Time::SetTimeScale(1);
    // Hidden at the start whatever the scene holds: showTalentDot brings the first two out later,
    // and hovering over btnQQ brings out the code image.
    setShown(talentShot.get(), false);
    setShown(redDot.get(), false);
    setShown(qqCode.get(), false);
    if (mainCanvas) {
        mainCanvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
        mainCanvas->sortingLayerName = Global::Layer_MainUI;
    }

    if (btnStart) btnStart->onClick.Add([this] { startGame(); }, this);
    if (btnQuit) btnQuit->onClick.Add([this] { quitGame(); }, this);
    if (btnConfig) btnConfig->onClick.Add([this] { configGame(); }, this);
    showCarpetButton();
    if (btnCarpet) btnCarpet->onClick.Add([this] { carpetSetting(); }, this);
    if (btnTalent) btnTalent->onClick.Add([this] { talentSetting(); }, this);
    if (btnCollection) btnCollection->onClick.Add([this] { collectionSetting(); }, this);
    // Without a running game the button stays visible but cannot be pressed, and no handler is
    // attached.
    if (btnContinue) {
        const bool running = UserData::GetPlayingRecord().GameRunning;
        btnContinue->interactable = running;
        if (running) btnContinue->onClick.Add([this] { continueGame(); }, this);
    }

    // Everything is hidden first, so the fade-in has a hidden state to start from.
    AnimationHelper::HideAllUI(gameObject(), 0, 0);
    AnimationHelper::ShowAllUI(gameObject(), kFadeIn, 0);

    if (btnSChinese) btnSChinese->onClick.Add([this] { selectLanguage(GameLanguage::SChinese); }, this);
    if (btnEnglish) btnEnglish->onClick.Add([this] { selectLanguage(GameLanguage::English); }, this);
    if (btnQQ) {
        btnQQ->onClick.Add([this] { openQQ(); }, this);
        // Uses the hover helper already on the button, or adds one. The two callbacks capture a
        // Ref to the image instead of the menu, and setShown copes if that image is gone.
        auto* hover = btnQQ->GetComponent<UIActionExt>();
        if (!hover) hover = btnQQ->gameObject()->AddComponent<UIActionExt>();
        engine::Ref<engine::Image> code = qqCode;
        hover->Init([code] { setShown(code.get(), true); }, [code] { setShown(code.get(), false); });
    }
    if (btnDiscord) btnDiscord->onClick.Add([this] { openDiscord(); }, this);

    const GameLanguage language = gm.Config.Language;
    const bool chineseLogo = language == GameLanguage::SChinese || language == GameLanguage::TChinese;
    setShown(logoChinese.get(), chineseLogo);
    setShown(logoEnglish.get(), !chineseLogo);

    const bool records = static_cast<double>(gm.MainVersion) >= 1.2;
    setShown(btnBattleSave.get(), records);
    if (records && btnBattleSave) btnBattleSave->onClick.Add([this] { battleSave(); }, this);

    // Started last, after the steps above have hidden the dots and brought the talents up to date.
    engine::StartRoutine(this, showTalentDot());
}

// Steam gets the social block and every other channel the mobile one; the service button gets its
// handler outside Steam alone. The China notice depends on ChineseVersion, not on this split.
void MainMenuManager::channelSetup() {
    const GameChannelEnum channel = GameManager::Instance().GameChannel;
    const bool desktop = channel == GameChannelEnum::Steam;
    const bool chinese = GameManager::Instance().ChineseVersion();
    const bool logsOut = channel == GameChannelEnum::TapTap || channel == GameChannelEnum::iPhoneCN;
    setShown(chinaAlert.get(), chinese);
    setShown(socialObj.get(), desktop);
    setShown(mobileObj.get(), !desktop);
    if (!desktop && btnService) btnService->onClick.Add([this] { serviceSetting(); }, this);
    if (txtQuit) txtQuit->text = (logsOut || channel == GameChannelEnum::SteamCN) ? kLogoutLabel : Local::GetUILocal("Main_Quit");
}

// Runs its work once per saved process: CheckTalent14_15 is set to 1 even if talent 1 is not
// owned, so a talent 1 gained later does not trigger it. With talent 1, numbers 14 and 15 are
// switched on where the list has them and appended where it does not. The flag and the talents are
// saved together at the end.
void MainMenuManager::checkTalent15_15OnFirstRun() {
    GameManager& gm = GameManager::Instance();
    if (gm.GameProcess.CheckTalent14_15 == 1) return;
    if (gm.CheckPlayerTalent(1)) {
        for (int id : {14, 15}) {
            bool found = false;
            // By reference, so the change reaches the stored entry. The loop does not stop at a
            // match, so a repeated id is switched on in each place.
            for (PlayerTalent& t : gm.GameProcess.PlayerTalents)
                if (t.TalentID == id) {
                    t.isOn = true;
                    found = true;
                }
            if (!found) gm.GameProcess.PlayerTalents.push_back(PlayerTalent{id, true});
        }
    }
    gm.GameProcess.CheckTalent14_15 = 1;
    UserData::SaveProcess(gm.GameProcess);
}

// Shows the hint in two steps, the first object after 0.3 s and the red dot 0.5 s later, 0.8 s in
// all. Nothing appears when all talents are finished or TalentAlert is not 1.
engine::Routine MainMenuManager::showTalentDot() {
    GameManager& gm = GameManager::Instance();
    if (gm.CheckAllTalentFinish() || gm.GameProcess.TalentAlert != 1) co_return;
    co_await engine::Seconds(0.3f);
    setShown(talentShot.get(), true);
    co_await engine::Seconds(0.5f);
    setShown(redDot.get(), true);
}

// Shrinks the objects to nothing instead of deactivating them. showTalentDot may still be waiting
// and would activate them again; at zero scale they stay out of sight even then.
void MainMenuManager::HideTalentDot() {
    for (engine::GameObject* obj : {talentShot.get(), redDot.get()})
        if (obj) obj->transform()->setLocalScale({0, 0, 0});
}

void MainMenuManager::showCarpetButton() { setShown(btnCarpet.get(), GameManager::Instance().CheckPlayerTalent(3)); }

// ---- leaving the menu ----------------------------------------------------------------------------

void MainMenuManager::leave(MainMenuStatusEnum code) {
    if (processing) return;
    processing = true;
    if (mainMenuAction) mainMenuAction(code);
    engine::Ref<MainMenuManager> self(this);
    AnimationHelper::HideAllUI(gameObject(), kFadeOut, 0, [self] {
        if (self) engine::Destroy(self->gameObject());
    });
}

void MainMenuManager::startGame() { leave(MainMenuStatusEnum::SelectMode); }

void MainMenuManager::continueGame() {
    // Tested here as well as in leave: otherwise a press during the fade or under an open panel
    // would stop the music although leave then refuses to go.
    if (processing) return;
    if (MainBackManager* back = MainBackHelper::FindMainBack()) back->StopMenuMusic();
    leave(MainMenuStatusEnum::ContinueBattle);
}

void MainMenuManager::configGame() { leave(MainMenuStatusEnum::Config); }

void MainMenuManager::quitGame() {
    if (processing) return;
    const GameChannelEnum channel = GameManager::Instance().GameChannel;
    // On these two channels the button leads back to the log-in scene; on the others it ends the
    // application.
    if (channel == GameChannelEnum::TapTap || channel == GameChannelEnum::iPhoneCN) {
        // The store platform's own log-out has no client here yet; the road back to its log-in does.
        MenuServices::Jump(Global::Scene_TapLogin, true, false);
        return;
    }
    engine::App::Instance().Quit();
}

// ---- panels over the menu --------------------------------------------------------------------------

void MainMenuManager::openPanel(const std::string& path, std::function<void()> afterClose) {
    if (processing) return;
    processing = true;
    engine::Ref<MainMenuManager> self(this);
    auto finish = [self, afterClose] {
        if (!self) return;
        self->processing = false;
        if (afterClose) afterClose();
    };
    engine::GameObject* tpl = engine::Resources::Exists(path) ? engine::Resources::LoadObject(path) : nullptr;
    // The template is tested before a copy is made, so a missing or unsuitable one leaves no
    // object in the scene. finish still runs, or the menu would stay blocked.
    if (!tpl || !tpl->GetComponent<MenuPanel>()) {
        engine::Log::Info("main menu: panel not built yet: " + path);
        finish();
        return;
    }
    engine::GameObject* obj = engine::Instantiate(tpl);
    obj->GetComponent<MenuPanel>()->Init(finish);
}

void MainMenuManager::carpetSetting() { openPanel(carpetPrefab); }

void MainMenuManager::talentSetting() {
    // Checked before openPanel does the same, so that a refused press does not hide the dot.
    if (processing) return;
    HideTalentDot();
    // The talent tree may have bought the carpets.
    engine::Ref<MainMenuManager> self(this);
    openPanel(talentPrefab, [self] {
        if (self) self->showCarpetButton();
    });
}

// Takes the flag by hand, since the collection opens through MenuServices and not from a template
// path. The menu answers again once the callback has run.
void MainMenuManager::collectionSetting() {
    if (processing) return;
    processing = true;
    engine::Ref<MainMenuManager> self(this);
    MenuServices::OpenCollection([self] {
        if (self) self->processing = false;
    });
}

void MainMenuManager::battleSave() { openPanel(battleSavePrefab); }

void MainMenuManager::serviceSetting() { openPanel(servicePrefab); }

// ---- always answered -----------------------------------------------------------------------------

void MainMenuManager::selectLanguage(GameLanguage language) {
    GameManager& gm = GameManager::Instance();
    gm.Config.Language = language;
    UserData::SaveConfig(gm.Config);
    gm.ReloadLanguage();
    Local::ClearCatch();
    MenuServices::Jump(Global::Scene_Main, true, false);
}

namespace {
// A link that does not open says so on screen: without a browser the press would seem to do nothing.
void openLink(const std::string& link) {
    engine::UrlOpener::Open(link, [] {
        // Captures nothing of the menu, so it may run after the menu has gone. With no main
        // background to show the notice, the failure passes quietly.
        if (MainBackManager* back = MainBackHelper::GetMainBack()) back->ShowNotice(Local::GetUILocal("LinkFailed"));
    });
}
}  // namespace

void MainMenuManager::openQQ() { openLink(qqLink); }

void MainMenuManager::openDiscord() { openLink(discordLink); }

ENGINE_REGISTER_COMPONENT(MainMenuManager);
