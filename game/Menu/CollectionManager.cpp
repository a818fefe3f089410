/*
 * Runs the collection book: character pages, and for the chosen character one set of element tabs
 * for bullets and one for relics. Open instantiates the template and Init starts the animation.
 * Choosing a character rebuilds both tab sets and selects the first element in each; choosing a
 * tab rebuilds the tiles below it. Hovering a tile goes through bulletAction or sealAction to the
 * shared cards, which are closed before the tiles they belong to are cleared.
 */
#include "Menu/CollectionManager.h"

#include <algorithm>

#include "Battle/UI/BulletInfoScript.h"
#include "Battle/UI/MenuServices.h"
#include "Battle/UI/PanelOrder.h"
#include "Battle/UI/RemainsInfoScript.h"
#include "Common/AnimationHelper.h"
#include "Common/Global.h"
#include "Core/GameManager.h"
#include "Data/Local.h"
#include "Menu/MenuFade.h"
#include "Model/Item/BulletBase.h"
#include "Model/Item/BulletDataModel.h"
#include "Model/Item/ItemDataModel.h"
#include "Model/Item/RemainsBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {
const char* kBookPath = "Menu/Collection/Collection";

// Changes the height alone; x and z keep their current values.
void setLocalY(engine::Component* c, float y) {
    engine::Vector3 p = c->transform()->localPosition();
    c->transform()->setLocalPosition({p.x, y, p.z});
}
}  // namespace

// ---- character pages ---------------------------------------------------------------------------------

void PlayerPageScript::Fields(engine::FieldVisitor& v) {
    v("player", player);
    v("btn", btn);
    v("title", title);
}

void PlayerPageScript::Init(std::function<void(PlayerEnum)> selectAction) {
    SelectAction = std::move(selectAction);
    if (btn) {
        // The resting height must be read before Select moves the button to 0, because UnSelect
        // puts it back to this value. Init therefore has to run before the first selection.
        originY = btn->transform()->localPosition().y;
        btn->onClick.Add(
            [this] {
                if (SelectAction) SelectAction(player);
            },
            this);
    }
    if (title) title->text = Local::GetLifeLocal(EnumName(player), false);
}

void PlayerPageScript::Select() {
    if (!btn) return;
    // The chosen page's button is off, so pressing it again does not rebuild the book for the same
    // character.
    btn->interactable = false;
    setLocalY(btn.get(), 0);
}

void PlayerPageScript::UnSelect() {
    if (!btn) return;
    btn->interactable = true;
    setLocalY(btn.get(), originY);
}

// ---- element tabs ------------------------------------------------------------------------------------

void ElementTabScript::Fields(engine::FieldVisitor& v) {
    v("btn", btn);
    v("icon", icon);
    v("fireIcon", fireIcon);
    v("iceIcon", iceIcon);
    v("thunderIcon", thunderIcon);
    v("woodIcon", woodIcon);
    v("windIcon", windIcon);
    v("darkIcon", darkIcon);
    v("lightIcon", lightIcon);
    v("mudIcon", mudIcon);
}

void ElementTabScript::Init(ElementTypeEnum element, std::function<void(ElementTypeEnum)> selectAction) {
    Element = element;
    SelectAction = std::move(selectAction);
    // The sprite fields are strings, so a pointer to the matching one is enough. An element
    // without a case leaves it null, and the icon keeps the template's sprite.
    const std::string* sprite = nullptr;
    switch (element) {
        case ElementTypeEnum::Fire: sprite = &fireIcon; break;
        case ElementTypeEnum::Ice: sprite = &iceIcon; break;
        case ElementTypeEnum::Thunder: sprite = &thunderIcon; break;
        case ElementTypeEnum::Wood: sprite = &woodIcon; break;
        // Physical is the element that uses the field called windIcon.
        case ElementTypeEnum::Physical: sprite = &windIcon; break;
        case ElementTypeEnum::Dark: sprite = &darkIcon; break;
        case ElementTypeEnum::Light: sprite = &lightIcon; break;
        case ElementTypeEnum::Mud: sprite = &mudIcon; break;
        default: break;
    }
    if (icon && sprite) icon->sprite = *sprite;
    if (btn)
        btn->onClick.Add(
            [this] {
                if (SelectAction) SelectAction(Element);
            },
            this);
}

