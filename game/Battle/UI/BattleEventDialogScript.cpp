/*
 * Shows the event cards of a wave change and brings the player's answer back to the caller. Init
 * lays out the cards and buttons and keeps them locked until the slowest card has appeared; after
 * that a chosen card, a skip or a bag viewer can follow. canOperate is the lock that opens and
 * shuts during the dialog's life, while closing_ marks the end and is not taken back. A choice and
 * a skip both run through close and finishAfter, which calls FinishAction once.
 */
#include "Battle/UI/BattleEventDialogScript.h"

#include <algorithm>

#include "Battle/Component/BattleEvent/BattleEventCards.h"
#include "Battle/Manager/BattleManager.h"
#include "Battle/UI/BagViewerScripts.h"
#include "Common/AnimationHelper.h"
#include "Common/CodeNames.h"
#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "Data/Local.h"
#include "Model/Battle/BattleEventBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(BattleEventDialogScript);

namespace {
constexpr float kOpenSeconds = 0.2f;
constexpr float kButtonScale = 4;
constexpr float kCardsY = 250;
constexpr float kCardsX = 200;
constexpr float kDestroyAfterFinish = 3;
// The cards the dialog shows; entries behind these are never shown.
constexpr int kShownCards = 2;
// Named, as their classes come with the random events and the omens.
constexpr const NamedInCode& kOmenCard = CodeName("RandomOmenEventScript");
// Compared by class name through IsOfClass, so the card's class need not be included here.
constexpr const NamedInCode& kRandomEventCard = CodeName("RandomBattleEventScript");

void HideAllInfo() {
    if (MainBackManager* back = MainBackHelper::FindMainBack()) back->HideAllInfo();
}

void ScaleTo(engine::Button* button, float scale, float seconds) {
    if (button) engine::Tween::Scale(button->gameObject(), {scale, scale, 0}, seconds).SetEase(engine::Ease::OutBack);
}
}  // namespace

// canSkip is among the fields, so a template can forbid skipping by itself. Init may turn it off
// but does not turn it on.
void BattleEventDialogScript::Fields(engine::FieldVisitor& v) {
    v("canvas", canvas);
    v("mask", mask);
    v("btnJump", btnJump);
    v("btnBag", btnBag);
    v("btnSeal", btnSeal);
    v("jumpTxt", jumpTxt);
    v("bagTxt", bagTxt);
    v("sealTxt", sealTxt);
    v("bulletBagPrefab", bulletBagPrefab);
    v("remainsBagPrefab", remainsBagPrefab);
    v("canSkip", canSkip);
}

