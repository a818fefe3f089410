// The choice dialogs the battle opens, the settings panel, the tutorial with its tips and the
// result screens; a dialog whose template does not exist yet closes at once, as a skip would.
#include "Battle/Component/BattleUIManager.h"

#include "Battle/Manager/BattleManager.h"
#include "Battle/UI/BagViewerScripts.h"
#include "Battle/UI/BattleConfigScript.h"
#include "Battle/UI/DesktopSlotDialogs.h"
#include "Battle/UI/LearnScript.h"
#include "Battle/UI/MobileSelectBulletScript.h"
#include "Battle/UI/MobileSelectRemainsScript.h"
#include "Battle/UI/ResultScripts.h"
#include "Battle/UI/SelectULBScript.h"
#include "Battle/UI/SlotPickDialogScripts.h"
#include "Battle/UI/TimeGateScripts.h"
#include "Common/FromTemplate.h"
#include "Common/Global.h"
#include "Core/GameManager.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/time/Routine.h"

namespace {
// The HUD's template, or the default resource when the HUD names none.
template <class T>
T* templateOf(const engine::Ref<T>& field, const char* defaultPath) {
    // A default that was loaded is not stored in the field, so a HUD without a template asks the
    // loader again at the next opening; null means neither source had one.
    return field ? field.get() : engine::Resources::Load<T>(defaultPath);
}

// A usable item's slot pick keeps the lock while the item's action plays out.
engine::Routine ReleaseDialogLockAfter(engine::Ref<BattleManager> battle, float seconds) {
    // The battle can be gone by the time the wait ends, so the reference is tested after the wait
    // and not before it. Both parameters are taken by value, since the caller's own variables do
    // not outlive the first suspension.
    co_await engine::Seconds(seconds);
    if (battle) battle->ActiveDialogWithBag(false);
}
}  // namespace

void BattleUIManager::dialogFields(engine::FieldVisitor& v) {
    v("WaveProgressTip4Pos", WaveProgressTip4Pos);
    v("LastRoundIconPos", LastRoundIconPos);
    v("mobileSelectRemainsPrefab", mobileSelectRemainsPrefab);
    v("selectRemainsPrefab", selectRemainsPrefab);
    v("mobileChooseBulletDialogPrefab", mobileChooseBulletDialogPrefab);
    v("mobileExchangeBulletDialogPrefab", mobileExchangeBulletDialogPrefab);
    v("chooseBulletDialogPrefab", chooseBulletDialogPrefab);
    v("exchangeBulletDialogPrefab", exchangeBulletDialogPrefab);
    v("bulletBagPrefab", bulletBagPrefab);
    v("mobileSelectBulletPrefab", mobileSelectBulletPrefab);
    v("selectBulletPrefab", selectBulletPrefab);
    v("battleConfigPrefab", battleConfigPrefab);
    v("learnPrefab", learnPrefab);
    v("learnTipPrefab", learnTipPrefab);
    v("winResultPrefab", winResultPrefab);
    v("failResultPrefab", failResultPrefab);
    v("echoResultPrefab", echoResultPrefab);
    v("remainsBagPrefab", remainsBagPrefab);
    v("mobileTimeGatePrefab", mobileTimeGatePrefab);
    v("timeGatePrefab", timeGatePrefab);
    v("selectULBPrefab", selectULBPrefab);
}

// One dialog serves several offers. The finish action travels inside the selection model, so each
// offer keeps its own answer even when it joins a dialog that is already open: two calls in a row
// create one dialog and add two models to it.
void BattleUIManager::ShowSelectChessDialog(std::function<void(BulletBase*, std::vector<EnchantDataModel>)> finish,
                                            ItemQualityEnum extraItemQuality) {
    ChessDialogExtraQuality = extraItemQuality;
    // Counts offers and not dialogs: it also rises when the offer joins a dialog that is already
    // open.
    ++ChessDialogsOpened;
    SelectionDataModel model;
    model.FinishAction = std::move(finish);
    model.ElementType = ElementTypeEnum::None;
    model.Qulity = ItemQualityEnum::None;
    model.SelectNum = 3;
    // A dialog already closing would neither show nor answer a new offer: that one gets a dialog of its own.
    if (!mobileCurrentSelectDialog || mobileCurrentSelectDialog->Closing()) {
        // This is a reference to the HUD's own field, so a global template found on the next line
        // is stored there and later openings start from it.
        engine::Ref<engine::GameObject>& prefab = DesktopDialogs() ? selectBulletPrefab : mobileSelectBulletPrefab;
        if (!prefab) prefab = DesktopDialogs() ? Global::Pre_SelectBullet() : Global::Pre_MobileSelectBullet();
        // The result is used without a null test: a missing template yields a bare dialog here,
        // where the other dialogs answer at once.
        MobileSelectBulletScript* dialog = FromTemplateOrBare<MobileSelectBulletScript>(prefab.get(), "MobileSelectBullet");
        mobileCurrentSelectDialog = dialog;
        engine::Ref<BattleUIManager> self(this);
        // The close callback remembers this very dialog. Reading mobileCurrentSelectDialog at that
        // moment could name a newer one, opened while this one was closing.
        engine::Ref<MobileSelectBulletScript> opened(dialog);
        dialog->Init(battle_.get(), [self, opened] {
            if (self) self->closeSelectDialog(opened.get());
        }, extraItemQuality);
    }
    // Reached for a new and for an already open dialog alike. A new one has been through Init by
    // now, so its close callback is in place before the first offer arrives.
    mobileCurrentSelectDialog->AddData(std::move(model));
}

