#pragma once
// The main menu: the first screen of the main scene and the one every menu road returns to. Start,
// Continue and Settings leave it with one report; the other panels open over it and call back.
#include <functional>
#include <string>

#include "Menu/MenuScreen.h"
#include "engine/time/Routine.h"

namespace engine {
class Button;
class Canvas;
class Image;
class Text;
}  // namespace engine

class MainMenuManager : public MenuScreen {
public:
    engine::Ref<engine::Canvas> mainCanvas;
    engine::Ref<engine::Button> btnStart, btnQuit, btnContinue, btnCarpet, btnTalent, btnConfig, btnCollection,
        btnBattleSave;
    // Panel templates by resource path; a panel not built yet finishes at once.
    std::string carpetPrefab = "Menu/Carpet/CarpetSetting";
    std::string talentPrefab = "Menu/Talent/TalentMenu";
    std::string servicePrefab = "Menu/Service/Service";
    std::string battleSavePrefab = "Menu/BattleSave/BattleSave";
    MainMenuAction mainMenuAction;
    bool processing = false;
    engine::Ref<engine::Button> btnSChinese, btnEnglish;
    engine::Ref<engine::Button> btnQQ, btnDiscord;
    std::string qqLink, discordLink;
    engine::Ref<engine::Image> qqCode;
    engine::Ref<engine::Image> logoChinese, logoEnglish;
    engine::Ref<engine::GameObject> talentShot, redDot;
    engine::Ref<engine::Text> txtQuit;
    engine::Ref<engine::GameObject> socialObj, mobileObj;
    engine::Ref<engine::Button> btnService;
    engine::Ref<engine::GameObject> chinaAlert;
    engine::Ref<engine::Text> version;

    static constexpr float kFadeIn = 0.1f;
    static constexpr float kFadeOut = 0.25f;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Init(MainMenuAction callback) override { mainMenuAction = std::move(callback); }

    void startGame();
    void continueGame();
    void configGame();
    void quitGame();
    void carpetSetting();
    void talentSetting();
    void collectionSetting();
    void battleSave();
    void serviceSetting();
    void selectLanguage(GameLanguage language);
    void openQQ();
    void openDiscord();
    void checkTalent15_15OnFirstRun();
    void HideTalentDot();

private:
    void channelSetup();
    void showCarpetButton();
    void leave(MainMenuStatusEnum code);
    void openPanel(const std::string& path, std::function<void()> afterClose = {});
    engine::Routine showTalentDot();
};
