#include <gtest/gtest.h>

#include "engine/sdl/Backend.h"
#include "sdl/GoldenPicture.h"
#include "support/BattleScene.h"

namespace {
class BattleHudScreenshotTest : public BattleSceneTest {};
}  // namespace

// The battle scene as a round begins: the lane, the mage and the portal under the grown HUD.
TEST_F(BattleHudScreenshotTest, TheHudAtTheStartOfARound) {
    engine::sdl::Backend backend;
    std::string err;
    ASSERT_TRUE(backend.OpenOffscreen(640, 360, &err)) << err;
    OpenBattle();
    app().RunFrames(30);  // the masks and the slot views settle
    backend.DrawFrame();
    backend.Present();
    CompareWithGolden(backend, "battle_hud", TempDir());
}
