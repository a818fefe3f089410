// The carpet menu, opened from the main menu and from the run set-up and played by pointer: the
// carousel by price, buying and choosing, and the run set-up taking the choice into the next run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Global.h"
#include "Core/GameManager.h"
#include "Data/Local.h"
#include "Data/UserData.h"
#include "Menu/CarpetSettingScript.h"
#include "Menu/MainMenuManager.h"
#include "Menu/MainSceneManager.h"
#include "Menu/SelectPlayerScript.h"
#include "Model/Item/CarpetBase.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "support/BattleScene.h"

namespace {

// Prepares a save, opens the carpet menu on it and plays the carousel. OpenMenu or WaitOpen must
// run before Current or Press, because these work on the menu those two have found.
class CarpetMenuTest : public BattleSceneTest {
protected:
    // The main menu of a save with the carpet talent, these crystals and carpets, and its carpet menu.
    CarpetSettingScript& OpenMenu(int crystals, std::vector<Carpet> bought = {}, std::string chosen = "") {
        GameProcessModel process = UserData::GetProcess();
        process.GameCrystal = crystals;
        process.PlayerTalents = {{3, true}};
        process.CheckTalent14_15 = 1;
        process.UnlockedCarpets = std::move(bought);
        process.SelectedCarpet = std::move(chosen);
        UserData::SaveProcess(process);
        // Comes after the save, so that the manager starts anew from the record just written and
        // not from an earlier one in memory.
        GameManager::ResetForTests();
        EXPECT_TRUE(app().scenes().LoadScene(Global::Scene_Main));
        app().RunFrames(10);
        menu_ = engine::FindObjectOfType<MainMenuManager>();
        EXPECT_TRUE(menu_);
        EXPECT_TRUE(menu_->btnCarpet->gameObject()->activeSelf()) << "the carpet talent shows the button";
        Click(menu_->btnCarpet.get());
        return WaitOpen();
    }
    CarpetSettingScript& WaitOpen() {
        // The menu is looked up anew on each poll, as it may not exist right after the click.
        // Found is not enough: it must also accept input, or the first press of a test could come
        // too soon.
        app().RunUntil([this] {
            carpets_ = engine::FindObjectOfType<CarpetSettingScript>();
            return carpets_ && carpets_->canOperate;
        }, 3);
        EXPECT_TRUE(carpets_) << "the carpet button opens the menu";
        return *carpets_;
    }
    // A selected index outside the list makes at() throw instead of reading past the end.
    CarpetShowScript& Current() { return *carpets_->showList.at(static_cast<size_t>(carpets_->selectIndex)); }
    // Presses and waits for the slide to end.
    void Press(engine::Button* button) {
        Click(button);
        app().RunUntil([this] { return carpets_->canOperate; }, 2);
    }
    // The stable sort keeps carpets of equal price in the order they were loaded. The menu has to
    // settle ties the same way, since its entries are compared one by one with this list.
    std::vector<CarpetBase*> ByPrice() {
        std::vector<CarpetBase*> all = engine::Resources::LoadAll<CarpetBase>(Global::Path_Carpet);
        std::stable_sort(all.begin(), all.end(), [](auto* a, auto* b) { return a->unlockPrice < b->unlockPrice; });
        return all;
    }

