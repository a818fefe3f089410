/*
 * Adds a relic filter, hotkeys and the pick animation to the inherited relic offer. A pick sets
 * isOperating and starts pickRoutine, which frees the icon, clears the cards, adds the relic to
 * the battle and flies the icon to it. The dialog ends through arrive, when the flight is over or
 * at once if there is no icon.
 */
#include "Battle/UI/SelectRemainsScript.h"

#include <algorithm>
#include <exception>

#include "Battle/Manager/BattleManager.h"
#include "Common/AnimationHelper.h"
#include "Common/TransformHelper.h"
#include "Core/GameManager.h"
#include "Core/GameObjectAudioHelper.h"
#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "Model/Item/ItemDataModel.h"
#include "Model/Item/RemainsBase.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace {
void hideAllInfo() {
    if (MainBackManager* back = MainBackHelper::FindMainBack()) back->HideAllInfo();
}
}  // namespace

int SelectRemainsScript::buildPool() {
    const int count = MobileSelectRemainsScript::buildPool();
    const ItemDataModel* items = GameManager::Instance().ItemData.get();
    if (!items) return count;
    const auto& characters = items->PlayerRemainsList();
    // A relic is dropped only if it is both disabled for the pool and the very same object as one
    // in the character list. A disabled relic outside that list stays.
    std::erase_if(pool, [&characters](const engine::Ref<RemainsBase>& relic) {
        return relic && relic->DisablePool() &&
               std::any_of(characters.begin(), characters.end(), [&](const auto& own) { return own.get() == relic.get(); });
    });
    return count;
}

void SelectRemainsScript::Update() {
    using engine::Input;
    using engine::KeyCode;
    struct Key {
        KeyCode key;
        void (MobileSelectRemainsScript::*action)();
    };
    // At most one action a frame, the first released key in this order.
    for (const Key& k : {Key{KeyCode::B, &MobileSelectRemainsScript::openBag}, Key{KeyCode::R, &MobileSelectRemainsScript::openRemains},
                         Key{KeyCode::D, &MobileSelectRemainsScript::refreshData}, Key{KeyCode::S, &MobileSelectRemainsScript::skipData}})
        if (Input::GetKeyUp(k.key)) {
            hideAllInfo();
            (this->*k.action)();
            return;
        }
}

void SelectRemainsScript::selectedRemains(Card* info) {
    if (!info || isOperating) return;
    // Set before the routine starts, so a second click or card can't add another relic.
    isOperating = true;
    engine::StartRoutine(this, pickRoutine(info));
}

engine::Routine SelectRemainsScript::pickRoutine(engine::Ref<Card> chosen) {
    hideAllInfo();
    engine::Transform* top = canvas ? canvas->transform() : transform();
    // The picked relic's icon leaves its card, which goes with the others.
    engine::Ref<engine::Image> icon = chosen ? chosen->Icon() : nullptr;
    if (icon) icon->transform()->SetParent(top, true);
    // Read while the card still exists; the flight's bend needs it after the cards are gone.
    const engine::Vector3 cardAt = chosen ? chosen->transform()->position() : engine::Vector3{};
    for (auto& card : InfoList) {
        if (!card) continue;
        // Moved out of the dialog so the cards fade on their own while the rest of it closes. The
        // chosen card goes too, by now without its icon.
        card->transform()->SetParent(top, true);
        card->DestroySelf(0.1f, 0, false);
    }
    InfoList.clear();

    engine::Ref<RemainsBase> relic;
    // Whatever the relic does as it joins, the wave must still end.
    try {
        // Keeps the relic that AddRemains returns, not the card's own: its position is the
        // flight's target. It stays empty if the call throws.
        if (BATTLE_MANAGER && chosen && chosen->Remains) relic = BATTLE_MANAGER->AddRemains(chosen->Remains.get());
    } catch (const std::exception& e) {
        engine::Log::Warn(std::string("AddRemains:") + e.what());
    }

    // The rest of the dialog goes at once.
    for (engine::Image* m : {mask.get(), mask1.get()})
        if (m) AnimationHelper::ChangeAlpha(m, 0.1f, 0, 0.8f, 0);
    if (carpetObj) AnimationHelper::HideAllUI(carpetObj.get(), 0.1f, 0);
    for (auto& obj : buttonObjects()) engine::Tween::Scale(obj.get(), {0, 0, 0}, 0.1f);

    co_await engine::EndOfFrame();
    engine::Ref<SelectRemainsScript> self(this);
    // Ends the offer before destroying the dialog, and does neither if the dialog is already gone.
    auto arrive = [self] {
        if (!self) return;
        self->finishOnce();
        engine::Destroy(self->gameObject());
    };
    if (!icon) {
        if (relic) relic->Show();
        arrive();
        co_return;
    }
    const engine::Vector3 from = icon->transform()->position();
    // With no relic added the icon has no target and ends where it began, but the flight still
    // runs so that arrive is reached.
    const engine::Vector3 to = relic ? relic->transform()->position() : from;
    // The bend starts from the midpoint of target and card: (10, 4) and (2, 0) give (6, 2) before
    // the shift.
    const engine::Vector3 bend = TransformHelper::Shift((to + cardAt) * 0.5f, 1, 1);
    engine::Tween::MovePath(icon->transform(), {from, from, bend, to, to}, kFlightSeconds)
        .SetDelay(kFlightDelay)
        .SetEase(engine::Ease::InCirc)
        .OnComplete(arrive);
    engine::AudioClip* clip = selectClip;
    // Shares the move's delay and length, so the icon shrinks as it flies and the relic shows as
    // it lands. The sound waits for the delay as well.
    engine::Tween::Scale(icon->transform(), {0.2f, 0.2f, 0}, kFlightSeconds)
        .SetDelay(kFlightDelay)
        .OnStart([self, clip] {
            if (self) GameObjectAudioHelper::PlayClipOneShot(self.get(), clip);
        })
        .OnComplete([icon, relic] {
            // The relic shows as the icon lands; the icon's last shrink may go with the dialog.
            if (icon) engine::Tween::Scale(icon->transform(), {0, 0, 0}, 0.1f);
            if (relic) relic->Show();
        });
}

ENGINE_REGISTER_COMPONENT(SelectRemainsScript);
