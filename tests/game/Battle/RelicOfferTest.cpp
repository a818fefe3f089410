/*
 * Drives the battle's relic offer with clicks, key presses and a few direct calls, and checks
 * which relics are dealt, what a re-deal costs and how the offer ends. The fixture starts a battle
 * and swaps the item data for three test relics; a test then loads its bullets before opening the
 * offer, because the pool and the number of cards follow from them. The dialog ignores input until
 * the deal has landed, so Settle comes between opening and answering. The finished_ counter shows
 * whether the completion callback ran once, twice or not at all. The desktop fixture keeps this
 * setup and changes only the channel, which makes the same call open another dialog class.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Battle/Manager/BattleExtraManager.h"
#include "Battle/UI/BagViewerScripts.h"
#include "Battle/UI/MobileSelectRemainsScript.h"
#include "Battle/UI/SelectRemainsScript.h"
#include "Core/GameManager.h"
#include "Model/Item/CarpetBase.h"
#include "Model/Item/ItemDataModel.h"
#include "Model/Item/RemainsBase.h"
#include "engine/core/Registry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "support/BattleFixture.h"
#include "support/BattleScene.h"

namespace {
// The component is registered and added under this name; the re-deal test expects a price of one
// charge with it as the current carpet and two with TestCarpet.
constexpr const char* kCheapCarpet = "BitAnthemCarpetScript";

// Stands in for the carpet that makes re-deals cheaper, until the carpets ship it.
class CheapRedealCarpet : public CarpetBase {
public:
    // Both hooks stay empty: the class holds no price of its own and only has to exist as the
    // current carpet.
    void OnInit() override {}
    void OnRemove() override {}
};

// Leaves at once when the name is taken, so repeated calls do no harm and a carpet the game
// registers under that name is used instead of this one.
void RegisterCheapCarpet() {
    if (engine::ComponentRegistry::Has(kCheapCarpet)) return;
    // Registration takes the name, the runtime type, a factory and a type test. The type test is a
    // dynamic_cast, so it also accepts classes derived from this carpet.
    engine::ComponentRegistry::Register(
        kCheapCarpet, typeid(CheapRedealCarpet),
        []() -> std::unique_ptr<engine::Component> { return std::make_unique<CheapRedealCarpet>(); },
        [](const engine::Component* c) { return dynamic_cast<const CheapRedealCarpet*>(c) != nullptr; });
}

// The shipped relic offer of the mobile editions over a battle of the mage on the test relics: Fire
// (Fire x3), FireIce (Fire x2, Ice x2) in the common list and the order relic (Fire, Ice) as the
// character relic.
class RelicOfferTest : public ShippedBattleTest {
protected:
    void SetUp() override {
        ShippedBattleTest::SetUp();
        GameManager::Instance().GameChannel = GameChannelEnum::Google;
        StartBattle();
        // A fatal failure here leaves only this SetUp, but googletest then skips the test body, so
        // tests may rely on a battle waiting for the player and on three loaded relics.
        ASSERT_TRUE(RunToOperate());
        fire_ = LoadTemplate<RemainsBase>("Item/Remains/TestFireSeal");
        fireIce_ = LoadTemplate<RemainsBase>("Item/Remains/TestFireIceSeal");
        hero_ = LoadTemplate<RemainsBase>("Item/Remains/TestOrderSeal");
        ASSERT_TRUE(fire_ && fireIce_ && hero_);
        // A fresh model holding just these relics lets a test compare the pool with a written
        // list. The order relic goes into the separate player list, where usablePlayer matters.
        auto items = std::make_shared<ItemDataModel>();
        items->RemainsList({fire_, fireIce_});
        items->PlayerRemainsList({hero_});
        GameManager::Instance().ItemData = items;
        // The cases set usablePlayer against this character: a value containing Mage lets the
        // order relic in, Judge alone keeps it out.
        hero().LifeKey = "Mage";
    }

    // Opens the offer as the battle does at a wave's end; finish counts its calls.
    MobileSelectRemainsScript* Open() {
        BattleUIManager::Of(battle())->ShowSelectRemainsDialog([this] { ++finished_; });
        // The pointer is borrowed. A finished offer destroys its own object, so tests that look at
        // the dialog afterwards hold an engine::Ref to it.
        return BattleUIManager::Of(battle())->mobileCurrentSelectRemains.get();
    }
    // Lets the deal land and reads the tutorial hint away.
    void Settle() {
        app().RunFrames(30);
        // A negative ShownLearnSub means no hint is up, so the close runs only when there is one
        // to close.
        if (BattleUIManager::Of(battle())->ShownLearnSub >= 0) BattleUIManager::Of(battle())->CloseLearnSub();
    }
    void Click(engine::Component* target) { ClickAtMiddle(target); }
    // An empty reference becomes an empty string instead of being dropped, so length and order
    // match the list and a hole shows up in a comparison.
    static std::vector<std::string> Keys(const std::vector<engine::Ref<RemainsBase>>& relics) {
        std::vector<std::string> out;
        for (const auto& r : relics) out.push_back(r ? r->ItemKey() : "");
        return out;
    }
    // Reads the keys off the cards on the table. A missing card or a card without a relic gives an
    // empty key, which no expected pool contains, so it fails the lookup.
    static std::vector<std::string> Dealt(const MobileSelectRemainsScript& dialog) {
        std::vector<std::string> out;
        for (const auto& card : dialog.InfoList) out.push_back(card && card->Remains ? card->Remains->ItemKey() : "");
        return out;
    }
    // Being active in the hierarchy needs active parents too. A null component counts as not
    // shown, so a false result alone does not prove that the part exists.
    static bool Shown(engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    std::vector<std::string> OwnedKeys() { return Keys(battle().RemainsList()); }

    // These are the loaded templates themselves, and the item model holds the same objects:
    // changing usablePlayer or disablePool on one changes what the next offer sees.
    RemainsBase* fire_ = nullptr;
    RemainsBase* fireIce_ = nullptr;
    RemainsBase* hero_ = nullptr;
    int finished_ = 0;
};

TEST_F(RelicOfferTest, ThePoolLeavesOutOwnedUnsuitableAndOtherCharactersRelics) {
    struct Case {
        const char* name;
        std::vector<std::string> bullets;
        bool ownFire;
        PlayerEnum heroFor;
        std::vector<std::string> pool;
        int offers;
        const char* badge;
    };
    const Case cases[] = {
        {"one element, the hero relic for another character", {"TestBullet"}, false, PlayerEnum::Judge,
         {"TestFireSeal", "TestFireIceSeal"}, 2, "UI/SealSelect2"},
        {"two elements, a relic owned, the hero relic for this character", {"TestBullet", "TestIceBullet"}, true,
         PlayerEnum::Mage | PlayerEnum::Judge, {"TestFireIceSeal", "TestOrderSeal"}, 3, "UI/SealSelect3"},
        {"no fire in the pool, the hero relic for everyone", {"TestIceBullet"}, false, PlayerEnum::Everyone,
         {"TestFireIceSeal", "TestOrderSeal"}, 2, "UI/SealSelect2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadPool(c.bullets);
        // One battle serves all the cases, so a relic gained here stays owned in the cases after
        // it.
        if (c.ownFire && OwnedKeys().empty()) {
            ASSERT_TRUE(battle().AddRemains(fire_));
        }
        // Has to be set before the offer opens, because the pool is checked right after opening.
        // The value is a set of flags: Mage | Judge includes the Mage, Judge alone does not.
        hero_->usablePlayer = c.heroFor;
        MobileSelectRemainsScript* dialog = Open();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(Keys(dialog->pool), c.pool);
        // The number of cards grows with the elements among the loaded bullets: one element offers
        // 2, two elements offer 3. The badge picture carries the same number.
        EXPECT_EQ(dialog->elemetTypeCount, c.offers);
        EXPECT_EQ(dialog->sealNumShow->render->sprite, c.badge);
        Settle();
        // Every card is a different relic of the pool, and each one dealt is in the collection.
        const auto dealt = Dealt(*dialog);
        // The deal stops at the smaller of offer and pool. The second case offers 3 cards but has
        // 2 relics left, so 2 are dealt rather than one of them twice.
        EXPECT_EQ(dealt.size(), std::min<size_t>(c.offers, c.pool.size()));
        EXPECT_EQ(std::set<std::string>(dealt.begin(), dealt.end()).size(), dealt.size());
        const auto& collected = GameManager::Instance().Collection.ItemNames;
        for (const auto& key : dealt) {
            EXPECT_NE(std::find(c.pool.begin(), c.pool.end(), key), c.pool.end()) << key;
            EXPECT_NE(std::find(collected.begin(), collected.end(), key), collected.end()) << key;
        }
        // The offer is removed without an answer, and the frame lets it go before the next case
        // opens its own.
        engine::Destroy(dialog->gameObject());
        app().RunFrames(1);
    }
}

// The cases sit around the price: 1 charge against 2 is refused and stays 1, 3 - 2 leaves 1, and 1
// - 1 with the cheap carpet leaves 0. After both accepted re-deals the rest is below the price, so
// the button must go dead again.
TEST_F(RelicOfferTest, ARedealCostsTwoChargesOrOneWithTheCheapCarpetAndIsRefusedWithoutThem) {
    RegisterCheapCarpet();
    struct Case {
        const char* name;
        bool cheapCarpet;
        int charges;
        bool canRedeal;
        int chargesAfter;
    };
    const Case cases[] = {
        {"one charge, plain carpet", false, 1, false, 1},
        {"three charges, plain carpet", false, 3, true, 1},
        {"one charge, cheap carpet", true, 1, true, 0},
    };
    LoadPool({"TestBullet", "TestIceBullet"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* carpetObject = engine::CreateGameObject("Carpet");
        // The component is added by name, so the cast holds only while both names stand for a
        // class derived from CarpetBase.
        auto* carpet = static_cast<CarpetBase*>(
            carpetObject->AddComponent(c.cheapCarpet ? kCheapCarpet : "TestCarpet"));
        battle().battleExtraManager->CurrentCarpet = carpet;
        // AddDeleteTimes takes a difference, so subtracting the current count sets an exact
        // number: the first case ends with 1, and asking for 3 then adds 2. Carpet and charges are
        // in place before the offer opens, as price and button are checked on the opened dialog.
        battle().AddDeleteTimes(c.charges - battle().DeleteTimes());
        MobileSelectRemainsScript* dialog = Open();
        Settle();
        EXPECT_EQ(dialog->refreshSpend, c.cheapCarpet ? 1 : 2);
        EXPECT_EQ(dialog->reduceNumRender->sprite, c.cheapCarpet ? "UI/RedealPrice1" : "UI/RedealPrice2");
        EXPECT_EQ(dialog->btnRefresh->interactable, c.canRedeal);
        // A card picked first: the re-deal takes the selection back.
        Click(dialog->InfoList.front().get());
        ASSERT_TRUE(dialog->currentSelect);
        EXPECT_TRUE(Shown(dialog->btnConfirm.get()));
        // Copied, because a re-deal changes the dialog's own list and the old cards are needed for
        // the comparison.
        const std::vector<engine::Ref<MobileSelectRemainsScript::Card>> before = dialog->InfoList;
        Click(dialog->btnRefresh.get());
        EXPECT_EQ(battle().DeleteTimes(), c.chargesAfter);
        EXPECT_EQ(dialog->refreshTimesTxt->text, std::to_string(c.chargesAfter));
        if (c.canRedeal) {
            EXPECT_NE(dialog->InfoList.front(), before.front());
            // The two elements loaded above offer three cards, and a re-deal has to fill the whole
            // row again.
            EXPECT_EQ(dialog->InfoList.size(), 3u);
            EXPECT_FALSE(dialog->currentSelect);
            EXPECT_TRUE(Shown(dialog->btnSkip.get()));
            EXPECT_FALSE(Shown(dialog->btnConfirm.get()));
            // Too few charges are left for another.
            EXPECT_FALSE(dialog->btnRefresh->interactable);
            // Called directly to get past the disabled button: refreshData itself has to refuse
            // when charges fall short, with 1 left against a price of 2, or 0 against 1.
            dialog->refreshData();
            EXPECT_EQ(battle().DeleteTimes(), c.chargesAfter);
        } else {
            EXPECT_EQ(dialog->InfoList, before);
            EXPECT_TRUE(dialog->currentSelect);
        }
        engine::Destroy(dialog->gameObject());
        engine::Destroy(carpetObject);
        app().RunFrames(1);
    }
}

TEST_F(RelicOfferTest, SkipAndConfirmEachFinishOnceAndOnlyConfirmAddsTheRelic) {
    LoadPool({"TestBullet", "TestIceBullet"});
    // Skip runs first, because both rounds share one battle: a confirmed relic stays owned and
    // would break the count of 0 expected after a skip.
    for (bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "confirm" : "skip");
        finished_ = 0;
        MobileSelectRemainsScript* dialog = Open();
        // The reference turns false once the object is destroyed, which shows later that the
        // closed dialog removed itself.
        engine::Ref<engine::GameObject> object(dialog->gameObject());
        // Nothing answers while the cards are still being dealt.
        Click(dialog->btnSkip.get());
        EXPECT_EQ(finished_, 0);
        Settle();
        // Stays empty on a skip. No owned relic has an empty key, so the search below fails as
        // expected.
        std::string picked;
        if (confirm) {
            Click(dialog->InfoList[1].get());
            picked = dialog->currentSelect->Remains->ItemKey();
            // A second pick of the same card takes it back, a third picks it again.
            Click(dialog->InfoList[1].get());
            EXPECT_FALSE(dialog->currentSelect);
            EXPECT_TRUE(Shown(dialog->btnSkip.get()));
            Click(dialog->InfoList[1].get());
            ASSERT_TRUE(dialog->currentSelect);
            Click(dialog->btnConfirm.get());
            dialog->confirm();  // a second press while closing does nothing more
        } else {
            Click(dialog->btnSkip.get());
            // A second call while the first is still closing the dialog; finished_ must not reach
            // 2.
            dialog->skipData();
        }
        app().RunFrames(20);
        EXPECT_EQ(finished_, 1);
        EXPECT_FALSE(object);
        const auto owned = OwnedKeys();
        EXPECT_EQ(std::find(owned.begin(), owned.end(), picked) != owned.end(), confirm) << picked;
        EXPECT_EQ(owned.size(), confirm ? 1u : 0u);
    }
}

TEST_F(RelicOfferTest, ADialogAnsweredAfterTheBattleEndedOnlyFinishes) {
    LoadPool({"TestBullet", "TestIceBullet"});
    // The callback holds the battle through a Ref because it runs after the battle is destroyed.
    // The check inside it then skips finishSelectRemains, while the counter still shows that the
    // offer finished.
    engine::Ref<BattleManager> battleRef(&battle());
    int battleFinishes = 0;
    BattleUIManager::Of(battle())->ShowSelectRemainsDialog([battleRef, &battleFinishes] {
        ++battleFinishes;
        if (battleRef) battleRef->finishSelectRemains();
    });
    engine::Ref<MobileSelectRemainsScript> dialog = BattleUIManager::Of(battle())->mobileCurrentSelectRemains;
    Settle();
    // The card is picked while the battle still lives, so the confirm button is there to be
    // pressed later.
    Click(dialog->InfoList[0].get());
    engine::Destroy(battle().gameObject());
    app().RunFrames(1);
    ASSERT_FALSE(battleRef);
    ASSERT_TRUE(dialog);
    // Neither press has a battle to work on. The re-deal must leave the dialog usable, and the
    // confirm must close it and call back exactly once.
    Click(dialog->btnRefresh.get());
    Click(dialog->btnConfirm.get());
    app().RunFrames(20);
    EXPECT_EQ(battleFinishes, 1);
    EXPECT_FALSE(dialog);
}

}  // namespace

namespace {
TEST_F(RelicOfferTest, TheBagsHoldTheOfferUntilTheyClose) {
    LoadPool({"TestBullet", "TestIceBullet"});
    MobileSelectRemainsScript* dialog = Open();
    Settle();
    // BagViewerBase is the common base of both viewers, so one search finds whichever the button
    // opened. The flag isOperating marks the offer as busy and must fall back before the second
    // button is tried.
    for (engine::Button* button : {dialog->btnBag.get(), dialog->btnMagicItem.get()}) {
        Click(button);
        auto* viewer = engine::FindObjectOfType<BagViewerBase>();
        ASSERT_TRUE(viewer);
        EXPECT_TRUE(dialog->isOperating);
        Click(dialog->btnSkip.get());  // refused while the bag is open
        EXPECT_EQ(finished_, 0);
        viewer->close();
        app().RunFrames(30);
        EXPECT_FALSE(dialog->isOperating);
    }
}
}  // namespace

// ---- the desktop edition's relic offer -----------------------------------------------------------------

namespace {
// Inherits the setup and helpers only; googletest does not run the tests of RelicOfferTest again
// for a derived fixture.
class DesktopRelicOfferTest : public RelicOfferTest {
protected:
    void SetUp() override {
        RelicOfferTest::SetUp();
        // Comes after the inherited setup, which chooses Google and would overwrite it. The battle
        // already runs by now, so the channel has to take effect when the offer opens.
        GameManager::Instance().GameChannel = GameChannelEnum::Steam;
    }
    // One frame with the key down and one with it up. Without the release, a second press of the
    // same key, as with D below, would not count as new.
    void PressKey(engine::KeyCode key) {
        engine::Input::SetKey(key, true);
        app().RunFrames(1);
        engine::Input::SetKey(key, false);
        app().RunFrames(1);
    }
};
}  // namespace

// One click takes the card: the relic joins once, its icon flies to it, the offer finishes once.
TEST_F(DesktopRelicOfferTest, ASingleClickTakesTheRelicWhoseIconFliesToItsPlace) {
    LoadPool({"TestBullet", "TestIceBullet"});
    MobileSelectRemainsScript* dialog = Open();
    ASSERT_TRUE(dynamic_cast<SelectRemainsScript*>(dialog)) << "the desktop opens its own offer";
    engine::Ref<MobileSelectRemainsScript> alive(dialog);
    Settle();
    ASSERT_GE(dialog->InfoList.size(), 2u);
    RemainsInfoScript* card = dialog->InfoList[0].get();
    const std::string key = card->Remains->ItemKey();
    engine::Ref<engine::Image> icon = card->Icon();
    Click(card);
    // The first click may already have emptied the list, so the second goes to whichever card is
    // first now, or else to the same card.
    Click(dialog->InfoList.empty() ? card : dialog->InfoList[0].get());
    // The relic is owned at once, while the callback waits for the icon to land.
    EXPECT_EQ(OwnedKeys(), std::vector<std::string>{key}) << "one click, one relic, however often clicked";
    EXPECT_EQ(finished_, 0) << "the offer finishes when the icon has landed";
    app().RunFrames(70);
    EXPECT_EQ(finished_, 1);
    EXPECT_FALSE(alive);
    EXPECT_EQ(OwnedKeys(), std::vector<std::string>{key});
}

// S skips as soon as the offer is idle, D re-deals for charges, B opens the bullet bag.
TEST_F(DesktopRelicOfferTest, KeysSkipRedealAndOpenTheBag) {
    LoadPool({"TestBullet", "TestIceBullet"});
    // Exactly the price of one re-deal, so the first D takes the count to 0 and the second finds
    // nothing to pay with.
    battle().AddDeleteTimes(2 - battle().DeleteTimes());
    MobileSelectRemainsScript* dialog = Open();
    engine::Ref<MobileSelectRemainsScript> alive(dialog);
    Settle();
    const std::vector<engine::Ref<RemainsInfoScript>> before = dialog->InfoList;
    PressKey(engine::KeyCode::D);
    EXPECT_EQ(battle().DeleteTimes(), 0) << "a re-deal costs two charges";
    EXPECT_NE(dialog->InfoList.front().get(), before.front().get());
    // The new cards must land first. Otherwise the second D could be ignored for coming too early
    // and would prove nothing about the charges.
    Settle();
    PressKey(engine::KeyCode::D);
    EXPECT_EQ(battle().DeleteTimes(), 0) << "without charges D does nothing";
    PressKey(engine::KeyCode::B);
    app().RunFrames(20);
    auto* bag = engine::FindObjectOfType<BulletBagScript>();
    ASSERT_TRUE(bag) << "B opens the bullet bag";
    engine::Ref<BulletBagScript> bagAlive(bag);
    // The bag has to be gone before S is pressed, since an open bag makes the offer refuse a skip.
    PressKey(engine::KeyCode::Escape);
    app().RunFrames(20);
    EXPECT_FALSE(bagAlive);
    PressKey(engine::KeyCode::S);
    app().RunFrames(20);
    EXPECT_EQ(finished_, 1);
    EXPECT_FALSE(alive);
    EXPECT_TRUE(OwnedKeys().empty());
}

// A character relic kept out of the pool is never offered on the desktop.
TEST_F(DesktopRelicOfferTest, ACharacterRelicKeptOutOfThePoolIsNeverOffered) {
    LoadPool({"TestBullet", "TestIceBullet"});
    hero_->disablePool = true;
    MobileSelectRemainsScript* dialog = Open();
    EXPECT_EQ(Keys(dialog->pool), (std::vector<std::string>{"TestFireSeal", "TestFireIceSeal"}));
    // Put back because the flag was set on the loaded template, not on a copy. The check above is
    // an EXPECT, so this line runs even when it fails.
    hero_->disablePool = false;
}
