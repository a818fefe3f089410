/*
 * Checks how bracketed words in game texts become rich text and open explanation cards. The
 * fixture sets small text tables and rebuilds the keyword table from them, which is keyed by the
 * shown word. A text then goes through the back object, which replaces each known word and, when
 * asked, opens cards in a group under the caller's key. Tests inspect the returned string and the
 * cards in that group, and later close the group by the same key. Closed cards disappear only
 * after a frame has run, so checks for their absence run one first.
 */
#include <gtest/gtest.h>

#include "Common/AnimationHelper.h"
#include "Common/Global.h"
#include "Core/KeywordCards.h"
#include "Core/KeywordMarkup.h"
#include "Model/Enchant/EnchantBase.h"
#include "Model/Item/BulletBase.h"
#include "Model/Item/BulletDataModel.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "game/Core/BackTest.h"

namespace {
// The number in a sprite name is the keyword's icon index, so Burn, with index 30, shows
// keywordIcon_30.
const std::string kCountdownIcon = "<sprite name=\"keywordIcon_26\">";
const std::string kBurnIcon = "<sprite name=\"keywordIcon_30\">";
}  // namespace

// The shipped back object and card templates, over small English (or Chinese) text tables.
class KeywordMarkupTest : public BackTest {
protected:
    void SetUp() override {
        BackTest::SetUp();
        UseTexts(false);
    }
    // Replaces the text tables and then rebuilds the keyword table. Without the last step the
    // look-ups would still use the words of the previous tables. Some shown words are shared on
    // purpose: ProtectBuff and the Shield keyword both read "Shield", which tests who wins a
    // clash.
    void UseTexts(bool chinese) {
        Local::SetBuffLocal({{"BurnBuff", chinese ? "灼烧" : "Burn"},
                             {"BurnBuff_Info", chinese ? "每回合受到{0}点伤害。" : "Burns for {0} damage each turn ({1})."},
                             {"TwinEnchant", "Twin"},
                             {"TwinEnchant_Info", "Fires twice."},
                             {"ProtectBuff", "Shield"},
                             {"ProtectBuff_Info", "Protected."}});
        Local::SetKeywordLocal({{"Num_Countdown", chinese ? "倒计时" : "Countdown"},
                                {"Num_Countdown_Info", "Fires when it reaches 0."},
                                {"FireTypeAttack", chinese ? "火焰" : "Fire"},
                                {"FireTypeAttack_Info", "Fire damage."},
                                {"Shield", "Shield"},
                                {"Shield_Info", "Blocks damage."},
                                {"TagRepeat", "Repeat"},
                                {"TagRepeat_Info", "Acts again."},
                                {"DoubleUpgrade", "Pair"},
                                {"DoubleUpgrade_Info", "One more makes a merge."},
                                {"TripUpgrade", "Triple Merge"},
                                {"TripUpgrade_Info", "Three merge into one."},
                                {"NoTrip", "No Merge"},
                                {"NoTrip_Info", "Never merges."},
                                {"SealSelect2", "Two Choices"},
                                {"SealSelect2_Info", "null"},
                                {"Heal", "Heal"},
                                {"Heal_Info", "Restores life. Overflow is lost."}});
        Local::SetUILocal({{"Overflow", "Overflow"}});
        GameManager::Instance().loadKeyword();
    }
    // Throws when no keyword has this shown text, so a missing entry fails the test at once.
    const KeywordValueDataModel& Entry(const std::string& shown) { return GameManager::Instance().KeywordData.at(shown); }
    // Runs a text through the back object without the second pass that the last argument would
    // switch on. The subject is a local that lives until the call returns, because only its
    // address is passed.
    std::string Mark(const std::string& text, bool showInfo = false, BulletBase* bullet = nullptr,
                     const std::string& key = "Test") {
        const std::optional<KeywordSubject> subject =
            bullet ? std::optional(bullet->AsKeywordSubject()) : std::nullopt;
        return back()->ModifyKeyword(key, text, showInfo, subject ? &*subject : nullptr, false);
    }
    // Several groups may share a key, and this returns the first. The pointer leads into the live
    // list, so fetch it again after groups were opened or closed.
    const MainBackManager::KeywordDialogModel* Group(const std::string& key) {
        for (const auto& group : back()->KeywordList)
            if (group.InstanceID == key) return &group;
        return nullptr;
    }
    // Cards that were destroyed are skipped. A missing group and a group without cards both give
    // an empty list, so tests that need to tell them apart check Group as well.
    std::vector<std::string> Titles(const std::string& key) {
        std::vector<std::string> titles;
        if (auto* group = Group(key))
            for (const auto& card : group->InfoList)
                if (card) titles.push_back(card->titleTxt->text);
        return titles;
    }
    static std::string FireHex() { return Global::GetElementColorStr(ElementTypeEnum::Fire); }
    static std::string DarkHex() { return Global::GetElementColorStr(ElementTypeEnum::Dark); }
    static std::string Bold(const std::string& colour, const std::string& word) {
        return "<b><color=" + colour + ">" + word + "</color></b>";
    }
};

