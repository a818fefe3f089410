/*
 * Checks the path of a hit through HitLife: the events raised on the way, the damage and buffs,
 * the totals, and the result handed to the finish callback. Before the damage, handlers get the
 * attack and modify records by reference, so a stage can change or replace what later stages use.
 * BulletHitEnemy wraps the same path in the bullet's own events and ends with the bullet's report.
 * Order is checked through a shared log of strings, to which both the handlers here and the test
 * lives, buffs and bullets write.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Model/Item/RemainsBase.h"
#include "support/content/TestItems.h"
#include "Model/Life/PetBase.h"
#include "support/BattleFixture.h"

namespace {
class DamagePipelineTest : public BattleTest {
protected:
    // One log shared with the test classes, which write entries such as BeforeHit, DirectDamage
    // and TryFinishAction themselves. It is not tied to a single battle, so tests that start a
    // battle for each case and read the log clear it first.
    std::vector<std::string>& trace = BattleTrace();

    // Subscribes one tracing handler to every stage of a hit.
    void TraceStages(BattleManager& bm, ILife& target) {
        bm.OnBeforeAttack.AddDetached([this](ILife*, AttackModifyModelPtr&, AttackModelPtr&) { trace.push_back("OnBeforeAttack"); });
        bm.OnAllSourceTempBuffActive.AddDetached(
            [this](ILife*, AttackModifyModelPtr&, AttackModelPtr&) { trace.push_back("OnAllSourceTempBuffActive"); });
        target.OnLocalBeforeDamage.AddDetached([this](AttackModelPtr&, AttackModifyModelPtr&) { trace.push_back("OnLocalBeforeDamage"); });
        bm.OnHighBeforeAttack.AddDetached([this](ILife*, AttackModifyModelPtr&, AttackModelPtr&) { trace.push_back("OnHighBeforeAttack"); });
        bm.OnAddBuff.AddDetached([this](ILife*&, BuffBase*& b, int& s) { trace.push_back("OnAddBuff:" + b->buffKey + ":" + std::to_string(s)); });
        bm.OnAfterAttack.AddDetached([this](ILife*, AttackModelPtr, AttackResultModelPtr) { trace.push_back("OnAfterAttack"); });
    }
    // The returned callback holds its own copy of the name, but only the address in out, so that
    // variable must still exist when the hit finishes.
    FinishAttack Finish(std::string name, AttackResultModelPtr* out = nullptr) {
        return [this, name, out](AttackResultModelPtr r) {
            trace.push_back("Finish:" + name);
            if (out) *out = r;
        };
    }
};

TEST_F(DamagePipelineTest, HitLifeRunsItsStagesInTheFixedOrder) {
    auto& bm = StartBattle();
    auto* enemy = SpawnEnemy(100);
    enemy->gameObject()->name = "E";
    TraceStages(bm, *enemy);
    auto attack = std::make_shared<AttackModel>();
    attack->Damage = 12;
    attack->AttackType = ElementTypeEnum::Fire;
    // Buffs land after the direct damage, in list order. Each raises OnAddBuff with a stack of 1
    // before it takes effect, and OnAfterAttack comes when both are done.
    attack->Buffs->emplace_back(LoadTemplate<BuffBase>("Buff/TestBuffA"));
    attack->Buffs->emplace_back(LoadTemplate<BuffBase>("Buff/TestBuffB"));
    AttackResultModelPtr result;
    bm.HitLife(enemy, attack, Finish("E", &result));

    EXPECT_EQ(trace, (std::vector<std::string>{
                         "OnBeforeAttack", "OnAllSourceTempBuffActive", "BeforeHit:E", "OnLocalBeforeDamage",
                         "OnHighBeforeAttack", "DirectDamage:E:12", "OnAddBuff:TestBuffA:1", "Buff:TestBuffA",
                         "OnAddBuff:TestBuffB:1", "Buff:TestBuffB", "OnAfterAttack", "Finish:E"}));
    // The same 12 has to arrive everywhere damage is counted: in the result, the enemy's HP (100
    // to 88), the battle's total, the round's largest hit and the ranking row for Fire.
    EXPECT_EQ(result->TotalDamage, 12);
    EXPECT_EQ(enemy->HP, 88);
    EXPECT_EQ(enemy->Buffs.size(), 2u);
    EXPECT_EQ(bm.battleWaveManager->TotalDmg, 12);
    EXPECT_EQ(bm.SingleMaxDmgInRound(), 12);
    EXPECT_EQ(bm.RoundRank()->ElementRows.at(ElementTypeEnum::Fire), 12);
}

TEST_F(DamagePipelineTest, LaterStagesSeeTheRecordsAsTheLastHandlerLeftThem) {
    struct Case {
        const char* name;
        // Runs after the enemy is spawned and before the hit, so a case can subscribe to the
        // battle or to the enemy.
        std::function<void(BattleManager&, TestEnemy&)> setup;
        int damageDealt;
        float finishDelay;
    };
    const std::vector<Case> cases = {
        {"before-attack replaces the attack",
         [](BattleManager& bm, TestEnemy&) {
             bm.OnBeforeAttack.AddDetached([](ILife*, AttackModifyModelPtr&, AttackModelPtr& a) {
                 // The pointer itself comes by reference, so assigning a new record replaces the
                 // attack for the later stages: 7 is dealt and the original 10 plays no part.
                 a = std::make_shared<AttackModel>();
                 a->Damage = 7;
             });
         },
         7, 0.5f},
        {"the life's own buff doubles it",
         [](BattleManager&, TestEnemy& e) {
             e.OnLocalBeforeDamage.AddDetached([](AttackModelPtr& a, AttackModifyModelPtr&) { a->Damage *= 2; });
         },
         20, 0.5f},
        {"the last change before the damage",
         [](BattleManager& bm, TestEnemy& e) {
             // The number shows the order: doubling first gives 10 * 2 - 15 = 5, while the other
             // way round would give (10 - 15) * 2 = -10.
             e.OnLocalBeforeDamage.AddDetached([](AttackModelPtr& a, AttackModifyModelPtr&) { a->Damage *= 2; });
             bm.OnHighBeforeAttack.AddDetached([](ILife*, AttackModifyModelPtr&, AttackModelPtr& a) { a->Damage -= 15; });
         },
         5, 0.5f},
        {"a longer modify delay wins",
         [](BattleManager& bm, TestEnemy&) {
             bm.OnBeforeAttack.AddDetached([](ILife*, AttackModifyModelPtr& m, AttackModelPtr&) { m->ModifyDelay = 1.5f; });
         },
         10, 1.5f},
        {"a replaced modify record counts",
         [](BattleManager& bm, TestEnemy&) {
             bm.OnAllSourceTempBuffActive.AddDetached([](ILife*, AttackModifyModelPtr& m, AttackModelPtr&) {
                 m = std::make_shared<AttackModifyModel>();
                 // The enemy's own delay is 0.5, so 0.8 from the new record wins. Had the pipeline
                 // held on to the first record, the result would stay at 0.5.
                 m->ModifyDelay = 0.8f;
             });
         },
         10, 0.8f},
        {"a shorter modify delay loses",
         [](BattleManager& bm, TestEnemy&) {
             // The longer of the two delays counts, so 0.2 cannot shorten the enemy's 0.5.
             bm.OnHighBeforeAttack.AddDetached([](ILife*, AttackModifyModelPtr& m, AttackModelPtr&) { m->ModifyDelay = 0.2f; });
         },
         10, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& bm = StartBattle();
        auto* enemy = SpawnEnemy(100);
        enemy->NextEffectDelay = 0.5f;
        c.setup(bm, *enemy);
        AttackModelPtr afterSaw;
        // Keeps the record that reaches the last event, to show that it is the final one, with the
        // changed damage, and not the caller's first one.
        bm.OnAfterAttack.AddDetached([&](ILife*, AttackModelPtr a, AttackResultModelPtr) { afterSaw = a; });
        auto attack = std::make_shared<AttackModel>();
        attack->Damage = 10;
        AttackResultModelPtr result;
        bm.HitLife(enemy, attack, [&](AttackResultModelPtr r) { result = r; });
        // No frame has run since the call, so HitLife must deliver its result before it returns.
        ASSERT_TRUE(result);
        EXPECT_EQ(100 - enemy->HP, c.damageDealt);
        EXPECT_EQ(afterSaw->Damage, c.damageDealt);
        EXPECT_FLOAT_EQ(result->EffectFinishDelay, c.finishDelay);
        EndBattle();
    }
}

TEST_F(DamagePipelineTest, NoTargetGivesAnEmptyResultAndRaisesNothing) {
    auto& bm = StartBattle();
    int raised = 0;
    bm.OnBeforeAttack.AddDetached([&](ILife*, AttackModifyModelPtr&, AttackModelPtr&) { ++raised; });
    bm.OnAfterAttack.AddDetached([&](ILife*, AttackModelPtr, AttackResultModelPtr) { ++raised; });
    auto modify = std::make_shared<AttackModifyModel>();
    // A delay of 2 is asked for, yet the result must report 0: without a target the modify record
    // has no say.
    modify->ModifyDelay = 2;
    auto attack = std::make_shared<AttackModel>();
    attack->Damage = 50;
    AttackResultModelPtr result;
    bm.HitLife(nullptr, attack, [&](AttackResultModelPtr r) { result = r; }, modify);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->TotalDamage, 0);
    EXPECT_FLOAT_EQ(result->EffectFinishDelay, 0);
    EXPECT_EQ(result->AttackType, ElementTypeEnum::Physical);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(bm.battleWaveManager->TotalDmg, 0);
}

TEST_F(DamagePipelineTest, TagKeyComesFromTheBulletElseThePetElseStaysAsSet) {
    struct Case {
        const char* name;
        bool withBullet;
        TagKeyEnum bulletTag;
        bool withPet;
        TagKeyEnum petTag;
        TagKeyEnum expected;
    };
    // The caller's own tag is TagDelay in each row, so where TagDelay is expected, neither source
    // had a tag to put over it.
    const Case cases[] = {
        {"bullet wins", true, TagKeyEnum::TagRepeat, true, TagKeyEnum::TagRandom, TagKeyEnum::TagRepeat},
        {"untagged bullet leaves it to the pet", true, TagKeyEnum::TagNone, true, TagKeyEnum::TagRandom,
         TagKeyEnum::TagRandom},
        {"pet alone", false, TagKeyEnum::TagNone, true, TagKeyEnum::TagRandom, TagKeyEnum::TagRandom},
        {"untagged sources keep the caller's", true, TagKeyEnum::TagNone, true, TagKeyEnum::TagNone,
         TagKeyEnum::TagDelay},
        {"no sources", false, TagKeyEnum::TagNone, false, TagKeyEnum::TagNone, TagKeyEnum::TagDelay},
    };
    auto& bm = StartBattle();
    auto* enemy = SpawnEnemy(1000);
    auto* bullet = engine::Instantiate(LoadTemplate<TestBullet>("Item/TestBullet"));
    auto* pet = engine::CreateGameObject("Pet")->AddComponent<TestPet>();
    TagKeyEnum seen = TagKeyEnum::TagNone;
    // Read in OnBeforeAttack, so the tag must be settled before the handlers of that event run.
    bm.OnBeforeAttack.AddDetached([&](ILife*, AttackModifyModelPtr&, AttackModelPtr& a) { seen = a->TagKey; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bullet->itemTag = c.bulletTag;
        pet->lifeTagKey = c.petTag;
        auto attack = std::make_shared<AttackModel>();
        attack->TagKey = TagKeyEnum::TagDelay;
        if (c.withBullet) attack->BulletSource = bullet;
        if (c.withPet) attack->PetSource = pet;
        bm.HitLife(enemy, attack, nullptr);
        EXPECT_EQ(seen, c.expected);
    }
}

TEST_F(DamagePipelineTest, NestedHitFromOnAfterAttackCompletesBeforeTheOuterOneGoesOn) {
    auto& bm = StartBattle();
    auto* outer = SpawnEnemy(100);
    outer->gameObject()->name = "Outer";
    auto* inner = SpawnEnemy(100);
    inner->gameObject()->name = "Inner";
    // Lets only the first hit strike again; without it each nested hit would start another.
    bool echoed = false;
    bm.OnAfterAttack.AddDetached([&](ILife* target, AttackModelPtr, AttackResultModelPtr) {
        trace.push_back("OnAfterAttack:" + target->gameObject()->name);
        if (echoed) return;
        echoed = true;
        auto second = std::make_shared<AttackModel>();
        second->Damage = 3;
        bm.HitLife(inner, second, Finish("Inner"));
        trace.push_back("back in outer handler");
    });
    bm.OnAfterAttack.AddDetached([&](ILife* target, AttackModelPtr, AttackResultModelPtr) {
        trace.push_back("second handler:" + target->gameObject()->name);
    });
    auto attack = std::make_shared<AttackModel>();
    attack->Damage = 10;
    bm.HitLife(outer, attack, Finish("Outer"));
    // The inner hit runs all its stages, with the second handler and its finish callback, before
    // HitLife returns into the outer handler. Only then does the outer event move on to its second
    // handler. Both hits count in the total: 10 + 3 = 13.
    EXPECT_EQ(trace, (std::vector<std::string>{
                         "BeforeHit:Outer", "DirectDamage:Outer:10", "OnAfterAttack:Outer", "BeforeHit:Inner",
                         "DirectDamage:Inner:3", "OnAfterAttack:Inner", "second handler:Inner", "Finish:Inner",
                         "back in outer handler", "second handler:Outer", "Finish:Outer"}));
    EXPECT_EQ(bm.battleWaveManager->TotalDmg, 13);
}

TEST_F(DamagePipelineTest, AHandlerThatHitsAgainForEverIsStoppedAtADepthNoRealChainReaches) {
    auto& bm = StartBattle();
    // Enough HP that hits of one point cannot kill the enemy and end the chain early.
    auto* enemy = SpawnEnemy(1000000);
    int hits = 0, finished = 0;
    bm.OnAfterAttack.AddDetached([&](ILife* target, AttackModelPtr, AttackResultModelPtr) {
        ++hits;
        auto again = std::make_shared<AttackModel>();
        again->Damage = 1;
        bm.HitLife(target, again, [&](AttackResultModelPtr) { ++finished; });
    });
    auto attack = std::make_shared<AttackModel>();
    attack->Damage = 1;
    bm.HitLife(enemy, attack, [&](AttackResultModelPtr) { ++finished; });
    // The first hit and 63 nested ones land, and each raises the event once. The 64th event asks
    // for a 65th hit, which is refused without damage but still calls back, hence 64 handler runs
    // and 65 finishes.
    EXPECT_EQ(hits, 64);
    EXPECT_EQ(finished, 65) << "every caller still gets its result, so no step waits for ever";
    EXPECT_EQ(enemy->HP, 1000000 - 64);
    // Only the refused call reports an error; the 64 levels that unwind after it add none.
    auto errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("nested deeper than 64"), std::string::npos);

    // The handler has to go first, or the plain hit would start the whole chain again.
    bm.OnAfterAttack.Clear();
    bm.HitLife(enemy, attack, nullptr);  // the depth unwound: a plain hit lands again
    EXPECT_EQ(enemy->HP, 1000000 - 65);
}

TEST_F(DamagePipelineTest, EnemyHittingThePlayerCountsInTheRunTotalButNotInTheRanking) {
    auto& bm = StartBattle();
    auto* enemy = SpawnEnemy(100);
    AttackModelPtr seen;
    bm.OnBeforeAttack.AddDetached([&](ILife*, AttackModifyModelPtr&, AttackModelPtr& a) { seen = a; });
    // The cast selects the overload that takes an enemy as the source. That overload builds the
    // attack record itself, and the handler above catches it so the filled-in fields can be
    // checked.
    bm.HitLife(static_cast<EnemyBase*>(enemy), &player(), 9, ElementTypeEnum::Dark);
    EXPECT_EQ(player().HP, 91);
    EXPECT_EQ(bm.battleWaveManager->TotalDmg, 9);
    EXPECT_EQ(bm.RoundRank()->RoundSum, 0);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->LifeSource.get(), static_cast<ILife*>(enemy));
    EXPECT_EQ(seen->AttackSource.get(), enemy->gameObject());
    EXPECT_TRUE(seen->PlayDefaultWound);
    EXPECT_EQ(seen->AttackType, ElementTypeEnum::Dark);
}

TEST_F(DamagePipelineTest, BulletHitWrapsHitLifeWithTheBulletsEventsAndWaitsTheLongerTime) {
    struct Case {
        float hitAction, modifyDelay, lifeDelay, expectedWait;
    };
    // The expected wait is the longest of the three times: max(2, 1.5, 0.5) = 2 from the bullet,
    // then 1.5 from the handler, then 0.7 from the enemy.
    const Case cases[] = {{2.f, 1.5f, 0.5f, 2.f}, {0.5f, 1.5f, 0.5f, 1.5f}, {0.f, 0.f, 0.7f, 0.7f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hitAction);
        trace.clear();
        auto& bm = StartBattle();
        auto* enemy = SpawnEnemy(100);
        enemy->gameObject()->name = "E";
        enemy->NextEffectDelay = c.lifeDelay;
        auto* bullet = engine::Instantiate(LoadTemplate<TestBullet>("Item/TestBullet"));
        bullet->HitActionTime = c.hitAction;
        bm.OnBulletEnchantBeforeHit.AddDetached([this](BulletBase*, ILife*, EnchantList&) { trace.push_back("OnBulletEnchantBeforeHit"); });
        bm.OnBulletBeforeHit.AddDetached([this](BulletBase*, ILife*) { trace.push_back("OnBulletBeforeHit"); });
        bm.OnBeforeBulletAttack.AddDetached([this, c](BulletBase*, ILife*, AttackModifyModelPtr& m, AttackModelPtr& a) {
            // By this event the attack already carries the bullet's damage of 10, and the delay
            // set on the next line must still reach the wait passed to the bullet.
            trace.push_back("OnBeforeBulletAttack:" + std::to_string(a->Damage));
            m->ModifyDelay = c.modifyDelay;
        });
        bm.OnBulletTempBuffActive.AddDetached([this](BulletBase*, ILife*, AttackModifyModelPtr&, AttackModelPtr&) {
            trace.push_back("OnBulletTempBuffActive");
        });
        bm.OnBulletAfterHit.AddDetached([this](BulletBase*, ILife*) { trace.push_back("OnBulletAfterHit"); });
        bm.BulletHitEnemy(enemy, bullet);
        // The bullet's five events come before the enemy's stages, and the bullet makes its report
        // before OnBulletAfterHit is raised.
        EXPECT_EQ(trace, (std::vector<std::string>{"OnBulletEnchantBeforeHit", "OnBulletBeforeHit", "OnHitEnemy",
                                                   "OnBeforeBulletAttack:10", "OnBulletTempBuffActive", "BeforeHit:E",
                                                   "DirectDamage:E:10", "TryFinishAction", "OnBulletAfterHit"}));
        EXPECT_FLOAT_EQ(bullet->FinishedAfter, c.expectedWait);
        EndBattle();
    }
}

TEST_F(DamagePipelineTest, BulletDestroyedDuringItsOwnHitStillGetsItsFinishCall) {
    // Whoever destroys the bullet mid-hit, the firing step waits on its report.
    struct Case {
        const char* name;
        std::function<void(BattleManager&, TestEnemy&, TestBullet*)> destroyer;
    };
    // The two cases destroy the bullet at different depths: the first among the bullet's own
    // events, before the enemy's stages begin, the second inside those stages, just before the
    // damage.
    const std::vector<Case> cases = {
        {"a before-attack handler",
         [](BattleManager& bm, TestEnemy&, TestBullet*) {
             bm.OnBeforeBulletAttack.AddDetached([](BulletBase* b, ILife*, AttackModifyModelPtr&, AttackModelPtr&) {
                 engine::DestroyImmediate(b->gameObject());
             });
         }},
        {"the target's own buff",
         [](BattleManager&, TestEnemy& e, TestBullet* bullet) {
             e.OnLocalBeforeDamage.AddDetached(
                 [bullet](AttackModelPtr&, AttackModifyModelPtr&) { engine::DestroyImmediate(bullet->gameObject()); });
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        trace.clear();
        auto& bm = StartBattle();
        auto* enemy = SpawnEnemy(100);
        auto* bullet = engine::Instantiate(LoadTemplate<TestBullet>("Item/TestBullet"));
        // The Ref turns false once the bullet is destroyed, where the raw pointer would dangle.
        // The log does not belong to the bullet and can still be read afterwards.
        engine::Ref<TestBullet> ref(bullet);
        c.destroyer(bm, *enemy, bullet);
        bm.BulletHitEnemy(enemy, bullet);
        EXPECT_FALSE(ref);
        // Exactly one report is right: with none the firing step would wait on, and a second would
        // report the same hit twice.
        EXPECT_EQ(std::count(trace.begin(), trace.end(), "TryFinishAction"), 1);
        EndBattle();
    }
}

TEST_F(DamagePipelineTest, RelicHitLetsTheBulletsEnchantsActBeforeTheEvents) {
    // The bullet's enchants replace the attack; the pipeline's handlers see the replacement.
    class EnchantedBullet : public BulletBase {
    public:
        void EnchantOnHit(AttackModelPtr& attack, ILife*, std::vector<EnchantBase*>*, bool) override {
            // Changes a copy and puts it in place of the pointer passed in, so what the later
            // stages see proves that the replacement is used.
            auto stronger = attack->Copy();
            stronger->Damage += 5;
            attack = stronger;
        }
    };
    auto& bm = StartBattle();
    auto* enemy = SpawnEnemy(100);
    auto* relic = engine::CreateGameObject("Relic")->AddComponent<TestNumberRelic>();
    auto* bullet = engine::CreateGameObject("Bullet")->AddComponent<EnchantedBullet>();
    AttackModelPtr seen;
    bm.OnBeforeAttack.AddDetached([&](ILife*, AttackModifyModelPtr&, AttackModelPtr& a) { seen = a; });
    bm.HitLife(relic, enemy, 10, ElementTypeEnum::Ice, false, nullptr, bullet);
    ASSERT_TRUE(seen);
    // 10 from the relic plus 5 from the enchant is already 15 at OnBeforeAttack, so the enchant
    // acted before that event. HP then falls from 100 to 85.
    EXPECT_EQ(seen->Damage, 15);
    EXPECT_EQ(seen->RemainsSource.get(), relic);
    EXPECT_EQ(seen->BulletSource.get(), static_cast<BulletBase*>(bullet));
    EXPECT_FALSE(seen->PlayDefaultWound);
    EXPECT_EQ(enemy->HP, 85);
}

TEST_F(DamagePipelineTest, AddBuffFollowsTheHandlersRedirect) {
    auto& bm = StartBattle();
    auto* first = SpawnEnemy(100);
    auto* second = SpawnEnemy(100);
    auto* buffA = LoadTemplate<BuffBase>("Buff/TestBuffA");
    auto* buffB = LoadTemplate<BuffBase>("Buff/TestBuffB");
    int raised = 0;
    // Serves the call with no target: AddBuff must return null there and not raise the event at
    // all.
    bm.OnAddBuff.AddDetached([&](ILife*&, BuffBase*&, int&) { ++raised; });
    EXPECT_EQ(bm.AddBuff(nullptr, buffA, 1), nullptr);
    EXPECT_EQ(raised, 0);

    // Target, prefab and stack all come by reference, and this handler changes the three, so
    // nothing of the request for the first enemy, TestBuffA and a stack of 1 may remain.
    bm.OnAddBuff.AddDetached([&](ILife*& target, BuffBase*& prefab, int& stack) {
        target = second;
        prefab = buffB;
        stack = 3;
    });
    BuffBase* landed = bm.AddBuff(first, buffA, 1);
    ASSERT_NE(landed, nullptr);
    EXPECT_EQ(landed->buffKey, "TestBuffB");
    EXPECT_EQ(landed->Stack, 3);
    EXPECT_TRUE(first->Buffs.empty());
    ASSERT_EQ(second->Buffs.size(), 1u);
    // AddBuff returns the very instance that stands in the second enemy's list, so a caller can go
    // on working with the buff that landed after a redirect.
    EXPECT_EQ(second->Buffs[0].get(), landed);
    EXPECT_FALSE(landed->BuffInstanceKey.empty());
}
}  // namespace
