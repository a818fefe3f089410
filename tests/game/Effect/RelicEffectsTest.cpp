// The effects relics spawn, from their shipped templates in a shipped battle: each started as its
// relic starts it, then the frames played until its hits have landed.
#include <gtest/gtest.h>

#include <string>

#include "Effect/RelicEffects.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/physics/Collider2D.h"
#include "engine/resources/Resources.h"
#include "support/SealFixture.h"

namespace {

// Adds to the seal fixture what an effect started by a relic needs. Spawn instantiates the
// template and calls Init with relic, battle and target; the test then sets the damage and calls
// Run itself, in that order. Relic() supplies one and the same kind of seal as the owner for all
// effects here, whichever effect is tested.
class RelicEffectsTest : public SealFamilyTest {
protected:
    template <class E>
    E* Spawn(const std::string& key, ILife* target, RemainsBase* relic) {
        auto* prefab = engine::Resources::Load<E>("Effect/Relic/" + key);
        EXPECT_TRUE(prefab) << key;
        E* effect = engine::Instantiate(prefab);
        effect->Init(relic, &battle(), target);
        return effect;
    }
    RemainsBase* Relic() { return Hold("BrillianceSeal", false); }
};

// The wave deals 60 percent of the triggering hit: 50 x 60 / 100 = 30. The enemy one place beside
// the struck one takes it, the one 30 places away does not, and the struck one is left out
// although it stands in the middle.
TEST_F(RelicEffectsTest, AnAirWaveCopiesTheHitOnEveryOtherEnemyWithItsBuffs) {
    EnemyBase* struck = SpawnEnemy(100, 40);
    EnemyBase* beside = SpawnEnemy(100, 41);
    EnemyBase* far = SpawnEnemy(100, 70);
    auto attack = Attack(ElementTypeEnum::Physical, 50);
    // Added before setDmg receives the attack, so the wave has the buff to pass on.
    attack->Buffs->emplace_back(Buff("Cut"));
    auto* wave = Spawn<AirWaveEffectScript>("AirWave", struck, Relic());
    wave->setDmg(struck, attack, 60);
    EXPECT_FLOAT_EQ(wave->Run(0), 0.5f);
    Wait(0.5);
    EXPECT_EQ(struck->HP, 100) << "never the enemy of the triggering hit";
    EXPECT_EQ(beside->HPMax - beside->HP, 30);
    EXPECT_EQ(far->HP, 100) << "out of reach";
    EXPECT_GT(Stacks(beside, "Cut"), 0) << "the triggering attack's buffs come along";
}

TEST_F(RelicEffectsTest, AColourMaskHitsThePlayerTooWhenItStandsInIt) {
    hero().HP = hero().HPMax = 100;
    // the test character has no body of its own: give it one where it stands
    auto* body = hero().gameObject()->AddComponent<engine::CircleCollider2D>();
    body->isTrigger = true;
    EnemyBase* enemy = SpawnEnemy(100, 1);
    auto* mask = Spawn<ColorMaskEffectScript>("ColorMask", &hero(), Relic());
    // The three numbers are separate damages that add up, 3 + 4 + 5 = 12, for the player as well
    // as for the enemy.
    mask->setDmg(3, 4, 5, nullptr);
    mask->Run(0);
    Wait(0.5);
    EXPECT_EQ(hero().HPMax - hero().HP, 12);
    EXPECT_EQ(enemy->HPMax - enemy->HP, 12);
}

// The receiver is the enemy with the most HP, 500 against 100, and it gets a copy: both end with 4
// stacks.
TEST_F(RelicEffectsTest, AGiantSlayerHandsTheTargetsElectricStacksToTheHealthiestEnemy) {
    EnemyBase* target = SpawnEnemy(100, 40);
    EnemyBase* giant = SpawnEnemy(500, 60);
    battle().AddBuff(target, Buff("Elec"), 4);
    auto* slayer = Spawn<GiantSlayerEffectScript>("GiantSlayer", target, Relic());
    EXPECT_FLOAT_EQ(slayer->Run(0), 1);
    Wait(0.8);
    EXPECT_EQ(Stacks(giant, "Elec"), 4);
    EXPECT_EQ(Stacks(target, "Elec"), 4) << "the target keeps its own";

    // The giant now carries stacks, but only the target's own count: this one has none, so Run
    // answers 0.
    EnemyBase* bare = SpawnEnemy(100, 30);
    auto* none = Spawn<GiantSlayerEffectScript>("GiantSlayer", bare, Relic());
    EXPECT_FLOAT_EQ(none->Run(0), 0);
}

TEST_F(RelicEffectsTest, TheLightningCastingStrikesForTheRoundsLargestHitAndNothingWithoutATarget) {
    auto* lonely = Spawn<LightningCastingEffectScript>("LightningCasting", nullptr, Relic());
    EXPECT_FLOAT_EQ(lonely->Run(0.2f), 0.7f);
    engine::Ref<LightningCastingEffectScript> gone(lonely);
    // A delay of 0.2 s and 3 s more make 3.2 s, so after 3.5 s it must be gone.
    Wait(3.5);
    EXPECT_FALSE(gone) << "gone 3 s after its delay";

    EnemyBase* enemy = SpawnEnemy(1000, 40);
    auto* casting = Spawn<LightningCastingEffectScript>("LightningCasting", enemy, Relic());
    casting->Run(0);
    // The hit of 300 comes after Run, so the strike can match it only if the round's largest hit
    // is read when the lightning lands and not when it is started.
    Lost(SpawnEnemy(1000, 70), Attack(ElementTypeEnum::Fire, 300));
    const int before = enemy->HP;
    Wait(0.5);
    // Comparing with the maximum read afterwards works because a strike as large as the maximum
    // does not raise it.
    EXPECT_EQ(before - enemy->HP, battle().SingleMaxDmgInRound());
    EXPECT_GE(battle().SingleMaxDmgInRound(), 300);
}

// Both effects sweep to the right over an enemy, which is then put back in front of them. The tank
// remembers whom it has hit and stays at one hit; the cyclone strikes again on the second entry.
TEST_F(RelicEffectsTest, ASiegeTankHitsEachEnemyOnceAndACycloneEveryTimeItEnters) {
    struct Case {
        const char* key;
        int hits;  // on an enemy put back ahead of the sweep after it passed
    } cases[] = {{"SiegeTank", 1}, {"CycloneAura", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EnemyBase* enemy = SpawnEnemy(1000, 20);
        RemainsBase* relic = Relic();
        EffectBase* sweep = nullptr;
        if (std::string(c.key) == "SiegeTank") {
            auto* tank = Spawn<SiegeTankEffectScript>(c.key, nullptr, relic);
            tank->SetDmg(7);
            sweep = tank;
        } else {
            auto* aura = Spawn<CycloneAuraEffectScript>(c.key, &hero(), relic);
            aura->setDmg(7);
            sweep = aura;
        }
        sweep->Run(0);
        engine::Ref<EffectBase> alive(sweep);
        // past the enemy, then the enemy stands ahead of it again
        app().RunUntil([&] { return !alive || alive->transform()->position().x > enemy->transform()->position().x + 3; }, 3);
        // The wait above also ends when the sweep disappears, so this has to hold before its
        // position is read.
        ASSERT_TRUE(alive);
        // moved without a sweep: off, moved, on
        auto* box = enemy->GetComponent<engine::Collider2D>();
        ASSERT_TRUE(box);
        // With the collider off while the enemy is moved, the jump across the sweep cannot count
        // as an entry of its own; the two frames let the switch take effect.
        box->SetEnabled(false);
        app().RunFrames(2);
        enemy->transform()->setPosition(alive->transform()->position() + engine::Vector3{6, 0, 0});
        box->SetEnabled(true);
        Wait(3);
        // Each hit takes 7, so 7 lost HP mean one hit and 14 mean two. The 1000 HP keep the enemy
        // alive through both.
        EXPECT_EQ((enemy->HPMax - enemy->HP) / 7, c.hits);
        // The next case needs a fresh battle without this enemy or sweep, brought to the point
        // where the player can act.
        EndBattle();
        StartBattle({.bullets = NoPool()});
        ASSERT_TRUE(RunToOperate());
    }
}

}  // namespace
