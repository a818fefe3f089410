/*
 * Writes a title and a content string into two UI texts, leaving out whichever text reference is
 * not set.
 */
#include "Battle/UI/DpsInfoScript.h"

#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/ui/Text.h"

void DpsInfoScript::Init(const std::string& title, const std::string& content) {
    if (titleTxt) titleTxt->text = title;
    if (contentTxt) contentTxt->text = content;
}

void DpsInfoScript::Fields(engine::FieldVisitor& v) {
    v("titleTxt", titleTxt);
    v("contentTxt", contentTxt);
}

ENGINE_REGISTER_COMPONENT(DpsInfoScript);
