/*
 * Sets up a run: the player picks character, skin, level and carpet, and Start writes them out as
 * a new run record. loadPlayer is the hub: it loads the character's template, loadModeProcess
 * fetches the stored levels, and loadLevelChange redraws what depends on the level and saves the
 * selection. Choices go into the GameProcess of the GameManager as they are made, so Back has
 * nothing left to store. canOperate guards Start, Back and the carpet menu; ShowSequence sets it
 * once the content has faded in. The small classes ahead of the screen drive the hover cards.
 */
#include "Menu/SelectPlayerScript.h"

#include <algorithm>

#include "Battle/NewRunRecord.h"
#include "Common/AnimationHelper.h"
#include "Common/Global.h"
#include "Core/CommonComponents.h"
#include "Core/GameManager.h"
#include "Core/GameObjectAudioHelper.h"
#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "Data/Local.h"
#include "Data/UserData.h"
#include "Menu/CharacterProgress.h"
#include "Menu/MenuScreenFade.h"
#include "Model/Buff/BuffWidgets.h"
#include "Model/Buff/LevelBuffBase.h"
#include "Model/ContentTable.h"
#include "Model/Item/CarpetBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {
// Switches the whole game object that holds the part, not just the part. Like the helpers below,
// it ignores null, so a template may leave a field empty.
void setShown(engine::Component* part, bool shown) {
    if (part) part->gameObject()->SetActive(shown);
}
void setShown(engine::GameObject* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}
void setInteractable(engine::Button* button, bool on) {
    if (button) button->interactable = on;
}
void setText(engine::Text* label, const std::string& text) {
    if (label) label->text = text;
}
void setSprite(engine::Image* image, const std::string& sprite) {
    if (image) image->sprite = sprite;
}
// The UI text with its {0} filled.
std::string formatUI(const std::string& key, int value) {
    return FillInfo(Local::GetUILocal(key), {std::to_string(value)});
}

// The keyword of each element's hover card.
struct ElementRow {
    ElementTypeEnum element;
    // A pointer to member, because the sprite names belong to the screen and are filled in from
    // its template; loadElements applies it to its own instance.
    std::string SelectPlayerScript::*sprite;
    const char* keyword;
};
// Physical goes with the wind icon and the wind keyword. A new element needs a row here, or
// elementRow returns null for it.
const ElementRow kElementRows[] = {
    {ElementTypeEnum::Fire, &SelectPlayerScript::fireIcon, "FireTypeAttack"},
    {ElementTypeEnum::Ice, &SelectPlayerScript::iceIcon, "IceTypeAttack"},
    {ElementTypeEnum::Thunder, &SelectPlayerScript::thunderIcon, "ThunderTypeAttack"},
    {ElementTypeEnum::Wood, &SelectPlayerScript::woodIcon, "WoodTypeAttack"},
    {ElementTypeEnum::Physical, &SelectPlayerScript::windIcon, "WindTypeAttack"},
    {ElementTypeEnum::Dark, &SelectPlayerScript::darkIcon, "DarkTypeAttack"},
    {ElementTypeEnum::Light, &SelectPlayerScript::lightIcon, "LightTypeAttack"},
    {ElementTypeEnum::Mud, &SelectPlayerScript::mudIcon, "MudTypeAttack"},
};
const ElementRow* elementRow(ElementTypeEnum element) {
    for (const ElementRow& row : kElementRows)
        if (row.element == element) return &row;
    return nullptr;
}

// The tint initAvatorLock puts on the small pictures of locked characters: dark and half
// transparent.
const engine::Color kLockedAvatar{0.3f, 0.3f, 0.3f, 0.5f};
}  // namespace

// ---- element icons -------------------------------------------------------------------------------

void ElementInfoShowScript::Init(const std::string& titleText, const std::string& infoText) {
    setText(title.get(), titleText);
    setText(info.get(), infoText);
}

void ElementInfoShowScript::Fields(engine::FieldVisitor& v) {
    v("title", title);
    v("info", info);
}

// Looks up both card texts now, so that hovering just has to display them. The flag selects the
// text: false for the title, true for the description. An element without a table row gets two
// empty strings.
void ElementShowIconScript::SetElement(const std::string& sprite, ElementTypeEnum elementType) {
    setSprite(GetComponent<engine::Image>(), sprite);
    element = elementType;
    const ElementRow* row = elementRow(elementType);
    title = row ? Local::GetKeywordLocal(row->keyword, false) : std::string();
    desc = row ? Local::GetKeywordLocal(row->keyword, true) : std::string();
}

