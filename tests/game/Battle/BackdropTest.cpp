/*
 * Checks the shipped battle backdrop by loading its prefab from the content folder, instantiating
 * it and stepping frames through its timed changes. The fixture holds the one backdrop instance
 * that the tests act on, and ExpectTimeOfDay compares its sky, shadow, water and light with the
 * values for a time of day. Each test starts a change, runs slightly longer than it should last
 * and then reads the resulting state. A change of time must have finished before the next one is
 * asked for.
 */
#include <gtest/gtest.h>

#include "Background/BattlegroundManager.h"
#include "Common/Global.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/services/Paths.h"
#include "support/EngineTest.h"

namespace {
// The shipped backdrop, made as the battle makes it.
class BackdropTest : public EngineTest {
protected:
    // The content root is set before the prefab is loaded, as the load path is relative. A fatal
    // assertion here makes GoogleTest skip the test body, so the tests can use ground_ without a
    // null check.
    void SetUp() override {
        EngineTest::SetUp();
        engine::Paths::SetContentRoot(CHAMBERS_SOURCE_DIR "/content");
        engine::Resources::Reset();
        auto* prefab = engine::Resources::Load<BattlegroundManager>("Background/Ground/Battleground");
        ASSERT_TRUE(prefab);
        ground_ = engine::Instantiate(prefab);
        ASSERT_TRUE(ground_);
    }
    // Turns seconds into frames at 60 a second, rounded to the nearest: 0.35 s gives 21 frames and
    // 1.2 s gives 72.
    void Seconds(float s) { app().RunFrames(static_cast<int>(s * 60 + 0.5f)); }
    // Alpha is left out of the comparison; where it matters, ExpectTimeOfDay checks it by itself.
    static void ExpectColour(engine::Color got, engine::Color want) {
        EXPECT_NEAR(got.r, want.r, 1e-3f);
        EXPECT_NEAR(got.g, want.g, 1e-3f);
        EXPECT_NEAR(got.b, want.b, 1e-3f);
    }
    // The sky, shadow, water and light as a time of day leaves them.
    void ExpectTimeOfDay(DayTime time) {
        const auto& colours = ground_->getColorByDayTime(time);
        // The sizes must agree before the loop, which uses one index for both lists.
        ASSERT_EQ(colours.size(), ground_->skyList.size());
        for (size_t i = 0; i < colours.size(); ++i) ExpectColour(ground_->skyList[i]->color, colours[i]);
        const bool night = time == DayTime::Night;
        EXPECT_FLOAT_EQ(ground_->nightShadow->color.a, night ? 1.f : 0.f);
        for (auto& water : ground_->waterPss) EXPECT_FLOAT_EQ(water->startColor.a, night ? 0.4f : 1.f);
        const engine::Color light = time == DayTime::Day ? ground_->dayLight
                                    : night             ? ground_->nightLight
                                    : time == DayTime::Dusk ? ground_->duskLight
                                                            : ground_->dawnLight;
        ExpectColour(ground_->globalLight->color, light);
        // Day and night share the intensity 1.2, while dawn and dusk use 1.1.
        EXPECT_FLOAT_EQ(ground_->globalLight->intensity, time == DayTime::Day || night ? 1.2f : 1.1f);
    }
    BattlegroundManager* ground_ = nullptr;
};

TEST_F(BackdropTest, EachTimeOfDayColoursTheSkyShadowWaterAndLight) {
    EXPECT_EQ(ground_->CurrentDayTime, DayTime::Dawn);
    app().RunFrames(1);
    ExpectTimeOfDay(DayTime::Dawn);
    // The day and night colours must tell apart, or a night level would look like a day one.
    EXPECT_NE(ground_->dayColor[0].b, ground_->nightColor[0].b);
    // Each entry differs from the time before it, starting from dawn, because a change to the
    // current time would be dropped. Night is reached from both day and dusk, so a value left over
    // from one route would show.
    for (DayTime time : {DayTime::Day, DayTime::Night, DayTime::Dusk, DayTime::Night, DayTime::Day}) {
        SCOPED_TRACE(static_cast<int>(time));
        ground_->ChangeTime(time, 1.125f);
        EXPECT_TRUE(ground_->isChangingTime);
        // The 72 frames run here outlast the 1.125 s change, which takes 67.5 frames.
        Seconds(1.2f);
        EXPECT_FALSE(ground_->isChangingTime);
        EXPECT_EQ(ground_->CurrentDayTime, time);
        ExpectTimeOfDay(time);
    }
}

TEST_F(BackdropTest, AChangeDuringATransitionOrToTheSameTimeIsDropped) {
    ground_->ChangeTime(DayTime::Night, 1);
    Seconds(0.5f);
    ground_->ChangeTime(DayTime::Day, 0);  // mid-way: dropped
    // Together with the 0.5 s above this makes 1.1 s, enough for the first change of 1 s to end.
    // Had the second call taken effect, the backdrop would be at Day.
    Seconds(0.6f);
    EXPECT_EQ(ground_->CurrentDayTime, DayTime::Night);
    ExpectTimeOfDay(DayTime::Night);
    ground_->ChangeTime(DayTime::Night, 1);  // the current time: nothing starts
    EXPECT_FALSE(ground_->isChangingTime);
}

TEST_F(BackdropTest, LampsComeOnAtTheirStrengthAndGoOutHidden) {
    ASSERT_GE(ground_->lamps.size(), 2u);
    for (auto& lamp : ground_->lamps) EXPECT_FALSE(lamp->gameObject()->activeSelf());
    ground_->SwitchLamp(true, 0.45f);
    Seconds(3);  // past any flicker and its hold
    for (auto& lamp : ground_->lamps) {
        EXPECT_TRUE(lamp->gameObject()->activeSelf());
        EXPECT_FLOAT_EQ(lamp->intensity, 0.6f);
    }
    for (auto& lamp : ground_->houseLamps) EXPECT_FLOAT_EQ(lamp->intensity, 2.f);
    ground_->SwitchLamp(false, 0);
    Seconds(0.35f);
    // Both lists must be dark and inactive after 21 frames, although they were lit to different
    // strengths, 0.6 and 2.
    for (auto* list : {&ground_->lamps, &ground_->houseLamps})
        for (auto& lamp : *list) {
            EXPECT_FALSE(lamp->gameObject()->activeSelf());
            EXPECT_FLOAT_EQ(lamp->intensity, 0.f);
        }
}

TEST_F(BackdropTest, AGustSwaysATreeHoldsAndSwingsBack) {
    TreeScript* tree = ground_->trees[0].get();
    const float origin = tree->windTarget->transform()->localPosition().x;
    struct Case {
        Wind wind;
        float heldUntil;  // seconds after the sway ends before the rebound starts
    };
    // The hold is what the gust's Time leaves after a sway of about one second: 1.5 s leaves 0.5
    // s, while 0.9 s leaves nothing and the tree swings back at once.
    for (const Case& c : {Case{{1, 1, 1.5f}, 0.5f}, Case{{1, 0, 0.9f}, 0}}) {
        SCOPED_TRACE(c.wind.Time);
        tree->PlayWind(c.wind);
        // The same strength again while it sways is ignored.
        tree->PlayWind({1, 1 - c.wind.Direction, 1.5f});
        Seconds(1.05f);
        const float sway = tree->windTarget->transform()->localPosition().x - origin;
        EXPECT_GE(std::abs(sway), 0.09f - 1e-4f);
        EXPECT_LE(std::abs(sway), 0.11f + 1e-4f);
        EXPECT_EQ(sway > 0, c.wind.Direction == 1);
        EXPECT_FALSE(tree->isWind);
        if (c.heldUntil > 0) {
            // For the first case this reaches 1.05 + 0.4 = 1.45 s after the gust began, just short
            // of the 1.5 s at which the rebound starts, so the offset must be unchanged.
            Seconds(c.heldUntil - 0.1f);
            EXPECT_FLOAT_EQ(tree->windTarget->transform()->localPosition().x - origin, sway);
        }
        Seconds(1.2f);
        // Coming back to the origin also matters to the next case, which measures its sway from
        // the same starting place.
        EXPECT_NEAR(tree->windTarget->transform()->localPosition().x, origin, 1e-4f);
    }
}

TEST_F(BackdropTest, TheBattleViewMovesTheCameraAndEachLayerByItsRate) {
    engine::GameObject* eye = engine::CreateGameObject("Camera");
    eye->AddComponent<engine::Camera>();
    eye->transform()->setPosition(Global::OriginCameraPos);
    std::vector<engine::Vector3> before;
    // The starting places are taken before the move begins, since the check below is on how far
    // each layer travelled and not on where it stands.
    for (auto& layer : ground_->moveObjs) before.push_back(layer->transform()->position());
    ground_->ReadyBattleScene(1.125f);
    Seconds(1.2f);
    EXPECT_NEAR(eye->transform()->position().x, Global::BattleCameraPos.x, 1e-4f);
    const float range = Global::BattleCameraPos.x - Global::OriginCameraPos.x;
    // A layer's shift is the camera's shift times its moveRate; a rate of 0.5 would move it half
    // as far as the camera.
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_NEAR(ground_->moveObjs[i]->transform()->position().x - before[i].x, range * ground_->moveObjs[i]->moveRate, 1e-4f);
}
}  // namespace
