/*
 * Plays a set of bullet effects in a running battle: bursts with their own collider, falling
 * shards that explode, and a flying shot that keeps the battle's step from ending. The tests spawn
 * an effect, call Run with a delay and check at chosen game times what the fixture's hits list,
 * the buffs and the effect itself show. The shot enters its InstanceID in the battle's StepSubList
 * when run and has to take it out on every way its flight can end, since the step waits for that
 * list; the last tests follow this hold through hit, miss, destruction, hiding and the end of the
 * battle.
 */
#include "Effect/OlderBulletEffects.h"

#include <algorithm>
#include <functional>

#include "EffectFamilyTest.h"
#include "Common/TransformHelper.h"
#include "Item/Remains/MarkerSeals.h"
#include "Model/Buff/BuffBase.h"
#include "engine/time/Time.h"

namespace {
using OlderBulletEffectsTest = EffectFamilyTest;
using E = ElementTypeEnum;

// Keeps just the element and damage of a hit, so that the expected and the landed attacks can be
// compared as whole lists.
struct Strike {
    E element;
    int damage;
    bool operator==(const Strike&) const = default;
};

class OlderEffects : public OlderBulletEffectsTest {
protected:
    // Keeps the order of landing, which the expected lists depend on: HellFire's fire has to come
    // before its dark.
    std::vector<Strike> StrikesOn(const ILife* life) const {
        std::vector<Strike> out;
        for (const auto& h : hits)
            if (h.life == life) out.push_back({h.element, h.damage});
        return out;
    }
};

// For a Run(0.2) the checks fall at 0.15 s (invisible), 0.25 s (no hit yet), 0.35 s (all strikes
// landed), 2.4 s (still there) and 2.6 s (gone). No damage is set here, so the expected numbers
// are those an effect has when it is spawned. Enemies 0.9 away are reached, those 1.8 away are
// not.
TEST_F(OlderEffects, OwnColliderEffectsStrikeWhatEntersTheirWindowWithTheirAttacks) {
    struct Row {
        const char* key;
        float runs;
        std::vector<Strike> strikes;  // on a life of 100 without buffs, in order
        const char* buff;             // what rides on the attacks
        int stacks;
    };
    const Row rows[] = {
        {"IceFire", 0.5f, {{E::Ice, 2}, {E::Fire, 1}}, "", 0},
        {"IceWind", 0.5f, {{E::Ice, 1}, {E::Physical, 1}}, "Frozen", 3},
        {"DragonBreath", 0.5f, {{E::Fire, 1}}, "Burn", 1},
        {"DragonRage", 1.f, {{E::Fire, 4}}, "", 0},
        {"FireBall", 0.5f, {{E::Fire, 5}}, "", 0},
        {"FrostNova", 0.5f, {{E::Ice, 6}}, "Frozen", 2},
        {"DeathWave", 0.5f, {{E::Dark, 2}, {E::Light, 2}}, "", 0},
        {"HellFire", 0.5f, {{E::Fire, 5}, {E::Dark, 6}}, "Weak", 2},  // weakened by its first attack
        {"HolyLight", 0.5f, {{E::Light, 1}}, "", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        Ready();
        auto* target = SpawnEnemy(100, 40);
        auto* near = EnemyAt(target, 0.9f);
        auto* far = EnemyAt(target, 1.8f);
        auto* effect = Spawn<EffectBase>(row.key, target);
        engine::Ref<EffectBase> alive(effect);
        EXPECT_FLOAT_EQ(effect->Run(0.2f), row.runs);
        Wait(0.15);
        EXPECT_EQ(effect->transform()->localScale().x, 0.f) << "unseen during its delay";
        Wait(0.1);
        EXPECT_TRUE(hits.empty());
        Wait(0.1);
        for (TestEnemy* reached : {target, near}) {
            EXPECT_EQ(StrikesOn(reached), row.strikes);
            // An empty name means that the row claims nothing about buffs.
            if (*row.buff) {
                EXPECT_EQ(BuffOn(reached, row.buff), row.stacks);
            }
        }
        EXPECT_TRUE(StrikesOn(far).empty());
        for (const auto& h : hits) {
            EXPECT_EQ(h.effect, effect);
            // Of all the attacks in the table, only DeathWave's light one knocks back; its own
            // dark one must not.
            EXPECT_EQ(h.hitBack, h.element == E::Light && std::string(row.key) == "DeathWave" ? HitBackEnum::Normal
                                                                                           : HitBackEnum::None);
        }
        Wait(2.05);
        EXPECT_TRUE(alive);
        Wait(0.2);
        EXPECT_FALSE(alive) << "2 s after its window";
        EndBattle();
    }
}

// A burn on the target doubles IceFire's pair of ice and fire and raises DragonRage from one
// strike to four. A burn that is already marked with WaitDestory counts as no burn, although it is
// still on the target.
TEST_F(OlderEffects, AgainstABurningLifeIceFireAndDragonRageStrikeMoreOften) {
    struct Row {
        const char* name;
        bool burning;
        bool burnLeaving;  // the burn waits to be destroyed
        bool seal;         // an active dragon power seal, no fossils in the pool
        int iceFirePairs, rageStrikes;
    };
    const Row rows[] = {
        {"no burn", false, false, false, 1, 1},
        {"burning", true, false, false, 2, 4},
        {"a burn leaving", true, true, false, 1, 1},
        {"burning, the seal without fossils", true, false, true, 2, 4},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto& bm = Ready();
        // With 1000 HP the target outlives both effects, so no strike is missing because it died.
        auto* target = SpawnEnemy(1000, 40);
        if (row.burning) {
            engine::Ref<BuffBase> burn = bm.AddBuff(target, bm.GetBuffPrefab("Burn"), 1);
            burn->WaitDestory = row.burnLeaving;
        }
        if (row.seal) {
            // The seal is built by hand and put straight into RemainsList; without fossils it must
            // change nothing, so this row expects the same 2 and 4 as plain burning.
            auto* seal = engine::CreateGameObject("Seal")->AddComponent<DragonPowerSealScript>();
            seal->Actived = true;
            seal->ParamTag1 = 1;
            seal->ParamTag2 = 2;
            bm.battleExtraManager->RemainsList.emplace_back(seal);
        }
        auto* iceFire = Spawn<IceFireEffectScript>("IceFire", target);
        iceFire->SetDmg(1, 2, 1);
        auto* rage = Spawn<DragonRageEffectScript>("DragonRage", target);
        rage->SetDmg(4, 3);
        // Count is asked before either effect runs, and the strikes that land later have to match
        // its answer.
        EXPECT_EQ(rage->Count(target), row.rageStrikes);
        iceFire->Run(0);
        rage->Run(0);
        Wait(0.3);
        int ice = 0, fire = 0, rageFire = 0;
        for (const auto& h : hits) {
            // Both effects run at once on one target, so hits are told apart by their effect; each
            // true comparison adds 1.
            ice += h.effect == iceFire && h.element == E::Ice;
            fire += h.effect == iceFire && h.element == E::Fire;
            rageFire += h.effect == rage;
        }
        EXPECT_EQ(ice, row.iceFirePairs);
        EXPECT_EQ(fire, row.iceFirePairs);
        EXPECT_EQ(rageFire, row.rageStrikes);
        EndBattle();
    }
}

// A bullet with a CurrentDamage of 7 adds 7 / 2 = 3 in whole numbers to the ball's base of 5,
// which makes 8. The nova is set to no stacks and 6 damage: it must deal the 6 and leave no Frozen
// behind.
TEST_F(OlderEffects, TheFireBallGrowsWithItsBulletAndTheFrostNovaOfNoStacksStillStrikes) {
    Ready();
    auto* target = SpawnEnemy(100, 40);
    auto* bullet = LoadMagazine({"Bullet/Normal/FireBullet"})[0];
    bullet->CurrentDamage = 7;
    auto* ball = Spawn<FireBallEffectScript>("FireBall", target, bullet);
    ball->SetDmg(5, 2, 1);
    ball->Run(0);
    auto* nova = Spawn<FrostNovaEffectScript>("FrostNova", target);
    nova->SetDmg(0, 6);
    nova->Run(0);
    Wait(0.3);
    int ballDamage = 0, novaDamage = 0;
    for (const auto& h : hits) {
        if (h.effect == ball) ballDamage += h.damage;
        if (h.effect == nova) novaDamage += h.damage;
    }
    EXPECT_EQ(ballDamage, 5 + 7 / 2);
    EXPECT_EQ(novaDamage, 6);
    EXPECT_EQ(BuffOn(target, "Frozen"), 0);
}

TEST_F(OlderEffects, AShardBurstsOnTheEnemyItFallsOnOrOnTheGroundWithoutOne) {
    for (bool withEnemy : {true, false}) {
        SCOPED_TRACE(withEnemy);
        Ready();
        TestEnemy* enemy = withEnemy ? SpawnEnemy(100, 40) : nullptr;
        // Spawned without a target, the shard chooses where to fall by itself: on the enemy if
        // there is one, otherwise on a whole x from -3 to 2.
        auto* shard = Spawn<BlizzardEffectScript>("Blizzard", nullptr);
        engine::Ref<BlizzardEffectScript> alive(shard);
        const float runs = shard->Run(0.1f);
        // The answer of Run is the 0.1 s delay, the random fall and 0.25 s more, so the fall is
        // what remains after taking off 0.35. An answer of 0.75 means a fall of 0.4 s, and the
        // wait below then ends at 0.55 s, 0.05 s after the landing. The 1e-4 allows for float
        // rounding at both limits.
        const float fly = runs - 0.35f;
        EXPECT_GE(fly, 0.3f - 1e-4f);
        EXPECT_LE(fly, 0.5f + 1e-4f);
        Wait(0.1 + fly + 0.05);
        EXPECT_TRUE(shard->hasBoom);
        if (withEnemy) {
            EXPECT_NEAR(shard->targetPos.x, enemy->transform()->position().x + 0.05f, 1e-4f);
            ASSERT_EQ(HitsOn(enemy), 1);
            EXPECT_EQ(hits[0].element, E::Ice);
            EXPECT_EQ(BuffOn(enemy, "Frozen"), 1);
        } else {
            EXPECT_GE(shard->targetPos.x, -3.f);
            EXPECT_LE(shard->targetPos.x, 2.f);
            EXPECT_EQ(shard->targetPos.x, std::floor(shard->targetPos.x)) << "a whole x";
            EXPECT_TRUE(hits.empty());
        }
        EXPECT_TRUE(shard->boomAnim->gameObject()->activeSelf());
        Wait(3.3);
        EXPECT_FALSE(alive);
        EndBattle();
    }
}

// The burst outlives the first touch: an enemy put under it 0.1 s later is struck, one put there
// 0.4 s later is not. The first body carries no life, so it sets the burst off without adding a
// hit.
TEST_F(OlderEffects, AShardBurstsOnWhatItMeetsInTheAirAndStrikesWhatTouchesItDuringTheBurst) {
    struct Row {
        const char* name;
        float late;  // when a second enemy steps under the burst, after the first touch
        bool struck;
    };
    for (const Row row : {Row{"within the burst", 0.1f, true}, Row{"after the burst", 0.4f, false}}) {
        SCOPED_TRACE(row.name);
        Ready();
        auto* enemy = SpawnEnemy(100, 40);
        auto* shard = Spawn<BlizzardEffectScript>("Blizzard", nullptr);
        const float fly = shard->Run(0) - 0.25f;
        // One frame has to pass before the shard's position is taken as the start of its fall.
        app().RunFrames(1);
        // A bare body half-way along its fall: no life, but the shard bursts on it.
        const engine::Vector3 from = shard->transform()->position();
        const engine::Vector3 landing{shard->targetPos.x, shard->targetPos.y, 0};
        auto* body = engine::CreateGameObject("Branch");
        body->transform()->setPosition(TransformHelper::Middle(from, landing, 0.5f));
        body->AddComponent<engine::BoxCollider2D>()->size = {0.4f, 0.4f};
        // The fall time is random, so the loop below steps frame by frame to catch the moment of
        // the burst, and gives up after one fall time. A shard that bursts only on the ground is
        // caught by the height check further down.
        const double dropped = engine::Time::time();
        while (!shard->hasBoom && engine::Time::time() < dropped + fly) app().RunFrames(1);
        ASSERT_TRUE(shard->hasBoom);
        const double burstAt = engine::Time::time();
        EXPECT_GT(shard->transform()->position().y, landing.y + 0.5f) << "burst in the air";
        EXPECT_TRUE(hits.empty());
        // The body is removed so that from here on only enemies can touch the burst.
        engine::Destroy(body);
        while (engine::Time::time() < burstAt + row.late) app().RunFrames(1);
        auto* second = SpawnEnemy(100, 40);
        // Placed on the shard itself, because the burst hangs in the air above the row where
        // enemies are spawned.
        second->transform()->setPosition(shard->transform()->position());
        Wait(0.05);
        EXPECT_EQ(HitsOn(second), row.struck ? 1 : 0);
        Wait(fly);
        EXPECT_EQ(HitsOn(enemy), 1) << "it lands on its enemy while it still bursts";
        EndBattle();
    }
}

// The answer of 1.2 is 0.2 s delay, 0.3 s birth, 0.6 s flight and 0.1 s more. The hold therefore
// ends near 1.1 s: it is still there at 1.05 s and gone at 1.15 s, together with the hit. The shot
// itself goes about 1 s later, before the last look at 2.25 s.
TEST_F(OlderEffects, TheShadowBulletHoldsTheStepUntilItsFlightEnds) {
    Ready();
    auto* target = SpawnEnemy(100, 60);
    auto* shot = Spawn<ShadowBulletEffectScript>("ShadowBullet", target);
    engine::Ref<ShadowBulletEffectScript> alive(shot);
    // Copied, because held() must still work when the shot no longer exists.
    const std::string id = shot->InstanceID;
    auto held = [&] {
        const auto& list = battle().StepSubList;
        return std::find(list.begin(), list.end(), id) != list.end();
    };
    EXPECT_FLOAT_EQ(shot->Run(0.2f), 1.2f);
    EXPECT_TRUE(held());
    Wait(1.05);
    EXPECT_TRUE(held()) << "0.2 s delay, 0.3 s birth, 0.6 s flight";
    Wait(0.1);
    EXPECT_FALSE(held());
    ASSERT_EQ(HitsOn(target), 1);
    EXPECT_EQ(hits[0].element, E::Fire);
    EXPECT_EQ(hits[0].damage, 1);
    Wait(1.1);
    EXPECT_FALSE(alive);
}

// An enemy at 30 stands between the player and the target at 60; the shot spends its single hit
// there and never reaches the enemy it was aimed at.
TEST_F(OlderEffects, TheShadowBulletHitsTheFirstEnemyOnItsWay) {
    Ready();
    auto* target = SpawnEnemy(100, 60);
    auto* onTheWay = SpawnEnemy(100, 30);
    auto* shot = Spawn<ShadowBulletEffectScript>("ShadowBullet", target);
    shot->Run(0);
    Wait(1.2);
    EXPECT_EQ(HitsOn(onTheWay), 1);
    EXPECT_EQ(HitsOn(target), 0) << "it hits once";
}

// A hold that stayed in StepSubList would keep the step from ending, so each way of losing the
// flight has to release it: the target dead, the shot destroyed, the shot switched off. Each
// happens 0.2 s after Run, while the hold is already taken, and none may leave a hit.
TEST_F(OlderEffects, TheShadowBulletLetsTheStepGoOnEveryPath) {
    enum class Path { TargetDies, Destroyed, Hidden };
    for (Path path : {Path::TargetDies, Path::Destroyed, Path::Hidden}) {
        SCOPED_TRACE(static_cast<int>(path));
        Ready();
        auto* target = SpawnEnemy(100, 60);
        auto* shot = Spawn<ShadowBulletEffectScript>("ShadowBullet", target);
        engine::Ref<ShadowBulletEffectScript> alive(shot);
        const std::string id = shot->InstanceID;
        auto held = [&] {
            const auto& list = battle().StepSubList;
            return std::find(list.begin(), list.end(), id) != list.end();
        };
        shot->Run(0);
        Wait(0.2);
        ASSERT_TRUE(held());
        if (path == Path::TargetDies) target->IsDead = true;
        if (path == Path::Destroyed) engine::Destroy(shot->gameObject());
        if (path == Path::Hidden) shot->gameObject()->SetActive(false);
        Wait(1);
        EXPECT_FALSE(held());
        EXPECT_TRUE(hits.empty());
        if (path == Path::TargetDies) {
            Wait(1);
            EXPECT_FALSE(alive) << "1 s after the miss";
        }
        EndBattle();
    }
}

// A fired shot holds the step it was fired in: the firing step ends after the last shot's flight.
TEST_F(OlderEffects, TheFiringStepEndsOnlyAfterTheLastShadowBulletsFlight) {
    auto& bm = Ready();
    auto* target = SpawnEnemy(100, 60);
    hero().Magazine.clear();  // nothing else holds the firing step
    std::vector<engine::Ref<ShadowBulletEffectScript>> shots;
    double firedAt = -1, endedAt = -1;
    bm.StepObserver = [&](Step step) {
        // The check on firedAt lets only the first PlayerRun fire, so a later round cannot add
        // shots or move the measured start.
        if (step == Step::PlayerRun && firedAt < 0) {
            firedAt = engine::Time::time();
            for (float delay : {0.f, 0.4f}) {
                auto* shot = Spawn<ShadowBulletEffectScript>("ShadowBullet", target);
                shot->Run(delay);
                shots.emplace_back(shot);
            }
        }
        if (step == Step::PlayerRunFinish && endedAt < 0) endedAt = engine::Time::time();
    };
    ASSERT_TRUE(bm.StartFight());
    // Five seconds is only a limit against hanging; the step is expected to end after about 1.3 s.
    ASSERT_TRUE(app().RunUntil([&] { return endedAt >= 0; }, 5));
    // The observer refers to local variables, so it is taken off before they go out of scope.
    bm.StepObserver = nullptr;
    // The later shot takes 0.4 + 0.3 + 0.6 = 1.3 s, so the step has to end from 1.28 s to just
    // under 1.4 s. Waiting for the first shot alone would end it near 0.9 s.
    EXPECT_GE(endedAt - firedAt, 0.4 + 0.9 - 0.02) << "the later shot's delay, birth and flight";
    EXPECT_LT(endedAt - firedAt, 0.4 + 0.9 + 0.1) << "and no longer";
}

TEST_F(OlderEffects, ABattleThatEndsWhileShadowBulletsFlyLetsTheirHoldsGo) {
    auto& bm = Ready();
    auto* target = SpawnEnemy(100, 60);
    bm.CurrentStep = Step::EnemyRun;  // a step that waits for its holders
    // Emptied first, so that the count of 2 below can come from these two shots alone.
    bm.StepSubList.clear();
    for (float delay : {0.f, 0.2f}) Spawn<ShadowBulletEffectScript>("ShadowBullet", target)->Run(delay);
    Wait(0.2);
    ASSERT_EQ(bm.StepSubList.size(), 2u);
    engine::Ref<BattleManager> alive(&bm);
    EndBattle();
    // Ending the battle may destroy the manager, in which case there is no list left to check.
    if (alive) {
        EXPECT_TRUE(alive->StepSubList.empty());
    }
}

TEST_F(OlderEffects, AShadowBulletWithoutATargetStartsNothing) {
    Ready();
    auto* shot = Spawn<ShadowBulletEffectScript>("ShadowBullet", nullptr);
    // With no target, just the 0.1 s that follows a flight is answered, and no hold may be taken,
    // as no flight would ever release it.
    EXPECT_FLOAT_EQ(shot->Run(0), 0.1f);
    EXPECT_TRUE(battle().StepSubList.empty() ||
                std::find(battle().StepSubList.begin(), battle().StepSubList.end(), shot->InstanceID) ==
                    battle().StepSubList.end());
}
}  // namespace
