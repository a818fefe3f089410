/*
 * Checks that layout, kept text and hover state catch up within a frame after something they
 * depend on has changed. Rectangles are built in code, one thing is altered, a frame is run, and
 * the result is compared with positions worked out by hand or with a freshly built object. The
 * text test runs no frames: it compares the kept layout with a new one right after each change.
 * Hover events reach their test through a file-level pointer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {
class LayoutPassTest : public EngineTest {
protected:
    static RectTransform* MakeRect(const char* name, Transform* parent, Vector2 size) {
        GameObject* go = CreateGameObject(name, parent);
        auto* rt = go->AddComponent<RectTransform>();
        rt->setSizeDelta(size);
        return rt;
    }
    static RectTransform* MakeCanvas() {
        RectTransform* root = MakeRect("World", nullptr, {1000, 1000});
        root->gameObject()->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
        return root;
    }
    // Left edges of the active children, from the parent's left edge.
    static std::vector<float> Lefts(RectTransform* parent) {
        std::vector<float> out;
        // rect() is relative to a rectangle's own pivot, so the child's left edge is its local x
        // plus r.x, and subtracting pr.x measures from the parent's left edge. For a centred
        // 40-wide child in a 300-wide parent: -130 - 20 + 150 = 0.
        Rect pr = parent->rect();
        for (Transform* ch : parent->transform()->children()) {
            if (!ch->gameObject()->activeSelf()) continue;
            Rect r = ch->gameObject()->GetComponent<RectTransform>()->rect();
            out.push_back(ch->localPosition().x + r.x - pr.x);
        }
        return out;
    }
};

// Points to the running test's list. The probe uses it unchecked, so it must be set before a frame
// can route a pointer to a probe.
std::vector<std::string>* g_events = nullptr;
struct HoverProbe : Component, PointerHandler {
    PointerEvents HandledPointerEvents() const override { return PointerEvents::All; }
    void OnPointerEnter(PointerEventData&) override { g_events->push_back("Enter"); }
    void OnPointerExit(PointerEventData&) override { g_events->push_back("Exit"); }
};
}  // namespace

// A group lays its children out again on the next frame after any change that moves them, and
// leaves them be otherwise.
TEST_F(LayoutPassTest, AGroupFollowsEveryChangeOfItsChildrenAndSettings) {
    struct Case {
        const char* name;
        std::function<void(HorizontalLayoutGroup*, std::vector<RectTransform*>&)> change;
        std::vector<float> lefts;
    };
    // Children of width 40, 50 and 30 start at 0, 40 and 90. Hiding the middle one closes the gap
    // to {0, 40}, a spacing of 10 gives 0, 50 and 110, and moving the 30-wide child to the front
    // gives 0, 30 and 70.
    const std::vector<Case> cases = {
        {"nothing changes", [](auto*, auto&) {}, {0, 40, 90}},
        {"a child hidden", [](auto*, auto& k) { k[1]->gameObject()->SetActive(false); }, {0, 40}},
        {"the spacing set in code", [](auto* g, auto&) { g->spacing = 10; }, {0, 50, 110}},
        {"a child resized", [](auto*, auto& k) { k[1]->setSizeDelta({80, 30}); }, {0, 40, 120}},
        {"a child added", [](auto* g, auto&) { MakeRect("D", g->transform(), {10, 30}); }, {0, 40, 90, 120}},
        {"a child moved to the front", [](auto*, auto& k) { k[2]->transform()->SetAsFirstSibling(); }, {0, 30, 70}},
        {"a child moved by code goes back", [](auto*, auto& k) { k[0]->transform()->setLocalPosition({77, 5, 0}); },
         {0, 40, 90}},
        {"a child moved to another parent",
         [](auto* g, auto& k) { k[0]->transform()->SetParent(g->transform()->parent(), false); },
         {0, 50}},
        {"the group's own size, aligned right",
         [](HorizontalLayoutGroup* g, auto&) {
             // The children take 40 + 50 + 30 = 120 of the new width of 400, so the row starts at
             // 280.
             g->childAlignment = TextAnchor::UpperRight;
             g->GetComponent<RectTransform>()->setSizeDelta({400, 100});
         },
         {280, 320, 370}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case changes the hierarchy or settings, so it begins with a fresh app.
        App::Reset();
        RectTransform* list = MakeRect("List", MakeCanvas()->transform(), {300, 100});
        auto* g = list->gameObject()->AddComponent<HorizontalLayoutGroup>();
        std::vector<RectTransform*> kids = {MakeRect("A", list->transform(), {40, 30}),
                                            MakeRect("B", list->transform(), {50, 30}),
                                            MakeRect("C", list->transform(), {30, 30})};
        // The first layout is done before the change, so the single frame after it has to pick up
        // the change by itself.
        app().RunFrames(2);
        c.change(g, kids);
        app().RunFrames(1);
        EXPECT_EQ(Lefts(list), c.lefts);
    }
}

// A resized parent moves the children anchored to it by the next frame, keeping where code or a
// tween had put them against their anchors, and their own children with them.
TEST_F(LayoutPassTest, AResizedParentMovesItsAnchoredChildrenByTheNextFrame) {
    RectTransform* parent = MakeRect("P", nullptr, {400, 200});
    RectTransform* corner = MakeRect("C", parent->transform(), {40, 40});
    corner->setAnchorMin({1, 1});
    corner->setAnchorMax({1, 1});
    corner->setAnchoredPosition({-10, -10});
    RectTransform* dot = MakeRect("D", corner->transform(), {4, 4});
    dot->setAnchorMin({0, 0});
    dot->setAnchorMax({0, 0});
    app().RunFrames(1);
    corner->transform()->setLocalPosition({150, 50, 0});  // as a tween would: 50 left of and 50 below its anchor
    app().RunFrames(1);
    parent->setSizeDelta({600, 300});
    app().RunFrames(1);
    // The anchor is the parent's top right corner, which moves from (200, 100) to (300, 150). The
    // offset of -50, -50 is kept, giving (250, 100). The value set earlier through
    // setAnchoredPosition no longer counts.
    EXPECT_EQ(Vector2(corner->transform()->localPosition()), (Vector2{250, 100}));
    EXPECT_EQ(corner->anchoredPosition(), (Vector2{-50, -50}));
    // The dot follows at second hand: the corner's centre (250, 100) less half its size of 40.
    EXPECT_EQ(Vector2(dot->transform()->position()), (Vector2{230, 80})) << "the bottom-left corner of its parent";
    // A stretched child takes its parent's new size, and so do the rectangles anchored inside it.
    RectTransform* fill = MakeRect("F", parent->transform(), {0, 0});
    // Anchors at opposite corners with a size delta of 0 make the child exactly as large as its
    // parent.
    fill->setAnchorMin({0, 0});
    fill->setAnchorMax({1, 1});
    RectTransform* edge = MakeRect("E", fill->transform(), {10, 10});
    edge->setAnchorMin({1, .5f});
    edge->setAnchorMax({1, .5f});
    app().RunFrames(1);
    parent->setSizeDelta({800, 300});
    app().RunFrames(1);
    EXPECT_EQ(fill->size(), (Vector2{800, 300}));
    // Half of the new width of 800, at mid height. The edge's own parent was never touched
    // directly, so the change has to pass through the stretched one.
    EXPECT_EQ(Vector2(edge->transform()->position()), (Vector2{400, 0}));
}

// The layout kept for drawing is the one a new text with the same settings would make, whatever changed.
TEST_F(LayoutPassTest, AKeptTextLayoutFollowsEveryChangeOfWhatMakesIt) {
    auto make = [](Vector2 size) {
        GameObject* go = CreateGameObject("t");
        go->AddComponent<RectTransform>()->setSizeDelta(size);
        auto* t = go->AddComponent<Text>();
        t->text = "one two three four";
        return t;
    };
    // Flattens a layout into one string per piece, with place, size, red channel and boldness, so
    // that two layouts compare as plain lists. Red is enough for colour, because the colour case
    // changes that channel.
    auto shape = [](const TextLayout& l) {
        std::vector<std::string> out;
        for (const auto& line : l.lines)
            for (const auto& p : line.pieces) {
                const TextRun& run = l.runs.at(static_cast<size_t>(p.run));
                std::ostringstream s;
                s << p.text << "@" << p.position.x << "," << p.position.y << " " << p.width << "x" << p.height << "#"
                  << run.color.r << (run.bold ? "b" : "");
                out.push_back(s.str());
            }
        return out;
    };
    struct Case {
        const char* name;
        std::function<void(Text*)> change;
    };
    const std::vector<Case> cases = {
        {"the text", [](Text* t) { t->text = "a much longer line of words"; }},
        {"wrapping off", [](Text* t) { t->horizontalOverflow = HorizontalWrapMode::Overflow; }},
        {"the font size", [](Text* t) { t->fontSize = 20; }},
        {"the box", [](Text* t) { t->GetComponent<RectTransform>()->setSizeDelta({200, 100}); }},
        {"the alignment", [](Text* t) { t->alignment = TextAnchor::LowerRight; }},
        {"the colour", [](Text* t) { t->color = Color{0.25f, 1, 1, 1}; }},
        {"mark-up", [](Text* t) { t->text = "one <color=#ff0000>two</color> three"; }},
        {"the style", [](Text* t) { t->fontStyle = FontStyle::Bold; }},
    };
    // One text goes through all the cases, so changes pile up. That is why each new text copies
    // every setting and not just the latest one.
    Text* kept = make({70, 100});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reading the layout here makes sure there is a kept one that the change has to
        // invalidate.
        const auto before = shape(kept->CachedLayout());
        c.change(kept);
        Text* fresh = make(kept->GetComponent<RectTransform>()->sizeDelta());
        fresh->text = kept->text;
        fresh->fontSize = kept->fontSize;
        fresh->fontStyle = kept->fontStyle;
        fresh->alignment = kept->alignment;
        fresh->color = kept->color;
        fresh->horizontalOverflow = kept->horizontalOverflow;
        EXPECT_EQ(shape(kept->CachedLayout()), shape(fresh->GenerateLayout()));
        // Guards the case itself: a change that altered nothing visible would let the comparison
        // above pass with a stale layout.
        EXPECT_NE(shape(kept->CachedLayout()), before);
        EXPECT_FLOAT_EQ(kept->preferredHeight(), fresh->preferredHeight());
        DestroyImmediate(fresh->gameObject());
    }
}

// A pointer that stays still is still routed: what moves under it, or away, gets its enter and exit.
// A pointer that left gets nothing more once what it hovered heard the exit.
TEST_F(LayoutPassTest, HoverFollowsWhatMovesUnderAStillPointer) {
    std::vector<std::string> events;
    g_events = &events;
    GameObject* cv = CreateGameObject("Canvas");
    cv->AddComponent<RectTransform>();
    cv->AddComponent<Canvas>()->UpdateRect();
    GameObject* card = CreateGameObject("Card", cv->transform());
    auto* rt = card->AddComponent<RectTransform>();
    rt->setSizeDelta({100, 100});
    card->AddComponent<Image>();
    card->AddComponent<HoverProbe>();
    PointerState p;
    p.position = {640, 360};  // the card's centre
    // Set once and left alone while the card moves, so the events in between can only come from
    // the frames routing the pointer again.
    EventSystem::current().SetPointer(p);
    app().RunFrames(1);
    // The card reaches 50 to each side of its centre, so a shift of 300 takes it well clear of the
    // pointer.
    rt->setAnchoredPosition({300, 0});  // slides away from the pointer
    app().RunFrames(1);
    rt->setAnchoredPosition({0, 0});
    app().RunFrames(1);
    p.present = false;
    EventSystem::current().SetPointer(p);
    // Three frames rather than one, to show that the exit is reported once and not again on later
    // frames.
    app().RunFrames(3);
    EXPECT_EQ(events, (std::vector<std::string>{"Enter", "Exit", "Enter", "Exit"}));
    // The list is local to this test, so the pointer must not keep its address.
    g_events = nullptr;
}