TEST_F(KeywordMarkupTest, TheTableTakesBuffsThenKeywordsThenTagsFirstEntryWinning) {
    const auto& burn = Entry("Burn");
    EXPECT_EQ(burn.IconIndex, 30);
    EXPECT_EQ(burn.ShowColorStr, FireHex()) << "30 mod 15 is 0, the fire colour";
    EXPECT_EQ(burn.ShowInfo, "Burns for  damage each turn ().") << "placeholders removed";
    EXPECT_TRUE(burn.NeedShowInfo && burn.NeedBold);
    // In C++ -99 % 15 is -9, so a plain remainder would not do as a colour index; adding 15 gives
    // the 6 expected here.
    EXPECT_EQ(Entry("Twin").ShowColorStr, DarkHex()) << "-99 counts as 6, the dark colour";

    EXPECT_EQ(Entry("Shield").IconIndex, static_cast<int>(Local::BuffText::ProtectBuff)) << "the buff came first";
    const auto& repeat = Entry("Repeat");
    EXPECT_EQ(repeat.IconIndex, 58) << "the keyword came before the tag of the same text";
    EXPECT_TRUE(repeat.NeedShowInfo);

    // The element word is marked up like the others but its card is held back by HideInfo, which
    // later tests rely on when they count cards.
    const auto& fire = Entry("Fire");
    EXPECT_TRUE(fire.HideInfo);
    EXPECT_EQ(fire.ShowColorStr, FireHex());
    EXPECT_TRUE(Entry("Countdown").IsNumberKeyword);
    EXPECT_FALSE(Entry("Countdown").HideInfo);
    EXPECT_EQ(Entry("TargetUnit").ShowColorStr, "#FF002A") << "a keyword without text keys by its name";

    // A tag gets a colour but no icon, and -1 stands for that. It is not in the text tables
    // either, so it is found by its own name.
    const auto& random = Entry("TagRandom");
    EXPECT_EQ(random.ShowColorStr, "#e3cddf");
    EXPECT_EQ(random.IconIndex, -1);
    EXPECT_FALSE(random.NeedShowInfo);
}

