/*
 * Fills a bullet card from a bullet and updates it while it is open. Init stores the bullet and
 * the card type, derives from the type how the text and enchant tips behave, then sets each part
 * in turn. Later calls change one part and rely on the Bullet, InfoType and Enchants left by Init.
 * Enchants come in two forms: pointers drawn with their own stack, and offered records drawn with
 * the stack in the record. ShowAnim and DestroySelf open and close the time in which canOperate is
 * true.
 */
#include "Battle/UI/BulletInfoScript.h"
#include "Battle/UI/Shown.h"

#include <algorithm>

#include "Common/AnimationHelper.h"
#include "Common/Global.h"
#include "Core/KeywordCards.h"
#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "Model/Enchant/EnchantBase.h"
#include "Model/Item/BulletBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(EnchantShowScript);
ENGINE_REGISTER_COMPONENT(BulletInfoScript);

void EnchantShowScript::Fields(engine::FieldVisitor& v) {
    v("render", render);
    v("number", number);
}

void EnchantShowScript::Init(const std::string& iconSprite, ElementTypeEnum element, int num) {
    if (render) render->sprite = iconSprite;
    if (number) {
        number->text = std::to_string(num);
        number->color = Global::GetElementColor(element);
    }
}

void BulletInfoScript::Fields(engine::FieldVisitor& v) {
    v("bulletName", bulletName);
    v("bulletInfo", bulletInfo);
    v("countdownNum", countdownNum);
    v("attackNum", attackNum);
    v("icon", icon);
    v("attackIcon", attackIcon);
    v("back", back);
    v("border", border);
    v("arrow", arrow);
    v("bulletStar", bulletStar);
    v("noTripStar", noTripStar);
    v("elementStar", elementStar);
    v("doubleUpgradeStar", doubleUpgradeStar);
    v("tripUpgradeStar", tripUpgradeStar);
    v("upgradeEffectRender", upgradeEffectRender);
    v("star", star);
    v("shortKey", shortKey);
    v("enchantContainer", enchantContainer);
    v("selectAnim", selectAnim);
    v("enchantShowPrefab", enchantShowPrefab);
    v("qualitySprites", qualitySprites);
    // Both sets visit per-element fields on the same visitor; the true flag gives the attack set
    // its suffix, which keeps the two groups of names apart.
    elementSprites.Fields(v);
    attackSprites.Fields(v, true);
    v("normalStar", normalStar);
    v("rareStar", rareStar);
    v("epicStar", epicStar);
    v("legendaryStar", legendaryStar);
    v("shortKeyIcon", shortKeyIcon);
}

std::string BulletInfoScript::ElementSprite(ElementTypeEnum element) const { return elementSprites.Of(element); }

std::string BulletInfoScript::ElementAttackSprite(ElementTypeEnum element) const {
    return attackSprites.Of(element);
}

// A card can be filled again: the select animation and the four marks are switched off first, so
// none stays on from an earlier bullet.
void BulletInfoScript::Init(BulletBase* bullet, BulletInfoTypeEnum infoType) {
    if (selectAnim) selectAnim->SetActive(false);
    Bullet = bullet;
    InfoType = infoType;
    for (engine::Image* part : {upgradeEffectRender.get(), doubleUpgradeStar.get(), tripUpgradeStar.get(), shortKey.get()})
        SetShown(part, false);
    // With no bullet the marks are off and Bullet is null, which RefreshInfo and SetUpgradeShow
    // check; the other parts keep what they showed.
    if (!bullet) return;
    // A hover card never takes the pointer from what it describes.
    if (infoType != BulletInfoTypeEnum::SelectBullet) DisableCardRayCast(gameObject());
    // Both flags must be set before RefreshInfo, which reads them. In battle showInfo_ is true and
    // readTemplate_ false; in the gallery both are true; for the other two types showInfo_ is
    // false and readTemplate_ true.
    showInfo_ = infoType == BulletInfoTypeEnum::ShowBulletInBattle || infoType == BulletInfoTypeEnum::ShowBulletInGallery;
    readTemplate_ = infoType != BulletInfoTypeEnum::ShowBulletInBattle;
    RefreshInfo();

    if (icon) icon->sprite = bullet->Icon();
    CurrentBulletDmg = bullet->CurrentDamage;
    setAttackNum(CurrentBulletDmg);
    // A negative countdown hides the number, while 0 is a real value and shows as "g0".
    if (countdownNum) {
        SetShown(countdownNum.get(), bullet->CurrentCountDown >= 0);
        if (bullet->CurrentCountDown >= 0) countdownNum->text = "g" + std::to_string(bullet->CurrentCountDown);
    }

    // The quality becomes an index counted from Normal, so Normal gives 0 and picks normalStar.
    // The size check on qualitySprites is separate because that list comes from the template and
    // may be shorter than four.
    const int quality = static_cast<int>(bullet->itemQuality) - static_cast<int>(ItemQualityEnum::Normal);
    const std::string* stars[] = {&normalStar, &rareStar, &epicStar, &legendaryStar};
    if (quality >= 0 && quality < 4) {  // other qualities keep the template's back and star
        if (back && quality < static_cast<int>(qualitySprites.size())) back->sprite = qualitySprites[quality];
        if (star) star->sprite = *stars[quality];
    }

    // The element's sprite also decides visibility: when it is empty, border and attack icon are
    // hidden together.
    const std::string elementSprite = ElementSprite(bullet->ElementType);
    SetShown(border.get(), !elementSprite.empty());
    SetShown(attackIcon.get(), !elementSprite.empty());
    if (border) border->sprite = elementSprite;
    if (attackIcon) attackIcon->sprite = ElementAttackSprite(bullet->ElementType);

    Enchants.clear();
    // A template's enchants win over the bullet's own, whatever the card type. Without a template,
    // the bullet's own list is used in battle only, and for other types Enchants stays empty.
    const std::vector<engine::Ref<EnchantBase>>* source = nullptr;
    if (bullet->Template) source = &bullet->Template->Enchants;
    else if (infoType == BulletInfoTypeEnum::ShowBulletInBattle) source = &bullet->Enchants;
    if (source) {
        for (const auto& enchant : *source)
            if (enchant) Enchants.push_back(enchant.get());
        LoadEnchant(Enchants);
    }

    SetShown(arrow.get(), false);
    SetUpgradeShow(bullet->UpgradeLevel);
}

