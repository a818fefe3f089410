/*
 * Lets the player choose a recorded run and start an Echo run from it. Init builds the rows, hides
 * the content and starts two routines: one selects the first row at the end of the frame, the
 * other fades the screen in and only then connects the buttons. canOperate is the shared lock:
 * each action clears it, and a finished detail fade sets it again. showingDetail decides whether a
 * newly chosen run also fills the detail panel. Leaving goes through Hide, which reports the next
 * screen's code when the fade ends.
 */
#include "Menu/SelectEchoScript.h"

#include <algorithm>

#include "Battle/CoreDataSeam.h"
#include "Battle/UI/ResultScripts.h"
#include "Common/AnimationHelper.h"
#include "Core/GameManager.h"
#include "Core/GameObjectAudioHelper.h"
#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "Data/Local.h"
#include "Data/UserData.h"
#include "Menu/MenuFade.h"
#include "Model/ContentTable.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/services/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {
void setShown(engine::Component* part, bool shown) {
    if (part) part->gameObject()->SetActive(shown);
}
void setShown(engine::GameObject* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}
}  // namespace

void SelectEchoScript::Fields(engine::FieldVisitor& v) {
    v("recordPrefab", recordPrefab);
    v("recordContainer", recordContainer);
    v("btnStart", btnStart);
    v("btnBack", btnBack);
    v("btnShowDetail", btnShowDetail);
    v("btnHideDetail", btnHideDetail);
    v("avator", avator);
    v("littleMagicianAvatar", littleMagicianAvatar);
    v("JudgeAvatar", JudgeAvatar);
    v("MageAvatar", MageAvatar);
    v("DWAvatar", DWAvatar);
    v("SuccubusAvatar", SuccubusAvatar);
    v("showClip", showClip);
    v("mask", mask);
    v("crack2", crack2);
    v("detailMask", detailMask);
    v("content", content);
    v("detailBorder", detailBorder);
    v("recordText", recordText);
    detail.Fields(v);
}

void SelectEchoScript::Init(MainMenuAction callback) {
    // Stays locked until the fade-in has finished, so nothing can be started on a half-shown
    // screen.
    canOperate = false;
    showingDetail = false;
    FinishAction = std::move(callback);
    loadRecords();
    engine::StartRoutine(this, firstSelection());
    AnimationHelper::Hide(mask.get());
    AnimationHelper::Hide(crack2.get());
    // A fade from 0 to 0 in no time simply makes the content invisible now, and adds the group
    // that the later fade-in uses.
    MenuFade::To(content.get(), 0, 0, 0);
    setShown(detailBorder.get(), false);
    setShown(detailMask.get(), false);
    engine::StartRoutine(this, ShowSequence());
}

void SelectEchoScript::OnDestroy() {
    // Hide closes the cards too; this covers a screen that is removed without passing through it.
    detail.cards.CloseAll();
    MenuScreen::OnDestroy();
}

void SelectEchoScript::loadRecords() {
    records = BuildRecordRows(
        recordPrefab.get(), recordContainer.get(), this, [this](BattleSaveShowScript* r) { selectRecord(r); },
        [this](BattleSaveShowScript* r, bool isSet) { setCollection(r, isSet); }, BattleSaveShowScript::ShowTypeEnum::EchoModeShow);
}

// The rows are laid out by the end of the frame that made them.
engine::Routine SelectEchoScript::firstSelection() {
    co_await engine::EndOfFrame();
    // Selecting the first row calls back into selectRecord, which fills the avatar and the texts.
    // With no rows there is nothing to show details of, so that button goes.
    if (!records.empty() && records.front()) records.front()->Select(true);
    else setShown(btnShowDetail.get(), false);
}

engine::Routine SelectEchoScript::ShowSequence() {
    if (mask) AnimationHelper::Show(mask.get(), kFade, 0, 1);
    GameObjectAudioHelper::PlayClipOneShot(this, showClip, 0.7f);
    co_await engine::Seconds(kFade);
    if (crack2) AnimationHelper::Show(crack2.get(), kFade, 0, 1);
    engine::Ref<SelectEchoScript> self(this);
    MenuFade::In(content.get(), kFade, [self] {
        if (!self) return;
        SelectEchoScript* s = self.get();
        // The handlers are added only once the content is fully visible, so earlier clicks reach
        // none of them.
        if (s->btnStart) s->btnStart->onClick.Add([s] { s->startGame(); }, s);
        if (s->btnBack) s->btnBack->onClick.Add([s] { s->backMain(); }, s);
        if (s->btnShowDetail) s->btnShowDetail->onClick.Add([s] { s->showDetail(); }, s);
        if (s->btnHideDetail) s->btnHideDetail->onClick.Add([s] { s->hideDetail(); }, s);
        s->canOperate = true;
    });
}

// Picks the picture in two steps: the big avatar of the run's skin for that character, if there is
// one, otherwise the character's standard avatar. Null means the key is unknown, and the caller
// then leaves the picture alone.
const std::string* SelectEchoScript::AvatarOf(const PlayingRecordModel& run) const {
    const std::optional<PlayerEnum> player = BattleCoreSeam::ParsePlayerEnum(run.CurrentPlayerKey);
    if (player)
        if (SkinModel* skin = GameManager::Instance().GetSkinBySkinName(run.PlayerSkinName))
            for (const PlayerSkinModel& look : skin->PlayerSkinModels)
                if (look.Player == *player && !look.BigAvatar.empty()) return &look.BigAvatar;
    if (run.CurrentPlayerKey == "LittleMagician") return &littleMagicianAvatar;
    if (run.CurrentPlayerKey == "Judge") return &JudgeAvatar;
    if (run.CurrentPlayerKey == "Mage") return &MageAvatar;
    if (run.CurrentPlayerKey == "DragonWarrior") return &DWAvatar;
    if (run.CurrentPlayerKey == "Succubus") return &SuccubusAvatar;
    return nullptr;
}

