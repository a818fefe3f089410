/*
 * Runs a paged tutorial panel and a set of single tips. LearnScript::Init pauses the game, fades
 * the panel in and only then wires the buttons; turn slides the page strip, and close plays the
 * way out, releases the pause and calls the finish action. The flags opened_ and canOperate keep
 * input out while a tween runs. LearnTipScript shows one of its prepared tips at a given point,
 * kept within the screen, and reports once when closed.
 */
#include "Battle/UI/LearnScript.h"

#include <algorithm>
#include <string>

#include "Battle/UI/PanelOrder.h"
#include "Common/AnimationHelper.h"
#include "Core/GameManager.h"
#include "Data/UserData.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {
// Turns the zero-based index into the page a player reads: index 0 gives "1/7" and index 6 gives
// "7/7".
std::string pageOrder(int index) { return std::to_string(index + 1) + "/" + std::to_string(LearnScript::kPages); }

void setInteractable(engine::Button* button, bool interactable) {
    if (button) button->interactable = interactable;
}

// A tip pinned near an edge is pulled in, so all of it, its close button too, stays on screen.
void keepOnScreen(engine::Transform* panel, const engine::RectTransform& rect) {
    // The limits start inside out so that the first corner replaces all four.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const engine::Vector3& c : rect.GetWorldCorners()) {
        left = std::min(left, c.x);
        right = std::max(right, c.x);
        bottom = std::min(bottom, c.y);
        top = std::max(top, c.y);
    }
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    // On a 1920 wide screen a tip reaching from 1500 to 2000 gets dx = -80. The left edge is
    // tested first, so a tip too wide for the screen is aligned to the left if it hangs out there;
    // the bottom has the same priority over the top.
    const float dx = left < 0 ? -left : right > width ? width - right : 0;
    const float dy = bottom < 0 ? -bottom : top > height ? height - top : 0;
    if (dx != 0 || dy != 0) panel->setPosition(panel->position() + engine::Vector3{dx, dy, 0});
}
}  // namespace

void LearnScript::Fields(engine::FieldVisitor& v) {
    v("mask", mask);
    v("border", border);
    v("container", container);
    v("btnClose", btnClose);
    v("btnLeft", btnLeft);
    v("btnRight", btnRight);
    v("order", order);
    v("split", split);
}

void LearnScript::Init(std::function<void()> finish) {
    FinishAction = std::move(finish);
    ConfigModel& config = GameManager::Instance().Config;
    config.LearnGame = 1;
    UserData::SaveConfig(config);
    OverOpenPanels(this);
    // The tweens of this panel are set unscaled so that they go on running while the game's time
    // is held.
    pause_.Hold();
    if (order) order->text = pageOrder(0);
    // Everything is put in its hidden state first, as the tweens below only name the value to end
    // at.
    if (mask) mask->SetAlpha(0);
    if (border) border->transform()->setLocalScale({1, 0, 0});
    if (container)
        for (engine::Graphic* graphic : AnimationHelper::SearchAllUI(container.get())) graphic->SetAlpha(0);
    if (mask) engine::Tween::Alpha(mask.get(), kMaskAlpha, kOpenSeconds).SetUnscaled();
    if (border) engine::Tween::ScaleY(border.get(), 1, kOpenSeconds).SetEase(engine::Ease::OutBack).SetUnscaled();
    // With no container there is no fade whose end could wire the buttons, so it is done at once.
    // Otherwise they go live after 0.1 + 0.25 = 0.35 s.
    if (!container) {
        wireButtons();
        return;
    }
    engine::Tween::AlphaTree(container.get(), 1, kOpenSeconds)
        .SetDelay(kPagesDelay)
        .SetUnscaled()
        .OnComplete([this] { wireButtons(); });
}

void LearnScript::wireButtons() {
    // Keeps the handlers from being added twice, which would make one click act two times.
    if (opened_) return;
    opened_ = true;
    if (btnClose) btnClose->onClick.Add([this] { close(); }, this);
    if (btnLeft) btnLeft->onClick.Add([this] { left(); }, this);
    if (btnRight) btnRight->onClick.Add([this] { right(); }, this);
    setInteractable(btnLeft.get(), false);
}

