/*
 * Edits the Config that GameManager holds, in place. Init brings the stored values into range,
 * fills the rows and wires the arrows to small handlers that end in changeVolume, changeSpeed or
 * changeLanguage. The volume and speed changes redraw their row before they save, because the
 * drawing step also clamps the value it shows. Two flags frame the input: opened_ lets presses in
 * once the panel has grown, and closing_ shuts them out as soon as backClick starts the way out
 * through close.
 */
#include "Menu/ConfigManager.h"

#include <algorithm>

#include "Battle/UI/UITextLabel.h"
#include "Common/AnimationHelper.h"
#include "Core/GameManager.h"
#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "Data/Local.h"
#include "Data/UserData.h"
#include "Menu/Startup/MobileLoad.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {
// Acts on the whole GameObject, so whatever else sits on it or below it disappears too. A
// reference left unset is skipped.
void setShown(engine::Component* part, bool shown) {
    if (part) part->gameObject()->SetActive(shown);
}
void setShown(engine::GameObject* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}
void setText(engine::Text* text, const std::string& value) {
    if (text) text->text = value;
}
// The global mobile editions read their texts once into memory, so a new language needs a reload.
bool reloadsOnClose(GameChannelEnum channel) {
    return channel == GameChannelEnum::Google || channel == GameChannelEnum::iPhoneGlobal;
}
// Writes the whole Config, not just the value that changed, so the clamps in Init and the size
// chosen by prepareSizes go out with the next change of any row.
void save() { UserData::SaveConfig(GameManager::Instance().Config); }
}  // namespace

// Pairs each scene reference with the name the visitor knows it by. Action, the lists, their
// indexes and the flags are left out, being set at run time.
void ConfigManager::Fields(engine::FieldVisitor& v) {
    v("btnBack", btnBack);
    v("mask", mask);
    v("back", back);
    v("fullScreenObj", fullScreenObj);
    v("sizeObj", sizeObj);
    v("languageObj", languageObj);
    v("cloudSaveObj", cloudSaveObj);
    v("btnUpload", btnUpload);
    v("btnDownload", btnDownload);
    v("info", info);
    v("btnDeleteAccount", btnDeleteAccount);
    v("audioConfigInfo", audioConfigInfo);
    v("btnAudioLeft", btnAudioLeft);
    v("btnAudioRight", btnAudioRight);
    v("musicConfigInfo", musicConfigInfo);
    v("btnMusicLeft", btnMusicLeft);
    v("btnMusicRight", btnMusicRight);
    v("speedConfigInfo", speedConfigInfo);
    v("btnSpeedLeft", btnSpeedLeft);
    v("btnSpeedRight", btnSpeedRight);
    v("fullScConfigInfo", fullScConfigInfo);
    v("btnFullScLeft", btnFullScLeft);
    v("btnFullScRight", btnFullScRight);
    v("scSizeConfigInfo", scSizeConfigInfo);
    v("btnscSizeScLeft", btnscSizeScLeft);
    v("btnscSizeScRight", btnscSizeScRight);
    v("languageInfo", languageInfo);
    v("btnLanguageLeft", btnLanguageLeft);
    v("btnLanguageRight", btnLanguageRight);
}

