/*
 * Checks the bullet info card: what each display mode puts on it, how its numbers, upgrade marks
 * and enchant chips follow the bullet, how it fades, and how the HUD opens and closes it on hover.
 * Most tests change a loaded bullet, build a card from it with the Card helper and read the parts
 * back; the hover tests go through the battle instead. Enchants are added to a bullet's template,
 * which its magazine copy refers to. Tooltips live in the main back object, outside the card, so
 * they are checked separately.
 */
#include <gtest/gtest.h>

#include "Battle/UI/BulletInfoScript.h"
#include "Common/AnimationHelper.h"
#include "Core/GameManager.h"
#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "Data/Local.h"
#include "Model/Enchant/EnchantBase.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/BattleFixture.h"

namespace {
using Mode = BulletInfoScript::BulletInfoTypeEnum;

// Bullet cards of the shipped Fire Bullet, on the shipped card template and back object.
class BulletInfoCardTest : public ShippedBattleTest {
protected:
    // The battle must be running before the magazine is loaded and before the HUD can be given the
    // prefab. That last step makes the hover tests open the same card template that Card copies. A
    // failed assertion here keeps the test body from running.
    void SetUp() override {
        ShippedBattleTest::SetUp();
        StartBattle();
        ASSERT_TRUE(RunToOperate());
        const auto magazine = LoadMagazine({"Bullet/Normal/FireBullet", "Bullet/Normal/FireRing"});
        magazine_ = magazine[0];
        other_ = magazine[1];
        ASSERT_TRUE(magazine_ && other_);
        ASSERT_TRUE(magazine_->Template);
        prefab_ = LoadTemplate<BulletInfoScript>("Battle/UI/BulletInfo");
        ASSERT_TRUE(prefab_);
        BattleUIManager::Of(battle())->bulletInfoPrefab = prefab_;
    }
    // Init must follow the copy, as it fills the card for the given bullet and mode. The card
    // reads the bullet's values at that point, so tests set damage, level or countdown before
    // calling this.
    BulletInfoScript* Card(BulletBase* bullet, Mode mode) {
        BulletInfoScript* card = engine::Instantiate(prefab_);
        card->Init(bullet, mode);
        return card;
    }
    // Reads the part's own switch and ignores its parents; a part the template lacks counts as not
    // shown.
    static bool Shown(engine::Component* part) { return part && part->gameObject()->activeSelf(); }
    static size_t Chips(BulletInfoScript* card) { return card->enchantContainer->transform()->children().size(); }
    // Counts the tips of the whole main back object, not of one card, so tips left by an earlier
    // card would be counted too.
    static size_t EnchantTips() {
        return MainBackHelper::GetMainBack()->enchantInfoContainer->transform()->children().size();
    }
    // Finds the tooltip group that cards open under their shared key, or null when none is open.
    // The pointer leads into the list itself, so ask again after anything that may change the
    // list.
    static const MainBackManager::KeywordDialogModel* CardGroup() {
        for (const auto& group : MainBackHelper::GetMainBack()->KeywordList)
            if (group.InstanceID == BulletInfoScript::GroupKey) return &group;
        return nullptr;
    }
    // The shipped description naming a shipped keyword, so the card opens its tooltip.
    void MarkBurnInDescription() {
        // The texts have to be in place before the keywords are loaded again.
        Local::SetItemLocal({{"FireBullet", "Fire Bullet"}, {"FireBullet_Info", "Adds {0} Burn, fed by [Furnace Power]."}});
        GameManager::Instance().loadKeyword();
    }
    BulletBase* magazine_ = nullptr;
    BulletBase* other_ = nullptr;  // a second magazine bullet
    BulletInfoScript* prefab_ = nullptr;
};

// One bullet goes through all four modes. Name, numbers, pictures and enchant chips stay the same;
// only the raycast flag, the description's source and the enchant tooltips depend on the mode.
TEST_F(BulletInfoCardTest, EachModeFillsTheCardOfAMagazineBullet) {
    struct Case {
        const char* name;
        Mode mode;
        bool raycast, templateText, enchantTips;
    };
    const Case cases[] = {
        {"selection", Mode::SelectBullet, true, true, false},
        {"battle hover", Mode::ShowBulletInBattle, false, false, true},
        {"gallery", Mode::ShowBulletInGallery, false, true, true},
        {"gained", Mode::ShowAddBullet, false, true, false},
    };
    auto* enchantPrefab = LoadTemplate<EnchantBase>("Enchant/Pierce");
    ASSERT_TRUE(enchantPrefab);
    // The enchant goes on the template, not on the magazine bullet, and is still expected on that
    // bullet's card.
    EnchantBase* enchant = magazine_->Template->AddTemplateEnchant(enchantPrefab, 2);
    ASSERT_TRUE(enchant);
    // The instance's damage differs from the template's, so the two descriptions can be told apart.
    magazine_->CurrentDamage = 17;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the tooltips of the previous case, since their container is shared and the modes
        // without tips expect it empty.
        MainBackHelper::GetMainBack()->HideAllInfo();
        BulletInfoScript* card = Card(magazine_, c.mode);
        EXPECT_EQ(card->bulletName->text, "Fire Bullet");
        EXPECT_EQ(card->attackNum->text, "c17");
        EXPECT_EQ(card->CurrentBulletDmg, 17);
        EXPECT_EQ(card->icon->sprite, magazine_->icon);
        EXPECT_EQ(card->back->sprite, "UI/quality_normal");
        EXPECT_EQ(card->star->sprite, "UI/star_normal");
        EXPECT_EQ(card->border->sprite, "UI/border_fire");
        EXPECT_EQ(card->attackIcon->sprite, "UI/attack_fire");
        // The flag chooses between the template's description and that of the bullet itself; the
        // battle hover is the one mode that uses the latter.
        EXPECT_EQ(card->bulletInfo->text, magazine_->GetInfo(c.templateText));
        EXPECT_EQ(card->bulletName->raycastTarget, c.raycast);
        // A magazine bullet shows its template's enchants in every mode.
        ASSERT_EQ(card->Enchants.size(), 1u);
        EXPECT_EQ(card->Enchants[0], enchant);
        ASSERT_EQ(Chips(card), 1u);
        auto* chip = card->enchantContainer->transform()->children()[0]->gameObject()->GetComponent<EnchantShowScript>();
        EXPECT_EQ(chip->render->sprite, enchant->Icon);
        EXPECT_EQ(chip->number->text, std::to_string(enchant->StackNum));
        EXPECT_EQ(EnchantTips() > 0, c.enchantTips);
        // Removes the card without a fade and gives it a frame to go before the next case.
        card->DestroySelf(0, 0);
        app().RunFrames(1);
    }
}

