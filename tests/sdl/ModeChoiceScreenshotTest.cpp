/*
 * Opens the mode choice screen from its prefab, with the progress of a first start, and compares
 * it with one golden picture. The backend, the game data, the progress and the camera are all in
 * place before the screen is created.
 */
#include <gtest/gtest.h>

#include "Core/GameManager.h"
#include "Core/StandInRun.h"
#include "Data/UserData.h"
#include "Menu/SelectModeScript.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/Backend.h"
#include "sdl/GoldenPicture.h"
#include "support/BattleScene.h"

namespace {
class ModeChoiceScreenshotTest : public BattleSceneTest {};
}  // namespace

// The mode choice on the first start, once its buttons stand: Echo mode behind its lock.
TEST_F(ModeChoiceScreenshotTest, TheModeChoiceWithEchoLocked) {
    engine::sdl::Backend backend;
    std::string err;
    ASSERT_TRUE(backend.OpenOffscreen(640, 360, &err)) << err;
    StandInRun::EnsureGameLoaded();
    GameManager::Instance().GameProcess = UserData::getDefaultGameProcess();
    MakeScreenshotCamera({0.05f, 0.04f, 0.09f, 1});
    auto* screen = engine::Instantiate(engine::Resources::LoadObject("Menu/SelectMode/SelectMode"))
                       ->GetComponent<SelectModeScript>();
    ASSERT_TRUE(screen);
    // The callback is empty because the test picks no mode; it only waits until the screen accepts
    // input.
    screen->Init([](MainMenuStatusEnum) {});
    ASSERT_TRUE(app().RunUntil([screen] { return screen->canOperate; }, 2));
    app().RunFrames(2);
    backend.DrawFrame();
    backend.Present();
    CompareWithGolden(backend, "mode_choice", TempDir());
}