// Runs on its own after Init when the text has to change, with the flags Init chose. Without a
// main back the plain description is shown, with no keyword markup. The subject is a local passed
// by address, so it has to live until ModifyKeyword returns.
void BulletInfoScript::RefreshInfo() {
    if (!Bullet || !bulletInfo) return;
    const std::string description = Bullet->GetInfo(readTemplate_);
    MainBackManager* mainBack = MainBackHelper::GetMainBack();
    const KeywordSubject subject = Bullet->AsKeywordSubject();
    bulletInfo->text = mainBack ? mainBack->ModifyKeyword(GroupKey, description, showInfo_, &subject, false) : description;
}

// Level 1 shows both stars and adds "+" to the name, -1 shows noTripStar, and any other level
// shows none of the three. The level is a parameter, so a card can show one that differs from the
// bullet's own.
void BulletInfoScript::SetUpgradeShow(int upgradeLevel) {
    if (!Bullet) return;
    const bool upgraded = upgradeLevel == 1;
    SetShown(bulletStar.get(), upgraded);
    SetShown(elementStar.get(), upgraded);
    SetShown(noTripStar.get(), upgradeLevel == -1);
    if (upgraded && elementStar) elementStar->color = Global::GetBulletColor(Bullet->ElementType);
    if (!bulletName) return;
    bulletName->text = Bullet->GetName() + (upgraded ? "+" : "");
    if (upgraded) bulletName->color = engine::Color{73.f / 255, 0, 12.f / 255, 1};
}

// The scale steps are inclusive: 998 leaves the size alone, 999 sets 0.2 and 99999 sets 0.15. The
// larger limit has to be tested first, or the 999 case would catch it.
void BulletInfoScript::setAttackNum(int dmg) {
    if (!attackNum) return;
    attackNum->text = "c" + std::to_string(dmg);
    // Long numbers shrink to fit the badge; a number that falls back keeps the smaller size.
    if (dmg >= 99999) attackNum->transform()->setLocalScale({0.15f, 0.15f, 0.15f});
    else if (dmg >= 999) attackNum->transform()->setLocalScale({0.2f, 0.2f, 0.2f});
}

// The clamped value is stored, not just displayed: 30 with a delta of -50 becomes 0, and a
// following +10 gives 10. The bullet's own CurrentDamage is not touched.
void BulletInfoScript::ChangeBulletDmg(int delta) {
    CurrentBulletDmg = std::max(0, CurrentBulletDmg + delta);
    setAttackNum(CurrentBulletDmg);
}

// An index outside shortKeyIcon is still stored, but the picture stays as it was.
void BulletInfoScript::SetSelectIndex(int index) {
    SelectIndex = index;
    if (shortKey && index >= 0 && index < static_cast<int>(shortKeyIcon.size())) shortKey->sprite = shortKeyIcon[index];
}

// At most one mark is on: 0 shows neither, 1 the pair mark, and 2 or 3 the triple mark alone.
void BulletInfoScript::SetSameBulletWhenSelect(int sameNum) {
    SameNum = sameNum;
    SetShown(doubleUpgradeStar.get(), sameNum == 1);
    SetShown(tripUpgradeStar.get(), sameNum >= 2);
}

