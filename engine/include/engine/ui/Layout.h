#pragma once
#include <array>

#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace engine {

class RectTransform;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    void Fields(FieldVisitor& v) {
        v("left", left);
        v("right", right);
        v("top", top);
        v("bottom", bottom);
    }
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

// Keeps a child out of its parent's layout, or gives it a preferred size.
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1;  // -1: not set
    float preferredHeight = -1;
    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
};

// Places the active children of its object in sibling order. Layout runs once a frame before
// drawing (and at once through LayoutRebuilder), for the groups whose rectangle, children or
// settings changed since. Children are anchored to the top-left corner.
class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    virtual void SetLayout() = 0;
    virtual Vector2 PreferredSize() const = 0;
    // Whether the children's preferred sizes (their texts, their own layouts) place them, so the
    // group looks every pass.
    virtual bool ReadsPreferredSizes() const { return false; }
    // Whether the settings differ from those of the last layout (a change made in code), and
    // keeping them as of now.
    virtual bool SettingsChanged() const;
    virtual void RememberSettings();

protected:
    std::vector<RectTransform*> LayoutChildren() const;
    static void Place(RectTransform* child, float left, float top, Vector2 size);
    RectTransform* self() const;

private:
    friend struct LayoutPass;
    bool dirty_ = true;
    mutable bool readsElements_ = false;  // a child had a layout element at the last layout
    uint64_t unreachableAt_ = 0;  // no enabled canvas held it as of this topology stamp
    bool listed_ = false;         // taking part in the running pass
    RectOffset seenPadding_;
    TextAnchor seenAlignment_ = TextAnchor::UpperLeft;
};

// Horizontal and vertical rows. childControl sizes children to their preferred size (to the
// free space with childForceExpand); otherwise children keep their own size.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    void Fields(FieldVisitor& v) override;

    bool ReadsPreferredSizes() const override { return childControlWidth || childControlHeight; }
    bool SettingsChanged() const override;
    void RememberSettings() override;

protected:
    void Lay(bool horizontal);
    Vector2 Preferred(bool horizontal) const;

private:
    float seenSpacing_ = 0;
    bool seenFlags_[4] = {};
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void SetLayout() override { Lay(true); }
    Vector2 PreferredSize() const override { return Preferred(true); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void SetLayout() override { Lay(false); }
    Vector2 PreferredSize() const override { return Preferred(false); }
};

// Cells of one size, filled row by row from the top-left (or column by column).
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    void Fields(FieldVisitor& v) override;
    void SetLayout() override;
    Vector2 PreferredSize() const override;
    bool SettingsChanged() const override;
    void RememberSettings() override;

private:
    void GridShape(int n, int& cols, int& rows) const;
    Vector2 seenCell_, seenSpacing_;
    Axis seenAxis_ = Axis::Horizontal;
    Constraint seenConstraint_ = Constraint::Flexible;
    int seenCount_ = 0;
};

// Resizes its rectangle to its content's preferred size (a layout group's, or a text's).
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained = 0, PreferredSize = 2 };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    // Fits every pass: what it reads (a text's size) can change without telling.
    void SetLayout();

private:
    friend struct LayoutPass;
    uint64_t unreachableAt_ = 0;
};

namespace LayoutRebuilder {
// Fitters and groups in and below root, outermost first.
void ForceRebuildLayoutImmediate(RectTransform* root);
// Every active layout in the world that needs it; run by the canvas system before drawing.
void RebuildAll();
// The preferred size of a rectangle: its layout element, its layout group, its text, or its size.
Vector2 PreferredSize(const RectTransform* rt);
}  // namespace LayoutRebuilder

}  // namespace engine

// Templates write these by name.
ENGINE_ENUM_NAMES(engine::GridLayoutGroup::Axis)
ENGINE_ENUM_NAMES(engine::GridLayoutGroup::Constraint)
ENGINE_ENUM_NAMES(engine::ContentSizeFitter::FitMode)