TEST_F(KeywordMarkupTest, BracketedKeywordsBecomeRichTextAndTheRestStays) {
    struct Case {
        const char* name;
        std::string text;
        std::string marked;
    };
    // In "[[Burn]]" the match starts at the first bracket and ends at the first closing one, so
    // the word looked up is "[Burn", which is unknown, and the text stays whole. "[Burn2]" is
    // looked up as "Burn", while the digit stays in the output. Text outside the brackets has to
    // come through unchanged.
    const std::vector<Case> cases = {
        {"no brackets", "Plain text.", "Plain text."},
        {"a buff", "Adds [Burn].", "Adds " + kBurnIcon + Bold(FireHex(), "Burn") + "."},
        {"twice, both places", "[Burn] and [Burn]", kBurnIcon + Bold(FireHex(), "Burn") + " and " + kBurnIcon +
                                                         Bold(FireHex(), "Burn")},
        {"unknown keeps its brackets", "A [Frost] hit", "A [Frost] hit"},
        {"nested: the inner keyword is not taken", "[[Burn]]", "[[Burn]]"},
        {"digits are dropped to find it, kept in the text", "[Burn2]", kBurnIcon + Bold(FireHex(), "Burn2")},
        {"countdown with its number", "[Countdown12] left", kCountdownIcon + Bold("#FFFFFF", "Countdown12") + " left"},
        {"the element word", "[Fire] damage", "<sprite name=\"keywordIcon_0\">" + Bold(FireHex(), "Fire") + " damage"},
        {"a tag has no icon", "[TagRandom]", Bold("#e3cddf", "TagRandom")},
        {"no match across a line break", "[Bu\nrn] [Burn", "[Bu\nrn] [Burn"},
        {"pattern characters are plain text", "[.*] [(] [\\]", "[.*] [(] [\\]"},
        {"an empty pair", "[]", "[]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Mark(c.text), c.marked);
    }
    EXPECT_TRUE(back()->KeywordList.empty()) << "without showInfo no group opens";
}

TEST_F(KeywordMarkupTest, ChineseKeywordsAreFoundAndMarkedUp) {
    UseTexts(true);
    // The words take several bytes per character and stand next to full-width punctuation, so a
    // cut at the wrong byte would show here. The digit after the countdown word is dropped for the
    // look-up as in English.
    EXPECT_EQ(Mark("造成[灼烧]，[倒计时3]后[火焰]"), "造成" + kBurnIcon + Bold(FireHex(), "灼烧") + "，" + kCountdownIcon +
                                                      Bold("#FFFFFF", "倒计时3") + "后<sprite name=\"keywordIcon_0\">" +
                                                      Bold(FireHex(), "火焰"));
    EXPECT_EQ(Entry("灼烧").ShowInfo, "每回合受到点伤害。");
}

TEST_F(KeywordMarkupTest, ShowInfoOpensOneCardPerMatchUnderTheCallersKey) {
    // Seven brackets give four cards. Burn counts twice, because cards follow matches and not
    // distinct words.
    Mark("[Burn] [Burn] [Fire] [Frost] [Countdown3] [TagRandom] [Two Choices]", true, nullptr, "Card");
    ASSERT_NE(Group("Card"), nullptr);
    // Fire opens no card, Frost is unknown, a tag has an info text of its own (its key when missing), "null" is no text.
    EXPECT_EQ(Titles("Card"), (std::vector<std::string>{kBurnIcon + "Burn", kBurnIcon + "Burn",
                                                        kCountdownIcon + "Countdown3", "TagRandom"}));
    const auto& cards = Group("Card")->InfoList;
    // The title keeps the 3, but the description is found under the word without it.
    EXPECT_EQ(cards[2]->infoTxt->text, "Fires when it reaches 0.") << "the countdown's description";
    // A graphic that takes raycasts could catch the pointer in place of what lies beneath the
    // card, so each graphic in the card has to have them off.
    for (const auto& card : cards)
        for (engine::Graphic* g : AnimationHelper::SearchAllUI(card->gameObject())) EXPECT_FALSE(g->raycastTarget);

    // A caller can close its group by key even if the text had no keyword in it.
    Mark("No keywords here.", true, nullptr, "Empty");
    ASSERT_NE(Group("Empty"), nullptr) << "an empty group is still registered";
    EXPECT_TRUE(Group("Empty")->InfoList.empty());
}

TEST_F(KeywordMarkupTest, AnUpgradedOrUnmergeableBulletMarksItsOwnWord) {
    auto* bullet = engine::CreateGameObject("Bullet")->AddComponent<BulletBase>();
    // Level 1 adds the upgrade's card to the one for the match in the text, which makes two. Level
    // 0 adds nothing of its own. Level -1 opens the No Merge card even though the text has no
    // brackets at all.
    bullet->UpgradeLevel = 1;
    EXPECT_EQ(Mark("Now a [Triple Merge].", true, bullet, "Up"),
              "Now a <sprite name=\"keywordIcon_28\">" + Bold("#FFFFFF", "Triple Merge") + ".");
    EXPECT_EQ(Titles("Up").size(), 2u) << "its match, and the upgrade mark's own card";
    bullet->UpgradeLevel = 0;
    EXPECT_EQ(Mark("A [No Merge] bullet", false, bullet), "A <sprite name=\"keywordIcon_29\">" +
                                                          Bold("#FFFFFF", "No Merge") + " bullet");
    bullet->UpgradeLevel = -1;
    Mark("Plain.", true, bullet, "Down");
    EXPECT_EQ(Titles("Down"), std::vector<std::string>{"<sprite name=\"keywordIcon_29\">No Merge"});
}

TEST_F(KeywordMarkupTest, CardsShowOverflowInRedAndLongTextsSmaller) {
    Mark("[Heal] [Shield] [Twin]", true, nullptr, "Cards");
    const auto& cards = Group("Cards")->InfoList;
    ASSERT_EQ(cards.size(), 3u);
    // The part beginning with the word from the Overflow UI text is wrapped in red. The plain text
    // has exactly 32 characters, 15 up to that word and 17 from it, so it just reaches the smaller
    // size.
    EXPECT_EQ(cards[0]->infoTxt->text, "Restores life. <color=#7c0000>Overflow is lost.</color>");
    EXPECT_EQ(cards[0]->infoTxt->fontSize, 20) << "32 characters or more";
    // This word resolves to the buff, whose text "Protected." has 10 characters and keeps the
    // template's size.
    EXPECT_EQ(cards[1]->infoTxt->fontSize, 22) << "the template's size";

    // The border of 31 and of 32 characters.
    KeywordInfoScript* card = cards[2].get();
    const int templateSize = 22;
    // Sets a known starting size, because the first Init below is expected to leave it alone. The
    // 31-character case goes first, as the 32-character one changes the size to 20.
    card->infoTxt->fontSize = templateSize;
    card->Init("T", std::string(31, 'x'), engine::Color{1, 1, 1, 1}, false);
    EXPECT_EQ(card->infoTxt->fontSize, templateSize);
    card->Init("T", std::string(32, 'x'), engine::Color{1, 1, 1, 1}, false);
    EXPECT_EQ(card->infoTxt->fontSize, 20);
}

TEST_F(KeywordMarkupTest, TripUpgradeTipIsGoldenOnlyForAMerge) {
    const std::string normalBorder;  // the template's plain border
    // A count of 0 does not even register a group. Count 1 opens the Pair card and count 3 the
    // Triple Merge card. Both calls use one key, so the second card joins the first group instead
    // of replacing it.
    back()->SetTripUpgradeTip(0, "Tip");
    EXPECT_EQ(Group("Tip"), nullptr);
    back()->SetTripUpgradeTip(1, "Tip");
    back()->SetTripUpgradeTip(3, "Tip");
    const auto& cards = Group("Tip")->InfoList;
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0]->titleTxt->text, "<sprite name=\"keywordIcon_13\">Pair");
    EXPECT_EQ(cards[0]->border->sprite, normalBorder);
    EXPECT_EQ(cards[1]->titleTxt->text, "<sprite name=\"keywordIcon_28\">Triple Merge");
    EXPECT_EQ(cards[1]->infoTxt->text, "Three merge into one.");
    EXPECT_EQ(cards[1]->border->sprite, "UI/keyword_card_golden");
}

