/*
 * Clones the given events as cards under the dialog, waits until the slowest has appeared, then
 * lets the player pick one or skip. Both ways out set done_ first, so only one can start the
 * closing, and both end in finishAfter, which destroys the dialog and calls finish.
 */
#include "Model/Battle/BattleEventDialog.h"

#include <algorithm>

#include "Model/Battle/BattleEventBase.h"
#include "engine/core/Registry.h"

void BattleEventDialogScript::Init(BattleManager* battle, const std::vector<BattleEventBase*>& events,
                                   std::function<void()> finish) {
    finish_ = std::move(finish);
    float longest = 0.2f;
    int index = 0;
    for (BattleEventBase* event : events) {
        // The index grows only for cards really made: A, null, B get 0 and 1, so the number keys
        // have no gap.
        if (!event) continue;
        BattleEventBase* card = engine::Instantiate(event, gameObject()->transform());
        if (!card) continue;
        Cards.emplace_back(card);
        float shown = card->Init(
            battle, index++, [](BattleEventBase*, bool) {},
            [self = engine::Ref<BattleEventDialogScript>(this)](BattleEventBase* c, float d) {
                if (self) self->onClick(c, d);
            });
        longest = std::max(longest, shown);
    }
    if (Cards.empty()) {
        engine::StartRoutine(this, finishAfter(0));
        return;
    }
    engine::StartRoutine(this, enableAfter(longest));
}

void BattleEventDialogScript::enableAll(bool enabled) {
    for (auto& c : Cards)
        if (c) c->SetCanOperate(enabled);
}

engine::Routine BattleEventDialogScript::enableAfter(float seconds) {
    co_await engine::Seconds(seconds);
    // A skip during the wait must not be undone by enabling the leaving cards.
    if (!done_) enableAll(true);
}

void BattleEventDialogScript::onClick(BattleEventBase* card, float delay) {
    if (done_) return;
    done_ = true;
    Picked = card;
    enableAll(false);
    float leave = 0;
    for (auto& c : Cards)
        if (c && c.get() != card) leave = std::max(leave, c->DestroySelf(false));
    // The longer wait wins: a pick delay of 1 s with others leaving in 0.4 and 1.5 s closes after
    // 1.5 s.
    engine::StartRoutine(this, finishAfter(std::max(delay, leave)));
}

void BattleEventDialogScript::Skip() {
    if (done_) return;
    done_ = true;
    enableAll(false);
    float leave = 0;
    for (auto& c : Cards)
        if (c) leave = std::max(leave, c->DestroySelf(true));
    engine::StartRoutine(this, finishAfter(leave));
}

engine::Routine BattleEventDialogScript::finishAfter(float seconds) {
    co_await engine::Seconds(seconds);
    // Moved into a local first, so the call no longer depends on the dialog that is being
    // destroyed.
    auto finish = std::move(finish_);
    engine::Destroy(gameObject());
    if (finish) finish();
}

ENGINE_REGISTER_COMPONENT(BattleEventDialogScript);