// Here the card is given the template itself and not a magazine copy of it. Its enchants then
// appear only in the battle hover, while a magazine bullet shows them in all four modes.
TEST_F(BulletInfoCardTest, ACatalogueBulletShowsItsOwnEnchantsOnlyOnTheBattleHover) {
    BulletBase* catalogue = magazine_->Template.get();
    ASSERT_TRUE(catalogue->AddTemplateEnchant(LoadTemplate<EnchantBase>("Enchant/Pierce"), 1));
    EXPECT_EQ(Chips(Card(catalogue, Mode::ShowBulletInBattle)), 1u);
    for (Mode mode : {Mode::SelectBullet, Mode::ShowBulletInGallery, Mode::ShowAddBullet}) {
        BulletInfoScript* card = Card(catalogue, mode);
        EXPECT_EQ(Chips(card), 0u);
        EXPECT_TRUE(card->Enchants.empty());
    }
}

// A countdown of -1 hides the number, while 0 is a real value and is shown. Larger damage gets
// smaller digits so that the scale drops in steps.
TEST_F(BulletInfoCardTest, CountdownAndDamageNumbers) {
    magazine_->CurrentCountDown = -1;
    EXPECT_FALSE(Shown(Card(magazine_, Mode::ShowBulletInBattle)->countdownNum.get()));
    magazine_->CurrentCountDown = 0;
    BulletInfoScript* card = Card(magazine_, Mode::ShowBulletInBattle);
    EXPECT_TRUE(Shown(card->countdownNum.get()));
    EXPECT_EQ(card->countdownNum->text, "g0");

    struct Case {
        int damage;
        float scale;
    };
    // This card was built before the damage is raised, so its scale serves as the normal size. The
    // cases sit on both sides of each step: 998 keeps that size, 999 to 99998 use 0.2, and 99999
    // uses 0.15.
    const float templateScale = card->attackNum->transform()->localScale().x;
    for (const Case& c : {Case{998, templateScale}, Case{999, 0.2f}, Case{99998, 0.2f}, Case{99999, 0.15f}}) {
        SCOPED_TRACE(c.damage);
        magazine_->CurrentDamage = c.damage;
        BulletInfoScript* shown = Card(magazine_, Mode::ShowBulletInBattle);
        EXPECT_EQ(shown->attackNum->text, "c" + std::to_string(c.damage));
        EXPECT_FLOAT_EQ(shown->attackNum->transform()->localScale().x, c.scale);
    }
    // Damage never shows below 0, and a number that falls back keeps the smaller size.
    card->ChangeBulletDmg(100000);
    card->ChangeBulletDmg(-200000);
    EXPECT_EQ(card->CurrentBulletDmg, 0);
    EXPECT_EQ(card->attackNum->text, "c0");
    EXPECT_FLOAT_EQ(card->attackNum->transform()->localScale().x, 0.15f);
}

