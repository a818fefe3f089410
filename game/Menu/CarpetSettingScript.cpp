/*
 * Shows the carpets in a row, lets the player move along it, buy a carpet and choose one. Init
 * builds a view and a dot for each loaded carpet; from then on selectIndex names the carpet in the
 * middle, and setIndex redraws the arrows, dots, button and texts from it. An arrow goes through
 * slideTo, which moves the container and calls setIndex when the move ends. canOperate is the
 * shared gate: sliding, buying, choosing and leaving are refused while it is false. Purchases and
 * choices go into the game's GameProcess and are saved at once.
 */
#include "Menu/CarpetSettingScript.h"

#include <algorithm>

#include "Common/Global.h"
#include "Core/GameManager.h"
#include "Data/Local.h"
#include "Data/UserData.h"
#include "Menu/MenuFade.h"
#include "Model/Item/CarpetBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/render/Animator.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {
// A part the template leaves unset is skipped, here and in the helpers below, so callers pass
// their references without testing them.
void setShown(engine::Component* part, bool shown) {
    if (part) part->gameObject()->SetActive(shown);
}
void setText(engine::Text* text, const std::string& value) {
    if (text) text->text = value;
}
// A UI copy laid out once, so a place code gives it is not taken back by its template's.
void settle(engine::GameObject* obj) {
    if (obj)
        if (auto* rect = obj->GetComponent<engine::RectTransform>()) rect->Sync();
}
// The object and its animator are switched together, so the effect is neither visible nor enabled
// between uses.
void showAnimator(engine::Animator* animator, bool shown) {
    if (!animator) return;
    animator->gameObject()->SetActive(shown);
    animator->SetEnabled(shown);
}
}  // namespace

// ---- a dot -------------------------------------------------------------------------------------------

void CarpetShowPointScript::Fields(engine::FieldVisitor& v) {
    v("render", render);
    v("unlocked", unlocked);
    v("locked", locked);
}

// The dot does not look up ownership itself; it shows what its carpet view passes in, and Unlock
// below switches it after a purchase.
void CarpetShowPointScript::Init(bool isUnlocked) {
    if (render) render->sprite = isUnlocked ? unlocked : locked;
}

void CarpetShowPointScript::Unlock() {
    if (render) render->sprite = unlocked;
}

// ---- a carpet ------------------------------------------------------------------------------------------

void CarpetShowScript::Fields(engine::FieldVisitor& v) {
    v("render", render);
    v("lockRender", lockRender);
    v("priceTxt", priceTxt);
    v("priceIcon", priceIcon);
    v("pointPrefab", pointPrefab);
}

// A default carpet needs no entry in UnlockedCarpets. The leading colons in ::Carpet name the
// saved record type, since plain Carpet inside this class is the member.
bool CarpetShowScript::Owned(const CarpetBase& carpet) {
    if (carpet.defaultUnlock) return true;
    const auto& bought = GameManager::Instance().GameProcess.UnlockedCarpets;
    return std::any_of(bought.begin(), bought.end(), [&](const ::Carpet& c) { return c.CarpetKey == carpet.itemKey; });
}

void CarpetShowScript::showOwned(bool owned) {
    setShown(lockRender.get(), !owned);
    // An unowned carpet is dimmed to 100/255 per channel, about 0.39, and stays fully opaque.
    if (render) render->color = owned ? engine::Color(1, 1, 1, 1) : engine::Color(100.f / 255, 100.f / 255, 100.f / 255, 1);
    setShown(priceTxt.get(), !owned);
    setShown(priceIcon.get(), !owned);
}

// With a null carpet the view counts as not owned and gets neither sprite nor price. The dot is
// created without a parent; CarpetSettingScript::setIndex puts it on the left or right side.
CarpetShowPointScript* CarpetShowScript::Init(CarpetBase* carpet) {
    Carpet = carpet;
    Unlocked = carpet && Owned(*carpet);
    if (carpet && render) render->sprite = carpet->Icon();
    showOwned(Unlocked);
    if (carpet) setText(priceTxt.get(), std::to_string(carpet->unlockPrice));
    if (!pointPrefab) return nullptr;
    point = engine::Instantiate(pointPrefab.get());
    point->Init(Unlocked);
    return point.get();
}

bool CarpetShowScript::Unlock() {
    if (!Carpet || Unlocked) return false;
    GameProcessModel& process = GameManager::Instance().GameProcess;
    // Exactly the price is enough: at a price of 300, 299 crystals change nothing and 300 leave 0.
    if (process.GameCrystal < Carpet->unlockPrice) return false;
    const std::string key = Carpet->itemKey;
    // The key is added only if it is not there yet, so a purchase cannot put a duplicate in the
    // list.
    if (std::none_of(process.UnlockedCarpets.begin(), process.UnlockedCarpets.end(),
                     [&](const ::Carpet& c) { return c.CarpetKey == key; }))
        process.UnlockedCarpets.push_back(::Carpet{key});
    process.GameCrystal -= Carpet->unlockPrice;
    // Saved after both the key and the payment are in place, so one save holds the two together.
    UserData::SaveProcess(process);
    Unlocked = true;
    showOwned(true);
    if (point) point->Unlock();
    return true;
}

