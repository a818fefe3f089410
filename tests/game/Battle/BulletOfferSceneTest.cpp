#include <gtest/gtest.h>

#include "Battle/CoreDataSeam.h"
#include "Battle/Manager/BattleExtraManager.h"
#include "Battle/UI/MobileBulletInfoScript.h"
#include "Battle/UI/MobileSelectBulletScript.h"
#include "Battle/UI/SelectBulletScript.h"
#include "Model/Item/BulletBase.h"
#include "engine/ui/Selectable.h"
#include "support/BattleScene.h"

namespace {
class BulletOfferSceneTest : public BattleSceneTest {};
}  // namespace

// In the shipped scene, F opens the blacksmith's offer over the HUD; on the desktop a click on a card
// puts that bullet into the run at once, after which the player may act again.
TEST_F(BulletOfferSceneTest, TheBlacksmithKeyOpensTheOfferAndAClickedCardJoinsThePool) {
    BattleManager& bm = OpenBattle();
    BattleCoreSeam::SaveLearnSub(1);
    bm.battleExtraManager->CurrentBlacksmith = 99;
    const size_t poolBefore = bm.BulletPool().size();
    Release({engine::KeyCode::F});
    MobileSelectBulletScript* dialog = hud().mobileCurrentSelectDialog.get();
    ASSERT_TRUE(dynamic_cast<SelectBulletScript*>(dialog)) << "the desktop offer";
    EXPECT_FALSE(bm.CanMainOperate());
    app().RunFrames(30);
    ASSERT_GE(dialog->InfoList.size(), 3u);
    MobileBulletInfoScript* card = dialog->InfoList[1].get();
    const std::string key = card->Bullet->itemKey;
    // Hovering the card shows nothing to pick; a click takes it.
    Click(card);
    ASSERT_TRUE(app().RunUntil([&] { return bm.CanMainOperate(); }, 3));
    ASSERT_EQ(bm.BulletPool().size(), poolBefore + 1);
    EXPECT_EQ(bm.BulletPool().back()->itemKey, key);
    app().RunFrames(90);
    EXPECT_FALSE(hud().mobileCurrentSelectDialog);
}
