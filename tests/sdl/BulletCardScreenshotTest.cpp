#include <gtest/gtest.h>

#include "Battle/Component/BattleUIManager.h"
#include "Battle/UI/BulletInfoScript.h"
#include "Core/GameManager.h"
#include "Data/Local.h"
#include "engine/sdl/Backend.h"
#include "engine/ui/Canvas.h"
#include "sdl/GoldenPicture.h"
#include "support/BattleFixture.h"

namespace {
class BulletCardScreenshotTest : public ShippedBattleTest {};
}  // namespace

// The shipped bullet card over a magazine bullet whose description names a keyword, its tooltip open.
TEST_F(BulletCardScreenshotTest, ABulletCardWithItsKeywordTooltip) {
    engine::sdl::Backend backend;
    std::string err;
    ASSERT_TRUE(backend.OpenOffscreen(640, 360, &err)) << err;
    MakeScreenshotCamera(engine::Color::FromBytes(20, 24, 40));
    Local::SetItemLocal({{"FireBullet", "Fire Bullet"}, {"FireBullet_Info", "Adds {0} Burn, fed by [Furnace Power]."}});
    GameManager::Instance().loadKeyword();
    StartBattle();
    ASSERT_TRUE(RunToOperate());
    const auto magazine = LoadMagazine({"Bullet/Normal/FireBullet"});
    ASSERT_EQ(magazine.size(), 1u);
    BattleUIManager& hud = *BattleUIManager::Of(battle());
    hud.uiCanvas = MakeScreenshotCanvas()->gameObject();
    battle().PointEnterBullet(true, magazine[0]);
    ASSERT_TRUE(hud.currentBulletInfo);
    // The card is laid out for the full screen; halved to sit whole on the small frame.
    hud.currentBulletInfo->transform()->setLocalScale({0.5f, 0.5f, 1});
    hud.currentBulletInfo->transform()->setPosition({240, 180, 0});
    app().RunFrames(40);
    backend.DrawFrame();
    backend.Present();
    CompareWithGolden(backend, "bullet_card_keyword", TempDir());
}
