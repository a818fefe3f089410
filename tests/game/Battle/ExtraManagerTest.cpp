/*
 * Checks the extras a run carries: relics, usable items, the carpet, exchange energy, blacksmith
 * energy and used battle events. A saved record goes in through LoadData for a resumed run or
 * InitData for a new one, and the two runs take different things from it. The other tests mostly
 * set the manager's fields directly, act through the battle or the manager, and read the fields
 * back. For the blacksmith the path is energy, level taken, handlers, and then the choice dialog,
 * whose answer raises the result event.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Battle/UI/MobileSelectBulletScript.h"
#include "Core/GameManager.h"
#include "Model/Item/CarpetBase.h"
#include "Model/Item/ItemDataModel.h"
#include "Model/Item/RemainsBase.h"
#include "Model/Item/UsableItemBase.h"
#include "engine/core/Log.h"
#include "support/BattleFixture.h"

namespace {
class ExtraManagerTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // Item keys are looked up in this data, so it must be loaded before a record is read.
        GameManager::Instance().LoadItem();
    }
    BattleExtraManager& extras() { return *battle().battleExtraManager; }
    // A full run record of extras, as a resumed run reads it.
    static PlayingRecordModel SavedExtras() {
        PlayingRecordModel r;
        r.GameRunning = true;
        // The middle key has no content, so the third entry is expected at index 1; it is also the
        // only one marked broken.
        r.RemainsList = {{"TestFireSeal", 1, 2, 3, false}, {"NoSuchRelic", 0, 0, 0, false}, {"TestOrderSeal", 4, 5, 6, true}};
        r.UsableItems = {{"TestPotion", 7, 8, 9}};
        r.PlayerStatus.BulletChangeEnergy = 5;
        r.PlayerStatus.Buffs = {{"NoSuchBuff", 1, 0, 0, 0}, {"TestBuffA", 2, 0, 0, 0}};
        r.BlacksmithLv = 2;
        r.BlacksmithProgress = 17;
        r.CurrentCarpet = {"TestCarpet", 11, 12, 13};
        r.BEUsedList = {"EventA", "EventB"};
        return r;
    }
};

TEST_F(ExtraManagerTest, ARunRecordRestoresEveryExtraAndSkipsKeysTheContentLacks) {
    StartBattle();
    std::vector<std::string> warnings;
    const int id = engine::Log::AddListener([&](engine::LogLevel level, const std::string& msg) {
        if (level == engine::LogLevel::Warning) warnings.push_back(msg);
    });
    // The listener is attached for this call alone, so warnings from starting the battle do not
    // count.
    extras().LoadData(SavedExtras());
    engine::Log::RemoveListener(id);

    ASSERT_EQ(extras().RemainsList.size(), 2u);
    EXPECT_EQ(extras().RemainsList[0]->ItemKey(), "TestFireSeal");
    EXPECT_EQ(extras().RemainsList[0]->ItemTag1, 1);
    EXPECT_FALSE(extras().RemainsList[0]->Broken);
    EXPECT_EQ(extras().RemainsList[1]->ItemKey(), "TestOrderSeal");
    EXPECT_EQ(extras().RemainsList[1]->ItemTag3, 6);
    EXPECT_TRUE(extras().RemainsList[1]->Broken);
    ASSERT_EQ(extras().UsableItemList.size(), 1u);
    EXPECT_EQ(extras().UsableItemList[0]->ItemTag2, 8);
    EXPECT_EQ(extras().CurrentBulletChange, 5);
    EXPECT_EQ(extras().BlacksmithLevel, 2);
    EXPECT_EQ(extras().CurrentBlacksmith, 17);
    ASSERT_TRUE(extras().CurrentCarpet);
    EXPECT_EQ(extras().CurrentCarpet->ItemTag3, 13);
    EXPECT_EQ(extras().BEUsedList, (std::vector<std::string>{"EventA", "EventB"}));

    auto& buffs = player().Buffs;
    // Searched for rather than counted, as the player may hold other buffs; null entries are
    // passed over.
    EXPECT_TRUE(std::any_of(buffs.begin(), buffs.end(), [](auto& b) { return b && b->buffKey == "TestBuffA"; }));
    // The missing buff alone is reported: the missing relic is skipped without a warning.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("NoSuchBuff"), std::string::npos);
}

TEST_F(ExtraManagerTest, ANewRunNeverBreaksRelicsAndTakesTheDefaultExchangeEnergy) {
    StartBattle();
    PlayingRecordModel r = SavedExtras();
    // With this off, the record's broken mark, its exchange energy of 5 and the carpet's 11 must
    // all be ignored.
    r.GameRunning = false;
    r.DefaultExhangeEnergy = 3;
    extras().InitData(r);
    ASSERT_EQ(extras().RemainsList.size(), 2u);
    EXPECT_FALSE(extras().RemainsList[1]->Broken);
    EXPECT_EQ(extras().CurrentBulletChange, 3);
    ASSERT_TRUE(extras().CurrentCarpet);
    EXPECT_EQ(extras().CurrentCarpet->ItemTag1, 0);  // a new run's carpet starts afresh
}

TEST_F(ExtraManagerTest, EachRunGetsItsOwnCarpetAndTheTemplateKeepsNoRunState) {
    PlayingRecordModel r;
    r.CurrentCarpet = {"TestCarpet", 0, 0, 0};
    StartBattle();
    extras().InitData(r);
    CarpetBase* first = extras().CurrentCarpet.get();
    ASSERT_TRUE(first);
    // Marks the first run's carpet; were it the template itself, the 42 would show up there and in
    // the next run.
    first->ItemTag1 = 42;
    auto* carpetTemplate = LoadTemplate<CarpetBase>(Global::Path_Carpet + "/TestCarpet");
    ASSERT_TRUE(carpetTemplate);
    EXPECT_NE(first, carpetTemplate);
    EXPECT_EQ(carpetTemplate->ItemTag1, 0);

    // From here on the first pointer belongs to an ended run and is not to be used again.
    engine::Destroy(battle().gameObject());
    app().RunFrames(1);
    StartBattle();
    extras().InitData(r);
    ASSERT_TRUE(extras().CurrentCarpet);
    EXPECT_EQ(extras().CurrentCarpet->ItemTag1, 0);
}

TEST_F(ExtraManagerTest, ASeventhUsableItemIsRefusedEvenWhileOneIsLeaving) {
    StartBattle();
    auto* potion = GameManager::Instance().ItemData->GetUsableItemPrefab("TestPotion");
    ASSERT_TRUE(potion);
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(battle().AddUsableItem(potion));
    // A refusal is a null return; the bag holds 6.
    EXPECT_EQ(battle().AddUsableItem(potion), nullptr);

    UsableItemBase* leaving = extras().UsableItemList[0].get();
    // Removal takes time: the item stays in UsableItemList until it ends, so the bag still counts
    // 6.
    battle().RemoveUsableItem(leaving);
    EXPECT_EQ(battle().AddUsableItem(potion), nullptr);  // still counted until its removal ends
    app().RunUntil([this] { return extras().UsableItemList.size() == 5; }, 3);
    ASSERT_EQ(extras().UsableItemList.size(), 5u);
    EXPECT_TRUE(battle().AddUsableItem(potion));
}

TEST_F(ExtraManagerTest, UsedBattleEventsForgetOnlyKeysNamingBullet) {
    StartBattle();
    // Chest is added twice but expected once in the list afterwards. The match on Bullet respects
    // case, which is why bulletShop stays.
    for (const char* key : {"FireBulletEvent", "bulletShop", "Chest", "Bullet", "Chest"}) battle().AddBEUsed(key);
    EXPECT_FALSE(battle().CheckBECanUse("Chest"));
    battle().RemoveBEUsedBullet();
    EXPECT_EQ(extras().BEUsedList, (std::vector<std::string>{"bulletShop", "Chest"}));
    EXPECT_TRUE(battle().CheckBECanUse("FireBulletEvent"));
    extras().BEUsedList.clear();
    battle().RemoveBEUsedBullet();
    EXPECT_TRUE(extras().BEUsedList.empty());
}

TEST_F(ExtraManagerTest, TheBlacksmithTakesTheHighestLevelItsEnergyReaches) {
    // The costs that follow from the numbers are 10, 30 and 60: 65 at level 3 pays 60 and keeps 5,
    // while 29 at level 2 falls short of 30, pays 10 and keeps 19.
    struct Case {
        int level, energy, taken, left;
    } cases[] = {{3, 65, 3, 5}, {2, 29, 1, 19}, {2, 30, 2, 0}, {1, 10, 1, 0}, {1, 9, 0, 9}, {3, 0, 0, 0}};
    StartBattle();
    for (const auto& c : cases) {
        extras().BlacksmithLevel = c.level;
        extras().CurrentBlacksmith = c.energy;
        EXPECT_EQ(extras().CheckAndUseBlacksmithAction(), c.taken) << c.level << "/" << c.energy;
        EXPECT_EQ(extras().CurrentBlacksmith, c.left) << c.level << "/" << c.energy;
    }
}

TEST_F(ExtraManagerTest, BlacksmithEnergyStopsAtTheCapOfItsLevel) {
    StartBattle();
    struct Case {
        int level, cap;
    } cases[] = {{1, 10}, {2, 30}, {3, 60}, {0, 10}};
    for (const auto& c : cases) {
        extras().BlacksmithLevel = c.level;
        // One short of the cap, so the first orb fits and the second is refused. Level 0 shares
        // level 1's cap of 10.
        extras().CurrentBlacksmith = c.cap - 1;
        EXPECT_EQ(extras().CheckPickupBlacksmith(), 1);
        EXPECT_TRUE(battle().AddBlacksmithEnergy());
        EXPECT_FALSE(battle().AddBlacksmithEnergy()) << c.level;  // the orb waits on the ground
        EXPECT_EQ(extras().CurrentBlacksmith, c.cap);
        EXPECT_EQ(extras().CheckPickupBlacksmith(), 0);
    }
    extras().BlacksmithLevel = 3;
    // Level 3 is the top, and a further upgrade leaves it unchanged.
    extras().UpgradeBlacksmith();
    EXPECT_EQ(extras().BlacksmithLevel, 3);
}

TEST_F(ExtraManagerTest, ExchangeEnergyGainsUpToSixAndSpendsTwo) {
    StartBattle();
    extras().CurrentBulletChange = 5;
    // 5 + 3 is cut to 6, yet the call succeeds because part of it was gained; at 6 nothing can be
    // gained and it returns false.
    EXPECT_TRUE(battle().AddBulletExchange(3));
    EXPECT_EQ(extras().CurrentBulletChange, 6);
    EXPECT_FALSE(battle().AddBulletExchange(1));
    EXPECT_EQ(extras().CurrentBulletChange, 6);
    battle().UseBulletExchange();
    EXPECT_EQ(extras().CurrentBulletChange, 4);
    extras().CurrentBulletChange = 1;
    EXPECT_FALSE(battle().CheckBulletExchange());
}
TEST_F(ExtraManagerTest, TheBlacksmithActionOpensTheChoiceForTheLevelAHandlerLeaves) {
    // The energy decides the level before the handler speaks: 30 buys level 2, and 12 buys level
    // 1, leaving 2. A handler can then replace the level, but 5 brings no extra, and cancelling
    // does not give the energy back.
    struct Case {
        const char* name;
        int energy;
        int handlerLevel;  // -1 leaves the level alone
        bool cancel;
        int opened;
        ItemQualityEnum extra;
        int left;
    } cases[] = {
        {"level 2 offers a rare extra", 30, -1, false, 1, ItemQualityEnum::Rare, 0},
        {"level 3 offers an epic extra", 65, -1, false, 1, ItemQualityEnum::Epic, 5},
        {"level 1 offers no extra", 12, -1, false, 1, ItemQualityEnum::None, 2},
        {"a handler's level 5 offers no extra", 10, 5, false, 1, ItemQualityEnum::None, 0},
        {"a cancelling handler keeps the energy spent", 30, -1, true, 0, ItemQualityEnum::None, 0},
        {"too little energy opens nothing", 9, -1, false, 0, ItemQualityEnum::None, 9},
    };
    for (const auto& c : cases) {
        StartBattle();
        ASSERT_TRUE(RunToOperate()) << c.name;
        int results = 0;
        // Both arguments are references, so the handler's changes reach the action that raised the
        // event.
        battle().OnBlacksmithActive.AddDetached([&c](int& level, bool& extCheck) {
            if (c.handlerLevel >= 0) level = c.handlerLevel;
            if (c.cancel) extCheck = false;
        });
        // Counts answers to the offer; a cancelled or unaffordable action must leave it at 0.
        battle().OnBlacksmithResult.AddDetached([&results](BulletBase*, const EnchantDataList&) { ++results; });
        extras().BlacksmithLevel = 3;
        extras().CurrentBlacksmith = c.energy;
        battle().ActiveBlacksmith();
        auto& ui = *BattleUIManager::Of(battle());
        EXPECT_EQ(ui.ChessDialogsOpened, c.opened) << c.name;
        if (c.opened) {
            EXPECT_EQ(ui.ChessDialogExtraQuality, c.extra) << c.name;
            ASSERT_TRUE(ui.mobileCurrentSelectDialog) << c.name;
            EXPECT_TRUE(battle().runningDialogWithBag) << c.name;  // held until the offer is answered
            app().RunFrames(40);  // the deal settles
            if (ui.ShownLearnSub >= 0) ui.CloseLearnSub();
            ui.mobileCurrentSelectDialog->skipData();
        }
        EXPECT_EQ(results, c.opened) << c.name;  // the skip answers the offer
        EXPECT_EQ(extras().CurrentBlacksmith, c.left) << c.name;
        EXPECT_FALSE(battle().runningDialogWithBag) << c.name;  // no orb waits, so the flag clears at once
        // Ends the battle together with the handlers that refer to this pass's locals.
        engine::Destroy(battle().gameObject());
        app().RunFrames(1);
    }
}

TEST_F(ExtraManagerTest, TheBlacksmithDoesNothingUnderADialog) {
    StartBattle();
    ASSERT_TRUE(RunToOperate());
    // 30 at level 2 would pay for an offer, so only the dialog flag can be what stops it.
    extras().CurrentBlacksmith = 30;
    extras().BlacksmithLevel = 2;
    battle().runningDialog = true;
    battle().ActiveBlacksmith();
    EXPECT_EQ(extras().CurrentBlacksmith, 30);
    EXPECT_EQ(BattleUIManager::Of(battle())->ChessDialogsOpened, 0);
}
}  // namespace
