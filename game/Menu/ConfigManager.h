#pragma once
// The settings screen of the main menu: sound and music volume, game speed and language, one row
// each (the screen-mode and window-size rows are prepared but stay hidden). Every change is saved
// and applied at once; the back button reports ReturnToMainMenu and the screen removes itself.
// On the store-platform editions a cloud-save row copies four of the save files to the platform's
// cloud and back; on iPhoneCN the account deletion empties them, there and here, and logs out.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Common/Enums.h"
#include "Menu/MenuScreen.h"
#include "engine/time/Routine.h"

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
    // One archive of the cloud save: its name, its save file and what the screen says meanwhile.
    struct CloudArchiveRow {
        std::string Name, File, UploadText;
    };
    static const std::vector<CloudArchiveRow>& CloudArchiveRows();
    static constexpr float kUploadSpacingSeconds = 5;
    static constexpr float kDeleteLogoutSeconds = 1;

    // ---- cloud save
    void cloudSaveInit();
    // The upload button's sequence: the four archives one after the other, 5 s apart.
    void uploadNewRecord(bool showInfo);
    void uploadplayingRecord(bool showInfo) { uploadSingle(0, showInfo); }
    void uploadProcessRecord(bool showInfo) { uploadSingle(1, showInfo); }
    void uploadCollectionRecord(bool showInfo) { uploadSingle(2, showInfo); }
    void uploadBattleRecord(bool showInfo) { uploadSingle(3, showInfo); }
    // The four archives in one go (the account deletion's).
    void uploadRecord(bool showInfo);
    void downloadRecord();
    void deleteAccount();

    // The buttons' handlers.
    void audioLeft() { changeVolume(false, -1); }
    void audioRight() { changeVolume(false, 1); }
    void musicLeft() { changeVolume(true, -1); }
    void musicRight() { changeVolume(true, 1); }
    void speedLeft() { changeSpeed(-1); }
    void speedRight() { changeSpeed(1); }
    void languageLeft() { changeLanguage(-1); }
    void languageRight() { changeLanguage(1); }
    void uploadClick() { uploadNewRecord(true); }
    void backClick();

    // Input is taken once the panel has grown in.
    bool Opened() const { return opened_; }

    // The window sizes offered, highest first (equal heights keep the order they were added in).
    static std::vector<std::pair<int, int>> WindowSizes();

private:
    bool opened_ = false;
    bool closing_ = false;
    struct UploadRun;
    void uploadSingle(size_t row, bool showInfo, std::shared_ptr<UploadRun> run = nullptr);
    engine::Routine uploadSequence();
    engine::Routine fullUpload(bool showInfo, bool releaseAtEnd, std::shared_ptr<std::string> errors);
    engine::Routine download();
    engine::Routine finishDelete();
    void setInfo(const std::string& text);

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