engine::PointerEvents ElementShowIconScript::HandledPointerEvents() const {
    return engine::PointerEvents::Enter | engine::PointerEvents::Exit;
}

void ElementShowIconScript::OnPointerEnter(engine::PointerEventData&) {
    // Removes a card that is still open, so two enter events in a row cannot leave two cards
    // behind.
    closeCard();
    if (!showPrefab) return;
    show = engine::Instantiate(showPrefab.get(), transform());
    if (show) show->Init(title, desc);
}

void ElementShowIconScript::OnPointerExit(engine::PointerEventData&) { closeCard(); }

// Clearing show makes a repeated call return at once. HideAllInfo is therefore called just when a
// card was really open.
void ElementShowIconScript::closeCard() {
    if (!show) return;
    engine::Destroy(show->gameObject());
    show = {};
    if (MainBackManager* back = MainBackHelper::FindMainBack()) back->HideAllInfo();
}

void ElementShowIconScript::Fields(engine::FieldVisitor& v) {
    v("element", element);
    v("showPrefab", showPrefab);
}

// ---- level-buff icons ----------------------------------------------------------------------------

void LevelBuffIntroScript::Init(const LevelBuffData& buffData, HoverAction callback) {
    // Keeps its own copy of the entry, because the hover events hand it back to the callback long
    // after Init has returned.
    Buff = buffData;
    Action = std::move(callback);
    if (Buff.Buff) setSprite(render.get(), Buff.Buff->GetSprite(Buff.BuffLevel));
}

engine::PointerEvents LevelBuffIntroScript::HandledPointerEvents() const {
    return engine::PointerEvents::Enter | engine::PointerEvents::Exit;
}

// Enter and exit share one callback and differ in the last argument, so the screen can open and
// close its card in a single method, ShowBuffInfo.
void LevelBuffIntroScript::OnPointerEnter(engine::PointerEventData&) {
    if (Action) Action(this, Buff, true);
}

void LevelBuffIntroScript::OnPointerExit(engine::PointerEventData&) {
    if (Action) Action(this, Buff, false);
}

void LevelBuffIntroScript::Fields(engine::FieldVisitor& v) { v("render", render); }

// ---- the screen ----------------------------------------------------------------------------------

const std::array<PlayerEnum, SelectPlayerScript::kSlotCount> SelectPlayerScript::SlotPlayers = {
    PlayerEnum::LittleMagician, PlayerEnum::Judge, PlayerEnum::Mage, PlayerEnum::DragonWarrior, PlayerEnum::Succubus};

void SelectPlayerScript::Fields(engine::FieldVisitor& v) {
    v("mageLockLevel", mageLockLevel);
    v("judeLockLevel", judeLockLevel);
    v("WDLockLevel", WDLockLevel);
    v("succubusLockLevel", succubusLockLevel);
    v("canvas", canvas);
    v("mask", mask);
    v("crack1", crack1);
    v("crack2", crack2);
    v("crack1Color", crack1Color);
    v("crack1CNColor", crack1CNColor);
    v("crack2Color", crack2Color);
    v("crack2CNColor", crack2CNColor);
    v("content", content);
    v("txtMode", txtMode);
    v("txtSelectLv", txtSelectLv);
    v("playerName", playerName);
    v("playerDesc", playerDesc);
    v("fastInfo", fastInfo);
    v("playerAvatorLockInfo", playerAvatorLockInfo);
    v("btnStart", btnStart);
    v("btnBack", btnBack);
    v("leftButton", leftButton);
    v("rightButton", rightButton);
    v("btnCarpet", btnCarpet);
    v("btnFastUnlock", btnFastUnlock);
    v("btnFastUnlockConfirm", btnFastUnlockConfirm);
    v("btnFastUnlockCancel", btnFastUnlockCancel);
    v("btnSkinRight", btnSkinRight);
    // The template names count from 1 and the arrays from 0: index 1 takes btnPlayer2, avator2 and
    // smallAvator2, and SlotPlayers makes that slot the Judge. All three lists need kSlotCount
    // names in the order of SlotPlayers.
    static const char* const buttons[] = {"btnPlayer1", "btnPlayer2", "btnPlayer3", "btnPlayer4", "btnPlayer5"};
    static const char* const avatars[] = {"avator1", "avator2", "avator3", "avator4", "avator5"};
    static const char* const smalls[] = {"smallAvator1", "smallAvator2", "smallAvator3", "smallAvator4", "smallAvator5"};
    for (size_t i = 0; i < kSlotCount; ++i) {
        v(buttons[i], btnPlayers[i]);
        v(avatars[i], avators[i]);
        v(smalls[i], smallAvators[i]);
    }
    v("LevelBigIcon", LevelBigIcon);
    v("LevelLock", LevelLock);
    v("playerBigIcon", playerBigIcon);
    v("playerAvatorLock", playerAvatorLock);
    v("fastInfoObj", fastInfoObj);
    v("fastUnlockConfirmObj", fastUnlockConfirmObj);
    v("showClip", showClip);
    v("startBattleClip", startBattleClip);
    v("leftBuffs", leftBuffs);
    v("rightBuffs", rightBuffs);
    v("carpetPrefab", carpetPrefab);
    v("introPrefab", introPrefab);
    v("infoPrefab", infoPrefab);
    v("elementShows", elementShows);
    v("fireIcon", fireIcon);
    v("iceIcon", iceIcon);
    v("thunderIcon", thunderIcon);
    v("woodIcon", woodIcon);
    v("windIcon", windIcon);
    v("darkIcon", darkIcon);
    v("lightIcon", lightIcon);
    v("mudIcon", mudIcon);
}

