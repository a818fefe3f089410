/*
 * Fills the small tiles for bullets, relics, event buffs and element counts, and opens and closes
 * the info cards that belong to them. A tile's Init stores its item and a callback and sets its
 * picture; bullet and relic tiles also look up whether the player has met the item. Pointer enter
 * and exit go to that callback, and the screen that owns the tile can pass them on to TileCards.
 * TileCards closes the card it holds of that kind before making another, so each kind has at most
 * one open. Tile and card work on the same item object, so what a hover sets on a bullet stays on
 * it.
 */
#include "Menu/CollectionTiles.h"

#include <algorithm>

#include "Battle/UI/BulletInfoScript.h"
#include "Battle/UI/RemainsInfoScript.h"
#include "Common/Global.h"
#include "Core/CommonComponents.h"
#include "Core/GameManager.h"
#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "Model/Buff/BuffWidgets.h"
#include "Model/Buff/EventBuffBase.h"
#include "Model/Enchant/EnchantBase.h"
#include "Model/Item/BulletBase.h"
#include "Model/Item/RemainsBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
// Switches the part's whole game object, not just the component. A part the template left unset is
// skipped.
void setShown(engine::Component* part, bool shown) {
    if (part) part->gameObject()->SetActive(shown);
}
// Bullets and relics are looked up in the same list of names, so a key used by both would count as
// seen for both. The match is exact and the search linear, run once per tile Init.
bool seen(const std::string& key) {
    const auto& names = GameManager::Instance().Collection.ItemNames;
    return std::find(names.begin(), names.end(), key) != names.end();
}
// An unseen item: its icon as a black shape under the lock.
void showSeen(engine::Image* icon, engine::Image* lockIcon, bool used) {
    // Both states write the colour and the lock, so a tile that is given another item does not
    // keep the look of the last one.
    if (icon) icon->color = used ? engine::Color(1, 1, 1, 1) : engine::Color(0, 0, 0, 1);
    setShown(lockIcon, !used);
}
constexpr engine::PointerEvents kHover = engine::PointerEvents::Enter | engine::PointerEvents::Exit;

// A card made under the canvas at the tile, then moved within the canvas.
template <class Card>
Card* cardAt(Card* prefab, engine::GameObject* canvas, const engine::Component* tile, engine::Vector2 offset) {
    // The parent is the canvas and not the tile, so the offset below is in canvas units and the
    // card is not tied to the tile's own transform.
    Card* card = engine::Instantiate(prefab, canvas ? canvas->transform() : nullptr);
    if (!card) return nullptr;
    if (auto* rect = card->template GetComponent<engine::RectTransform>()) rect->anchoredPosition();
    card->transform()->setPosition(tile->transform()->position());
    // Beside the tile, never over it: at least the two half widths apart.
    if (offset.y == 0) {
        auto* cardRect = card->template GetComponent<engine::RectTransform>();
        auto* tileRect = tile->template GetComponent<engine::RectTransform>();
        // Half of each width plus a gap of 6. A card 300 wide at a tile 80 wide needs 150 + 40 + 6
        // = 196.
        const float apart = (cardRect ? cardRect->size().x / 2 : 0) + (tileRect ? tileRect->size().x / 2 : 0) + 6;
        // The sign of the offset picks the side and the distance only grows: with 196 needed, 220
        // stays 220, -100 becomes -196, and 0 goes to the right at 196.
        offset.x = offset.x < 0 ? -std::max(-offset.x, apart) : std::max(offset.x, apart);
    }
    // Read only after the world position is set, since the local position is then the tile's place
    // as seen from the canvas. Depth is put back to 0.
    engine::Vector3 local = card->transform()->localPosition();
    card->transform()->setLocalPosition({local.x + offset.x, local.y + offset.y, 0});
    return card;
}
}  // namespace

void LoadSavedEnchants(BulletInfoScript* card, const std::vector<BulletEnchantModel>& enchants) {
    if (!card) return;
    std::vector<EnchantDataModel> datas;
    for (const BulletEnchantModel& saved : enchants)
        if (EnchantBase* tpl = engine::Resources::LoadKey<EnchantBase>(Global::Path_Enchant, saved.EnchantKey))
            datas.push_back({tpl, saved.Stack});
    // When no key could be loaded the card is left as its Init made it, rather than being given an
    // empty list.
    if (!datas.empty()) card->InitEnchatTemplate(datas);
}

// ---- bullet tile -----------------------------------------------------------------------------------

void BulletCollectionShowScript::Fields(engine::FieldVisitor& v) {
    v("icon", icon);
    v("lockIcon", lockIcon);
    v("upgradeIcon", upgradeIcon);
}