void ElementTabScript::Select() {
    // As with the pages, the chosen tab cannot be pressed again until another one is selected.
    if (btn) btn->interactable = false;
}

void ElementTabScript::UnSelect() {
    if (btn) btn->interactable = true;
}

// ---- the book ----------------------------------------------------------------------------------------

void CollectionManager::Fields(engine::FieldVisitor& v) {
    v("mainCanvas", mainCanvas);
    v("book", book);
    v("back", back);
    v("pages", pages);
    v("playerPages", playerPages);
    v("mask", mask);
    v("bulletTabContainer", bulletTabContainer);
    v("bulletTabPrefab", bulletTabPrefab);
    v("sealTabContainer", sealTabContainer);
    v("sealTabPrefab", sealTabPrefab);
    v("bulletContainer", bulletContainer);
    v("bulletCollectionShow", bulletCollectionShow);
    v("sealContainer", sealContainer);
    v("sealCollectionShow", sealCollectionShow);
    v("bulletInfoPrefab", bulletInfoPrefab);
    v("sealInfoPrefab", sealInfoPrefab);
    v("btnBack", btnBack);
    v("btnTrip", btnTrip);
    v("tripCheck", tripCheck);
    v("tripUncheck", tripUncheck);
}

// Existence is tested before loading. When the template is missing, finish still runs, so a caller
// waiting for the book to close is not left hanging.
void CollectionManager::Open(std::function<void()> finish) {
    engine::GameObject* tpl = engine::Resources::Exists(kBookPath) ? engine::Resources::LoadObject(kBookPath) : nullptr;
    auto* book = tpl ? tpl->GetComponent<CollectionManager>() : nullptr;
    if (!book) {
        engine::Log::Error(std::string("the collection book's template is missing: ") + kBookPath);
        if (finish) finish();
        return;
    }
    engine::Instantiate(book)->Init(std::move(finish));
}

// The book opens over the battle's settings panel too, which holds the game still: its moves run
// on real time.
void CollectionManager::Init(std::function<void()> finishAction) {
    FinishAction = std::move(finishAction);
    OverOpenPanels(this);
    const double version = static_cast<double>(GameManager::Instance().MainVersion);
    for (const auto& page : playerPages) {
        if (!page) continue;
        page->Init([this](PlayerEnum player) { SelectPlayer(player); });
        // Pages are hidden by game version: at 1.15, for instance, the DragonWarrior page is shown
        // and the Succubus page is not. A hidden page has been set up all the same, and
        // SelectPlayer still goes over it.
        const bool hidden = (page->player == PlayerEnum::DragonWarrior && version <= 1.11) ||
                            (page->player == PlayerEnum::Succubus && version <= 1.19);
        if (hidden) page->gameObject()->SetActive(false);
    }
    // Comes after the page loop, since selecting moves buttons whose resting height each page's
    // Init has to read first. It also fills the book before the opening animation.
    SelectPlayer(PlayerEnum::LittleMagician);
    if (btnBack) btnBack->onClick.Add([this] { backMenu(); }, this);

    if (mask) {
        // The template's own alpha is the target of the fade, so it is read before the animation
        // changes the colour.
        const float alpha = mask->color.a;
        AnimationHelper::ChangeAlpha(mask.get(), kOpen, 0, 0, alpha, true);
    }
    // The pages start out invisible and fade in only when the back has finished growing.
    MenuFade::To(pages.get(), 0, 0, 0);
    for (engine::GameObject* part : {book.get(), back.get()}) {
        if (!part) continue;
        const float size = part->transform()->localScale().x;
        // Each part is flattened to height 0 and grows to the x scale it had, so the template is
        // expected to be scaled alike in x and y.
        part->transform()->setLocalScale({size, 0, 0});
        engine::Ref<engine::GameObject> shown = pages;
        // Only the back's growth carries the follow-up, so the pages' fade starts once and not
        // once for each part. The pages are held by a reference that is tested again, as the book
        // may be gone by then.
        AnimationHelper::Height(part, size, kOpen, 0,
                                part == back.get() ? AnimationHelper::Action([shown] {
                                    if (shown) MenuFade::In(shown.get(), kOpen, {}, true);
                                })
                                                   : AnimationHelper::Action{},
                                true);
    }
    if (btnTrip) btnTrip->onClick.Add([this] { trip(); }, this);
    if (btnTrip)
        if (auto* image = btnTrip->GetComponent<engine::Image>()) image->sprite = tripUncheck;
}