// Gives -1 for a key that belongs to no slot. Test for that before using the result as an index,
// as the cast to size_t would turn it into a huge number.
int SelectPlayerScript::slotOf(const std::string& playerKey) const {
    for (int i = 0; i < kSlotCount; ++i)
        if (EnumName(SlotPlayers[static_cast<size_t>(i)]) == playerKey) return i;
    return -1;
}

void SelectPlayerScript::Init(MainMenuAction callback) {
    GameManager& gm = GameManager::Instance();
    // Remembers the big pictures of the template before loadPlayer runs, since setSkin overwrites
    // them. loadSkinList needs the originals to build the list of skins.
    for (int i = 0; i < kSlotCount; ++i)
        if (engine::Image* avatar = avators[static_cast<size_t>(i)].get()) defaultAvatars[static_cast<size_t>(i)] = avatar->sprite;

    GameProcessModel& process = gm.GameProcess;
    // Progress without a character or mode key is set up afresh and saved before either key is
    // read below.
    if (process.SelectPlayerKey.empty() || process.SelectModeKey.empty()) {
        gm.ReinitGameProcess();
        UserData::SaveProcess(gm.GameProcess);
    }

    // Hides the buttons of characters the running version does not offer yet: 1.1 hides the fourth
    // and the fifth, 1.15 just the fifth.
    const double version = static_cast<double>(gm.MainVersion);
    if (version <= 1.11) setShown(btnPlayers[3].get(), false);
    if (version <= 1.19) setShown(btnPlayers[4].get(), false);

    setShown(playerAvatorLock.get(), false);
    setShown(playerAvatorLockInfo.get(), false);

    // Must be loaded before loadPlayer, which ends up in loadLevelChange and there reads the level
    // count, icon and buffs. If it fails, the screen goes on with a single level and no buffs.
    currentModeData = engine::Resources::LoadKey<GameModeBase>(Global::Path_GameMode, gm.GameProcess.SelectModeKey);
    if (!currentModeData) engine::Log::Error("run set-up: no game mode " + gm.GameProcess.SelectModeKey);

    // A saved key that names no character opens on the first one.
    const std::string& saved = gm.GameProcess.SelectPlayerKey;
    loadPlayer(slotOf(saved) >= 0 ? saved : EnumName(PlayerEnum::LittleMagician));

    setShown(btnCarpet.get(), gm.CheckPlayerTalent(3));

    Action = std::move(callback);
    // Stays false until the fade-in ends. Start, Back and the carpet button are connected at that
    // point; the buttons for browsing and unlocking are connected right here and do not test the
    // flag.
    canOperate = false;
    loadCarpet();

    AnimationHelper::Hide(mask.get());
    AnimationHelper::Hide(crack2.get());
    if (content) AnimationHelper::HideAllUI(content.get(), 0, 0);
    engine::StartRoutine(this, ShowSequence());

    if (leftButton) leftButton->onClick.Add([this] { left(); }, this);
    if (rightButton) rightButton->onClick.Add([this] { right(); }, this);
    for (int i = 0; i < kSlotCount; ++i)
        if (engine::Button* button = btnPlayers[static_cast<size_t>(i)].get()) {
            // Captured by value below, because the string is gone after this pass of the loop
            // while the click comes much later.
            const std::string key = EnumName(SlotPlayers[static_cast<size_t>(i)]);
            button->onClick.Add([this, key] { loadPlayer(key); }, this);
        }
    if (btnFastUnlock) {
        auto* hover = btnFastUnlock->GetComponent<UIActionExt>();
        // Hovering needs this component, so it is added when the template's button lacks one.
        if (!hover) hover = btnFastUnlock->gameObject()->AddComponent<UIActionExt>();
        engine::Ref<engine::Button> button = btnFastUnlock;
        hover->Init([this, button] { fastActionEnter(button.get(), true); },
                    [this, button] { fastActionEnter(button.get(), false); });
        btnFastUnlock->onClick.Add([this] { showFastConfirm(); }, this);
    }
    if (btnFastUnlockConfirm) btnFastUnlockConfirm->onClick.Add([this] { fastConfirm(); }, this);
    if (btnFastUnlockCancel) btnFastUnlockCancel->onClick.Add([this] { fastCancel(); }, this);
    if (btnSkinRight) btnSkinRight->onClick.Add([this] { skinRight(); }, this);
    setShown(fastInfoObj.get(), false);
    setShown(fastUnlockConfirmObj.get(), false);
    setFastInfo();

    initAvatorLock();

    // The crack pictures have their own colours for the Chinese version.
    const bool chinese = gm.ChineseVersion();
    if (crack1) crack1->color = chinese ? crack1CNColor : crack1Color;
    if (crack2) {
        // The colour comes with the picture; the fade-in still owns the alpha.
        engine::Color c = chinese ? crack2CNColor : crack2Color;
        c.a = crack2->color.a;
        crack2->color = c;
    }
}