    // These references turn false when their object is destroyed, which is how a test sees that
    // Back has closed the menu.
    engine::Ref<MainMenuManager> menu_;
    engine::Ref<CarpetSettingScript> carpets_;
};

TEST_F(CarpetMenuTest, WithNoChoiceTheCheapestDefaultCarpetIsChosenAndTheCarouselRunsByPriceEndToEnd) {
    CarpetSettingScript& menu = OpenMenu(0);
    const std::vector<CarpetBase*> byPrice = ByPrice();
    ASSERT_GE(byPrice.size(), 2u);
    ASSERT_EQ(menu.showList.size(), byPrice.size());
    for (size_t i = 0; i < byPrice.size(); ++i) EXPECT_EQ(menu.showList[i]->Carpet.get(), byPrice[i]);
    // The list runs by price, so the first default carpet met is also the cheapest one.
    CarpetBase* firstDefault = nullptr;
    for (CarpetBase* c : byPrice)
        if (!firstDefault && c->defaultUnlock) firstDefault = c;
    ASSERT_TRUE(firstDefault);
    EXPECT_EQ(UserData::GetProcess().SelectedCarpet, firstDefault->itemKey) << "chosen and saved on opening";
    EXPECT_EQ(menu.selectIndex, 0);
    EXPECT_FALSE(menu.btnLeft->interactable) << "the cheapest stands at the left end";
    EXPECT_TRUE(menu.btnRight->interactable);
    EXPECT_EQ(menu.txtName->text, byPrice[0]->GetName());

    // Starts at index 0, so one press fewer than there are carpets reaches the end: four carpets
    // would take three presses.
    for (size_t i = 1; i < byPrice.size(); ++i) Press(menu.btnRight.get());
    EXPECT_EQ(menu.selectIndex, static_cast<int>(byPrice.size()) - 1);
    EXPECT_FALSE(menu.btnRight->interactable);
    EXPECT_TRUE(menu.btnLeft->interactable);
    // The container moves left by one split for each step, so index 2 would stand at -2 * split.
    // The tolerance allows for rounding at the end of the slide.
    EXPECT_NEAR(menu.showContainer->transform()->localPosition().x, -menu.split * menu.selectIndex, 0.01);
    // Dots: the others' on either side, in carousel order; the middle one's hidden.
    EXPECT_EQ(menu.leftPointContainer->transform()->children().size(), byPrice.size() - 1);
    EXPECT_FALSE(Current().point->gameObject()->activeSelf());
}

TEST_F(CarpetMenuTest, BuyingWithExactlyThePriceLeavesNothingAndAFurtherPressChoosesIt) {
    const std::vector<CarpetBase*> byPrice = ByPrice();
    // The cheapest carpet that has to be bought.
    CarpetBase* target = nullptr;
    for (CarpetBase* c : byPrice)
        if (!target && !c->defaultUnlock) target = c;
    ASSERT_TRUE(target);
    // The save gets exactly the price, so a check that asked for more crystals than the price
    // would fail here.
    CarpetSettingScript& menu = OpenMenu(target->unlockPrice);
    while (Current().Carpet.get() != target) Press(menu.btnRight.get());
    EXPECT_FALSE(Current().Unlocked);
    EXPECT_TRUE(Current().lockRender->gameObject()->activeSelf());
    EXPECT_EQ(menu.btnSelectTxt->text, Local::GetUILocal("CarpetSetting_Unlock"));

    // One button does both steps, and its text tells which comes next: Unlock before buying, Equip
    // once owned, Equiped once chosen.
    Press(menu.btnSelect.get());
    GameProcessModel saved = UserData::GetProcess();
    EXPECT_EQ(saved.GameCrystal, 0);
    ASSERT_EQ(saved.UnlockedCarpets.size(), 1u);
    EXPECT_EQ(saved.UnlockedCarpets[0].CarpetKey, target->itemKey);
    EXPECT_NE(saved.SelectedCarpet, target->itemKey) << "buying does not choose";
    EXPECT_TRUE(Current().Unlocked);
    EXPECT_FALSE(Current().lockRender->gameObject()->activeSelf());
    // Full white leaves the picture untinted; together with the lock and the dot's sprite it shows
    // that the view changed at once, without opening the menu again.
    EXPECT_EQ(Current().render->color, engine::Color(1, 1, 1, 1));
    EXPECT_EQ(Current().point->render->sprite, Current().point->unlocked);
    EXPECT_EQ(menu.btnSelectTxt->text, Local::GetUILocal("CarpetSetting_Equip"));
    EXPECT_EQ(menu.totalCrystal->text, "0");

    Press(menu.btnSelect.get());
    EXPECT_EQ(UserData::GetProcess().SelectedCarpet, target->itemKey);
    EXPECT_EQ(menu.btnSelectTxt->text, Local::GetUILocal("CarpetSetting_Equiped"));
    EXPECT_FALSE(menu.btnSelect->interactable) << "the carpet already chosen cannot be chosen again";
}

TEST_F(CarpetMenuTest, WithoutEnoughCrystalsAPressChangesNothing) {
    // One crystal is meant to be too little, so the test relies on the locked carpet it stops at
    // costing more than that. Since the carousel runs by price, this is the cheapest locked one.
    CarpetSettingScript& menu = OpenMenu(1);
    while (Current().Unlocked) Press(menu.btnRight.get());
    // Read only now, because opening the menu has itself saved a default choice.
    const GameProcessModel before = UserData::GetProcess();
    Press(menu.btnSelect.get());
    // Compares the whole record, so crystals, bought carpets and the choice must all be as they
    // were.
    EXPECT_EQ(UserData::GetProcess(), before);
    EXPECT_FALSE(Current().Unlocked);
    EXPECT_EQ(menu.btnSelectTxt->text, Local::GetUILocal("CarpetSetting_Unlock"));
}

// The carpet chosen in the run set-up's menu is the one the set-up shows and the new run carries.
TEST_F(CarpetMenuTest, TheRunSetUpOpensTheMenuAndTheNextRunTakesTheChoice) {
    const std::vector<CarpetBase*> byPrice = ByPrice();
    CarpetBase* owned = nullptr;
    // There is no stop at the first match, so the last one stays: the dearest carpet that is not a
    // default.
    for (CarpetBase* c : byPrice)
        if (!c->defaultUnlock) owned = c;
    ASSERT_TRUE(owned);
    // The carpet is already in the save as bought, so no crystals are needed and one press will
    // choose it.
    OpenMenu(0, {{owned->itemKey}});
    Click(carpets_->btnBack.get());
    app().RunFrames(30);
    EXPECT_FALSE(carpets_);
    EXPECT_FALSE(menu_->processing) << "the menu answers again after Back";

    engine::FindObjectOfType<MainSceneManager>()->ActionResult(MainMenuStatusEnum::SelectPlayer);
    app().RunFrames(40);
    auto* setUp = engine::FindObjectOfType<SelectPlayerScript>();
    ASSERT_TRUE(setUp && setUp->canOperate);
    ASSERT_TRUE(setUp->btnCarpet->gameObject()->activeInHierarchy());
    Click(setUp->btnCarpet.get());
    // Opened a second time, now from the set-up. The old reference went empty with Back, and
    // WaitOpen points it at the new menu for Current and Press.
    CarpetSettingScript& menu = WaitOpen();
    while (Current().Carpet.get() != owned) Press(menu.btnRight.get());
    Press(menu.btnSelect.get());
    Click(menu.btnBack.get());
    app().RunFrames(30);
    // The set-up was open all along, so its button must take the new picture when the menu closes.
    EXPECT_EQ(setUp->btnCarpet->GetComponent<engine::Image>()->sprite, owned->Icon());
    Click(setUp->btnStart.get());
    // Read from the saved record of the run just started, which shows that the choice went beyond
    // the button's picture.
    EXPECT_EQ(UserData::GetPlayingRecord().CurrentCarpet.CarpetKey, owned->itemKey);
}

}  // namespace
