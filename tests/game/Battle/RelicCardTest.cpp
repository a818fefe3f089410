/*
 * Builds relic cards from the shipped template and checks their counters, badges, tooltips, input
 * and removal. Relic adds a test relic to the battle, Card instantiates the template and runs
 * Init, and the tests then read the card's parts or feed it pointer and key events. Tooltips are
 * observed through the keyword list of the main back object, where relic and bullet cards use
 * separate group keys. Since that list is shared, a group opened by one card stays visible to
 * later checks until it is closed.
 */
#include <gtest/gtest.h>

#include "Battle/UI/BulletInfoScript.h"
#include "Battle/UI/ItemTooltips.h"
#include "Battle/UI/RemainsInfoScript.h"
#include "Core/GameManager.h"
#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "Data/Local.h"
#include "Model/Item/BulletBase.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "support/BattleFixture.h"
#include "support/content/TestItems.h"

namespace {
using Mode = RemainsInfoScript::RemainsInfoTypeEnum;

// A missing part counts as hidden. Just the part's own active flag is read, so a part under an
// inactive parent still counts as shown.
bool Shown(engine::Component* part) {
    return part && part->gameObject()->activeSelf();
}

// The result points into the shared list and is good only while that entry stays there, so callers
// just test it for null.
const MainBackManager::KeywordDialogModel* Group(const std::string& key) {
    for (const auto& group : MainBackHelper::GetMainBack()->KeywordList)
        if (group.InstanceID == key) return &group;
    return nullptr;
}

// Which badges and connectors show, and the shown badges' pictures left to right.
void ExpectBadges(RemainsInfoScript* card, const std::vector<bool>& parts, const std::vector<bool>& lines,
                  const std::vector<std::string>& sprites) {
    engine::Image* badges[] = {card->part1.get(), card->part2.get(), card->part3.get()};
    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Shown(badges[i]), parts[i]) << "badge " << i + 1;
        // Pictures are collected from shown badges alone, so the expected sprite list has one
        // entry for each true value in parts.
        if (Shown(badges[i])) shown.push_back(badges[i]->sprite);
    }
    EXPECT_EQ(shown, sprites);
    EXPECT_EQ(Shown(card->line1.get()), lines[0]);
    EXPECT_EQ(Shown(card->line2.get()), lines[1]);
}

// Relic cards of the test relics on the shipped card template, in a shipped battle.
class RelicCardTest : public ShippedBattleTest {
  protected:
    // The battle is brought to the player's turn before any card is made. The relic texts are set
    // before the keywords are loaded and before a test creates a card, because Init fills the card
    // from them.
    void SetUp() override {
        ShippedBattleTest::SetUp();
        StartBattle();
        ASSERT_TRUE(RunToOperate());
        prefab_ = LoadTemplate<RemainsInfoScript>("Battle/UI/RemainsInfo");
        ASSERT_TRUE(prefab_);
        // Every relic text names a shipped keyword, so hover cards open a tooltip.
        Local::SetRemainsLocal({{"TestFireSeal", "Fire Seal"},
                                {"TestFireSeal_Info", "Feeds the [Furnace Power]."},
                                {"TestFireIceSeal", "Frost Fire Seal"},
                                {"TestFireIceSeal_Info", "Stokes the [Furnace Power]."},
                                {"TestOrderSeal", "Order Seal"},
                                {"TestOrderSeal_Info", "Lines up the [Furnace Power]."}});
        GameManager::Instance().loadKeyword();
    }
    // Each call adds a relic to the battle, so a test that needs several cards of one relic keeps
    // the pointer and reuses it.
    RemainsBase* Relic(const std::string& key) {
        return battle().AddRemains(LoadTemplate<RemainsBase>("Item/Remains/" + key));
    }
    // Makes a fresh card per call, leaving the template untouched. A null battle is allowed for
    // the collection book, and without a callback the pick is empty.
    RemainsInfoScript* Card(BattleManager* bm, RemainsBase* relic, Mode mode,
                            RemainsInfoScript::SelectCallback pick = {}) {
        RemainsInfoScript* card = engine::Instantiate(prefab_);
        card->Init(bm, relic, mode, std::move(pick));
        return card;
    }
    // Holds the key down for one frame and up for the next, so the card can see both the press and
    // the release.
    void ReleaseKey(engine::KeyCode key) {
        engine::Input::SetKey(key, true);
        app().RunFrames(1);
        engine::Input::SetKey(key, false);
        app().RunFrames(1);
    }
    RemainsInfoScript* prefab_ = nullptr;
};