// Fades in by stages: the mask first, then, after kMaskFade seconds, the second crack together
// with the content.
engine::Routine SelectPlayerScript::ShowSequence() {
    AnimationHelper::Show(mask.get(), kMaskFade, 0, 1);
    GameObjectAudioHelper::PlayClipOneShot(this, showClip, 0.7f);
    co_await engine::Seconds(kMaskFade);
    AnimationHelper::Show(crack2.get(), kContentFade, 0, 1);
    engine::Ref<SelectPlayerScript> self(this);
    // Runs when the content fade is done, or at once without content. It tests its Ref first
    // because the screen may have gone by then.
    auto wire = [self] {
        if (!self) return;
        if (self->btnStart) self->btnStart->onClick.Add([s = self.get()] { s->startGame(); }, self.get());
        if (self->btnBack) self->btnBack->onClick.Add([s = self.get()] { s->backMain(); }, self.get());
        if (self->btnCarpet) self->btnCarpet->onClick.Add([s = self.get()] { s->selectCarpet(); }, self.get());
        self->canOperate = true;
    };
    if (content)
        AnimationHelper::ShowAllUI(content.get(), kContentFade, 0, wire);
    else
        wire();
}

// ---- characters ------------------------------------------------------------------------------------

void SelectPlayerScript::loadPlayer(const std::string& playerKey) {
    // Set first, because the methods called below read the character from this member and not from
    // the argument.
    selectPlayer = playerKey;
    const int slot = slotOf(playerKey);
    // The chosen character's button goes dead and its big picture is the one shown: for slot 1,
    // button 1 is disabled and pictures 0, 2, 3 and 4 are hidden. An unknown key leaves buttons
    // and pictures as they are.
    if (slot >= 0)
        for (int i = 0; i < kSlotCount; ++i) {
            setInteractable(btnPlayers[static_cast<size_t>(i)].get(), i != slot);
            setShown(avators[static_cast<size_t>(i)].get(), i == slot);
        }

    // May be null. Texts and picture then come from elsewhere, and loadLevelChange keeps Start
    // off, so it has to be loaded before loadModeProcess is called.
    selectPlayerModel = engine::Resources::LoadKey<PlayerBase>(Global::Path_PlayerPth, playerKey);
    loadElements();
    if (selectPlayerModel) {
        setSprite(playerBigIcon.get(), selectPlayerModel->bigIcon);
        setText(playerName.get(), selectPlayerModel->GetName());
        const std::string info = selectPlayerModel->GetInfo();
        // The main background, when there is one, gets to work on the keywords in the description;
        // otherwise the plain text is shown.
        MainBackManager* back = MainBackHelper::GetMainBack(this);
        setText(playerDesc.get(), back ? back->ModifyKeyword("SelectPlayer", info, false, nullptr, false) : info);
    } else {
        // A character whose template is still to come is shown by its texts and its button's
        // picture, never by the portrait of the character shown before it.
        if (slot >= 0)
            if (engine::Image* small = smallAvators[static_cast<size_t>(slot)].get())
                setSprite(playerBigIcon.get(), small->sprite);
        setText(playerName.get(), Local::GetLifeLocal(playerKey, false));
        setText(playerDesc.get(), Local::GetLifeLocal(playerKey, true));
    }

    loadModeProcess();

    // Before version 1.6 there are no skins. The name is emptied as well, since startGame passes
    // it on to the run record.
    if (static_cast<double>(GameManager::Instance().MainVersion) < 1.6) {
        setShown(btnSkinRight.get(), false);
        skinList.clear();
        selectSkinName.clear();
    } else {
        loadSkinList();
    }
}