TEST_F(KeywordMarkupTest, TripUpgradeTipWithoutItsKeywordLogsAndOpensNothing) {
    // Only the keyword table is emptied. The text table still supplies the words "Triple Merge",
    // which the log entry has to name.
    GameManager::Instance().KeywordData.clear();
    back()->SetTripUpgradeTip(3, "Tip");
    EXPECT_EQ(Group("Tip"), nullptr);
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("Triple Merge"), std::string::npos);
}

TEST_F(KeywordMarkupTest, SecondKeywordCardsJoinAnOpenGroupAndTakeOnlyDirectEntries) {
    Mark("[Burn]", true, nullptr, "Bullet");
    Mark("[Shield]", true, nullptr, "Other");
    // One of the four words opens a card. Unlike the first pass, this one does not drop digits, so
    // Burn3 and Countdown2 find no entry, and Fire has its card held back. Shield is an entry as
    // it stands.
    back()->ModifySecondKeyword("Bullet", "[Shield] [Burn3] [Fire] [Countdown2]");
    EXPECT_EQ(Titles("Bullet"), (std::vector<std::string>{kBurnIcon + "Burn",
                                                          "<sprite name=\"keywordIcon_37\">Shield"}));
    EXPECT_EQ(back()->KeywordList.front().InstanceID, "Bullet") << "a found group stays where it is";
    // With no group under the key yet, a new one is added at the end of the list.
    back()->ModifySecondKeyword("New", "[Twin]");
    EXPECT_EQ(back()->KeywordList.back().InstanceID, "New");
}

