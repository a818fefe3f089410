/*
 * Fills the gun, gun part, usable item, slot buff and carpet cards from templates and checks their
 * texts, icons and keyword tooltips. A card's Init writes its fields and, for texts with keywords,
 * opens tooltips in the main back's shared KeywordList under a group key; DestroySelf closes that
 * group again. The tests look the groups up by key, so they can tell one card's tooltips from
 * another's. The carpet card is the exception: it shows its text unchanged and opens no tooltips.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Battle/UI/ItemTooltips.h"
#include "Battle/UI/RemainsInfoScript.h"
#include "Common/Global.h"
#include "Core/GameManager.h"
#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "Data/Local.h"
#include "Model/Buff/SlotBuffBase.h"
#include "Model/Item/CarpetBase.h"
#include "Model/Item/UsableItemBase.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "support/BattleFixture.h"

namespace {
// Looks for a group by its key in the shared list; one open tooltip with that key is enough.
bool GroupOpen(const std::string& key) {
    for (const auto& group : MainBackHelper::GetMainBack()->KeywordList)
        if (group.InstanceID == key) return true;
    return false;
}

// The item tooltips on their shipped templates, filled from shipped and test items.
class ItemTooltipTest : public ShippedBattleTest {
  protected:
    // The texts have to be in place before a card is filled, and each info text carries the same
    // bracketed keyword, so every card has something to mark up or, for the carpet, to leave
    // alone.
    void SetUp() override {
        ShippedBattleTest::SetUp();
        StartBattle();
        Local::SetItemLocal({{"Gun1", "Apprentice Wand"},
                             {"Gun1_Info", "Every shot feeds the [Furnace Power]."},
                             {"Gun1Barrel", "Long Barrel"},
                             {"Gun1Barrel_Info", "Aims with [Furnace Power]."},
                             {"TestPotion", "Small Potion"},
                             {"TestPotion_Info", "Brews [Furnace Power]."},
                             {"TestCarpet", "Red Carpet"},
                             {"TestCarpet_Info", "Rolls out [Furnace Power] as written."}});
        GameManager::Instance().loadKeyword();
    }
    // Makes a fresh card from the template at the path, or gives null when the template does not
    // load.
    template <class T>
    T* Card(const std::string& path) {
        auto* prefab = LoadTemplate<T>(path);
        return prefab ? engine::Instantiate(prefab) : nullptr;
    }
};

TEST_F(ItemTooltipTest, EachTooltipShowsItsItemAndClosesOnlyItsOwnTooltips) {
    auto* gun = LoadTemplate<GunBase>("Item/Weapon/Gun1");
    auto* item = battle().AddUsableItem(LoadTemplate<UsableItemBase>("Item/UsableItem/TestPotion"));
    auto* slotBuff = LoadTemplate<SlotBuffBase>("Buff/SlotBuff/SlotJudge");
    ASSERT_TRUE(gun && item && slotBuff);
    const GunBase::GunPart part{"Gun1Barrel", "part_Gun1Barrel", 0};

    // The cards share no common base with these fields, so each case copies pointers to its icon
    // and texts into this one shape. The destroy function keeps the card's real type, because
    // DestroySelf cannot be reached through Component.
    struct Filled {
        engine::Component* card;
        engine::Image* icon;
        engine::Text *name, *info;
        std::function<void()> destroy;
    };
    // The card is made when open is called, not when the table is built, so the loop has one card
    // of the table open at a time.
    struct Case {
        const char* group;
        std::function<Filled()> open;
        std::string icon, name, info;  // info: the text as shown, keywords marked up
        bool raycastOff;
    };
    const Case cases[] = {
        {"GunInfoScript",
         [&] {
             auto* c = Card<GunInfoScript>("Battle/UI/GunInfo");
             c->Init(gun);
             return Filled{c, c->icon.get(), c->txtName.get(), c->txtInfo.get(), [c] { c->DestroySelf(); }};
         },
         "gun_Gun1", "Apprentice Wand", "Every shot feeds the", true},
        {"GunPartInfoScript",
         [&] {
             auto* c = Card<GunPartInfoScript>("Battle/UI/GunPartInfo");
             c->Init(gun, part);
             return Filled{c, c->icon.get(), c->txtName.get(), c->txtInfo.get(), [c] { c->DestroySelf(); }};
         },
         "part_Gun1Barrel", "Long Barrel", "Aims with", true},
        {"UsableItemInfoScript",
         [&] {
             auto* c =
                 engine::Instantiate(Global::Pre_UsableItemInfo())->GetComponent<UsableItemInfoScript>();
             c->Init(item);
             return Filled{c, c->render.get(), c->title.get(), c->info.get(), [c] { c->DestroySelf(); }};
         },
         "Icon/TestPotion", "Small Potion", "Brews", true},
    };
    // A relic card's tooltips stay open beside every tooltip.
    auto* relicCard = Card<RemainsInfoScript>("Battle/UI/RemainsInfo");
    Local::SetRemainsLocal({{"TestFireSeal", "Fire Seal"}, {"TestFireSeal_Info", "[Furnace Power]"}});
    // The relic card is opened before the loop and stays for all of it, so its group would vanish
    // if a card closed more than its own tooltips.
    relicCard->Init(&battle(), battle().AddRemains(LoadTemplate<RemainsBase>("Item/Remains/TestFireSeal")),
                    RemainsInfoScript::RemainsInfoTypeEnum::ShowRemainsInBattle);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        Filled shown = c.open();
        ASSERT_TRUE(shown.card);
        EXPECT_EQ(shown.icon->sprite, c.icon);
        EXPECT_EQ(shown.name->text, c.name);
        // The shown text must start with the plain words before the keyword. The bracketed form
        // must be gone, which proves the keyword was replaced.
        EXPECT_EQ(shown.info->text.rfind(c.info, 0), 0u);
        EXPECT_EQ(shown.info->text.find("[Furnace Power]"), std::string::npos);
        EXPECT_EQ(shown.name->raycastTarget, !c.raycastOff);
        EXPECT_TRUE(GroupOpen(c.group));
        // The reference turns empty when the card is destroyed, whereas the raw pointer in shown
        // would dangle after the frame.
        engine::Ref<engine::Component> card(shown.card);
        shown.destroy();
        app().RunFrames(1);
        EXPECT_FALSE(card);
        EXPECT_FALSE(GroupOpen(c.group));
        EXPECT_TRUE(GroupOpen(RemainsInfoScript::GroupKey));
    }
}

TEST_F(ItemTooltipTest, ASlotBuffCardUsesItsTemplatesGroup) {
    Local::SetBuffLocal({{"SlotJudge", "Verdict"}, {"SlotJudge_Info", "Judged by [Furnace Power]."}});
    GameManager::Instance().loadKeyword();
    auto* buff = LoadTemplate<SlotBuffBase>("Buff/SlotBuff/SlotJudge");
    auto* card = Card<SlotBuffInfoScript>("Battle/UI/SlotBuffInfo");
    ASSERT_TRUE(buff && card);
    // The key is set before Init because Init opens the tooltips under it. Setting it later would
    // leave them in another group.
    card->key = "SlotOfTheBag";
    card->Init(buff);
    EXPECT_EQ(card->title->text, "Verdict");
    EXPECT_EQ(card->desc->text.rfind("Judged by", 0), 0u);
    EXPECT_EQ(card->desc->text.find("[Furnace Power]"), std::string::npos);
    EXPECT_TRUE(GroupOpen("SlotOfTheBag"));
    EXPECT_FALSE(GroupOpen("SlotBuffInfoScript"));
    card->DestroySelf();
    // The group is closed within DestroySelf itself, so no frame has to run before this check.
    EXPECT_FALSE(GroupOpen("SlotOfTheBag"));
}

TEST_F(ItemTooltipTest, TheCarpetCardShowsItsTextAsWrittenAndLightsWhileHovered) {
    auto* carpet = LoadTemplate<CarpetBase>("Item/Carpet/TestCarpet");
    auto* card = Card<CarpetShowInfoScript>("Battle/UI/CarpetShowInfo");
    ASSERT_TRUE(carpet && card);
    card->Init(carpet);
    EXPECT_EQ(card->info->text, "Red Carpet");
    EXPECT_EQ(card->content->text, "Rolls out [Furnace Power] as written.");
    // The text still holds its bracketed keyword, yet no tooltip opened, so the carpet card does
    // not look for keywords at all.
    EXPECT_TRUE(MainBackHelper::GetMainBack()->KeywordList.empty());
    // The border is off after Init, so the check after the enter event shows a change made by the
    // hover.
    EXPECT_FALSE(card->border->activeSelf());
    engine::PointerEventData pointer;
    card->OnPointerEnter(pointer);
    EXPECT_TRUE(card->border->activeSelf());
    card->OnPointerExit(pointer);
    EXPECT_FALSE(card->border->activeSelf());
}
}  // namespace