void SelectPlayerScript::loadElements() {
    // An empty list replaces the elements of a missing template, which switches all the icons off.
    // It is a named local because the reference below may refer to it.
    const std::vector<ElementTypeEnum> none;
    const std::vector<ElementTypeEnum>& elements = selectPlayerModel ? selectPlayerModel->usableElementTypes : none;
    for (size_t i = 0; i < elementShows.size(); ++i) {
        ElementShowIconScript* view = elementShows[i].get();
        if (!view) continue;
        // Views past the character's elements would show another character's.
        view->gameObject()->SetActive(i < elements.size());
        if (i >= elements.size()) continue;
        if (const ElementRow* row = elementRow(elements[i])) view->SetElement(this->*(row->sprite), row->element);
    }
}

void SelectPlayerScript::loadSkinList() {
    const int slot = slotOf(selectPlayer);
    if (slot < 0) {
        setShown(btnSkinRight.get(), false);
        skinList.clear();
        selectSkinName.clear();
        return;
    }
    // Reads back the picture that loadPlayer has just set, so this must run after that step;
    // earlier it would take the previous character's picture.
    const std::string small = playerBigIcon ? playerBigIcon->sprite : std::string();
    skinList = GameManager::Instance().GetSkinList(SlotPlayers[static_cast<size_t>(slot)], small,
                                                   defaultAvatars[static_cast<size_t>(slot)]);
    if (skinList.size() <= 1) {
        setShown(btnSkinRight.get(), false);
        // The last character's skin must not follow this one into its run.
        selectSkinName.clear();
        return;
    }
    const PlayerRecordModel* record = CharacterProgress::FindRecord(GameManager::Instance().GameProcess, selectPlayer);
    // Starts from the first skin and moves to the stored one if its name is in the list. setSkin
    // uses the number as a position, so each skin's Index has to match its place in skinList.
    selectedSkinIndex = 0;
    if (record)
        for (const OwnedSkinModel& skin : skinList)
            if (skin.SkinName == record->SelectedSkin) selectedSkinIndex = skin.Index;
    setSkin();
    setShown(btnSkinRight.get(), true);
}

// Shows the selected skin, keeps its name for the run and saves it. It also runs when a character
// with several skins is loaded, not just after a click.
void SelectPlayerScript::setSkin() {
    if (skinList.empty()) return;
    // Brings a number outside the list back to its nearest end: with three skins, 4 becomes 2. The
    // empty list is ruled out above, as clamp needs a lower bound that is not above the upper one.
    selectedSkinIndex = std::clamp(selectedSkinIndex, 0, static_cast<int>(skinList.size()) - 1);
    const OwnedSkinModel& skin = skinList[static_cast<size_t>(selectedSkinIndex)];
    setText(playerName.get(), Local::GetLifeLocal(skin.SkinShowName, false));
    setSprite(playerBigIcon.get(), skin.SmallAvatar);
    if (const int slot = slotOf(selectPlayer); slot >= 0) setSprite(avators[static_cast<size_t>(slot)].get(), skin.BigAvatar);
    selectSkinName = skin.SkinName;
    GameProcessModel& process = GameManager::Instance().GameProcess;
    // Without a record for this character the choice is not remembered, yet the run still gets it
    // through selectSkinName.
    if (PlayerRecordModel* record = CharacterProgress::FindRecord(process, selectPlayer)) record->SelectedSkin = selectSkinName;
    UserData::SaveProcess(process);
}

