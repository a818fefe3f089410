/*
 * Tracks the pointer over a control and tints its graphic to match, with Button adding a click
 * event on top. The pointer handlers set inside_ and down_, currentState ranks them against the
 * interactable and selection state, and ApplyTint writes the matching colour. The tint is a
 * snapshot, so ApplyTint has to run after a change for it to show.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

void Selectable::Fields(FieldVisitor& v) {
    v("interactable", interactable);
    v("transition", transition);
    v("colors", colors);
    v("targetGraphic", targetGraphic);
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::InteractableFor(gameObject()); }

// The order of the tests is the priority: a control that is held down but not interactable shows
// as disabled, and a selected one under the pointer shows as highlighted.
Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (down_) return State::Pressed;
    if (inside_) return State::Highlighted;
    if (App::Instance().Get<EventSystem>() && EventSystem::current().currentSelectedGameObject() == gameObject())
        return State::Selected;
    return State::Normal;
}

void Selectable::ApplyTint() {
    if (!targetGraphic) return;
    if (transition != Transition::ColorTint) {
        // White removes a tint left over from an earlier ColorTint setting.
        targetGraphic->stateTint = Color::White();
        return;
    }
    Color c;
    switch (currentState()) {
        case State::Normal: c = colors.normalColor; break;
        case State::Highlighted: c = colors.highlightedColor; break;
        case State::Pressed: c = colors.pressedColor; break;
        case State::Selected: c = colors.selectedColor; break;
        case State::Disabled: c = colors.disabledColor; break;
    }
    float m = colors.colorMultiplier;
    targetGraphic->stateTint = {c.r * m, c.g * m, c.b * m, c.a * m};
}

void Selectable::OnDisable() {
    // Without this reset the control would still count as hovered or pressed when it is enabled
    // again.
    inside_ = down_ = false;
    ApplyTint();
}

void Selectable::OnPointerEnter(PointerEventData&) { inside_ = true; ApplyTint(); }
void Selectable::OnPointerExit(PointerEventData&) { inside_ = false; ApplyTint(); }

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    down_ = true;
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    // Letting go of another button must not end a press that the left button still holds.
    if (e.button != PointerButton::Left) return;
    down_ = false;
    ApplyTint();
}
ENGINE_REGISTER_COMPONENT(Selectable);

void Button::OnPointerClick(PointerEventData& e) {
    // Interactability is tested at the click itself, so a button disabled between press and click
    // does not fire.
    if (e.button != PointerButton::Left || !IsInteractable()) return;
    onClick.Raise();
}
ENGINE_REGISTER_COMPONENT(Button);

}  // namespace engine
