/*
 * Checks how the battle looks up its relics, how hovering over bullets, items and relics opens and
 * closes the HUD's info cards, and how the world mask is set up. The lookup test puts hand-made
 * relics straight into the extras manager's list, which lets it choose their flags freely. The
 * card tests send hover events through the item, the relic or the battle, whose step and dialog
 * flags decide whether a card appears. The outcome is read from the HUD's current card references,
 * where empty means no card.
 */
#include <gtest/gtest.h>

#include "Battle/UI/BulletInfoScript.h"
#include "Battle/UI/ItemTooltips.h"
#include "Battle/UI/RemainsInfoScript.h"
#include "Core/GameManager.h"
#include "Model/Item/ItemDataModel.h"
#include "Model/Item/UsableItemBase.h"
#include "engine/ui/PointerEventData.h"
#include "support/BattleFixture.h"
#include "support/content/TestItems.h"

namespace {
// Another relic class that derives from the test number relic.
class DerivedNumberRelic : public TestNumberRelic {};

class RelicQueriesTest : public BattleTest {
protected:
    // Goes around AddRemains, so a relic can enter the list broken or inactive from the start.
    // List order is the order of these calls, which the lookup treats as gain order.
    template <class T>
    T* Relic(const std::string& key, bool actived, bool broken) {
        auto* relic = engine::CreateGameObject(key)->AddComponent<T>();
        relic->itemKey = key;
        relic->Actived = actived;
        relic->Broken = broken;
        battle().battleExtraManager->RemainsList.emplace_back(relic);
        return relic;
    }
};

TEST_F(RelicQueriesTest, OnlyAnActiveUnbrokenRelicOfTheExactClassOrKeyCounts) {
    StartBattle();
    BattleManager& bm = battle();
    EXPECT_EQ(bm.CheckActivedRemains<TestNumberRelic>(), nullptr);  // no relic at all
    EXPECT_EQ(bm.CheckActivedRemains("Seal"), nullptr);

    Relic<TestNumberRelic>("Seal", true, true);    // broken
    Relic<TestNumberRelic>("Seal", false, false);  // not active
    // Active and unbroken, so only its class and key keep it from answering for TestNumberRelic. A
    // lookup by dynamic_cast would wrongly return it.
    auto* derived = Relic<DerivedNumberRelic>("Derived", true, false);
    EXPECT_EQ(bm.CheckActivedRemains<TestNumberRelic>(), nullptr);  // a subclass is another relic
    EXPECT_EQ(bm.CheckActivedRemains("Seal"), nullptr);

    // Two relics with this key come earlier but are broken or inactive, and an equally good one
    // follows. The lookup must pass over the first two and stop here.
    auto* second = Relic<TestNumberRelic>("Seal", true, false);
    Relic<TestNumberRelic>("Seal", true, false);
    EXPECT_EQ(bm.CheckActivedRemains<TestNumberRelic>(), second);  // the first in gain order
    EXPECT_EQ(bm.CheckActivedRemains("Seal"), second);
    EXPECT_EQ(bm.CheckActivedRemains<DerivedNumberRelic>(), derived);
    EXPECT_EQ(bm.CheckActivedRemains("Derived"), derived);
    EXPECT_EQ(bm.CheckActivedRemains<TestOrderRelic>(), nullptr);
}

class HudRelaysTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        GameManager::Instance().LoadItem();
    }
    // The HUD is looked up from the battle and dereferenced without a check, so a battle has to be
    // started first.
    BattleUIManager& hud() { return *BattleUIManager::Of(battle()); }
};

// On the shipped content, where the cards' templates are.
class HudCardRelaysTest : public ShippedBattleTest {
protected:
    BattleUIManager& hud() { return *BattleUIManager::Of(battle()); }
};

