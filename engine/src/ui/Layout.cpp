/*
 * Sizes and places UI rectangles: groups arrange their children in rows, columns or grids, and
 * fitters size their own rectangle to its content. Changes mark groups dirty through MarkGroupOn,
 * and once a frame RebuildAll updates the canvases, syncs queued rectangles and runs LayoutPass
 * over what needs work. Sizes flow up through PreferredSize, which recurses into nested groups,
 * and positions flow down through Place. ForceRebuildLayoutImmediate instead walks one whole
 * subtree at once, whatever is marked.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/App.h"
#include "engine/core/Registry.h"
#include "render/LiveList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/LayoutDirty.h"

namespace engine {

namespace {
// The layouts on active objects, in the order they were switched on.
std::vector<LayoutGroup*>& Groups() {
    static std::vector<LayoutGroup*> v;
    return v;
}
std::vector<ContentSizeFitter*>& Fitters() {
    static std::vector<ContentSizeFitter*> v;
    return v;
}
int g_enabledGroups = 0;
const LayoutGroup* g_placing = nullptr;  // the group laying out now: its own moves do not mark it
uint64_t g_marks = 0;                    // groups marked since the pass last looked
}  // namespace

struct LayoutPass;
void MarkLayoutGroup(LayoutGroup* g);

void layout::MarkGroupOn(GameObject* go) {
    // With no group enabled there is nobody to tell, and a group enabled later starts out dirty
    // anyway.
    if (g_enabledGroups == 0) return;
    // Place moves the children of g_placing, and each move reports to their parent's group.
    // Without this test a group would mark itself whenever it laid out and never come to rest.
    if (auto* g = go->GetComponent<LayoutGroup>(); g && g != g_placing) MarkLayoutGroup(g);
}

void LayoutElement::Fields(FieldVisitor& v) {
    v("ignoreLayout", ignoreLayout);
    v("preferredWidth", preferredWidth);
    v("preferredHeight", preferredHeight);
}
void LayoutElement::OnEnable() {
    // The element's settings matter to the group on the parent, which arranges this object.
    if (Transform* p = transform()->parent()) layout::MarkGroupOn(p->gameObject());
}
// Switching off changes the parent's layout just as switching on does, so the same mark serves.
void LayoutElement::OnDisable() { OnEnable(); }
ENGINE_REGISTER_COMPONENT(LayoutElement);

void LayoutGroup::Fields(FieldVisitor& v) {
    v("padding", padding);
    v("childAlignment", childAlignment);
}

void LayoutGroup::OnEnable() {
    ++g_enabledGroups;
    // A group just switched on lays out at the next pass, even if no setting or child has changed.
    dirty_ = true;
    Groups().push_back(this);
}

void LayoutGroup::OnDisable() {
    --g_enabledGroups;
    std::erase(Groups(), this);
}

bool LayoutGroup::SettingsChanged() const {
    // Settings can be written without marking the group, so the pass finds such changes by
    // comparing them with the values used at the last layout.
    return padding.left != seenPadding_.left || padding.right != seenPadding_.right || padding.top != seenPadding_.top ||
           padding.bottom != seenPadding_.bottom || childAlignment != seenAlignment_;
}

void LayoutGroup::RememberSettings() {
    seenPadding_ = padding;
    seenAlignment_ = childAlignment;
}

RectTransform* LayoutGroup::self() const { return GetComponent<RectTransform>(); }

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    // Worked out afresh at each call, so a group whose last LayoutElement is gone stops being
    // looked at every pass.
    readsElements_ = false;
    for (Transform* ch : transform()->children()) {
        GameObject* go = ch->gameObject();
        if (!go->activeSelf()) continue;
        auto* rt = go->GetComponent<RectTransform>();
        if (!rt) continue;
        if (auto* le = go->GetComponent<LayoutElement>()) {
            readsElements_ = true;  // its settings can change without telling: look every pass
            // ignoreLayout counts only while its element is enabled; a disabled one leaves the
            // child in the layout.
            if (le->enabled() && le->ignoreLayout) continue;
        }
        out.push_back(rt);
    }
    return out;
}

// Left and top are distances from the parent's top left corner, growing right and down, while
// anchored positions grow upwards and refer to the pivot. A 100 by 40 child with a centred pivot,
// at left 10 and top 20, gets the anchored position (60, -40).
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
    // The values run in rows of three: 5 gives 5 % 3 = 2 and 5 / 3 = 1, so x is 1 and y is 0.5,
    // the right edge at middle height.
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

bool HorizontalOrVerticalLayoutGroup::SettingsChanged() const {
    return LayoutGroup::SettingsChanged() || spacing != seenSpacing_ || childControlWidth != seenFlags_[0] ||
           childControlHeight != seenFlags_[1] || childForceExpandWidth != seenFlags_[2] ||
           childForceExpandHeight != seenFlags_[3];
}

void HorizontalOrVerticalLayoutGroup::RememberSettings() {
    LayoutGroup::RememberSettings();
    seenSpacing_ = spacing;
    seenFlags_[0] = childControlWidth;
    seenFlags_[1] = childControlHeight;
    seenFlags_[2] = childForceExpandWidth;
    seenFlags_[3] = childForceExpandHeight;
}

// Adds up the children along the layout direction and takes the largest across it. In a row,
// widths 50 and 70 with spacing 10 and a horizontal padding of 20 make 150. With no children only
// the padding is left.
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

// Serves rows and columns with one piece of code: along is the layout direction, across the other
// one. Sizes are kept in that order until Place, which needs x and y again.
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
        // Across the layout a controlled child fills the area if it expands and otherwise takes
        // its preferred size; an uncontrolled one keeps its own.
        float c = controlAcross ? (expandAcross ? areaAcross : (horizontal ? pref.y : pref.x)) : (horizontal ? own.y : own.x);
        sizes.push_back({a, c});
        total += a;
    }
    total += spacing * static_cast<float>(kids.size() - 1);
    // Spare room is shared out equally, and only among children whose size the group controls. Two
    // children of 100 with spacing 20 in an area of 300 leave 80, so each grows to 140. When they
    // do not fit, nothing is shrunk and they run past the far edge.
    if (controlAlong && expandAlong && total < areaAlong) {
        float extra = (areaAlong - total) / static_cast<float>(kids.size());
        for (auto& s : sizes) s.x += extra;
        total = areaAlong;
    }
    Vector2 align = AlignOf(childAlignment);
    float alongAlign = horizontal ? align.x : align.y, acrossAlign = horizontal ? align.y : align.x;
    // Alignment acts only on room left over. A row that is too long starts at the padding, since a
    // negative remainder would push its first child out at the near edge.
    float pos = std::max(0.f, areaAlong - total) * alongAlign;
    for (size_t i = 0; i < kids.size(); ++i) {
        Vector2 s = sizes[i];
        float across = (areaAcross - s.y) * acrossAlign;
        float left = static_cast<float>(padding.left) + (horizontal ? pos : across);
        float top = static_cast<float>(padding.top) + (horizontal ? across : pos);
        // A column swaps the pair back, as its along is the height.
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

bool GridLayoutGroup::SettingsChanged() const {
    return LayoutGroup::SettingsChanged() || cellSize != seenCell_ || spacing != seenSpacing_ ||
           startAxis != seenAxis_ || constraint != seenConstraint_ || constraintCount != seenCount_;
}

void GridLayoutGroup::RememberSettings() {
    LayoutGroup::RememberSettings();
    seenCell_ = cellSize;
    seenSpacing_ = spacing;
    seenAxis_ = startAxis;
    seenConstraint_ = constraint;
    seenCount_ = constraintCount;
}

// Finds how many columns and rows hold n children. A fixed count sets one side and the other is
// rounded up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows. Both results are at least 1, so
// callers can divide by them.
void GridLayoutGroup::GridShape(int n, int& cols, int& rows) const {
    // A count of 0 or less would divide by zero below.
    int count = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        cols = count;
        rows = (n + cols - 1) / cols;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = count;
        cols = (n + rows - 1) / rows;
    } else {
        float width = self() ? self()->size().x - static_cast<float>(padding.horizontal()) : 0;
        // The last cell has no gap after it, so one spacing is added to the width: 320 with cells
        // of 100 and spacing 10 gives 330 / 110 = 3 columns. The 0.001 keeps an exact fit from
        // being rounded down to one column fewer by float error.
        cols = std::max(1, static_cast<int>(std::floor((width + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        rows = (n + cols - 1) / cols;
    }
    // There are no more columns than children, so that a short row is aligned by the cells it
    // really has.
    cols = std::max(1, std::min(cols, std::max(1, n)));
    rows = std::max(1, rows);
}

// GridShape never returns 0, so a grid without children still asks for at least one cell besides
// its padding.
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
    // The grid is aligned as one block by the room it leaves; a partly filled last row is not
    // aligned on its own.
    float x0 = static_cast<float>(padding.left) + (area.x - used.x) * align.x;
    float y0 = static_cast<float>(padding.top) + (area.y - used.y) * align.y;
    for (int i = 0; i < n; ++i) {
        // The start axis is the one filled first. In a grid of 3 columns and 2 rows, child 4 lands
        // in column 1 of row 1 when starting horizontally, and in column 2 of row 0 when starting
        // vertically.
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
void ContentSizeFitter::OnEnable() { Fitters().push_back(this); }
void ContentSizeFitter::OnDisable() { std::erase(Fitters(), this); }

// An enabled group decides the size before a text does; with neither, the rectangle is left alone.
// Each axis is set only if its fit mode asks for the preferred size.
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
        // Read again after the width was set, so a text height that depends on the width is the
        // one for the new width.
        if (auto* t = GetComponent<Text>(); t && t->enabled() && !GetComponent<LayoutGroup>()) pref.y = t->preferredHeight();
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, pref.y);
    }
}
ENGINE_REGISTER_COMPONENT(ContentSizeFitter);

// Starts from the current size, replaces it by what an enabled group or text asks for, and lets an
// enabled LayoutElement override each axis. A negative value there means not set: 80 and -1 on a
// text of 120 by 20 give 80 by 20. A value of 0 does count.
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
    // The fitter goes first because the group divides up the size it sets, and the children follow
    // because the group may resize them.
    if (auto* f = go->GetComponent<ContentSizeFitter>(); f && f->enabled()) f->SetLayout();
    if (auto* g = go->GetComponent<LayoutGroup>(); g && g->enabled()) g->SetLayout();
    for (Transform* ch : go->transform()->children()) RebuildTree(ch->gameObject());
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root) return;
    // Pending positions and moves made by code must land before sizes and places are worked out.
    RectTransform::SyncAll();
    RebuildTree(root->gameObject());
}

// The frame's layout pass: the fitters, and the groups that were told of a change, that changed
// their settings or that read what cannot tell (texts, layout elements), outermost first, as a
// walk down each root canvas meets them.
struct LayoutPass {
    // The flag says which group has to lay out; the counter lets a running pass skip the search
    // through all groups when nobody was marked.
    static void Mark(LayoutGroup* g) {
        g->dirty_ = true;
        ++g_marks;
    }

    struct Item {
        Component* c;
        LayoutGroup* group;  // null for a fitter
        std::vector<uint64_t> key;
    };

    // Where a walk of the root canvases meets it; false when no enabled canvas holds it.
    static bool KeyOf(Component* c, bool fitter, std::vector<uint64_t>& key) {
        std::vector<uint64_t> path;
        Canvas* root = nullptr;
        for (Transform* t = c->transform(); t; t = t->parent()) {
            // Overwritten on the way up, so the outermost canvas wins over nested ones.
            if (auto* cv = t->gameObject()->GetComponent<Canvas>()) root = cv;
            path.push_back(static_cast<uint64_t>(t->GetSiblingIndex()));
        }
        if (!root || !root->isActiveAndEnabled()) return false;
        // The canvas's own place, then the way down from it.
        key.assign(1, root->creationIndex());
        size_t depth = 0;
        for (Transform* t = root->transform(); t->parent(); t = t->parent()) ++depth;
        // The path was gathered from the component upwards, so it is read backwards. Its last
        // depth entries lie above the canvas and are left out: with one object above the canvas, a
        // direct child of the canvas has 3 entries and 2 are used, the canvas and the child.
        for (size_t i = path.size() - depth; i-- > 0;) key.push_back(path[i]);
        key.push_back(fitter ? 0 : 1);  // on one object, the fitter before the group
        return true;
    }

    static bool Wanted(LayoutGroup* g) {
        if (!g) return true;  // a fitter
        // Any one reason is enough: it was marked, its children carried a LayoutElement when last
        // listed, or it measures preferred sizes, which can change without a mark.
        if (g->dirty_ || g->readsElements_ || g->ReadsPreferredSizes()) return true;
        return g->SettingsChanged();
    }

    static void Run() {
        // A component whose unreachableAt_ equals this stamp was found outside every enabled
        // canvas, and no parent or canvas has changed since, so it need not be searched for again.
        const uint64_t stamp = layout::TopologyStamp();
        bool any = false;
        for (ContentSizeFitter* f : Fitters()) any = any || f->unreachableAt_ != stamp;
        for (LayoutGroup* g : Groups()) {
            if (any) break;
            any = g->unreachableAt_ != stamp && Wanted(g);
        }
        // A frame with nothing to do ends here, before any key is built.
        if (!any) return;
        // The wanted ones take their place in the walk; a group that one of them leaves to do joins
        // the pass when its place comes later.
        std::vector<Item> items;
        std::vector<LayoutGroup*> listed;
        auto add = [&](Component* c, LayoutGroup* g, uint64_t& unreachableAt) {
            // The listed_ flag keeps a group from entering twice when it is marked again during
            // the pass.
            if (unreachableAt == stamp || (g && g->listed_)) return;
            Item it{c, g, {}};
            if (!KeyOf(c, !g, it.key)) {
                unreachableAt = stamp;  // outside every enabled canvas, as no walk reaches it
                return;
            }
            if (g) {
                g->listed_ = true;
                listed.push_back(g);
            }
            items.push_back(std::move(it));
        };
        for (ContentSizeFitter* f : Fitters()) add(f, nullptr, f->unreachableAt_);
        for (LayoutGroup* g : Groups())
            if (Wanted(g)) add(g, g, g->unreachableAt_);
        // Clears the flags however the function is left, even by an exception; a group left with
        // listed_ set would be turned away by add in later passes.
        struct Unlist {
            std::vector<LayoutGroup*>& listed;
            ~Unlist() {
                for (LayoutGroup* g : listed) g->listed_ = false;
            }
        } unlist{listed};
        std::vector<uint64_t> last;
        bool first = true;
        while (true) {
            // Picks the smallest key beyond the last one, afresh each round, because a layout may
            // add items or make others wanted. Keys only rise, so no place is visited twice and
            // the loop ends. A group marked after its place has passed stays dirty and waits for
            // the next frame.
            const Item* next = nullptr;
            for (const Item& it : items)
                if ((first || it.key > last) && (!next || it.key < next->key) && (!it.group || Wanted(it.group)))
                    next = &it;
            if (!next) break;
            first = false;
            last = next->key;
            Component* c = next->c;
            LayoutGroup* g = next->group;
            // A layout or handler run earlier in the pass may have switched this one off.
            if (!c->isActiveAndEnabled()) continue;
            if (!g) {
                // No group is placing now, so the new size marks the group on the same object as
                // well as the one on its parent.
                static_cast<ContentSizeFitter*>(c)->SetLayout();
            } else {
                g->dirty_ = false;
                // Stored before laying out, so the settings in use now no longer count as a
                // change.
                g->RememberSettings();
                g_placing = g;
                // Resets g_placing even if SetLayout throws; otherwise later changes to this group
                // would go unmarked.
                struct Done {
                    ~Done() { g_placing = nullptr; }
                } done;
                g->SetLayout();
            }
            // What this one changed may leave others to do.
            if (g_marks != 0) {
                // Reset before the search, so that the next round looks only if its own layout
                // marked someone.
                g_marks = 0;
                for (LayoutGroup* other : Groups())
                    if (!other->listed_ && other->dirty_) add(other, other, other->unreachableAt_);
            }
        }
    }
};

void MarkLayoutGroup(LayoutGroup* g) { LayoutPass::Mark(g); }

void LayoutRebuilder::RebuildAll() {
    Canvas::UpdateAll();
    // Syncing may move rectangles and mark the groups above them, so it comes before the pass,
    // which then handles them in the same frame.
    RectTransform::SyncDirty();
    LayoutPass::Run();
}

// Lays out the UI once a frame before anything draws (the window backend draws at a higher order).
class CanvasUpdateSystem : public System {
public:
    void Draw() override { LayoutRebuilder::RebuildAll(); }
};
ENGINE_REGISTER_SYSTEM(CanvasUpdateSystem, 10);

}  // namespace engine
