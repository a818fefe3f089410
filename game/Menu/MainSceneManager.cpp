/*
 * Runs the main scene: it passes the version on, places the camera, and either opens the main menu
 * or launches a waiting Echo run straight away. Each screen gets the callback from switchAction,
 * and the code it reports comes back through ActionResult, which opens the next screen or starts a
 * launch routine. The launch routines wait a moment, bring the camera to its battle height and end
 * in createBattle, directly or through the main mask. The callbacks hold a Ref to the scene,
 * because a screen's fade or the mask may finish after the scene has gone.
 */
#include "Menu/MainSceneManager.h"

#include "Background/BattlegroundManager.h"
#include "Battle/Manager/BattleManager.h"
#include "Common/Global.h"
#include "Core/GameManager.h"
#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "Core/StandInRun.h"
#include "Menu/MainMenuManager.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

void MainSceneManager::Fields(engine::FieldVisitor& v) {
    v("battlegroundManager", battlegroundManager);
    v("InnerBattlegroundManager", InnerBattlegroundManager);
    v("selectPrefab", selectPrefab);
    v("selectModePrefab", selectModePrefab);
    v("selectEchoPrefab", selectEchoPrefab);
    v("configPrefab", configPrefab);
    v("mainVersion", mainVersion);
}

// Opened on its own (a test, --scene) the scene still finds the game's data.
void MainSceneManager::Awake() {
    StandInRun::EnsureGameLoaded();
    // The backdrop comes from its own template, which the scene file cannot point into.
    if (!battlegroundManager) battlegroundManager = engine::FindObjectOfType<BattlegroundManager>();
    // Unless the template sets a second backdrop, both references name the same object. This must
    // follow the lookup above, or it would copy a reference that is still empty.
    if (!InnerBattlegroundManager) InnerBattlegroundManager = battlegroundManager;
}

void MainSceneManager::Start() {
    GameManager& gm = GameManager::Instance();
    // The version is a field of this scene's template, and the game manager takes it over on every
    // start of the scene.
    gm.MainVersion = mainVersion;
    if (MainBackManager* back = MainBackHelper::FindMainBack()) back->HideAllInfo();
    engine::Time::SetTargetFrameRate(60);
    if (engine::Camera* cam = engine::Camera::main()) cam->transform()->setPosition(Global::MainMenuCameraPos);
    // The flag is cleared before the launch so that the next start of the scene opens the menu
    // again. The return keeps the main menu from being built, so an Echo run handed over this way
    // goes straight to battle.
    if (gm.WaitTransferEchoMode) {
        gm.WaitTransferEchoMode = false;
        loadNewEcho(true);
        return;
    }
    loadMainMenu();
}

MainMenuAction MainSceneManager::switchAction() {
    // Screens keep this callback until their own fade ends. The Ref turns a report that arrives
    // after the scene has gone into nothing.
    engine::Ref<MainSceneManager> self(this);
    return [self](MainMenuStatusEnum code) {
        if (self) self->ActionResult(code);
    };
}

void MainSceneManager::ActionResult(MainMenuStatusEnum action) {
    switch (action) {
        case MainMenuStatusEnum::SelectPlayer: loadSelect(); break;
        case MainMenuStatusEnum::SelectEchoMode: loadSelectEchoMode(); break;
        case MainMenuStatusEnum::StartNewBattle: loadNewGame(); break;
        case MainMenuStatusEnum::StartNewEcho: loadNewEcho(false); break;
        case MainMenuStatusEnum::ReturnToMainMenu:
            // The old menu may still be alive while it fades, and loadMainMenu returns early as
            // long as the reference points to a living menu. Emptying it first makes sure a new
            // menu is built.
            _mainMenuManager = {};
            loadMainMenu();
            break;
        case MainMenuStatusEnum::ContinueBattle: loadRunningGame(); break;
        case MainMenuStatusEnum::Config: loadConfig(); break;
        case MainMenuStatusEnum::SelectMode: loadSelectMode(); break;
        default: engine::Log::Warn("main scene: unknown screen code " + std::to_string(static_cast<int>(action)));
    }
}

void MainSceneManager::loadMainMenu() {
    // Keeps a second menu from being stacked on a living one. A menu already marked for
    // destruction does not count, so it can be replaced before it is really gone.
    if (_mainMenuManager && !_mainMenuManager->gameObject()->IsDestroyPending()) return;
    engine::GameObject* tpl = Global::Pre_MainMenu();
    if (!tpl) {
        engine::Log::Error("main scene: the main menu template is missing");
        return;
    }
    engine::GameObject* obj = engine::Instantiate(tpl);
    obj->transform()->setLocalScale({1, 1, 1});
    obj->transform()->setPosition({0, 0, 0});
    _mainMenuManager = obj->GetComponent<MainMenuManager>();
    // The menu gets the same callback as the other screens, so its choices also arrive in
    // ActionResult.
    if (_mainMenuManager) _mainMenuManager->Init(switchAction());
}

