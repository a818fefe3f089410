/*
 * Tests the two ways an effect finds its targets, by a collider that calls back for lives touching
 * it and by a lookup over grid cells, and then how long effects hold the battle step and live. A
 * collider area opens after the frame in which Init ran and closes when its time is up, so frames
 * must run between placing a life and reading the reports.
 */
#include <gtest/gtest.h>

#include "Model/Effect/CommonCollEffectScript.h"
#include "engine/physics/Collider2D.h"
#include "engine/time/Time.h"
#include "support/BattleFixture.h"
#include "support/content/TestEnemies.h"

namespace {
using Range = RangeEnum;

class HitAreaTest : public BattleTest {
protected:
    TestWalker* WalkerAt(float x) {
        auto* e = PlaceEnemy<TestWalker>("Life/Enemy/TestWalker", 40);
        // Walkers share cell 40 at placement and are then moved by x, as the collider areas go by
        // position and not by cell.
        e->transform()->setPosition({x, 0, 0});
        return e;
    }
    CommonCollEffectScript* Area(std::function<void(ILife*)> action, float x, Range range = Range::Small) {
        auto* area = CommonCollEffectScript::Create();
        area->Init(std::move(action), {x, 0, 0}, range, 0.2f);
        return area;
    }
};

TEST_F(HitAreaTest, TheRadiusComesFromTheRangeClassAndAnUnknownOneIsMiddle) {
    StartBattle();
    auto* area = CommonCollEffectScript::Create();
    const std::vector<std::pair<Range, float>> cases = {
        {Range::Small, 0.4f}, {Range::Middle, 1.2f}, {Range::Big, 2.2f}, {Range::Super, 3.2f}, {static_cast<Range>(7), 1.2f}};
    for (const auto& [range, radius] : cases) {
        // The same area is set up again for each case, so Init has to replace the radius and not
        // keep the first; 7 names no range class.
        area->Init(nullptr, {0, 0, 0}, range, 0.2f);
        EXPECT_FLOAT_EQ(area->coll->radius, radius);
    }
}

TEST_F(HitAreaTest, ALifeIsReportedOnceWhenItStandsInsideOrEntersWhileTheAreaIsLive) {
    StartBattle();
    TestWalker* inside = WalkerAt(5);
    TestWalker* entering = WalkerAt(9);
    TestWalker* late = WalkerAt(12);
    std::vector<ILife*> reported;
    auto* area = Area([&](ILife* life) { reported.push_back(life); }, 5);
    EXPECT_FALSE(area->coll->enabled());  // closed until the frame ends
    app().RunFrames(3);
    EXPECT_EQ(reported, std::vector<ILife*>{inside});
    // 5.2 lies within the small radius of 0.4 around 5. The first walker is still inside during
    // these frames and must not be reported again.
    entering->transform()->setPosition({5.2f, 0, 0});
    app().RunFrames(3);
    EXPECT_EQ(reported, (std::vector<ILife*>{inside, entering}));
    app().RunFrames(15);
    EXPECT_FALSE(area->coll->enabled());
    late->transform()->setPosition({5, 0, 0});
    app().RunFrames(5);
    EXPECT_EQ(reported.size(), 2u);
}

TEST_F(HitAreaTest, TwoAreasReportTheSameLifeOnceEachAndAnInertOneStillGoes) {
    StartBattle();
    TestWalker* e = WalkerAt(3);
    int calls = 0;
    Area([&](ILife* life) { calls += life == e; }, 3);
    Area([&](ILife* life) { calls += life == e; }, 3);
    // The handle turns false once the object is destroyed, which a raw pointer could not tell.
    engine::Ref<CommonCollEffectScript> inert = Area(nullptr, 3);
    app().RunFrames(30);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(inert);
    app().RunFrames(200);
    EXPECT_FALSE(inert);
}

class EffectBaseTest : public HitAreaTest {};

TEST_F(EffectBaseTest, TheGridFormReturnsLivingEnemiesWithinTheRangesCells) {
    auto& bm = StartBattle();
    auto* effect = engine::Instantiate(LoadTemplate<TestBlastEffect>("Effect/TestBlast"));
    // The cast picks the Init overload; a bare nullptr would fit several kinds of source.
    effect->Init(&bm, static_cast<BulletBase*>(nullptr), nullptr);
    auto* at7 = PlaceEnemy("Life/Enemy/TestWalker", 7);
    auto* at13 = PlaceEnemy("Life/Enemy/TestWalker", 13);
    PlaceEnemy("Life/Enemy/TestWalker", 14);
    auto* deadAt10 = PlaceEnemy("Life/Enemy/TestWalker", 10);
    deadAt10->IsDead = true;
    // Small reaches three cells either way, 7 to 13, and the dead one on 10 is left out. An
    // unknown class counts as small here, where the collider form takes it for middle.
    EXPECT_EQ(effect->RegisterColl(10, Range::Small), (std::vector<EnemyBase*>{at7, at13}));
    EXPECT_EQ(effect->RegisterColl(10, static_cast<Range>(7)), (std::vector<EnemyBase*>{at7, at13}));
    EXPECT_EQ(effect->RegisterColl(10, Range::Middle).size(), 3u);
}

TEST_F(EffectBaseTest, EffectsOfOneMomentHoldTheStepUnderTheirOwnNames) {
    auto& bm = StartBattle();
    ASSERT_TRUE(RunToOperate());  // the opening reload's wait is over
    auto* prefab = LoadTemplate<TestBlastEffect>("Effect/TestBlast");
    auto* a = engine::Instantiate(prefab);
    auto* b = engine::Instantiate(prefab);
    auto* target = PlaceEnemy("Life/Enemy/TestWalker", 20, 50);
    a->Init(static_cast<RemainsBase*>(nullptr), &bm, target);
    b->Init(static_cast<PetBase*>(nullptr), &bm, target);
    EXPECT_NE(a->InstanceID, b->InstanceID);
    EXPECT_EQ(a->Target.get(), target);
    const size_t held = bm.StepSubList.size();
    // Two new entries show that the names differ; under one shared name the first to finish could
    // release the step for both.
    a->Run(0);
    b->Run(0);
    EXPECT_EQ(bm.StepSubList.size(), held + 2);
    app().RunFrames(30);
    EXPECT_EQ(bm.StepSubList.size(), held);
    EXPECT_EQ(target->HP, 40);  // each blast hit once
}

TEST_F(EffectBaseTest, AnEnemyEffectGoesTwoAndAHalfSecondsAfterInitEvenIfNeverRun) {
    auto& bm = StartBattle();
    auto* source = PlaceEnemy("Life/Enemy/TestWalker", 20);
    engine::Ref<TestEnemyEffect> effect = engine::Instantiate(LoadTemplate<TestEnemyEffect>("Effect/TestEnemyEffect"));
    const float start = engine::Time::time();
    effect->Init(&bm, source, &player());
    EXPECT_EQ(effect->Source.get(), source);
    ASSERT_TRUE(app().RunUntil([&] { return !effect; }, 5));
    EXPECT_NEAR(engine::Time::time() - start, 2.5f, 0.05f);
}
}  // namespace