TEST_F(KeywordMarkupTest, HidingClosesOneGroupOrAllCards) {
    Mark("[Burn]", true, nullptr, "A");
    Mark("[Shield] [Twin]", true, nullptr, "B");
    // The key A is used a second time, which gives three groups, two of them under the same key.
    Mark("[Twin]", true, nullptr, "A");
    // These references turn empty once their card is destroyed, so they can show that a card is
    // gone even after its group has left the list.
    engine::Ref<KeywordInfoScript> firstOfA = Group("A")->InfoList[0];
    engine::Ref<KeywordInfoScript> ofB = Group("B")->InfoList[0];
    back()->HideKeyword("A");
    // Destruction takes effect as the frame runs; checked before it, the card would still be
    // there.
    app().RunFrames(1);
    EXPECT_FALSE(firstOfA);
    EXPECT_TRUE(ofB);
    ASSERT_EQ(back()->KeywordList.size(), 2u) << "only the first group of the key";
    back()->HideKeyword("nobody");
    EXPECT_EQ(back()->KeywordList.size(), 2u);

    // The group of B stays in the list with an empty reference in it, and closing everything has
    // to get past that. The Loose group adds a live card that has to go in the same call.
    engine::Destroy(ofB->gameObject());  // a card gone already is skipped
    app().RunFrames(1);
    back()->ModifySecondKeyword("Loose", "[Burn]");
    back()->HideAllKeyword();
    app().RunFrames(1);
    EXPECT_TRUE(back()->KeywordList.empty());
    // Counting the container's children also catches a card that left the list without being
    // destroyed.
    EXPECT_EQ(back()->keywordInfoContainer->transform()->childCount(), 0);
}

TEST_F(KeywordMarkupTest, TipExtShowsItsKeywordWhileThePointerIsOver) {
    auto* tip = engine::CreateGameObject("Icon")->AddComponent<TipExt>();
    // The key is set without any help from the test; it names the group that the icon opens and
    // later closes.
    EXPECT_FALSE(tip->instanceKey.empty());
    engine::PointerEventData pointer;
    tip->OnPointerEnter(pointer);
    EXPECT_EQ(Group(tip->instanceKey), nullptr) << "no keyword set";

    std::string error;
    // Building from JSON shows that the template's string "Shield" is turned into the enum value,
    // which setting the field in code would not.
    auto* fromTemplate = engine::Resources::CreateFromJson(
        R"({"components": [{"type": "TipExt", "fields": {"keywordTip": "Shield"}}]})", false, &error);
    ASSERT_NE(fromTemplate, nullptr) << error;
    tip = fromTemplate->GetComponent<TipExt>();
    EXPECT_EQ(tip->keywordTip, Local::KeywordText::Shield) << "templates name the keyword";
    tip->OnPointerEnter(pointer);
    // The icon is the buff's number 37, because the shown word "Shield" belongs to the buff in the
    // keyword table.
    EXPECT_EQ(Titles(tip->instanceKey), std::vector<std::string>{"<sprite name=\"keywordIcon_37\">Shield"});
    tip->OnPointerExit(pointer);
    EXPECT_EQ(Group(tip->instanceKey), nullptr);
    // Leaving and clicking both have to close the card, so it is opened a second time for the
    // click.
    tip->OnPointerEnter(pointer);
    tip->OnPointerClick(pointer);
    EXPECT_TRUE(back()->KeywordList.empty());
}