void SelectPlayerScript::skinRight() {
    if (skinList.empty()) return;
    // Wraps round at the end: with three skins, 2 goes to (2 + 1) % 3 = 0.
    selectedSkinIndex = (selectedSkinIndex + 1) % static_cast<int>(skinList.size());
    setSkin();
}

void SelectPlayerScript::skinLeft() {
    if (skinList.empty()) return;
    const int n = static_cast<int>(skinList.size());
    // Adds n before subtracting, since % keeps the sign in C++: from 0 with three skins this gives
    // (0 + 3 - 1) % 3 = 2, where -1 % 3 would give -1.
    selectedSkinIndex = (selectedSkinIndex + n - 1) % n;
    setSkin();
}

// ---- levels ----------------------------------------------------------------------------------------

void SelectPlayerScript::left() {
    // No range check here or in right: loadLevelChange disables the arrow at either end, and that
    // is what keeps selectLv in range.
    --selectLv;
    loadLevelChange();
}

void SelectPlayerScript::right() {
    ++selectLv;
    loadLevelChange();
}

// Redraws what depends on the level and then saves. It needs selectLv, selectPlayerMaxLv and
// selectPlayerModel to be up to date. Without mode data it counts one level, so at level 1 both
// arrows are off.
void SelectPlayerScript::loadLevelChange() {
    const int levelCount = currentModeData ? currentModeData->GetLevelCount() : 1;
    setInteractable(rightButton.get(), selectLv < levelCount);
    setInteractable(leftButton.get(), selectLv > 1);
    if (currentModeData) setSprite(LevelBigIcon.get(), currentModeData->GetBigIcon(selectLv));

    // Locked levels can be looked at but not started: with 3 reached, 3 is open and 4 shows the
    // lock. Level 1 is open whatever the stored value is.
    const bool open = selectLv <= selectPlayerMaxLv || selectLv == 1;
    setShown(LevelLock.get(), !open);
    setInteractable(btnStart.get(), open);
    loadLevelBuff(open);

    // Comes after the level check because it may just turn Start off again; in the opposite order
    // an open level would enable Start for a locked character. The lock text takes the place of
    // the description.
    const bool locked = checkAvatorLock();
    setShown(playerAvatorLock.get(), locked);
    setShown(playerAvatorLockInfo.get(), locked);
    setShown(playerDesc.get(), !locked);
    // A character whose template is still to come could not be played.
    if (locked || !selectPlayerModel) setInteractable(btnStart.get(), false);

    setText(txtSelectLv.get(), formatUI("NormalGameLv", selectLv));
    // Runs on each change of level, so a locked level that was merely looked at is passed on as
    // the selection too.
    saveSelect();
}

void SelectPlayerScript::loadLevelBuff(bool show) {
    // Both rows are emptied before the early return, so a locked level shows no buffs instead of
    // those of the level before.
    if (leftBuffs) AnimationHelper::ClearChildren(leftBuffs->transform());
    if (rightBuffs) AnimationHelper::ClearChildren(rightBuffs->transform());
    if (!show || !currentModeData || !introPrefab) return;
    for (const LevelBuffData& entry : currentModeData->GetLevelBuffs(selectLv)) {
        if (!entry.Buff) continue;
        // Buffs marked showInBattle go to the right row and the others to the left. If that row is
        // missing, the icon hangs under the screen itself.
        engine::GameObject* parent = entry.Buff->showInBattle ? rightBuffs.get() : leftBuffs.get();
        LevelBuffIntroScript* intro = engine::Instantiate(introPrefab.get(), parent ? parent->transform() : transform());
        if (!intro) continue;
        intro->Init(entry, [this](LevelBuffIntroScript* sender, const LevelBuffData& buff, bool isEnter) {
            ShowBuffInfo(sender, buff, isEnter);
        });
    }
}

