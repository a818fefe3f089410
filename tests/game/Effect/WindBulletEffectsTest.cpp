/*
 * Runs the wind effects against placed enemies, and at times the player, checking strike time,
 * reach, element, push, buff stacks and lifetime. As a rule a test readies a battle, places lives
 * and buffs, spawns the effect on a target, sets its numbers, calls Run and then steps time.
 * Results come from the fixture's hits list and from the lives' HP and buffs. Several effects
 * derive their strength from stacks already on the field, so the buffs have to be in place before
 * Run. Looping tests end the battle each round so that hits and stacks do not carry over.
 */
#include "Effect/WindBulletEffects.h"

#include <functional>

#include "EffectFamilyTest.h"
#include "Model/Buff/BuffBase.h"

namespace {
using WindBulletEffectsTest = EffectFamilyTest;
using E = ElementTypeEnum;

// KnifeFan shows the pattern: with hitAt 0.3 and goneAt 3.3 there is no hit at 0.25 s, both lives
// are struck by 0.40 s, the object is still there at 3.2 s and gone by 3.4 s.
TEST_F(WindBulletEffectsTest, AreaAndTriggerEffectsHitTheirReachAtTheirHitTimeAndGo) {
    struct Row {
        const char* key;
        // Each row casts to the class that belongs to its key. The cast is not checked at run
        // time, so key and class must be changed together.
        std::function<void(EffectBase*)> set;
        float runs;       // Run(0.2) answers
        float hitAt;      // seconds after Run
        float near, far;  // offsets from the target: reached, and not
        E element;
        int damage;
        int cut;          // stacks each life reached carries after
        HitBackEnum hitBack;
        float goneAt;
    };
    const Row rows[] = {
        {"KnifeFan", [](EffectBase* e) { static_cast<KnifeFanEffectScript*>(e)->setDmg(3, 9); }, 0.5f, 0.3f, 1.2f, 1.5f,
         E::Physical, 3, 9, HitBackEnum::None, 3.3f},
        // one cut stack a buff entry of its attack
        {"KnifeStorm", [](EffectBase* e) { static_cast<KnifeStormEffectScript*>(e)->SetDmg(2, 3); }, 0.5f, 0.3f, 1.2f,
         1.5f, E::Fire, 2, 3, HitBackEnum::None, 2.5f},
        {"WindDragonScale", [](EffectBase* e) { static_cast<WindDragonScaleEffectScript*>(e)->setDmg(8); }, 0.5f, 0.3f,
         1.2f, 1.5f, E::Physical, 8, 0, HitBackEnum::Middle, 2.5f},
        // the delay ignored; the area stands 1.2 beyond the target, toward the portal
        {"WindSpike", [](EffectBase* e) { static_cast<WindSpikeEffectScript*>(e)->setDmg(5); }, 0.5f, 0.5f, 2.4f, -0.3f,
         E::Physical, 5, 0, HitBackEnum::None, 3.5f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        Ready();
        auto* target = SpawnEnemy(100, 40);
        // WindSpike's offsets look odd until measured from its area, 1.2 past the target: the
        // target is 1.2 away, near at 2.4 is also 1.2 away, and far at -0.3 is 1.5 away. That is
        // the same 1.2 reached and 1.5 missed as in the other rows.
        auto* near = EnemyAt(target, row.near);
        auto* far = EnemyAt(target, row.far);
        auto* effect = Spawn<EffectBase>(row.key, target);
        engine::Ref<EffectBase> alive(effect);
        row.set(effect);
        EXPECT_FLOAT_EQ(effect->Run(0.2f), row.runs);
        Wait(row.hitAt - 0.05);
        EXPECT_TRUE(hits.empty());
        Wait(0.15);
        for (TestEnemy* reached : {target, near}) {
            EXPECT_EQ(reached->HP, 100 - row.damage);
            EXPECT_EQ(BuffOn(reached, "Cut"), row.cut);
        }
        EXPECT_EQ(far->HP, 100);
        EXPECT_EQ(hits.size(), 2u);
        for (const auto& h : hits) {
            EXPECT_EQ(h.element, row.element);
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

// Enemy and player stand together, so only the effect's own choice of lives can tell them apart.
// The player's zero is checked before the storm is spawned, which makes the later single hit the
// storm's. Without a SetDmg call, the 3 Cut stacks are the storm's default.
TEST_F(WindBulletEffectsTest, TheWindDragonScaleStrikesOnlyEnemiesAndTheKnifeStormAnyLife) {
    Ready();
    auto* target = EnemyOnPlayer();
    auto* scale = Spawn<WindDragonScaleEffectScript>("WindDragonScale", target);
    scale->Run(0);
    Wait(0.25);
    EXPECT_EQ(HitsOn(target), 1);
    EXPECT_EQ(HitsOn(&player()), 0);
    auto* storm = Spawn<KnifeStormEffectScript>("KnifeStorm", target);
    storm->Run(0);
    Wait(0.25);
    EXPECT_EQ(HitsOn(&player()), 1);
    EXPECT_EQ(BuffOn(&player(), "Cut"), 3);
}

TEST_F(WindBulletEffectsTest, TheWindCloudRainsTheFieldsCutStacksAsTheyStoodAtRun) {
    auto& bm = Ready();
    auto* target = EnemyOnPlayer();
    // Far enough away not to be struck, yet its 5 stacks count: the sum covers the field, the
    // strike only the cloud's area.
    auto* elsewhere = SpawnEnemy(100, 70);
    bm.AddBuff(&player(), bm.GetBuffPrefab("Cut"), 2);
    bm.AddBuff(target, bm.GetBuffPrefab("Cut"), 3);
    bm.AddBuff(elsewhere, bm.GetBuffPrefab("Cut"), 5);
    auto* cloud = Spawn<WindCloudEffectScript>("WindCloud", target);
    engine::Ref<WindCloudEffectScript> alive(cloud);
    cloud->SetRate(400);
    EXPECT_FLOAT_EQ(cloud->Run(0.2f), 1.5f);
    EXPECT_EQ(cloud->Dmg, 40) << "(2 + 3 + 5) x 400 / 100";
    // If the sum were taken when the cloud strikes, these 10 would double it to 20 stacks and 80
    // damage, and the target would end at 20 HP instead of 60.
    bm.AddBuff(elsewhere, bm.GetBuffPrefab("Cut"), 10);  // during the delay: not counted
    Wait(0.8);
    EXPECT_TRUE(hits.empty());
    Wait(0.1);
    ASSERT_EQ(hits.size(), 2u);
    for (const auto& h : hits) EXPECT_EQ(h.element, E::Ice);
    EXPECT_EQ(target->HP, 60) << "the player's own share of it the player's rules decide";
    EXPECT_EQ(HitsOn(&player()), 1) << "any life in its area, the player too";
    EXPECT_EQ(HitsOn(elsewhere), 0);
    Wait(2.85);
    EXPECT_TRUE(alive);
    Wait(0.15);
    EXPECT_FALSE(alive) << "3 s after its area";
}

// Zero stacks give zero damage, but the hit is still delivered and recorded. VortexBlades differ:
// a product of 0 there means no hit at all.
TEST_F(WindBulletEffectsTest, ACloudOverAFieldWithoutCutsStillStrikesForNothing) {
    Ready();
    auto* target = SpawnEnemy(100, 40);
    auto* cloud = Spawn<WindCloudEffectScript>("WindCloud", target);
    cloud->Run(0);
    Wait(0.8);
    // An ASSERT, because the next line indexes hits and must not run on an empty list.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].damage, 0);
}

// Feeding adds the SetDmg value to the stacks a buff already has: Burn goes from 1 to 1 + 2 = 3 on
// the enemies in reach and stays 1 elsewhere.
TEST_F(WindBulletEffectsTest, TheGasTankFeedsTheBuffsOfTheEnemiesInItsSmallCircle) {
    auto& bm = Ready();
    auto* target = EnemyOnPlayer();
    auto* beside = EnemyAt(target, 0.5f);
    auto* out = EnemyAt(target, 0.8f);
    // The casts give the braced list a single element type; enemy and player pointers mixed
    // together could not be deduced.
    for (ILife* life : {static_cast<ILife*>(target), static_cast<ILife*>(beside), static_cast<ILife*>(out),
                        static_cast<ILife*>(&player())})
        bm.AddBuff(life, bm.GetBuffPrefab("Burn"), 1);
    engine::Ref<BuffBase> leaving = bm.AddBuff(target, bm.GetBuffPrefab("Weak"), 1);
    leaving->WaitDestory = true;  // cannot operate: not fed
    auto* tank = Spawn<WindGasTankffectScript>("WindGasTank", target);
    EXPECT_FALSE(tank->isUpgrade) << "no crystal flask in the pool";
    tank->SetDmg(2);
    EXPECT_FLOAT_EQ(tank->Run(0), 0.5f);
    Wait(0.3);
    EXPECT_EQ(BuffOn(target, "Burn"), 3);
    EXPECT_EQ(leaving->Stack, 1);
    EXPECT_EQ(BuffOn(beside, "Burn"), 3) << "0.5 away: within 0.4 of its collider";
    EXPECT_EQ(BuffOn(out, "Burn"), 1);
    EXPECT_EQ(BuffOn(&player(), "Burn"), 1) << "only enemies and the portal";
    EXPECT_TRUE(hits.empty());
}

// The enemies stand at 20, 50 and 80 percent of the lane, so the order in which they are struck
// tells how far the sickle has come.
TEST_F(WindBulletEffectsTest, TheSickleSweepsTheLaneStrikingEveryEnemyOnce) {
    Ready();
    GivePlayerABody();
    const float left = battle().LeftBorderSide().x, right = battle().RightBorderSide().x;
    ASSERT_LT(left, right);
    std::vector<TestEnemy*> lane;
    for (float at : {0.2f, 0.5f, 0.8f}) {
        auto* e = SpawnEnemy(100, 40);
        e->transform()->setPosition({left + at * (right - left), 0, 0});
        lane.push_back(e);
    }
    auto* sickle = Spawn<WindSickleEffectScript>("WindSickle", lane[1]);
    engine::Ref<WindSickleEffectScript> alive(sickle);
    // Although spawned on the middle enemy, the sickle already stands at the left border before
    // Run.
    EXPECT_NEAR(sickle->transform()->position().x, left, 1e-4f);
    sickle->SetDmg(4, 2);
    EXPECT_FLOAT_EQ(sickle->Run(0.2f), 1.f);
    // The delay of 0.2 plus 35 percent of a 0.7 s sweep: past the enemy at 20 percent, short of
    // the one at 80.
    Wait(0.2 + 0.7 * 0.35);
    EXPECT_EQ(HitsOn(lane[0]), 1);
    EXPECT_EQ(HitsOn(lane[2]), 0) << "not there yet";
    // Completes the sweep with 0.1 s to spare, 1.0 s after Run. The first enemy must still show
    // one hit, so passing over it does not strike again.
    Wait(0.7 * 0.65 + 0.1);
    for (auto* e : lane) {
        EXPECT_EQ(HitsOn(e), 1);
        EXPECT_EQ(e->HP, 96);
        EXPECT_EQ(BuffOn(e, "Cut"), 2) << "cut before the strike";
    }
    EXPECT_EQ(HitsOn(&player()), 0);
    Wait(1.1);
    EXPECT_TRUE(alive);
    Wait(0.2);
    EXPECT_FALSE(alive) << "2 s after the sweep began";
}

// No time is stepped between the axe's Run and the hit check, so its strike must happen inside the
// call, whatever the delay of 0.5. The hit count still being 1 after 1.9 s shows that the javelin
// added none.
TEST_F(WindBulletEffectsTest, TheAxeStrikesAtOnceAndTheJavelinOnlyShows) {
    Ready();
    auto* target = SpawnEnemy(100, 40);
    auto* axe = Spawn<BattleAxeEffectScript>("BattleAxe", target);
    engine::Ref<BattleAxeEffectScript> axeAlive(axe);
    axe->SetDmg(6);
    EXPECT_FLOAT_EQ(axe->Run(0.5f), 0.1f);
    ASSERT_EQ(hits.size(), 1u) << "inside Run";
    EXPECT_EQ(hits[0].element, E::Fire);
    EXPECT_EQ(hits[0].hitBack, HitBackEnum::Big);
    EXPECT_EQ(target->HP, 94);
    auto* javelin = Spawn<JavelinEffectScript>("Javelin", target);
    engine::Ref<JavelinEffectScript> javelinAlive(javelin);
    EXPECT_FLOAT_EQ(javelin->Run(0.5f), 0.f);
    Wait(1.9);
    EXPECT_TRUE(axeAlive);
    EXPECT_EQ(hits.size(), 1u);
    Wait(0.2);
    EXPECT_FALSE(axeAlive);
    EXPECT_FALSE(javelinAlive);
}

// Burn 2 and Frozen 3 give 2 x 3 = 6. With either missing the product is 0 and the blades record
// no hit, so the expected hit count follows from the damage.
TEST_F(WindBulletEffectsTest, VortexBladesStrikeByBurnTimesFrozen) {
    struct Row {
        int burn, frozen;
        int damage;  // 0: not struck
    };
    for (const Row row : {Row{2, 3, 6}, Row{2, 0, 0}, Row{0, 0, 0}}) {
        // Labels a failing round by its stacks: 23, 20 or 0.
        SCOPED_TRACE(row.burn * 10 + row.frozen);
        auto& bm = Ready();
        auto* target = SpawnEnemy(100, 40);
        if (row.burn) bm.AddBuff(target, bm.GetBuffPrefab("Burn"), row.burn);
        if (row.frozen) bm.AddBuff(target, bm.GetBuffPrefab("Frozen"), row.frozen);
        auto* blades = Spawn<VortexBladesEffectScript>("VortexBlades", target);
        blades->Run(0);
        Wait(0.3);
        EXPECT_EQ(HitsOn(target), row.damage ? 1 : 0);
        EXPECT_EQ(target->HP, 100 - row.damage);
        EndBattle();
    }
}
}  // namespace
