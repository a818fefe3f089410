/*
 * Loads the shipped language scene offscreen and compares its first settled frame with the golden
 * picture.
 */
#include <gtest/gtest.h>

#include "Common/Global.h"
#include "Menu/Startup/languageManager.h"
#include "engine/core/Scene.h"
#include "engine/sdl/Backend.h"
#include "sdl/GoldenPicture.h"
#include "support/EngineTest.h"

namespace {
class LanguageChoiceScreenshotTest : public EngineTest {};
}  // namespace

// The first start's language choice as the shipped scene draws it.
TEST_F(LanguageChoiceScreenshotTest, TheThreeLanguageButtons) {
    // The root must be set before LoadScene, which is to find the shipped scene and not the test's
    // own content.
    engine::Paths::SetContentRoot(CHAMBERS_SOURCE_DIR "/content");
    engine::sdl::Backend backend;
    std::string err;
    ASSERT_TRUE(backend.OpenOffscreen(640, 360, &err)) << err;
    ASSERT_TRUE(app().scenes().LoadScene(Global::Scene_Language));
    app().RunFrames(2);
    // Makes sure the scene brought its manager, so a failed load is reported here and not as a
    // picture difference.
    ASSERT_TRUE(engine::FindObjectOfType<languageManager>());
    backend.DrawFrame();
    backend.Present();
    CompareWithGolden(backend, "language_choice", TempDir());
}
