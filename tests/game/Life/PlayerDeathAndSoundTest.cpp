/*
 * Tests what the player shows and sounds: the death sequence before a lost result, and the clips
 * for shots, hits, gains, reloading and walking. Each test sets up a state, runs a counted number
 * of frames and then reads the sprite, the scene or the audio system's record of plays. That
 * record adds up over a whole test, so later counts include earlier sounds. The sound fixtures
 * need the main back object and a battle that has reached its operate step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Core/GameManager.h"
#include "Core/MainBackHelper.h"
#include "Model/Weapon/GunBase.h"
#include "engine/audio/Audio.h"
#include "engine/render/Renderer.h"
#include "support/BattleFixture.h"

namespace {
// Game seconds at the battle's time scale of 1.15, in frames of frameSeconds.
void RunGameSeconds(engine::App& app, double s, double frameSeconds = 1.0 / 60) {
    // Rounds to the nearest frame, so 0.15 s at 60 Hz is 7.83 and becomes 8 frames, or 0.153 s.
    // frameSeconds must equal the step the app really runs at, or the time covered is wrong.
    app.RunFrames(static_cast<int>(std::lround(s / (frameSeconds * 1.15))));
}

class PlayerDeathTest : public BattleTest {
protected:
    void RunSeconds(double s) { RunGameSeconds(app(), s); }
};

TEST_F(PlayerDeathTest, ALostRunShowsTheCharacterDyingBeforeTheResult) {
    auto& bm = StartBattle();
    ASSERT_TRUE(RunToOperate());
    // The player gets a renderer whose material name equals its default one, so the switch to
    // HitMaterial and back can be read by name.
    auto* sprite = player().gameObject()->AddComponent<engine::SpriteRenderer>();
    sprite->material.name = "PlayerSprite";
    player().Render = sprite;
    player().DefualtMaterial = "PlayerSprite";
    // The height of 0.7 is there to show that the effect keeps the character's x but drops to y 0.
    player().transform()->setPosition({-3.5f, 0.7f, 0});
    player().HP = 0;
    bm.CurrentStep = Step::RoundFinish;
    // Cleared just before the direct call, so the check at the end sees only steps recorded from
    // here on.
    bm.StepTrace.clear();
    bm.roundFinish();
    EXPECT_EQ(bm.CurrentStep, Step::Result);

    RunSeconds(0.15);
    EXPECT_EQ(sprite->material.name, "PlayerSprite") << "the show begins after 0.2 s";
    // 8 + 5 = 13 frames make about 0.25 s, inside the flash that starts at 0.2 s.
    RunSeconds(0.1);
    EXPECT_EQ(sprite->material.name, "HitMaterial") << "a last flash";
    EXPECT_EQ(sprite->color.a, 1.f);
    EXPECT_EQ(engine::GameObject::Find("PlayerDeadEffect"), nullptr);

    // Now at 18 frames, about 0.34 s, when the flash is over and the sprite has turned
    // transparent.
    RunSeconds(0.1);
    EXPECT_EQ(sprite->material.name, "PlayerSprite");
    EXPECT_EQ(sprite->color.a, 0.f) << "the character gives way to its death effect";
    auto* effect = engine::GameObject::Find("PlayerDeadEffect");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform()->position().x, -3.5f);
    EXPECT_EQ(effect->transform()->position().y, 0.f) << "on the ground";
    EXPECT_FALSE(bm.LastResultShown) << "the result waits for the death";

    // Brings the total to 55 frames, about 1.05 s, by which time the result must have appeared.
    RunSeconds(0.7);
    ASSERT_TRUE(bm.LastResultShown);
    EXPECT_FALSE(bm.LastResultShown->IsWin);
    EXPECT_TRUE(bm.StepTrace.empty()) << "the machine stands at its result";
}

class PlayerSoundTest : public ShippedBattleTest {
protected:
    void SetUp() override {
        ShippedBattleTest::SetUp();
        ASSERT_NE(MainBackHelper::GetMainBack(), nullptr);  // made at start-up in the game
        StartBattle();
        ASSERT_TRUE(RunToOperate());
    }
    void RunSeconds(double s) { RunGameSeconds(app(), s); }
    // The one-shots started so far, by clip name.
    std::vector<std::string> OneShots(const std::string& prefix = "") {
        // Searching backwards from position 0 matches only at the start of the name, and an empty
        // prefix lets every one-shot through.
        std::vector<std::string> names;
        for (const auto& e : app().Get<engine::AudioSystem>()->Plays())
            if (e.oneShot && e.clip.rfind(prefix, 0) == 0) names.push_back(e.clip);
        return names;
    }
    // The prefix only narrows the list and the count then wants the whole name, so a clip named
    // "Test/foot_a2" would not count as "Test/foot_a".
    int Count(const std::string& clip) {
        auto all = OneShots(clip);
        return static_cast<int>(std::count(all.begin(), all.end(), clip));
    }
};

// The shipped character names its clips: its gun sounds at each shot, and each hit sounds its
// bullet's element, at the settings' sound volume.
class ShippedCharacterSoundTest : public PlayerSoundTest {
protected:
    void SetUp() override {
        // Skips the direct parent's SetUp on purpose, as that would already start a battle with
        // the default options.
        ShippedBattleTest::SetUp();
        ASSERT_NE(MainBackHelper::GetMainBack(), nullptr);
        StartBattle({.bullets = NoPool(), .shippedPlayer = true});
        ASSERT_TRUE(RunToOperate());
    }
};

TEST_F(ShippedCharacterSoundTest, ARoundSoundsEachShotAndEachHitByItsElement) {
    ASSERT_TRUE(hero().reloadClip);
    ASSERT_FALSE(hero().footClips.empty());
    // Both pointers are checked here because the next line reads through them.
    ASSERT_TRUE(hero().CurrentGun && hero().CurrentGun->fireClip) << "a ranged gun names its fire clip";
    // The name comes from the gun itself, so the test holds for whichever weapon the character
    // carries.
    const std::string shot = hero().CurrentGun->fireClip->name();
    PlaceEnemy<EnemyBase>("Life/Enemy/CircleBeetle", 30, 500);
    LoadMagazine({"Bullet/Normal/FireBullet", "Bullet/Normal/IceCrystal"});
    PlayRound();
    EXPECT_EQ(Count(shot), 2) << "one a shot";
    EXPECT_GE(Count("Audio/hit_fire"), 1);
    EXPECT_GE(Count("Audio/hit_ice"), 1);
    for (const auto& e : app().Get<engine::AudioSystem>()->Plays()) {
        if (e.clip == shot) {
            // The setting counts in tenths, so a value of 7 allows a volume of up to 0.7. The
            // small margin absorbs float rounding.
            EXPECT_LE(e.volume, GameManager::Instance().Config.AudioConfig / 10.f + 1e-4f);
        }
    }
}

TEST_F(PlayerSoundTest, GainsPlayTheBackObjectsClips) {
    battle().AddBulletExchange(1);
    player().PlayGetDeleteClip();
    EXPECT_EQ(Count("Audio/get_exchange"), 1);
    EXPECT_EQ(Count("Audio/get_delete"), 1);
}

TEST_F(PlayerSoundTest, TheReloadSoundsOnceAndEveryWalkCycleBeginsWithAFootstep) {
    player().reloadClip = engine::Audio::Clip("Test/reload");
    player().footClips = {engine::Audio::Clip("Test/foot_a"), engine::Audio::Clip("Test/foot_b")};
    player().ChangeLifeStatus(LifeActionEnum::Skill3);
    RunSeconds(0.5);
    // Comparing the whole list also proves that no footstep sounded during the reload.
    EXPECT_EQ(OneShots("Test/"), std::vector<std::string>{"Test/reload"});

    // From here on time must be run with 0.001 passed along. The fixture's RunSeconds assumes 60
    // Hz and would cover far too little.
    app().SetFixedDelta(0.001);  // fine frames, so the frame times are measured, not the frame rate
    // Six sprites in 0.48 s are 0.08 s each.
    player().active_walkSprites = {"w0", "w1", "w2", "w3", "w4", "w5"};  // a cycle of 0.48 s
    player().ChangeLifeStatus(LifeActionEnum::Walk);
    // 1739 frames end just under 2 s, after the fifth step at 1.92 s and well before a sixth at
    // 2.40 s.
    RunGameSeconds(app(), 2.0, 0.001);
    player().ChangeLifeStatus(LifeActionEnum::Idle);
    const auto steps = OneShots("Test/foot");
    EXPECT_EQ(steps.size(), 5u) << "at 0, 0.48, 0.96, 1.44 and 1.92 s";
    EXPECT_GT(std::count(steps.begin(), steps.end(), "Test/foot_a"), 0) << "either clip may sound";
    EXPECT_GT(std::count(steps.begin(), steps.end(), "Test/foot_b"), 0);

    player().active_walkSprites = {"w0"};
    player().ChangeLifeStatus(LifeActionEnum::Walk);
    RunGameSeconds(app(), 1.0, 0.001);
    // The record is not cleared, so an unchanged total of five means this walk added none.
    EXPECT_EQ(OneShots("Test/foot").size(), 5u) << "a walk of one frame makes no steps";
}
}  // namespace
