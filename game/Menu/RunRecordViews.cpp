/*
 * Builds the rows of recorded runs and fills the detail panel of a chosen one. BuildRecordRows
 * sorts the saved records, makes a row for each and hands it the screen's two actions; a click
 * then goes through Select to the select action, and the keep buttons go to the set action.
 * RunDetailPanel::Show rebuilds its tiles from a record, looking up each saved key in the loaded
 * content, and routes hovering over them to its shared cards. Rows hold their own copy of the
 * record, while the sorted list only points into the saved ones.
 */
#include "Menu/RunRecordViews.h"

#include <algorithm>

#include "Battle/UI/BulletInfoScript.h"
#include "Battle/UI/RemainsInfoScript.h"
#include "Buff/EventBuff/NamedEventBuffs.h"
#include "Common/AnimationHelper.h"
#include "Common/GameRandom.h"
#include "Common/Global.h"
#include "Core/GameManager.h"
#include "Data/Local.h"
#include "Model/Buff/EventBuffBase.h"
#include "Model/Item/BulletBase.h"
#include "Model/Item/BulletDataModel.h"
#include "Model/Item/ItemDataModel.h"
#include "Model/Item/RemainsBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {
void setShown(engine::Component* part, bool shown) {
    if (part) part->gameObject()->SetActive(shown);
}
void setText(engine::Text* text, const std::string& value) {
    if (text) text->text = value;
}
void clear(engine::GameObject* container) {
    if (container) AnimationHelper::ClearChildren(container->transform());
}
}  // namespace

// ---- shared -----------------------------------------------------------------------------------------

void PlayerIcons::Fields(engine::FieldVisitor& v) {
    v("LittleMagicianIcon", LittleMagicianIcon);
    v("JudgeIcon", JudgeIcon);
    v("MageIcon", MageIcon);
    v("DragonWarriorIcon", DragonWarriorIcon);
    v("SuccubusIcon", SuccubusIcon);
}

// The result points into this struct, so it is valid only as long as the struct is. Callers must
// check for null before they use it.
const std::string* PlayerIcons::Of(const std::string& playerKey) const {
    if (playerKey == "LittleMagician") return &LittleMagicianIcon;
    if (playerKey == "Judge") return &JudgeIcon;
    if (playerKey == "Mage") return &MageIcon;
    if (playerKey == "DragonWarrior") return &DragonWarriorIcon;
    if (playerKey == "Succubus") return &SuccubusIcon;
    return nullptr;
}

// Skipping two characters and taking the next eight needs at least ten, hence the length check. It
// drops the century and the time of day and keeps year, month and day.
std::string ShortDate(const std::string& saveDate) { return saveDate.size() >= 10 ? saveDate.substr(2, 8) : std::string(); }

// The pointers lead into the vector passed in, so that vector must outlive the result and must not
// grow or shrink while it is in use.
std::vector<const BattleSingleSaveModel*> RecordsInShowOrder(const std::vector<BattleSingleSaveModel>& records) {
    std::vector<const BattleSingleSaveModel*> kept, others;
    for (const BattleSingleSaveModel& r : records) (r.Collectioned ? kept : others).push_back(&r);
    // Dates are compared as plain text. That matches their order in time because the year comes
    // first and every part has a fixed width.
    auto newestFirst = [](const BattleSingleSaveModel* a, const BattleSingleSaveModel* b) { return a->SaveDate > b->SaveDate; };
    // A stable sort leaves records with equal dates in the order in which they were saved in the
    // list.
    std::stable_sort(kept.begin(), kept.end(), newestFirst);
    std::stable_sort(others.begin(), others.end(), newestFirst);
    kept.insert(kept.end(), others.begin(), others.end());
    return kept;
}

