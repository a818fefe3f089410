/*
 * Fills and closes the small UI pieces attached to buffs. The widgets keep their buff in Parent,
 * while the hover panels read its name and info once in Init and keep no link, so a later change
 * of the buff does not reach an open panel. Panel text goes through BuffInfoPanel::Show, and a
 * panel is to be closed with DestroySelf, which also hides the keyword and enchant cards.
 */
#include "Model/Buff/BuffWidgets.h"

#include "Common/AnimationHelper.h"
#include "Common/FromTemplate.h"
#include "Common/Global.h"
#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Buff/EventBuffBase.h"
#include "Model/Buff/LevelBuffBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

void BuffComponentScript::Init(BuffBase* parent, int stack) {
    Parent = parent;
    SetStack(stack);
}

void BuffComponentScript::SetStack(int) {
    if (stackShow) stackShow->gameObject()->SetActive(false);
}

void BuffComponentScript::Fields(engine::FieldVisitor& v) { v("stackShow", stackShow); }

BuffComponentScript* BuffComponentScript::Create(BuffBase* parent) {
    if (!parent) return nullptr;
    auto* view = FromTemplateOrBare<BuffComponentScript>(Global::Pre_BuffComponent(), "BuffComponent", parent->transform());
    // Set after the widget is parented, so scale and position are relative to the buff and replace
    // whatever the template carried.
    view->transform()->setLocalScale({1, 1, 1});
    view->transform()->setLocalPosition({0, 0, 0});
    return view;
}

// The label starts hidden and appears only once SetWaveCD gets a wave of 0 or more; a wave of 2
// then reads 3.
void EventBuffComponentScript::Init(EventBuffBase* parent) {
    Parent = parent;
    if (waveCD) waveCD->gameObject()->SetActive(false);
}

void EventBuffComponentScript::SetWaveCD(int cd) {
    if (!waveCD) return;
    waveCD->gameObject()->SetActive(cd >= 0);
    // Waves count from 0 in the battle and from 1 on screen.
    if (cd >= 0) waveCD->text = std::to_string(cd + 1);
}

void EventBuffComponentScript::Fields(engine::FieldVisitor& v) { v("waveCD", waveCD); }

void BuffInfoPanel::Show(const std::string& name, const std::string& info, const char* instanceKey) {
    if (title) title->text = name;
    MainBackManager* back = MainBackHelper::GetMainBack(this);
    // Without a main back the description falls back to the plain info, so the panel still has its
    // text but no marked keywords.
    if (desc) desc->text = back ? back->ModifyKeyword(instanceKey, info, true, nullptr, false) : info;
}

void BuffInfoPanel::DestroySelf() {
    if (MainBackManager* back = MainBackHelper::GetMainBack(this)) {
        back->HideAllKeyword();
        back->HideAllEnchantInfo();
    }
    engine::Destroy(gameObject());
}

void BuffInfoPanel::Fields(engine::FieldVisitor& v) {
    v("title", title);
    v("desc", desc);
}

void EventBuffInfScript::Init(EventBuffBase* eventBuff) {
    if (eventBuff) Show(eventBuff->GetName(), eventBuff->GetInfo(false), "EventBuffInfScript");
}

void EventBuffInfScript::DisableRayCast() {
    for (engine::Graphic* g : AnimationHelper::SearchAllUI(gameObject())) g->raycastTarget = false;
}

// The level goes unchanged to both getters, whose base versions read -1 as the buff's current
// Level.
void LevelBuffInfoScript::Init(LevelBuffBase* buff, int level) {
    if (buff) Show(buff->GetName(level), buff->GetInfo(level), "BulletInfoScript");
}

void EchoBuffInfoScript::Init(UnlimitLevelBuffBase* buff) {
    if (buff) Show(buff->GetName(), buff->GetInfo(), "EchoBuffInfoScript");
}

ENGINE_REGISTER_COMPONENT(BuffComponentScript);
ENGINE_REGISTER_COMPONENT(EventBuffComponentScript);
ENGINE_REGISTER_COMPONENT(EventBuffInfScript);
ENGINE_REGISTER_COMPONENT(LevelBuffInfoScript);
ENGINE_REGISTER_COMPONENT(EchoBuffInfoScript);
