/*
 * Keeps the list of shown canvases, fits root screen canvases to the screen, and flattens a
 * canvas's object tree into the graphics to draw, with their final alpha and clip. UpdateAll
 * should run before the tree is read, since it sets the scale and size that the corners depend on.
 * AllInDrawOrder picks the canvases that sort on their own, and GraphicsInDrawOrder walks one of
 * them. Scalers supply the pixels per canvas unit; groups supply alpha and input flags, combined
 * up the parent chain. Canvases share the shown list and a topology stamp that guards their cached
 * root answer.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/render/Camera.h"
#include "render/LiveList.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "ui/LayoutDirty.h"

namespace engine {

namespace {
// Incremented before use, so the first canvas gets 1. The number is the last sort key and gives
// canvases with equal settings a fixed order.
uint64_t g_canvasCount = 0;
// Raw pointers without ownership: OnDisable and the destructor must both take a canvas out, or the
// list would dangle.
std::vector<Canvas*>& Shown() {
    static std::vector<Canvas*> v;
    return v;
}
}  // namespace

// ---- Canvas ---------------------------------------------------------------------------------------
Canvas::Canvas() : creationIndex_(++g_canvasCount) { LiveList<Canvas>::Add(this); }
Canvas::~Canvas() {
    LiveList<Canvas>::Remove(this);
    std::erase(Shown(), this);
    layout::TopologyChanged();
}

void Canvas::Attached() { layout::TopologyChanged(); }

void Canvas::OnEnable() {
    layout::TopologyChanged();
    auto& v = Shown();
    // Sorted by creation index, so a canvas shown again returns to its old place: with 1, 2 and 4
    // listed, 3 goes in before 4. The find below keeps a second enable from listing it twice.
    auto at = std::upper_bound(v.begin(), v.end(), this,
                               [](const Canvas* a, const Canvas* b) { return a->creationIndex() < b->creationIndex(); });
    if (std::find(v.begin(), v.end(), this) == v.end()) v.insert(at, this);
}

void Canvas::OnDisable() {
    layout::TopologyChanged();
    std::erase(Shown(), this);
}

const std::vector<Canvas*>& Canvas::Active() { return Shown(); }

void Canvas::Fields(FieldVisitor& v) {
    v("renderMode", renderMode);
    v("sortingOrder", sortingOrder);
    v("overrideSorting", overrideSorting);
    v("sortingLayerName", sortingLayerName);
}

bool Canvas::isRootCanvas() const {
    // Asked every frame of every canvas: known until a parent or a canvas changes somewhere.
    if (rootStamp_ != layout::TopologyStamp()) {
        Transform* p = transform()->parent();
        // The search starts at the parent so that the canvas does not find itself.
        root_ = !p || !p->gameObject()->GetComponentInParent<Canvas>();
        rootStamp_ = layout::TopologyStamp();
    }
    return root_;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* c = this;
    // Climbs to the very top and keeps the last canvas found, so the outermost one wins.
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (auto* up = p->gameObject()->GetComponent<Canvas>()) c = up;
    return const_cast<Canvas*>(c);
}

Canvas* Canvas::sortingCanvas() const {
    const Canvas* c = this;
    // Stops at the nearest canvas that overrides sorting, or at the outermost one. With A above B
    // above C and only B overriding, C gives B, while A and B give themselves.
    while (!c->overrideSorting) {
        Transform* p = c->transform()->parent();
        Canvas* up = p ? p->gameObject()->GetComponentInParent<Canvas>() : nullptr;
        if (!up) break;
        c = up;
    }
    return const_cast<Canvas*>(c);
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    // The root decides for the canvases nested in it: world space, or a missing or disabled
    // scaler, means 1.
    if (root->renderMode == RenderMode::WorldSpace) return 1;
    auto* scaler = root->gameObject()->GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1;
    return scaler->ComputeScaleFactor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

void Canvas::UpdateRect() {
    if (renderMode == RenderMode::WorldSpace || !isRootCanvas()) return;
    auto* rt = GetComponent<RectTransform>();
    if (!rt) rt = gameObject()->AddComponent<RectTransform>();
    float s = scaleFactor();
    // A scaler in constant pixel mode returns its field unchecked, and the size below is divided
    // by this value.
    if (s <= 0) s = 1;
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    Transform* t = transform();
    t->setLocalScale({s, s, 1});
    t->setLocalRotation(0);
    t->setPosition({w / 2, h / 2, 0});
    rt->setPivot({0.5f, 0.5f});
    // The size is in canvas units: a 1920x1080 screen at scale 2 gives 960x540, which the local
    // scale stretches back over the whole screen.
    rt->setSizeDelta({w / s, h / s});
    rt->setAnchoredPosition({w / 2, h / 2});
}

void Canvas::UpdateAll() {
    // By index: placing a canvas never adds one, but a copy made meanwhile may.
    const auto& all = Active();
    for (size_t i = 0; i < all.size(); ++i) all[i]->UpdateRect();
}

std::vector<Canvas*> Canvas::AllInDrawOrder() {
    std::vector<Canvas*> out;
    // Other canvases are left out because the walk of the canvas they sort with already collects
    // their graphics.
    for (Canvas* c : Active())
        if (c->sortingCanvas() == c) out.push_back(c);
    auto key = [](const Canvas* c) {
        bool screen = c->isScreenSpace();
        // World canvases come before screen canvases whatever their order: a world canvas at 5
        // precedes a screen canvas at -1. Screen canvases ignore their sorting layer.
        return std::make_tuple(screen ? 1 : 0, screen ? 0 : SortingLayers::IndexOf(c->sortingLayerName), c->sortingOrder,
                               c->creationIndex());
    };
    std::stable_sort(out.begin(), out.end(), [&](const Canvas* a, const Canvas* b) { return key(a) < key(b); });
    return out;
}

namespace {
// Passed by value down the walk, so what an object changes reaches its descendants but not its
// siblings. The clip means something only while clipped is true.
struct WalkState {
    float alpha = 1;
    bool clipped = false;
    Rect clip;
};

// The upright box around the four corners; for a rotated rect it is larger than the rect itself.
Rect WorldBounds(const RectTransform* rt) {
    auto c = rt->GetWorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rects that do not meet give size 0 instead of a negative one: spans 0 to 10 and 20 to 30
    // give x0 = 20, x1 = 10, width 0.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

void Walk(const Canvas* owner, GameObject* go, WalkState st, std::vector<GraphicDraw>& out) {
    if (!go->activeSelf()) return;
    if (go != owner->gameObject()) {
        // A nested canvas with its own sorting is walked separately, so going on here would draw
        // its graphics twice.
        if (auto* c = go->GetComponent<Canvas>(); c && c->enabled() && c->overrideSorting) return;
    }
    // Under a parent alpha of 0.5, a group at 0.8 gives 0.4, or 0.8 when it ignores its parents.
    if (auto* g = go->GetComponent<CanvasGroup>(); g && g->enabled())
        st.alpha = g->ignoreParentGroups ? g->alpha : st.alpha * g->alpha;
    Mask* mask = go->GetComponent<Mask>();
    if (mask && !mask->enabled()) mask = nullptr;
    for (auto& comp : go->components()) {
        auto* gr = dynamic_cast<Graphic*>(comp.get());
        if (!gr || !gr->enabled() || !gr->IsAlive()) continue;
        // A mask with a hidden graphic still clips its children further down.
        if (mask && !mask->showMaskGraphic) continue;
        out.push_back({gr, gr->color.a * st.alpha, st.clipped, st.clip});
    }
    auto* rm = go->GetComponent<RectMask2D>();
    // Runs after the object's own graphics were added, so a mask clips its descendants and not
    // itself. Nested clips can only shrink.
    if ((mask || (rm && rm->enabled())) && go->GetComponent<RectTransform>()) {
        Rect r = WorldBounds(go->GetComponent<RectTransform>());
        st.clip = st.clipped ? Intersect(st.clip, r) : r;
        st.clipped = true;
    }
    for (Transform* ch : go->transform()->children()) Walk(owner, ch->gameObject(), st, out);
}
}  // namespace

std::vector<GraphicDraw> Canvas::GraphicsInDrawOrder() const {
    std::vector<GraphicDraw> out;
    if (!isActiveAndEnabled()) return out;
    WalkState st;
    // Groups above a nested sorting canvas still fade it.
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (auto* g = p->gameObject()->GetComponent<CanvasGroup>(); g && g->enabled()) {
            // The loop starts above this canvas because Walk applies the canvas's own group, which
            // replaces this product if it ignores its parents.
            st.alpha *= g->alpha;
            if (g->ignoreParentGroups) break;
        }
    Walk(this, gameObject(), st, out);
    return out;
}
ENGINE_REGISTER_COMPONENT(Canvas);

// ---- CanvasScaler ---------------------------------------------------------------------------------
void CanvasScaler::Fields(FieldVisitor& v) {
    v("uiScaleMode", uiScaleMode);
    v("scaleFactor", scaleFactor);
    v("referenceResolution", referenceResolution);
    v("matchWidthOrHeight", matchWidthOrHeight);
}

float CanvasScaler::ComputeScaleFactor(Vector2 screen) {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    // Sizes of zero or less would break the division or the logarithm.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    // Matching in log space keeps a 2x wider and 2x lower screen at scale 1 for match 0.5.
    float logW = std::log2(screen.x / referenceResolution.x);
    float logH = std::log2(screen.y / referenceResolution.y);
    float m = Mathf::Clamp01(matchWidthOrHeight);
    // For a 3840x1080 screen and a 1920x1080 reference, logW is 1 and logH is 0: match 0 gives 2,
    // match 1 gives 1, and 0.5 gives about 1.41.
    return std::pow(2.f, logW + (logH - logW) * m);
}
ENGINE_REGISTER_COMPONENT(CanvasScaler);

// ---- CanvasGroup ----------------------------------------------------------------------------------
void CanvasGroup::Fields(FieldVisitor& v) {
    v("alpha", alpha);
    v("interactable", interactable);
    v("blocksRaycasts", blocksRaycasts);
    v("ignoreParentGroups", ignoreParentGroups);
}

namespace {
// Walks the groups that apply to an object, nearest first, until one ignores its parents.
template <class F>
void ForGroups(const GameObject* go, F&& f) {
    // A null object visits no group, so the callers below return their defaults: alpha 1, or true.
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        bool stop = false;
        for (auto* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!f(*g)) return;
            // Noted but not acted on yet: the other groups on the same object still count.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::AlphaFor(const GameObject* go) {
    float a = 1;
    ForGroups(go, [&](const CanvasGroup& g) { a *= g.alpha; return true; });
    return a;
}

bool CanvasGroup::InteractableFor(const GameObject* go) {
    bool ok = true;
    // Returning the flag ends the walk at the first group that refuses, so a group further up
    // cannot allow it again.
    ForGroups(go, [&](const CanvasGroup& g) { ok = g.interactable; return ok; });
    return ok;
}

bool CanvasGroup::BlocksRaycastsFor(const GameObject* go) {
    bool ok = true;
    ForGroups(go, [&](const CanvasGroup& g) { ok = g.blocksRaycasts; return ok; });
    return ok;
}
ENGINE_REGISTER_COMPONENT(CanvasGroup);

}  // namespace engine
