/*
 * Spawns each thunder effect on an enemy, runs it with a delay and steps game time to check when
 * it strikes, whom it reaches, what the strike carries and when the object is gone. The checks
 * read the fixture's hits list, which fills as strikes land. Looping tests bracket each round with
 * Ready and EndBattle, because the next round expects hits to be empty and fresh lives in place.
 * Setters are called between Spawn and Run; a test that skips them relies on the effect's
 * defaults. Most timed checks come in pairs, one shortly before the expected moment and one
 * shortly after.
 */
#include "Effect/ThunderBulletEffects.h"

#include <functional>

#include "EffectFamilyTest.h"
#include "Item/Remains/MarkerSeals.h"
#include "Model/Buff/BuffBase.h"

namespace {
using ThunderBulletEffectsTest = EffectFamilyTest;

// Every row goes through the same four moments. For ThunderWave, with hitAt 0.3 and goneAt 2.5,
// that means no hit at 0.25 s after Run, both lives struck by 0.40 s, the object still there at
// 2.4 s and gone by 2.6 s.
TEST_F(ThunderBulletEffectsTest, AreaAndWaveEffectsHitTheirReachAtTheirHitTimeAndGo) {
    struct Row {
        const char* key;
        // The setters differ in name and parameters, so each row brings its own call. The
        // static_cast is unchecked: pairing a key with another effect's class would be undefined
        // behaviour, not a failed expectation.
        std::function<void(EffectBase*)> set;
        float runs;       // Run(0.2) answers
        float hitAt;      // seconds after Run
        float near, far;  // offsets from the target: reached, and not
        int damage;       // taken by a life of 149
        int elec;         // stacks each life reached carries after
        HitBackEnum hitBack;
        float goneAt;
    };
    const Row rows[] = {
        // the rod, the flash and the hammer ignore the delay and land within 0.2 of the target
        {"LightningRod", [](EffectBase* e) { static_cast<LightningRodEffectScript*>(e)->setDmg(25); }, 0.5f, 0.1f, 0.3f,
         0.8f, 25, 0, HitBackEnum::None, 3.1f},
        {"RedFlash", [](EffectBase* e) { static_cast<RedFlashEffectScript*>(e)->setDmg(70); }, 0.5f, 0.1f, 0.3f, 0.8f,
         70, 0, HitBackEnum::None, 3.1f},
        {"ThunderHammer", [](EffectBase* e) { static_cast<ThunderHammerEffectScript*>(e)->setDmg(2); }, 0.5f, 0.1f, 1.1f,
         1.6f, 2, 0, HitBackEnum::None, 3.1f},  // 298 / 100, truncated
        {"ThunderBlade", [](EffectBase* e) { static_cast<ThunderBladeEffectScript*>(e)->setDmg(6); }, 1.5f, 0.36f, 0.5f,
         0.7f, 6, 0, HitBackEnum::None, 3.36f},
        {"ThunderDragonScale", [](EffectBase* e) { static_cast<ThunderDragonScaleEffectScript*>(e)->setDmg(8, 10); },
         1.5f, 0.36f, 3.2f, 3.5f, 8, 10, HitBackEnum::None, 3.36f},
        // its own collider, open for 0.2 s, gone 2 s after
        {"ThunderWave", [](EffectBase* e) { static_cast<ThunderWaveEffectScript*>(e)->SetDmg(3); }, 0.5f, 0.3f, 1.2f,
         1.5f, 3, 0, HitBackEnum::Normal, 2.5f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        Ready();
        // 149 makes the hammer's percentage inexact: 149 x 2 / 100 is 2.98 and 2 is taken, where
        // rounding would take 3. The other rows lose their set number, so the rod leaves 149 - 25
        // = 124.
        auto* target = SpawnEnemy(149, 40);
        auto* near = EnemyAt(target, row.near, 149);
        auto* far = EnemyAt(target, row.far, 149);
        auto* effect = Spawn<EffectBase>(row.key, target);
        // The raw pointer dangles once the object is destroyed, so the end of its life is read
        // through this Ref, which then tests false.
        engine::Ref<EffectBase> alive(effect);
        row.set(effect);
        EXPECT_FLOAT_EQ(effect->Run(0.2f), row.runs);
        Wait(row.hitAt - 0.05);
        EXPECT_TRUE(hits.empty());
        Wait(0.15);
        for (TestEnemy* reached : {target, near}) {
            EXPECT_EQ(reached->HP, 149 - row.damage);
            EXPECT_EQ(BuffOn(reached, "Elec"), row.elec);
        }
        EXPECT_EQ(far->HP, 149);
        EXPECT_EQ(BuffOn(far, "Elec"), 0);
        // One hit each on target and near. A repeated strike on either, or any strike on far,
        // would show here.
        EXPECT_EQ(hits.size(), 2u);
        for (const auto& h : hits) {
            EXPECT_EQ(h.element, ElementTypeEnum::Thunder);
            EXPECT_EQ(h.hitBack, row.hitBack);
            EXPECT_EQ(h.effect, effect);
        }
        // The clock stands 0.1 s past hitAt, so this wait ends 0.1 s before goneAt and the one
        // after it 0.1 s past goneAt.
        Wait(row.goneAt - row.hitAt - 0.2);
        EXPECT_TRUE(alive);
        Wait(0.2);
        EXPECT_FALSE(alive);
        EndBattle();
    }
}

// No SetDmg call, so the last check also pins the default damage of 1. With a delay of 0.5 the
// wave has no size at 0.4 s, full size but no hit yet at 0.6 s, and has struck by 0.7 s.
TEST_F(ThunderBulletEffectsTest, ThunderWaveIsUnseenUntilItsDelayHasPassed) {
    Ready();
    auto* target = SpawnEnemy(100, 40);
    auto* wave = Spawn<ThunderWaveEffectScript>("ThunderWave", target);
    wave->Run(0.5f);
    Wait(0.4);
    EXPECT_EQ(wave->transform()->localScale().x, 0.f);
    Wait(0.2);
    EXPECT_EQ(wave->transform()->localScale().x, 1.f);
    EXPECT_TRUE(hits.empty());
    Wait(0.1);
    EXPECT_EQ(target->HP, 99);
}

// Damage is the counted stacks times the set 4: (3 + 4) x 4 = 28. Were the 5 Frozen stacks of the
// leaving buff counted, it would be 12 x 4 = 48.
TEST_F(ThunderBulletEffectsTest, ThePlasmaBallStripsTheBuffsAroundItAndStrikesForEveryStack) {
    struct Row {
        const char* name;
        int targetWeak, besideBurn;  // stacks; 0: none
        int damage;
    };
    for (const Row row : {Row{"3 and 4 stacks", 3, 4, 28}, Row{"no buffs", 0, 0, 0}}) {
        SCOPED_TRACE(row.name);
        auto& bm = Ready();
        auto* target = SpawnEnemy(100, 40);
        auto* beside = EnemyAt(target, 0.6f);
        if (row.targetWeak) bm.AddBuff(target, bm.GetBuffPrefab("Weak"), row.targetWeak);
        if (row.besideBurn) {
            bm.AddBuff(beside, bm.GetBuffPrefab("Burn"), row.besideBurn);
            engine::Ref<BuffBase> leaving = bm.AddBuff(beside, bm.GetBuffPrefab("Frozen"), 5);
            leaving->WaitDestory = true;  // taken, not counted
        }
        auto* ball = Spawn<PlasmaBallEffectScript>("PlasmaBall", target);
        engine::Ref<PlasmaBallEffectScript> alive(ball);
        ball->SetDmg(4);
        EXPECT_FLOAT_EQ(ball->Run(0.3f), 1.5f);
        Wait(0.1);
        EXPECT_EQ(ball->count, row.targetWeak + row.besideBurn);
        EXPECT_TRUE(target->Buffs.empty());
        EXPECT_TRUE(beside->Buffs.empty());
        // Ends 0.85 s after Run, and the next wait at 1.0 s, on either side of the opening at 0.9.
        // If the delay of 0.3 were added, the opening would come at 1.2 and the hit count below
        // would fail.
        Wait(0.75);
        EXPECT_TRUE(hits.empty()) << "its collider opens 0.9 s after Run, whatever the delay";
        Wait(0.15);
        // The round without buffs expects both hits too, each with 0 damage: an empty count does
        // not cancel the strike.
        ASSERT_EQ(hits.size(), 2u);
        for (const auto& h : hits) {
            EXPECT_EQ(h.damage, row.damage);
            EXPECT_EQ(h.tag, TagKeyEnum::TagDelay);
        }
        Wait(1.9);
        EXPECT_TRUE(alive);
        Wait(0.15);
        EXPECT_FALSE(alive) << "3 s after Run";
        EndBattle();
    }
}

// Strikes per life are the electrified count divided by rate in whole numbers, times the last
// argument: 3 / 2 = 1, x 2 = 2 in the first row. A rate of 0 must give no strikes, although count
// still reads 3.
TEST_F(ThunderBulletEffectsTest, TheThunderSwordStrikesEveryLifeInReachPerElectrifiedEnemy) {
    struct Row {
        const char* name;
        int electrified;  // of the four enemies in reach
        int rate, times;
        int strikes;      // on each of the four
    };
    const Row rows[] = {
        {"3 electrified, over 2, twice", 3, 2, 2, 2},
        {"3 electrified, the defaults", 3, 1, 1, 3},
        {"none electrified", 0, 1, 1, 0},
        {"a rate of 0", 3, 0, 1, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto& bm = Ready();
        auto* target = SpawnEnemy(1000, 40);
        std::vector<TestEnemy*> inReach{target};
        for (int i = 1; i < 4; ++i) inReach.push_back(EnemyAt(target, 0.3f * static_cast<float>(i), 1000));
        auto* outside = EnemyAt(target, 2.f, 1000);
        bm.AddBuff(outside, bm.GetBuffPrefab("Elec"), 1);  // out of reach: not counted
        for (int i = 0; i < row.electrified; ++i) bm.AddBuff(inReach[i], bm.GetBuffPrefab("Elec"), 1);
        auto* sword = Spawn<ThunderSwordEffectScript>("ThunderSword", target);
        engine::Ref<ThunderSwordEffectScript> alive(sword);
        sword->setDmg(row.rate, 2, row.times);
        EXPECT_FLOAT_EQ(sword->Run(0.5f), 1.f);
        Wait(0.7);
        EXPECT_EQ(sword->count, row.electrified);
        for (auto* e : inReach) {
            int thunder = 0, physical = 0;
            for (const auto& h : hits) {
                if (h.life != e) continue;
                thunder += h.element == ElementTypeEnum::Thunder;
                physical += h.element == ElementTypeEnum::Physical;
            }
            // Every strike lands as a pair, one thunder and one physical hit, so both tallies must
            // equal the strikes.
            EXPECT_EQ(thunder, row.strikes);
            EXPECT_EQ(physical, row.strikes);
        }
        EXPECT_EQ(HitsOn(outside), 0);
        // The list holds the four lives in reach even in the rows where nobody is struck.
        EXPECT_EQ(sword->dmgList.size(), 4u);
        Wait(2.3);
        EXPECT_TRUE(alive);
        Wait(0.2);
        EXPECT_FALSE(alive) << "3 s after its strike area";
        EndBattle();
    }
}

// One electrified enemy and the default rate make one strike, so two hits on each life. An active
// seal brings the nearer one to 3. The inactive round keeps the seal in the list, which shows that
// Actived decides and not mere presence.
TEST_F(ThunderBulletEffectsTest, TheOneStrikeSealAddsAStrikeOnTheStruckLifeNearestThePlayer) {
    for (bool active : {true, false}) {
        SCOPED_TRACE(active);
        auto& bm = Ready();
        auto* target = SpawnEnemy(1000, 40);
        auto* nearer = EnemyAt(target, -1.f, 1000);
        bm.AddBuff(target, bm.GetBuffPrefab("Elec"), 1);
        auto* seal = engine::CreateGameObject("Seal")->AddComponent<OneStrikeSealScript>();
        seal->Actived = active;
        seal->ParamTag1 = 40;
        bm.battleExtraManager->RemainsList.emplace_back(seal);
        auto* sword = Spawn<ThunderSwordEffectScript>("ThunderSword", target);
        sword->Run(0);
        Wait(0.65);
        EXPECT_EQ(HitsOn(target), 2) << "one strike: a thunder and a physical hit";
        EXPECT_EQ(HitsOn(nearer), active ? 3 : 2) << "and the seal's own on the nearer";
        // The test created this object itself, so it also removes it before the next round adds
        // another.
        engine::Destroy(seal->gameObject());
        EndBattle();
    }
}

// The 2 given to setDmg comes back as Elec stacks on both lives, not as damage. The player's
// position is taken before the ball exists, so any push on the player would show as a difference.
TEST_F(ThunderBulletEffectsTest, AFlashBallElectrifiesThePlayerInItsCircleButPushesOnlyEnemies) {
    Ready();
    auto* target = EnemyOnPlayer();
    const float playerX = player().transform()->position().x;
    auto* ball = Spawn<FlashBallEffectScript>("FlashBall", target);
    ball->setDmg(2);
    EXPECT_FLOAT_EQ(ball->Run(0.4f), 0.5f);
    Wait(0.9);
    EXPECT_EQ(BuffOn(&player(), "Elec"), 2);
    EXPECT_EQ(BuffOn(target, "Elec"), 2);
    EXPECT_EQ(target->CurrentGrid.GridIndex, 2) << "pushed back 2 cells";
    EXPECT_EQ(player().transform()->position().x, playerX) << "the player is not moved";
    EXPECT_TRUE(hits.empty()) << "no damage";
}
}  // namespace
