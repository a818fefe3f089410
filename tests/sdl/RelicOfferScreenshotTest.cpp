#include <gtest/gtest.h>

#include "Battle/UI/MobileSelectRemainsScript.h"
#include "Core/GameManager.h"
#include "Data/Local.h"
#include "Model/Item/ItemDataModel.h"
#include "Model/Item/RemainsBase.h"
#include "engine/core/Registry.h"
#include "engine/render/Camera.h"
#include "engine/sdl/Backend.h"
#include "sdl/GoldenPicture.h"
#include "sdl/ScreenshotScenes.h"
#include "support/BattleFixture.h"
#include "support/content/TestItems.h"

namespace {
// The shipped relic offer of the mobile editions dealing three test relics in a battle of two elements.
class RelicOfferScreenshotTest : public ShippedBattleTest {};

TEST_F(RelicOfferScreenshotTest, ThreeRelicsDealt) {
    engine::sdl::Backend backend;
    std::string err;
    ASSERT_TRUE(backend.OpenOffscreen(640, 360, &err)) << err;
    // The test relics' classes live with the fixtures; naming one links them in.
    ASSERT_TRUE(engine::ComponentRegistry::NameOf(typeid(TestNumberRelic)));
    MakeScreenshotCamera(engine::Color::FromBytes(40, 48, 72));
    StartBattle();
    ASSERT_TRUE(RunToOperate());
    GameManager::Instance().GameChannel = GameChannelEnum::Google;  // the mobile offer's picture
    LoadPool({"TestBullet", "TestIceBullet"});
    DealTestRelics(app(), battle(), false);
    backend.DrawFrame();
    backend.Present();
    CompareWithGolden(backend, "relic_offer", TempDir());
}
}  // namespace
