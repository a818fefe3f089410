/*
 * Draws one buff from the panel's list, fills in its texts and picture, fades the panel in and
 * hands the result back once the player accepts. Init comes first: it stores the callback, takes
 * the draw from selectBuffNew, hides the parts and starts the show routine, which wires the button
 * only after the fade. Update offers the same way out by key without waiting for that. Both routes
 * end in back, where isOperating lets only the first press through and also stops a fade-in that
 * has not begun.
 */
#include "Battle/UI/SelectULBScript.h"

#include "Battle/Manager/BattleExtraManager.h"
#include "Battle/Manager/BattleManager.h"
#include "Common/AnimationHelper.h"
#include "Common/ContentPictures.h"
#include "Core/GameObjectAudioHelper.h"
#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "Data/Local.h"
#include "Model/Buff/LevelBuffBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void SelectULBScript::Fields(engine::FieldVisitor& v) {
    v("buffs", buffs);
    v("mask", mask);
    v("mask1", mask1);
    v("icon", icon);
    v("group", group);
    v("anim", anim);
    v("btnBack", btnBack);
    v("title", title);
    v("desc", desc);
    v("kindTxt", kindTxt);
    v("backTxt", backTxt);
    v("clip", clip);
}

// Null entries are filtered out before the draw, so each filled entry has one place in it. With no
// entry left the result is null and IsNewBuff keeps its value.
UnlimitLevelBuffBase* SelectULBScript::selectBuffNew() {
    std::vector<UnlimitLevelBuffBase*> list;
    for (const auto& b : buffs)
        if (b) list.push_back(b.get());
    if (list.empty()) return nullptr;
    engine::Random& random = BATTLE_MANAGER ? BATTLE_MANAGER->Streams.Game : engine::Random::Game();
    UnlimitLevelBuffBase* drawn = list[static_cast<size_t>(random.Range(0, static_cast<int>(list.size())))];
    // The held buffs are matched by buffKey, not by pointer, because the list holds templates and
    // the run holds its own objects.
    if (BATTLE_MANAGER && BATTLE_MANAGER->battleExtraManager)
        for (const auto& held : BATTLE_MANAGER->battleExtraManager->UnlimitLevelBuffs)
            if (held && held->buffKey == drawn->buffKey) {
                IsNewBuff = false;
                return held.get();
            }
    IsNewBuff = true;
    return drawn;
}

void SelectULBScript::Init(BattleManager* battleManager, std::function<void(UnlimitLevelBuffBase*, bool)> finishAction) {
    BATTLE_MANAGER = battleManager;
    FinishAction = std::move(finishAction);
    selectedBuff = selectBuffNew();
    engine::Log::Info(std::string("isNewBuff:") + (IsNewBuff ? "True" : "False"));
    std::string text;
    if (UnlimitLevelBuffBase* buff = selectedBuff.get()) {
        if (IsNewBuff) {
            // Only a drawn template gets InfoInit; a buff the run already holds is described as it
            // stands.
            buff->InfoInit(battleManager);
            text = buff->GetInfo();
        } else {
            text = buff->GetUpgradeInfo();
        }
        if (title) title->text = buff->GetName();
        if (icon) icon->sprite = PictureOr(buff->BigIcon(), PictureFamily::Buff, buff->buffKey);
    }
    MainBackManager* mainBack = MainBackHelper::GetMainBack();
    if (desc) desc->text = mainBack ? mainBack->ModifyKeyword(GroupKey, text, true, nullptr, false) : text;
    if (kindTxt) kindTxt->text = Local::GetUILocal(IsNewBuff ? "EchoBuffNew" : "EchoBuffUpgrade");
    if (backTxt) backTxt->text = Local::GetUILocal("EchoBuffAccept");

    if (anim) anim->SetActive(false);
    for (engine::Graphic* g : {static_cast<engine::Graphic*>(mask.get()), static_cast<engine::Graphic*>(mask1.get())})
        AnimationHelper::Hide(g);
    if (group)
        for (engine::Graphic* g : AnimationHelper::SearchAllUI(group.get())) AnimationHelper::Hide(g);
    engine::StartRoutine(this, show());
}

engine::Routine SelectULBScript::show() {
    if (anim) anim->SetActive(true);
    co_await engine::Seconds(0.08f);
    if (clip) GameObjectAudioHelper::PlayClipOneShot(this, clip);
    co_await engine::Seconds(0.42f);
    // The key can close the panel during this first half second (0.08 + 0.42), and a fade-in
    // started now would work against the closing fade.
    if (isOperating) co_return;
    if (mask) AnimationHelper::ChangeAlpha(mask.get(), 0.1f, 0, 0, 0.8f);
    if (mask1) AnimationHelper::ChangeAlpha(mask1.get(), 0.1f, 0, 0, 0.8f);
    engine::Ref<SelectULBScript> self(this);
    if (group)
        AnimationHelper::ShowAllUI(group.get(), 0.1f, 0, [self] {
            // The panel may be gone when the fade ends, and backWired_ keeps the button at one
            // listener if this callback runs again.
            if (!self || self->backWired_ || !self->btnBack) return;
            self->backWired_ = true;
            self->btnBack->onClick.Add(self.get(), &SelectULBScript::back);
        });
}

void SelectULBScript::Update() {
    if (engine::Input::GetKeyUp(engine::KeyCode::S)) back();
}

void SelectULBScript::back() {
    if (isOperating) return;
    if (MainBackManager* mainBack = MainBackHelper::GetMainBack()) mainBack->HideAllInfo();
    isOperating = true;
    engine::Ref<SelectULBScript> self(this);
    AnimationHelper::HideAllUI(gameObject(), 0.1f, 0, [self] {
        if (!self) return;
        // Everything the callback needs is copied out before Destroy, so the call no longer reads
        // the panel.
        auto finish = std::move(self->FinishAction);
        UnlimitLevelBuffBase* buff = self->selectedBuff.get();
        const bool isNew = self->IsNewBuff;
        engine::Destroy(self->gameObject());
        if (finish) finish(buff, isNew);
    });
}

ENGINE_REGISTER_COMPONENT(SelectULBScript);