void ConfigManager::Init(MainMenuAction action) {
    Action = std::move(action);
    if (mask) {
        AnimationHelper::Hide(mask.get());
        AnimationHelper::Show(mask.get(), kFadeSeconds, 0, 1);
    }
    // The panel starts flat and grows along y. The wired buttons wait for opened_, which the tween
    // sets at its end; with no panel there is no tween to wait for, so the flag is set at once.
    if (back) {
        engine::Transform* panel = back->transform();
        const engine::Vector3 scale = panel->localScale();
        panel->setLocalScale({scale.x, 0, scale.z});
        engine::Tween::ScaleY(back.get(), scale.x, kFadeSeconds).OnComplete([this] { opened_ = true; });
    } else {
        opened_ = true;
    }

    // A reference, so the clamps change the shared settings themselves. They come before the rows
    // are drawn: showFullScreen tests for exactly 1 and does no clamping, so a stored 5 has to
    // become 1 first.
    ConfigModel& config = GameManager::Instance().Config;
    config.AudioConfig = std::clamp(config.AudioConfig, 0, kVolumeMax);
    config.MusicConfig = std::clamp(config.MusicConfig, 0, kVolumeMax);
    config.FullScreen = std::clamp(config.FullScreen, 0, 1);
    showVolumes();
    showSpeed();
    prepareSizes();
    showFullScreen();
    prepareLanguages();

    wire(btnAudioLeft.get(), &ConfigManager::audioLeft);
    wire(btnAudioRight.get(), &ConfigManager::audioRight);
    wire(btnMusicLeft.get(), &ConfigManager::musicLeft);
    wire(btnMusicRight.get(), &ConfigManager::musicRight);
    wire(btnSpeedLeft.get(), &ConfigManager::speedLeft);
    wire(btnSpeedRight.get(), &ConfigManager::speedRight);
    wire(btnLanguageLeft.get(), &ConfigManager::languageLeft);
    wire(btnLanguageRight.get(), &ConfigManager::languageRight);
    wire(btnBack.get(), &ConfigManager::backClick);

    // The window's mode and size come from the saved settings at start-up; their rows stay hidden.
    const GameManager& gm = GameManager::Instance();
    setShown(fullScreenObj.get(), false);
    setShown(sizeObj.get(), false);
    setShown(languageObj.get(), !gm.ChineseVersion());
    // TapTap and iPhoneCN get the cloud row, and its set-up runs on those two alone; iPhoneCN also
    // gets the delete button, wired further down.
    const bool cloudSave = gm.GameChannel == GameChannelEnum::TapTap || gm.GameChannel == GameChannelEnum::iPhoneCN;
    setShown(cloudSaveObj.get(), cloudSave);
    if (cloudSave) cloudSaveInit();
    const bool deletion = gm.GameChannel == GameChannelEnum::iPhoneCN;
    setShown(btnDeleteAccount.get(), deletion);
    if (deletion) wire(btnDeleteAccount.get(), &ConfigManager::deleteAccount);
}

// The guard sits here, so the handlers of all buttons wired this way need no check of their own
// while the panel grows or closes. The member pointer lets one lambda serve them all.
void ConfigManager::wire(engine::Button* button, void (ConfigManager::*handler)()) {
    if (!button) return;
    button->onClick.Add(
        [this, handler] {
            if (opened_ && !closing_) (this->*handler)();
        },
        this);
}

// ---- volumes -------------------------------------------------------------------------------------

void ConfigManager::showVolume(int& value, engine::Text* text, engine::Button* left, engine::Button* right) {
    value = std::clamp(value, 0, kVolumeMax);
    setText(text, std::to_string(value));
    setShown(left, value > 0);
    setShown(right, value < kVolumeMax);
}

void ConfigManager::showVolumes() {
    ConfigModel& config = GameManager::Instance().Config;
    showVolume(config.AudioConfig, audioConfigInfo.get(), btnAudioLeft.get(), btnAudioRight.get());
    showVolume(config.MusicConfig, musicConfigInfo.get(), btnMusicLeft.get(), btnMusicRight.get());
}

// The step may overshoot for a moment: 10 + 1 gives 11, and showVolumes brings it back to 10.
// Saving before that call would store the 11.
void ConfigManager::changeVolume(bool music, int step) {
    ConfigModel& config = GameManager::Instance().Config;
    (music ? config.MusicConfig : config.AudioConfig) += step;
    showVolumes();
    save();
    // One-shot sounds read the sound volume as they start; the music sources need telling.
    if (!music) return;
    if (MainBackManager* mainBack = MainBackHelper::GetMainBack(this)) mainBack->SetMusicVol();
}

// ---- game speed ----------------------------------------------------------------------------------

void ConfigManager::showSpeed() {
    int& speed = GameManager::Instance().Config.SpeedConfig;
    speed = std::clamp(speed, kSpeedMin, kSpeedMax);
    static const char* const kTexts[] = {"Config_SpeedNormal", "Config_SpeedHigh", "Config_SpeedExtreme"};
    setText(speedConfigInfo.get(), Local::GetUILocal(kTexts[speed - kSpeedMin]));
    setShown(btnSpeedLeft.get(), speed > kSpeedMin);
    setShown(btnSpeedRight.get(), speed < kSpeedMax);
}

// Like changeVolume, this relies on the show method to pull the value back into range before it is
// saved.
void ConfigManager::changeSpeed(int step) {
    GameManager::Instance().Config.SpeedConfig += step;
    showSpeed();
    save();
}

// ---- window --------------------------------------------------------------------------------------