void SelectPlayerScript::ShowBuffInfo(LevelBuffIntroScript* sender, const LevelBuffData& buff, bool isEnter) {
    // Any hover event first removes the open card, so there is at most one. For a leave event that
    // is all the work, and the method returns below.
    if (currentLevelBuffInfo) currentLevelBuffInfo->DestroySelf();
    currentLevelBuffInfo = {};
    if (!isEnter || !infoPrefab || !buff.Buff || !sender) return;
    // The card hangs under the canvas when there is one, not under the icon, so the icon's
    // position is copied to it further down.
    engine::Transform* parent = canvas ? canvas->transform() : transform();
    LevelBuffInfoScript* card = engine::Instantiate(infoPrefab.get(), parent);
    if (!card) return;
    card->Init(buff.Buff.get(), buff.BuffLevel);
    if (auto* rect = card->GetComponent<engine::RectTransform>()) rect->Sync();
    card->transform()->setPosition(sender->transform()->position());
    currentLevelBuffInfo = card;
}

// ---- progress and locks ------------------------------------------------------------------------------

void SelectPlayerScript::loadModeProcess() {
    GameProcessModel& process = GameManager::Instance().GameProcess;
    const PlayerRecordModel* record = CharacterProgress::FindRecord(process, selectPlayer);
    // Takes over the level last selected and the highest one reached: stored values of 4 and 6
    // open the screen at 4 with levels up to 6 free to start. Without an entry for this mode both
    // are 1.
    if (const PlayerModeUnlockModel* unlock = CharacterProgress::FindUnlock(record, selectMode)) {
        selectLv = unlock->CurrentSelectModeLevel;
        selectPlayerMaxLv = unlock->CurrentModeLevel;
    } else {
        selectLv = 1;
        selectPlayerMaxLv = 1;
    }
    if (selectMode == EnumName(GameModeEnum::NormalMode)) setText(txtMode.get(), Local::GetUILocal("NormalMode"));
    // Uses the record before loadLevelChange, which ends by writing to the same progress data.
    checkFastUnlock(record);
    loadLevelChange();
}

void SelectPlayerScript::saveSelect() {
    GameProcessModel& process = GameManager::Instance().GameProcess;
    CharacterProgress::RememberSelection(process, selectPlayer, selectMode, selectLv, selectPlayerMaxLv);
    UserData::SaveProcess(process);
}

// A key without a slot is treated like LittleMagician, who falls to the default of 0 and so needs
// no level.
int SelectPlayerScript::LockLevel(const std::string& playerKey) const {
    switch (const int slot = slotOf(playerKey); slot < 0 ? PlayerEnum::LittleMagician : SlotPlayers[static_cast<size_t>(slot)]) {
        case PlayerEnum::Judge: return judeLockLevel;
        case PlayerEnum::Mage: return mageLockLevel;
        case PlayerEnum::DragonWarrior: return WDLockLevel;
        case PlayerEnum::Succubus: return succubusLockLevel;
        default: return 0;
    }
}

bool SelectPlayerScript::IsLocked(const std::string& playerKey) const {
    const GameManager& gm = GameManager::Instance();
    if (!CharacterProgress::LocksApply(gm.GameChannel)) return false;
    // Compares with the best level of the whole roster, not with this character's own: if 5 is
    // needed, 4 keeps the character locked and 5 opens it. On channels without locks the question
    // is settled above.
    return LockLevel(playerKey) > CharacterProgress::RosterHighestLevel(gm.GameProcess, selectMode);
}

// Changes just the look. A locked character can still be picked and viewed, while loadLevelChange
// keeps Start off.
void SelectPlayerScript::initAvatorLock() {
    for (int i = 0; i < kSlotCount; ++i)
        if (IsLocked(EnumName(SlotPlayers[static_cast<size_t>(i)])))
            if (engine::Image* picture = smallAvators[static_cast<size_t>(i)].get()) picture->color = kLockedAvatar;
}

// Answers the question and fills in the needed level on the way. The old text may stay when
// nothing is locked, because the caller hides it.
bool SelectPlayerScript::checkAvatorLock() {
    const bool locked = IsLocked(selectPlayer);
    if (locked) setText(playerAvatorLockInfo.get(), formatUI("SelectPlayer3_AvatorLockInfo", LockLevel(selectPlayer)));
    return locked;
}

void SelectPlayerScript::checkFastUnlock(const PlayerRecordModel* record) {
    setInteractable(btnFastUnlock.get(),
                    CharacterProgress::FastUnlockOffered(GameManager::Instance().GameProcess, record, selectMode));
}

// Writes the current crystal count into the hint, so it has to be called again after an unlock.
void SelectPlayerScript::setFastInfo() {
    setText(fastInfo.get(), formatUI("FastUnlockKeyInfo", GameManager::Instance().GameCrystal()));
}

