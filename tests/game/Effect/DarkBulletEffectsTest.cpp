/*
 * Runs the dark family's effects on test enemies and checks whom they reach, when, and how long
 * they live. Each test calls Ready first, which starts the battle and records later attacks in
 * hits, then places lives, spawns the effect and sets its numbers before Run. Waits step game time
 * around the moment of interest, where hit points, buff stacks and hits are compared. Tests that
 * loop over cases close each battle with EndBattle.
 */
#include "Effect/DarkBulletEffects.h"

#include <algorithm>
#include <functional>

#include "EffectFamilyTest.h"
#include "Model/Buff/BuffBase.h"

namespace {
using DarkBulletEffectsTest = EffectFamilyTest;

TEST_F(DarkBulletEffectsTest, AreaEffectsHitTheirReachAtTheirHitTimeAndGo) {
    struct Row {
        const char* key;
        std::function<void(EffectBase*)> set;
        float delay;       // given to Run; the dark effects but the well start at once
        float runs;
        float hitAt;       // seconds after Run
        float near, far;   // offsets from the target: reached, and not
        int damage;        // to a life of 100 hit points; 0: weakness instead
        int weakness;
        float goneAt;
    };
    const Row rows[] = {
        {"BatWing", [](EffectBase* e) { static_cast<BatWingEffectScript*>(e)->setDmg(7, 1); }, 0.5f, 0.5f, 0.1f, 1.2f,
         1.5f, 7, 0, 3.1f},
        {"DarkWell", [](EffectBase* e) { static_cast<DarkWellEffectScript*>(e)->setRate(5); }, 0.3f, 1.f, 0.5f, 2.2f,
         2.5f, 5, 0, 3.5f},
        // its area is centred 3.2 ahead of the target, toward the portal
        {"DestroyRay", [](EffectBase* e) { static_cast<DestroyRayEffectScript*>(e)->setDmg(9); }, 0.5f, 1.5f, 1.f,
         3.2f, -0.4f, 9, 0, 4.f},
        {"Nightmare", [](EffectBase* e) { static_cast<NightmareEffectScript*>(e)->setDmg(3); }, 0.5f, 0.5f, 0.1f, 2.2f,
         2.5f, 0, 3, 3.1f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        Ready();
        auto* target = SpawnEnemy(100, 40);
        auto* near = EnemyAt(target, row.near);
        auto* far = EnemyAt(target, row.far);
        auto* effect = Spawn<EffectBase>(row.key, target);
        engine::Ref<EffectBase> alive(effect);
        row.set(effect);
        EXPECT_FLOAT_EQ(effect->Run(row.delay), row.runs);
        // The two waits bracket the hit from 0.05 s before it to 0.1 s after. The wing, due at
        // 0.1, is looked at after 0.05 and 0.2 s.
        Wait(row.hitAt - 0.05);
        EXPECT_TRUE(hits.empty());
        EXPECT_EQ(BuffOn(target, "Weak"), 0);
        Wait(0.15);
        for (TestEnemy* reached : {target, near}) {
            EXPECT_EQ(reached->HP, 100 - row.damage);
            EXPECT_EQ(BuffOn(reached, "Weak"), row.weakness);
        }
        EXPECT_EQ(far->HP, 100);
        EXPECT_EQ(BuffOn(far, "Weak"), 0);
        for (const auto& h : hits) {
            EXPECT_EQ(h.element, ElementTypeEnum::Dark);
            EXPECT_EQ(h.hitBack, HitBackEnum::None);
            EXPECT_EQ(h.effect, effect);
        }
        // This stops 0.1 s before the end and the next wait passes it by 0.1 s: for the wing's 3.1
        // the checks come at 3.0 and 3.2 s.
        Wait(row.goneAt - row.hitAt - 0.2);
        EXPECT_TRUE(alive);
        Wait(0.2);
        EXPECT_FALSE(alive);
        EndBattle();
    }
}

// The share is 5 percent of the maximum in whole numbers, at least 1: 1000 gives 50, 149 gives
// 7.45 and so 7. The target stands on the player, who has a body, so distance can't be what spares
// the player.
TEST_F(DarkBulletEffectsTest, TheWellTakesAShareOfEachEnemysMaximumAndSparesThePlayer) {
    Ready();
    auto* target = EnemyOnPlayer(10);
    auto* big = EnemyAt(target, 1.f, 1000);
    auto* mid = EnemyAt(target, 1.5f, 149);
    const int playerHp = player().HP;
    auto* well = Spawn<DarkWellEffectScript>("DarkWell", target);
    well->setRate(5);
    well->Run(0);
    Wait(0.35);
    EXPECT_EQ(target->HP, 9) << "0.5 is raised to 1";
    EXPECT_EQ(big->HP, 950);
    EXPECT_EQ(mid->HP, 149 - 7);
    EXPECT_EQ(player().HP, playerHp);
    EXPECT_EQ(HitsOn(&player()), 0);
}

// Both effects are aimed at an enemy on the player's spot, and EnemyOnPlayer gives the player the
// body their areas need. The nightmare adds only weakness, so the single hit on the player is the
// wing's.
TEST_F(DarkBulletEffectsTest, TheNightmareAndTheWingReachThePlayerStandingInTheirArea) {
    Ready();
    auto* target = EnemyOnPlayer();
    auto* nightmare = Spawn<NightmareEffectScript>("Nightmare", target);
    nightmare->setDmg(4);
    nightmare->Run(0);
    auto* wing = Spawn<BatWingEffectScript>("BatWing", target);
    wing->setDmg(3, 5);
    wing->Run(0);
    Wait(0.25);
    EXPECT_EQ(BuffOn(&player(), "Weak"), 4);
    EXPECT_EQ(BuffOn(target, "Weak"), 4);
    EXPECT_EQ(HitsOn(&player()), 1) << "the wing hits any life";
    EXPECT_EQ(BuffOn(&player(), "DemonBlade"), 10) << "two lives hit, five stacks each";
}

// Stacks follow the number of lives hit, not the damage: two enemies times 5 make 10. The player
// has no body here and gains without being hit.
TEST_F(DarkBulletEffectsTest, TheWingFeedsThePlayerOncePerLifeHit) {
    Ready();
    auto* target = SpawnEnemy(100, 40);
    EnemyAt(target, 0.6f);
    auto* wing = Spawn<BatWingEffectScript>("BatWing", target);
    wing->setDmg(20, 5);
    wing->Run(0);
    Wait(0.25);
    EXPECT_EQ(hits.size(), 2u);
    EXPECT_EQ(BuffOn(&player(), "DemonBlade"), 10);
}

TEST_F(DarkBulletEffectsTest, TheDragonScaleStrikesEachGatheredEnemyOncePerGatheredEnemy) {
    struct Row {
        int enemies;
        int times;
        // Enemies multiplied by times: 3 gathered and 2 times give 6 strikes on each, so 2 damage
        // a strike leaves 988 of 1000.
        int hitsEach;
    };
    for (const Row row : {Row{3, 2, 6}, Row{1, 2, 2}, Row{2, 0, 0}}) {
        SCOPED_TRACE(row.enemies * 10 + row.times);
        Ready();
        auto* target = SpawnEnemy(1000, 40);
        std::vector<TestEnemy*> gathered{target};
        for (int i = 1; i < row.enemies; ++i) gathered.push_back(EnemyAt(target, 0.5f * static_cast<float>(i), 1000));
        auto* farAway = EnemyAt(target, 4.f, 1000);
        auto* scale = Spawn<DarkDragonScaleEffectScript>("DarkDragonScale", target);
        engine::Ref<DarkDragonScaleEffectScript> alive(scale);
        scale->setDmg(2, row.times);
        EXPECT_FLOAT_EQ(scale->Run(0.4f), 0.5f);
        // The strikes fall between 0.9 and 1.1 s after Run. The list must be filled before them,
        // since its size sets how often each enemy is struck; with times at 0 it fills all the
        // same.
        Wait(0.9);
        EXPECT_TRUE(hits.empty()) << "gathered, not yet struck";
        EXPECT_EQ(scale->list.size(), static_cast<size_t>(row.enemies));
        Wait(0.2);
        for (auto* e : gathered) {
            EXPECT_EQ(HitsOn(e), row.hitsEach);
            EXPECT_EQ(e->HP, 1000 - 2 * row.hitsEach);
        }
        EXPECT_EQ(HitsOn(farAway), 0);
        Wait(1.9);
        EXPECT_TRUE(alive);
        Wait(0.15);
        EXPECT_FALSE(alive) << "3 s after the blast";
        EndBattle();
    }
}

TEST_F(DarkBulletEffectsTest, TheDragonScaleOverACrowdSpreadsItsStrikesOverFrames) {
    Ready();
    auto* target = SpawnEnemy(100000, 40);
    std::vector<TestEnemy*> crowd{target};
    for (int i = 1; i < 60; ++i) crowd.push_back(EnemyAt(target, 0.04f * static_cast<float>(i), 100000));
    auto* scale = Spawn<DarkDragonScaleEffectScript>("DarkDragonScale", target);
    // Without setDmg the template's own numbers apply: one strike of 1 damage per gathered enemy,
    // hence 60 hit points lost by each.
    scale->Run(0);
    Wait(1.0);
    int frames = 0;
    size_t most = 0;
    // Stepping one frame at a time gives the strikes of each frame. The cap of 60 frames makes a
    // stall fail the total below instead of looping for ever.
    while (hits.size() < 3600 && frames < 60) {
        const size_t before = hits.size();
        app().RunFrames(1);
        most = std::max(most, hits.size() - before);
        ++frames;
    }
    EXPECT_EQ(hits.size(), 3600u) << "60 enemies, 60 strikes each";
    EXPECT_LE(most, static_cast<size_t>(DarkDragonScaleEffectScript::HitsPerFrame));
    for (auto* e : crowd) EXPECT_EQ(e->HP, 100000 - 60);
}

TEST_F(DarkBulletEffectsTest, TheDragonScaleThatGathersNothingStaysSilent) {
    Ready();
    // The scale has no target, so it is placed by hand on the player, who needs a body: without
    // one the silence would say nothing about who is gathered.
    GivePlayerABody();
    auto* scale = Spawn<DarkDragonScaleEffectScript>("DarkDragonScale", nullptr);
    scale->transform()->setPosition(player().transform()->position());
    engine::Ref<DarkDragonScaleEffectScript> alive(scale);
    scale->Run(0);
    Wait(1.2);
    EXPECT_TRUE(hits.empty()) << "the player is no enemy: not gathered";
    Wait(2);
    EXPECT_FALSE(alive);
}

TEST_F(DarkBulletEffectsTest, TheOilCopiesAShareOfTheTargetsBuffsAsTheyStoodAtInit) {
    auto& bm = Ready();
    auto* target = SpawnEnemy(100, 40);
    auto* beside = EnemyAt(target, 0.8f);
    auto* far = EnemyAt(target, 2.f);
    bm.AddBuff(target, bm.GetBuffPrefab("Weak"), 2);
    bm.AddBuff(target, bm.GetBuffPrefab("Burn"), 10);
    auto* oil = Spawn<MagicOilEffectScript>("MagicOil", target);
    ASSERT_EQ(oil->list.size(), 2u);
    bm.AddBuff(target, bm.GetBuffPrefab("Frozen"), 4);  // after Init: not copied
    // Of each buff noted at Init, 35 percent of the stacks is copied, cut to a whole number, at
    // least 1. The target's Burn goes from 10 by 3 to 13, and 13 then gives the neighbour 4; taken
    // from the stacks at Init it would be 3.
    oil->setDmg(35);
    EXPECT_FLOAT_EQ(oil->Run(0), 0.5f);
    Wait(0.25);
    EXPECT_EQ(BuffOn(beside, "Weak"), 1) << "0.7 raised to 1";
    EXPECT_EQ(BuffOn(target, "Weak"), 3) << "the target takes the copies too, first";
    EXPECT_EQ(BuffOn(target, "Burn"), 13);
    EXPECT_EQ(BuffOn(beside, "Burn"), 4) << "a share of the stacks as they stand when it lands: 13";
    EXPECT_EQ(BuffOn(beside, "Frozen"), 0);
    EXPECT_EQ(BuffOn(far, "Burn"), 0);
    EXPECT_TRUE(hits.empty()) << "no damage";
}

TEST_F(DarkBulletEffectsTest, TheOilCopiesNothingFromATargetWithoutOperableBuffs) {
    auto& bm = Ready();
    auto* target = SpawnEnemy(100, 40);
    auto* beside = EnemyAt(target, 0.8f);
    engine::Ref<BuffBase> leaving = bm.AddBuff(target, bm.GetBuffPrefab("Weak"), 5);
    ASSERT_TRUE(leaving);
    // Init passes over a buff that waits to be destroyed, so the mark has to be set before Spawn,
    // which calls Init.
    leaving->WaitDestory = true;
    auto* oil = Spawn<MagicOilEffectScript>("MagicOil", target);
    EXPECT_TRUE(oil->list.empty());
    oil->Run(0);
    Wait(0.25);
    EXPECT_TRUE(oil->boomAnim->gameObject()->activeSelf()) << "it still shows";
    EXPECT_EQ(BuffOn(beside, "Weak"), 0);
}
}  // namespace
