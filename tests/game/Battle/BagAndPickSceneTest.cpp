/*
 * Plays the bag and the delete pick on the full battle scene with key presses and clicks, then
 * checks the dialogs, the battle's locks and the bullet pool. Each test opens the battle first and
 * runs some frames between inputs so that dialogs can open or close. After an Esc, the tests also
 * check that the settings panel stayed shut.
 */
#include <gtest/gtest.h>

#include "Battle/UI/BagViewerScripts.h"
#include "Battle/UI/BulletShowScript.h"
#include "Battle/UI/DesktopSlotDialogs.h"
#include "Battle/UI/SlotPickDialogScripts.h"
#include "Model/Item/BulletBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/ui/Selectable.h"
#include "support/BattleScene.h"

namespace {
// The bag and the delete pick on the shipped battle scene, through the player's keys and clicks.
class BagAndPickSceneTest : public BattleSceneTest {};
}  // namespace

TEST_F(BagAndPickSceneTest, TheBagKeyOpensTheBagAndEscClosesItWithoutTheSettingsPanel) {
    OpenBattle();
    Release({engine::KeyCode::B});
    BulletBagScript* bag = engine::FindObjectOfType<BulletBagScript>();
    ASSERT_TRUE(bag);
    // A Ref turns false once its object is destroyed, which the raw pointer could not show after
    // the bag has closed.
    engine::Ref<BulletBagScript> alive(bag);
    EXPECT_EQ(bag->list.size(), battle().BulletPool().size());
    EXPECT_TRUE(battle().runningDialog);
    app().RunFrames(20);
    Release({engine::KeyCode::Escape});
    app().RunFrames(20);
    EXPECT_FALSE(alive);
    EXPECT_FALSE(battle().runningDialog);
    EXPECT_FALSE(hud().currentBattleConfig) << "Esc closed the bag only";
}

// On the desktop the delete key's pick answers the click on a slot at once; Esc leaves it and
// nothing else.
TEST_F(BagAndPickSceneTest, TheDeleteKeyPicksASlotByClickAndDeletesItsBullet) {
    OpenBattle();
    battle().AddDeleteTimes(2);
    app().RunFrames(60);
    Release({engine::KeyCode::M});
    auto* dialog = engine::FindObjectOfType<ChooseBulletDialogScript>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->transform()->parent(), hud().uiCanvas->transform());
    app().RunFrames(10);
    Release({engine::KeyCode::Escape});
    app().RunFrames(10);
    EXPECT_FALSE(engine::FindObjectOfType<ChooseBulletDialogScript>());
    EXPECT_FALSE(hud().currentBattleConfig) << "Esc left the pick only";
    // Leaving the pick costs nothing: both deletions are still there for the second try.
    EXPECT_EQ(battle().DeleteTimes(), 2);

    Release({engine::KeyCode::M});
    app().RunFrames(10);
    ASSERT_TRUE(engine::FindObjectOfType<ChooseBulletDialogScript>());
    // The slot is expected to be empty after the click, so the bullet and the pool size are taken
    // beforehand. One deletion then lowers the pool by one and the count from 2 to 1.
    engine::Ref<BulletBase> second = battle().CurrentPlayer()->Magazine.at(1);
    const size_t pool = battle().BulletPool().size();
    Click(second->BulletShow.get());
    app().RunFrames(2);
    EXPECT_FALSE(battle().CurrentPlayer()->Magazine.at(1)) << "the slot is empty";
    EXPECT_EQ(battle().BulletPool().size(), pool - 1);
    EXPECT_EQ(battle().DeleteTimes(), 1);
    EXPECT_FALSE(battle().runningDialogWithBag);
}
