/*
 * Feeds made-up pointer and key input straight into the event system and checks what a text field
 * keeps, displays and reports. The fixture builds a canvas with one field, its text and its
 * placeholder, and records the field's callbacks as prefixed strings. A field has to be focused,
 * by a click or by ActivateInputField, before typed text reaches it.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {
class InputFieldTest : public EngineTest {
protected:
    InputField* field = nullptr;
    Text* shown = nullptr;
    Image* placeholder = nullptr;
    // Callbacks in the order they fired, each as a kind and the text it received.
    std::vector<std::string> events;

    void SetUp() override {
        EngineTest::SetUp();
        GameObject* c = CreateGameObject("C");
        c->AddComponent<RectTransform>();
        c->AddComponent<Canvas>()->UpdateRect();
        GameObject* go = CreateGameObject("Password", c->transform());
        go->AddComponent<RectTransform>()->setSizeDelta({300, 40});
        go->AddComponent<Image>();
        field = go->AddComponent<InputField>();
        GameObject* t = CreateGameObject("Text", go->transform());
        t->AddComponent<RectTransform>();
        shown = t->AddComponent<Text>();
        GameObject* p = CreateGameObject("Placeholder", go->transform());
        p->AddComponent<RectTransform>();
        placeholder = p->AddComponent<Image>();
        // The text and placeholder are children of the field; with raycasts off they don't take
        // the click meant for it.
        placeholder->raycastTarget = false;
        shown->raycastTarget = false;
        field->textComponent = shown;
        field->placeholder = placeholder;
        field->onValueChanged.AddDetached([&](const std::string& s) { events.push_back("changed:" + s); });
        field->onSubmit.AddDetached([&](const std::string& s) { events.push_back("submit:" + s); });
        field->onEndEdit.AddDetached([&](const std::string& s) { events.push_back("end:" + s); });
        // One frame lets the new components start before input is processed.
        app().RunFrames(1);
    }
    // Sends one input step without a mouse button, so typing never counts as a click. The left
    // arrow goes in the same step as the characters.
    void Type(const std::string& s, bool left = false) {
        UIInput in;
        in.pointer.position = {0, 0};
        in.inputString = s;
        in.left = left;
        EventSystem::current().Process(in);
    }
    void ClickAt(Vector2 p) {
        UIInput in;
        in.pointer.position = p;
        // Press and release arrive in one step, which makes a full click.
        in.pointer.down[0] = in.pointer.up[0] = true;
        EventSystem::current().Process(in);
    }
};
}  // namespace

TEST_F(InputFieldTest, TakesKeysOnlyWhileFocused) {
    Type("ignored");
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(placeholder->enabled());
    ClickAt({640, 360});
    ASSERT_TRUE(field->isFocused());
    // Characters are handled one by one, the backspace included: a, ab, a, ac. Each step fires its
    // own change event, as the list at the end shows.
    Type("ab\bc");
    EXPECT_EQ(field->text(), "ac");
    EXPECT_EQ(field->caretPosition(), 2);
    EXPECT_FALSE(placeholder->enabled());
    Type("X", true);  // caret one left, then insert
    EXPECT_EQ(field->text(), "aXc");
    ClickAt({10, 10});  // elsewhere: the edit ends
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(events, (std::vector<std::string>{"changed:a", "changed:ab", "changed:a", "changed:ac", "changed:aXc", "end:aXc"}));
}

TEST_F(InputFieldTest, ContentTypesLimitsAndSubmit) {
    struct Case {
        InputField::ContentType type;
        int limit;
        std::string typed, text, display;
    };
    // A limit of 0 means no limit. Limits and masking count characters, not bytes: four Chinese
    // characters cut to 3 keep whole characters, and "pässwd" shows six stars. Filters judge by
    // place too: a minus is kept only in front, and a second decimal point is dropped, so 1.2.3
    // becomes 1.23.
    const std::vector<Case> cases = {
        {InputField::ContentType::Standard, 0, "a<b>é", "a<b>é", "a<b>é"},
        {InputField::ContentType::Password, 0, "pässwd", "pässwd", "******"},
        {InputField::ContentType::Standard, 4, "abcdef", "abcd", "abcd"},
        {InputField::ContentType::IntegerNumber, 0, "-1a2-3", "-123", "-123"},
        {InputField::ContentType::DecimalNumber, 0, "1.2.3", "1.23", "1.23"},
        {InputField::ContentType::Pin, 3, "12a345", "123", "***"},
        {InputField::ContentType::Alphanumeric, 0, "a b_1", "ab1", "ab1"},
        {InputField::ContentType::Standard, 3, "你好世界", "你好世", "你好世"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Clears the last case's text first, since leftovers would count towards the limit.
        field->SetTextWithoutNotify("");
        field->contentType = c.type;
        field->characterLimit = c.limit;
        field->ActivateInputField();
        Type(c.typed);
        EXPECT_EQ(field->text(), c.text);
        EXPECT_EQ(shown->text, c.display);
        EXPECT_FALSE(shown->supportRichText) << "typed mark-up shows as typed";
    }
    // Drops the change events from the typing above. The field still holds the last case's text,
    // which the submit below reports.
    events.clear();
    Type("\n");
    // Enter submits first and ends the edit second, then gives up both focus and selection.
    EXPECT_EQ(events, (std::vector<std::string>{"submit:你好世", "end:你好世"}));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(EventSystem::current().currentSelectedGameObject(), nullptr);
}