void BulletCollectionShowScript::Init(BulletBase* bullet, EnterCallback enterAction,
                                      const std::vector<BulletEnchantModel>* enchants) {
    // Each Init hides the upgrade mark, so SetUpgradeLevel has to be called after Init for the
    // mark to show.
    setShown(upgradeIcon.get(), false);
    Bullet = bullet;
    EnterAction = std::move(enterAction);
    // A null pointer means no saved list at all, while an empty list still sets HasEnchants. The
    // list is copied, so the caller's vector need not outlive the call.
    HasEnchants = enchants != nullptr;
    Enchants = enchants ? *enchants : std::vector<BulletEnchantModel>{};
    if (!bullet) return;
    // The tile sets its bullet up at level 0 whatever UpgradeLevel holds; the card sets the level
    // it was asked for when it opens.
    bullet->InfoInit(0);
    if (icon) icon->sprite = bullet->icon;
    // Worked out here and not on hover: an item met later stays locked on this tile until Init
    // runs again.
    used = seen(bullet->itemKey);
    showSeen(icon.get(), lockIcon.get(), used);
}

void BulletCollectionShowScript::SetUpgradeLevel(int level) {
    UpgradeLevel = level;
    // Only level 1 shows the mark; 0 and anything above 1 hide it.
    setShown(upgradeIcon.get(), level == 1);
}

void BulletCollectionShowScript::SetBattleSavePower(int power) {
    BattleSavePower = power;
    if (Bullet) engine::Log::Info("power:" + std::to_string(Bullet->CurrentDamage));
}

engine::PointerEvents BulletCollectionShowScript::HandledPointerEvents() const { return kHover; }

void BulletCollectionShowScript::OnPointerEnter(engine::PointerEventData&) {
    // A locked tile reports neither enter nor exit, so the screen never hears of it and no card
    // opens.
    if (used && EnterAction) EnterAction(this, true);
}

void BulletCollectionShowScript::OnPointerExit(engine::PointerEventData&) {
    if (used && EnterAction) EnterAction(this, false);
}

// ---- relic tile ------------------------------------------------------------------------------------

void SealCollectionShowScript::Fields(engine::FieldVisitor& v) {
    v("icon", icon);
    v("lockIcon", lockIcon);
}

void SealCollectionShowScript::Init(RemainsBase* seal, EnterCallback enterAction) {
    Seal = seal;
    EnterAction = std::move(enterAction);
    if (!seal) return;
    seal->InfoInit();
    // The Chinese version may have its own picture for a relic; an empty name falls back to the
    // common icon.
    const std::string cn = GameManager::Instance().ChineseVersion() ? seal->GetCNIcon() : std::string();
    if (icon) icon->sprite = cn.empty() ? seal->Icon() : cn;
    used = seen(seal->ItemKey());
    showSeen(icon.get(), lockIcon.get(), used);
}

engine::PointerEvents SealCollectionShowScript::HandledPointerEvents() const { return kHover; }

void SealCollectionShowScript::OnPointerEnter(engine::PointerEventData&) {
    if (used && EnterAction) EnterAction(this, true);
}

void SealCollectionShowScript::OnPointerExit(engine::PointerEventData&) {
    if (used && EnterAction) EnterAction(this, false);
}

// ---- event tile ------------------------------------------------------------------------------------

void EventShowScript::Fields(engine::FieldVisitor& v) { v("icon", icon); }

void EventShowScript::Init(EventBuffBase* buff, EnterCallback enterAction) {
    EventBuff = buff;
    EnterAction = std::move(enterAction);
    // Without a buff or its render the icon keeps the sprite it already had.
    if (icon && buff && buff->render) icon->sprite = buff->render->sprite;
}

engine::PointerEvents EventShowScript::HandledPointerEvents() const { return kHover; }

void EventShowScript::OnPointerEnter(engine::PointerEventData&) {
    // There is no seen check here: an event buff has no locked state, so every hover is reported.
    if (EnterAction) EnterAction(this, true);
}

void EventShowScript::OnPointerExit(engine::PointerEventData&) {
    if (EnterAction) EnterAction(this, false);
}

// ---- element counter -------------------------------------------------------------------------------

void ElementShowScript::Fields(engine::FieldVisitor& v) {
    v("render", render);
    v("numTxt", numTxt);
    v("fire", fire);
    v("ice", ice);
    v("thunder", thunder);
    v("wood", wood);
    v("wind", wind);
    v("dark", dark);
    v("lightIcon", lightIcon);
    v("mud", mud);
}

