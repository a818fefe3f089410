#pragma once
#include "engine/tween/Tweenable.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

namespace engine {

class Canvas;
class RectTransform;

// A component that can veto a pointer hit on its object and everything below it
// (masks, a guide mask with a clickable hole...). screenPoint is in pixels; worldPoint is the same
// point in the canvas's world space.
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, Vector2 worldPoint) = 0;
};

// Base of every drawn UI element.
class Graphic : public Component, public ITweenAlpha, public ITweenColor {
public:
    Graphic();
    ~Graphic() override;

    Color color;
    float GetAlpha() const override { return color.a; }
    void SetAlpha(float a) override { color.a = a; }
    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
    bool raycastTarget = true;
    Material material;
    // Set by a button's colour transition; the backend multiplies it with color.
    Color stateTint;
    void Fields(FieldVisitor& v) override;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;  // the nearest canvas above (or on) this object
    // The colour with every canvas group's alpha applied.
    Color DrawColor() const;
    // Is the world point on this graphic? The rectangle by default.
    virtual bool HitTest(Vector2 worldPoint) const;
};

// Clips its children to its rectangle, also for the pointer.
class RectMask2D : public Component, public ICanvasRaycastFilter {
public:
    bool IsRaycastLocationValid(Vector2 screenPoint, Vector2 worldPoint) override;
};

// Clips its children to its graphic (the backend may use the rectangle); the graphic itself is
// drawn only with showMaskGraphic.
class Mask : public Component, public ICanvasRaycastFilter {
public:
    bool showMaskGraphic = true;
    void Fields(FieldVisitor& v) override { v("showMaskGraphic", showMaskGraphic); }
    bool IsRaycastLocationValid(Vector2 screenPoint, Vector2 worldPoint) override;
};

}  // namespace engine
