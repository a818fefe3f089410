#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/App.h"
#include "engine/core/Registry.h"
#include "render/LiveList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutElement::Fields(FieldVisitor& v) {
    v("ignoreLayout", ignoreLayout);
    v("preferredWidth", preferredWidth);
    v("preferredHeight", preferredHeight);
}
ENGINE_REGISTER_COMPONENT(LayoutElement);

void LayoutGroup::Fields(FieldVisitor& v) {
    v("padding", padding);
    v("childAlignment", childAlignment);
}

RectTransform* LayoutGroup::self() const { return GetComponent<RectTransform>(); }

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* ch : transform()->children()) {
        GameObject* go = ch->gameObject();
        if (!go->activeSelf()) continue;
        auto* rt = go->GetComponent<RectTransform>();
        if (!rt) continue;
        if (auto* le = go->GetComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

void LayoutGroup::Place(RectTransform* child, float left, float top, Vector2 size) {
    child->setAnchorMin({0, 1});
    child->setAnchorMax({0, 1});
    child->setSizeDelta(size);
    Vector2 pv = child->pivot();
    child->setAnchoredPosition({left + size.x * pv.x, -top - size.y * (1 - pv.y)});
}

namespace {
// Alignment fractions of a TextAnchor: x 0 left .. 1 right, y 0 top .. 1 bottom.
Vector2 AlignOf(TextAnchor a) {
    int i = static_cast<int>(a);
    return {(i % 3) * 0.5f, (i / 3) * 0.5f};
}
}  // namespace

void HorizontalOrVerticalLayoutGroup::Fields(FieldVisitor& v) {
    LayoutGroup::Fields(v);
    v("spacing", spacing);
    v("childControlWidth", childControlWidth);
    v("childControlHeight", childControlHeight);
    v("childForceExpandWidth", childForceExpandWidth);
    v("childForceExpandHeight", childForceExpandHeight);
}

Vector2 HorizontalOrVerticalLayoutGroup::Preferred(bool horizontal) const {
    auto kids = LayoutChildren();
    float along = 0, across = 0;
    for (auto* k : kids) {
        Vector2 own = k->size(), pref = LayoutRebuilder::PreferredSize(k);
        Vector2 s{childControlWidth ? pref.x : own.x, childControlHeight ? pref.y : own.y};
        along += horizontal ? s.x : s.y;
        across = std::max(across, horizontal ? s.y : s.x);
    }
    if (!kids.empty()) along += spacing * static_cast<float>(kids.size() - 1);
    Vector2 out = horizontal ? Vector2{along, across} : Vector2{across, along};
    return out + Vector2{static_cast<float>(padding.horizontal()), static_cast<float>(padding.vertical())};
}

void HorizontalOrVerticalLayoutGroup::Lay(bool horizontal) {
    RectTransform* me = self();
    if (!me) return;
    auto kids = LayoutChildren();
    if (kids.empty()) return;
    Vector2 area = me->size() - Vector2{static_cast<float>(padding.horizontal()), static_cast<float>(padding.vertical())};
    bool controlAlong = horizontal ? childControlWidth : childControlHeight;
    bool controlAcross = horizontal ? childControlHeight : childControlWidth;
    bool expandAlong = horizontal ? childForceExpandWidth : childForceExpandHeight;
    bool expandAcross = horizontal ? childForceExpandHeight : childForceExpandWidth;
    float areaAlong = horizontal ? area.x : area.y, areaAcross = horizontal ? area.y : area.x;

    std::vector<Vector2> sizes;  // (along, across)
    float total = 0;
    for (auto* k : kids) {
        Vector2 own = k->size(), pref = LayoutRebuilder::PreferredSize(k);
        float a = controlAlong ? (horizontal ? pref.x : pref.y) : (horizontal ? own.x : own.y);
        float c = controlAcross ? (expandAcross ? areaAcross : (horizontal ? pref.y : pref.x)) : (horizontal ? own.y : own.x);
        sizes.push_back({a, c});
        total += a;
    }
    total += spacing * static_cast<float>(kids.size() - 1);
    if (controlAlong && expandAlong && total < areaAlong) {
        float extra = (areaAlong - total) / static_cast<float>(kids.size());
        for (auto& s : sizes) s.x += extra;
        total = areaAlong;
    }
    Vector2 align = AlignOf(childAlignment);
    float alongAlign = horizontal ? align.x : align.y, acrossAlign = horizontal ? align.y : align.x;
    float pos = std::max(0.f, areaAlong - total) * alongAlign;
    for (size_t i = 0; i < kids.size(); ++i) {
        Vector2 s = sizes[i];
        float across = (areaAcross - s.y) * acrossAlign;
        float left = static_cast<float>(padding.left) + (horizontal ? pos : across);
        float top = static_cast<float>(padding.top) + (horizontal ? across : pos);
        Place(kids[i], left, top, horizontal ? Vector2{s.x, s.y} : Vector2{s.y, s.x});
        pos += s.x + spacing;
    }
}
ENGINE_REGISTER_COMPONENT(HorizontalLayoutGroup);
ENGINE_REGISTER_COMPONENT(VerticalLayoutGroup);

void GridLayoutGroup::Fields(FieldVisitor& v) {
    LayoutGroup::Fields(v);
    v("cellSize", cellSize);
    v("spacing", spacing);
    v("startAxis", startAxis);
    v("constraint", constraint);
    v("constraintCount", constraintCount);
}

void GridLayoutGroup::GridShape(int n, int& cols, int& rows) const {
    int count = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        cols = count;
        rows = (n + cols - 1) / cols;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = count;
        cols = (n + rows - 1) / rows;
    } else {
        float width = self() ? self()->size().x - static_cast<float>(padding.horizontal()) : 0;
        cols = std::max(1, static_cast<int>(std::floor((width + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        rows = (n + cols - 1) / cols;
    }
    cols = std::max(1, std::min(cols, std::max(1, n)));
    rows = std::max(1, rows);
}

Vector2 GridLayoutGroup::PreferredSize() const {
    int n = static_cast<int>(LayoutChildren().size()), cols, rows;
    GridShape(n, cols, rows);
    return {static_cast<float>(padding.horizontal()) + cols * cellSize.x + (cols - 1) * spacing.x,
            static_cast<float>(padding.vertical()) + rows * cellSize.y + (rows - 1) * spacing.y};
}

void GridLayoutGroup::SetLayout() {
    RectTransform* me = self();
    if (!me) return;
    auto kids = LayoutChildren();
    int n = static_cast<int>(kids.size()), cols, rows;
    if (n == 0) return;
    GridShape(n, cols, rows);
    Vector2 area = me->size() - Vector2{static_cast<float>(padding.horizontal()), static_cast<float>(padding.vertical())};
    Vector2 used{cols * cellSize.x + (cols - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
    Vector2 align = AlignOf(childAlignment);
    float x0 = static_cast<float>(padding.left) + (area.x - used.x) * align.x;
    float y0 = static_cast<float>(padding.top) + (area.y - used.y) * align.y;
    for (int i = 0; i < n; ++i) {
        int col = startAxis == Axis::Horizontal ? i % cols : i / rows;
        int row = startAxis == Axis::Horizontal ? i / cols : i % rows;
        Place(kids[static_cast<size_t>(i)], x0 + col * (cellSize.x + spacing.x), y0 + row * (cellSize.y + spacing.y), cellSize);
    }
}
ENGINE_REGISTER_COMPONENT(GridLayoutGroup);

void ContentSizeFitter::Fields(FieldVisitor& v) {
    v("horizontalFit", horizontalFit);
    v("verticalFit", verticalFit);
}

void ContentSizeFitter::SetLayout() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    // The preferred size of this rectangle without its own layout element.
    Vector2 pref;
    if (auto* g = GetComponent<LayoutGroup>(); g && g->enabled()) pref = g->PreferredSize();
    else if (auto* t = GetComponent<Text>(); t && t->enabled()) pref = {t->preferredWidth(), t->preferredHeight()};
    else return;
    if (horizontalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, pref.x);
    if (verticalFit == FitMode::PreferredSize) {
        if (auto* t = GetComponent<Text>(); t && t->enabled() && !GetComponent<LayoutGroup>()) pref.y = t->preferredHeight();
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, pref.y);
    }
}
ENGINE_REGISTER_COMPONENT(ContentSizeFitter);

Vector2 LayoutRebuilder::PreferredSize(const RectTransform* rt) {
    GameObject* go = rt->gameObject();
    Vector2 s = rt->size();
    if (auto* g = go->GetComponent<LayoutGroup>(); g && g->enabled()) s = g->PreferredSize();
    else if (auto* t = go->GetComponent<Text>(); t && t->enabled()) s = {t->preferredWidth(), t->preferredHeight()};
    if (auto* le = go->GetComponent<LayoutElement>(); le && le->enabled()) {
        if (le->preferredWidth >= 0) s.x = le->preferredWidth;
        if (le->preferredHeight >= 0) s.y = le->preferredHeight;
    }
    return s;
}

namespace {
void RebuildTree(GameObject* go) {
    if (!go->activeSelf()) return;
    if (auto* f = go->GetComponent<ContentSizeFitter>(); f && f->enabled()) f->SetLayout();
    if (auto* g = go->GetComponent<LayoutGroup>(); g && g->enabled()) g->SetLayout();
    for (Transform* ch : go->transform()->children()) RebuildTree(ch->gameObject());
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root) return;
    RectTransform::SyncAll();
    RebuildTree(root->gameObject());
}

void LayoutRebuilder::RebuildAll() {
    Canvas::UpdateAll();
    RectTransform::SyncAll();
    for (Canvas* c : LiveList<Canvas>::Active())
        if (c->isRootCanvas()) RebuildTree(c->gameObject());
}

// Lays out the UI once a frame before anything draws (the window backend draws at a higher order).
class CanvasUpdateSystem : public System {
public:
    void Draw() override { LayoutRebuilder::RebuildAll(); }
};
ENGINE_REGISTER_SYSTEM(CanvasUpdateSystem, 10);

}  // namespace engine
