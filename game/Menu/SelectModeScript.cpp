/*
 * Offers the two game modes and reports the pick to the caller. Init reads the highest Normal
 * level of the roster, sets the lock picture and text from it, hides the buttons and starts
 * ShowSequence, which fades them in and connects the clicks at the end. A click on one of the
 * three buttons passes through leave, which lets just the first one act, and Hide then sends its
 * status to Action.
 */
#include "Menu/SelectModeScript.h"

#include "Common/AnimationHelper.h"
#include "Core/GameManager.h"
#include "Data/Local.h"
#include "Menu/CharacterProgress.h"
#include "Menu/MenuScreenFade.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

void SelectModeScript::Fields(engine::FieldVisitor& v) {
    v("mask", mask);
    v("btnMode1", btnMode1);
    v("btnMode2", btnMode2);
    v("btnBack", btnBack);
    v("lockMode2", lockMode2);
    v("anim1", anim1);
    v("anim2", anim2);
    v("lockInfo", lockInfo);
}

void SelectModeScript::Init(MainMenuAction callback) {
    Action = std::move(callback);
    // Has to come before the lock picture and text, since EchoOpen compares this value with
    // kEchoLevel: 7 stays locked, 8 opens.
    maxLv = CharacterProgress::RosterHighestLevel(GameManager::Instance().GameProcess, EnumName(GameModeEnum::NormalMode));
    if (lockMode2) lockMode2->gameObject()->SetActive(!EchoOpen());
    if (lockInfo) {
        lockInfo->color = EchoOpen() ? engine::Color(0, 0, 0, 1) : engine::Color(1, 1, 1, 1);
        lockInfo->text = Local::GetUILocal(EchoOpen() ? "EchoModeInfo" : "EchoModeLockInfo");
    }
    canOperate = false;
    if (mask) {
        AnimationHelper::Hide(mask.get());
        AnimationHelper::Show(mask.get(), kMaskFade, 0, 1);
    }
    for (engine::Button* button : {btnMode1.get(), btnMode2.get(), btnBack.get()})
        if (button) AnimationHelper::HideAllUI(button->gameObject(), 0, 0);
    engine::StartRoutine(this, ShowSequence());
}

engine::Routine SelectModeScript::ShowSequence() {
    co_await engine::Seconds(kButtonDelay);
    for (engine::Button* button : {btnMode1.get(), btnMode2.get()})
        if (button) AnimationHelper::ShowAllUI(button->gameObject(), kButtonFade, 0);
    // The fade calls back later, so the callback tests this Ref before it touches the screen.
    engine::Ref<SelectModeScript> self(this);
    auto wire = [self] {
        if (!self) return;
        SelectModeScript* s = self.get();
        if (s->btnMode1) s->btnMode1->onClick.Add([s] { s->selectMode1(); }, s);
        if (s->btnMode2) {
            if (s->EchoOpen())
                s->btnMode2->onClick.Add([s] { s->selectMode2(); }, s);
            else
                s->btnMode2->SetEnabled(false);
        }
        if (s->btnBack) s->btnBack->onClick.Add([s] { s->backMain(); }, s);
        s->canOperate = true;
    };
    // Without a Back button there is no fade to wait for, so the wiring runs directly; otherwise
    // canOperate would stay false and no click would act.
    if (btnBack)
        AnimationHelper::ShowAllUI(btnBack->gameObject(), kButtonFade, 0, wire);
    else
        wire();
}

// Clearing canOperate before the fade-out means a second click during the fade cannot report
// another status.
void SelectModeScript::leave(MainMenuStatusEnum status) {
    if (!canOperate) return;
    canOperate = false;
    Hide(status);
}

void SelectModeScript::selectMode1() { leave(MainMenuStatusEnum::SelectPlayer); }
void SelectModeScript::selectMode2() { leave(MainMenuStatusEnum::SelectEchoMode); }
void SelectModeScript::backMain() { leave(MainMenuStatusEnum::ReturnToMainMenu); }

void SelectModeScript::Hide(MainMenuStatusEnum status) {
    MenuScreenFade::HideAndReport(this, kHideFade, kDestroyDelay, Action, status);
}

ENGINE_REGISTER_COMPONENT(SelectModeScript);
