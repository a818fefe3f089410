/*
 * Drives small components that dress up screens and menus, among them buttons, sprites, labels,
 * masks, scalers and an on-screen log, and checks the state they leave behind. Objects with linked
 * parts come from JSON through Make, so field loading and $ref links are exercised along with the
 * behaviour. Pointer events are called directly on the components with one shared event object,
 * except where the guide mask test asks the event system what a point hits. Components that act
 * over time or per frame need RunSeconds or RunFrames before their effect can be checked.
 */
#include "Core/CommonComponents.h"

#include <gtest/gtest.h>

#include "Common/Global.h"
#include "Core/UIUtilities.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/Core/BackTest.h"

namespace {

class CommonComponentsTest : public BackTest {
protected:
    // Stores the JSON as a resource and returns a new instance of it, so a test describes its
    // objects in the format the game loads. The path is relative to Resources and has no
    // extension.
    engine::GameObject* Make(const std::string& path, const std::string& json) {
        WriteContent("Resources/" + path + ".json", json);
        return engine::Instantiate(engine::Resources::LoadObject(path));
    }
    engine::PointerEventData pointer;
};

TEST_F(CommonComponentsTest, AudioPlayerPlaysOnceAfterItsDelay) {
    GameManager::Instance().Config.AudioConfig = 8;
    Make("Test/Sting", R"({"components": [{"type": "AudioPlayer",
        "fields": {"clip": "Audio/sting", "playDelay": 0.5, "vol": 0.5}}]})");
    // The two runs straddle the delay of 0.5 s: silent at 0.4 s, played by 0.6 s.
    RunSeconds(0.4);
    EXPECT_TRUE(OneShots().empty());
    RunSeconds(0.2);
    ASSERT_EQ(OneShots(), (std::vector<std::string>{"Audio/sting"}));
    // The clip's own volume is scaled by the setting in tenths: 0.5 x 8 / 10 = 0.4.
    EXPECT_FLOAT_EQ(audio().Plays().back().volume, 0.4f);
    // Well past the delay the count must still be one, which shows that the component does not
    // repeat its clip.
    RunSeconds(1);
    EXPECT_EQ(OneShots().size(), 1u);
}

TEST_F(CommonComponentsTest, ButtonExtChangesTheLookAndSoundsOnlyWhenInteractable) {
    for (bool interactable : {true, false}) {
        SCOPED_TRACE(interactable ? "interactable" : "not interactable");
        // The second pass expects no sounds where the first one played a click, so it has to start
        // from a fresh app.
        engine::App::Reset();
        auto* go = Make("Test/Button", R"({"components": [
            {"type": "Button"},
            {"type": "ButtonExt", "fields": {"changeRender": {"$ref": "Look"}, "enterSprite": "btn_hover",
              "changeText": {"$ref": "Label"}, "enterTextColor": [1, 0, 0, 1], "shortKey": {"$ref": "Key"}}}],
          "children": [
            {"name": "Look", "components": [{"type": "Image", "fields": {"sprite": "btn"}}]},
            {"name": "Label", "components": [{"type": "Text", "fields": {"color": [0, 0, 1, 0.5]}}]},
            {"name": "Key", "components": [{"type": "Image"}]}]})");
        auto* ext = go->GetComponent<ButtonExt>();
        auto* look = ext->changeRender.get();
        auto* label = ext->changeText.get();
        // The shortcut image is hidden as soon as the button exists, before any pointer event
        // arrives.
        EXPECT_FALSE(ext->shortKey->gameObject()->activeSelf());
        // Set after loading, so the component has to look at the button at the time of each event
        // and not remember the value it started with.
        go->GetComponent<engine::Button>()->interactable = interactable;
        std::vector<bool> calls;
        ext->SetAction([&](engine::Button* b, bool enter) {
            EXPECT_EQ(b, go->GetComponent<engine::Button>());
            calls.push_back(enter);
        });

        ext->OnPointerEnter(pointer);
        EXPECT_EQ(look->sprite, interactable ? "btn_hover" : "btn");
        EXPECT_EQ(label->color, interactable ? engine::Color(1, 0, 0, 1) : engine::Color(0, 0, 1, 0.5f));
        ext->OnPointerDown(pointer);
        EXPECT_EQ(OneShots(), interactable ? std::vector<std::string>{Global::Audio_DefaultButton()}
                                           : std::vector<std::string>{});
        ext->OnPointerExit(pointer);
        EXPECT_EQ(look->sprite, "btn");
        // Exit writes the label's original colour back with alpha 1, not the 0.5 it was loaded
        // with. This holds even when the button is not interactable and enter left the label
        // alone.
        EXPECT_EQ(label->color, engine::Color(0, 0, 1, 1)) << "restored, fully opaque";
        // The action hears of enter and exit in both passes; being interactable decides only about
        // the look and the sound.
        EXPECT_EQ(calls, (std::vector<bool>{true, false}));
    }
}

