#pragma once
// The settings screen of the main menu: sound and music volume, game speed and language, one row
// each (the screen-mode and window-size rows are prepared but stay hidden). Every change is saved
// and applied at once; the back button reports ReturnToMainMenu and the screen removes itself.
#include <string>
#include <utility>
#include <vector>

#include "Common/Enums.h"
#include "Menu/MenuScreen.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class ConfigManager : public MenuScreen {
public:
    struct LanguageModel {
        GameLanguage Language = GameLanguage::None;
        std::string Info;  // the language's own name
    };

    static constexpr float kFadeSeconds = 0.1f;
    static constexpr int kVolumeMax = 10;
    static constexpr int kSpeedMin = 1;
    static constexpr int kSpeedMax = 3;

    engine::Ref<engine::Button> btnBack;
    engine::Ref<engine::Image> mask;
    engine::Ref<engine::Image> back;
    MainMenuAction Action;
    engine::Ref<engine::GameObject> fullScreenObj, sizeObj, languageObj;
    bool canOperate = true;
    engine::Ref<engine::GameObject> cloudSaveObj;
    engine::Ref<engine::Button> btnUpload, btnDownload;
    engine::Ref<engine::Text> info;
    engine::Ref<engine::Button> btnDeleteAccount;
    engine::Ref<engine::Text> audioConfigInfo;
    engine::Ref<engine::Button> btnAudioLeft, btnAudioRight;
    engine::Ref<engine::Text> musicConfigInfo;
    engine::Ref<engine::Button> btnMusicLeft, btnMusicRight;
    engine::Ref<engine::Text> speedConfigInfo;
    engine::Ref<engine::Button> btnSpeedLeft, btnSpeedRight;
    engine::Ref<engine::Text> fullScConfigInfo;
    engine::Ref<engine::Button> btnFullScLeft, btnFullScRight;
    engine::Ref<engine::Text> scSizeConfigInfo;
    engine::Ref<engine::Button> btnscSizeScLeft, btnscSizeScRight;
    std::vector<std::pair<int, int>> scList;
    int Scindex = -1;
    engine::Ref<engine::Text> languageInfo;
    engine::Ref<engine::Button> btnLanguageLeft, btnLanguageRight;
    std::vector<LanguageModel> languageList;
    int languageIndex = 0;

    void Fields(engine::FieldVisitor& v) override;
    void Init(MainMenuAction action) override;
    // The cloud-save buttons; the store platform's cloud service has no client here yet.
    void cloudSaveInit() {}

    // The buttons' handlers.
    void audioLeft() { changeVolume(false, -1); }
    void audioRight() { changeVolume(false, 1); }
    void musicLeft() { changeVolume(true, -1); }
    void musicRight() { changeVolume(true, 1); }
    void speedLeft() { changeSpeed(-1); }
    void speedRight() { changeSpeed(1); }
    void languageLeft() { changeLanguage(-1); }
    void languageRight() { changeLanguage(1); }
    void backClick();

    // Input is taken once the panel has grown in.
    bool Opened() const { return opened_; }

    // The window sizes offered, highest first (equal heights keep the order they were added in).
    static std::vector<std::pair<int, int>> WindowSizes();

private:
    bool opened_ = false;
    bool closing_ = false;

    void wire(engine::Button* button, void (ConfigManager::*handler)());
    void showVolume(int& value, engine::Text* text, engine::Button* left, engine::Button* right);
    void showVolumes();
    void showSpeed();
    void showFullScreen();
    void showSize();
    void showLanguage();
    void changeVolume(bool music, int step);
    void changeSpeed(int step);
    void changeLanguage(int step);
    void prepareSizes();
    void prepareLanguages();
    void close();
};
