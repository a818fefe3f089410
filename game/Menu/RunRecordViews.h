#pragma once
// What the run records screen and the Echo set-up share: the row of one recorded run and the
// detail panel of the chosen one (character, level, date, damage, kills and the bullets, relics and
// event buffs the run ended with), with the hover cards of its tiles.
#include <functional>
#include <string>
#include <vector>

#include "Data/Model/SaveModels.h"
#include "Menu/CollectionTiles.h"
#include "engine/core/GameObject.h"
#include "engine/time/Routine.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class BulletInfoScript;
class RemainsInfoScript;

// The five character pictures of rows and detail panels, by the record's character key.
struct PlayerIcons {
    std::string LittleMagicianIcon, JudgeIcon, MageIcon, DragonWarriorIcon, SuccubusIcon;
    void Fields(engine::FieldVisitor& v);
    // The picture of the key; null for a key that names none of the five.
    const std::string* Of(const std::string& playerKey) const;
};

// "yy/MM/dd" of a "yyyy/MM/dd HH:mm:ss" date; empty when it is too short.
std::string ShortDate(const std::string& saveDate);
// The kept records newest first, then the others newest first; equal dates keep their order.
std::vector<const BattleSingleSaveModel*> RecordsInShowOrder(const std::vector<BattleSingleSaveModel>& records);

class BattleSaveShowScript : public engine::Component, public engine::PointerHandler {
public:
    enum class ShowTypeEnum { BattleSave = 0, EchoModeShow = 1 };
    static constexpr int kKeepLimit = 5;

    // ---- template
    engine::Ref<engine::Image> playerIcon;
    PlayerIcons icons;
    engine::Ref<engine::GameObject> elementGroup;
    engine::Ref<ElementShowScript> elementShowPrefab;
    engine::Ref<engine::Text> lvTxt, dateTxt;
    engine::Ref<engine::Image> selectBorder, collectionedIcon, resultIcon;
    std::string winIocn, loseIocn;
    engine::Ref<engine::Button> btnCollection, btnCancel;
    engine::Ref<engine::Text> collectionNumTxt, collectionTxt;

    // ---- run state
    BattleSingleSaveModel Model;
    bool HasModel = false;
    bool Selected = false;
    int CollectionedNum = 0;
    ShowTypeEnum ShowType = ShowTypeEnum::BattleSave;
    std::function<void(BattleSaveShowScript*)> SelectAction;
    std::function<void(BattleSaveShowScript*, bool)> SetAction;

    void Fields(engine::FieldVisitor& v) override;
    void Init(const BattleSingleSaveModel* model, int collectionedNum, std::function<void(BattleSaveShowScript*)> selectAction,
              std::function<void(BattleSaveShowScript*, bool)> setAction, ShowTypeEnum showType);
    void Select(bool isSelect);
    engine::PointerEvents HandledPointerEvents() const override { return engine::PointerEvents::Click; }
    void OnPointerClick(engine::PointerEventData&) override;
    void collection();
    void cancelCollection();
    void showDetailOnEcho();

private:
    engine::Routine loadElements();
};

// The rows of the recorded runs in show order under the container (the owner where there is none),
// each initialised with the number of kept runs and the two actions.
std::vector<engine::Ref<BattleSaveShowScript>> BuildRecordRows(BattleSaveShowScript* prefab, engine::GameObject* container,
                                                               engine::Component* owner,
                                                               std::function<void(BattleSaveShowScript*)> selectAction,
                                                               std::function<void(BattleSaveShowScript*, bool)> setAction,
                                                               BattleSaveShowScript::ShowTypeEnum showType);

// The detail panel's parts, set on the screen's template under these field names.
struct RunDetailPanel {
    static constexpr float kCardSide = 220;

    engine::Ref<engine::Image> playerIcon;
    PlayerIcons icons;
    engine::Ref<engine::Text> lvlText, dateText, killNumText, DmgNumText;
    engine::Ref<engine::GameObject> bulletContainer, SealContainer, EventContainer;
    engine::Ref<BulletCollectionShowScript> bulletPrefab;
    engine::Ref<SealCollectionShowScript> sealPrefab;
    engine::Ref<EventShowScript> eventPrefab;
    engine::Ref<BulletInfoScript> bulletInfoPrefab;
    engine::Ref<RemainsInfoScript> sealInfoPrefab;
    engine::Ref<engine::GameObject> mainCanvas;
    TileCards cards;

    void Fields(engine::FieldVisitor& v);
    // The icon and the four texts hidden, as before any run is shown.
    void HideTexts();
    // The run's character, numbers and tiles; keys the content lacks are left out.
    void Show(const BattleSingleSaveModel& record, engine::Component* owner);
    void bulletAction(BulletCollectionShowScript* tile, bool isEnter);
    void sealAction(SealCollectionShowScript* tile, bool isEnter);
    void eventAction(EventShowScript* tile, bool isEnter);
};