TEST_F(CommonComponentsTest, ButtonExtResetsOnClickOnlyWhenAsked) {
    for (bool reset : {false, true}) {
        // The two JSON texts differ in clickResetShow, so each variant gets a resource path of its
        // own.
        auto* go = Make("Test/Button" + std::to_string(reset), std::string(R"({"components": [{"type": "Button"},
            {"type": "ButtonExt", "fields": {"changeRender": {"$ref": "Look"}, "enterSprite": "hover",
             "clickClip": "Audio/click", "clickResetShow": )") + (reset ? "true" : "false") + R"(}}],
            "children": [{"name": "Look", "components": [{"type": "Image", "fields": {"sprite": "idle"}}]}]})");
        auto* ext = go->GetComponent<ButtonExt>();
        ext->OnPointerEnter(pointer);
        ext->OnPointerClick(pointer);
        EXPECT_EQ(ext->changeRender->sprite, reset ? "idle" : "hover");
    }
    // Both buttons are still alive and either may be found. They share the same clickClip, so the
    // expected sound is the same, and it replaces the default button sound.
    auto* ext = engine::FindObjectOfType<ButtonExt>();
    ext->OnPointerDown(pointer);
    EXPECT_EQ(OneShots(), (std::vector<std::string>{"Audio/click"}));
}

TEST_F(CommonComponentsTest, CNSpriteOnlyInTheChineseEditions) {
    const std::pair<GameChannelEnum, bool> cases[] = {{GameChannelEnum::Steam, false},
                                                      {GameChannelEnum::TapTap, true},
                                                      {GameChannelEnum::SteamCN, true},
                                                      {GameChannelEnum::Google, false}};
    for (auto [channel, chinese] : cases) {
        // The channel must be set before the object is made: no frame is run afterwards, so the
        // sprites are swapped during creation or not at all.
        GameManager::Instance().GameChannel = channel;
        auto* go = Make("Test/Logo", R"({"components": [{"type": "SpriteRenderer", "fields": {"sprite": "logo"}},
            {"type": "Image", "fields": {"sprite": "logo"}}, {"type": "CNSprite", "fields": {"sprite": "logo_cn"}}]})");
        const std::string expected = chinese ? "logo_cn" : "logo";
        EXPECT_EQ(go->GetComponent<engine::SpriteRenderer>()->sprite, expected) << EnumName(channel);
        EXPECT_EQ(go->GetComponent<engine::Image>()->sprite, expected) << EnumName(channel);
    }
}