void LearnScript::right() { turn(1); }

void LearnScript::left() { turn(-1); }

void LearnScript::turn(int step) {
    const int next = index + step;
    // A step past either end is ignored, as is any input during the opening, a slide or the
    // closing, so index stays between 0 and 6.
    if (!opened_ || !canOperate || next < 0 || next >= kPages) return;
    canOperate = false;
    index = next;
    setInteractable(btnLeft.get(), index > 0);
    setInteractable(btnRight.get(), index < kPages - 1);
    if (order) order->text = pageOrder(index);
    if (!container) {
        canOperate = true;
        return;
    }
    // The target is worked out from the index and not from the current place, so errors cannot add
    // up. With a split of 240, index 2 slides to x = -480; the strip must therefore sit at 0 for
    // the first page.
    engine::Tween::MoveLocalX(container.get(), -split * static_cast<float>(index), kTurnSeconds)
        .SetUnscaled()
        .OnComplete([this] { canOperate = true; });
}

void LearnScript::close() {
    if (!opened_ || !canOperate) return;
    // Never set back, so a second click cannot run the finish action again and no page can turn
    // during the way out. A click on close during a slide is dropped, not queued.
    canOperate = false;
    if (mask) engine::Tween::Alpha(mask.get(), 0, kCloseSeconds).From(kMaskAlpha).SetUnscaled();
    if (container) engine::Tween::AlphaTree(container.get(), 0, kCloseSeconds / 2).SetUnscaled();
    auto done = [this] {
        // The pause goes first, so the finish action runs without this panel's hold and may open
        // something that takes its own.
        pause_.Release();
        if (FinishAction) FinishAction();
        PutAwayPanel(gameObject(), kDestroyDelay);
    };
    if (!border) {
        done();
        return;
    }
    engine::Tween::ScaleY(border.get(), 0, kCloseSeconds).SetUnscaled().OnComplete(done);
}

// Covers a panel destroyed without being closed, which would otherwise leave the game paused.
// After a normal close this is the second call, so Release has to bear being repeated.
void LearnScript::OnDestroy() { pause_.Release(); }

void LearnTipScript::Fields(engine::FieldVisitor& v) {
    v("subs", subs);
    v("btnCloses", btnCloses);
}

// All tips start hidden, and every close button leads to the same Close, whichever tip is showing.
void LearnTipScript::Awake() {
    for (auto& sub : subs)
        if (sub) sub->SetActive(false);
    for (auto& button : btnCloses)
        if (button) button->onClick.Add([this] { Close(); }, this);
}

void LearnTipScript::ShowLearnTip(int tip, float x, float y, float z, std::function<void()> close) {
    // Stored before the tip number is checked. For an unknown tip, such as 0 or one past the list,
    // nothing appears, but Close still runs the action.
    CloseAction = std::move(close);
    OverOpenPanels(this);
    if (tip < 1 || tip > static_cast<int>(subs.size()) || !subs[tip - 1]) return;
    engine::GameObject* sub = subs[tip - 1].get();
    // Laid out first, so the template's own place does not undo the point given here.
    auto* rect = sub->GetComponent<engine::RectTransform>();
    if (rect) rect->Sync();
    sub->transform()->setPosition({x, y, z});
    // Needs the final position, since it measures the corners where they now are. The tip is made
    // visible only afterwards, so it does not appear in one place and jump to another.
    if (rect) keepOnScreen(sub->transform(), *rect);
    sub->SetActive(true);
}

void LearnTipScript::Close() {
    if (closed_) return;
    // Set before the action runs, so an action that calls Close itself returns at once instead of
    // looping.
    closed_ = true;
    if (CloseAction) CloseAction();
    engine::Destroy(gameObject());
}

ENGINE_REGISTER_COMPONENT(LearnScript);
ENGINE_REGISTER_COMPONENT(LearnTipScript);