void CollectionManager::OnDestroy() {
    // Repeated here although backMenu does it too, so a book destroyed in some other way closes
    // its card as well.
    cards.CloseAll();
    MenuPanel::OnDestroy();
}

void CollectionManager::backMenu() {
    // A second press during the fade is ignored; otherwise FinishAction would run twice.
    if (leaving) return;
    leaving = true;
    cards.CloseAll();
    engine::Ref<CollectionManager> self(this);
    MenuFade::Out(
        gameObject(), kOpen,
        [self] {
            if (!self) return;
            if (self->FinishAction) self->FinishAction();
            engine::Destroy(self->gameObject());
        },
        true);
}

// Rebuilds everything that depends on the character. currentPlayer is set first because
// SelectSealTab filters the relics by it.
void CollectionManager::SelectPlayer(PlayerEnum player) {
    currentPlayer = player;
    for (const auto& page : playerPages)
        if (page) {
            if (page->player == player) page->Select();
            else page->UnSelect();
        }
    cards.CloseAll();

    GameManager& gm = GameManager::Instance();
    PlayerBase* model = engine::Resources::LoadKey<PlayerBase>(Global::Path_PlayerPth, EnumName(player));
    // Called before the tabs are selected, since SelectBulletTab reads its bullets from this same
    // object.
    if (gm.BulletData) gm.BulletData->InitBattleData(player);
    // A named empty list, so the reference below has something that lives to the end of the
    // function when there is no model.
    const std::vector<ElementTypeEnum> none;
    const std::vector<ElementTypeEnum>& elements = model ? model->usableElementTypes : none;

    for (const auto& tab : bulletTabs)
        if (tab) engine::Destroy(tab->gameObject());
    for (const auto& tab : sealTabs)
        if (tab) engine::Destroy(tab->gameObject());
    // The lists must be emptied as well as their objects destroyed, because the tab selection
    // below walks them and should meet only the new tabs.
    bulletTabs.clear();
    sealTabs.clear();
    for (ElementTypeEnum element : elements) {
        if (bulletTabPrefab) {
            BulletTabScript* tab = engine::Instantiate(bulletTabPrefab.get(),
                                                       bulletTabContainer ? bulletTabContainer->transform() : transform());
            tab->Init(element, [this](ElementTypeEnum e) { SelectBulletTab(e); });
            bulletTabs.emplace_back(tab);
        }
        if (sealTabPrefab) {
            SealTabScript* tab = engine::Instantiate(sealTabPrefab.get(),
                                                     sealTabContainer ? sealTabContainer->transform() : transform());
            tab->Init(element, [this](ElementTypeEnum e) { SelectSealTab(e); });
            sealTabs.emplace_back(tab);
        }
    }
    // A character without elements (or without its template yet) shows empty pages, not the last one's.
    SelectBulletTab(elements.empty() ? ElementTypeEnum::None : elements.front());
    // The two pages are independent afterwards: each keeps its own element until another character
    // is chosen.
    SelectSealTab(elements.empty() ? ElementTypeEnum::None : elements.front());
}

