#pragma once
#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

// The state tints multiply the graphic's colour: a hovered button lights up by a quarter (the
// window clamps at full), a disabled one turns grey and half clear, so both read at a glance.
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{1.25f, 1.25f, 1.25f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.45f, 0.45f, 0.5f, 0.55f};
    float colorMultiplier = 1;
    void Fields(FieldVisitor& v) {
        v("normalColor", normalColor);
        v("highlightedColor", highlightedColor);
        v("pressedColor", pressedColor);
        v("selectedColor", selectedColor);
        v("disabledColor", disabledColor);
        v("colorMultiplier", colorMultiplier);
    }
};

// Something the player can press: tracks hover and press, and tints its target graphic by state.
class Selectable : public Component, public PointerHandler {
public:
    enum class Transition { None = 0, ColorTint = 1 };
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;  // the graphic on this object when not set
    void Fields(FieldVisitor& v) override;

    // interactable, and no canvas group above forbids it.
    bool IsInteractable() const;
    State currentState() const;
    void Awake() override;
    void Update() override { ApplyTint(); }
    void OnDisable() override;
    void OnPointerEnter(PointerEventData&) override;
    void OnPointerExit(PointerEventData&) override;
    void OnPointerDown(PointerEventData&) override;
    void OnPointerUp(PointerEventData&) override;
    void ApplyTint();

    bool isPointerInside() const { return inside_; }
    bool isPointerDown() const { return down_; }

protected:
    bool inside_ = false;
    bool down_ = false;
};

class Button : public Selectable {
public:
    Event<> onClick;  // raised on a left click while interactable
    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine

// Templates write these by name.
ENGINE_ENUM_NAMES(engine::Selectable::Transition)
