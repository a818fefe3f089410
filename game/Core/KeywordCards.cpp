/*
 * Fills the cards the back object opens and drives the hover tip that asks for one.
 * MainBackManager instantiates a card from its template, calls its Init, and later destroys it
 * through Hide or by clearing its container. A bullet card calls back into the manager during Init
 * to mark up its description and, if asked, to open cards for the keywords in it. TipExt holds no
 * card itself: it sends its keyword to the manager under its own key and closes by that key.
 * References to UI parts are tested before use, so a template may leave parts out.
 */
#include "Core/KeywordCards.h"

#include "Common/AnimationHelper.h"
#include "Common/GameRandom.h"
#include "Common/Global.h"
#include "Core/KeywordMarkup.h"
#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/services/Random.h"
#include "engine/services/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(KeywordInfoScript);
ENGINE_REGISTER_COMPONENT(SimpleBulletInfoScript);
ENGINE_REGISTER_COMPONENT(EnchantTipScript);
ENGINE_REGISTER_COMPONENT(TipExt);

std::span<const std::pair<Local::KeywordText, const char*>> engine::EnumNames<Local::KeywordText>::Get() {
    static const auto table = [] {
        // The table points into these strings, so they are static and their room is reserved
        // first: growing the vector would move the strings, and a short one keeps its characters
        // inside the object, which would leave its pointer dangling.
        static std::vector<std::string> names;
        std::vector<std::pair<Local::KeywordText, const char*>> out;
        const auto& values = KeywordMarkup::KeywordTexts();
        names.reserve(values.size());
        for (Local::KeywordText key : values) {
            names.push_back(Local::Name(key));
            out.emplace_back(key, names.back().c_str());
        }
        return out;
    }();
    return table;
}

void DisableCardRayCast(engine::GameObject* card) {
    for (engine::Graphic* graphic : AnimationHelper::SearchAllUI(card)) graphic->raycastTarget = false;
}

// ---- keyword card --------------------------------------------------------------------------------

void KeywordInfoScript::Fields(engine::FieldVisitor& v) {
    v("titleTxt", titleTxt);
    v("infoTxt", infoTxt);
    v("border", border);
    v("goldenSkin", goldenSkin);
}

void KeywordInfoScript::Init(const std::string& title, const std::string& content, engine::Color color,
                             bool isGolden) {
    std::string shown = content;
    const std::string overflow = Local::GetUILocal(Local::UIText::Overflow);
    // An empty overflow word is skipped, since find would match it at 0 and colour the whole
    // content. With the word "Overflow", "Heals. Overflow adds armor" turns red from index 7 on.
    if (const size_t at = overflow.empty() ? std::string::npos : content.find(overflow); at != std::string::npos)
        shown = content.substr(0, at) + "<color=#7c0000>" + content.substr(at) + "</color>";
    if (infoTxt) {
        infoTxt->text = shown;
        // Counts the characters of the content as passed in, so the added colour tags don't push a
        // text over the limit.
        if (engine::Utf8Length(content) >= 32) infoTxt->fontSize = 20;
    }
    if (titleTxt) {
        titleTxt->text = title;
        titleTxt->color = color;
    }
    if (isGolden && border) border->sprite = goldenSkin;
}

void KeywordInfoScript::Hide() { engine::Destroy(gameObject()); }

// ---- bullet and enchant cards ----------------------------------------------------------------------

void SimpleBulletInfoScript::Fields(engine::FieldVisitor& v) {
    v("leftBorder", leftBorder);
    v("rightBorder", rightBorder);
    v("icon", icon);
    v("title", title);
    v("info", info);
    v("dmg", dmg);
    v("fireBorder", fireBorder);
    v("iceBorder", iceBorder);
    v("thunderBorder", thunderBorder);
    v("woodBorder", woodBorder);
    v("windBorder", windBorder);
    v("darkBorder", darkBorder);
    v("lightIconBorder", lightIconBorder);
    v("mudBorder", mudBorder);
    v("normalBorder", normalBorder);
    v("rareBorder", rareBorder);
    v("epicBorder", epicBorder);
    v("langedaryBorder", langedaryBorder);
}

