/*
 * Runs the fire family's effects through a battle and checks their timing, reach, damage, burns
 * and attack data. Ready starts the battle and hooks a recorder onto finished attacks; Spawn calls
 * Init, the test sets the numbers, Run starts the effect and Wait moves game time. The checks then
 * read hits together with the lives' own state. A Ref kept beside the raw pointer turns false when
 * the effect is destroyed, which is how its lifetime is measured. Tests that replay a battle per
 * row end it before the next Ready.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "Effect/FireBulletEffects.h"
#include "Item/Remains/PairSeals.h"
#include "Model/Item/RemainsBase.h"
#include "engine/render/Animator.h"
#include "engine/time/Time.h"
#include "support/BattleFixture.h"

namespace {
// The fire family's shipped effect templates, run on test enemies of the shipped battle.
class FireBulletEffectsTest : public ShippedBattleTest {
protected:
    // One finished attack as the recorder saw it. The pointers serve for comparing who was hit and
    // what caused it; they keep nothing alive, and a source the attack doesn't have is null.
    struct Hit {
        ILife* life;
        ElementTypeEnum element;
        int damage;
        TagKeyEnum tag;
        EffectBase* effect;
        RemainsBase* relic;
        BulletBase* bullet;
    };

    // Returns with the battle at the player's turn and hits empty. The recorder is attached only
    // then, so attacks on the way there aren't counted, and clearing drops what an earlier row
    // left, whose pointers may be stale.
    TracingBattleManager& Ready() {
        auto& bm = StartBattle();
        EXPECT_TRUE(RunToOperate());
        hits.clear();
        bm.OnAfterAttack.AddDetached([this](ILife* target, AttackModelPtr a, AttackResultModelPtr r) {
            hits.push_back({target, a->AttackType, r->TotalDamage, a->TagKey, a->EffectSource.get(),
                            a->RemainsSource.get(), a->BulletSource.get()});
        });
        return bm;
    }
    // Game seconds at the battle's time scale.
    void Wait(double seconds) {
        // A frame advances the game by the fixed step times the time scale: a step of 0.02 at
        // scale 2 would make 1 s 25 frames. Each call rounds on its own, so checks keep a margin
        // around the moment they test.
        app().RunFrames(static_cast<int>(std::lround(seconds / (app().FixedDelta() * engine::Time::timeScale()))));
    }
    // Init runs here but Run doesn't: what Init reads, such as the target's burn, has to be in
    // place before the call, and the numbers are set after it.
    template <class E>
    E* Spawn(const std::string& key, ILife* target, BulletBase* bullet = nullptr) {
        auto* prefab = LoadTemplate<E>("Effect/Bullet/" + key);
        EXPECT_NE(prefab, nullptr) << key;
        E* effect = engine::Instantiate(prefab);
        effect->Init(&battle(), bullet, target);
        return effect;
    }
    // Spawns in the target's cell and then shifts the position, for effects that reach by distance
    // in space. Tests of effects that count cells spawn into cells instead.
    TestEnemy* EnemyBeside(TestEnemy* target, float dx) {
        auto* e = SpawnEnemy(100, target->CurrentGrid.GridIndex);
        e->transform()->setPosition(target->transform()->position() + engine::Vector3{dx, 0, 0});
        return e;
    }
    int HitsOn(ILife* life) const {
        int n = 0;
        for (const auto& h : hits) n += h.life == life;
        return n;
    }
    std::vector<Hit> hits;
};

TEST_F(FireBulletEffectsTest, AreaAndRingEffectsWaitTheirHitTimeAndReachOnlyTheirCircle) {
    struct Row {
        const char* key;
        std::function<void(EffectBase*)> set;
        float runs;
        float hitAt;   // seconds after Run: nothing before, everything after
        float near, far;  // a life this far from the target is reached, one this far is not
        // 0 marks an effect that only burns: damage is then read as stacks of Burn, 3 for the
        // bottle, and no attack may be recorded. The double ring strikes 3 times for 2, so 100
        // becomes 94.
        int hitsEach;
        int damage;    // of each hit; 0: a burn instead
        ElementTypeEnum element;
        TagKeyEnum tag;
        float goneAt;  // the object is destroyed this long after Run
    };
    const Row rows[] = {
        {"Bomb", [](EffectBase* e) { static_cast<BombEffectScript*>(e)->setDmg(3); }, 2.5f, 0.9f, 0.8f, 2.3f, 1, 3,
         ElementTypeEnum::Fire, TagKeyEnum::TagDelay, 3.9f},
        {"BrightStone", [](EffectBase* e) { static_cast<BrightStoneEffectScript*>(e)->setDmg(4); }, 0.5f, 0.1f, 1.8f,
         3.0f, 1, 4, ElementTypeEnum::Light, TagKeyEnum::TagNone, 3.1f},
        {"FireBottle", [](EffectBase* e) { static_cast<FireBottleEffectScript*>(e)->setStack(3); }, 0.5f, 0.1f, 1.8f,
         3.0f, 0, 3, ElementTypeEnum::None, TagKeyEnum::TagNone, 3.1f},
        {"Meteorite", [](EffectBase* e) { static_cast<MeteoriteEffectScript*>(e)->setDmg(6); }, 0.5f, 0.6f, 1.0f, 2.0f,
         1, 6, ElementTypeEnum::Fire, TagKeyEnum::TagNone, 3.6f},
        {"FireRing", [](EffectBase* e) { static_cast<FireRingEffectScript*>(e)->setDmg(2); }, 0.5f, 0.1f, 1.0f, 2.0f, 1,
         2, ElementTypeEnum::Fire, TagKeyEnum::TagNone, 2.3f},
        {"FireSnake", [](EffectBase* e) { static_cast<FireSnakeEffectScript*>(e)->setDmg(2); }, 0.5f, 0.1f, 1.0f, 2.0f,
         0, 2, ElementTypeEnum::None, TagKeyEnum::TagNone, 2.3f},
        {"DoubleFireRing", [](EffectBase*) {}, 0.5f, 0.1f, 0.8f, 2.3f, 3, 2, ElementTypeEnum::Fire,
         TagKeyEnum::TagNone, 2.3f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        Ready();
        auto* target = SpawnEnemy(100, 40);
        auto* near = EnemyBeside(target, row.near);
        auto* far = EnemyBeside(target, row.far);
        auto* effect = Spawn<EffectBase>(row.key, target);
        engine::Ref<EffectBase> alive(effect);
        row.set(effect);
        EXPECT_FLOAT_EQ(effect->Run(0), row.runs);
        // The waits of each row bracket first the hit, then the end. The bomb, due at 0.9 and gone
        // at 3.9, is looked at after 0.85, 1.0, 3.8 and 4.0 s.
        Wait(row.hitAt - 0.05);
        EXPECT_TRUE(hits.empty());
        EXPECT_EQ(target->CheckBuffStack("Burn"), 0);
        Wait(0.15);
        for (ILife* life : {static_cast<ILife*>(target), static_cast<ILife*>(near)}) {
            EXPECT_EQ(HitsOn(life), row.hitsEach);
            if (row.hitsEach == 0) {
                EXPECT_EQ(static_cast<EnemyBase*>(life)->CheckBuffStack("Burn"), row.damage);
            } else {
                EXPECT_EQ(life->HP, 100 - row.hitsEach * row.damage);
            }
        }
        EXPECT_EQ(HitsOn(far), 0);
        EXPECT_EQ(far->CheckBuffStack("Burn"), 0);
        for (const auto& h : hits) {
            EXPECT_EQ(h.element, row.element);
            EXPECT_EQ(h.tag, row.tag);
            EXPECT_EQ(h.effect, effect) << "the effect's class is what other content tests";
        }
        Wait(row.goneAt - row.hitAt - 0.2);
        EXPECT_TRUE(alive);
        Wait(0.2);
        EXPECT_FALSE(alive);
        EndBattle();
    }
}

TEST_F(FireBulletEffectsTest, ADragonetLandsAtARandomMomentWithinItsWait) {
    Ready();
    auto* target = SpawnEnemy(100, 40);
    auto* dragonet = Spawn<DragonetEffectScript>("Dragonet", target);
    engine::Ref<DragonetEffectScript> alive(dragonet);
    dragonet->setDmg(7);
    EXPECT_FLOAT_EQ(dragonet->Run(0.2f), 2.f);
    // The blast falls between 0.2 + 0 + 0.56 = 0.76 and 0.2 + 0.6 + 0.56 = 1.36 s. The checks at
    // 0.7 and 1.45 s enclose that range, so the random part can't upset them, and the last one at
    // 4.55 s lies past the latest end of 4.36.
    Wait(0.7);
    EXPECT_TRUE(hits.empty()) << "the delay, then up to 0.6 s more, then 0.56 s";
    Wait(0.75);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].element, ElementTypeEnum::Fire);
    EXPECT_EQ(target->HP, 93);
    Wait(3.1);
    EXPECT_FALSE(alive) << "3 s after its blast";
}

TEST_F(FireBulletEffectsTest, ADoubleFireRingIsUnseenUntilItsDelayHasPassed) {
    Ready();
    auto* target = SpawnEnemy(100, 40);
    auto* ring = Spawn<DoubleFireRingEffectScript>("DoubleFireRing", target);
    EXPECT_FLOAT_EQ(ring->Run(0.5f), 0.5f);
    Wait(0.4);
    EXPECT_EQ(ring->transform()->localScale().x, 0.f);
    Wait(0.3);
    EXPECT_EQ(ring->transform()->localScale().x, 1.f);
    // The ring may stand up to 0.25 to either side of the target; the 0.8 and 2.3 of its row in
    // the table above leave room for that.
    EXPECT_NEAR(ring->transform()->position().x, target->transform()->position().x, 0.25f + 1e-4f);
    Wait(0.2);
    EXPECT_EQ(target->HP, 94);
}

TEST_F(FireBulletEffectsTest, ABombCarriesItsBulletsItemTagInsteadOfItsDelayTag) {
    Ready();
    auto* bullet = LoadMagazine({"Bullet/Normal/FireBullet"})[0];
    // The tag is set before the bomb gets the bullet and runs. Without a bullet the same bomb
    // attacks with TagDelay, as its row in the table above shows.
    bullet->itemTag = TagKeyEnum::TagRepeat;
    auto* target = SpawnEnemy(100, 40);
    auto* bomb = Spawn<BombEffectScript>("Bomb", target, bullet);
    bomb->Run(0);
    Wait(1.1);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].tag, TagKeyEnum::TagRepeat);
    EXPECT_EQ(hits[0].bullet, bullet);
}

TEST_F(FireBulletEffectsTest, AMeteorNamesTheRelicThatDroppedItAndABulletsNamesNone) {
    for (bool byRelic : {true, false}) {
        SCOPED_TRACE(byRelic);
        Ready();
        auto* target = SpawnEnemy(100, 40);
        auto* relic = engine::CreateGameObject("Seal")->AddComponent<ThermiteSealScript>();
        auto* bullet = LoadMagazine({"Bullet/Normal/FireBullet"})[0];
        auto* meteor = engine::Instantiate(LoadTemplate<MeteoriteEffectScript>("Effect/Bullet/Meteorite"));
        // The two Init forms take different arguments: a relic comes first and leaves no bullet, a
        // bullet comes second and leaves no relic. The hit has to name just the one given.
        if (byRelic) meteor->Init(relic, &battle(), target);
        else meteor->Init(&battle(), bullet, target);
        meteor->setDmg(10);
        EXPECT_FLOAT_EQ(meteor->Run(0), 0.5f);
        Wait(0.3);
        EXPECT_TRUE(meteor->meteor->activeSelf()) << "still falling";
        EXPECT_GT(meteor->transform()->position().y, -0.5f);
        Wait(0.5);
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0].relic, byRelic ? static_cast<RemainsBase*>(relic) : nullptr);
        EXPECT_EQ(hits[0].bullet, byRelic ? nullptr : bullet);
        EXPECT_EQ(target->HP, 90);
        engine::Destroy(relic->gameObject());
        EndBattle();
    }
}

TEST_F(FireBulletEffectsTest, AFireSwordStrikesEveryEnemyOnItsWayHarderWhenItBurns) {
    struct Row {
        const char* name;
        int burnOnSecond;  // stacks of the enemy it meets on the way; -1: none
        int secondHpAfter;
    };
    for (const Row row : {Row{"no burn", -1, 98}, Row{"burn of 0 stacks", 0, 98}, Row{"burning", 4, 86}}) {
        SCOPED_TRACE(row.name);
        auto& bm = Ready();
        auto* target = SpawnEnemy(100, 40);
        auto* second = SpawnEnemy(100, 60);
        auto* behind = SpawnEnemy(100, 20);
        if (row.burnOnSecond >= 0) {
            engine::Ref<BuffBase> burn = bm.AddBuff(second, bm.GetBuffPrefab("Burn"), 1);
            ASSERT_TRUE(burn);
            // Setting the stacks directly makes a Burn that is present with 0 stacks. That row
            // must lose just 2 like the one with no burn, so it is the stacks and not the buff's
            // presence that raise the loss to 14.
            burn->Stack = row.burnOnSecond;
        }
        const int playerHp = player().HP;
        const int portalHp = portal().HP;
        auto* sword = Spawn<FireSwordEffectScript>("FireSword", target);
        engine::Ref<FireSwordEffectScript> alive(sword);
        EXPECT_FLOAT_EQ(sword->Run(0), 1.f);
        const float endX = bm.GetGrid(Global::Param_MapGridNum - 1).GridCenterPos.x;
        // The flight time follows from the distance to the last cell's centre. The checks come 0.1
        // s before arrival, then 0.4 s and 0.6 s after it, around the half second the sword stays.
        const float flight = std::abs(endX - target->transform()->position().x) / FireSwordEffectScript::Speed;
        Wait(flight - 0.1);
        EXPECT_TRUE(alive);
        EXPECT_EQ(target->HP, 98);
        EXPECT_EQ(second->HP, row.secondHpAfter);
        EXPECT_EQ(behind->HP, 100) << "it flies away from the player";
        Wait(0.5);
        EXPECT_TRUE(alive);
        EXPECT_NEAR(sword->transform()->position().x, endX, 1e-3f);
        Wait(0.2);
        EXPECT_FALSE(alive) << "gone half a second after it arrived";
        EXPECT_EQ(HitsOn(target) + HitsOn(second), 2) << "each enemy once";
        EXPECT_EQ(player().HP, playerHp);
        EXPECT_EQ(portal().HP, portalHp) << "only enemies";
        EndBattle();
    }
}

TEST_F(FireBulletEffectsTest, AFireSwordFromTheLastCellArrivesAtOnce) {
    Ready();
    auto* target = SpawnEnemy(100, Global::Param_MapGridNum - 1);
    auto* sword = Spawn<FireSwordEffectScript>("FireSword", target);
    engine::Ref<FireSwordEffectScript> alive(sword);
    // The distance is 0, so only the half second remains: alive at 0.4 s, gone by 0.6 s, and the
    // enemy it started on is still struck.
    sword->Run(0);
    Wait(0.4);
    EXPECT_TRUE(alive);
    EXPECT_EQ(target->HP, 98);
    Wait(0.2);
    EXPECT_FALSE(alive);
}

TEST_F(FireBulletEffectsTest, TheDemonHandStrikesThenPullsTheFarHalfOfTheLane) {
    struct Case {
        int cell;
        int hp;
        int hpAfter;
        int cellAfter;
    };
    // Enemies from cell 44 on are struck for 5, then survivors are pulled by a third of their
    // distance from 44, cut to a whole number, at least 2: 60 gives 16 / 3 = 5 and so 55, 87 gives
    // 43 / 3 = 14 and so 73.
    const std::vector<Case> cases = {
        {43, 100, 100, 43},  // the near half: untouched
        {44, 100, 95, 42},   // the middle: struck, pulled the least, 2
        {53, 100, 95, 50},   // (53 - 44) / 3 = 3
        {60, 100, 95, 55},
        {87, 100, 95, 73},   // 14
        {50, 5, 0, 50},      // killed by the strike: not pulled
    };
    auto& bm = Ready();
    std::vector<TestEnemy*> enemies;
    for (const auto& c : cases) enemies.push_back(SpawnEnemy(c.hp, c.cell));
    auto* hand = Spawn<BalrogHandEffectScript>("BalrogHand", nullptr);
    hand->setDmg(5);
    engine::Ref<BalrogHandEffectScript> alive(hand);
    EXPECT_FLOAT_EQ(hand->Run(0), 0.5f);
    Wait(0.1);
    EXPECT_NEAR(hand->transform()->position().x, bm.GetGrid(44).GridCenterPos.x, 1e-4f);
    Wait(0.35);
    EXPECT_TRUE(hits.empty());
    // Strike and pull are separate moments. The strike falls between 0.45 and 0.55 s, when the
    // cells must be unchanged, and by 0.95 s the pull is done.
    Wait(0.1);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].cell);
        EXPECT_EQ(enemies[i]->HP, cases[i].hpAfter);
        EXPECT_EQ(enemies[i]->CurrentGrid.GridIndex, cases[i].cell) << "not pulled before 0.4 s";
    }
    Wait(0.4);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].cell);
        EXPECT_EQ(enemies[i]->CurrentGrid.GridIndex, cases[i].cellAfter);
    }
    Wait(2.3);
    EXPECT_TRUE(alive);
    Wait(0.25);
    EXPECT_FALSE(alive);
}

TEST_F(FireBulletEffectsTest, TheDemonHandOnAnEmptyLaneStillShowsAndGoes) {
    Ready();
    auto* hand = Spawn<BalrogHandEffectScript>("BalrogHand", nullptr);
    engine::Ref<BalrogHandEffectScript> alive(hand);
    hand->Run(0);
    Wait(1);
    EXPECT_TRUE(hand->boomAnim->gameObject()->activeSelf());
    Wait(2.5);
    EXPECT_FALSE(alive);
    EXPECT_TRUE(hits.empty());
}

TEST_F(FireBulletEffectsTest, AVolcanicWellTakesAShareOfEachNearbyEnemysMaximum) {
    struct Case {
        int cell;
        int hpMax;
        int damage;
    };
    // Reach is counted in cells to both sides, with 10 included: 30 and 50 are hit, 51 isn't. The
    // damage is 5 percent of the maximum, so 1000 gives 50 and 200 gives 10.
    const std::vector<Case> cases = {
        {40, 10, 1},     // 0.5 truncated, raised to 1
        {50, 1000, 50},  // 10 cells away: reached
        {30, 200, 10},
        {51, 1000, 0},   // 11 cells: not
    };
    Ready();
    std::vector<TestEnemy*> enemies;
    for (const auto& c : cases) enemies.push_back(SpawnEnemy(c.hpMax, c.cell));
    auto* well = Spawn<VolcanicWellEffectScript>("VolcanicWell", enemies[0]);
    // With false as the second argument the well keeps its animation hidden and strikes all the
    // same; the next test passes true and sees it.
    well->setDmg(5, false);
    engine::Ref<VolcanicWellEffectScript> alive(well);
    EXPECT_FLOAT_EQ(well->Run(0.2f), 1.5f);
    Wait(0.45);
    EXPECT_TRUE(hits.empty());
    Wait(0.15);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].cell);
        EXPECT_EQ(enemies[i]->HP, cases[i].hpMax - cases[i].damage);
    }
    for (const auto& h : hits) {
        EXPECT_EQ(h.element, ElementTypeEnum::Fire);
        EXPECT_EQ(h.tag, TagKeyEnum::TagDelay);
    }
    EXPECT_FALSE(well->boomAnim->gameObject()->activeSelf()) << "past the shown limit only the hits remain";
    Wait(1.8);
    EXPECT_TRUE(alive);
    Wait(0.2);
    EXPECT_FALSE(alive);
}

TEST_F(FireBulletEffectsTest, AVolcanicWellOnThePlayerHitsNothingAndStillGoes) {
    Ready();
    auto* enemy = SpawnEnemy(100, 5);
    auto* well = Spawn<VolcanicWellEffectScript>("VolcanicWell", &player());
    well->setDmg(50, true);
    engine::Ref<VolcanicWellEffectScript> alive(well);
    well->Run(0);
    Wait(1);
    EXPECT_TRUE(well->boomAnim->gameObject()->activeSelf());
    EXPECT_EQ(enemy->HP, 100);
    EXPECT_TRUE(hits.empty());
    Wait(1.2);
    EXPECT_TRUE(alive);
    Wait(0.2);
    EXPECT_FALSE(alive);
}

TEST_F(FireBulletEffectsTest, FragmentsSkipTheTargetAndTheThermiteSealAddsThePlayerAndMoreEnemies) {
    struct Row {
        const char* name;
        int others;    // operable enemies besides the target
        bool thermite;
        float runs;
        int burnedOthers;  // of those, how many get the target's burn
        int playerBurn;
    };
    const Row rows[] = {
        {"the target and one other drawn", 1, false, 1.f, 1, 0},
        {"only the target operable", 0, false, 1.f, 0, 0},
        // the target is out of the draw here, so exactly 2 + 1 others are drawn
        {"thermite of 1 with four others", 4, true, 1.f, 3, 5},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto& bm = Ready();
        auto* target = SpawnEnemy(100, 40);
        bm.AddBuff(target, bm.GetBuffPrefab("Burn"), 5);
        std::vector<TestEnemy*> others;
        for (int i = 0; i < row.others; ++i) others.push_back(SpawnEnemy(100, 50 + 5 * i));
        if (row.thermite) {
            auto* seal = engine::CreateGameObject("Thermite")->AddComponent<ThermiteSealScript>();
            // The seal's ParamTag1 of 1 adds one enemy to the 2 asked for below, so 3 of the 4
            // others burn, and the player takes the same 5 stacks.
            seal->Actived = true;
            seal->ParamTag1 = 1;
            bm.battleExtraManager->RemainsList.emplace_back(seal);
        }
        auto* fragments = Spawn<FlameFragmentEffectScript>("FlameFragment", target);
        EXPECT_EQ(fragments->buffNum, 5);
        // The target may die only now, after the fragments took its 5 stacks at the spawn. Dead,
        // it leaves the draw, so no fragment is lost on it.
        if (row.thermite) target->IsDead = true;
        // Two are drawn from the operable enemies, the target among them while it lives. If drawn
        // it is skipped, so with one other enemy both are drawn and only 1 new burn results.
        fragments->SetTargetNum(2);
        EXPECT_FLOAT_EQ(fragments->Run(0), row.runs);
        Wait(0.4);
        int early = 0;
        for (auto* e : others) early += e->CheckBuffStack("Burn") > 0;
        EXPECT_EQ(early, 0) << "the fragments are still flying";
        Wait(0.4);
        int burned = 0;
        for (auto* e : others) {
            const int stack = e->CheckBuffStack("Burn");
            EXPECT_TRUE(stack == 0 || stack == 5);
            burned += stack == 5;
        }
        EXPECT_EQ(burned, row.burnedOthers);
        if (!row.thermite) {
            EXPECT_EQ(target->CheckBuffStack("Burn"), 5) << "the target gets no fragment of its own";
        }
        EXPECT_EQ(player().CheckBuffStack("Burn"), row.playerBurn);
        EXPECT_TRUE(hits.empty()) << "fragments deal no damage";
        EndBattle();
    }
}

TEST_F(FireBulletEffectsTest, FragmentsFromATargetWithoutBurnSendNothingAndGoTwoSecondsAfterInit) {
    Ready();
    auto* target = SpawnEnemy(100, 40);
    auto* other = SpawnEnemy(100, 50);
    auto* fragments = Spawn<FlameFragmentEffectScript>("FlameFragment", target);
    engine::Ref<FlameFragmentEffectScript> alive(fragments);
    // Run comes a full second after Init to tell the two clocks apart: the object is alive at 1.9
    // s and gone by 2.1 s after Init, so Run, which returns 0, doesn't extend its life.
    Wait(1);
    EXPECT_FLOAT_EQ(fragments->Run(0), 0.f);
    Wait(0.9);
    EXPECT_TRUE(alive);
    Wait(0.2);
    EXPECT_FALSE(alive);
    EXPECT_EQ(other->CheckBuffStack("Burn"), 0);
}
}  // namespace