void CollectionManager::SelectBulletTab(ElementTypeEnum element) {
    for (const auto& tab : bulletTabs)
        if (tab) {
            if (tab->Element == element) tab->Select();
            else tab->UnSelect();
        }
    // Called with no tile and isEnter false to take down the open card before its tile is cleared
    // away below.
    cards.Bullet(nullptr, nullptr, nullptr, false, 0, 0, false);
    if (bulletContainer) AnimationHelper::ClearChildren(bulletContainer->transform());
    BulletDataModel* data = GameManager::Instance().BulletData.get();
    // Tested after the clearing, so an element of None leaves an empty page instead of the
    // previous tiles.
    if (!data || !bulletCollectionShow || element == ElementTypeEnum::None) return;
    // One pass per quality puts the tiles in order from Normal to Legendary.
    for (ItemQualityEnum quality :
         {ItemQualityEnum::Normal, ItemQualityEnum::Rare, ItemQualityEnum::Epic, ItemQualityEnum::Legendary})
        for (BulletBase* bullet : data->GetBullet(quality, element)) {
            BulletCollectionShowScript* tile = engine::Instantiate(
                bulletCollectionShow.get(), bulletContainer ? bulletContainer->transform() : transform());
            tile->Init(
                bullet, [this](BulletCollectionShowScript* t, bool enter) { bulletAction(t, enter); }, nullptr);
        }
}

void CollectionManager::SelectSealTab(ElementTypeEnum element) {
    for (const auto& tab : sealTabs)
        if (tab) {
            if (tab->Element == element) tab->Select();
            else tab->UnSelect();
        }
    cards.Seal(nullptr, nullptr, nullptr, false, 0);
    if (sealContainer) AnimationHelper::ClearChildren(sealContainer->transform());
    const auto& items = GameManager::Instance().ItemData;
    if (!items || !sealCollectionShow || element == ElementTypeEnum::None) return;
    // Shared by both loops below, so general and character relics get the same tile and hover
    // handling.
    auto add = [this](RemainsBase* relic) {
        SealCollectionShowScript* tile =
            engine::Instantiate(sealCollectionShow.get(), sealContainer ? sealContainer->transform() : transform());
        tile->Init(relic, [this](SealCollectionShowScript* t, bool enter) { sealAction(t, enter); });
    };
    // General relics need only fit the element and not be disabled for the pool.
    for (const auto& relic : items->RemainsList())
        if (relic && relic->CheckElement(element) && !relic->DisablePool()) add(relic.get());
    // Character relics must also belong to the current character or to Everyone, so another
    // character's relics of the same element stay out.
    for (const auto& relic : items->PlayerRemainsList())
        if (relic && relic->CheckElement(element) && !relic->DisablePool() &&
            (relic->CheckPlayer(currentPlayer) || relic->CheckPlayer(PlayerEnum::Everyone)))
            add(relic.get());
}

// Flips the flag and the button's picture only. The new value is used the next time bulletAction
// runs; relic cards do not depend on it.
void CollectionManager::trip() {
    tripChecked = !tripChecked;
    if (btnTrip)
        if (auto* image = btnTrip->GetComponent<engine::Image>()) image->sprite = tripChecked ? tripCheck : tripUncheck;
}

// The tile calls this with isEnter true or false, and both go to cards, which opens or closes the
// card. The trip flag is passed as 1 or 0.
void CollectionManager::bulletAction(BulletCollectionShowScript* tile, bool isEnter) {
    cards.Bullet(mainCanvas.get(), bulletInfoPrefab.get(), tile, isEnter, kCardSide, tripChecked ? 1 : 0, false);
}

void CollectionManager::sealAction(SealCollectionShowScript* tile, bool isEnter) {
    // The same side distance as for bullets but negated, so the two kinds of card are offset in
    // opposite directions.
    cards.Seal(mainCanvas.get(), sealInfoPrefab.get(), tile, isEnter, -kCardSide);
}

// Makes Open reachable through MenuServices, so that other screens can open the book without
// including this class.
CHAMBERS_INSTALL_HOOK(MenuServices::CollectionBook, &CollectionManager::Open);

ENGINE_REGISTER_COMPONENT(PlayerPageScript);
ENGINE_REGISTER_COMPONENT(BulletTabScript);
ENGINE_REGISTER_COMPONENT(SealTabScript);
ENGINE_REGISTER_COMPONENT(CollectionManager);
