/*
 * Fills small info cards from game objects and takes them down again. Each Init copies name,
 * picture and rule text into whatever fields the template has bound, passing over unbound ones.
 * For the cards other than the carpet's, the rule text goes through SetMarkedUp under a group key,
 * and DestroySelf uses the same key to close that group along with the card. The carpet card shows
 * plain text and reacts to the pointer instead.
 */
#include "Battle/UI/ItemTooltips.h"
#include "Battle/UI/Shown.h"

#include "Core/KeywordCards.h"
#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "Model/Buff/SlotBuffBase.h"
#include "Model/Item/CarpetBase.h"
#include "Model/Item/RemainsBase.h"
#include "Model/Item/UsableItemBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(GunInfoScript);
ENGINE_REGISTER_COMPONENT(GunPartInfoScript);
ENGINE_REGISTER_COMPONENT(UsableItemInfoScript);
ENGINE_REGISTER_COMPONENT(SlotBuffInfoScript);
ENGINE_REGISTER_COMPONENT(CarpetShowInfoScript);

namespace {
// The text marked up with its keyword tooltips opened under the card's group.
void SetMarkedUp(engine::Text* text, const std::string& group, const std::string& origin) {
    if (!text) return;
    // Without a main back there is nothing to mark up keywords, so the card falls back to the raw
    // text.
    MainBackManager* mainBack = MainBackHelper::GetMainBack();
    text->text = mainBack ? mainBack->ModifyKeyword(group, origin, true, nullptr, false) : origin;
}

void SetText(engine::Text* text, const std::string& value) {
    if (text) text->text = value;
}

void SetSprite(engine::Image* image, const std::string& sprite) {
    if (image) image->sprite = sprite;
}

// The tooltips are kept by the main back under the group name, so destroying the card alone would
// not tell it to close them. Cards of one class share a constant key, so two open at once also
// share the group that is hidden here.
void CloseGroupAndDestroy(engine::Component* card, const std::string& group) {
    if (MainBackManager* mainBack = MainBackHelper::GetMainBack()) mainBack->HideKeyword(group);
    engine::Destroy(card->gameObject());
}

}  // namespace

// ---- gun and gun part ------------------------------------------------------------------------------

void GunInfoScript::Fields(engine::FieldVisitor& v) {
    v("icon", icon);
    v("txtName", txtName);
    v("txtInfo", txtInfo);
}

void GunInfoScript::Init(GunBase* gun) {
    // Done before the null check, so it applies to an empty card too. With no gun the template's
    // own picture and texts stay as they are.
    DisableCardRayCast(gameObject());
    if (!gun) return;
    // A gun's picture is the sprite it is drawn with beside the character.
    if (auto* renderer = gun->GetComponent<engine::SpriteRenderer>()) SetSprite(icon.get(), renderer->sprite);
    SetText(txtName.get(), gun->GetName());
    SetMarkedUp(txtInfo.get(), GroupKey, gun->GetInfo(false));
}

void GunInfoScript::DestroySelf() {
    CloseGroupAndDestroy(this, GroupKey);
}

void GunPartInfoScript::Fields(engine::FieldVisitor& v) {
    v("icon", icon);
    v("txtName", txtName);
    v("txtInfo", txtInfo);
}

void GunPartInfoScript::Init(GunBase* gun, const GunBase::GunPart& part) {
    DisableCardRayCast(gameObject());
    // The icon comes from the part itself, so it is set even when there is no gun; name and text
    // need the gun to look them up by the part's key.
    SetSprite(icon.get(), part.PartIcon);
    if (!gun) return;
    SetText(txtName.get(), gun->GetPartName(part.GunPartKey));
    SetMarkedUp(txtInfo.get(), GroupKey, gun->GetPartInfo(part.GunPartKey));
}

void GunPartInfoScript::DestroySelf() {
    // Must be the key that Init passed to SetMarkedUp, or the wrong group would be hidden.
    CloseGroupAndDestroy(this, GroupKey);
}

// ---- usable item and slot buff ---------------------------------------------------------------------

void UsableItemInfoScript::Fields(engine::FieldVisitor& v) {
    v("render", render);
    v("title", title);
    v("info", info);
}

// Follows the same order as the gun card: the raycast call first, then the null check, then
// picture, name and marked-up text.
void UsableItemInfoScript::Init(UsableItemBase* item) {
    DisableCardRayCast(gameObject());
    if (!item) return;
    SetSprite(render.get(), item->Icon());
    SetText(title.get(), item->GetName());
    SetMarkedUp(info.get(), GroupKey, item->GetInfo(false));
}

void UsableItemInfoScript::DestroySelf() {
    CloseGroupAndDestroy(this, GroupKey);
}

void SlotBuffInfoScript::Fields(engine::FieldVisitor& v) {
    v("title", title);
    v("desc", desc);
    // Unlike the constant keys of the other cards, this one is a template field, so a template can
    // give its card a tooltip group of its own.
    v("key", key);
}

void SlotBuffInfoScript::Init(SlotBuffBase* buff) {
    if (!buff) return;
    SetText(title.get(), buff->GetName());
    // Reads key at this moment and DestroySelf reads it again later, so changing it in between
    // would leave the opened group behind.
    SetMarkedUp(desc.get(), key, buff->GetInfo());
}

void SlotBuffInfoScript::DestroySelf() {
    CloseGroupAndDestroy(this, key);
}

// ---- carpet ----------------------------------------------------------------------------------------

void CarpetShowInfoScript::Fields(engine::FieldVisitor& v) {
    v("border", border);
    v("info", info);
    v("content", content);
}

void CarpetShowInfoScript::Init(CarpetBase* carpet) {
    // Hidden before the null check, so the card starts without its hover border whether or not
    // there is a carpet.
    if (border) border->SetActive(false);
    if (!carpet) return;
    SetText(info.get(), carpet->GetName());
    SetText(content.get(), carpet->GetInfo(false));
}

// Enter and exit are a pair: Init and the exit handler are what turn the border off again. Both
// events have to stay listed in HandledPointerEvents.
void CarpetShowInfoScript::OnPointerEnter(engine::PointerEventData&) {
    if (border) border->SetActive(true);
}

void CarpetShowInfoScript::OnPointerExit(engine::PointerEventData&) {
    if (border) border->SetActive(false);
}

// ---- broken mark -----------------------------------------------------------------------------------

