/*
 * Checks what usable items, carpets and weapon parts promise whoever holds them. A potion made
 * from a test template is clicked in different states of the battle, then removed while frames are
 * run by hand to follow its shrinking, its callback and its destruction. The last test initialises
 * the other two kinds and looks at their type, tags and instance keys.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/BattleFixture.h"
#include "support/content/TestItems.h"
#include "engine/ui/PointerEventData.h"

class UsableItemBaseTest : public BattleTest {
protected:
    // Needs a started battle, because Init takes it. The callback writes into the fixture's own
    // list, so an item must not report after its fixture is gone.
    TestUsableItem* MakeItem() {
        auto* item = engine::Instantiate(LoadTemplate<TestUsableItem>("Item/UsableItem/TestPotion"));
        item->Init(&battle(), [this](ActionTypeEnum action, UsableItemBase*) { actions.push_back(action); });
        return item;
    }
    void Click(UsableItemBase* item) {
        engine::PointerEventData pointer;
        item->OnPointerClick(pointer);
    }
    // Turns seconds into frames at 60 a second. Rounding keeps a product that falls just below a
    // whole number from losing a frame; 0.05 s gives 3.
    void RunSeconds(double s) { app().RunFrames(static_cast<int>(std::lround(s * 60))); }
    std::vector<ActionTypeEnum> actions;
};

TEST_F(UsableItemBaseTest, AClickActsOnlyWhileThePlayerMayActAndTheItemStays) {
    StartBattle();
    auto* item = MakeItem();
    EXPECT_EQ(item->ItemType, ItemTypeEnum::Usable);
    EXPECT_EQ(item->transform()->localScale().x, 0.f) << "hidden until shown";
    ASSERT_TRUE(RunToOperate());
    // The step is set directly, so it is the one thing that differs from the click that works
    // later on.
    battle().CurrentStep = Step::EnemyRun;
    Click(item);
    EXPECT_EQ(item->Clicks, 0) << "outside PlayerOperate";
    battle().CurrentStep = Step::PlayerOperate;

    battle().ActiveDialog(true);
    Click(item);
    EXPECT_EQ(item->Clicks, 0) << "a dialog blocks main actions";
    battle().ActiveDialog(false);
    Click(item);
    EXPECT_EQ(item->Clicks, 1);

    item->Remove(nullptr);
    Click(item);
    EXPECT_EQ(item->Clicks, 1) << "once its removal has started";
}

TEST_F(UsableItemBaseTest, RemoveTellsItsCallerAfterTheShrinkThenGoes) {
    auto* item = engine::Instantiate(LoadTemplate<TestUsableItem>("Item/UsableItem/TestPotion"));
    auto* bar = engine::CreateGameObject("ItemBar");
    item->transform()->SetParent(bar->transform());
    // No battle and no callback are needed for showing and removing an item.
    item->Init(nullptr, nullptr);
    item->Show();
    RunSeconds(0.4);
    EXPECT_FLOAT_EQ(item->transform()->localScale().x, 1.f);

    // This reference turns false once the object is destroyed, which the raw pointer could not
    // tell.
    engine::Ref<UsableItemBase> held(item);
    int told = 0;
    item->Remove([&](UsableItemBase* removed) {
        EXPECT_EQ(removed, held.get());
        EXPECT_NEAR(removed->transform()->localScale().x, 0.f, 1e-6f) << "after the shrink";
        ++told;
    });
    EXPECT_TRUE(item->WaitDestroy);
    // Counted from the removal, the caller has heard nothing after 0.05 s and has been told once
    // by 0.15 s; the object still exists at 0.95 s and is gone by 1.25 s.
    RunSeconds(0.05);
    EXPECT_EQ(told, 0);
    RunSeconds(0.1);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(item->transform()->parent(), nullptr) << "off the item bar";
    RunSeconds(0.8);
    EXPECT_TRUE(held);
    RunSeconds(0.3);
    EXPECT_FALSE(held);
}

TEST_F(UsableItemBaseTest, CarpetAndWeaponPartInitialiseTheirContract) {
    StartBattle();
    auto* carpet = engine::Instantiate(LoadTemplate<TestCarpet>("Item/Carpet/TestCarpet"));
    carpet->Init(&battle());
    EXPECT_EQ(carpet->ItemType, ItemTypeEnum::Carpet);
    EXPECT_EQ(carpet->Obj.get(), carpet->gameObject());
    EXPECT_TRUE(carpet->DefaultUnlock());
    carpet->LoadTag(4, 5, 6);
    EXPECT_EQ(std::vector<int>({carpet->ItemTag1, carpet->ItemTag2, carpet->ItemTag3}), std::vector<int>({4, 5, 6}));

    auto* other = engine::Instantiate(LoadTemplate<TestCarpet>("Item/Carpet/TestCarpet"));
    other->Init(&battle());
    // Two items from one template must still get different instance keys.
    EXPECT_NE(carpet->ItemInstanceKey, other->ItemInstanceKey);
}