std::vector<engine::Ref<BattleSaveShowScript>> BuildRecordRows(BattleSaveShowScript* prefab, engine::GameObject* container,
                                                               engine::Component* owner,
                                                               std::function<void(BattleSaveShowScript*)> selectAction,
                                                               std::function<void(BattleSaveShowScript*, bool)> setAction,
                                                               BattleSaveShowScript::ShowTypeEnum showType) {
    // Old rows go first, even when there is no prefab and the result stays empty, so repeated
    // calls do not pile up rows.
    if (container) AnimationHelper::ClearChildren(container->transform());
    std::vector<engine::Ref<BattleSaveShowScript>> rows;
    if (!prefab) return rows;
    const auto& all = GameManager::Instance().BattleSave.Records;
    // Counted once over all records, because every row shows the same number of kept runs and
    // bases its full state on it.
    const int kept = static_cast<int>(std::count_if(all.begin(), all.end(), [](const auto& r) { return r.Collectioned; }));
    for (const BattleSingleSaveModel* record : RecordsInShowOrder(all)) {
        BattleSaveShowScript* row = engine::Instantiate(prefab, container ? container->transform() : owner->transform());
        row->Init(record, kept, selectAction, setAction, showType);
        rows.emplace_back(row);
    }
    return rows;
}

// ---- a row -------------------------------------------------------------------------------------------

void BattleSaveShowScript::Fields(engine::FieldVisitor& v) {
    // These names are the keys the template is filled by, so they must match it letter for letter.
    // The icon fields are visited in line and sit beside the row's own.
    v("playerIcon", playerIcon);
    icons.Fields(v);
    v("elementGroup", elementGroup);
    v("elementShowPrefab", elementShowPrefab);
    v("lvTxt", lvTxt);
    v("dateTxt", dateTxt);
    v("selectBorder", selectBorder);
    v("collectionedIcon", collectionedIcon);
    v("resultIcon", resultIcon);
    v("winIocn", winIocn);
    v("loseIocn", loseIocn);
    v("btnCollection", btnCollection);
    v("btnCancel", btnCancel);
    v("collectionNumTxt", collectionNumTxt);
    v("collectionTxt", collectionTxt);
}

// Sets up a fresh row. It adds click handlers, so it is meant to run once per row. A null model
// gives an empty row that cannot be selected by a click.
void BattleSaveShowScript::Init(const BattleSingleSaveModel* model, int collectionedNum,
                                std::function<void(BattleSaveShowScript*)> selectAction,
                                std::function<void(BattleSaveShowScript*, bool)> setAction, ShowTypeEnum showType) {
    HasModel = model != nullptr;
    // The row keeps a copy, so later changes to the saved records neither alter it nor leave it
    // with a dangling pointer. loadElements reads this copy after its delay, so it must be filled
    // before that routine starts.
    if (model) Model = *model;
    CollectionedNum = collectionedNum;
    SelectAction = std::move(selectAction);
    SetAction = std::move(setAction);
    ShowType = showType;

    setText(collectionNumTxt.get(), "(" + std::to_string(collectionedNum) + "/" + std::to_string(kKeepLimit) + ")");
    // With the limit of 5, four kept runs show (4/5) and leave the button usable; five show (5/5),
    // switch the text to the full one and disable the button.
    const bool full = collectionedNum >= kKeepLimit;
    setText(collectionTxt.get(), Local::GetUILocal(full ? "BattleSave_Full" : "BattleSave_Collection"));
    if (btnCollection) btnCollection->interactable = !full;

    if (model) {
        const PlayingRecordModel& run = model->playingRecord;
        if (const std::string* icon = icons.Of(run.CurrentPlayerKey); icon && playerIcon) playerIcon->sprite = *icon;
        engine::StartRoutine(this, loadElements());
        setText(lvTxt.get(), std::to_string(run.Level));
        setText(dateTxt.get(), ShortDate(model->SaveDate));
        if (resultIcon) resultIcon->sprite = model->IsWin ? winIocn : loseIocn;
        setShown(collectionedIcon.get(), model->Collectioned);
    } else {
        // An empty row has nothing to put in these parts, so they are hidden instead of showing
        // the template's placeholders.
        setShown(playerIcon.get(), false);
        setShown(lvTxt.get(), false);
        setShown(dateTxt.get(), false);
    }
    // Both buttons and the border start hidden; Select brings out what the row's state calls for.
    setShown(btnCollection.get(), false);
    setShown(btnCancel.get(), false);
    setShown(selectBorder.get(), false);
    if (btnCollection) btnCollection->onClick.Add([this] { collection(); }, this);
    if (btnCancel) btnCancel->onClick.Add([this] { cancelCollection(); }, this);
}

