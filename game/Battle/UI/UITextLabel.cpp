/*
 * Looks up the text of a key and writes it to the Text beside it; an object without one stays
 * untouched.
 */
#include "Battle/UI/UITextLabel.h"

#include "Data/Local.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/ui/Text.h"

void UITextLabel::Fields(engine::FieldVisitor& v) { v("key", key); }

void UITextLabel::Refresh() {
    if (auto* label = GetComponent<engine::Text>()) label->text = Local::GetUILocal(key);
}

ENGINE_REGISTER_COMPONENT(UITextLabel);
