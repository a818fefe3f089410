// The collection book, opened from the main menu and read by pointer: pages by character, tabs by
// element, the tiles of each tab by quality, seen or a silhouette, and the cards they open.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Battle/UI/BulletInfoScript.h"
#include "Battle/UI/RemainsInfoScript.h"
#include "Common/Global.h"
#include "Core/GameManager.h"
#include "Data/UserData.h"
#include "Menu/CollectionManager.h"
#include "Menu/MainMenuManager.h"
#include "Model/Item/BulletBase.h"
#include "Model/Item/BulletDataModel.h"
#include "Model/Item/ItemDataModel.h"
#include "Model/Life/PlayerBase.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "support/BattleScene.h"
#include "support/content/TestItems.h"

namespace {

// Drives the collection book in the real main scene with clicks and hovers, then reads the
// resulting tabs, tiles and cards. Each test goes through OpenBook, which fills menu_ and book_;
// the tile helpers then read whatever the selected tab has put in its container. What a page shows
// depends on the game manager's data, so a test puts its collection, relics or version in place
// before the click that builds the page under test.
class CollectionBookTest : public BattleSceneTest {
protected:
    // Loads the scene afresh on each call, so a test can open the book several times with
    // different versions. The version is set before the button is clicked, because the character
    // pages on show depend on it.
    CollectionManager& OpenBook(float version = 1.6f) {
        EXPECT_TRUE(app().scenes().LoadScene(Global::Scene_Main));
        app().RunFrames(1);
        GameManager::Instance().MainVersion = version;
        app().RunFrames(9);
        menu_ = engine::FindObjectOfType<MainMenuManager>();
        EXPECT_TRUE(menu_);
        Click(menu_->btnCollection.get());
        app().RunFrames(20);
        book_ = engine::FindObjectOfType<CollectionManager>();
        EXPECT_TRUE(book_) << "the collection button opens the book";
        return *book_;
    }
    // Collects the live tiles in child order, so comparing the result with a vector also checks
    // how the book sorted them.
    template <class Tile>
    std::vector<Tile*> Tiles(engine::GameObject* container) {
        std::vector<Tile*> out;
        // A destroyed object can stay among the children until its destruction is carried out.
        // Without this check, a tab or page change could report the old tiles together with the
        // new ones.
        for (engine::Transform* child : container->transform()->children())
            if (!child->gameObject()->IsDestroyPending())
                if (auto* tile = child->gameObject()->GetComponent<Tile>()) out.push_back(tile);
        return out;
    }
    template <class Tab>
    std::vector<ElementTypeEnum> TabElements(const std::vector<engine::Ref<Tab>>& tabs) {
        std::vector<ElementTypeEnum> out;
        for (const auto& tab : tabs) out.push_back(tab->Element);
        return out;
    }
    // A relic template of the test's own (none is shipped yet) for the character, with an element.
    RemainsBase* Relic(const std::string& key, PlayerEnum player, ElementTypeEnum element, bool disabled = false) {
        // Registers the template under the relic path and returns its component. The tests
        // recognise their relics by itemKey, while the player, the element and the disabled flag
        // are what decide whether a tile appears.
        auto* tpl = engine::Resources::NewTemplate("Item/PlayerRemains/" + key, key);
        tpl->AddComponent<engine::RectTransform>();
        auto* relic = tpl->AddComponent<TestNumberRelic>();
        relic->itemKey = key;
        relic->usablePlayer = player;
        relic->disablePool = disabled;
        relic->activeGroups = {{element, 2}};
        return relic;
    }