std::vector<std::pair<int, int>> ConfigManager::WindowSizes() {
    std::vector<std::pair<int, int>> sizes = {{1024, 576}, {1280, 800}, {1366, 768}, {1440, 900}, {1920, 1080}};
    // Puts the tallest first, which makes index 0 the 1920*1080 entry that prepareSizes falls back
    // on.
    std::stable_sort(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return sizes;
}

// Finds the saved size in the list, by width and height together: 1280*800 is at index 2, after
// 1920*1080 and 1440*900. A size that is not listed, or that exceeds the current resolution,
// leaves the index at 0. showSize then writes the chosen entry back into the Config.
void ConfigManager::prepareSizes() {
    scList = WindowSizes();
    ConfigModel& config = GameManager::Instance().Config;
    Scindex = 0;
    const bool fits = engine::Screen::currentResolutionWidth() >= config.ScreenXSize &&
                      engine::Screen::currentResolutionHeight() >= config.ScreenYSize;
    if (fits) {
        auto it = std::find(scList.begin(), scList.end(), std::pair{config.ScreenXSize, config.ScreenYSize});
        if (it != scList.end()) Scindex = static_cast<int>(it - scList.begin());
    }
    showSize();
}

// Expects Scindex to be a valid position in a filled scList, which prepareSizes sees to. Besides
// drawing the row it sets ScreenXSize and ScreenYSize, without saving them.
void ConfigManager::showSize() {
    ConfigModel& config = GameManager::Instance().Config;
    const auto [w, h] = scList[static_cast<size_t>(Scindex)];
    config.ScreenXSize = w;
    config.ScreenYSize = h;
    setText(scSizeConfigInfo.get(), std::to_string(w) + "*" + std::to_string(h));
    setShown(btnscSizeScLeft.get(), Scindex > 0);
    setShown(btnscSizeScRight.get(), Scindex + 1 < static_cast<int>(scList.size()));
}

void ConfigManager::showFullScreen() {
    const bool full = GameManager::Instance().Config.FullScreen == 1;
    setText(fullScConfigInfo.get(), Local::GetUILocal(full ? "Config_FullScreen" : "Config_Windowed"));
}

// ---- language ------------------------------------------------------------------------------------

void ConfigManager::prepareLanguages() {
    languageList = {{GameLanguage::SChinese, "简体中文"}, {GameLanguage::TChinese, "繁體中文"},
                    {GameLanguage::English, "English"}};
    const GameLanguage current = GameManager::Instance().Config.Language;
    languageIndex = 0;
    for (size_t i = 0; i < languageList.size(); ++i)
        if (languageList[i].Language == current) languageIndex = static_cast<int>(i);
    showLanguage();
}

void ConfigManager::showLanguage() {
    setText(languageInfo.get(), languageList[static_cast<size_t>(languageIndex)].Info);
}

// The choice runs in a circle, so both arrows stay usable at the ends. Adding count keeps the sum
// from going negative: from index 0 a step of -1 gives (0 - 1 + 3) % 3 = 2, English, and a step of
// 1 from there returns to 0.
void ConfigManager::changeLanguage(int step) {
    const int count = static_cast<int>(languageList.size());
    languageIndex = (languageIndex + step + count) % count;
    showLanguage();
    GameManager& gm = GameManager::Instance();
    gm.Config.Language = languageList[static_cast<size_t>(languageIndex)].Language;
    save();
    // The texts are read again in the new language, this screen's own first.
    gm.ReloadLanguage();
    Local::ClearCatch();
    for (UITextLabel* label : gameObject()->GetComponentsInChildren<UITextLabel>(true)) label->Refresh();
    // The speed and screen-mode texts are looked up by this class and set directly, so they are
    // drawn again here. Volumes are plain numbers and each language is shown by its own name.
    showSpeed();
    showFullScreen();
}

// ---- closing -------------------------------------------------------------------------------------

void ConfigManager::backClick() {
    if (!canOperate || closing_) return;
    closing_ = true;
    GameManager& gm = GameManager::Instance();
    gm.ReloadLanguage();
    if (!reloadsOnClose(gm.GameChannel)) {
        close();
        return;
    }
    engine::Ref<ConfigManager> self(this);
    MobileLoad::Chain(this, false, [self] {
        if (self) self->close();
    });
}

// The report goes out before the screen is destroyed, so its receiver runs while this object still
// exists. Without a panel there is no tween to end on, and the object is destroyed directly.
void ConfigManager::close() {
    AnimationHelper::Hide(mask.get(), kFadeSeconds, 0);
    if (Action) Action(MainMenuStatusEnum::ReturnToMainMenu);
    if (!back) {
        engine::Destroy(gameObject());
        return;
    }
    // The panel's tween belongs to this screen's tree, so it ends with it.
    engine::Tween::ScaleY(back.get(), 0.1f, 0).OnComplete([this] { engine::Destroy(gameObject()); });
}

ENGINE_REGISTER_COMPONENT(ConfigManager);