// Level 1 adds a plus to the name, turns it dark red and shows both stars. Level 0 shows no mark,
// and -1 keeps the plain name and colour but shows the mark of its own.
TEST_F(BulletInfoCardTest, UpgradeMarksFollowTheBulletsLevel) {
    struct Case {
        int level;
        const char* name;
        bool stars, noTrip;
    };
    // Taken from the prefab, which no card changes, so it stays the reference for cards whose name
    // keeps its colour.
    const engine::Color templateColour = prefab_->bulletName->color;
    const engine::Color darkRed{73.f / 255, 0, 12.f / 255, 1};
    for (const Case& c : {Case{1, "Fire Bullet+", true, false}, Case{0, "Fire Bullet", false, false},
                          Case{-1, "Fire Bullet", false, true}}) {
        SCOPED_TRACE(c.level);
        magazine_->UpgradeLevel = c.level;
        BulletInfoScript* card = Card(magazine_, Mode::ShowAddBullet);
        EXPECT_EQ(card->bulletName->text, c.name);
        const engine::Color colour = card->bulletName->color;
        const engine::Color want = c.level == 1 ? darkRed : templateColour;
        EXPECT_FLOAT_EQ(colour.r, want.r);
        EXPECT_FLOAT_EQ(colour.b, want.b);
        EXPECT_EQ(Shown(card->bulletStar.get()), c.stars);
        EXPECT_EQ(Shown(card->elementStar.get()), c.stars);
        EXPECT_EQ(Shown(card->noTripStar.get()), c.noTrip);
    }
}

// One match shows the pair mark, two or more the triple mark, never both. The same card is reused,
// so going from 1 to 2 also proves that the pair mark is switched off again.
TEST_F(BulletInfoCardTest, SameBulletMarksOfAnOffer) {
    BulletInfoScript* card = Card(magazine_, Mode::SelectBullet);
    for (auto [same, pair, triple] : {std::tuple{0, false, false}, {1, true, false}, {2, false, true}, {3, false, true}}) {
        SCOPED_TRACE(same);
        card->SetSameBulletWhenSelect(same);
        EXPECT_EQ(Shown(card->doubleUpgradeStar.get()), pair);
        EXPECT_EQ(Shown(card->tripUpgradeStar.get()), triple);
    }
}

// Offering the same enchant twice merges into one entry, 6 + 7 = 13 held at 10, while a different
// enchant gets its own entry and chip.
TEST_F(BulletInfoCardTest, AnOfferedEnchantAddsItsStackUpToTen) {
    auto* pierce = LoadTemplate<EnchantBase>("Enchant/Pierce");
    auto* critical = LoadTemplate<EnchantBase>("Enchant/Critical");
    ASSERT_TRUE(pierce && critical);
    // In this mode a catalogue bullet shows none of its own enchants, so every chip counted below
    // comes from the offer.
    BulletInfoScript* card = Card(magazine_->Template.get(), Mode::SelectBullet);
    card->InitEnchatTemplate({{pierce, 6}});
    card->AddEnchantTemplate({pierce, 7});
    card->AddEnchantTemplate({critical, 1});
    app().RunFrames(1);
    ASSERT_EQ(card->EnchantDatas.size(), 2u);
    EXPECT_EQ(card->EnchantDatas[0].Stack, 10);
    EXPECT_EQ(card->EnchantDatas[1].Enchant.get(), critical);
    ASSERT_EQ(Chips(card), 2u);
    auto* chip = card->enchantContainer->transform()->children()[0]->gameObject()->GetComponent<EnchantShowScript>();
    EXPECT_EQ(chip->number->text, "10");
}

