/*
 * Checks two timings of a battle in game time: the steps of the player's death after a lost run,
 * and the spacing of pick-up sounds. The death test calls the round's end by hand, then reads
 * sprite, effect and result after short waits, and each reading rests on the time already run. The
 * sound test counts entries in the audio system's list of plays between calls. Both fixtures turn
 * seconds into frames through one helper.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Common/MainBackHelper.h"
#include "engine/audio/Audio.h"
#include "engine/render/Renderer.h"
#include "support/BattleFixture.h"

namespace {
// Game seconds at the battle's time scale of 1.15.
void RunGameSeconds(engine::App& app, double s) { app.RunFrames(static_cast<int>(std::lround(s * 60 / 1.15))); }

class PlayerDeathTest : public BattleTest {
protected:
    void RunSeconds(double s) { RunGameSeconds(app(), s); }
};

TEST_F(PlayerDeathTest, ALostRunShowsTheCharacterDyingBeforeTheResult) {
    auto& bm = StartBattle();
    ASSERT_TRUE(RunToOperate());
    auto* sprite = player().gameObject()->AddComponent<engine::SpriteRenderer>();
    sprite->material.name = "PlayerSprite";
    player().Render = sprite;
    player().DefualtMaterial = "PlayerSprite";
    player().transform()->setPosition({-3.5f, 0.7f, 0});
    player().HP = 0;
    bm.CurrentStep = Step::RoundFinish;
    // Emptied before the call, so the check at the end sees just the steps traced after the loss.
    bm.StepTrace.clear();
    bm.roundFinish();
    EXPECT_EQ(bm.CurrentStep, Step::Result);

    // Waits round to whole frames: 0.15 s gives 8 frames, about 0.153 s, and the next 0.1 s adds
    // 5, so the flash is read near 0.25 s.
    RunSeconds(0.15);
    EXPECT_EQ(sprite->material.name, "PlayerSprite") << "the show begins after 0.2 s";
    RunSeconds(0.1);
    EXPECT_EQ(sprite->material.name, "HitMaterial") << "a last flash";
    EXPECT_EQ(sprite->color.a, 1.f);
    EXPECT_EQ(engine::GameObject::Find("PlayerDeadEffect"), nullptr);

    RunSeconds(0.1);
    EXPECT_EQ(sprite->material.name, "PlayerSprite");
    EXPECT_EQ(sprite->color.a, 0.f) << "the character gives way to its death effect";
    auto* effect = engine::GameObject::Find("PlayerDeadEffect");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform()->position().x, -3.5f);
    EXPECT_EQ(effect->transform()->position().y, 0.f) << "on the ground";
    EXPECT_FALSE(bm.LastResultShown) << "the result waits for the death";

    RunSeconds(0.7);
    ASSERT_TRUE(bm.LastResultShown);
    EXPECT_FALSE(bm.LastResultShown->IsWin);
    EXPECT_TRUE(bm.StepTrace.empty()) << "the machine stands at its result";
}

class PickUpSoundTest : public ShippedBattleTest {
protected:
    void RunSeconds(double s) { RunGameSeconds(app(), s); }
};

TEST_F(PickUpSoundTest, OrbsArrivingTogetherPlayOnePickUpSound) {
    ASSERT_NE(MainBackHelper::GetMainBack(), nullptr);  // made at start-up in the game
    StartBattle();
    ASSERT_TRUE(RunToOperate());
    auto& audio = *app().Get<engine::AudioSystem>();
    auto pickUps = [&audio] {
        int n = 0;
        for (const auto& e : audio.Plays()) n += e.oneShot && e.clip == "Audio/pick_smith_energy";
        return n;
    };
    for (int i = 0; i < 3; ++i) battle().AddBlacksmithEnergy();
    EXPECT_EQ(pickUps(), 1);
    // Rounds to 2 frames, about 0.038 s; the 3 frames of the next wait make about 0.096 s since
    // the sound that played.
    RunSeconds(0.03);
    battle().AddBlacksmithEnergy();
    EXPECT_EQ(pickUps(), 1) << "within 0.05 s of the last";
    RunSeconds(0.05);
    battle().AddBlacksmithEnergy();
    EXPECT_EQ(pickUps(), 2);
}
}  // namespace
