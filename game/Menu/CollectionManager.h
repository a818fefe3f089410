#pragma once
// The collection book: per character, every bullet and relic it can meet, sorted into tabs by
// element and quality, seen or a locked silhouette. Opened from the main menu and from the
// battle's settings panel; hovering a seen item shows its card, a toggle shows the upgraded form.
#include <functional>
#include <string>
#include <vector>

#include "Common/Enums.h"
#include "Menu/CollectionTiles.h"
#include "Menu/MenuScreen.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class BulletInfoScript;
class RemainsInfoScript;

class PlayerPageScript : public engine::Component {
public:
    PlayerEnum player = PlayerEnum::LittleMagician;
    engine::Ref<engine::Button> btn;
    engine::Ref<engine::Text> title;  // the character's name
    float originY = 0;
    std::function<void(PlayerEnum)> SelectAction;

    void Fields(engine::FieldVisitor& v) override;
    void Init(std::function<void(PlayerEnum)> selectAction);
    void Select();
    void UnSelect();
    PlayerEnum Player() const { return player; }
};

// One element tab of a tile grid; the bullet and the relic tabs are alike.
class ElementTabScript : public engine::Component {
public:
    engine::Ref<engine::Button> btn;
    engine::Ref<engine::Image> icon;
    std::string fireIcon, iceIcon, thunderIcon, woodIcon, windIcon, darkIcon, lightIcon, mudIcon;
    ElementTypeEnum Element = ElementTypeEnum::None;
    std::function<void(ElementTypeEnum)> SelectAction;

    void Fields(engine::FieldVisitor& v) override;
    void Init(ElementTypeEnum element, std::function<void(ElementTypeEnum)> selectAction);
    void Select();
    void UnSelect();
};
class BulletTabScript : public ElementTabScript {};
class SealTabScript : public ElementTabScript {};

class CollectionManager : public MenuPanel {
public:
    static constexpr float kOpen = 0.1f;
    static constexpr float kCardSide = 220;

    // ---- template
    engine::Ref<engine::GameObject> mainCanvas, book, back, pages;
    std::vector<engine::Ref<PlayerPageScript>> playerPages;
    engine::Ref<engine::Image> mask;
    engine::Ref<engine::GameObject> bulletTabContainer, sealTabContainer, bulletContainer, sealContainer;
    engine::Ref<BulletTabScript> bulletTabPrefab;
    engine::Ref<SealTabScript> sealTabPrefab;
    engine::Ref<BulletCollectionShowScript> bulletCollectionShow;
    engine::Ref<SealCollectionShowScript> sealCollectionShow;
    engine::Ref<BulletInfoScript> bulletInfoPrefab;
    engine::Ref<RemainsInfoScript> sealInfoPrefab;
    engine::Ref<engine::Button> btnBack, btnTrip;
    std::string tripCheck, tripUncheck;

    // ---- run state
    PlayerEnum currentPlayer = PlayerEnum::LittleMagician;
    std::vector<engine::Ref<BulletTabScript>> bulletTabs;
    std::vector<engine::Ref<SealTabScript>> sealTabs;
    TileCards cards;
    bool tripChecked = false;
    bool leaving = false;
    std::function<void()> FinishAction;

    void Fields(engine::FieldVisitor& v) override;
    void Init(std::function<void()> finishAction) override;
    void OnDestroy() override;

    void SelectPlayer(PlayerEnum player);
    void SelectBulletTab(ElementTypeEnum element);
    void SelectSealTab(ElementTypeEnum element);
    void trip();
    void backMenu();
    void bulletAction(BulletCollectionShowScript* tile, bool isEnter);
    void sealAction(SealCollectionShowScript* tile, bool isEnter);

    // The book's template, made and opened over whatever is on screen.
    static void Open(std::function<void()> finish);
};
