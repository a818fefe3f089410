#pragma once
// The Normal-mode run set-up: the character (and its skin), the level with its level buffs, the
// character's bullet elements and the carpet; starting writes a new run record and reports it.
// Characters and levels open with the progress of the roster, and levels can be bought open.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "Battle/Data/GameModeBase.h"
#include "Core/SkinModel.h"
#include "Menu/MenuScreen.h"
#include "engine/core/Math.h"
#include "engine/time/Routine.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class AudioClip;
class Button;
class Canvas;
class Image;
class Text;
}  // namespace engine
class CarpetBase;
class LevelBuffInfoScript;
class PlayerBase;
struct PlayerRecordModel;

// The hover card of one element icon.
class ElementInfoShowScript : public engine::Component {
public:
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> info;

    void Init(const std::string& titleText, const std::string& infoText);
    void Fields(engine::FieldVisitor& v) override;
};

// One element the shown character can use, with its card while the pointer is over it.
class ElementShowIconScript : public engine::Component, public engine::PointerHandler {
public:
    ElementTypeEnum element = ElementTypeEnum::None;
    engine::Ref<ElementInfoShowScript> showPrefab;
    std::string title;
    std::string desc;
    engine::Ref<ElementInfoShowScript> show;

    void SetElement(const std::string& sprite, ElementTypeEnum elementType);
    engine::PointerEvents HandledPointerEvents() const override;
    void OnPointerEnter(engine::PointerEventData&) override;
    void OnPointerExit(engine::PointerEventData&) override;
    void Fields(engine::FieldVisitor& v) override;

private:
    void closeCard();
};

// One level-buff icon of the shown level; the screen opens the buff's card while it is hovered.
class LevelBuffIntroScript : public engine::Component, public engine::PointerHandler {
public:
    using HoverAction = std::function<void(LevelBuffIntroScript*, const LevelBuffData&, bool)>;

    engine::Ref<engine::Image> render;
    LevelBuffData Buff;
    HoverAction Action;

    void Init(const LevelBuffData& buffData, HoverAction callback);
    engine::PointerEvents HandledPointerEvents() const override;
    void OnPointerEnter(engine::PointerEventData&) override;
    void OnPointerExit(engine::PointerEventData&) override;
    void Fields(engine::FieldVisitor& v) override;
};

class SelectPlayerScript : public MenuScreen {
public:
    static constexpr int kSlotCount = 5;
    // The character of each slot, in button order.
    static const std::array<PlayerEnum, kSlotCount> SlotPlayers;

    // ---- state -------------------------------------------------------------------------------
    engine::Ref<GameModeBase> currentModeData;
    int selectLv = 1;
    std::string selectPlayer = "LittleMagician";
    engine::Ref<PlayerBase> selectPlayerModel;
    std::string selectMode = "NormalMode";
    int selectPlayerMaxLv = 1;
    bool canOperate = false;
    MainMenuAction Action;
    engine::Ref<CarpetBase> currentCarpetPrefab;
    engine::Ref<LevelBuffInfoScript> currentLevelBuffInfo;
    int mageLockLevel = 2;
    int judeLockLevel = 4;
    int WDLockLevel = 3;
    int succubusLockLevel = 5;
    int selectedSkinIndex = 0;
    std::vector<OwnedSkinModel> skinList;
    std::string selectSkinName;
    std::array<std::string, kSlotCount> defaultAvatars;

    // ---- editor-set references ----------------------------------------------------------------
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Image> mask, crack1, crack2;
    engine::Color crack1Color, crack1CNColor, crack2Color, crack2CNColor;
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::Text> txtMode, txtSelectLv, playerName, playerDesc, fastInfo, playerAvatorLockInfo;
    engine::Ref<engine::Button> btnStart, btnBack, leftButton, rightButton, btnCarpet, btnFastUnlock,
        btnFastUnlockConfirm, btnFastUnlockCancel, btnSkinRight;
    std::array<engine::Ref<engine::Button>, kSlotCount> btnPlayers;
    engine::Ref<engine::Image> LevelBigIcon, LevelLock, playerBigIcon, playerAvatorLock;
    std::array<engine::Ref<engine::Image>, kSlotCount> avators, smallAvators;
    engine::Ref<engine::GameObject> fastInfoObj, fastUnlockConfirmObj;
    engine::AudioClip* showClip = nullptr;
    engine::AudioClip* startBattleClip = nullptr;
    engine::Ref<engine::GameObject> leftBuffs, rightBuffs;
    std::string carpetPrefab = "Menu/Carpet/CarpetSetting";  // the carpet menu panel, by resource path
    engine::Ref<LevelBuffIntroScript> introPrefab;
    engine::Ref<LevelBuffInfoScript> infoPrefab;
    std::vector<engine::Ref<ElementShowIconScript>> elementShows;
    std::string fireIcon, iceIcon, thunderIcon, woodIcon, windIcon, darkIcon, lightIcon, mudIcon;

    static constexpr float kMaskFade = 0.2f;
    static constexpr float kContentFade = 0.2f;
    static constexpr float kHideFade = 0.2f;
    static constexpr float kDestroyDelay = 0.5f;

    void Fields(engine::FieldVisitor& v) override;
    void Init(MainMenuAction callback) override;

    // ---- buttons ---------------------------------------------------------------------------------
    void left();
    void right();
    void loadPlayer(const std::string& playerKey);
    void skinRight();
    void skinLeft();
    void selectCarpet();
    void startGame();
    void backMain();
    void fastActionEnter(engine::Button* button, bool isEnter);
    void showFastConfirm();
    void fastCancel();
    void fastConfirm();
    void ShowBuffInfo(LevelBuffIntroScript* sender, const LevelBuffData& buff, bool isEnter);
    void Hide(MainMenuStatusEnum status);

    // ---- progress and locks ----------------------------------------------------------------------
    void loadModeProcess();
    void saveSelect();
    void initAvatorLock();
    bool checkAvatorLock();
    void checkFastUnlock(const PlayerRecordModel* record);
    // The roster level that opens the character; 0 for one that is never locked.
    int LockLevel(const std::string& playerKey) const;
    bool IsLocked(const std::string& playerKey) const;

private:
    void loadLevelChange();
    void loadLevelBuff(bool show);
    void loadElements();
    void loadSkinList();
    void setSkin();
    void loadCarpet();
    void setFastInfo();
    int slotOf(const std::string& playerKey) const;
    engine::Routine ShowSequence();
};
