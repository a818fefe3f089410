#pragma once
// The main scene's controller: places the camera for the menus, opens the main menu and every menu
// screen from the code the last screen reported, and launches each battle.
#include <string>

#include "Menu/MenuScreen.h"
#include "engine/time/Routine.h"

class BattleManager;
class BattlegroundManager;
class MainMenuManager;

class MainSceneManager : public engine::Component {
public:
    engine::Ref<BattlegroundManager> battlegroundManager;
    engine::Ref<BattlegroundManager> InnerBattlegroundManager;
    engine::Ref<MainMenuManager> _mainMenuManager;
    engine::Ref<BattleManager> _battleManager;
    // Screen templates by resource path; an empty field takes the default path.
    std::string selectPrefab, selectModePrefab, selectEchoPrefab, configPrefab;
    float mainVersion = 1.6f;

    static inline const std::string DefaultSelectPath = "Menu/SelectPlayer/SelectPlayer";
    static inline const std::string DefaultSelectModePath = "Menu/SelectMode/SelectMode";
    static inline const std::string DefaultSelectEchoPath = "Menu/SelectEcho/SelectEcho";
    static inline const std::string DefaultConfigPath = "Menu/Config/Config";

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

    // The screen switch handed to every screen; codes outside the enumeration are ignored.
    void ActionResult(MainMenuStatusEnum action);
    void loadMainMenu();
    void loadSelect();
    void loadSelectMode();
    void loadSelectEchoMode();
    void loadConfig();
    void loadNewGame();
    void loadRunningGame();
    void loadNewEcho(bool isTransferEchoMode);

private:
    MainMenuAction switchAction();
    // Opens the screen of the path; a screen not built yet is stood in for by its usual report.
    void openScreen(const std::string& field, const std::string& defaultPath, MainMenuStatusEnum standInReport);
    void createBattle();
    void cameraToOrigin();
    engine::Routine NewGameLaunch();
    engine::Routine MaskedLaunch(bool isTransferEchoMode);
};