void SimpleBulletInfoScript::Init(const BulletCard& bullet, bool needSecondModify) {
    if (icon) icon->sprite = bullet.Icon;
    if (dmg) dmg->text = std::to_string(bullet.Damage);
    DisableRayCast();
    if (title) title->text = bullet.Name;
    const std::string& description = bullet.Info;
    MainBackManager* back = MainBackHelper::GetMainBack();
    const KeywordSubject subject = bullet.Subject();
    // With showInfo false this only marks up the text: no cards open and no group is stored.
    // Without a back object the brackets stay in the text.
    if (info) info->text = back ? back->ModifyKeyword(GroupKey, description, false, &subject, false) : description;
    // This pass skips entries that are bullets, so a bullet card never opens further bullet cards
    // and the calls can't go on without end.
    if (needSecondModify && back) back->ModifySecondKeyword(GroupKey, description);
    if (rightBorder) {
        switch (bullet.Quality) {
            case ItemQualityEnum::Normal: rightBorder->sprite = normalBorder; break;
            case ItemQualityEnum::Rare: rightBorder->sprite = rareBorder; break;
            case ItemQualityEnum::Epic: rightBorder->sprite = epicBorder; break;
            case ItemQualityEnum::Legendary: rightBorder->sprite = langedaryBorder; break;
            default: break;  // other qualities keep the template's border
        }
    }
    if (leftBorder) {
        switch (bullet.Element) {
            case ElementTypeEnum::Ice: leftBorder->sprite = iceBorder; break;
            case ElementTypeEnum::Thunder: leftBorder->sprite = thunderBorder; break;
            case ElementTypeEnum::Wood: leftBorder->sprite = woodBorder; break;
            case ElementTypeEnum::Physical: leftBorder->sprite = windBorder; break;
            case ElementTypeEnum::Dark: leftBorder->sprite = darkBorder; break;
            case ElementTypeEnum::Light: leftBorder->sprite = lightIconBorder; break;
            case ElementTypeEnum::Mud: leftBorder->sprite = mudBorder; break;
            // Fire and any element not listed above share the fire border, so this switch, unlike
            // the one for quality, always sets a sprite.
            default: leftBorder->sprite = fireBorder; break;
        }
    }
}

void SimpleBulletInfoScript::Hide() { engine::Destroy(gameObject()); }

void EnchantTipScript::Fields(engine::FieldVisitor& v) {
    v("icon", icon);
    v("nameTxt", nameTxt);
    v("infoTxt", infoTxt);
}

void EnchantTipScript::Init(const EnchantCard& enchant) {
    if (icon) icon->sprite = enchant.Icon;
    if (nameTxt) {
        nameTxt->text = enchant.Name;
        nameTxt->color = Global::GetElementColor(enchant.Element);
    }
    if (infoTxt) infoTxt->text = enchant.Info;
}

// ---- hover -------------------------------------------------------------------------------------------

void TipExt::Fields(engine::FieldVisitor& v) { v("keywordTip", keywordTip); }

// The fresh key keeps each tip's card in its own group, so leaving one element can't close another
// one's card.
void TipExt::Awake() { instanceKey = GameRandom::Cosmetic().NewGuid(); }

void TipExt::OnPointerEnter(engine::PointerEventData&) {
    if (keywordTip == Local::KeywordText::None) return;
    MainBackManager* back = MainBackHelper::GetMainBack();
    if (!back) return;
    // Only the card matters; the marked-up text is not shown anywhere.
    std::string token = "[";  // appended, not joined: g++ 12 falsely warns on "[" + text
    token += Local::GetKeywordLocal(keywordTip, false);
    token += ']';
    back->ModifyKeyword(instanceKey, token, true, nullptr, false);
}

void TipExt::OnPointerExit(engine::PointerEventData&) {
    if (MainBackManager* back = MainBackHelper::GetMainBack()) back->HideKeyword(instanceKey);
}

// A click closes the card at once; the exit event that comes later finds no group under the key
// and changes nothing.
void TipExt::OnPointerClick(engine::PointerEventData& data) { OnPointerExit(data); }