// While the card fades in it is partly transparent and does not accept input; both end together
// after the 0.3 seconds that the 18 frames stand for.
TEST_F(BulletInfoCardTest, AGainedBulletsCardReactsOnlyOnceFadedIn) {
    BulletInfoScript* card = Card(magazine_, Mode::ShowAddBullet);
    card->ShowAnim();
    app().RunFrames(1);
    EXPECT_FALSE(card->canOperate);
    EXPECT_LT(card->bulletName->color.a, 1.f);
    app().RunFrames(18);  // 0.3 s
    EXPECT_TRUE(card->canOperate);
    EXPECT_FLOAT_EQ(card->bulletName->color.a, 1.f);
}

// Covers both directions, since fading in and fading out each have an ending that acts on the
// card.
TEST_F(BulletInfoCardTest, ACardGoneDuringItsFadeIsLeftAlone) {
    for (const bool fadingOut : {false, true}) {
        engine::Ref<BulletInfoScript> card(Card(magazine_, Mode::ShowAddBullet));
        if (fadingOut) card->DestroySelf(0.2f, 0);
        else card->ShowAnim();
        // Destroys the card at once, while its fade is still pending; the reference then reads
        // false instead of dangling.
        engine::DestroyImmediate(card->gameObject());
        app().RunFrames(30);  // past the fade: its end must not reach the card
        EXPECT_FALSE(card);
    }
}

// Entering a bullet opens its card and a keyword group with one entry, for the marked word in the
// description. The brackets are markup and must not reach the displayed text.
TEST_F(BulletInfoCardTest, TheHudHoverOpensTheCardWithItsKeywordTooltipsAndClosesBoth) {
    MarkBurnInDescription();
    BattleUIManager& hud = *BattleUIManager::Of(battle());
    battle().PointEnterBullet(true, magazine_);
    ASSERT_TRUE(hud.currentBulletInfo);
    EXPECT_EQ(hud.currentBulletInfo->InfoType, Mode::ShowBulletInBattle);
    EXPECT_EQ(hud.currentBulletInfo->bulletInfo->text.find("[Furnace Power]"), std::string::npos);
    ASSERT_TRUE(CardGroup());
    EXPECT_EQ(CardGroup()->InfoList.size(), 1u);

    // Leaving another bullet leaves this card up.
    battle().PointEnterBullet(false, other_);
    // A leave event counts only for the bullet whose card is up, so a late one from a neighbour
    // cannot close it.
    EXPECT_TRUE(hud.currentBulletInfo);

    battle().PointEnterBullet(false, magazine_);
    EXPECT_FALSE(hud.currentBulletInfo);
    // The tooltips are held outside the card, so closing the card has to remove their group as
    // well.
    EXPECT_EQ(CardGroup(), nullptr);
}

// No leave event comes between the two hovers, so opening the second card must itself dispose of
// the first.
TEST_F(BulletInfoCardTest, HoveringASecondBulletReplacesTheCard) {
    BattleUIManager& hud = *BattleUIManager::Of(battle());
    battle().PointEnterBullet(true, magazine_);
    // A reference of its own keeps following the first card after the HUD's field has moved on to
    // the second.
    engine::Ref<BulletInfoScript> first = hud.currentBulletInfo;
    battle().PointEnterBullet(true, other_);
    app().RunFrames(1);
    EXPECT_FALSE(first);
    ASSERT_TRUE(hud.currentBulletInfo);
    EXPECT_EQ(hud.currentBulletInfo->Bullet.get(), other_);
}
}  // namespace