// ---- the menu ------------------------------------------------------------------------------------------

void CarpetSettingScript::Fields(engine::FieldVisitor& v) {
    v("showContainer", showContainer);
    v("showPrefab", showPrefab);
    v("leftPointContainer", leftPointContainer);
    v("rightPointContainer", rightPointContainer);
    v("btnLeft", btnLeft);
    v("btnRight", btnRight);
    v("btnSelect", btnSelect);
    v("btnBack", btnBack);
    v("btnSelectTxt", btnSelectTxt);
    v("txtName", txtName);
    v("txtInfo", txtInfo);
    v("totalCrystal", totalCrystal);
    v("anim", anim);
    v("split", split);
}

// The buttons get their handlers only when the fade-in ends, and canOperate turns true at the same
// moment, so presses during the fade do nothing.
void CarpetSettingScript::Init(std::function<void()> finishAction) {
    showAnimator(anim.get(), false);
    // Settled before the position is read, because the y kept here is used again when the row is
    // moved to the selected carpet.
    settle(showContainer.get());
    if (showContainer) originContainerPos = showContainer->transform()->localPosition();
    FinishAction = std::move(finishAction);

    std::vector<CarpetBase*> carpets = engine::Resources::LoadAll<CarpetBase>(Global::Path_Carpet);
    // A stable sort keeps carpets of equal price in their loaded order. The place in this list is
    // the index that showList and selectIndex use.
    std::stable_sort(carpets.begin(), carpets.end(),
                     [](const CarpetBase* a, const CarpetBase* b) { return a->unlockPrice < b->unlockPrice; });
    GameProcessModel& process = GameManager::Instance().GameProcess;
    for (size_t a = 0; a < carpets.size() && showPrefab; ++a) {
        CarpetBase* carpet = carpets[a];
        CarpetShowScript* view =
            engine::Instantiate(showPrefab.get(), showContainer ? showContainer->transform() : transform());
        settle(view->gameObject());
        // Views stand split apart: with 530, the third one (a = 2) is at x = 1060.
        view->transform()->setLocalPosition({split * static_cast<float>(a), 0, 0});
        showList.emplace_back(view);
        if (carpet->itemKey == process.SelectedCarpet) selectIndex = static_cast<int>(a);
        // With no choice yet, the cheapest default carpet becomes it.
        if (process.SelectedCarpet.empty() && carpet->defaultUnlock) {
            // Once the key is filled in, the test above fails for the later default carpets, so
            // the first in price order stays chosen.
            process.SelectedCarpet = carpet->itemKey;
            UserData::SaveProcess(process);
        }
        view->Init(carpet);
    }
    // The container moves the opposite way by the same amount: index 2 puts it at -1060, which
    // cancels that view's 1060 and brings it to the middle.
    if (showContainer)
        showContainer->transform()->setLocalPosition({split * -static_cast<float>(selectIndex), originContainerPos.y, 0});
    // Drawn before the fade-in starts, so the menu appears with its texts and dots already in
    // place.
    setIndex();

    engine::Ref<CarpetSettingScript> self(this);
    MenuFade::In(gameObject(), kFade, [self] {
        if (!self) return;
        CarpetSettingScript* s = self.get();
        if (s->btnSelect) s->btnSelect->onClick.Add([s] { s->selectCarpet(); }, s);
        if (s->btnLeft) s->btnLeft->onClick.Add([s] { s->left(); }, s);
        if (s->btnRight) s->btnRight->onClick.Add([s] { s->right(); }, s);
        if (s->btnBack) s->btnBack->onClick.Add([s] { s->back(); }, s);
        s->canOperate = true;
    });
}