    // Both are filled again by each OpenBook. A Ref tests false once its object is destroyed,
    // which is how the last test sees that the book has closed.
    engine::Ref<MainMenuManager> menu_;
    engine::Ref<CollectionManager> book_;
};

TEST_F(CollectionBookTest, APageHasATabPerElementAndEachTabItsBulletsByQualityWithoutGemsOrDisabledOnes) {
    CollectionManager& book = OpenBook();
    auto* magician = engine::Resources::LoadKey<PlayerBase>(Global::Path_PlayerPth, "LittleMagician");
    ASSERT_TRUE(magician);
    // Vector equality covers order as well as content: the tabs must follow the character's own
    // list of elements. It also shows that the book opens on this character's page.
    EXPECT_EQ(TabElements(book.bulletTabs), magician->usableElementTypes);
    EXPECT_EQ(TabElements(book.sealTabs), magician->usableElementTypes);
    EXPECT_FALSE(book.bulletTabs.front()->btn->interactable) << "the first tab is the one shown";

    BulletDataModel& data = *GameManager::Instance().BulletData;
    for (const auto& tab : book.bulletTabs) {
        ClickAtMiddle(tab.get());
        const ElementTypeEnum element = tab->Element;
        // Built pool by pool, so a normal bullet always comes before a rare one, and the order
        // inside a pool is kept. The pointers themselves are compared, so each tile must refer to
        // the very object in the pool.
        std::vector<BulletBase*> want;
        // The character's run pools, quality by quality, as the book built them.
        for (const auto* pool : {data.NormalBullet, data.RareBullet, data.EpicBullet, data.LegendaryBullet})
            for (BulletBase* b : *pool)
                if (b->ElementType == element && !b->gemBullet && !b->disablePool) want.push_back(b);
        std::vector<BulletBase*> got;
        for (auto* tile : Tiles<BulletCollectionShowScript>(book.bulletContainer.get())) got.push_back(tile->Bullet.get());
        EXPECT_EQ(got, want) << EnumName(element);
        EXPECT_FALSE(tab->btn->interactable);
    }
}

TEST_F(CollectionBookTest, AnUnseenBulletIsALockedSilhouetteWithoutACardAndASeenOneShowsItsCardBesideIt) {
    // The collection has to reach the save before the reset, since the new game manager knows only
    // what it reads back from there.
    GameManager::Instance().Collection.ItemNames = {"FireBullet"};
    UserData::SaveCollection(GameManager::Instance().Collection);
    GameManager::ResetForTests();
    CollectionManager& book = OpenBook();
    BulletCollectionShowScript *seen = nullptr, *unseen = nullptr;
    // Picks the variable to assign by key, so each keeps the last tile that matches. The first tab
    // must therefore hold FireBullet and at least one other bullet.
    for (auto* tile : Tiles<BulletCollectionShowScript>(book.bulletContainer.get()))
        (tile->Bullet->itemKey == "FireBullet" ? seen : unseen) = tile;
    ASSERT_TRUE(seen && unseen);
    EXPECT_EQ(unseen->icon->color, engine::Color(0, 0, 0, 1));
    EXPECT_TRUE(unseen->lockIcon->gameObject()->activeSelf());
    EXPECT_FALSE(seen->lockIcon->gameObject()->activeSelf());

    // The unseen tile is hovered first, while no card has been opened yet, so a card found here
    // could only be its own.
    HoverAtMiddle(unseen);
    EXPECT_FALSE(book.cards.bulletInfo) << "an item not met yet tells nothing";
    HoverAtMiddle(seen);
    ASSERT_TRUE(book.cards.bulletInfo);
    EXPECT_EQ(book.cards.bulletInfo->Bullet.get(), seen->Bullet.get());
    EXPECT_GT(book.cards.bulletInfo->transform()->position().x, seen->transform()->position().x);
    // The position check alone would pass with the card partly over the tile. Comparing the card's
    // left edge with the tile's right edge rules that out; touching edges are allowed.
    const auto card = book.cards.bulletInfo->GetComponent<engine::RectTransform>()->GetWorldCorners();
    const auto tile = seen->GetComponent<engine::RectTransform>()->GetWorldCorners();
    EXPECT_GE(card[0].x, tile[2].x) << "the card stands beside the tile, not over it";
    HoverAtMiddle(nullptr);
    EXPECT_FALSE(book.cards.bulletInfo) << "leaving the tile closes its card";

    // The upgraded-form toggle changes the cards, not the tiles.
    ClickAtMiddle(book.btnTrip.get());
    EXPECT_TRUE(book.tripChecked);
    EXPECT_EQ(book.btnTrip->GetComponent<engine::Image>()->sprite, book.tripCheck);
    HoverAtMiddle(seen);
    ASSERT_TRUE(book.cards.bulletInfo);
    EXPECT_EQ(book.cards.bulletInfo->Bullet->UpgradeLevel, 1);
    EXPECT_FALSE(seen->upgradeIcon->gameObject()->activeSelf());
}

TEST_F(CollectionBookTest, RelicsOfACharacterOrOfEveryoneAreListedAndOthersNot) {
    CollectionManager& book = OpenBook();
    auto* judge = engine::Resources::LoadKey<PlayerBase>(Global::Path_PlayerPth, "Judge");
    ASSERT_TRUE(judge && judge->usableElementTypes.size() >= 2);
    const ElementTypeEnum first = judge->usableElementTypes[0], second = judge->usableElementTypes[1];
    // The list is replaced on a copy, which leaves the original item data untouched. The copy is
    // swapped in before the Judge page is clicked, so that page is built from it.
    auto items = std::make_shared<ItemDataModel>(*GameManager::Instance().ItemData);
    // Each relic that should be missing from the first tab differs in one respect: MageSeal in its
    // character, OffSeal in being disabled, OtherElementSeal in its element.
    items->PlayerRemainsList({Relic("OwnSeal", PlayerEnum::Judge, first), Relic("AnyoneSeal", PlayerEnum::Everyone, first),
                              Relic("MageSeal", PlayerEnum::Mage, first), Relic("OffSeal", PlayerEnum::Judge, first, true),
                              Relic("OtherElementSeal", PlayerEnum::Judge, second)});
    GameManager::Instance().ItemData = items;
    // Only OwnSeal counts as seen, so it is the one that can open a card. AnyoneSeal must still be
    // listed, although it is unseen.
    GameManager::Instance().Collection.ItemNames = {"OwnSeal"};
    for (const auto& page : book.playerPages)
        if (page->player == PlayerEnum::Judge) ClickAtMiddle(page->btn.get());
    ASSERT_EQ(book.currentPlayer, PlayerEnum::Judge);
    ASSERT_FALSE(book.sealTabs.front()->btn->interactable);
    // The shipped general relics of the element are listed too; these are the character's own.
    const std::set<std::string> ours = {"OwnSeal", "AnyoneSeal", "MageSeal", "OffSeal", "OtherElementSeal"};
    std::vector<std::string> keys;
    SealCollectionShowScript* own = nullptr;
    for (auto* tile : Tiles<SealCollectionShowScript>(book.sealContainer.get())) {
        if (ours.count(tile->Seal->ItemKey())) keys.push_back(tile->Seal->ItemKey());
        if (tile->Seal->ItemKey() == "OwnSeal") own = tile;
    }
    // The order counts too: the two keys are expected as they stand in the list given above.
    EXPECT_EQ(keys, (std::vector<std::string>{"OwnSeal", "AnyoneSeal"}));
    ASSERT_TRUE(own);
    HoverAtMiddle(own);
    ASSERT_TRUE(book.cards.sealInfo);
    EXPECT_LT(book.cards.sealInfo->transform()->position().x, own->transform()->position().x) << "relic cards open to the left";
    // Tabs follow usableElementTypes, so index 1 is the tab of the second element, where only
    // OtherElementSeal belongs.
    ClickAtMiddle(book.sealTabs[1].get());
    keys.clear();
    for (auto* tile : Tiles<SealCollectionShowScript>(book.sealContainer.get()))
        if (ours.count(tile->Seal->ItemKey())) keys.push_back(tile->Seal->ItemKey());
    EXPECT_EQ(keys, (std::vector<std::string>{"OtherElementSeal"}));
}

TEST_F(CollectionBookTest, PagesFollowTheVersionAndACharacterWithoutItsTemplateShowsEmptyPages) {
    // A version is kept as a float: the one nearest 1.11 lies above 1.11.
    struct Case {
        // The rows stand on both sides of each threshold: 1.10 shows neither page, 1.11 adds the
        // dragon, 1.18 still lacks the succubus and 1.19 shows both.
        float version;
        bool dragon, succubus;
    } cases[] = {{1.11f, true, false}, {1.10f, false, false}, {1.18f, true, false}, {1.19f, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        CollectionManager& book = OpenBook(c.version);
        for (const auto& page : book.playerPages) {
            if (page->player == PlayerEnum::DragonWarrior) {
                EXPECT_EQ(page->gameObject()->activeSelf(), c.dragon);
            }
            if (page->player == PlayerEnum::Succubus) {
                EXPECT_EQ(page->gameObject()->activeSelf(), c.succubus);
            }
        }
    }
    // Opened again with the default 1.6, which is past both thresholds, so the dragon page is
    // there to be clicked.
    CollectionManager& book = OpenBook();
    for (const auto& page : book.playerPages)
        if (page->player == PlayerEnum::DragonWarrior) ClickAtMiddle(page->btn.get());
    ASSERT_EQ(book.currentPlayer, PlayerEnum::DragonWarrior);
    for (const auto& page : book.playerPages) {
        const bool current = page->player == PlayerEnum::DragonWarrior;
        EXPECT_EQ(page->btn->interactable, !current);
        // The selected page's button moves to height 0 and stops taking clicks; every other button
        // rests at its own originY.
        EXPECT_EQ(page->btn->transform()->localPosition().y, current ? 0 : page->originY);
    }
    // Applies only while the character has no template. The book opened on another character's
    // page, so leftover tabs or tiles would show that the switch did not clear them.
    if (!engine::Resources::LoadKey<PlayerBase>(Global::Path_PlayerPth, "DragonWarrior")) {
        EXPECT_TRUE(book.bulletTabs.empty());
        EXPECT_TRUE(Tiles<BulletCollectionShowScript>(book.bulletContainer.get()).empty())
            << "the pages of the character shown before are gone";
    }
}

TEST_F(CollectionBookTest, BackClosesTheBookAndGivesTheMenuItsButtonsAgain) {
    CollectionManager& book = OpenBook();
    // The menu stays marked as processing for as long as the book is open, and closing the book
    // must clear the mark.
    EXPECT_TRUE(menu_->processing);
    Click(book.btnBack.get());
    app().RunFrames(12);
    EXPECT_FALSE(book_);
    EXPECT_FALSE(menu_->processing);
}

}  // namespace