TEST_F(CommonComponentsTest, TranslateTextSetsUITextsOnly) {
    // The pair localtype 4 and uiText 12 leads to the StartBattle entry. The second label has the
    // same number but localtype 1, and its text must stay untouched.
    Local::SetUILocal({{"StartBattle", "Start!"}});
    auto* ui = Make("Test/Label", R"({"components": [{"type": "Text", "fields": {"text": "?"}},
        {"type": "TranslateText", "fields": {"localtype": 4, "uiText": 12}}]})");
    EXPECT_EQ(ui->GetComponent<engine::Text>()->text, "Start!");
    auto* other = Make("Test/ItemLabel", R"({"components": [{"type": "Text", "fields": {"text": "?"}},
        {"type": "TranslateText", "fields": {"localtype": 1, "uiText": 12}}]})");
    EXPECT_EQ(other->GetComponent<engine::Text>()->text, "?");
    // Without a Text beside it the component has nothing to fill in; creating it must simply not
    // fail.
    Make("Test/NoLabel", R"({"components": [{"type": "TranslateText"}]})");
}

TEST_F(CommonComponentsTest, PointerRelaysReportEnterAndExit) {
    auto* go = engine::CreateGameObject("relay");
    auto* ext = go->AddComponent<PointerExt>();
    auto* act = go->AddComponent<UIActionExt>();
    std::vector<std::string> seen;
    ext->Init([&](PointerExt* p, bool enter) { seen.push_back(std::string(p == ext ? "ext " : "? ") + (enter ? "in" : "out")); });
    // The exit action is left null and must be skipped, which is why the expected list has no line
    // for it.
    act->Init([&] { seen.push_back("act in"); }, nullptr);
    for (auto* c : std::initializer_list<engine::Component*>{ext, act}) {
        c->OnPointerEnter(pointer);
        c->OnPointerExit(pointer);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"ext in", "ext out", "act in"}));
}

// ---- screen and UI utilities ---------------------------------------------------------------------------

TEST_F(CommonComponentsTest, CameraSizeFollowsTheAspectRatio) {
    // Ratios of 16:9.5 (about 1.684) and wider get 5.4, 1.6 gets 6, and both 4:3 and the square
    // get 7.
    const std::pair<float, float> cases[] = {
        {16.f / 9.f, 5.4f}, {16.f / 9.5f, 5.4f}, {4.f / 3.f, 7.f}, {1.6f, 6.f}, {1.f, 7.f}, {2.4f, 5.4f}};
    for (auto [aspect, size] : cases) EXPECT_NEAR(CameraAspect::SizeFor(aspect), size, 1e-4) << aspect;

    // 1600 / 1000 = 1.6, the case with a size of its own in the table above, so a camera left at
    // another size would show.
    engine::Screen::SetResolution(1600, 1000, false);
    auto* cam = engine::CreateGameObject("camera");
    cam->tag = "MainCamera";
    cam->AddComponent<engine::Camera>();
    cam->AddComponent<CameraAspect>();
    app().RunFrames(1);
    EXPECT_NEAR(cam->GetComponent<engine::Camera>()->orthographicSize, 6.f, 1e-4);
}

TEST_F(CommonComponentsTest, CanvasScalerMatchesTheRelativelyNarrowerSide) {
    struct Case {
        engine::Vector2 screen;
        float match;
    };
    // The reference is 1920 x 1080. At 2560 x 1080 the screen is wider than that, so the height
    // decides and the scale is 1080 / 1080 = 1. At 1440 x 1080 it is narrower, so the width
    // decides: 1440 / 1920 = 0.75. Equal proportions count as width.
    const Case cases[] = {{{1920, 1080}, 0}, {{1280, 720}, 0}, {{2560, 1080}, 1}, {{1440, 1080}, 0}, {{1920, 1200}, 0}};
    auto* scaler = engine::CreateGameObject("canvas")->AddComponent<CanvasScalerEx>();
    for (const Case& c : cases) {
        // A value that is never expected, so a result left over from the previous case cannot
        // pass.
        scaler->matchWidthOrHeight = 0.5f;
        const float scale = scaler->ComputeScaleFactor(c.screen);
        EXPECT_EQ(scaler->matchWidthOrHeight, c.match) << c.screen.x << "x" << c.screen.y;
        EXPECT_FLOAT_EQ(scale, c.match == 0 ? c.screen.x / 1920 : c.screen.y / 1080);
    }
}