// Works on an empty list too: with count 0 neither arrow is usable (0 is not below -1), the select
// button is off, and name and info are blank.
void CarpetSettingScript::setIndex() {
    const int count = static_cast<int>(showList.size());
    if (btnLeft) btnLeft->interactable = selectIndex != 0;
    if (btnRight) btnRight->interactable = selectIndex < count - 1;

    for (int i = 0; i < count; ++i) {
        CarpetShowPointScript* dot = showList[static_cast<size_t>(i)] ? showList[static_cast<size_t>(i)]->point.get() : nullptr;
        if (!dot) continue;
        // Each dot is detached and then attached again in index order. With five carpets and index
        // 2, dots 0 and 1 go left, and 3 and 4 go right.
        dot->transform()->SetParent(nullptr);
        if (i == selectIndex) {
            // The middle carpet's dot waits, hidden, under the menu, so it goes with it.
            dot->gameObject()->SetActive(false);
            dot->transform()->SetParent(transform(), false);
            continue;
        }
        dot->gameObject()->SetActive(true);
        engine::GameObject* side = i < selectIndex ? leftPointContainer.get() : rightPointContainer.get();
        dot->transform()->SetParent(side ? side->transform() : transform(), false);
    }

    CarpetShowScript* current = selectIndex < count ? showList[static_cast<size_t>(selectIndex)].get() : nullptr;
    CarpetBase* carpet = current ? current->Carpet.get() : nullptr;
    const std::string& chosen = GameManager::Instance().GameProcess.SelectedCarpet;
    // Ownership is tested before the choice, so an unowned carpet offers the purchase. The button
    // stays usable even when the crystals fall short; CarpetShowScript::Unlock does the refusing.
    if (current && !current->Unlocked) {
        setText(btnSelectTxt.get(), Local::GetUILocal("CarpetSetting_Unlock"));
        if (btnSelect) btnSelect->interactable = true;
    } else if (carpet && carpet->itemKey == chosen) {
        setText(btnSelectTxt.get(), Local::GetUILocal("CarpetSetting_Equiped"));
        if (btnSelect) btnSelect->interactable = false;
    } else {
        setText(btnSelectTxt.get(), Local::GetUILocal("CarpetSetting_Equip"));
        if (btnSelect) btnSelect->interactable = current != nullptr;
    }
    setText(txtName.get(), carpet ? carpet->GetName() : std::string());
    setText(txtInfo.get(), carpet ? carpet->GetInfo(true) : std::string());
    setText(totalCrystal.get(), std::to_string(GameManager::Instance().GameCrystal()));
}

// selectIndex changes at once, but the arrows, dots and texts follow only in done. The gate stays
// closed in between, so a second press cannot start a slide from a row that is still moving.
void CarpetSettingScript::slideTo(int index) {
    if (!canOperate) return;
    canOperate = false;
    selectIndex = index;
    engine::Ref<CarpetSettingScript> self(this);
    auto done = [self] {
        if (!self) return;
        self->setIndex();
        self->canOperate = true;
    };
    // Without a container there is nothing to move, yet done must still run, or the gate would
    // stay closed.
    if (!showContainer) {
        done();
        return;
    }
    engine::Tween::MoveLocalX(showContainer.get(), split * -static_cast<float>(selectIndex), kSlide).OnComplete(done);
}

// The bound is tested here as well as through the arrow's interactable flag, so slideTo gets an
// index inside the list.
void CarpetSettingScript::right() {
    if (selectIndex < static_cast<int>(showList.size()) - 1) slideTo(selectIndex + 1);
}

void CarpetSettingScript::left() {
    if (selectIndex > 0) slideTo(selectIndex - 1);
}

// Handles both cases the button offers. The closing setIndex redraws the result: after a purchase
// the button turns from unlock to equip, and after a refused one it looks as before.
void CarpetSettingScript::selectCarpet() {
    if (!canOperate || selectIndex >= static_cast<int>(showList.size())) return;
    canOperate = false;
    CarpetShowScript* current = showList[static_cast<size_t>(selectIndex)].get();
    GameProcessModel& process = GameManager::Instance().GameProcess;
    if (current && current->Unlocked && current->Carpet && current->Carpet->itemKey != process.SelectedCarpet) {
        engine::StartRoutine(this, showAnim());
        process.SelectedCarpet = current->Carpet->itemKey;
        UserData::SaveProcess(process);
    } else if (current && !current->Unlocked) {
        // Buying does not choose: a further press does.
        current->Unlock();
    }
    canOperate = true;
    setIndex();
}

engine::Routine CarpetSettingScript::showAnim() {
    // Switched off for a frame first, so an effect still showing from an earlier choice is cut
    // before the first state plays again.
    showAnimator(anim.get(), false);
    co_await engine::NextFrame();
    showAnimator(anim.get(), true);
    if (anim && !anim->states.empty()) anim->Play(anim->states.front().name);
    co_await engine::Seconds(1);
    showAnimator(anim.get(), false);
}

// The gate is not opened again after this, so a second press during the fade cannot run
// FinishAction twice.
void CarpetSettingScript::back() {
    if (!canOperate) return;
    canOperate = false;
    engine::Ref<CarpetSettingScript> self(this);
    MenuFade::Out(gameObject(), kFade, [self] {
        if (!self) return;
        if (self->FinishAction) self->FinishAction();
        engine::Destroy(self->gameObject(), kDestroyDelay);
    });
}

ENGINE_REGISTER_COMPONENT(CarpetShowPointScript);
ENGINE_REGISTER_COMPONENT(CarpetShowScript);
ENGINE_REGISTER_COMPONENT(CarpetSettingScript);
