/*
 * Checks text from markup to placed characters. The first tests parse tags into styled runs and
 * compare them in a short printed form. The later ones lay text out in a rectangle and compare
 * line breaks, positions, sprites and per-character quads. Layout numbers rest on the headless
 * width estimate, not on real fonts, so they can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {
// A grey that none of the colours in the cases equals.
const Color kBase{0.5f, 0.5f, 0.5f, 1};

// A compact picture of a run: text or [sprite], then the style that differs from the base.
// Streamed rather than joined with +: g++ 12 reports false overlaps in those string joins (-Wrestrict).
std::string Show(const TextRun& r) {
    std::ostringstream s;
    // A sprite given by name shows the name; the index appears only when there is none.
    if (r.isSprite) s << '[' << (r.spriteName.empty() ? std::to_string(r.spriteIndex) : r.spriteName) << ']';
    else s << r.text;
    if (r.hasColor) {
        char buf[32];
        // Adding a half rounds to the nearest byte: an alpha of 128 / 255 prints as 80 even if the
        // float falls slightly short.
        std::snprintf(buf, sizeof buf, " #%02x%02x%02x%02x", int(r.color.r * 255 + .5f), int(r.color.g * 255 + .5f),
                      int(r.color.b * 255 + .5f), int(r.color.a * 255 + .5f));
        s << buf;
    }
    if (r.bold) s << " b";
    if (r.italic) s << " i";
    // 20 is the base size that ShowAll passes to the parser, so only runs with a size of their own
    // print it.
    if (r.size != 20) s << ' ' << int(r.size);
    return s.str();
}

std::vector<std::string> ShowAll(std::string_view text) {
    std::vector<std::string> out;
    for (const auto& r : RichText::Parse(text, kBase, 20)) out.push_back(Show(r));
    return out;
}
}  // namespace

TEST(RichTextTest, ParsesTagsIntoRuns) {
    struct Case {
        const char* in;
        std::vector<std::string> runs;
    };
    // Known tags vanish and style the text they enclose; closing an inner tag restores the outer
    // style, and an unclosed tag lasts to the end. Unknown tags, bad values and stray closing tags
    // stay as plain text, and a rejected opening tag leaves its closing tag visible too. A
    // percentage counts from the base size, so 50% of 20 is 10. A run ending in a space prints two
    // spaces before its style.
    const std::vector<Case> cases = {
        {"plain", {"plain"}},
        {"a <color=#ff0000>red</color> b", {"a ", "red #ff0000ff", " b"}},
        {"<color=#00ff0080>half</color>", {"half #00ff0080"}},
        {"<color=red>r</color><color=white>w</color><color=yellow>y</color><color=orange>o</color>",
         {"r #ff0000ff", "w #ffffffff", "y #ffff00ff", "o #ffa500ff"}},
        {"<color=\"blue\">q</color>", {"q #0000ffff"}},
        {"<b>bold <i>both</i></b> none", {"bold  b", "both b i", " none"}},
        {"<color=#7c0000><b>[Burn]</b></color> now", {"[Burn] #7c0000ff b", " now"}},
        {"<color=red>outer <color=blue>inner</color> back</color>", {"outer  #ff0000ff", "inner #0000ffff", " back #ff0000ff"}},
        {"<size=30>big</size><size=50%>half</size>", {"big 30", "half 10"}},
        {"hit <sprite name=\"fire\"> now", {"hit ", "[fire]", " now"}},
        {"<sprite=12>x<sprite=\"Icons\" name=\"ice\">", {"[12]", "x", "[ice]"}},
        {"<color=red><sprite=3></color>", {"[3] #ff0000ff"}},
        {"<u>under</u> <br> <link=k>", {"<u>under</u> <br> <link=k>"}},
        {"a < b and c > d", {"a < b and c > d"}},
        {"<color=#zzzzzz>bad</color>", {"<color=#zzzzzz>bad</color>"}},
        {"<color=nocolor>x", {"<color=nocolor>x"}},
        {"<size=0>x</size>", {"<size=0>x</size>"}},
        {"stray </b> close", {"stray </b> close"}},
        {"<b>open to the end", {"open to the end b"}},
        {"<color=red>open <b>both", {"open  #ff0000ff", "both #ff0000ff b"}},
        {"<<b>x</b>", {"<", "x b"}},
        {"<sprite>", {"<sprite>"}},
    };
    for (const auto& c : cases) EXPECT_EQ(ShowAll(c.in), c.runs) << c.in;
}

TEST(RichTextTest, StripTagsKeepsUnknownMarkup) {
    // The sprite leaves no text behind, while the unknown tag is kept as typed.
    EXPECT_EQ(RichText::StripTags("<b>a</b><color=red>b</color><sprite=1><x>"), "ab<x>");
}

class TextLayoutTest : public EngineTest {
protected:
    Text* MakeText(const std::string& s, Vector2 size, TextAnchor a = TextAnchor::UpperLeft) {
        GameObject* go = CreateGameObject("T");
        go->AddComponent<RectTransform>()->setSizeDelta(size);
        auto* t = go->AddComponent<Text>();
        t->text = s;
        t->fontSize = 20;  // headless estimate: 10 per Latin character, 20 per CJK, lines of 24
        t->alignment = a;
        return t;
    }
    // Joins the pieces of each line, so tests can compare line breaks without caring where runs
    // split.
    static std::vector<std::string> Lines(const TextLayout& l) {
        std::vector<std::string> out;
        for (const auto& line : l.lines) {
            std::string s;
            for (const auto& p : line.pieces) s += p.text;
            out.push_back(s);
        }
        return out;
    }
};

TEST_F(TextLayoutTest, WrapsAtSpacesAndAroundWideCharacters) {
    // "one two " takes 80 of the 85 units and "three" would bring it to 130, so it wraps. The
    // space stays at the end of the first line.
    EXPECT_EQ(Lines(MakeText("one two three", {85, 200})->GenerateLayout()), (std::vector<std::string>{"one two ", "three"}));
    // A word longer than the line is cut wherever the width runs out, here after 5 characters of
    // 10.
    EXPECT_EQ(Lines(MakeText("abcdefghijkl", {50, 200})->GenerateLayout()),
              (std::vector<std::string>{"abcde", "fghij", "kl"}));
    // Two characters take 40 of the 45 units and a third would need 60; no space is needed to
    // break between them.
    EXPECT_EQ(Lines(MakeText("你好世界", {45, 200})->GenerateLayout()), (std::vector<std::string>{"你好", "世界"}));
    EXPECT_EQ(Lines(MakeText("a\nb", {500, 200})->GenerateLayout()), (std::vector<std::string>{"a", "b"}));
    auto* t = MakeText("one two three", {85, 200});
    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_EQ(Lines(t->GenerateLayout()), (std::vector<std::string>{"one two three"}));
    // All 13 characters at 10 each.
    EXPECT_FLOAT_EQ(t->preferredWidth(), 130);
}

TEST_F(TextLayoutTest, TruncatesLinesThatDoNotFit) {
    // At 10 units wide each letter gets its own line, and the spaces do not open lines of their
    // own. Two lines of 24 fit in 50, while three need 72.
    auto* t = MakeText("a b c", {10, 50});
    EXPECT_EQ(t->GenerateLayout().lines.size(), 2u);
    EXPECT_FLOAT_EQ(t->preferredHeight(), 72) << "the preferred height counts every line";
    t->verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(t->GenerateLayout().lines.size(), 3u);
}

TEST_F(TextLayoutTest, AlignsLinesInTheRectangle) {
    // 100 x 100 rectangle around its centre pivot: x -50..50, y -50..50; the text is 40 wide, 24 high.
    struct Case {
        TextAnchor a;
        Vector2 topLeft;
    };
    // The expected point is the top-left of the text. Centred, that is (-40 / 2, 24 / 2) = (-20,
    // 12); at the lower right it is (50 - 40, -50 + 24) = (10, -26).
    for (auto c : std::vector<Case>{{TextAnchor::UpperLeft, {-50, 50}},
                                     {TextAnchor::MiddleCenter, {-20, 12}},
                                     {TextAnchor::LowerRight, {10, -26}}}) {
        auto l = MakeText("abcd", {100, 100}, c.a)->GenerateLayout();
        ASSERT_EQ(l.lines.size(), 1u);
        EXPECT_EQ(l.lines[0].pieces[0].position, c.topLeft) << int(c.a);
    }
}

namespace {
// Letter spacing as a mesh effect: each character of a line moves right by its index.
class Spacing : public BaseMeshEffect {
public:
    void ModifyMesh(std::vector<CharQuad>& quads, const Text&) override {
        // No quad has line -1, so the first quad always starts a new count.
        int line = -1, index = 0;
        for (auto& q : quads) {
            if (q.line != line) { line = q.line; index = 0; }
            // All corners of a quad shift by the same amount, so the character moves without being
            // stretched.
            for (auto& c : q.corners) c.x += static_cast<float>(index);
            ++index;
        }
    }
};
}  // namespace

TEST_F(TextLayoutTest, MeshEffectsMoveCharacterQuads) {
    auto* t = MakeText("ab\ncd", {500, 200});
    t->gameObject()->AddComponent<Spacing>();
    auto l = t->GenerateLayout();
    ASSERT_EQ(l.quads.size(), 5u) << "one quad per character, the line break included";
    std::vector<float> moved;
    // The base quads keep the positions from before the effects, so the difference is what the
    // effect added. The line break is the third quad of the first line and moves by 2, then the
    // count restarts.
    for (size_t i = 0; i < l.quads.size(); ++i) moved.push_back(l.quads[i].corners[0].x - l.baseQuads[i].corners[0].x);
    EXPECT_EQ(moved, (std::vector<float>{0, 1, 2, 0, 1}));
}

TEST_F(TextLayoutTest, InlineSpritesTakeOneEm) {
    auto* t = MakeText("a<sprite=2>b", {500, 200});
    auto l = t->GenerateLayout();
    ASSERT_EQ(l.lines.size(), 1u);
    ASSERT_EQ(l.lines[0].pieces.size(), 3u);
    EXPECT_TRUE(l.runs[static_cast<size_t>(l.lines[0].pieces[1].run)].isSprite);
    EXPECT_FLOAT_EQ(l.lines[0].pieces[1].width, 20);
    // The left edge is at -250; the letter takes 10 and the sprite 20, so the last piece starts 30
    // further in.
    EXPECT_FLOAT_EQ(l.lines[0].pieces[2].position.x, -250 + 30);
    t->supportRichText = false;
    EXPECT_EQ(Lines(t->GenerateLayout()), (std::vector<std::string>{"a<sprite=2>b"}));
}

// A font named in TextMarks.tsv draws its marked letters as pictures one em wide, in rich and plain
// text alike; other fonts, and letters it does not mark, stay letters; a file written anew is read anew.
TEST_F(TextLayoutTest, AFontsMarkedLettersDrawAsPictures) {
    // Fields are separated by tabs, and the line starting with # is skipped without an error.
    WriteContent("TextMarks.tsv", "# font, letter, picture\nCardNumbers\tc\tCard/Attack\nCardNumbers\tg\tCard/Countdown\n");
    auto shown = [](const Text* t) {
        std::vector<std::string> out;
        for (const TextRun& r : t->Runs()) out.push_back(Show(r));
        return out;
    };
    auto* t = MakeText("c12 g3", {500, 200});
    EXPECT_EQ(shown(t), (std::vector<std::string>{"c12 g3"})) << "no font, no marks";
    t->font = "CardNumbers";
    // Each marked letter becomes a run of its own and splits the text around it.
    EXPECT_EQ(shown(t), (std::vector<std::string>{"[Card/Attack]", "12 ", "[Card/Countdown]", "3"}));
    t->text = "<b>c</b>7";
    EXPECT_EQ(shown(t), (std::vector<std::string>{"[Card/Attack] b", "7"})) << "the mark keeps its run's style";
    t->supportRichText = false;
    t->text = "cc";
    auto l = t->GenerateLayout();
    ASSERT_EQ(l.lines.size(), 1u);
    ASSERT_EQ(l.lines[0].pieces.size(), 2u);
    EXPECT_FLOAT_EQ(l.lines[0].pieces[1].position.x, -250 + 20) << "a mark is one em wide";

    // The new file no longer marks c, so the same text must turn back into letters with nothing
    // else changed. The line without tabs is reported once and does not stop the file from being
    // used.
    WriteContent("TextMarks.tsv", "CardNumbers\tg\tCard/Countdown\nbroken line\n");
    EXPECT_EQ(shown(t), (std::vector<std::string>{"cc"}));
    EXPECT_EQ(TakeErrors().size(), 1u) << "the line that is not a mark is named";
}