void BattleEventDialogScript::Init(BattleManager* battle, const std::vector<BattleEventBase*>& eventPrefabs,
                                   std::function<void()> finishAction) {
    canOperate = false;
    BATTLE_MANAGER = battle;
    FinishAction = std::move(finishAction);
    // Drops references from an earlier Init, so SetCanOperate and the closing loops reach just the
    // cards made below.
    Events.clear();
    for (auto [label, key] : {std::pair{jumpTxt.get(), "Skip"}, {bagTxt.get(), "BulletBag"}, {sealTxt.get(), "RemainsBag"}})
        if (label) label->text = Local::GetUILocal(key);

    if (mask) {
        AnimationHelper::Hide(mask.get());
        AnimationHelper::Show(mask.get(), kOpenSeconds, 0, 1);
    }
    for (engine::Button* b : {btnJump.get(), btnBag.get(), btnSeal.get()})
        if (b) b->transform()->setLocalScale({0, 0, 0});
    // An omen must be taken: no skip, and the two viewers close up around the middle.
    const bool omen = std::any_of(eventPrefabs.begin(), eventPrefabs.end(),
                                  [](BattleEventBase* e) { return e && IsOfClass(e, kOmenCard); });
    if (omen) {
        if (btnJump) btnJump->gameObject()->SetActive(false);
        canSkip = false;
        // Halving x draws the two viewers together: buttons at -300 and 300 end at -150 and 150,
        // with their height kept. Sync runs before the local position is read and written, here
        // and for the cards below; keep that order.
        for (engine::Button* b : {btnBag.get(), btnSeal.get()}) {
            if (!b) continue;
            if (auto* rect = b->GetComponent<engine::RectTransform>()) rect->Sync();
            const engine::Vector3 at = b->transform()->localPosition();
            b->transform()->setLocalPosition({at.x / 2, at.y, 0});
        }
    }
    for (engine::Button* b : {btnJump.get(), btnBag.get()}) ScaleTo(b, kButtonScale, kOpenSeconds);
    // The buttons take clicks once they have grown in.
    if (btnSeal) {
        // The seal button's tween stands for all three, as they grow for the same 0.2 s, and its
        // end wires them together. The Ref covers a dialog that is gone by then.
        engine::Ref<BattleEventDialogScript> self(this);
        engine::Tween::Scale(btnSeal->gameObject(), {kButtonScale, kButtonScale, 0}, kOpenSeconds)
            .SetEase(engine::Ease::OutBack)
            .OnComplete([self] {
                if (self) self->wireButtons();
            });
    } else {
        wireButtons();
    }

    engine::Transform* parent = canvas ? canvas->transform() : transform();
    // Judged by the length of the list, not by the cards made. One entry is centred at 0; with two
    // or more, the first goes to -200 and the second to 200, and a null entry leaves its place
    // empty.
    const bool alone = eventPrefabs.size() == 1;
    // Starts at the buttons' own time, so even cards that appear at once leave the dialog locked
    // for 0.2 s. With cards taking 0.5 and 0.8 s, the lock opens after 0.8 s.
    float longest = kOpenSeconds;
    for (int index = 0; index < kShownCards && index < static_cast<int>(eventPrefabs.size()); ++index) {
        BattleEventBase* prefab = eventPrefabs[static_cast<size_t>(index)];
        if (!prefab) continue;
        BattleEventBase* card = engine::Instantiate(prefab, parent);
        if (!card) continue;
        engine::Ref<BattleEventDialogScript> self(this);
        const float shown = card->Init(
            battle, index, [](BattleEventBase*, bool) {},
            [self](BattleEventBase* chosen, float runTime) {
                if (self) self->clickAction(chosen, runTime);
            });
        longest = std::max(longest, shown);
        if (auto* rect = card->GetComponent<engine::RectTransform>()) rect->Sync();
        const float x = alone ? 0 : (index == 0 ? -kCardsX : kCardsX);
        card->transform()->setLocalPosition({x, kCardsY, 0});
        Events.emplace_back(card);
    }
    engine::StartRoutine(this, operableAfter(longest));
}

void BattleEventDialogScript::wireButtons() {
    if (btnJump) btnJump->onClick.Add(this, &BattleEventDialogScript::Skip);
    if (btnBag) btnBag->onClick.Add(this, &BattleEventDialogScript::OpenBag);
    if (btnSeal) btnSeal->onClick.Add(this, &BattleEventDialogScript::OpenRemains);
}

engine::Routine BattleEventDialogScript::operableAfter(float seconds) {
    co_await engine::Seconds(seconds);
    // A card may have been chosen during the wait; unlocking then would let a closing dialog be
    // operated again.
    if (!closing_) SetCanOperate(true);
}

void BattleEventDialogScript::SetCanOperate(bool operate) {
    canOperate = operate;
    for (auto& card : Events)
        if (card) card->SetCanOperate(operate);
}

void BattleEventDialogScript::Update() {
    using engine::KeyCode;
    // The keys need no lock check here, since OpenBag, OpenRemains and Skip test canOperate and
    // closing_ themselves. canSkip is tested early for S, so the key leaves the open info alone
    // when skipping is forbidden.
    if (engine::Input::GetKeyUp(KeyCode::B)) {
        HideAllInfo();
        OpenBag();
    }
    if (engine::Input::GetKeyUp(KeyCode::R)) {
        HideAllInfo();
        OpenRemains();
    }
    if (canSkip && engine::Input::GetKeyUp(KeyCode::S)) {
        HideAllInfo();
        Skip();
    }
}

void BattleEventDialogScript::clickAction(BattleEventBase* chosen, float runTime) {
    // The first choice wins: close sets closing_ before this call returns, so a second card's
    // click is dropped.
    if (closing_) return;
    SetCanOperate(false);
    // The dialog waits for whichever lasts longest. If the other card needs 0.5 s to leave and the
    // chosen one runs for 1.2 s, the finish comes after 1.2 s.
    float leave = 0;
    for (auto& card : Events)
        if (card && card.get() != chosen) leave = std::max(leave, card->DestroySelf(false));
    // The chosen card finishes its own sequence meanwhile; it goes with the dialog.
    close(std::max({kOpenSeconds, leave, runTime}));
}

