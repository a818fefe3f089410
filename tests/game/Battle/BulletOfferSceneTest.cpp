#include <gtest/gtest.h>

#include "Battle/CoreDataSeam.h"
#include "Battle/Manager/BattleExtraManager.h"
#include "Battle/UI/MobileBulletInfoScript.h"
#include "Battle/UI/MobileSelectBulletScript.h"
#include "Model/Item/BulletBase.h"
#include "engine/ui/Selectable.h"
#include "support/BattleScene.h"

namespace {
class BulletOfferSceneTest : public BattleSceneTest {};
}  // namespace

// In the shipped scene, F opens the blacksmith's offer over the HUD and a click on a card and on
// confirm puts that bullet into the run, after which the player may act again.
TEST_F(BulletOfferSceneTest, TheBlacksmithKeyOpensTheOfferAndAClickedCardJoinsThePool) {
    BattleManager& bm = OpenBattle();
    BattleCoreSeam::SaveLearnSub(1);
    bm.battleExtraManager->CurrentBlacksmith = 99;
    const size_t poolBefore = bm.BulletPool().size();
    Release({engine::KeyCode::F});
    MobileSelectBulletScript* dialog = hud().mobileCurrentSelectDialog.get();
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(bm.CanMainOperate());
    app().RunFrames(30);
    ASSERT_GE(dialog->InfoList.size(), 3u);
    MobileBulletInfoScript* card = dialog->InfoList[1].get();
    const std::string key = card->Bullet->itemKey;
    Click(card);
    ASSERT_TRUE(card->Selected);
    Click(dialog->btnConfirm.get());
    ASSERT_TRUE(app().RunUntil([&] { return bm.CanMainOperate(); }, 3));
    ASSERT_EQ(bm.BulletPool().size(), poolBefore + 1);
    EXPECT_EQ(bm.BulletPool().back()->itemKey, key);
    app().RunFrames(90);
    EXPECT_FALSE(hud().mobileCurrentSelectDialog);
}