// The field is cleared only if it still names the dialog that closed. If A is closing and a new
// offer opens B, the field already holds B when A reports back, and B must stay reachable for the
// next offer. The remains check runs in either case.
void BattleUIManager::closeSelectDialog(MobileSelectBulletScript* dialog) {
    if (battle_) battle_->RemainsCheck();
    if (mobileCurrentSelectDialog.get() == dialog) mobileCurrentSelectDialog = nullptr;
}

void BattleUIManager::ShowSelectRemainsDialog(std::function<void()> finish) {
    engine::GameObject* prefab = DesktopDialogs() ? (selectRemainsPrefab ? selectRemainsPrefab.get() : Global::Pre_SelectRemains())
                                 : mobileSelectRemainsPrefab ? mobileSelectRemainsPrefab.get()
                                                             : Global::Pre_MobileSelectRemains();
    engine::GameObject* made = prefab ? engine::Instantiate(prefab) : nullptr;
    auto* dialog = made ? made->GetComponent<MobileSelectRemainsScript>() : nullptr;
    if (!dialog) {
        // An instance without the script could never be answered or closed by its player, so it is
        // removed before the caller is told to go on.
        if (made) engine::Destroy(made);
        if (finish) finish();
        return;
    }
    mobileCurrentSelectRemains = dialog;
    // From here on the dialog owns the finish action; this method has not called it on this path.
    dialog->Init(battle_.get(), std::move(finish));
}

// The offer answers through finish with a buff and a flag. When no panel can be made, the answer
// is a null buff and false, so a caller must accept null.
void BattleUIManager::ShowUnlimitBuffDialog(std::function<void(UnlimitLevelBuffBase*, bool)> finish) {
    engine::GameObject* prefab = selectULBPrefab ? selectULBPrefab.get() : engine::Resources::Load<engine::GameObject>("Battle/UI/SelectULB");
    engine::GameObject* made = prefab ? engine::Instantiate(prefab) : nullptr;
    auto* panel = made ? made->GetComponent<SelectULBScript>() : nullptr;
    if (!panel) {
        if (!AllowBareStandIns::Active()) engine::Log::Error("the Echo buff offer has no template: the wave ends without a buff");
        if (made) engine::Destroy(made);
        if (finish) finish(nullptr, false);
        return;
    }
    currentSelectULB = panel;
    panel->Init(battle_.get(), std::move(finish));
}

// The counter rises before the template is looked up, so it counts requests, including those that
// finish without showing a panel.
void BattleUIManager::OpenLearn(const std::function<void()>& finish) {
    ++LearnOpened;
    LearnScript* prefab = templateOf(learnPrefab, "Battle/UI/Learn");
    if (!prefab) {
        if (finish) finish();
        return;
    }
    currentLearn = engine::Instantiate(prefab);
    // The parameter is a reference that may not outlive this call, so the panel gets a closure
    // with its own copy. An empty finish is accepted and tested when the panel closes.
    currentLearn->Init([finish] {
        if (finish) finish();
    });
}

// A close asked for before the panel has opened, or while it may not be operated, is dropped and
// not remembered; the caller has to ask again.
void BattleUIManager::CloseLearn() {
    if (currentLearn && currentLearn->Opened() && currentLearn->canOperate) currentLearn->close();
}

void BattleUIManager::OpenTimeGate(const std::function<void()>& finish) {
    ++TimeGateOpened;
    // Both choices meet in one MobileTimeGateScript pointer, so the desktop template's type must
    // convert to it.
    MobileTimeGateScript* prefab = DesktopDialogs() ? templateOf(timeGatePrefab, "Battle/Component/TimeGate")
                                                    : templateOf(mobileTimeGatePrefab, "Battle/Component/MobileTimeGate");
    if (!prefab) {
        if (finish) finish();
        return;
    }
    currentTimeGate = engine::Instantiate(prefab);
    currentTimeGate->Init(battle_.get(), finish);
}

