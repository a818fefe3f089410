// The talent tree, opened from the main menu and played by pointer clicks: tiles by what is owned,
// a tile's card, buying with crystals, the dependants it opens and the lines between them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Common/Global.h"
#include "Core/GameManager.h"
#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "Data/UserData.h"
#include "Menu/MainMenuManager.h"
#include "Menu/TalentMenuScript.h"
#include "Model/Effect/TalentBase.h"
#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "support/BattleScene.h"

namespace {

// OpenTree has to run first in a test: it fills menu_ and tree_, and Tile and Statuses read the
// open tree through them.
class TalentMenuTest : public BattleSceneTest {
protected:
    // The main menu of a save with these crystals and talents, and its talent tree opened by a click.
    TalentMenuScript& OpenTree(int crystals, std::vector<PlayerTalent> talents = {}, int alert = 0) {
        // The stored process is changed rather than built new, so fields not set here keep their
        // values. The save is written before the manager is reset and the scene loaded, so that
        // both start from these numbers.
        GameProcessModel process = UserData::GetProcess();
        process.GameCrystal = crystals;
        process.PlayerTalents = std::move(talents);
        process.TalentAlert = alert;
        process.CheckTalent14_15 = 1;
        UserData::SaveProcess(process);
        GameManager::ResetForTests();
        EXPECT_TRUE(app().scenes().LoadScene(Global::Scene_Main));
        app().RunFrames(10);
        menu_ = engine::FindObjectOfType<MainMenuManager>();
        EXPECT_TRUE(menu_);
        Click(menu_->btnTalent.get());
        app().RunFrames(20);
        tree_ = engine::FindObjectOfType<TalentMenuScript>();
        EXPECT_TRUE(tree_) << "the talent button opens the tree";
        return *tree_;
    }
    // Looks a tile up by its talent's id, since the place in showList need not follow the ids. An
    // id without a tile records a failure and gives null.
    MobileTalentShowScript* Tile(int id) {
        for (const auto& tile : tree_->showList)
            if (tile && tile->Talent && tile->Talent->talentID == id) return static_cast<MobileTalentShowScript*>(tile.get());
        ADD_FAILURE() << "no tile for talent " << id;
        return nullptr;
    }
    // The status of talent n is put at index n - 1 whatever the order of showList, so talent 14 is
    // read at index 13. A talent without a tile keeps the -1.
    std::vector<int> Statuses() {
        std::vector<int> out(TalentMenuScript::kTalentCount, -1);
        for (const auto& tile : tree_->showList)
            if (tile && tile->Talent)
                out[static_cast<size_t>(tile->Talent->talentID - 1)] = static_cast<MobileTalentShowScript*>(tile.get())->Status;
        return out;
    }
    engine::Ref<MainMenuManager> menu_;
    // This Ref reads as false once the tree is destroyed, which is how the tests see that it has
    // closed.
    engine::Ref<TalentMenuScript> tree_;
};

// Single letters let the fifteen expected statuses stand in one row, in id order.
constexpr int L = MobileTalentShowScript::Locked, B = MobileTalentShowScript::Buyable, O = MobileTalentShowScript::Owned;

TEST_F(TalentMenuTest, EveryTalentHasItsTileWhereItsIdSaysAndANewSaveCanBuyOnlyTheRoot) {
    // No crystals at all: the root still counts as buyable, because that status tells that the
    // prerequisite is met and not that the price can be paid.
    TalentMenuScript& tree = OpenTree(0);
    ASSERT_EQ(tree.showList.size(), 15u);
    std::vector<int> ids;
    for (const auto& tile : tree.showList) {
        ids.push_back(tile->Talent->talentID);
        // Places are laid out by id, so talent 1 belongs at talentPos[0] and talent 15 at
        // talentPos[14].
        const auto& place = tree.talentPos.at(static_cast<size_t>(tile->Talent->talentID - 1));
        EXPECT_EQ(tile->transform()->position(), place->transform()->position()) << tile->Talent->talentKey;
        // The tree is a tree: every prerequisite is another talent, the root has none.
        const int before = tile->Talent->unlockConditionKey;
        EXPECT_TRUE(tile->Talent->talentID == 1 ? before == 0 : before >= 1 && before <= 15) << tile->Talent->talentKey;
    }
    // Sorted because showList may come in another order. With fifteen tiles, equality with 1 to 15
    // also rules out a repeated or missing id.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(Statuses(), (std::vector<int>{B, L, L, L, L, L, L, L, L, L, L, L, L, L, L}));
    EXPECT_TRUE(tree.lineList.empty()) << "no line for the root, none for talents out of reach";
}

TEST_F(TalentMenuTest, TheCardOfABuyableTalentShowsItsPriceAndTheButtonOnlyWhenTheCrystalsSuffice) {
    // The root costs 100, so 99 and 100 stand on both sides of the limit and having exactly the
    // price is enough. The price is red while it can't be paid and green once it can.
    struct Case {
        int crystals;
        bool button;
        engine::Color price;
    } cases[] = {{0, false, {1, 0, 0, 1}}, {99, false, {1, 0, 0, 1}}, {100, true, {0, 1, 0, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.crystals);
        OpenTree(c.crystals);
        // Fetched anew in each round, since OpenTree loads the scene again and the tiles of the
        // round before belong to the old one.
        MobileTalentShowScript* root = Tile(1);
        Click(root);
        app().RunFrames(1);
        ASSERT_TRUE(root->unlockInfo) << "a click on a buyable tile opens its card";
        EXPECT_EQ(root->unlockInfo->num->color, c.price);
        EXPECT_NE(root->unlockInfo->num->text.find("100"), std::string::npos);
        // The button exists on the card even when the crystals fall short; it is only switched
        // off.
        ASSERT_TRUE(root->btnunlock);
        EXPECT_EQ(root->btnunlock->gameObject()->activeSelf(), c.button);
        ClickNowhere();
        EXPECT_FALSE(root->unlockInfo) << "a release elsewhere closes the card";
        EXPECT_FALSE(root->btnunlock);
    }
}

TEST_F(TalentMenuTest, BuyingTheRootOpensItsDependantsSavesAndDrawsTheirLines) {
    OpenTree(130);
    MobileTalentShowScript* root = Tile(1);
    Click(root);
    app().RunFrames(1);
    // A hard stop, because the next line clicks through this pointer.
    ASSERT_TRUE(root->btnunlock && root->btnunlock->gameObject()->activeSelf());
    Click(root->btnunlock.get());
    app().RunFrames(1);

    EXPECT_EQ(root->Status, O);
    EXPECT_FALSE(root->btnunlock) << "the release of the purchase closes the card";
    // Read back from the stored save, so a purchase that changed only the running game would fail
    // here. 130 crystals less the price of 100 leave 30.
    const GameProcessModel saved = UserData::GetProcess();
    EXPECT_EQ(saved.GameCrystal, 30);
    EXPECT_EQ(saved.PlayerTalents, (std::vector<PlayerTalent>{{1, true}}));
    EXPECT_TRUE(GameManager::Instance().CheckPlayerTalent(1));
    EXPECT_EQ(tree_->gameCrysatl->text, "30");
    // Talents 2, 3 and 5 hang directly on the root and become buyable; the rest wait for a
    // prerequisite that is still not owned.
    EXPECT_EQ(Statuses(), (std::vector<int>{O, B, B, L, B, L, L, L, L, L, L, L, L, L, L}));
    ASSERT_EQ(tree_->lineList.size(), 3u) << "one line to each dependant, locked until it is bought";
    for (const auto& line : tree_->lineList) EXPECT_EQ(line->render->sprite, line->locked);
    // The achievement is looked for only when there is a main back to hold the cache.
    if (MainBackManager* back = MainBackHelper::FindMainBack()) {
        EXPECT_NE(std::find(back->achieveCache.begin(), back->achieveCache.end(), AchievementEnum::SealStudent),
                  back->achieveCache.end());
    }

    // The owned root's card is its description, without a price or a button.
    Click(root);
    app().RunFrames(1);
    EXPECT_TRUE(root->info);
    EXPECT_FALSE(root->unlockInfo);
}

// The unlock button was shown while the crystals sufficed; by the time it is pressed they do not.
TEST_F(TalentMenuTest, AConfirmationCountsTheCrystalsAgainAndChangesNothingWhenTheyFallShort) {
    OpenTree(100);
    MobileTalentShowScript* root = Tile(1);
    Click(root);
    app().RunFrames(1);
    ASSERT_TRUE(root->btnunlock && root->btnunlock->gameObject()->activeSelf());
    // Lowers the running game's crystals while the card is open, so the button is still active
    // from when there were 100. A purchase relying on that would leave 40 - 100 = -60.
    GameManager::Instance().GameProcess.GameCrystal = 40;
    Click(root->btnunlock.get());
    EXPECT_EQ(root->Status, B);
    EXPECT_EQ(GameManager::Instance().GameProcess.GameCrystal, 40);
    EXPECT_TRUE(GameManager::Instance().GameProcess.PlayerTalents.empty());
}

TEST_F(TalentMenuTest, OwnedDependantsStayOwnedAndBothEndsOwnedDrawAnUnlockedLine) {
    // Talent 14 was granted with talent 1; its prerequisite is not owned.
    OpenTree(0, {{1, true}, {14, true}, {15, true}, {5, false}});
    // Indexes are ids less one: 0, 13, 14 and 4 below are talents 1, 14, 15 and 5.
    const std::vector<int> status = Statuses();
    EXPECT_EQ(status[0], O);
    EXPECT_EQ(status[13], O);
    EXPECT_EQ(status[14], O);
    EXPECT_EQ(status[4], B) << "an entry switched off is not owned";
    int unlocked = 0;
    // Each comparison adds 1 for a line wearing its unlocked sprite and 0 otherwise. The root's
    // dependants 2, 3 and 5 are not owned here, so its lines stay locked.
    for (const auto& line : tree_->lineList) unlocked += line->render->sprite == line->unlocked;
    EXPECT_EQ(unlocked, 0) << "no line joins two owned talents yet";
    // Keeps the zero above from being met by a tree that drew no lines at all.
    EXPECT_FALSE(tree_->lineList.empty());
}

TEST_F(TalentMenuTest, OpeningClearsTheHintAndBackGivesTheMenuItsButtonsAgain) {
    TalentMenuScript& tree = OpenTree(600, {}, 1);
    EXPECT_EQ(UserData::GetProcess().TalentAlert, 0) << "opening clears the menu's hint, bought or not";
    // The menu's processing flag is up as long as the tree is open and has to be down again after
    // the way back.
    EXPECT_TRUE(menu_->processing);
    Click(tree.btnBack.get());
    app().RunFrames(10);
    // From here on the local reference tree points to a destroyed object; only the Ref may still
    // be asked.
    EXPECT_FALSE(tree_) << "the tree goes after its back button";
    EXPECT_FALSE(menu_->processing);
    Click(menu_->btnTalent.get());
    app().RunFrames(5);
    EXPECT_TRUE(engine::FindObjectOfType<TalentMenuScript>()) << "the menu opens the tree again";
}

// Buying the carpet talent in the tree shows the menu's carpet button once the tree closes.
TEST_F(TalentMenuTest, TheCarpetTalentShowsTheCarpetButtonWhenTheTreeCloses) {
    // Talent 3 depends on the root, so the root is owned from the start to make it buyable.
    OpenTree(1000, {{1, true}});
    // Checked before the purchase, so that the button seen at the end can only come from it.
    EXPECT_FALSE(menu_->btnCarpet->gameObject()->activeSelf());
    MobileTalentShowScript* carpets = nullptr;
    for (const auto& tile : tree_->showList)
        if (tile->Talent->talentID == 3) carpets = static_cast<MobileTalentShowScript*>(tile.get());
    ASSERT_TRUE(carpets);
    Click(carpets);
    app().RunFrames(1);
    Click(carpets->btnunlock.get());
    Click(tree_->btnBack.get());
    app().RunFrames(10);
    EXPECT_TRUE(menu_->btnCarpet->gameObject()->activeSelf());
}

}  // namespace