// The counters come in a moment after the row, each row at its own.
engine::Routine BattleSaveShowScript::loadElements() {
    co_await engine::Seconds(GameRandom::Cosmetic().Range(0.f, 0.25f));
    // Empty rows, rows without a counter prefab and runs without bullets get no counters.
    if (!HasModel || !elementShowPrefab || Model.playingRecord.Bullets.empty()) co_return;
    BulletDataModel* data = GameManager::Instance().BulletData.get();
    if (!data) co_return;
    std::vector<std::pair<ElementTypeEnum, int>> counts;
    for (const BulletModel& saved : Model.playingRecord.Bullets) {
        BulletBase* bullet = data->GetBullet(saved.BulletKey);
        // A bullet the content no longer knows has no element to count, so it is passed over.
        if (!bullet) continue;
        // A linear search keeps the elements in the order of their first bullet. Bullets of
        // elements A, B, A give A with 2, then B with 1.
        auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == bullet->ElementType; });
        if (it == counts.end()) counts.emplace_back(bullet->ElementType, 1);
        else ++it->second;
    }
    for (const auto& [element, num] : counts) {
        ElementShowScript* counter =
            engine::Instantiate(elementShowPrefab.get(), elementGroup ? elementGroup->transform() : transform());
        counter->Init(element, num);
    }
}

// Marks or unmarks the row. The select action runs only on selecting, so a screen may unselect the
// other rows from inside that action without starting a loop.
void BattleSaveShowScript::Select(bool isSelect) {
    Selected = isSelect;
    setShown(selectBorder.get(), isSelect);
    // In the Echo set-up a row is only chosen, so neither keep button appears.
    if (ShowType == ShowTypeEnum::EchoModeShow) {
        if (isSelect && SelectAction) SelectAction(this);
        return;
    }
    if (isSelect) {
        if (SelectAction) SelectAction(this);
        // Just one of the two buttons shows: cancel for a kept run, keep for any other.
        setShown(btnCancel.get(), Model.Collectioned);
        setShown(btnCollection.get(), !Model.Collectioned);
    } else {
        setShown(btnCancel.get(), false);
        setShown(btnCollection.get(), false);
    }
}

void BattleSaveShowScript::OnPointerClick(engine::PointerEventData&) {
    // Clicking a row that is already selected runs the select action again.
    if (HasModel) Select(true);
}

void BattleSaveShowScript::collection() {
    if (SetAction) SetAction(this, true);
}

void BattleSaveShowScript::cancelCollection() {
    if (SetAction) SetAction(this, false);
}

void BattleSaveShowScript::showDetailOnEcho() {
    if (SetAction) SetAction(this, true);
}

// ---- the detail panel --------------------------------------------------------------------------------

void RunDetailPanel::Fields(engine::FieldVisitor& v) {
    v("playerIcon", playerIcon);
    icons.Fields(v);
    v("lvlText", lvlText);
    v("dateText", dateText);
    v("killNumText", killNumText);
    v("DmgNumText", DmgNumText);
    v("bulletContainer", bulletContainer);
    v("SealContainer", SealContainer);
    v("EventContainer", EventContainer);
    v("bulletPrefab", bulletPrefab);
    v("sealPrefab", sealPrefab);
    v("eventPrefab", eventPrefab);
    v("bulletInfoPrefab", bulletInfoPrefab);
    v("sealInfoPrefab", sealInfoPrefab);
    v("mainCanvas", mainCanvas);
}

void RunDetailPanel::HideTexts() {
    // The casts bring image and text references to one common type so that a single loop can
    // handle them; setShown skips parts the template leaves empty.
    for (engine::Component* part : {static_cast<engine::Component*>(playerIcon.get()), static_cast<engine::Component*>(killNumText.get()),
                                    static_cast<engine::Component*>(DmgNumText.get()), static_cast<engine::Component*>(lvlText.get()),
                                    static_cast<engine::Component*>(dateText.get())})
        setShown(part, false);
}