void BulletInfoScript::LoadEnchant(const std::vector<EnchantBase*>& enchants) {
    if (enchants.empty()) return;
    if (enchantContainer) {
        // Old chips go before new ones are added, since addChip appends to the container and would
        // otherwise leave both sets there.
        AnimationHelper::ClearChildren(enchantContainer->transform());
        if (enchantShowPrefab) {
            for (EnchantBase* enchant : enchants) {
                if (!enchant) continue;
                addChip(enchant->Icon, enchant->mainType, enchant->StackNum);
            }
        }
    }
    // Tips follow in battle and in the gallery only. The earlier ones are hidden first so those of
    // another bullet don't stay open. They are built from the Enchants member, which Init fills
    // and passes in as the argument.
    if (!showInfo_) return;
    if (MainBackManager* mainBack = MainBackHelper::GetMainBack()) {
        mainBack->HideAllEnchantInfo();
        mainBack->ShowEnchantInfo(EnchantBase::Cards(Enchants, false));
    }
}

void BulletInfoScript::addChip(const std::string& iconSprite, ElementTypeEnum element, int num) {
    if (!enchantContainer || !enchantShowPrefab) return;
    EnchantShowScript* chip = engine::Instantiate(enchantShowPrefab.get(), enchantContainer->transform());
    if (!chip) return;
    chip->transform()->setLocalScale({1, 1, 1});
    chip->Init(iconSprite, element, num);
}

// Unlike LoadEnchant, the number on a chip is the record's Stack, not the enchant's StackNum, and
// tips open for each card type except SelectBullet.
void BulletInfoScript::loadEnchant(const std::vector<EnchantDataModel>& datas) {
    if (datas.empty()) return;
    if (enchantContainer) AnimationHelper::ClearChildren(enchantContainer->transform());
    for (const EnchantDataModel& data : datas)
        if (data.Enchant) addChip(data.Enchant->Icon, data.Enchant->mainType, data.Stack);
    if (InfoType == BulletInfoTypeEnum::SelectBullet) return;
    if (MainBackManager* mainBack = MainBackHelper::GetMainBack()) mainBack->ShowEnchantInfo(EnchantBase::Cards(Enchants, false));
}

// Enchants gets one entry per record in the same order, replacing what Init collected; it must be
// filled before loadEnchant, which builds the tips from it.
void BulletInfoScript::InitEnchatTemplate(const std::vector<EnchantDataModel>& datas) {
    Enchants.clear();
    EnchantDatas = datas;
    for (const EnchantDataModel& data : datas) Enchants.push_back(data.Enchant.get());
    loadEnchant(EnchantDatas);
}

void BulletInfoScript::AddEnchantTemplate(const EnchantDataModel& model) {
    if (EnchantDatas.empty()) {
        EnchantDatas = {model};
        Enchants.push_back(model.Enchant.get());
        return;
    }
    const std::string key = model.Enchant ? model.Enchant->enchantKey : std::string{};
    auto same = std::find_if(EnchantDatas.begin(), EnchantDatas.end(),
                             [&](const EnchantDataModel& d) { return d.Enchant && d.Enchant->enchantKey == key; });
    if (same != EnchantDatas.end()) {
        // The record's stack stops at 10: 8 plus 5 gives 10, not 13.
        same->Stack = std::min(same->Stack + model.Stack, 10);
        // Enchants may also hold entries collected by Init, so its positions need not match
        // EnchantDatas and the enchant is looked up by key again. The first match takes the change
        // and the loop ends.
        for (EnchantBase* enchant : Enchants)
            if (enchant && enchant->enchantKey == key) {
                enchant->StackChange(model.Stack);
                break;
            }
    } else {
        EnchantDatas.push_back(model);
        Enchants.push_back(model.Enchant.get());
    }
    loadEnchant(EnchantDatas);
}

void BulletInfoScript::ShowAnim() {
    AnimationHelper::ChangeAllUI(gameObject(), 0, 0, 0, 0);
    // The fade outlives a card destroyed meanwhile, so it holds the card by handle.
    engine::Ref<BulletInfoScript> card(this);
    // canOperate turns true in the callback at the end of the 0.2 second fade, not when the fade
    // starts.
    AnimationHelper::ShowAllUI(gameObject(), 0.2f, 0, [card] {
        if (card) card->canOperate = true;
    });
}

// canOperate is cleared first, so the card is marked inactive during the whole fade. The immediate
// path needs both times at zero or below; a hideTime of 0 with a delay of 0.5 still goes through
// HideAllUI, and the object is destroyed in its callback.
void BulletInfoScript::DestroySelf(float hideTime, float delayTime) {
    canOperate = false;
    if (MainBackManager* mainBack = MainBackHelper::GetMainBack()) mainBack->HideAllInfo();
    engine::GameObject* self = gameObject();
    if (hideTime <= 0 && delayTime <= 0) {
        engine::Destroy(self);
        return;
    }
    engine::Ref<engine::GameObject> held(self);
    AnimationHelper::HideAllUI(self, hideTime, delayTime, [held] {
        if (held) engine::Destroy(held.get());
    });
}