// The two dialog flags differ: runningDialog blocks the cards, runningDialogWithBag alone does
// not. Outside the operate step the cards stay away even with no dialog open.
TEST_F(HudCardRelaysTest, BulletAndItemCardsShowOnlyWhileThePlayerOperatesWithoutAPlainDialog) {
    struct Case {
        const char* name;
        Step step;
        bool dialog, dialogWithBag, shown;
    };
    const Case cases[] = {
        {"operating", Step::PlayerOperate, false, false, true},
        {"bag dialog only", Step::PlayerOperate, false, true, true},
        {"plain dialog", Step::PlayerOperate, true, false, false},
        {"firing", Step::PlayerRun, false, false, false},
    };
    StartBattle();
    ASSERT_TRUE(RunToOperate());
    BulletBase* bullet = LoadPool({"TestBullet"})[0];
    UsableItemBase* item = battle().AddUsableItem(LoadTemplate<UsableItemBase>("Item/UsableItem/TestPotion"));
    ASSERT_TRUE(item);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Step and flags are set by hand instead of played through, since they count at the moment
        // of the hover.
        battle().CurrentStep = c.step;
        battle().runningDialog = c.dialog;
        battle().runningDialogWithBag = c.dialogWithBag;
        battle().PointEnterBullet(true, bullet);
        EXPECT_EQ(hud().currentBulletInfo && hud().currentBulletInfo->Bullet.get() == bullet, c.shown);
        // Both cards are closed between cases; one left open would make the next case look as if
        // it had shown its own.
        hud().HideBulletInfo();
        // The item's own hover reaches the HUD through the extras manager.
        engine::PointerEventData pointer;
        item->OnPointerEnter(pointer);
        EXPECT_EQ(static_cast<bool>(hud().currentUsableItemInfo), c.shown);
        hud().ShowUsableItemInfo(false, item);
        app().RunFrames(1);
    }

    // A plain dialog opening under open cards does not keep them up after the pointer leaves.
    battle().CurrentStep = Step::PlayerOperate;
    battle().runningDialog = false;
    battle().PointEnterBullet(true, bullet);
    engine::PointerEventData pointer;
    item->OnPointerEnter(pointer);
    ASSERT_TRUE(hud().currentBulletInfo && hud().currentUsableItemInfo);
    // The block applies to entering only. If leaving were blocked too, cards opened before the
    // dialog would stay up.
    battle().runningDialog = true;
    battle().PointEnterBullet(false, bullet);
    item->OnPointerExit(pointer);
    app().RunFrames(1);
    EXPECT_FALSE(hud().currentBulletInfo);
    EXPECT_FALSE(hud().currentUsableItemInfo);
}

TEST_F(HudCardRelaysTest, ARelicCardShowsAtAnyStepAndHidesOnExit) {
    StartBattle();
    // This step and this flag both keep bullet and item cards away, so a relic card that appears
    // here depends on neither.
    battle().CurrentStep = Step::PlayerRun;
    battle().runningDialog = true;
    RemainsBase* relic = battle().AddRemains(LoadTemplate<RemainsBase>("Item/Remains/TestFireSeal"));
    ASSERT_TRUE(relic);
    engine::PointerEventData pointer;
    relic->OnPointerEnter(pointer);
    ASSERT_TRUE(hud().currentRemainsInfo);
    EXPECT_EQ(hud().currentRemainsInfo->Remains.get(), relic);
    // Leaving another object leaves this card up.
    battle().PointEnterRemains(ActionTypeEnum::PointExit, nullptr);
    EXPECT_TRUE(hud().currentRemainsInfo);
    relic->OnPointerExit(pointer);
    EXPECT_FALSE(hud().currentRemainsInfo);
}

TEST_F(HudRelaysTest, TheWorldMaskTakesTheSceneColourAndStartsAtItsCell) {
    StartBattle();
    auto* scene = engine::CreateGameObject("Scene")->AddComponent<SceneData>();
    scene->MaskColor = engine::Color{0.25f, 0.5f, 0.75f, 0.6f};
    battle().battleWaveManager->SceneData = scene;
    // Starting the battle already made a mask. It is destroyed so that initWorldMask builds one
    // after the scene colour is in place.
    engine::Destroy(battle().WorldMask->gameObject());
    battle().initWorldMask(false, false);
    WorldChangeMaskScript& mask = *battle().WorldMask;
    EXPECT_FLOAT_EQ(mask.originColor.b, 0.75f);
    EXPECT_FLOAT_EQ(mask.originColor.a, 0.6f);
    EXPECT_EQ(mask.TargetGridIndex, Global::Param_MaskStartGridNum);
    // At its start cell the mask stands at the battle's right border.
    EXPECT_FLOAT_EQ(mask.transform()->position().x, battle().RightBorderSide().x);
    battle().loadMask(Global::Param_MapGridNum / 2);
    // The index is written out as a number, so it needs another look when Param_MapGridNum
    // changes.
    EXPECT_EQ(mask.TargetGridIndex, 44);
}
}  // namespace
