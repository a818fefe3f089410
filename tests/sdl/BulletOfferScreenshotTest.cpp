#include <gtest/gtest.h>

#include "Battle/CoreDataSeam.h"
#include "Core/GameManager.h"
#include "engine/sdl/Backend.h"
#include "sdl/GoldenPicture.h"
#include "sdl/ScreenshotScenes.h"
#include "support/BattleFixture.h"

namespace {
class BulletOfferScreenshotTest : public ShippedBattleTest {};
}  // namespace

// The blacksmith's offer of three shipped bullets on the shipped dialog, once the cards faded in.
TEST_F(BulletOfferScreenshotTest, AnOfferOfThreeCards) {
    engine::sdl::Backend backend;
    std::string err;
    ASSERT_TRUE(backend.OpenOffscreen(640, 360, &err)) << err;
    MakeScreenshotCamera(engine::Color::FromBytes(20, 24, 40));
    StartBattle();
    ASSERT_TRUE(RunToOperate());
    OfferBullets(battle(), {"Item/Bullet/Normal/FireBullet", "Item/Bullet/Normal/IceCrystal", "Item/Bullet/Normal/Kukri"});
    app().RunFrames(40);
    backend.DrawFrame();
    backend.Present();
    CompareWithGolden(backend, "bullet_offer", TempDir());
}