TEST_F(KeywordMarkupTest, EnchantCardsOpenOnePerEnchantAndCloseTogether) {
    auto* a = engine::CreateGameObject("A")->AddComponent<EnchantBase>();
    auto* b = engine::CreateGameObject("B")->AddComponent<EnchantBase>();
    // An empty list of enchants is allowed and leaves the container without children.
    back()->ShowEnchantInfo(EnchantBase::Cards({}, true));
    EXPECT_EQ(back()->enchantInfoContainer->transform()->childCount(), 0);
    back()->ShowEnchantInfo(EnchantBase::Cards({a, b}, true));
    EXPECT_EQ(back()->enchantInfoContainer->transform()->childCount(), 2);
    // A single call closes both cards, although they were not opened under a key of the caller's.
    back()->HideAllInfo();
    app().RunFrames(1);
    EXPECT_EQ(back()->enchantInfoContainer->transform()->childCount(), 0);
}

TEST_F(KeywordMarkupTest, BuildErrorsNameTheItemKeyBeingProcessed) {
    // Gives the table one item, so it is certain which key the callback is asked about when it
    // throws.
    Local::SetItemLocal({{"Ember", "Ember"}});
    try {
        KeywordMarkup::Build([](const std::string& key) -> bool { throw std::runtime_error("bad " + key); });
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        // The message joins a fixed prefix, the original error "bad Ember" and, after ###, the key
        // that was being processed.
        EXPECT_EQ(std::string(e.what()), "LoadKeyword Error:bad Ember###Ember");
    }
}

// The shipped text tables give every language its element words and the countdown, with cards.
TEST_F(KeywordMarkupTest, ShippedTextsMarkUpInEveryLanguage) {
    engine::Paths::SetContentRoot(std::string(CHAMBERS_SOURCE_DIR) + "/content");
    struct Case {
        GameLanguage language;
        std::string fire, countdown;
    };
    for (const Case& c : {Case{GameLanguage::English, "Fire", "Countdown"}, Case{GameLanguage::SChinese, "火焰", "倒计时"},
                          Case{GameLanguage::TChinese, "火焰", "倒數"}}) {
        SCOPED_TRACE(EnumName(c.language));
        // The order matters: the language is chosen, then the texts held from set-up are dropped,
        // then the keyword table is built from the newly read ones. Without the clearing, the
        // small test tables would still answer.
        GameManager::Instance().Config.Language = c.language;
        Local::ClearCatch();
        GameManager::Instance().loadKeyword();
        // The expected colour is the same in each language, since it comes from the element and
        // not from the word.
        EXPECT_EQ(Mark("[" + c.fire + "]"), "<sprite name=\"keywordIcon_0\">" + Bold(FireHex(), c.fire));
        Mark("[" + c.countdown + "2]", true, nullptr, "Shipped");
        ASSERT_EQ(Titles("Shipped").size(), 1u);
        EXPECT_EQ(Titles("Shipped")[0], kCountdownIcon + c.countdown + "2");
        // Closes the group so that the next language starts with none. Titles reads the first
        // group under a key, so a leftover one would hide the new cards.
        back()->HideAllKeyword();
    }
}

