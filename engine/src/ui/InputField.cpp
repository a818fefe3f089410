/*
 * Edits a line of text while focused: filters typed characters, moves the caret and raises the
 * change, submit and end events. Text is stored as UTF-8 but edited as UTF-32, so the caret and
 * the limit count code points, not bytes. Edits go through UpdateDisplay, which hands the text,
 * masked if need be, to the text component. ProcessInput does nothing until ActivateInputField has
 * set the focus.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/services/Text.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void InputField::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    v("textComponent", textComponent);
    v("placeholder", placeholder);
    v("characterLimit", characterLimit);
    v("contentType", contentType);
    v("asteriskChar", asteriskChar);
    v("text", text_);
}

namespace {
bool Digit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool AsciiAlnum(char32_t c) { return Digit(c) || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
}  // namespace

bool InputField::Accepts(char32_t c, const std::u32string& cur, int at) const {
    if (c < 0x20 || c == 0x7f) return false;
    // A limit of 0 or less means no limit.
    if (characterLimit > 0 && static_cast<int>(cur.size()) >= characterLimit) return false;
    switch (contentType) {
        case ContentType::IntegerNumber:
            // A minus is taken only at the front and only once: with the caret at 0, 12 becomes
            // -12, and a second minus is refused.
            return Digit(c) || (c == U'-' && at == 0 && cur.find(U'-') == std::u32string::npos);
        case ContentType::DecimalNumber:
            return Digit(c) || (c == U'-' && at == 0 && cur.find(U'-') == std::u32string::npos) ||
                   (c == U'.' && cur.find(U'.') == std::u32string::npos);
        case ContentType::Alphanumeric: return AsciiAlnum(c);
        case ContentType::Pin: return Digit(c);
        case ContentType::EmailAddress: return c < 0x7f && c != U' ';
        default: return true;
    }
}

void InputField::SetTextWithoutNotify(const std::string& value) {
    std::u32string s = Utf8ToU32(value);
    if (characterLimit > 0 && static_cast<int>(s.size()) > characterLimit) s.resize(static_cast<size_t>(characterLimit));
    text_ = U32ToUtf8(s);
    caret_ = std::min(caret_, static_cast<int>(s.size()));
    UpdateDisplay();
}

void InputField::setText(const std::string& value) {
    std::string before = text_;
    SetTextWithoutNotify(value);
    // Compared after the cut to the limit: with a limit of 3 and abc held, setting abcd changes
    // nothing and raises nothing.
    if (text_ != before) onValueChanged.Raise(text_);
}

void InputField::setCaretPosition(int p) {
    int n = static_cast<int>(Utf8Length(text_));
    caret_ = p < 0 ? 0 : (p > n ? n : p);
}

std::string InputField::displayText() const {
    if (contentType != ContentType::Password && contentType != ContentType::Pin) return text_;
    std::string out;
    // One asteriskChar per code point, so a letter of two bytes still shows as one.
    for (size_t i = 0, n = Utf8Length(text_); i < n; ++i) out += asteriskChar;
    return out;
}

void InputField::UpdateDisplay() {
    if (textComponent) {
        textComponent->supportRichText = false;  // typed '<' must show as typed
        textComponent->text = displayText();
    }
    if (placeholder) placeholder->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    if (!focused_) {
        focused_ = true;
        // Only a fresh focus sends the caret to the end; a click on a field already focused leaves
        // it where it is.
        caret_ = static_cast<int>(Utf8Length(text_));
        UpdateDisplay();
    }
    if (auto* es = App::Instance().Get<EventSystem>(); es && es->currentSelectedGameObject() != gameObject())
        es->SetSelectedGameObject(gameObject());
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the selection changes, so a nested call returns at once and onEndEdit is
    // raised once.
    focused_ = false;
    if (auto* es = App::Instance().Get<EventSystem>(); es && es->currentSelectedGameObject() == gameObject())
        es->SetSelectedGameObject(nullptr);
    onEndEdit.Raise(text_);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::ProcessInput(const UIInput& in) {
    if (!focused_ || !IsInteractable()) return;
    std::u32string s = Utf8ToU32(text_);
    int n = static_cast<int>(s.size());
    // The text may have been shortened since the caret was last placed.
    caret_ = std::min(caret_, n);
    if (in.left && caret_ > 0) --caret_;
    if (in.right && caret_ < n) ++caret_;
    if (in.home) caret_ = 0;
    if (in.end) caret_ = n;
    auto changed = [&] {
        text_ = U32ToUtf8(s);
        UpdateDisplay();
        onValueChanged.Raise(text_);
    };
    if (in.del && caret_ < static_cast<int>(s.size())) {
        s.erase(static_cast<size_t>(caret_), 1);
        changed();
    }
    for (char32_t c : Utf8ToU32(in.inputString)) {
        // A newline or an event handler may end the focus midway: of ab, newline, cd only ab is
        // entered.
        if (!focused_) break;
        if (c == U'\b') {
            if (caret_ > 0) {
                s.erase(static_cast<size_t>(--caret_), 1);
                changed();
            }
        } else if (c == U'\n' || c == U'\r') {
            onSubmit.Raise(text_);
            DeactivateInputField();
        } else if (Accepts(c, s, caret_)) {
            s.insert(static_cast<size_t>(caret_++), 1, c);
            changed();
        }
    }
}
ENGINE_REGISTER_COMPONENT(InputField);

}  // namespace engine