// Replaces whatever the panel showed before. The owner's transform stands in as parent for tiles
// whose container is not set.
void RunDetailPanel::Show(const BattleSingleSaveModel& record, engine::Component* owner) {
    const PlayingRecordModel& run = record.playingRecord;
    for (engine::Component* part : {static_cast<engine::Component*>(playerIcon.get()), static_cast<engine::Component*>(killNumText.get()),
                                    static_cast<engine::Component*>(DmgNumText.get()), static_cast<engine::Component*>(lvlText.get()),
                                    static_cast<engine::Component*>(dateText.get())})
        setShown(part, true);
    setText(lvlText.get(), std::to_string(run.Level));
    setText(dateText.get(), ShortDate(record.SaveDate));
    setText(DmgNumText.get(), std::to_string(run.TotalDmg));
    setText(killNumText.get(), std::to_string(run.TotalKilled));
    // For an unknown character key the picture stays as it was.
    if (const std::string* icon = icons.Of(run.CurrentPlayerKey); icon && playerIcon) playerIcon->sprite = *icon;

    // An open card may belong to a tile that is about to be removed, so the cards close before the
    // containers are cleared.
    cards.CloseAll();
    clear(bulletContainer.get());
    clear(SealContainer.get());
    clear(EventContainer.get());
    engine::Transform* fallback = owner->transform();
    GameManager& gm = GameManager::Instance();
    // Without the bullet data or the prefab this group stays empty, and the other groups are still
    // filled.
    if (gm.BulletData && bulletPrefab)
        for (const BulletModel& saved : run.Bullets) {
            BulletBase* tpl = gm.BulletData->GetBullet(saved.BulletKey);
            if (!tpl) continue;
            // The tags saved with the run go onto the bullet before the tile is initialised with
            // it, so the tile meets the bullet as the run had it.
            tpl->LoadTag(saved.BulletTag1, saved.BulletTag2, saved.BulletTag3);
            BulletCollectionShowScript* tile =
                engine::Instantiate(bulletPrefab.get(), bulletContainer ? bulletContainer->transform() : fallback);
            // The tile's hover action captures this panel by address, so the panel must stay in
            // place as long as its tiles live. The enchant list is passed as a pointer into the
            // record, not as a copy.
            tile->Init(tpl, [this](BulletCollectionShowScript* t, bool enter) { bulletAction(t, enter); }, &saved.EnchantList);
            tile->SetUpgradeLevel(saved.UpgradeLevel);
            tile->SetBattleSavePower(saved.BulletDamage);
        }
    if (gm.ItemData && sealPrefab)
        for (const RemainsModel& saved : run.RemainsList) {
            RemainsBase* tpl = gm.ItemData->GetRemainsPrefab(saved.RemainsKey);
            if (!tpl) continue;
            // As with bullets, the saved tags must be loaded before the tile is set up.
            tpl->LoadTag(saved.RemainsTag1, saved.RemainsTag2, saved.RemainsTag3);
            SealCollectionShowScript* tile =
                engine::Instantiate(sealPrefab.get(), SealContainer ? SealContainer->transform() : fallback);
            tile->Init(tpl, [this](SealCollectionShowScript* t, bool enter) { sealAction(t, enter); });
        }
    if (eventPrefab)
        for (const EventBuffModel& saved : run.EventBuffs) {
            // Event buffs have no data model here; each one is loaded by its key from the talent
            // buff path, and a missing one is skipped.
            auto* tpl = engine::Resources::LoadKey<EventBuffBase>(Global::Path_TalentBuff, saved.BuffKey);
            // Bullets on their way and booked enemies belong to the run they came in.
            if (!tpl || dynamic_cast<TimeGateEventScript*>(tpl) || dynamic_cast<InvasionEventBuffScript*>(tpl)) continue;
            EventShowScript* tile =
                engine::Instantiate(eventPrefab.get(), EventContainer ? EventContainer->transform() : fallback);
            tile->Init(tpl, [this](EventShowScript* t, bool enter) { eventAction(t, enter); });
        }
}

void RunDetailPanel::bulletAction(BulletCollectionShowScript* tile, bool isEnter) {
    // The side is handed over negated, as -220. The level comes from the tile, or is 0 when there
    // is no tile.
    cards.Bullet(mainCanvas.get(), bulletInfoPrefab.get(), tile, isEnter, -kCardSide, tile ? tile->UpgradeLevel : 0, true);
}

void RunDetailPanel::sealAction(SealCollectionShowScript* tile, bool isEnter) {
    cards.Seal(mainCanvas.get(), sealInfoPrefab.get(), tile, isEnter, -kCardSide);
}

void RunDetailPanel::eventAction(EventShowScript* tile, bool isEnter) { cards.Event(mainCanvas.get(), tile, isEnter); }

ENGINE_REGISTER_COMPONENT(BattleSaveShowScript);