void BattleEventDialogScript::Skip() {
    if (!canOperate || closing_ || !canSkip) return;
    // The cards are examined before they are sent away below. The flags keep an achievement to one
    // call even when both cards match, and the main back is fetched just when there is something
    // to report. The random event counts only as the first card, at ShowIndex 0.
    bool teaRest = false;
    bool randomFirst = false;
    for (auto& card : Events) {
        if (!card) continue;
        if (dynamic_cast<TeaRestBattleEventScript*>(card.get())) teaRest = true;
        if (card->ShowIndex == 0 && IsOfClass(card.get(), kRandomEventCard)) randomFirst = true;
    }
    if (teaRest || randomFirst)
        if (MainBackManager* back = MainBackHelper::GetMainBack()) {
            if (teaRest) back->SetAchievement(AchievementEnum::Diet);
            if (randomFirst) back->SetAchievement(AchievementEnum::SocialLess);
        }
    SetCanOperate(false);
    float leave = 0;
    for (auto& card : Events)
        if (card) leave = std::max(leave, card->DestroySelf(true));
    close(std::max(kOpenSeconds, leave));
}

void BattleEventDialogScript::close(float finishAfterSeconds) {
    // Set before anything else, because the pending operableAfter, a viewer's reopen and a late
    // click all look at it.
    closing_ = true;
    if (mask) AnimationHelper::ChangeAlpha(mask.get(), kOpenSeconds, 0, mask->color.a, 0);
    for (engine::Button* b : {btnJump.get(), btnBag.get(), btnSeal.get()}) ScaleTo(b, 0, kOpenSeconds);
    engine::StartRoutine(this, finishAfter(finishAfterSeconds));
}

engine::Routine BattleEventDialogScript::finishAfter(float seconds) {
    co_await engine::Seconds(seconds);
    // What is left of the dialog fades out with the chosen card; the pointer passes through it to the battle.
    auto* group = GetComponent<engine::CanvasGroup>();
    if (!group) group = gameObject()->AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;
    // Scheduled before the callback, so the dialog's removal does not depend on what the callback
    // does. The 3 s leave the chosen card, a child of this object, time to end its show.
    engine::Destroy(gameObject(), kDestroyAfterFinish);
    // Taken out of the member before the call, so a callback that reaches back to this dialog
    // finds no action to run again. The explicit null is needed because a moved-from std::function
    // may still hold something.
    auto finish = std::move(FinishAction);
    FinishAction = nullptr;
    if (finish) finish();
}

void BattleEventDialogScript::openViewer(bool bullets) {
    if (!canOperate || closing_) return;
    // Locks the cards beneath the viewer. The reopen callback given to the viewer lifts the lock,
    // unless the dialog has gone or begun closing meanwhile.
    SetCanOperate(false);
    engine::Ref<BattleEventDialogScript> self(this);
    auto reopen = [self] {
        if (self && !self->closing_) self->SetCanOperate(true);
    };
    if (bullets) {
        // The template's own viewer comes first, the one loaded by path is the fallback.
        BulletBagScript* prefab = bulletBagPrefab ? bulletBagPrefab.get() : engine::Resources::Load<BulletBagScript>("Battle/UI/BulletBag");
        if (prefab) return engine::Instantiate(prefab)->Init(BATTLE_MANAGER.get(), reopen);
    } else {
        RemainsBagScript* prefab =
            remainsBagPrefab ? remainsBagPrefab.get() : engine::Resources::Load<RemainsBagScript>("Battle/UI/RemainsBag");
        if (prefab) return engine::Instantiate(prefab)->Init(BATTLE_MANAGER.get(), reopen);
    }
    // Reached when no viewer could be found. Without this call the lock taken above would stay and
    // the dialog could not be finished.
    reopen();
}

void BattleEventDialogScript::OpenBag() { openViewer(true); }

void BattleEventDialogScript::OpenRemains() { openViewer(false); }