void SelectPlayerScript::fastActionEnter(engine::Button*, bool isEnter) { setShown(fastInfoObj.get(), isEnter); }

// Just opens the question; the unlock itself waits for fastConfirm, and fastCancel closes the
// question without any change.
void SelectPlayerScript::showFastConfirm() { setShown(fastUnlockConfirmObj.get(), true); }

void SelectPlayerScript::fastCancel() { setShown(fastUnlockConfirmObj.get(), false); }

void SelectPlayerScript::fastConfirm() {
    GameProcessModel& process = GameManager::Instance().GameProcess;
    setShown(fastUnlockConfirmObj.get(), false);
    // If the unlock is refused, nothing is saved, and the button is set again to match what is on
    // offer now.
    if (!CharacterProgress::FastUnlock(process, selectPlayer, selectMode)) {
        checkFastUnlock(CharacterProgress::FindRecord(process, selectPlayer));
        return;
    }
    UserData::SaveProcess(process);
    setFastInfo();
    // selectPlayerMaxLv is a copy made by loadModeProcess. Without this reload newly opened levels
    // would still look locked, and the next saveSelect would pass on the old value.
    loadPlayer(selectPlayer);
}

// ---- carpet --------------------------------------------------------------------------------------

void SelectPlayerScript::loadCarpet() {
    GameProcessModel& process = GameManager::Instance().GameProcess;
    // Called by Init and again when the carpet menu closes, so the button's picture follows a new
    // choice.
    currentCarpetPrefab = ChosenCarpet(process);
    // The first default carpet becomes the choice, so the run record carries it.
    if (process.SelectedCarpet.empty() && currentCarpetPrefab) {
        process.SelectedCarpet = currentCarpetPrefab->itemKey;
        UserData::SaveProcess(process);
    }
    if (currentCarpetPrefab && btnCarpet)
        if (auto* image = btnCarpet->GetComponent<engine::Image>()) image->sprite = currentCarpetPrefab->Icon();
}

void SelectPlayerScript::selectCarpet() {
    if (!canOperate) return;
    // Blocks Start, Back and a second carpet menu while the panel is open. The panel has to call
    // finish, which is the way to get the flag back.
    canOperate = false;
    engine::Ref<SelectPlayerScript> self(this);
    auto finish = [self] {
        if (!self) return;
        self->canOperate = true;
        self->loadCarpet();
    };
    engine::GameObject* tpl =
        engine::Resources::Exists(carpetPrefab) ? engine::Resources::LoadObject(carpetPrefab) : nullptr;
    // With no usable panel to open, finish is called directly, so the screen does not stay
    // blocked.
    if (!tpl || !tpl->GetComponent<MenuPanel>()) {
        engine::Log::Info("run set-up: carpet menu not built yet: " + carpetPrefab);
        finish();
        return;
    }
    engine::Instantiate(tpl)->GetComponent<MenuPanel>()->Init(finish);
}

// ---- leaving ---------------------------------------------------------------------------------------

void SelectPlayerScript::startGame() {
    // The flag is tested and cleared before anything else, so a double click writes one run record
    // and plays the sound once.
    if (!canOperate) return;
    canOperate = false;
    GameObjectAudioHelper::PlayClipOneShot(this, startBattleClip, 1.f);
    // Written before Hide, so the record is in place when StartNewBattle is reported.
    UserData::SaveNewRun(NewRunRecord({selectPlayer, selectLv, selectSkinName}), GameManager::Instance().GameProcess);
    Hide(MainMenuStatusEnum::StartNewBattle);
    if (MainBackManager* back = MainBackHelper::FindMainBack()) back->StopMenuMusic();
}

// Goes one step back, to the choice of mode. The menu music plays on, unlike after startGame.
void SelectPlayerScript::backMain() {
    if (!canOperate) return;
    canOperate = false;
    Hide(MainMenuStatusEnum::SelectMode);
}

// Does not look at canOperate itself; startGame and backMain have tested and cleared it before
// they call.
void SelectPlayerScript::Hide(MainMenuStatusEnum status) {
    MenuScreenFade::HideAndReport(this, kHideFade, kDestroyDelay, Action, status);
}

ENGINE_REGISTER_COMPONENT(ElementInfoShowScript);
ENGINE_REGISTER_COMPONENT(ElementShowIconScript);
ENGINE_REGISTER_COMPONENT(LevelBuffIntroScript);
ENGINE_REGISTER_COMPONENT(SelectPlayerScript);