// Two catalogue bullets whose shown names are keywords of the table.
class BulletCardTest : public KeywordMarkupTest {
protected:
    void SetUp() override {
        KeywordMarkupTest::SetUp();
        Local::SetItemLocal({{"Ember", "Ember Shot"},
                             {"Ember_Info", "Sets a [Burn] target alight."},
                             {"Frost", "Frost Shot"},
                             {"Frost_Info", "Cold."}});
        // Frost gets an element that has no border of its own and no quality, so its card shows
        // the fallbacks, while Ember shows the regular borders.
        ember = Bullet("Ember", ElementTypeEnum::Ice, ItemQualityEnum::Rare);
        frost = Bullet("Frost", ElementTypeEnum::Heart, ItemQualityEnum::None);
        auto& gm = GameManager::Instance();
        gm.BulletData = std::make_shared<BulletDataModel>();
        gm.BulletData->OriginNormalBullet = {ember, frost};
        // The base set-up built the keyword table before these items and bullets existed. Building
        // it again adds "Ember Shot" and "Frost Shot" as words; until then they would stay in
        // their brackets.
        gm.loadKeyword();
    }
    // Makes a bullet in the scene instead of loading a template, so the catalogue list can be
    // filled by hand with known values.
    static BulletBase* Bullet(const std::string& key, ElementTypeEnum element, ItemQualityEnum quality) {
        auto* b = engine::CreateGameObject(key)->AddComponent<BulletBase>();
        b->itemKey = key;
        b->ElementType = element;
        b->itemQuality = quality;
        b->OriginDamage = 12;
        b->icon = "Icon/" + key;
        return b;
    }
    // Reads the bullet cards of a group, which are kept in a list apart from the keyword cards,
    // and skips destroyed ones. The plain pointers must not be used after the group is closed and
    // a frame has run.
    std::vector<SimpleBulletInfoScript*> BulletCards(const std::string& key) {
        std::vector<SimpleBulletInfoScript*> cards;
        if (auto* group = Group(key))
            for (const auto& card : group->BulletInfoList)
                if (card) cards.push_back(card.get());
        return cards;
    }
    BulletBase* ember = nullptr;
    BulletBase* frost = nullptr;
};

TEST_F(BulletCardTest, ABulletsNameOpensItsCardWithItsLookAndMarkedUpText) {
    // A bullet's name is set in bold white and, unlike a buff, gets no icon in front.
    EXPECT_EQ(Mark("Pairs with [Ember Shot] and [Frost Shot].", true, nullptr, "Card"),
              "Pairs with " + Bold("#FFFFFF", "Ember Shot") + " and " + Bold("#FFFFFF", "Frost Shot") + ".");
    const auto cards = BulletCards("Card");
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_TRUE(Titles("Card").empty()) << "a bullet's name opens no keyword card";
    const SimpleBulletInfoScript& card = *cards[0];
    EXPECT_EQ(card.title->text, "Ember Shot");
    EXPECT_EQ(card.dmg->text, "12");
    EXPECT_EQ(card.icon->sprite, "Icon/Ember");
    // The card's own text is marked up too, but without opening further cards, which the check for
    // the GroupKey group below confirms.
    EXPECT_EQ(card.info->text, "Sets a " + kBurnIcon + Bold(Entry("Burn").ShowColorStr, "Burn") + " target alight.");
    EXPECT_EQ(card.leftBorder->sprite, "UI/border_ice");
    EXPECT_EQ(card.rightBorder->sprite, "UI/quality_rare");
    // An element without a border of its own is drawn as fire; no quality keeps the template's.
    EXPECT_EQ(cards[1]->leftBorder->sprite, "UI/border_fire");
    EXPECT_EQ(cards[1]->rightBorder->sprite, "UI/quality_normal");
    for (engine::Graphic* g : AnimationHelper::SearchAllUI(card.gameObject())) EXPECT_FALSE(g->raycastTarget);
    EXPECT_EQ(Group(SimpleBulletInfoScript::GroupKey), nullptr) << "its text opened no cards of its own";

    back()->HideKeyword("Card");
    app().RunFrames(1);
    EXPECT_EQ(back()->bulletInfoContainer->transform()->childCount(), 0);
}

