#pragma once
#include <string>

#include "engine/core/EnumNames.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

struct UIInput;

// A one-line text entry. It takes keys while focused (a click focuses it; a click elsewhere,
// submit or DeactivateInputField ends the edit). The caret counts code points.
class InputField : public Selectable {
public:
    enum class ContentType {
        Standard = 0, IntegerNumber = 2, DecimalNumber = 3, Alphanumeric = 4, EmailAddress = 6, Password = 7, Pin = 8
    };
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;  // 0 = no limit
    ContentType contentType = ContentType::Standard;
    std::string asteriskChar = "*";
    void Fields(FieldVisitor& v) override;

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    Event<const std::string&> onSubmit;

    const std::string& text() const { return text_; }
    // Sets the text (cut to the limit) and raises onValueChanged when it changed.
    void setText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);
    int caretPosition() const { return caret_; }
    void setCaretPosition(int p);
    bool isFocused() const { return focused_; }
    // What the text component shows: the text, or one mask character per code point for passwords.
    std::string displayText() const;

    void ActivateInputField();
    void DeactivateInputField();
    void Start() override { UpdateDisplay(); }
    void OnPointerClick(PointerEventData&) override;
    // Typed characters ('\b' deletes back, '\n' or '\r' submits) and caret keys, while focused.
    void ProcessInput(const UIInput& in);

private:
    bool Accepts(char32_t c, const std::u32string& current, int at) const;
    void UpdateDisplay();
    std::string text_;
    int caret_ = 0;
    bool focused_ = false;
};

}  // namespace engine

// Templates write these by name.
ENGINE_ENUM_NAMES(engine::InputField::ContentType)