TEST_F(RelicCardTest, ACountRelicCountsThePoolBulletsOfItsElement) {
    RemainsBase* relic = Relic("TestFireSeal");  // needs 3 Fire
    ASSERT_TRUE(relic);
    struct Case {
        const char* name;
        std::vector<std::string> pool;
        int upgraded, waitingRemoval;  // pool indices, -1 for none
        const char* counter;
        bool enough;
    };
    const std::string fire = "Bullet/Normal/FireBullet", ice = "Bullet/Normal/IceCrystal";
    const Case cases[] = {
        {"two of three", {fire, fire, ice}, -1, -1, "2/3", false},
        {"three of three", {fire, fire, fire, ice}, -1, -1, "3/3", true},
        {"one waiting for removal", {fire, fire, fire}, -1, 1, "2/3", false},
        {"an upgraded bullet counts three", {fire, fire}, 0, -1, "4/3", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pool is loaded anew for each case, and the expected counts depend on the former one
        // being gone: otherwise the second case would count 2 + 3 = 5 Fire bullets instead of 3.
        std::vector<BulletBase*> pool = LoadPool(c.pool);
        ASSERT_EQ(pool.size(), c.pool.size());
        // Raised to level 1, this bullet counts three, so with the plain one the counter reads 3 +
        // 1 = 4 of 3. The count is not capped at the need.
        if (c.upgraded >= 0) pool[c.upgraded]->UpgradeLevel = 1;
        // A bullet marked for removal is still in the pool but no longer counts, which leaves 2 of
        // 3.
        if (c.waitingRemoval >= 0) pool[c.waitingRemoval]->WaitRemove = BulletRemoveType::AtTemplate;
        RemainsInfoScript* card = Card(&battle(), relic, Mode::ShowRemainsInBattle);
        EXPECT_EQ(card->num2->text, c.counter);
        // Green means enough and red too few. Blue is 0 in both, so comparing red and green is
        // sufficient.
        const engine::Color want = c.enough ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1};
        EXPECT_FLOAT_EQ(card->num2->color.r, want.r);
        EXPECT_FLOAT_EQ(card->num2->color.g, want.g);
    }
    // In the collection book there is no battle to count in: the needed number in white.
    RemainsInfoScript* gallery = Card(nullptr, relic, Mode::ShowRemainsInGallery);
    EXPECT_EQ(gallery->num2->text, "3");
    // Green and blue both at 1 rule out the two battle colours, since red has no green and green
    // has no blue.
    EXPECT_FLOAT_EQ(gallery->num2->color.g, 1.f);
    EXPECT_FLOAT_EQ(gallery->num2->color.b, 1.f);
}

TEST_F(RelicCardTest, BadgesFollowTheRelicsRequirement) {
    struct Case {
        const char* key;
        std::vector<bool> parts, lines, nums;
        std::vector<std::string> sprites;  // of the shown badges, left to right
    };
    // A single requirement takes the middle badge. Two count groups take the left and middle ones
    // without a connector, while an ordered pair takes the middle and right ones joined by the
    // second line.
    const Case cases[] = {
        {"TestFireSeal", {false, true, false}, {false, false}, {true, true, true}, {"UI/element_fire"}},
        {"TestFireIceSeal",
         {true, true, false},
         {false, false},
         {true, true, true},
         {"UI/element_fire", "UI/element_ice"}},
        {"TestOrderSeal",
         {false, true, true},
         {false, true},
         {false, false, false},
         {"UI/element_fire", "UI/element_ice"}},
    };
    // One bullet of each element, so both groups of TestFireIceSeal stand at 1 of 2.
    LoadPool({"Bullet/Normal/FireBullet", "Bullet/Normal/IceCrystal"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        RemainsBase* relic = Relic(c.key);
        ASSERT_TRUE(relic);
        RemainsInfoScript* card = Card(&battle(), relic, Mode::ShowRemainsInBattle);
        EXPECT_EQ(card->title->text, Local::GetRemainsLocal(c.key, false));
        EXPECT_EQ(card->icon->sprite, "Icon/" + std::string(c.key));
        ExpectBadges(card, c.parts, c.lines, c.sprites);
        engine::Text* nums[] = {card->num1.get(), card->num2.get(), card->num3.get()};
        // Reads each counter's own flag apart from its badge: TestFireSeal expects all three
        // counters on although just its middle badge shows.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Shown(nums[i]), c.nums[i]) << "counter " << i + 1;
    }
    // Two count groups fill the first two counters, each with its own element.
    RemainsInfoScript* two = Card(&battle(), Relic("TestFireIceSeal"), Mode::ShowRemainsInBattle);
    EXPECT_EQ(two->num1->text, "1/2");
    EXPECT_EQ(two->num2->text, "1/2");
}

TEST_F(RelicCardTest, AnOrderRelicLaysOutOneToThreeElementsAndHidesOtherCounts) {
    struct Case {
        std::vector<ElementTypeEnum> order;
        std::vector<bool> parts, lines;
        std::vector<std::string> sprites;
    };
    using E = ElementTypeEnum;
    // One to three elements are laid out in their given order. None at all, or four, hides every
    // badge and both connectors.
    const Case cases[] = {
        {{E::Thunder}, {false, true, false}, {false, false}, {"UI/element_thunder"}},
        {{E::Mud, E::Dark}, {false, true, true}, {false, true}, {"UI/element_mud", "UI/element_dark"}},
        // An element beyond the lane's shows the first element's picture.
        {{E::Physical, E::Heart, E::Wood},
         {true, true, true},
         {true, true},
         {"UI/element_wind", "UI/element_fire", "UI/element_wood"}},
        {{}, {false, false, false}, {false, false}, {}},
        {{E::Fire, E::Ice, E::Mud, E::Dark}, {false, false, false}, {false, false}, {}},
    };
    // The cast reaches activeGroups, which lets one relic stand in for all the orders.
    auto* relic = dynamic_cast<TestOrderRelic*>(Relic("TestOrderSeal"));
    ASSERT_TRUE(relic);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order.size());
        // The order is changed before a new card is made, because the badges are laid out when the
        // card is set up.
        relic->activeGroups = c.order;
        RemainsInfoScript* card = Card(&battle(), relic, Mode::ShowRemainsInBattle);
        ExpectBadges(card, c.parts, c.lines, c.sprites);
    }
}

