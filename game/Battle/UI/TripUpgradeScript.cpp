/*
 * Fills the two offers of a bullet's first deal and polls the keyboard for the open choice. The
 * deal either puts one special enchant in the first slot or takes the front two of a shuffled
 * list. The key handler runs at most one action a frame, going through the inherited methods and
 * the cards' own select.
 */
#include "Battle/UI/TripUpgradeScript.h"

#include <algorithm>

#include "Common/CodeNames.h"
#include "Common/SystemHelper.h"
#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "Model/Enchant/EnchantBase.h"
#include "Model/Item/BulletBase.h"
#include "engine/core/Registry.h"
#include "engine/input/Input.h"

// In the two special cases the second offer stays as the caller passed it, and so does the first
// when the special list yields nothing. The last case writes both.
void TripUpgradeScript::firstDeal(EnchantBase* (&offers)[2], BulletBase* bullet, const std::vector<EnchantBase*>& eligible) {
    if (takesInBag(bullet)) {
        if (EnchantBase* special = randomOf(takeInEnchants)) offers[0] = special;
        return;
    }
    if (bullet->CountDown > 0) {
        if (EnchantBase* special = randomOf(countDownEnchants)) offers[0] = special;
        return;
    }
    // A bullet that fires at once has nothing for a later fire to delay.
    std::vector<EnchantBase*> fitting;
    std::copy_if(eligible.begin(), eligible.end(), std::back_inserter(fitting),
                 [](EnchantBase* e) { return !IsOfClass(e, CodeName("LaterFireEnchantScript")); });
    const std::vector<EnchantBase*> order = SystemHelper::RandomOrder(fitting);
    // With one fitting enchant the second offer becomes null; with none, both do.
    offers[0] = order.size() > 0 ? order[0] : nullptr;
    offers[1] = order.size() > 1 ? order[1] : nullptr;
}

void TripUpgradeScript::Update() {
    if (!canOperate) return;
    using engine::Input;
    using engine::KeyCode;
    auto pressed = [](KeyCode key) { return Input::GetKeyUp(key); };
    auto hideAllInfo = [] {
        if (MainBackManager* back = MainBackHelper::FindMainBack()) back->HideAllInfo();
    };
    struct Key {
        KeyCode key;
        void (MobileTripUpgradeScript::*action)();
    };
    // The order decides when several keys are released in one frame: B wins over R, D and S, and
    // these four over the card keys.
    for (const Key& k : {Key{KeyCode::B, &MobileTripUpgradeScript::openBag}, Key{KeyCode::R, &MobileTripUpgradeScript::openSeal},
                         Key{KeyCode::D, &MobileTripUpgradeScript::refresh}, Key{KeyCode::S, &MobileTripUpgradeScript::skip}})
        if (pressed(k.key)) {
            hideAllInfo();
            (this->*k.action)();
            return;
        }
    const std::pair<KeyCode, KeyCode> numbers[] = {{KeyCode::Alpha1, KeyCode::Keypad1}, {KeyCode::Alpha2, KeyCode::Keypad2}};
    for (TripUpgradeInfoScript* card : {left.get(), right.get()}) {
        // The index test also keeps the lookup below inside its two entries; index 1, for example,
        // reads Alpha2 or Keypad2.
        if (!card || !card->canOperate || card->selectIndex < 0 || card->selectIndex > 1) continue;
        const auto& [row, pad] = numbers[card->selectIndex];
        if (!pressed(row) && !pressed(pad)) continue;
        hideAllInfo();
        card->selected();
        return;
    }
}

ENGINE_REGISTER_COMPONENT(TripUpgradeScript);
