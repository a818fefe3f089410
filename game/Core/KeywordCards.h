#pragma once
// The cards the back object opens for keywords, bullets and enchants, and the hover component
// that shows one keyword's card while the pointer is over its UI element.
#include <string>

#include "Core/CardRecords.h"
#include "Data/Local.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandler.h"

// Templates name a hover tip's keyword ("keywordTip": "Shield").
ENGINE_ENUM_NAMES(Local::KeywordText)

namespace engine {
class Image;
class Text;
}  // namespace engine

// Cards never take the pointer: their graphics stop being raycast targets.
void DisableCardRayCast(engine::GameObject* card);

class KeywordInfoScript : public engine::Component {
public:
    engine::Ref<engine::Text> titleTxt;
    engine::Ref<engine::Text> infoTxt;
    engine::Ref<engine::Image> border;
    std::string goldenSkin;

    void Fields(engine::FieldVisitor& v) override;
    // The part of the content from the overflow word on is shown dark red; a content of 32 or more
    // characters gets a smaller font.
    void Init(const std::string& title, const std::string& content, engine::Color color, bool isGolden);
    void Hide();
    void DisableRayCast() { DisableCardRayCast(gameObject()); }
};

// A small card of a bullet that a text names.
class SimpleBulletInfoScript : public engine::Component {
public:
    engine::Ref<engine::Image> leftBorder, rightBorder, icon;
    engine::Ref<engine::Text> title, info, dmg;
    std::string fireBorder, iceBorder, thunderBorder, woodBorder, windBorder, darkBorder, lightIconBorder, mudBorder;
    std::string normalBorder, rareBorder, epicBorder, langedaryBorder;

    void Fields(engine::FieldVisitor& v) override;
    // Icon, damage, name and marked-up description of the bullet; with needSecondModify its
    // description's keywords open their own cards too.
    void Init(const BulletCard& bullet, bool needSecondModify);
    void Hide();
    void DisableRayCast() { DisableCardRayCast(gameObject()); }
    // The key the cards of bullet cards' texts are grouped under.
    static constexpr const char* GroupKey = "SimpleBulletInfoScript";
};

class EnchantTipScript : public engine::Component {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> nameTxt;
    engine::Ref<engine::Text> infoTxt;

    void Fields(engine::FieldVisitor& v) override;
    // The enchant's icon, its name in its element's colour and its description.
    void Init(const EnchantCard& enchant);
};

class TipExt : public engine::Component, public engine::PointerHandler {
public:
    Local::KeywordText keywordTip = Local::KeywordText::None;
    std::string instanceKey;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnPointerEnter(engine::PointerEventData&) override;
    void OnPointerExit(engine::PointerEventData&) override;
    void OnPointerClick(engine::PointerEventData&) override;
    engine::PointerEvents HandledPointerEvents() const override {
        return engine::PointerEvents::Enter | engine::PointerEvents::Exit | engine::PointerEvents::Click;
    }
};