TEST_F(RelicCardTest, HoverModesTakeNoPointerAndOpenTheirTooltipsAtOnce) {
    RemainsBase* relic = Relic("TestFireSeal");
    struct Case {
        Mode mode;
        bool hover;
    };
    for (const Case& c : {Case{Mode::SelectRemains, false}, Case{Mode::ShowRemainsInBattle, true},
                          Case{Mode::ShowRemainsInGallery, true}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Clears groups left by the previous case. Without it the gallery case could pass on the
        // tooltip opened by the battle card before it.
        MainBackHelper::GetMainBack()->HideAllInfo();
        RemainsInfoScript* card = Card(&battle(), relic, c.mode);
        EXPECT_EQ(card->info->text.find("[Furnace Power]"), std::string::npos) << "marked up in every mode";
        EXPECT_NE(card->info->text.find("Furnace Power"), std::string::npos);
        // A hover card's title must not catch the pointer, while an offer card's title has to.
        EXPECT_EQ(card->title->raycastTarget, !c.hover);
        EXPECT_EQ(Group(RemainsInfoScript::GroupKey) != nullptr, c.hover);
        EXPECT_FALSE(Shown(card->arrow.get()));
        EXPECT_FALSE(Shown(card->shortKey.get()));
        EXPECT_FALSE(card->selectAnim->activeSelf());
    }
}

TEST_F(RelicCardTest, AnOfferCardTakesThePointerAndItsKeyOnlyOnceFadedIn) {
    RemainsBase* relic = Relic("TestFireSeal");
    std::vector<RemainsInfoScript*> picked;
    RemainsInfoScript* card =
        Card(&battle(), relic, Mode::SelectRemains, [&](RemainsInfoScript* c) { picked.push_back(c); });
    card->SetSelectIndex(2);
    // Positions count from 0 and keys from 1, so index 2 shows the picture for key 3.
    EXPECT_EQ(card->shortKey->sprite, "UI/key_3");
    engine::PointerEventData pointer;

    // Before the fade-in ends the card ignores the pointer and its key.
    card->ShowAnim();
    // ShowAnim leaves canOperate false until the fade ends, and both the hover and the click are
    // ignored during that time.
    EXPECT_FALSE(card->canOperate);
    card->OnPointerEnter(pointer);
    EXPECT_FALSE(Shown(card->arrow.get()));
    card->OnPointerClick(pointer);
    EXPECT_TRUE(picked.empty());

    app().RunFrames(30);  // the longest delay and fade, 0.4 s, and a little
    ASSERT_TRUE(card->canOperate);
    EXPECT_FLOAT_EQ(card->title->color.a, 1.f);
    card->OnPointerEnter(pointer);
    EXPECT_TRUE(Shown(card->arrow.get()));
    EXPECT_TRUE(Shown(card->shortKey.get()));
    EXPECT_TRUE(Group(RemainsInfoScript::GroupKey));
    card->OnPointerExit(pointer);
    EXPECT_FALSE(Shown(card->arrow.get()));
    EXPECT_FALSE(Shown(card->shortKey.get()));
    // Leaving undoes all that hovering did: the arrow, the key picture and the tooltip group.
    EXPECT_FALSE(Group(RemainsInfoScript::GroupKey));

    // Another position's key does nothing; its own key on the keypad picks it, once.
    ReleaseKey(engine::KeyCode::Alpha2);
    EXPECT_TRUE(picked.empty());
    // The pointer has already left the card, so the key works without a hover. The keypad's 3 and
    // the one in the number row stand for the same position.
    ReleaseKey(engine::KeyCode::Keypad3);
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0], card);
    EXPECT_TRUE(card->selectAnim->activeSelf());
    // The pick switches canOperate off again, which is why the second key and the click below do
    // not call the callback another time.
    EXPECT_FALSE(card->canOperate);
    ReleaseKey(engine::KeyCode::Alpha3);
    card->OnPointerClick(pointer);
    EXPECT_EQ(picked.size(), 1u);
}