// Physical takes the wind sprite. An element without a case, such as None, hides the icon, but its
// number is still written.
void ElementShowScript::Init(ElementTypeEnum element, int num) {
    const std::string* sprite = nullptr;
    switch (element) {
        case ElementTypeEnum::Fire: sprite = &fire; break;
        case ElementTypeEnum::Ice: sprite = &ice; break;
        case ElementTypeEnum::Thunder: sprite = &thunder; break;
        case ElementTypeEnum::Wood: sprite = &wood; break;
        case ElementTypeEnum::Physical: sprite = &wind; break;
        case ElementTypeEnum::Dark: sprite = &dark; break;
        case ElementTypeEnum::Light: sprite = &lightIcon; break;
        case ElementTypeEnum::Mud: sprite = &mud; break;
        default: break;
    }
    if (render) {
        // Set in both directions, so a counter hidden for one element shows again when Init gets
        // another.
        render->gameObject()->SetActive(sprite != nullptr);
        if (sprite) render->sprite = *sprite;
    }
    if (numTxt) numTxt->text = std::to_string(num);
}

// ---- hover cards -----------------------------------------------------------------------------------

void TileCards::Bullet(engine::GameObject* canvas, BulletInfoScript* prefab, BulletCollectionShowScript* tile,
                       bool enter, float dx, int level, bool withSaved) {
    // Closing comes before every check, so a call with enter false, or with a tile that has no
    // bullet, still removes the open card.
    if (bulletInfo) bulletInfo->DestroySelf(0, 0);
    bulletInfo = {};
    if (!enter || !prefab || !tile || !tile->Bullet) return;
    BulletBase* bullet = tile->Bullet.get();
    // The level comes from the caller, not from the tile's UpgradeLevel. Level and power are put
    // on the bullet before card->Init receives it.
    bullet->InfoInit(level);
    if (withSaved) bullet->SetPower(tile->BattleSavePower);
    BulletInfoScript* card = cardAt(prefab, canvas, tile, {dx, 0});
    if (!card) return;
    card->Init(bullet, BulletInfoScript::BulletInfoTypeEnum::ShowBulletInGallery);
    // Added after card->Init, onto a card that already has its bullet.
    if (withSaved) LoadSavedEnchants(card, tile->Enchants);
    bulletInfo = card;
}

void TileCards::Seal(engine::GameObject* canvas, RemainsInfoScript* prefab, SealCollectionShowScript* tile,
                     bool enter, float dx) {
    if (sealInfo) sealInfo->DestroySelf(0, 0);
    sealInfo = {};
    if (!enter || !prefab || !tile || !tile->Seal) return;
    RemainsInfoScript* card = cardAt(prefab, canvas, tile, {dx, 0});
    if (!card) return;
    card->Init(nullptr, tile->Seal.get(), RemainsInfoScript::RemainsInfoTypeEnum::ShowRemainsInGallery);
    sealInfo = card;
}

void TileCards::Event(engine::GameObject* canvas, EventShowScript* tile, bool enter) {
    if (info) info->DestroySelf();
    info = {};
    if (!enter || !tile || !tile->EventBuff) return;
    engine::GameObject* prefab = Global::Pre_EventBuffInfo();
    auto* tpl = prefab ? prefab->GetComponent<EventBuffInfScript>() : nullptr;
    if (!tpl) return;
    // The vertical offset is not 0, so cardAt skips the width rule and moves the card exactly 150
    // left and 400 along y.
    EventBuffInfScript* card = cardAt(tpl, canvas, tile, {-150, 400});
    if (!card) return;
    card->Init(tile->EventBuff.get());
    // This card may overlap its tile, and if it caught the pointer it could end the very hover
    // that opened it.
    card->DisableRayCast();
    info = card;
}

void TileCards::CloseAll() {
    // With enter false the three calls return right after closing, before the null canvas, prefab
    // or tile is used. Calling this with no card open does nothing to the cards.
    Bullet(nullptr, nullptr, nullptr, false, 0, 0, false);
    Seal(nullptr, nullptr, nullptr, false, 0);
    Event(nullptr, nullptr, false);
    if (MainBackManager* back = MainBackHelper::FindMainBack()) back->HideAllInfo();
}

// The tiles and the counter are engine components and are registered here; TileCards is a plain
// class held by value and needs no entry.
ENGINE_REGISTER_COMPONENT(BulletCollectionShowScript);
ENGINE_REGISTER_COMPONENT(SealCollectionShowScript);
ENGINE_REGISTER_COMPONENT(EventShowScript);
ENGINE_REGISTER_COMPONENT(ElementShowScript);
