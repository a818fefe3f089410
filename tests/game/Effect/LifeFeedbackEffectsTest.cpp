/*
 * Checks the pictures and sounds that answer a hit, heal, shield, birth or death, and the two
 * strikes a dying enemy can still deal. Hit flashes are first tested alone, on frames written by
 * the test and a flash wired by hand. The other tests load the shipped templates into a running
 * battle, call Init and where needed Run, and then step time to either side of each expected
 * change. A reference to the effect shows whether it still exists, which matters because a flash
 * started by hand goes at its end while one started through Show waits to be used again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Common/Global.h"
#include "Core/MainBackManager.h"
#include "Model/Effect/LifeFeedbackEffects.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "support/BattleFixture.h"
#include "support/EngineTest.h"

namespace {
using E = ElementTypeEnum;

// Hit flashes read their frames from the art folder, so each test writes the frames it needs.
class HitFlashTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Every sound asks the back object's limit first.
        auto* back = engine::CreateGameObject("MainBack");
        back->tag = Global::Param_MainBackTag;
        back->AddComponent<MainBackManager>();
    }
    // All three variant folders get the same number of frames, so a flash has a known length
    // whichever of them it reads. Frames("Fire", 5) writes 15 files, from Fire/1/f0.png to
    // Fire/3/f4.png.
    void Frames(const std::string& kind, int count) {
        for (int variant = 1; variant <= 3; ++variant)
            for (int i = 0; i < count; ++i)
                WriteContent("Art/Effect/HitEffect/" + kind + "/" + std::to_string(variant) + "/f" + std::to_string(i) +
                                 ".png",
                             "");
    }
    // The renderer has to be wired here because no template is loaded. The clips stay unset, and a
    // test that listens for sounds sets its own before Init.
    HitEffectScript* Flash() {
        auto* flash = engine::CreateGameObject("HitEffect")->AddComponent<HitEffectScript>();
        flash->render = flash->gameObject()->AddComponent<engine::SpriteRenderer>();
        return flash;
    }
    // The list grows over the whole test, so a later check for silence compares with the earlier
    // count and not with zero.
    std::vector<engine::AudioEvent> Plays() { return app().Get<engine::AudioSystem>()->Plays(); }
};

TEST_F(HitFlashTest, AFlashShowsEachFrameForItsTimeNearItsLifeThenGoes) {
    Frames("Fire", 5);
    Frames("FireCrit", 3);
    auto* flash = Flash();
    engine::Ref<HitEffectScript> alive(flash);
    flash->Init({2, 0, 0}, E::Fire, false, nullptr);
    EXPECT_NEAR(flash->transform()->position().x, 2.f, 0.1f + 1e-5f);
    EXPECT_EQ(flash->transform()->position().y, 0.f);
    std::vector<std::string> shown;
    int lived = 0;
    // The limit of 60 frames ends the loop if a flash never goes. The reference is tested before
    // each pass because the body reads the flash's sprite.
    for (; lived < 60 && alive; ++lived) {
        // Only changes of picture are stored, so five entries mean five frames shown in turn,
        // however many engine frames each one lasted.
        if (shown.empty() || shown.back() != flash->render->sprite) shown.push_back(flash->render->sprite);
        app().RunFrames(1);
    }
    ASSERT_EQ(shown.size(), 5u);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    // The variant folder after it is left open.
    EXPECT_EQ(shown[0].rfind("Effect/HitEffect/Fire/", 0), 0u) << shown[0];
    EXPECT_NE(shown[0], shown[4]);
    EXPECT_GE(lived, 24) << "a 5-frame flash lasts 0.4 s";
    EXPECT_LE(lived, 25);

    auto* crit = Flash();
    engine::Ref<HitEffectScript> critAlive(crit);
    crit->Init({0, 0, 0}, E::Fire, true, nullptr);
    EXPECT_EQ(crit->render->sprite.rfind("Effect/HitEffect/FireCrit/", 0), 0u) << crit->render->sprite;
    // Three pictures of 0.08 s end at 0.24 s, which lies between 13 engine frames, about 0.217 s,
    // and 15, which are 0.25 s.
    app().RunFrames(13);  // 0.22 s
    EXPECT_TRUE(critAlive);
    app().RunFrames(2);
    EXPECT_FALSE(critAlive) << "three frames, 0.24 s";
}

TEST_F(HitFlashTest, ACustomClipPlaysFirstThenTheElementsAtHalfAndNoFramesMeansSilence) {
    Frames("Fire", 2);
    auto* flash = Flash();
    flash->fireClip = engine::Audio::Clip("Test/fire");
    flash->Init({0, 0, 0}, E::Fire, false, engine::Audio::Clip("Test/custom"));
    auto plays = Plays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].clip, "Test/custom");
    EXPECT_EQ(plays[1].clip, "Test/fire");
    // The two volumes are compared with each other, so the check holds whatever the general sound
    // level is.
    EXPECT_FLOAT_EQ(plays[1].volume, plays[0].volume * 0.5f);

    auto* silent = Flash();
    silent->hitClip = engine::Audio::Clip("Test/hit");
    engine::Ref<HitEffectScript> alive(silent);
    // Both a custom clip and a general hit clip are at hand, yet neither plays: without frames the
    // flash ends before it makes a sound.
    silent->Init({0, 0, 0}, E::Chaos, false, engine::Audio::Clip("Test/custom"));
    app().RunFrames(1);
    EXPECT_FALSE(alive) << "no frames for chaos";
    EXPECT_EQ(Plays().size(), 2u);
}

TEST_F(HitFlashTest, EachElementSoundsOfItsOwnClip) {
    auto* flash = Flash();
    flash->hitClip = engine::Audio::Clip("hit");
    flash->fireClip = engine::Audio::Clip("fire");
    flash->iceClip = engine::Audio::Clip("ice");
    flash->woodClip = engine::Audio::Clip("wood");
    flash->thunderClip = engine::Audio::Clip("thunder");
    flash->darkClip = engine::Audio::Clip("dark");
    flash->LightClip = engine::Audio::Clip("light");
    flash->stoneClip = engine::Audio::Clip("stone");
    flash->windClip = engine::Audio::Clip("wind");
    // Physical takes the wind clip and Mud the stone clip. Heart, None and Chaos have no clip of
    // their own and fall back to the general hit clip.
    const std::vector<std::pair<E, std::string>> cases = {
        {E::Fire, "fire"},   {E::Ice, "ice"},     {E::Thunder, "thunder"}, {E::Wood, "wood"},
        {E::Physical, "wind"}, {E::Dark, "dark"}, {E::Light, "light"},     {E::Mud, "stone"},
        {E::Heart, "hit"},   {E::None, "hit"},    {E::Chaos, "hit"}};
    for (const auto& [element, clip] : cases) EXPECT_EQ(flash->ClipOf(element)->name(), clip);
}

// The rest of the feedback runs on the shipped templates in a test battle.
class LifeFeedbackTest : public ShippedBattleTest {
protected:
    // A player of 100 hit points with nothing to fire.
    TracingBattleManager& Ready() {
        auto& bm = StartBattle({.playerHp = 100, .bullets = NoPool()});
        EXPECT_TRUE(RunToOperate());
        return bm;
    }
    // Game seconds at the battle's time scale.
    void Wait(double seconds) {
        // One frame moves game time by the fixed step times the time scale, so a faster battle
        // needs fewer frames. At 60 steps a second, 0.1 s takes 6 frames at scale 1 and 3 at scale
        // 2. The scale is read once, before the frames run.
        app().RunFrames(static_cast<int>(std::lround(seconds / (app().FixedDelta() * engine::Time::timeScale()))));
    }
    static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeSelf(); }
};

TEST_F(LifeFeedbackTest, EveryLifeFlashesWhiteForATenthOfASecondWhenHit) {
    auto& bm = Ready();
    auto* enemy = SpawnEnemy(100, 30);
    // The portal has to be made damagable before the loop, since two of the cases hit it.
    portal().ActiveDamagable(true);
    Wait(1.2);
    struct Case {
        ILife* life;
        bool wound;
        bool flashes;
    };
    // The enemy and the player flash on every hit; the portal only with its wound.
    const std::vector<Case> cases = {{enemy, false, true}, {&player(), false, true}, {&portal(), true, true},
                                     {&portal(), false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.life->gameObject()->name + (c.wound ? " wounded" : ""));
        auto* sprite = c.life->gameObject()->GetComponent<engine::SpriteRenderer>();
        // A life without a sprite renderer of its own gets one, so that there is a material to
        // watch. Its name and the life's default must agree, or the return after the flash could
        // not be recognised.
        if (!sprite) sprite = c.life->gameObject()->AddComponent<engine::SpriteRenderer>();
        sprite->material.name = "Own";
        c.life->Render = sprite;
        c.life->DefualtMaterial = "Own";
        auto attack = std::make_shared<AttackModel>();
        attack->Damage = 1;
        attack->PlayDefaultWound = c.wound;
        bm.HitLife(c.life, attack, nullptr);
        EXPECT_EQ(c.life->CurrentShader == LifeShaderEnum::HitFlash, c.flashes);
        EXPECT_EQ(sprite->material.name, c.flashes ? "HitMaterial" : "Own");
        // This passes the tenth of a second with 0.05 s to spare and also leaves the life in its
        // default look for the next case, which may hit the same one.
        Wait(0.15);
        EXPECT_EQ(c.life->CurrentShader, LifeShaderEnum::Default);
        EXPECT_EQ(sprite->material.name, "Own");
    }
}

TEST_F(LifeFeedbackTest, AHealSparklesBySizeOfTheAmountAskedFor) {
    struct Case {
        int hp;
        const char* shown;  // "" for none
    };
    // The values sit on the edges: above 20 is big, 6 to 20 is mid, 1 to 5 is small, and zero or
    // less shows nothing. The enemy has lost no hit points, so the size cannot come from what was
    // really healed.
    const std::vector<Case> cases = {{21, "big"}, {20, "mid"}, {6, "mid"}, {5, "small"}, {1, "small"}, {0, ""}, {-3, ""}};
    auto& bm = Ready();
    auto* enemy = SpawnEnemy(100, 30);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hp);
        auto* heal = engine::Instantiate(LoadTemplate<HealEffectScript>("Effect/Common/HealEffect"));
        engine::Ref<HealEffectScript> alive(heal);
        heal->Init(&bm, enemy, c.hp);
        EXPECT_EQ(Shown(heal->bigRender.get()), std::string(c.shown) == "big");
        EXPECT_EQ(Shown(heal->midRender.get()), std::string(c.shown) == "mid");
        EXPECT_EQ(Shown(heal->smallRender.get()), std::string(c.shown) == "small");
        EXPECT_NEAR(heal->transform()->position().x, enemy->transform()->position().x, 0.25f + 1e-4f);
        EXPECT_EQ(heal->transform()->position().y, 0.f);
        Wait(2.9);
        EXPECT_TRUE(alive);
        Wait(0.2);
        EXPECT_FALSE(alive) << "it lives 3 s, shown or not";
    }
}

TEST_F(LifeFeedbackTest, LivesSparkleOnlyForAHealThatAsksForTheEffect) {
    Ready();
    auto* enemy = SpawnEnemy(100, 30);
    enemy->HP = 50;
    player().HP = 50;
    // Counts the sparkles now in the scene. No frame runs between the heals and the counts, so
    // none can have ended in between.
    const auto sparkles = [] { return engine::FindObjectsOfType<HealEffectScript>().size(); };
    enemy->Heal(10, false);
    player().Heal(10, false);
    EXPECT_EQ(sparkles(), 0u);
    enemy->Heal(10, true);
    player().Heal(30, true);
    EXPECT_EQ(sparkles(), 2u);
    EXPECT_EQ(player().HP, 90);
}

TEST_F(LifeFeedbackTest, AShieldFlashShowsTheRendererOfItsSizeAndNoneForAnother) {
    using S = ShieldEffectScript::ShowSizeEnum;
    auto& bm = Ready();
    // The value 5 names no size. It must show no renderer, and the effect must still go after its
    // time like the others.
    for (S size : {S::Small, S::Middle, S::Big, static_cast<S>(5)}) {
        SCOPED_TRACE(static_cast<int>(size));
        auto* shield = engine::Instantiate(LoadTemplate<ShieldEffectScript>("Effect/Common/ShieldEffect"));
        engine::Ref<ShieldEffectScript> alive(shield);
        shield->Init(&bm, &player(), size, 0.3f, 0.2f);
        EXPECT_EQ(Shown(shield->smallRender.get()), size == S::Small);
        EXPECT_EQ(Shown(shield->midRender.get()), size == S::Middle);
        EXPECT_EQ(Shown(shield->bigRender.get()), size == S::Big);
        // The last two arguments of Init are the furthest the flash may be shifted from the player
        // on each axis, so the distance is bounded and not compared with one value.
        const engine::Vector3 d = shield->transform()->position() - player().transform()->position();
        EXPECT_LE(std::abs(d.x), 0.3f + 1e-4f);
        EXPECT_LE(std::abs(d.y), 0.2f + 1e-4f);
        Wait(3.1);
        EXPECT_FALSE(alive);
    }
}

TEST_F(LifeFeedbackTest, ABirthShowsTheAnimatorOfTheEnemysWidthOnTheGround) {
    using W = LifeWidthEnum;
    Ready();
    // The value 40 is no known width and must fall back to the smallest animator, s1, rather than
    // show nothing.
    for (W width : {W::S1, W::S3, W::L2, W::XL3, static_cast<W>(40)}) {
        SCOPED_TRACE(static_cast<int>(width));
        auto* born = engine::Instantiate(LoadTemplate<BornEffectScript>("Effect/Common/BornEffect"));
        engine::Ref<BornEffectScript> alive(born);
        born->Init(3, 1.5f, width);
        engine::Animator* expected = born->AnimatorOf(width);
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(expected, width == W::XL3 ? born->xl3.get() : width == W::L2 ? born->l2.get()
                            : width == W::S3 ? born->s3.get() : born->s1.get());
        for (auto* a : {born->s1.get(), born->s3.get(), born->l2.get(), born->xl3.get()})
            EXPECT_EQ(Shown(a), a == expected);
        EXPECT_TRUE(expected->enabled());
        EXPECT_EQ(born->transform()->position().x, 3.f);
        EXPECT_EQ(born->transform()->position().y, 0.f) << "y is not used";
        Wait(1.9);
        EXPECT_TRUE(alive);
        Wait(0.2);
        EXPECT_FALSE(alive);
    }
}

TEST_F(LifeFeedbackTest, ADeathPlaysTheSequenceOfTheEnemysSizeAndGoesAfterItsLastPage) {
    using S = LifeSizeEnum;
    struct Case {
        S size;
        const char* renderer;
        size_t pages;
    };
    const std::vector<Case> cases = {{S::Small, "S_M", 5}, {S::Middle, "S_M", 5}, {S::Large, "L_XL", 5},
                                     {S::VeryLarge, "L_XL", 5}, {S::SuperLarge, "XXL", 7}};
    Ready();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.renderer);
        auto* enemy = SpawnEnemy(100, 30);
        // The size is set before Init, which chooses the renderer from it.
        enemy->LifeSize = c.size;
        auto* death = engine::Instantiate(LoadTemplate<DeathEffectScript>("Effect/Common/DeathEffect"));
        engine::Ref<DeathEffectScript> alive(death);
        death->Init(enemy);
        engine::SpriteRenderer* shown = nullptr;
        for (auto* r : {death->S_M_Render.get(), death->L_XL_Render.get(), death->XXL_Render.get()})
            if (Shown(r)) shown = r;
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->gameObject()->name, c.renderer);
        EXPECT_LT(death->transform()->position().y, enemy->transform()->position().y) << "at the body's centre";
        // A page lasts 0.08 s. Five pages end at 0.4 s and are checked at 0.35 s and 0.45 s; seven
        // end at 0.56 s and are checked at 0.51 s and 0.61 s.
        Wait(0.08 * static_cast<double>(c.pages) - 0.05);
        EXPECT_TRUE(alive);
        Wait(0.1);
        EXPECT_FALSE(alive);
        // The battle runs on through all the cases, so each enemy is removed before the next one
        // is spawned.
        engine::Destroy(enemy->gameObject());
    }
}

TEST_F(LifeFeedbackTest, AnEnemysDeathShowsItsDeathEffectATenthOfASecondLater) {
    auto& bm = Ready();
    auto* enemy = SpawnEnemy(10, 30);
    auto attack = std::make_shared<AttackModel>();
    // The damage equals the hit points, so this single hit is just enough to kill.
    attack->Damage = 10;
    attack->PlayDefaultWound = false;
    bm.HitLife(enemy, attack, nullptr);
    ASSERT_TRUE(enemy->IsDead);
    app().RunFrames(2);
    EXPECT_EQ(engine::FindObjectOfType<DeathEffectScript>(), nullptr);
    Wait(0.1);
    EXPECT_NE(engine::FindObjectOfType<DeathEffectScript>(), nullptr);
}

TEST_F(LifeFeedbackTest, ADeadRushStrikesTheFormulasDamageFourTenthsBeforeItsWaitEnds) {
    struct Case {
        const char* name;
        int hp;
        LifeLevelEnum level;
        int wave;
        int damage;
    };
    // For the boss, 100^0.467 is about 8.59; times 1.77, 0.4 and 5 that gives about 30.4, which
    // lands as 30.
    const std::vector<Case> cases = {
        {"a boss of 100 at wave 4: 1.77 x 100^0.467 x 0.4 x 5", 100, LifeLevelEnum::SS, 4, 30},
        {"a plain enemy of 1", 1, LifeLevelEnum::C, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& bm = Ready();
        bm.battleWaveManager->CurrentWave = c.wave;
        auto* enemy = SpawnEnemy(1000, 20);
        // The hit points are lowered after the spawn, and the damage follows this value: the 100
        // in the formula is the one set here, not the 1000 the enemy was spawned with.
        enemy->HP = c.hp;
        enemy->Level = c.level;
        std::vector<AttackModelPtr> rushes;
        bm.OnAfterAttack.AddDetached([&](ILife* target, AttackModelPtr a, AttackResultModelPtr) {
            if (target == &player()) rushes.push_back(a);
        });
        const int before = player().HP;
        const float wait = enemy->ActiveDeadRush();
        EXPECT_GE(wait, 2.4f);
        EXPECT_LE(wait, 2.9f);
        auto* rush = engine::FindObjectOfType<DeadRushEffectScript>();
        ASSERT_NE(rush, nullptr);
        engine::Ref<DeadRushEffectScript> alive(rush);
        // Each of the flight's waits ends on a frame, so the strike may come a few frames late.
        Wait(wait - 0.45);
        EXPECT_TRUE(rushes.empty());
        Wait(0.2);
        ASSERT_EQ(rushes.size(), 1u);
        EXPECT_EQ(player().HP, before - c.damage);
        EXPECT_EQ(rushes[0]->AttackType, E::Chaos);
        EXPECT_TRUE(rushes[0]->IsDeadRush);
        EXPECT_EQ(rushes[0]->LifeSource.get(), enemy);
        EXPECT_NEAR(rush->transform()->position().x, player().transform()->position().x, 1e-3f) << "it flew to the player";
        // This brings the time to 1.9 s after the strike, and the next wait to 2.2 s.
        Wait(1.75);
        EXPECT_TRUE(alive);
        Wait(0.3);
        EXPECT_FALSE(alive) << "2 s after the strike";
        // The attack handler refers to the list of this pass, so the battle is ended before that
        // list goes out of scope.
        EndBattle();
    }
}

TEST_F(LifeFeedbackTest, ABattleEventsDeadRushFliesToItsPointAndStrikesNothing) {
    auto& bm = Ready();
    const int before = player().HP;
    auto* rush = engine::Instantiate(LoadTemplate<DeadRushEffectScript>("Effect/Common/DeadRushEffect"));
    engine::Ref<DeadRushEffectScript> alive(rush);
    rush->Init(&bm, engine::Vector3{2, 1, 0});
    EXPECT_EQ(rush->render->color.a, 0.f) << "unseen until it starts";
    const float wait = rush->Run(engine::Vector3{9, 0, 0});
    // This is 0.2 s past the moment at which a rush aimed at the player would strike, so unchanged
    // hit points mean that no strike came.
    Wait(wait - 0.2);
    EXPECT_NEAR(rush->transform()->position().x, 9.f, 1e-3f);
    EXPECT_EQ(player().HP, before);
    Wait(2);
    EXPECT_FALSE(alive);
}

TEST_F(LifeFeedbackTest, ADeathExplosionHitsOnlyThePlayerForItsShareOfHitPointsLeft) {
    auto& bm = Ready();
    player().gameObject()->AddComponent<engine::BoxCollider2D>()->size = {0.3f, 2};  // as a shipped character's
    bm.battleWaveManager->CurrentWave = 3;
    auto* exploding = SpawnEnemy(200, 5);
    exploding->HP = 50;
    // The exploding enemy, its neighbour and the player share one spot, so distance cannot be what
    // spares the two enemies.
    exploding->transform()->setPosition(player().transform()->position());
    auto* beside = SpawnEnemy(100, 5);
    beside->transform()->setPosition(player().transform()->position());
    const int before = player().HP;
    // The mask's cell is noted before the explosion starts, because the blast moves it down by one
    // unless the mask is held in place.
    const int mask = bm.WorldMask->TargetGridIndex;
    auto* explosion = engine::Instantiate(LoadTemplate<DeathExplosionScript>("Effect/Common/DeathExplosion"));
    engine::Ref<DeathExplosionScript> alive(explosion);
    explosion->Init(&bm, exploding);
    EXPECT_EQ(explosion->dmg, 6) << "50 / 200 x (6 x 3 + 6)";
    const float wait = explosion->Run();
    EXPECT_GE(wait, 0.5f);
    EXPECT_LE(wait, 1.5f);
    // The answer is the delay plus 0.5 s, so this stops 0.1 s after the delay: the picture is
    // already up and the blast is still 0.06 s away. The next wait goes 0.09 s past the blast.
    Wait(wait - 0.5 + 0.1);
    EXPECT_EQ(player().HP, before) << "the blast comes 0.16 s after the delay";
    EXPECT_TRUE(Shown(explosion->midRender.get())) << "a plain enemy's picture";
    EXPECT_FALSE(Shown(explosion->largeRender.get()));
    Wait(0.15);
    EXPECT_EQ(player().HP, before - 6);
    EXPECT_EQ(beside->HP, 100);
    EXPECT_EQ(exploding->HP, 50);
    EXPECT_EQ(bm.WorldMask->TargetGridIndex, bm.WorldMask->StaticPos ? mask : mask - 1) << "the mask moves a cell";
    Wait(1.8);
    EXPECT_TRUE(alive);
    Wait(0.2);
    EXPECT_FALSE(alive);
}
}  // namespace

// A busy lane shows several flashes a frame: one that ended waits switched off for the next hit,
// and no more than a lane's worth wait.
TEST_F(LifeFeedbackTest, AFinishedHitFlashIsShownAgainByTheNextHitAndTheRestGo) {
    Ready();
    AttackModel fire;
    fire.AttackType = ElementTypeEnum::Fire;
    engine::Ref<HitEffectScript> first(HitEffectScript::Show(1.f, fire, false));
    ASSERT_TRUE(first);
    Wait(1.0);
    ASSERT_TRUE(first) << "it waits for the next hit";
    EXPECT_FALSE(first->gameObject()->activeSelf()) << "a waiting flash is not drawn";
    // The waiting object is used again with a new place and critical frames, so nothing of the
    // earlier flash may remain on it.
    HitEffectScript* again = HitEffectScript::Show(2.f, fire, true);
    EXPECT_EQ(again, first.get());
    EXPECT_TRUE(again->gameObject()->activeSelf());
    EXPECT_NEAR(again->transform()->position().x, 2.f, 0.1f + 1e-5f);
    EXPECT_EQ(again->render->sprite.rfind("Effect/HitEffect/FireCrit/", 0), 0u) << again->render->sprite;

    std::vector<engine::Ref<HitEffectScript>> many{first};
    // The first flash is still showing, so none is waiting and all 80 calls make new ones. Of the
    // 81 flashes that then end, 64 stay for later hits and 17 are destroyed.
    for (int i = 0; i < 80; ++i) many.emplace_back(HitEffectScript::Show(0.f, fire, false));
    Wait(1.0);
    // A reference counts as true while its object exists, switched on or off, so this counts the
    // flashes kept.
    const auto waiting = std::count_if(many.begin(), many.end(), [](const auto& f) { return bool(f); });
    EXPECT_EQ(waiting, 64);
    for (const auto& f : many) {
        if (f) {
            EXPECT_FALSE(f->gameObject()->activeSelf());
        }
    }
}