TEST_F(RelicCardTest, ClosingARelicCardLeavesABulletCardsTooltipsOpen) {
    // The bullet's text needs a shipped keyword too, or its card would have no tooltip group to
    // leave open.
    Local::SetItemLocal({{"FireBullet", "Fire Bullet"}, {"FireBullet_Info", "Fed by [Furnace Power]."}});
    GameManager::Instance().loadKeyword();
    BulletBase* bullet = LoadMagazine({"Bullet/Normal/FireBullet"})[0];
    auto* bulletCard = engine::Instantiate(LoadTemplate<BulletInfoScript>("Battle/UI/BulletInfo"));
    bulletCard->Init(bullet, BulletInfoScript::BulletInfoTypeEnum::ShowBulletInBattle);
    RemainsInfoScript* relicCard = Card(&battle(), Relic("TestFireSeal"), Mode::ShowRemainsInBattle);
    ASSERT_TRUE(Group(BulletInfoScript::GroupKey) && Group(RemainsInfoScript::GroupKey));

    // This reference turns empty once the card is destroyed, so it can be tested when the raw
    // pointer no longer may.
    engine::Ref<RemainsInfoScript> fading(relicCard);
    relicCard->DestroySelf(0.2f, 0.1f);
    // The relic card's group closes as soon as DestroySelf is called, while the card itself lives
    // on to fade.
    EXPECT_FALSE(Group(RemainsInfoScript::GroupKey));
    EXPECT_TRUE(Group(BulletInfoScript::GroupKey));
    app().RunFrames(6);
    EXPECT_TRUE(fading) << "fades out first";
    EXPECT_LT(fading->title->color.a, 1.f);
    // Together with the six frames above, 26 frames have run, enough for the fade to end and the
    // card to go.
    app().RunFrames(20);
    EXPECT_FALSE(fading);
}

TEST_F(RelicCardTest, ACardDestroyedWhileFadingDoesNothingMore) {
    RemainsInfoScript* shown = Card(&battle(), Relic("TestFireSeal"), Mode::SelectRemains);
    shown->ShowAnim();
    // The card is destroyed while its fade-in is still running; the second card meets the same end
    // during its fade-out.
    engine::Destroy(shown->gameObject());
    RemainsInfoScript* leaving = Card(&battle(), Relic("TestFireSeal"), Mode::ShowRemainsInBattle);
    leaving->DestroySelf(0.1f, 0);
    engine::Destroy(leaving->gameObject());
    app().RunFrames(30);  // both fades end on cards that are gone
    // There is no value to compare: the test passes when the frames run through without a crash.
    SUCCEED();
}

TEST_F(RelicCardTest, ARelicThatBreaksTwiceCarriesOneBrokenMark) {
    RemainsBase* relic = Relic("TestFireSeal");
    relic->Break(true);
    relic->Break(true);
    std::vector<SealStatusScript*> marks;
    // Looks at direct children only, which is where Break attaches the mark.
    for (engine::Transform* child : relic->transform()->children())
        if (auto* mark = child->gameObject()->GetComponent<SealStatusScript>()) marks.push_back(mark);
    ASSERT_EQ(marks.size(), 1u);
    // Relic and mark refer to each other: Status holds the mark's object and parent leads back to
    // the relic.
    EXPECT_EQ(relic->Status.get(), marks[0]->gameObject());
    EXPECT_EQ(marks[0]->parent.get(), relic);
    EXPECT_TRUE(Shown(marks[0]->broken.get()));
    // Mending the relic leaves the mark as it is.
    relic->Break(false);
    EXPECT_TRUE(Shown(marks[0]->broken.get()));
    // Mending clears the relic's flag alone, so Broken and the mark's picture disagree from here
    // on.
    EXPECT_TRUE(relic->Broken == false);
}
}  // namespace