TEST_F(CommonComponentsTest, SafeAreaBecomesTheAnchors) {
    engine::Screen::SetResolution(1280, 720, false);
    // As fractions of the screen: 64 / 1280 and 36 / 720 are 0.05, while (64 + 1152) / 1280 and
    // (36 + 648) / 720 are 0.95.
    engine::Screen::SetSafeArea({64, 36, 1152, 648});
    auto* go = engine::CreateGameObject("safe");
    auto* rt = go->AddComponent<engine::RectTransform>();
    go->AddComponent<SafeAreaAdjuster>();
    app().RunFrames(1);
    EXPECT_FLOAT_EQ(rt->anchorMin().x, 0.05f);
    EXPECT_FLOAT_EQ(rt->anchorMin().y, 0.05f);
    EXPECT_FLOAT_EQ(rt->anchorMax().x, 0.95f);
    EXPECT_FLOAT_EQ(rt->anchorMax().y, 0.95f);
}

TEST_F(CommonComponentsTest, GuideMaskBlocksThePointerEverywhereButOverItsTarget) {
    engine::Screen::SetResolution(1280, 720, false);
    // The mask comes after the target and covers the whole screen, so without its hole it would
    // take the hits meant for the target.
    auto* root = Make("Test/Guide", R"({"components": [{"type": "Canvas"}], "children": [
        {"name": "Target", "components": [
          {"type": "RectTransform", "fields": {"sizeDelta": [200, 100], "anchoredPosition": [100, 50]}}, {"type": "Image"}]},
        {"name": "Mask", "components": [
          {"type": "RectTransform", "fields": {"sizeDelta": [1280, 720]}}, {"type": "Image"}, {"type": "UIGuideMask"}]}]})");
    app().RunFrames(1);
    auto* mask = root->transform()->Find("Mask")->gameObject();
    auto* target = root->transform()->Find("Target")->gameObject();
    auto* guide = mask->GetComponent<UIGuideMask>();
    auto& events = engine::EventSystem::current();
    // Screen points count from the bottom left. The target's centre is the screen's middle (640,
    // 360) plus its offset (100, 50), which gives (740, 410).
    const engine::Vector2 inside{740, 410}, outside{100, 100};

    EXPECT_EQ(events.Raycast(inside).gameObject, mask) << "no target: everything is blocked";
    guide->Show(target->GetComponent<engine::RectTransform>());
    // Target spans x 640..840, y 360..460 in screen pixels; y of the vector is from the top.
    const auto clip = mask->GetComponent<engine::Image>()->material.GetVector("_ScreenClipRect");
    EXPECT_EQ(clip, (engine::Vector4{640, 720 - 460, 840, 720 - 360}));
    EXPECT_TRUE(guide->ContainsScreenPoint(inside));
    EXPECT_FALSE(guide->ContainsScreenPoint(outside));
    EXPECT_EQ(events.Raycast(inside).gameObject, target);
    EXPECT_EQ(events.Raycast(outside).gameObject, mask);

    guide->OnClickTargetRect = [] {};
    // Hiding the mask drops both the target and the click action, so a later guide step cannot run
    // the action of an earlier one.
    mask->SetActive(false);
    EXPECT_FALSE(guide->targetRect);
    EXPECT_FALSE(guide->OnClickTargetRect);
}