// The callback receives the chosen index and returns how many seconds the dialog lock must outlast
// the choice. A request that fails the opening test returns without a word: the callback is not
// called and no lock is taken.
void BattleUIManager::OpenChooseBulletDialog(std::function<float(int)> callback, const std::string& msg) {
    if (!battle_ || !battle_->CanMainOperate() || battle_->DeleteTimes() < 1) return;
    ChooseBulletDialogMsg = msg;
    // The lock has to be taken before the dialog is created, because a missing template answers
    // inside that call. The order is then lock, callback with -1, wait for the returned seconds,
    // release; locking afterwards could leave the lock held if the release had already run.
    battle_->ActiveDialogWithBag(true);
    engine::Ref<BattleUIManager> self(this);
    createChooseBulletDialog(msg, [self, callback = std::move(callback)](int index) {
        if (!self || !self->battle_) return;  // the battle is over: nothing left to act on
        float seconds = callback ? callback(index) : 0.f;
        // The HUD is tested a second time because the callback has just run the caller's code,
        // which may have ended the battle screen. The routine tests the battle again after its
        // wait.
        if (self) engine::StartRoutine(self.get(), ReleaseDialogLockAfter(self->battle_, seconds));
    });
}

// Tips form a stack: a new one is pushed above those still open, and its number is kept beside it
// so that ShownLearnSub can go back to the earlier tip later.
void BattleUIManager::ShowLearnSub(int index, float x, float y, std::function<void()> closeAction) {
    // Without a template a bare tip stands in, open until closed, as a headless player reads it.
    LearnTipScript* prefab = templateOf(learnTipPrefab, "Battle/UI/LearnTip");
    LearnTipScript* tip =
        FromTemplateOrBare<LearnTipScript>(prefab ? prefab->gameObject() : nullptr, "LearnTip");
    // Pushed before the tip is shown, so a tip that closes while still inside ShowLearnTip is
    // already there for forgetTip to remove.
    openTips_.emplace_back(index, tip);
    showTopTip();
    engine::Ref<BattleUIManager> self(this);
    engine::Ref<LearnTipScript> shown(tip);
    tip->ShowLearnTip(index, x, y, 0, [self, shown, close = std::move(closeAction)] {
        // The tip leaves the stack before the close action runs. That action may open the next tip
        // or read ShownLearnSub, and must not find the closed one on top.
        if (self) self->forgetTip(shown.get());
        if (close) close();
    });
}

// Only the top tip is asked to close. With tips 3 and 5 open, 5 goes, and once its callback has
// run ShownLearnSub is 3 again.
void BattleUIManager::CloseLearnSub() {
    if (LearnTipScript* tip = currentLearnTip.get()) tip->Close();
}

// Removes the tip wherever it stands, along with entries whose object is gone. With 3, 5 and 7
// open, closing 5 leaves 3 and 7, and 7 stays on top. A null argument only clears the dead
// entries.
void BattleUIManager::forgetTip(LearnTipScript* tip) {
    std::erase_if(openTips_, [tip](const auto& open) { return !open.second || open.second.get() == tip; });
    showTopTip();
}

// The tip on top is the one a close button or the pilot answers first.
void BattleUIManager::showTopTip() {
    // Dead entries go first, so that the last element is a live tip when it is read below.
    std::erase_if(openTips_, [](const auto& open) { return !open.second; });
    currentLearnTip = openTips_.empty() ? nullptr : openTips_.back().second.get();
    // -1 means that no tip is open.
    ShownLearnSub = openTips_.empty() ? -1 : openTips_.back().first;
}

// Every channel other than Steam gets the mobile dialogs.
bool BattleUIManager::DesktopDialogs() { return GameManager::Instance().GameChannel == GameChannelEnum::Steam; }

// A missing template still answers, so the opener's lock is released.
void BattleUIManager::createChooseBulletDialog(const std::string& message, std::function<void(int)> chosen) {
    engine::Transform* parent = uiCanvas ? uiCanvas->transform() : nullptr;
    if (DesktopDialogs()) {
        if (auto* prefab = templateOf(chooseBulletDialogPrefab, "Battle/UI/ChooseBulletDialog")) {
            engine::Instantiate(prefab, parent)->Init(battle_.get(), message, std::move(chosen));
            return;
        }
    } else if (auto* prefab = templateOf(mobileChooseBulletDialogPrefab, "Battle/UI/MobileChooseBulletDialog")) {
        engine::Instantiate(prefab, parent)->Init(battle_.get(), message, std::move(chosen));
        return;
    }
    // The action is still whole here, since both branches that move it away also return. -1 tells
    // the opener that no bullet was chosen.
    if (chosen) chosen(-1);
}

