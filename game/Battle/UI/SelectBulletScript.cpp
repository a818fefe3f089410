/*
 * Puts desktop input on the inherited offer: letter keys run its actions, hovering drives the seal
 * preview, and a selected card goes straight to confirm. cardMade hooks up the hover for each
 * card, while Update polls the keys.
 */
#include "Battle/UI/SelectBulletScript.h"

#include "Battle/UI/MobileBulletInfoScript.h"
#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "engine/core/Registry.h"
#include "engine/input/Input.h"

void SelectBulletScript::Update() {
    using engine::Input;
    using engine::KeyCode;
    struct Key {
        KeyCode key;
        void (MobileSelectBulletScript::*action)();
    };
    // One action a frame: the first released key in this order wins, and the number keys then wait
    // for the next frame.
    for (const Key& k : {Key{KeyCode::B, &MobileSelectBulletScript::openBag}, Key{KeyCode::R, &MobileSelectBulletScript::openSeal},
                         Key{KeyCode::D, &MobileSelectBulletScript::refreshData}, Key{KeyCode::S, &MobileSelectBulletScript::skipData}})
        if (Input::GetKeyUp(k.key)) {
            if (MainBackManager* back = MainBackHelper::FindMainBack()) back->HideAllInfo();
            (this->*k.action)();
            return;
        }
    // The number keys take the card of their slot, as on the mobile offer.
    MobileSelectBulletScript::Update();
}

// No selection step: the card picked is the card taken.
void SelectBulletScript::selectedBullet(MobileBulletInfoScript* card, bool selected) {
    if (!card || !selected) return;
    // A pick that comes too late is undone on the card, so it doesn't stay marked.
    if (isOperating || Closing()) {
        card->Unselect();
        return;
    }
    // Leaves this card as the only one selected before confirm runs.
    for (const auto& other : InfoList)
        if (other && other.get() != card) other->Unselect();
    showSealPreview(nullptr);
    confirm();
}

void SelectBulletScript::enterBullet(MobileBulletInfoScript* card, bool isEnter) {
    showSealPreview(isEnter ? card : nullptr);
}

void SelectBulletScript::cardMade(MobileBulletInfoScript* card) {
    // The card's callback may outlive the offer, so it tests this reference.
    engine::Ref<SelectBulletScript> self(this);
    card->HoverAction = [self](MobileBulletInfoScript* c, bool isEnter) {
        if (self) self->enterBullet(c, isEnter);
    };
}

ENGINE_REGISTER_COMPONENT(SelectBulletScript);
