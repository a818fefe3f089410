/*
 * Gives UI graphics their draw colour and hit area, and passes their fields to a visitor. A live
 * Graphic stays in one shared list from constructor to destructor. Hit tests and both mask filters
 * ask the RectTransform on the same object about a world point, and differ only in what a missing
 * one means.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "render/LiveList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Graphic::Graphic() { LiveList<Graphic>::Add(this); }
Graphic::~Graphic() { LiveList<Graphic>::Remove(this); }

void Graphic::Fields(FieldVisitor& v) {
    v("color", color);
    v("raycastTarget", raycastTarget);
    v("material", material);
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }
Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

Color Graphic::DrawColor() const {
    Color c = color;
    // Fades a copy, so the stored color stays as set: alpha 0.8 under a group alpha of 0.5 draws
    // at 0.4.
    c.a *= CanvasGroup::AlphaFor(gameObject());
    return c;
}

bool Graphic::HitTest(Vector2 worldPoint) const {
    RectTransform* rt = rectTransform();
    return rt && rt->ContainsWorldPoint(worldPoint);
}

bool RectMask2D::IsRaycastLocationValid(Vector2, Vector2 worldPoint) {
    auto* rt = GetComponent<RectTransform>();
    // A mask without a rectangle blocks nothing, the reverse of HitTest.
    return !rt || rt->ContainsWorldPoint(worldPoint);
}
ENGINE_REGISTER_COMPONENT(RectMask2D);

bool Mask::IsRaycastLocationValid(Vector2, Vector2 worldPoint) {
    auto* rt = GetComponent<RectTransform>();
    return !rt || rt->ContainsWorldPoint(worldPoint);
}
ENGINE_REGISTER_COMPONENT(Mask);

void Image::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("sprite", sprite);
    v("type", type);
    v("fillMethod", fillMethod);
    v("fillOrigin", fillOrigin);
    v("fillAmount", fillAmount);
    v("fillClockwise", fillClockwise);
    v("preserveAspect", preserveAspect);
}
ENGINE_REGISTER_COMPONENT(Image);

}  // namespace engine
