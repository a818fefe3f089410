/*
 * Plays light bullet effects in a running battle and checks when they act, whom they reach and
 * when they are gone. A test gets its battle from Ready(), places enemies, spawns an effect on a
 * target, sets its numbers, calls Run and then lets game time pass with Wait. The fixture's hits
 * list gathers the landed attacks in order and is read together with HP, shield and buff stacks.
 * Table rows each play their own battle and close it with EndBattle, because the next row expects
 * to start without hits.
 */
#include "Effect/LightBulletEffects.h"

#include <functional>

#include "EffectFamilyTest.h"
#include "Model/Buff/BuffBase.h"

namespace {
using LightBulletEffectsTest = EffectFamilyTest;
using E = ElementTypeEnum;

// The waits bracket each moment instead of meeting it. Counted from Run, the checks fall at
// hitFrom - 0.05, hitBy + 0.1, hitFrom + goneAfterHit - 0.25 and hitBy + goneAfterHit + 0.1. For
// Harp that is 0.25, 0.6, 3.05 and 3.6 s: its hit may land anywhere from 0.3 to 0.5 s, so it may
// go anywhere from 3.3 to 3.5 s. Changing one wait shifts every check after it.
TEST_F(LightBulletEffectsTest, AreaAndTriggerEffectsHitTheirReachAtTheirHitTimeAndGo) {
    struct Row {
        const char* key;
        std::function<void(EffectBase*)> set;
        float runs;                // Run(0.2) answers
        float hitFrom, hitBy;      // seconds after Run: a random extra delay lands it in between
        float near, far;           // offsets from the target: reached, and not
        std::vector<E> elements;   // the attacks on each life reached, in order
        // MoonFire's 2 and 5 make 7 here, and LightFire's single 3, dealt by two attacks, makes 6.
        int damage;                // of all of them, on a life of 100
        float goneAfterHit;
    };
    const Row rows[] = {
        {"Harp", [](EffectBase* e) { static_cast<HarpEffectScript*>(e)->setDmg(4); }, 0.5f, 0.3f, 0.5f, 1.2f, 1.5f,
         {E::Light}, 4, 3.f},
        {"JudgementSword", [](EffectBase* e) { static_cast<JudgementSwordEffectScript*>(e)->setDmg(30); }, 1.4f, 1.2f,
         1.2f, 0.5f, 0.7f, {E::Light}, 30, 3.f},
        {"LightFire", [](EffectBase* e) { static_cast<LightFireEffectScript*>(e)->setDmg(3); }, 0.5f, 0.3f, 0.3f, 0.5f,
         0.7f, {E::Light, E::Fire}, 6, 3.f},
        {"MoonFire", [](EffectBase* e) { static_cast<MoonFireEffectScript*>(e)->setDmg(2, 5); }, 0.5f, 0.3f, 0.5f, 0.3f,
         0.8f, {E::Dark, E::Light}, 7, 3.f},
        // the delay ignored
        {"PureWhiteStone", [](EffectBase* e) { static_cast<PureWhiteStoneEffectScript*>(e)->setDmgRate(9); }, 2.5f,
         0.16f, 0.16f, 0.3f, 0.8f, {E::Light}, 9, 3.f},
        // its own collider, open 0.2 s, gone 2 s after
        {"RainbowExplo", [](EffectBase* e) { static_cast<RainbowExploEffectScript*>(e)->SetDmg(3, 2, 1); }, 0.5f, 0.3f,
         0.3f, 1.0f, 1.7f, {E::Light, E::Fire, E::Thunder}, 6, 2.2f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        Ready();
        auto* target = SpawnEnemy(100, 40);
        auto* near = EnemyAt(target, row.near);
        auto* far = EnemyAt(target, row.far);
        auto* effect = Spawn<EffectBase>(row.key, target);
        // The Ref turns false once the effect is destroyed, so the end of the row can ask whether
        // it is gone; the raw pointer cannot tell.
        engine::Ref<EffectBase> alive(effect);
        row.set(effect);
        EXPECT_FLOAT_EQ(effect->Run(0.2f), row.runs);
        Wait(row.hitFrom - 0.05);
        EXPECT_TRUE(hits.empty());
        Wait(row.hitBy - row.hitFrom + 0.15);
        for (TestEnemy* reached : {target, near}) {
            EXPECT_EQ(reached->HP, 100 - row.damage);
            std::vector<E> got;
            // The attacks on both enemies are mixed in hits, so each life's own are picked out
            // before the order of elements is compared.
            for (const auto& h : hits)
                if (h.life == reached) got.push_back(h.element);
            EXPECT_EQ(got, row.elements);
        }
        EXPECT_EQ(far->HP, 100);
        for (const auto& h : hits) EXPECT_EQ(h.effect, effect) << "other content tells these apart by class";
        Wait(row.goneAfterHit - (row.hitBy - row.hitFrom) - 0.35);
        EXPECT_TRUE(alive);
        Wait(row.hitBy - row.hitFrom + 0.35);
        EXPECT_FALSE(alive);
        EndBattle();
    }
}

TEST_F(LightBulletEffectsTest, TheMoonFlameTellsItsFollowersInsideRunAndTheHarpJustBeforeItLands) {
    auto& bm = Ready();
    auto* target = SpawnEnemy(100, 40);
    std::vector<EffectBase*> heard;
    bm.OnEffectRun.AddDetached([&heard](EffectBase* e) { heard.push_back(e); });
    auto* moon = Spawn<MoonFireEffectScript>("MoonFire", target);
    auto* harp = Spawn<HarpEffectScript>("Harp", target);
    moon->Run(2.f);  // it lands long after the harp
    EXPECT_EQ(heard, std::vector<EffectBase*>{moon}) << "before Run has returned";
    harp->Run(0.3f);
    EXPECT_EQ(heard.size(), 1u);
    Wait(0.25);
    EXPECT_EQ(heard.size(), 1u) << "the harp waits its delay first";
    while (heard.size() < 2 && hits.empty()) app().RunFrames(1);
    // The harp's extra delay is random, so the loop above ends on whichever comes first, the
    // notice or a hit. Two entries here mean that the notice came first; a hit without one would
    // have left a single entry.
    ASSERT_EQ(heard.size(), 2u) << "told before its hit";
    EXPECT_EQ(heard[1], harp);
    EXPECT_TRUE(hits.empty());
    Wait(0.05);
    EXPECT_TRUE(hits.empty()) << "it hits 0.1 s after its followers heard of it";
    Wait(0.1);
    // The moon flame was run with 2 s and cannot have landed yet, so this one hit is the harp's.
    EXPECT_EQ(HitsOn(target), 1);
    Wait(1);
    EXPECT_EQ(heard.size(), 2u) << "once each";
}

// The shield is the number of covered enemies divided by per in whole numbers, then multiplied by
// rate: 5 over 2 gives 2, so 2 at rate 1 and 6 at rate 3. Multiplying first would give 15 / 2 = 7.
// One enemy over 2 gives nothing, and so does a per of 0, which must not end in a division by
// zero.
TEST_F(LightBulletEffectsTest, TheHolyGeometryShieldsThePlayerByTheEnemiesItCovers) {
    struct Row {
        const char* name;
        int enemies;
        int per, rate;
        int shield;
    };
    const Row rows[] = {
        {"five enemies over 2", 5, 2, 1, 2},
        {"one enemy over 2", 1, 2, 1, 0},
        {"per 0", 5, 0, 1, 0},
        {"five enemies over 2, 3 each", 5, 2, 3, 6},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Ready();
        auto* target = EnemyOnPlayer();
        // Counts from 1 because the target is one of the enemies itself; with five, the others
        // stand 0.3 to 1.2 away.
        for (int i = 1; i < row.enemies; ++i) EnemyAt(target, 0.3f * static_cast<float>(i));
        const int shieldBefore = player().Shield;
        auto* geometry = Spawn<HolyGeometryEffectScript>("HolyGeometry", target);
        geometry->setRate(row.per, row.rate);
        EXPECT_FLOAT_EQ(geometry->Run(0.2f), 0.5f);
        // At 0.4 s the enemies are counted but the shield is not yet given; it has arrived by 0.55
        // s, just after the 0.5 s that Run answered.
        Wait(0.4);
        EXPECT_EQ(geometry->collRs, row.enemies) << "the player in the area is not counted";
        EXPECT_EQ(player().Shield, shieldBefore);
        Wait(0.15);
        EXPECT_EQ(player().Shield, shieldBefore + row.shield);
        EXPECT_TRUE(hits.empty());
        EndBattle();
    }
}

TEST_F(LightBulletEffectsTest, TheLightSwordPushesEnemiesBackWithoutDamage) {
    Ready();
    // The enemy stands on the player, so the sword acts where both are, and the check on the
    // player's x can show that it moves the enemy alone.
    auto* target = EnemyOnPlayer();
    const engine::Vector3 playerAt = player().transform()->position();
    auto* sword = Spawn<LightSwordEffectScript>("LightSword", target);
    EXPECT_FLOAT_EQ(sword->Run(0.1f), 1.6f);
    Wait(0.9);
    EXPECT_EQ(target->CurrentGrid.GridIndex, 2);
    EXPECT_EQ(target->HP, 100);
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(player().transform()->position().x, playerAt.x) << "the player is not moved";
}

// Each fragment brings another enemy a copy of the target's stacks. Two fragments on one receiver
// give 2 x 2 weakness and 2 x 3 burn, hence 4 and 6. Run answers 0 without buffs, 0.5 without a
// receiver and 1 otherwise, even for zero fragments, yet in every row the effect lives its full 2
// s.
TEST_F(LightBulletEffectsTest, TheOriginFragmentCopiesTheTargetsBuffsOntoOtherEnemies) {
    struct Row {
        const char* name;
        int targetNum;
        bool buffs;          // the target carries weakness 2 and burn 3
        int others;          // operable enemies besides the target
        bool burnGoesFirst;  // the burn's object is gone before the fragments land
        float runs;
        int weak, burn;      // what the other enemies get between them
    };
    const Row rows[] = {
        {"two fragments, one receiver", 2, true, 1, false, 1.f, 4, 6},
        {"no buffs", 2, false, 1, false, 0.f, 0, 0},
        {"no other enemy", 2, true, 0, false, 0.5f, 0, 0},
        {"no fragments", 0, true, 1, false, 1.f, 0, 0},
        {"a buff gone before landing", 2, true, 1, true, 1.f, 4, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto& bm = Ready();
        auto* target = SpawnEnemy(100, 40);
        engine::Ref<BuffBase> burn;
        if (row.buffs) {
            bm.AddBuff(target, bm.GetBuffPrefab("Weak"), 2);
            burn = bm.AddBuff(target, bm.GetBuffPrefab("Burn"), 3);
        }
        std::vector<TestEnemy*> others;
        for (int i = 0; i < row.others; ++i) others.push_back(SpawnEnemy(100, 60 + i));
        auto* fragment = Spawn<OriginFragmentEffectScript>("OriginFragment", target);
        engine::Ref<OriginFragmentEffectScript> alive(fragment);
        fragment->SetTargetNum(row.targetNum);
        EXPECT_FLOAT_EQ(fragment->Run(0), row.runs);
        // The burn goes between Run and the landing, so no fragment can hand it over, while the
        // weakness still arrives twice as 4.
        if (row.burnGoesFirst) engine::Destroy(burn->gameObject());
        Wait(0.3);
        for (auto* e : others) EXPECT_EQ(BuffOn(e, "Weak"), 0) << "still flying";
        Wait(0.5);
        int weak = 0, burned = 0;
        for (auto* e : others) weak += BuffOn(e, "Weak"), burned += BuffOn(e, "Burn");
        EXPECT_EQ(weak, row.weak);
        EXPECT_EQ(burned, row.burn);
        EXPECT_EQ(BuffOn(target, "Weak"), row.buffs ? 2 : 0) << "the target sends, it does not receive";
        EXPECT_TRUE(hits.empty());
        Wait(1.1);
        EXPECT_TRUE(alive);
        Wait(0.2);
        EXPECT_FALSE(alive) << "2 s after Init";
        EndBattle();
    }
}

// Player and enemy share one spot, so the untouched player shows that the stone chooses by the
// kind of life and not by distance.
TEST_F(LightBulletEffectsTest, ThePureWhiteStoneStrikesOnlyTheEnemiesInItsArea) {
    Ready();
    auto* target = EnemyOnPlayer();
    const int playerHp = player().HP;
    auto* stone = Spawn<PureWhiteStoneEffectScript>("PureWhiteStone", target);
    stone->setDmgRate(9);
    stone->Run(0);
    Wait(0.4);
    EXPECT_EQ(target->HP, 91);
    EXPECT_EQ(player().HP, playerHp);
    EXPECT_EQ(HitsOn(&player()), 0);
}
}  // namespace