// Follows the same pattern as the choice dialog: the player's answer arrives through chosen, and a
// missing template answers false at once. The exchange button is handed to the dialog and may be
// null.
void BattleUIManager::createExchangeDialog(std::function<void(bool)> chosen) {
    engine::Transform* parent = uiCanvas ? uiCanvas->transform() : nullptr;
    if (DesktopDialogs()) {
        if (auto* prefab = templateOf(exchangeBulletDialogPrefab, "Battle/UI/ExchangeBulletDialog")) {
            engine::Instantiate(prefab, parent)->Init(battle_.get(), std::move(chosen), btnBulletExchange.get());
            return;
        }
    } else if (auto* prefab = templateOf(mobileExchangeBulletDialogPrefab, "Battle/UI/MobileExchangeBulletDialog")) {
        engine::Instantiate(prefab, parent)->Init(battle_.get(), std::move(chosen), btnBulletExchange.get());
        return;
    }
    if (chosen) chosen(false);
}

// The viewer has its own canvas.
void BattleUIManager::createBulletBag(std::function<void()> finish) {
    auto* prefab = templateOf(bulletBagPrefab, "Battle/UI/BulletBag");
    if (!prefab) {
        if (finish) finish();
        return;
    }
    // The HUD keeps no pointer to the viewer; it learns of the end through finish.
    engine::Instantiate(prefab)->Init(battle_.get(), std::move(finish));
}

void BattleUIManager::createBattleConfig(std::function<void()> close) {
    BattleConfigScript* prefab = templateOf(battleConfigPrefab, "Battle/UI/BattleConfig");
    if (!prefab) {
        if (close) close();
        return;
    }
    // The panel is kept in a field, unlike the bag viewers, so that lockUnderResult can remove it
    // when the run ends while it is open.
    currentBattleConfig = engine::Instantiate(prefab);
    currentBattleConfig->Init(std::move(close), battle_.get());
}

// A run that has ended can no longer be abandoned or played: the settings panel and the HUD's
// buttons stay shut under its result screen, and no panel is left open beneath it.
void BattleUIManager::lockUnderResult() {
    // The lock is taken only if no dialog holds it yet, and nothing here gives it back.
    if (battle_ && !battle_->runningDialog) battle_->ActiveDialog(true);
    // What still waited for the player goes without its close action, which would move the ended
    // battle on; their pauses go with them.
    for (engine::Component* panel : {static_cast<engine::Component*>(currentBattleConfig.get()),
                                     static_cast<engine::Component*>(currentLearn.get())})
        if (panel) engine::Destroy(panel->gameObject());
    for (const auto& [number, tip] : openTips_)
        if (tip) engine::Destroy(tip->gameObject());
    // Emptied by hand, because showTopTip drops only references that already test as gone, and an
    // object just passed to Destroy may still test as present.
    openTips_.clear();
    showTopTip();
}

void BattleUIManager::createRemainsBag(std::function<void()> finish) {
    auto* prefab = templateOf(remainsBagPrefab, "Battle/UI/RemainsBag");
    if (!prefab) {
        if (finish) finish();
        return;
    }
    engine::Instantiate(prefab)->Init(battle_.get(), std::move(finish));
}

// The lock comes first, so the settings and tips are shut even if no template is found and no
// screen appears.
void BattleUIManager::ShowResult(bool isWin, int reward, int newLevel) {
    lockUnderResult();
    engine::Transform* parent = uiCanvas ? uiCanvas->transform() : nullptr;
    if (isWin) {
        if (WinResultScript* prefab = templateOf(winResultPrefab, "Battle/UI/WinResult")) {
            WinResultScript* screen = engine::Instantiate(prefab, parent);
            currentResult = screen;
            screen->Init(battle_.get(), reward, newLevel);
        }
        // Returns even when the win template is missing, so a won run can never fall through to
        // the fail screen.
        return;
    }
    if (FailResultScript* prefab = templateOf(failResultPrefab, "Battle/UI/FailResult")) {
        FailResultScript* screen = engine::Instantiate(prefab, parent);
        currentResult = screen;
        screen->Init(battle_.get(), reward, newLevel);
    }
}

// The outcome flag is ignored: the endless mode has one screen for both, and it is given the wave
// reached in place of a new level.
void BattleUIManager::ShowEchoResult(bool, int reward, int wave) {
    lockUnderResult();
    EchoResultScript* prefab = templateOf(echoResultPrefab, "Battle/UI/EchoResult");
    if (!prefab) return;
    EchoResultScript* screen = engine::Instantiate(prefab, uiCanvas ? uiCanvas->transform() : nullptr);
    currentResult = screen;
    screen->Init(battle_.get(), reward, wave);
}