TEST_F(BulletCardTest, ASecondModifyOpensTheCardsOfTheBulletsOwnKeywords) {
    // The last argument turns on the second pass: Burn occurs in the text of Ember and not in the
    // text passed in. Its card goes into a group with a fixed key, not into the caller's.
    back()->ModifyKeyword("Card", "[Ember Shot]", true, nullptr, true);
    EXPECT_EQ(Titles(SimpleBulletInfoScript::GroupKey), std::vector<std::string>{kBurnIcon + "Burn"});
}

TEST_F(BulletCardTest, NoCardForTheTextsOwnBulletOrANameThatNoLongerResolves) {
    // The text belongs to Ember, so naming Ember in it opens no card, and Frost Shot is the one
    // left.
    Mark("[Ember Shot] burns, like [Frost Shot] freezes.", true, ember, "Own");
    ASSERT_EQ(BulletCards("Own").size(), 1u);
    EXPECT_EQ(BulletCards("Own")[0]->title->text, "Frost Shot");
    // The list changes but the keyword table is not rebuilt, so "Frost Shot" is still a known word
    // whose bullet can no longer be found. That has to end without a card.
    GameManager::Instance().BulletData->OriginNormalBullet = {ember};
    Mark("[Frost Shot]", true, nullptr, "Gone");
    EXPECT_TRUE(BulletCards("Gone").empty());
}

TEST_F(BulletCardTest, AnEnchantCardShowsItsIconAndItsNameInItsElementsColour) {
    auto* twin = engine::CreateGameObject("Twin")->AddComponent<EnchantBase>();
    // The key gives the name, and the key with _Info gives the description, both from the buff
    // table set in the fixture.
    twin->enchantKey = "TwinEnchant";  // its texts are the buff table's
    twin->mainType = ElementTypeEnum::Thunder;
    twin->Icon = "Icon/Twin";
    back()->ShowEnchantInfo(EnchantBase::Cards({twin}, true));
    ASSERT_EQ(back()->enchantInfoContainer->transform()->childCount(), 1);
    auto* card = back()->enchantInfoContainer->transform()->GetChild(0)->gameObject()->GetComponent<EnchantTipScript>();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->icon->sprite, "Icon/Twin");
    EXPECT_EQ(card->nameTxt->text, "Twin");
    // The colour is read from the same source that the card is expected to use, so a new shade
    // needs no change here.
    const engine::Color thunder = Global::GetElementColor(ElementTypeEnum::Thunder);
    EXPECT_FLOAT_EQ(card->nameTxt->color.r, thunder.r);
    EXPECT_FLOAT_EQ(card->nameTxt->color.g, thunder.g);
    EXPECT_EQ(card->infoTxt->text, "Fires twice.");
}

// Every shortest "[...]" on one line; brackets with no closing bracket before a line break start
// no match, however many there are (a long run of them once took seconds per call).
TEST(KeywordMatches, ShortestBracketsOnOneLineInLinearTime) {
    // A match begins at the leftmost open bracket on its line and ends at the first closing one,
    // so "[[Burn]" gives "[Burn". In "[[[\n[[x]" the three brackets of the first line are given up
    // at the line break, and the second line gives "[x". In the last case, a search that ran to
    // the line's end from each of the 400000 brackets would take about 80 billion steps.
    struct Case {
        std::string text;
        std::vector<std::string> inner;
    } cases[] = {
        {"a [Burn] and [Frozen]", {"Burn", "Frozen"}},
        {"[[Burn]", {"[Burn"}},
        {"[no close\n[Burn]", {"Burn"}},
        {"[[[\n[[x]", {"[x"}},
        {"[open", {}},
        {std::string(400000, '[') + "\n[Burn]", {"Burn"}},
    };
    for (const Case& c : cases) {
        // Cut to 40 characters, so that a failure in the long case does not print all its
        // brackets.
        SCOPED_TRACE(c.text.substr(0, 40));
        std::vector<std::string> inner;
        for (const auto& m : KeywordMarkup::FindMatches(c.text)) inner.push_back(m.keyword);
        EXPECT_EQ(inner, c.inner);
    }
}
