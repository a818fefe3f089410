/*
 * Draws a text whose bracketed keywords are marked up by the main back object, together with the
 * cards that explain them. SetUp copies the shipped templates into the test's content and supplies
 * a small set of English texts, so the picture does not depend on the shipped wording. The test
 * then puts a label on a canvas, passes its description through ModifyKeyword and compares the
 * frame.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Core/GameManager.h"
#include "Core/MainBackHelper.h"
#include "Core/MainBackManager.h"
#include "Data/Local.h"
#include "engine/render/Camera.h"
#include "engine/sdl/Backend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdl/GoldenPicture.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {
// The shipped back object with its card templates, over a scene text marked up by it.
class KeywordTooltipScreenshotTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // GameManager and Local keep state beyond one test, so both are cleared here and again in
        // TearDown.
        GameManager::ResetForTests();
        Local::ClearCatch();
        for (const char* path : {"Resources/Core/MainBack.json", "Resources/Core/KeywordInfo.json",
                                 "Resources/Core/SimpleBulletInfo.json", "Resources/Core/EnchantTip.json"}) {
            std::ifstream in(std::string(CHAMBERS_SOURCE_DIR) + "/content/" + path);
            std::stringstream text;
            text << in.rdbuf();
            WriteContent(path, text.str());
        }
        Local::SetBuffLocal({{"BurnBuff", "Burn"}, {"BurnBuff_Info", "Burns for {0} damage at the start of each round."}});
        // An entry with the _Info suffix holds a keyword's explanation. Fire has none here, so it
        // is coloured but gets no card, while Burn and Countdown get one each.
        Local::SetKeywordLocal({{"Num_Countdown", "Countdown"},
                                {"Num_Countdown_Info", "Counts down by 1 each round; acts at 0."},
                                {"FireTypeAttack", "Fire"}});
        Local::SetUILocal({{"Overflow", "Full"}});
        // Comes after the tables above, so that the keywords are loaded with these texts in place.
        GameManager::Instance().loadKeyword();
    }
    void TearDown() override {
        GameManager::ResetForTests();
        Local::ClearCatch();
        EngineTest::TearDown();
    }
};
}  // namespace

// A description with three keywords: the text is coloured and bold, and the two with cards show them.
TEST_F(KeywordTooltipScreenshotTest, MarkedUpTextAndItsKeywordCards) {
    sdl::Backend backend;
    std::string err;
    ASSERT_TRUE(backend.OpenOffscreen(640, 360, &err)) << err;
    MakeScreenshotCamera(Color::FromBytes(20, 24, 40));
    GameObject* canvas = MakeScreenshotCanvas()->gameObject();
    GameObject* label = CreateGameObject("Description", canvas->transform());
    auto* rt = label->AddComponent<RectTransform>();
    rt->setSizeDelta({360, 120});
    rt->setAnchoredPosition({-120, 0});
    auto* text = label->AddComponent<Text>();
    text->fontSize = 20;
    // The call returns the marked-up string for the label and also brings up the cards.
    // [Countdown3] carries its number inside the brackets, while the table's key has none.
    text->text = MainBackHelper::GetMainBack()->ModifyKeyword(
        "Card", "Deals [Fire] damage and adds [Burn]. [Countdown3]", true, nullptr, false);
    app().RunFrames(2);
    backend.DrawFrame();
    backend.Present();
    CompareWithGolden(backend, "keyword_tooltip", TempDir());
}