TEST_F(CommonComponentsTest, TextSpacingSpreadsEachLineAndKeepsItsAlignment) {
    struct Case {
        std::string text;
        engine::TextAnchor alignment;
        float spacing;
        std::vector<float> moves;  // per character, line breaks included
    };
    using A = engine::TextAnchor;
    // Character i in a line of n moves by i x spacing, less (n - 1) x spacing / 2 when centred, or
    // less (n - 1) x spacing when right-aligned. A line break counts as the last character of its
    // line: ab plus its break has n = 3, so centred with spacing 1 it moves by -1, 0 and 1.
    const std::vector<Case> cases = {
        {"abcd", A::UpperLeft, 1, {0, 1, 2, 3}},
        {"abcd", A::MiddleCenter, 2, {-3, -1, 1, 3}},
        {"abc", A::LowerRight, 1, {-2, -1, 0}},
        {"ab\ncd", A::UpperLeft, 1, {0, 1, 2, 0, 1}},
        {"ab\ncde", A::UpperCenter, 1, {-1, 0, 1, -1, 0, 1}},
        {"a\nb\nc", A::MiddleLeft, 3, {0, 3, 0, 3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto* go = engine::CreateGameObject("label");
        go->AddComponent<engine::RectTransform>()->setSizeDelta({400, 200});
        auto* text = go->AddComponent<engine::Text>();
        text->text = c.text;
        text->alignment = c.alignment;
        // Without wrapping, lines end only at the breaks in the text, as the expected moves
        // assume.
        text->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
        go->AddComponent<TextSpacing>()->TextHorizontalSpacing = c.spacing;
        const auto layout = text->GenerateLayout();
        ASSERT_EQ(layout.quads.size(), c.moves.size());
        for (size_t i = 0; i < c.moves.size(); ++i)
            for (int k = 0; k < 4; ++k) {
                // baseQuads holds the layout before the spacing was applied, so the difference is
                // the shift that TextSpacing made. All four corners must move alike, or the glyph
                // would be stretched.
                EXPECT_NEAR(layout.quads[i].corners[k].x - layout.baseQuads[i].corners[k].x, c.moves[i], 1e-4) << i;
                EXPECT_EQ(layout.quads[i].corners[k].y, layout.baseQuads[i].corners[k].y);
            }
    }
}

TEST_F(CommonComponentsTest, OutLogKeepsErrorsWithoutKnownNoiseNewestFirst) {
    struct Case {
        engine::LogLevel level;
        std::string text, trace;
        bool kept;
    };
    // The level is the first hurdle; after it, known words in either the text or the trace drop an
    // entry. The entry with text x falls only because of its trace.
    const Case cases[] = {
        {engine::LogLevel::Error, "boom", "", true},
        {engine::LogLevel::Exception, "bad cast", "", true},
        {engine::LogLevel::Warning, "boom", "", false},
        {engine::LogLevel::Info, "boom", "", false},
        {engine::LogLevel::Error, "a tweening target died", "", false},
        {engine::LogLevel::Error, "x", "at BurnBuff.Run", false},
        {engine::LogLevel::Error, "stencil buffer", "", false},
    };
    for (const Case& c : cases) EXPECT_EQ(OutLog::Keeps(c.level, c.text, c.trace), c.kept) << c.text << c.trace;

    auto* go = engine::CreateGameObject("log");
    auto* label = go->AddComponent<engine::Text>();
    go->AddComponent<OutLog>();
    engine::Log::Error("first");
    engine::Log::Warn("ignored");
    engine::Log::Error("SkyArtilleryEffectScript lost its target");
    engine::Log::Exception("second");
    // The list keeps the order of arrival; the newest entry comes first only in the label, which
    // is filled during the next frame.
    EXPECT_EQ(OutLog::messagelist, (std::vector<std::string>{"Error:first\n", "Exception:second\n"}));
    app().RunFrames(1);
    EXPECT_EQ(label->text, "\n\n\nException:second\n\nError:first\n\n");
    EXPECT_EQ(label->color, engine::Color(0, 1, 0, 1));

    // The list is static and outlives the component, so a growing size would reveal a listener
    // that is still subscribed.
    engine::DestroyImmediate(go);
    engine::Log::Error("after");
    EXPECT_EQ(OutLog::messagelist.size(), 2u) << "unsubscribed when destroyed";
    TakeErrors();  // the errors this test provokes
}

}  // namespace