void MainSceneManager::openScreen(const std::string& field, const std::string& defaultPath,
                                  MainMenuStatusEnum standInReport) {
    const std::string& path = field.empty() ? defaultPath : field;
    engine::GameObject* tpl = engine::Resources::Exists(path) ? engine::Resources::LoadObject(path) : nullptr;
    if (!tpl || !tpl->GetComponent<MenuScreen>()) {
        engine::Log::Info("main scene: screen not built yet, standing in: " + path);
        ActionResult(standInReport);
        return;
    }
    engine::GameObject* obj = engine::Instantiate(tpl);
    obj->transform()->setLocalScale({1, 1, 1});
    obj->transform()->setPosition({0, 0, 0});
    obj->GetComponent<MenuScreen>()->Init(switchAction());
}

void MainSceneManager::loadSelect() {
    // Asked only when it is not dusk yet, so coming back to this screen does not start the change
    // again.
    if (battlegroundManager && battlegroundManager->CurrentDayTime != DayTime::Dusk)
        battlegroundManager->ChangeTime(DayTime::Dusk, 1.125f);
    // Without its screen no run can be set up: back to the main menu.
    openScreen(selectPrefab, DefaultSelectPath, MainMenuStatusEnum::ReturnToMainMenu);
}

void MainSceneManager::loadSelectMode() {
    openScreen(selectModePrefab, DefaultSelectModePath, MainMenuStatusEnum::SelectPlayer);
}

void MainSceneManager::loadSelectEchoMode() {
    openScreen(selectEchoPrefab, DefaultSelectEchoPath, MainMenuStatusEnum::SelectMode);
}

void MainSceneManager::loadConfig() {
    openScreen(configPrefab, DefaultConfigPath, MainMenuStatusEnum::ReturnToMainMenu);
}

void MainSceneManager::loadNewGame() { engine::StartRoutine(this, NewGameLaunch()); }

void MainSceneManager::loadRunningGame() {
    // The running game leaves the menu behind. Dropping the reference lets a later loadMainMenu
    // build a new one.
    _mainMenuManager = {};
    engine::StartRoutine(this, MaskedLaunch(false));
}

void MainSceneManager::loadNewEcho(bool isTransferEchoMode) {
    engine::StartRoutine(this, MaskedLaunch(isTransferEchoMode));
}

engine::Routine MainSceneManager::NewGameLaunch() {
    co_await engine::Seconds(0.3f);
    // The battle is created while this one-second camera move is still under way; nothing here
    // waits for the tween.
    if (engine::Camera* cam = engine::Camera::main())
        engine::Tween::MoveY(cam->transform(), Global::OriginCameraPos.y, 1.f);
    createBattle();
}

// Resumed games and Echo runs jump the camera behind the closed bars.
engine::Routine MainSceneManager::MaskedLaunch(bool isTransferEchoMode) {
    co_await engine::Seconds(0.3f);
    MainBackManager* back = MainBackHelper::GetMainBack();
    // A transferred Echo run does not use the mask, and without a main back there is none to show.
    // Both cases move the camera and create the battle at once.
    if (isTransferEchoMode || !back) {
        if (isTransferEchoMode && back) back->StopMenuMusic();
        cameraToOrigin();
        createBattle();
        co_return;
    }
    engine::Ref<MainSceneManager> self(this);
    // The routine ends here while the mask is still at work. Camera jump and battle creation wait
    // in the callback, which checks the Ref because the scene may be gone by then.
    back->ShowMainMask([self] {
        if (!self) return;
        self->cameraToOrigin();
        self->createBattle();
    });
}

void MainSceneManager::cameraToOrigin() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    // Only the height changes; x and z stay as they are.
    engine::Vector3 p = cam->transform()->position();
    p.y = Global::OriginCameraPos.y;
    cam->transform()->setPosition(p);
}

void MainSceneManager::createBattle() {
    engine::GameObject* tpl = Global::Pre_BattleManager();
    if (!tpl) {
        engine::Log::Error("main scene: the battle template is missing");
        return;
    }
    engine::GameObject* obj = engine::Instantiate(tpl);
    _battleManager = obj->GetComponent<BattleManager>();
    // The battle gets this scene and the backdrop, which is null when Awake found none.
    if (_battleManager) _battleManager->Init(this, battlegroundManager.get());
}

ENGINE_REGISTER_COMPONENT(MainSceneManager);
