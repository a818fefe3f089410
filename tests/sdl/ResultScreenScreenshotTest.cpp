/*
 * Shows three kinds of result screen, each in another language, over a freshly opened battle scene
 * and compares each with its golden picture. The battle opens first because its HUD shows the
 * result, and the language is set before the result screen is made. GameManager is reset after
 * each pass.
 */
#include <gtest/gtest.h>

#include "Battle/UI/ResultScripts.h"
#include "Core/GameManager.h"
#include "Data/Local.h"
#include "engine/sdl/Backend.h"
#include "sdl/GoldenPicture.h"
#include "support/BattleScene.h"

namespace {
class ResultScreenScreenshotTest : public BattleSceneTest {};
}  // namespace

// One result screen per language over the battle scene, after its banner and reward have shown.
TEST_F(ResultScreenScreenshotTest, AResultScreenInEachLanguage) {
    struct Case {
        const char* golden;
        GameLanguage language;
        int kind;  // 0 victory unlocking a level, 1 defeat, 2 Echo result
    };
    const Case cases[] = {
        {"result_victory_english", GameLanguage::English, 0},
        {"result_defeat_schinese", GameLanguage::SChinese, 1},
        {"result_echo_tchinese", GameLanguage::TChinese, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        engine::sdl::Backend backend;
        std::string err;
        ASSERT_TRUE(backend.OpenOffscreen(640, 360, &err)) << err;
        OpenBattle();
        GameManager::Instance().Config.Language = c.language;
        Local::ClearCatch();
        // The kinds exclude each other, so one result is shown per pass.
        if (c.kind == 0) hud().ShowResult(true, 37, 2);
        if (c.kind == 1) hud().ShowResult(false, 27, 1);
        if (c.kind == 2) hud().ShowEchoResult(false, 240, 5);
        // The wait below reads through this pointer on every check, so a missing screen has to end
        // the test here.
        ASSERT_TRUE(hud().currentResult);
        app().RunUntil([this] { return !hud().currentResult->isOperating; }, 5);
        app().RunFrames(10);
        backend.DrawFrame();
        backend.Present();
        CompareWithGolden(backend, c.golden, TempDir());
        GameManager::ResetForTests();
    }
}