void SelectEchoScript::selectRecord(BattleSaveShowScript* sender) {
    engine::Log::Info("selectRecord");
    for (const auto& row : records)
        if (row && row.get() != sender) row->Select(false);
    selectedRecord = sender;
    if (!sender) return;
    const BattleSingleSaveModel& model = sender->Model;
    if (const std::string* picture = AvatarOf(model.playingRecord); picture && avator) avator->sprite = *picture;
    // Does nothing while the detail panel is closed; showDetail fills it on opening.
    ShowSingle(model);
    if (btnShowDetail) {
        // The rows of this frame are laid out before the button takes the chosen one's height.
        engine::LayoutRebuilder::RebuildAll();
        const engine::Vector3 at = btnShowDetail->transform()->position();
        // The button moves to the height of the chosen row and keeps its own x.
        btnShowDetail->transform()->setPosition({at.x, sender->transform()->position().y, 0});
    }
    // A negative wave is shown as 0, so -1 reads 0 while 7 reads 7.
    if (recordText)
        recordText->text = FillInfo(Local::GetUILocal("EchoModeRecord"), {std::to_string(std::max(0, model.UnlimitWave))});
}

// Keeping is the run records' business; the rows of this screen show no keep button.
void SelectEchoScript::setCollection(BattleSaveShowScript*, bool) {}

void SelectEchoScript::showDetail() {
    if (!canOperate || showingDetail) return;
    canOperate = false;
    setShown(detailBorder.get(), true);
    setShown(detailMask.get(), true);
    // Must be set before ShowSingle, which returns early while the panel counts as closed.
    showingDetail = true;
    if (selectedRecord) ShowSingle(selectedRecord->Model);
    if (detailMask) AnimationHelper::ChangeAlpha(detailMask.get(), kDetailFade, 0, 0, 1);
    engine::Ref<SelectEchoScript> self(this);
    MenuFade::In(detailBorder.get(), kDetailFade, [self] {
        // Until the panel has faded in, it cannot be closed, nor can the screen be left.
        if (self) self->canOperate = true;
    });
    setShown(btnShowDetail.get(), false);
}

void SelectEchoScript::hideDetail() {
    if (!canOperate) return;
    canOperate = false;
    showingDetail = false;
    detail.cards.CloseAll();
    if (detailMask) AnimationHelper::ChangeAlpha(detailMask.get(), kDetailFade, 0, 1, 0);
    // The detail button comes back as the panel starts to fade, but the lock holds until the fade
    // ends.
    setShown(btnShowDetail.get(), true);
    engine::Ref<SelectEchoScript> self(this);
    MenuFade::Out(detailBorder.get(), kDetailFade, [self] {
        if (!self) return;
        self->canOperate = true;
        // A faded panel must not keep the pointer from what lies beneath.
        if (!self->showingDetail) {
            setShown(self->detailBorder.get(), false);
            setShown(self->detailMask.get(), false);
        }
    });
}

void SelectEchoScript::ShowSingle(const BattleSingleSaveModel& model) {
    if (!showingDetail) return;
    detail.Show(model, this);
}

void SelectEchoScript::startGame() {
    // Without a chosen run Start does nothing, and leaves the screen usable.
    if (!canOperate || !selectedRecord || !selectedRecord->HasModel) return;
    canOperate = false;
    const PlayingRecordModel& kept = selectedRecord->Model.playingRecord;
    // The Echo run is a new record made from the kept one, given the kept run's ID and a fresh one
    // of its own. The kept record is only read.
    PlayingRecordModel echo = WinResultScript::EchoRecordOf(kept, kept.RecordID, engine::Random::Game().NewGuid());
    // Set up here, the run keeps the look it had; straight from a victory it takes the default one.
    echo.PlayerSkinName = kept.PlayerSkinName;
    // Saved before Hide, so the record is in place by the time the main scene hears StartNewEcho
    // and launches.
    UserData::SavePlayingRecord(echo);
    Hide(MainMenuStatusEnum::StartNewEcho);
    if (MainBackManager* back = MainBackHelper::FindMainBack()) back->StopMenuMusic();
}

void SelectEchoScript::backMain() {
    if (!canOperate) return;
    canOperate = false;
    // Back leads to the mode selection, one step before this screen, not to the main menu.
    Hide(MainMenuStatusEnum::SelectMode);
}

void SelectEchoScript::Hide(MainMenuStatusEnum status) {
    detail.cards.CloseAll();
    // An open detail panel is left alone here and fades out together with the screen.
    if (!showingDetail) {
        setShown(detailBorder.get(), false);
        setShown(detailMask.get(), false);
    }
    engine::Ref<engine::GameObject> obj(gameObject());
    // The callback copies the report and holds a Ref to the object instead of using this screen,
    // so the code is still reported if the screen goes before the fade ends.
    MainMenuAction report = FinishAction;
    MenuFade::Out(gameObject(), kFade, [obj, report, status] {
        if (obj) engine::Destroy(obj.get(), kDestroyDelay);
        if (report) report(status);
    });
}

ENGINE_REGISTER_COMPONENT(SelectEchoScript);
