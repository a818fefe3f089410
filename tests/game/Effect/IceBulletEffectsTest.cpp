/*
 * Drives the ice bullet effects in a test battle and checks whom they strike, when, how hard and
 * how long they stay. A test opens a battle with Ready, places enemies by their offset from the
 * target, spawns an effect, sets its numbers and calls Run, whose answer is a wait in seconds.
 * Wait then moves game time to just before and just after a moment of interest, while hits holds
 * the strikes seen so far. The steps must keep that order, since the waits are counted from Run.
 * The last test goes through a bullet instead, so the repeat and its delays are covered too.
 */
#include "Effect/IceBulletEffects.h"

#include <algorithm>
#include <functional>

#include "EffectFamilyTest.h"
#include "Model/Battle/BattleServices.h"
#include "Model/Buff/BuffBase.h"
#include "Model/Item/BulletBase.h"
#include "engine/render/Animator.h"
#include "engine/time/Time.h"

namespace {
using IceBulletEffectsTest = EffectFamilyTest;

// A bullet that repeats as the multi-crystal bullets do: each activation a crystal after a delay
// of its own.
class RepeatedCrystalsBullet : public BulletBase {
public:
    engine::Ref<MultiCrystalEffectScript> prefab;
    std::vector<float> delays;
    int OnGetRepeatTimes() override { return 3; }
    // Spawns one crystal per repeat and hands its answer back as the bullet's wait. The setting of
    // 2 and 1 means 2 damage and 1 frozen stack for each crystal.
    float ActiveEffect(ILife* target) override {
        auto* crystal = SpawnEffect(prefab, target);
        crystal->setDamage(2, 1);
        // The drawn delay is kept because the test can learn the random landing time in no other
        // way.
        delays.push_back(BattleServices::GameStreamOf(BATTLE_MANAGER.get()).Range(0.f, 0.5f));
        return crystal->Run(delays.back());
    }
};

// Every row uses the same four moments, all measured from Run. For SnowBall, with a hit at 0.3 s
// and an end at 3.3 s, nothing has happened at 0.25 s, both reached lives carry their stacks at
// 0.4 s, the effect still exists at 3.2 s and it is gone at 3.4 s.
TEST_F(IceBulletEffectsTest, AreaEffectsHitTheirReachAtTheirHitTimeAndGo) {
    struct Row {
        const char* key;
        // The casts in the rows are unchecked, so the type in a setter must be the type that the
        // row's key spawns.
        std::function<void(EffectBase*)> set;
        float runs;        // Run(0.2) answers
        float hitAt;       // seconds after Run
        float near, far;   // offsets from the target: reached, and not
        int damage;        // taken by a life of 100
        int burn, frozen;  // stacks each life reached carries after
        HitBackEnum hitBack;
        // In each row this is 3 s after hitAt; a changed hit time therefore moves both numbers.
        float goneAt;
    };
    const Row rows[] = {
        // the delay ignored, jittered by up to 0.2
        {"BurningIce", [](EffectBase* e) { static_cast<BurningIceEffectScript*>(e)->setStack(3); }, 2.f, 0.16f, 1.9f,
         2.8f, 0, 3, 3, HitBackEnum::None, 3.16f},
        {"FrostNuclear", [](EffectBase* e) { static_cast<FrostNuclearEffectScript*>(e)->setDamage(6); }, 1.f, 0.7f, 1.2f,
         1.5f, 6, 0, 0, HitBackEnum::Middle, 3.7f},
        {"IceDragonScale", [](EffectBase* e) { static_cast<IceDragonScaleEffectScript*>(e)->setDmg(8); }, 1.5f, 0.36f,
         2.2f, 2.5f, 8, 0, 0, HitBackEnum::None, 3.36f},
        {"RuneSword", [](EffectBase* e) { static_cast<RuneSwordEffectScript*>(e)->setDmg(5); }, 0.5f, 0.3f, 0.5f, 0.7f,
         5, 0, 0, HitBackEnum::None, 3.3f},
        {"SnowBall", [](EffectBase* e) { static_cast<SnowBallEffectScript*>(e)->setStack(2); }, 0.5f, 0.3f, 2.2f, 2.5f,
         0, 0, 2, HitBackEnum::None, 3.3f},
        // the area at once after the delay: the damage lands before its own frozen stacks
        {"MultiCrystal", [](EffectBase* e) { static_cast<MultiCrystalEffectScript*>(e)->setDamage(4, 2); }, 1.f, 0.2f,
         1.2f, 1.5f, 4, 0, 2, HitBackEnum::None, 3.2f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        Ready();
        auto* target = SpawnEnemy(100, 40);
        auto* near = EnemyAt(target, row.near);
        auto* far = EnemyAt(target, row.far);
        auto* effect = Spawn<EffectBase>(row.key, target);
        // The reference turns false once the effect is destroyed. The raw pointer would not tell,
        // and must not be followed after that point.
        engine::Ref<EffectBase> alive(effect);
        row.set(effect);
        EXPECT_FLOAT_EQ(effect->Run(0.2f), row.runs);
        Wait(row.hitAt - 0.05);
        EXPECT_TRUE(hits.empty());
        EXPECT_EQ(BuffOn(target, "Frozen") + BuffOn(target, "Burn"), 0);
        Wait(0.15);
        for (TestEnemy* reached : {target, near}) {
            EXPECT_EQ(reached->HP, 100 - row.damage);
            EXPECT_EQ(BuffOn(reached, "Burn"), row.burn);
            EXPECT_EQ(BuffOn(reached, "Frozen"), row.frozen);
        }
        EXPECT_EQ(far->HP, 100);
        EXPECT_EQ(BuffOn(far, "Frozen") + BuffOn(far, "Burn"), 0);
        // A row with damage gives one hit for the target and one for the near enemy. A row that
        // only lays stacks gives no hit at all, so the stacks are checked apart from the hits.
        EXPECT_EQ(hits.size(), row.damage ? 2u : 0u);
        for (const auto& h : hits) {
            EXPECT_EQ(h.element, ElementTypeEnum::Ice);
            EXPECT_EQ(h.hitBack, row.hitBack);
            EXPECT_EQ(h.effect, effect);
        }
        Wait(row.goneAt - row.hitAt - 0.2);
        EXPECT_TRUE(alive);
        Wait(0.2);
        EXPECT_FALSE(alive);
        EndBattle();
    }
}

// Each enemy in the area takes the base 2 plus 5 for every frozen stack found there, whoever
// carries it. With stacks of 2, 0 and 4 the sum is 6, so all three lose 32 and stand at 68, even
// the one without a stack.
TEST_F(IceBulletEffectsTest, TheDripStrikesTheEnemiesOfItsAreaForEveryFrozenStackInIt) {
    struct Row {
        const char* name;
        bool onPlayer;        // the target stands where the player stands, the player frozen by 3
        std::vector<int> frozen;  // stacks of the enemies in the area, the target first
        int each;
    };
    const Row rows[] = {
        {"2, 0 and 4 stacks", false, {2, 0, 4}, 2 + 5 * 6},
        {"no stacks anywhere", false, {0, 0, 0}, 2},
        {"the player's stacks count, the player is not struck", true, {0}, 2 + 5 * 3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto& bm = Ready();
        auto* target = row.onPlayer ? EnemyOnPlayer() : SpawnEnemy(100, 40);
        if (row.onPlayer) bm.AddBuff(&player(), bm.GetBuffPrefab("Frozen"), 3);
        const int playerHp = player().HP;
        std::vector<TestEnemy*> enemies{target};
        for (size_t i = 1; i < row.frozen.size(); ++i) enemies.push_back(EnemyAt(target, 0.45f * static_cast<float>(i)));
        // An enemy with 0 in the row gets no buff at all, which is a different case from a buff
        // whose stack is 0.
        for (size_t i = 0; i < enemies.size(); ++i)
            if (row.frozen[i] > 0) bm.AddBuff(enemies[i], bm.GetBuffPrefab("Frozen"), row.frozen[i]);
        auto* drip = Spawn<DripEffectScript>("Drip", target);
        engine::Ref<DripEffectScript> alive(drip);
        drip->setDmg(2, 5);
        EXPECT_FLOAT_EQ(drip->Run(0.3f), 2.f);
        // From a delay of 0.3 s the checks fall at 0.45 s, 0.55 s, 3.45 s and 3.55 s, on either
        // side of the strikes at 0.5 s and the end at 3.5 s.
        Wait(0.45);
        EXPECT_TRUE(hits.empty()) << "the stacks are read at 0.4 s, the strikes come 0.1 s later";
        Wait(0.1);
        for (auto* e : enemies) EXPECT_EQ(e->HP, 100 - row.each);
        EXPECT_EQ(player().HP, playerHp);
        EXPECT_EQ(HitsOn(&player()), 0);
        Wait(2.9);
        EXPECT_TRUE(alive);
        Wait(0.1);
        EXPECT_FALSE(alive) << "3 s after its strikes";
        EndBattle();
    }
}

TEST_F(IceBulletEffectsTest, TheSwordCountsTheFrozenStacksOfTheLiveAndStrikesTheLiveEnemies) {
    auto& bm = Ready();
    auto* target = SpawnEnemy(100, 40);
    auto* second = EnemyAt(target, 0.5f);
    auto* dead = EnemyAt(target, -0.5f);
    auto* thawed = EnemyAt(target, 1.f);
    bm.AddBuff(target, bm.GetBuffPrefab("Frozen"), 3);
    bm.AddBuff(second, bm.GetBuffPrefab("Frozen"), 5);
    bm.AddBuff(dead, bm.GetBuffPrefab("Frozen"), 10);
    engine::Ref<BuffBase> empty = bm.AddBuff(thawed, bm.GetBuffPrefab("Frozen"), 1);
    ASSERT_TRUE(empty);
    // The buff is added with one stack and then emptied by hand, so the count meets a buff that is
    // there but worth nothing.
    empty->Stack = 0;
    // Only the flag is set; the enemy stays in reach with its 10 stacks. Were they counted, the
    // living would lose 19 instead of 9.
    dead->IsDead = true;
    auto* sword = Spawn<IceSwordEffectScript>("IceSword", target);
    sword->SetDmg(1, 1);
    EXPECT_FLOAT_EQ(sword->Run(0.3f), 1.3f);
    Wait(0.43);
    EXPECT_TRUE(hits.empty());
    Wait(0.1);
    EXPECT_EQ(target->HP, 91) << "1 + 3 + 5";
    EXPECT_EQ(second->HP, 91);
    EXPECT_EQ(thawed->HP, 91) << "0 stacks add nothing; it is struck all the same";
    EXPECT_EQ(HitsOn(dead), 0);
}

TEST_F(IceBulletEffectsTest, TheIceBallArcsFromThePlayerAndBurstsOnlyOnEnemies) {
    Ready();
    // The target stands where the player stands, so the burst covers the player as well and the
    // unchanged hit points show that it passes him over.
    auto* target = EnemyOnPlayer();
    auto* beside = EnemyAt(target, 2.f);
    const int playerHp = player().HP;
    auto* ball = Spawn<IceBallScrollEffectScript>("IceBallScroll", target);
    engine::Ref<IceBallScrollEffectScript> alive(ball);
    EXPECT_FALSE(ball->render->gameObject()->activeSelf());
    ball->SetDamage(30);
    EXPECT_FLOAT_EQ(ball->Run(0.2f), 1.7f);
    // With a delay of 0.2 s the ball flies for 0.5 s. The checks fall at 0.45 s in flight, 0.8 s
    // after the burst, 1.0 s after the damage, and 3.8 s and 4.0 s around its end.
    Wait(0.45);
    EXPECT_TRUE(ball->render->gameObject()->activeSelf()) << "in flight";
    Wait(0.35);
    EXPECT_FALSE(ball->render->gameObject()->activeSelf()) << "burst at 0.7 s";
    EXPECT_TRUE(hits.empty());
    Wait(0.2);
    EXPECT_EQ(target->HP, 70) << "0.16 s after the burst";
    EXPECT_EQ(beside->HP, 70);
    EXPECT_EQ(player().HP, playerHp);
    EXPECT_EQ(HitsOn(&player()), 0);
    Wait(2.8);
    EXPECT_TRUE(alive);
    Wait(0.2);
    EXPECT_FALSE(alive);
}

TEST_F(IceBulletEffectsTest, AFallingCrystalLandsBesideAnEnemyAndVanishesWithoutOne) {
    for (bool onEnemy : {true, false}) {
        SCOPED_TRACE(onEnemy);
        Ready();
        auto* enemy = SpawnEnemy(100, 40);
        // The cast gives both branches of the conditional one type; pointers to an enemy and to
        // the player do not convert to each other.
        auto* crystal = Spawn<IceCrystalEffectScript>("IceCrystal", onEnemy ? static_cast<ILife*>(enemy) : &player());
        engine::Ref<IceCrystalEffectScript> alive(crystal);
        // The fall time is drawn at random, so later waits are built from the answer. It is
        // answered even when the target is no enemy and the crystal is about to vanish.
        const float fall = crystal->Run(0);
        EXPECT_GE(fall, 0.3f);
        EXPECT_LE(fall, 0.5f);
        EXPECT_EQ(crystal->transform()->localScale().x, 0.f);
        if (!onEnemy) {
            app().RunFrames(2);
            EXPECT_FALSE(alive) << "nothing falls on what is no enemy";
            EndBattle();
            continue;
        }
        Wait(fall / 2);
        EXPECT_GT(crystal->transform()->position().y, Global::Param_GroundYPos);
        EXPECT_FALSE(crystal->hasBoom);
        Wait(fall / 2 + 0.05);
        EXPECT_TRUE(crystal->hasBoom);
        EXPECT_NEAR(crystal->transform()->position().x, enemy->transform()->position().x + 0.05f, 1e-3f);
        EXPECT_NEAR(crystal->transform()->position().y, Global::Param_GroundYPos, 1e-3f);
        EXPECT_TRUE(crystal->boomAnim->gameObject()->activeSelf());
        EXPECT_TRUE(hits.empty()) << "it only shows the fall";
        Wait(2.9);
        EXPECT_TRUE(alive);
        Wait(0.15);
        EXPECT_FALSE(alive);
        EndBattle();
    }
}

TEST_F(IceBulletEffectsTest, ACrystalCarrierPassesTheEnemiesItTouchesAfterTheFall) {
    Ready();
    auto* target = SpawnEnemy(100, 40);
    auto* beside = EnemyAt(target, 0.5f);
    auto* carrier = Spawn<IceCrystalBulletEffectScript>("IceCrystalBullet", target);
    std::vector<EnemyBase*> touched;
    carrier->SetHitAction([&touched](EnemyBase* e, EffectBase*) { touched.push_back(e); });
    EXPECT_FLOAT_EQ(carrier->Run(0), 0.5f);
    Wait(0.25);
    EXPECT_TRUE(touched.empty()) << "the crystal is still falling";
    Wait(0.45);
    // Comparing whole lists also checks the order, target first, and that no enemy is passed
    // twice.
    EXPECT_EQ(touched, (std::vector<EnemyBase*>{target, beside}));
    EXPECT_TRUE(hits.empty()) << "the hit is the spawner's";
}
TEST_F(IceBulletEffectsTest, ARepeatingBulletsCrystalsLandEachAtItsOwnMomentEachFreezingAfterItsDamage) {
    auto& bm = Ready();
    auto* target = SpawnEnemy(100, 40);
    auto* bullet = engine::CreateGameObject("Crystals")->AddComponent<RepeatedCrystalsBullet>();
    bullet->BATTLE_MANAGER = &bm;
    bullet->itemTag = TagKeyEnum::TagRepeat;
    bullet->Hp = 5;
    bullet->prefab = LoadTemplate<MultiCrystalEffectScript>("Effect/Bullet/MultiCrystal");
    struct Landing {
        double at;
        int frozenBefore;
    };
    std::vector<Landing> landings;
    bm.OnAfterAttack.AddDetached([&](ILife* life, AttackModelPtr, AttackResultModelPtr) {
        // The stacks are read inside the attack event, at the moment the damage lands. A crystal
        // that froze before its damage would already count its own stack here, giving 1, 2, 3
        // instead of 0, 1, 2.
        if (life == target) landings.push_back({engine::Time::time(), BuffOn(target, "Frozen")});
    });
    const double start = engine::Time::time();
    float wait = 0;
    std::vector<EnchantBase*> extra;
    bullet->OnHitEnemy(target, wait, extra);
    ASSERT_EQ(bullet->delays.size(), 3u) << "one crystal a repeat";
    EXPECT_FLOAT_EQ(wait, 1.f) << "the longest of what the crystals answer";
    Wait(0.6);
    ASSERT_EQ(landings.size(), 3u);
    std::vector<float> delays = bullet->delays;
    // The delays are stored in the order of the repeats, the landings in the order of time. Draws
    // of 0.4, 0.1 and 0.3 land as 0.1, 0.3 and 0.4, so they must be sorted before they are paired.
    std::sort(delays.begin(), delays.end());
    for (size_t i = 0; i < landings.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(landings[i].at - start, delays[i], 0.05) << "each after its own delay";
        EXPECT_EQ(landings[i].frozenBefore, static_cast<int>(i)) << "its damage before its own stack";
    }
    EXPECT_EQ(BuffOn(target, "Frozen"), 3);
    EXPECT_EQ(target->HP, 94);
}
}  // namespace
