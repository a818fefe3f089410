// The effects of event buffs, each spawned on a target as its buff spawns it and run alone.
#include <gtest/gtest.h>

#include <string>

#include "Effect/EventEffects.h"
#include "Model/Buff/BuffBase.h"
#include "support/BattleFixture.h"

namespace {

class EventEffectsTest : public ShippedBattleTest {
protected:
    void SetUp() override {
        ShippedBattleTest::SetUp();
        // The shipped character, whose body the areas reach.
        StartBattle({.playerHp = 100, .bullets = NoPool(), .shippedPlayer = true});
        ASSERT_TRUE(RunToOperate());
    }
    template <class T>
    T* Spawn(const std::string& key, ILife* target) {
        auto* fx = engine::Instantiate(LoadTemplate<T>("Effect/Event/" + key));
        fx->Init(&battle(), nullptr, target);
        return fx;
    }
    // An enemy standing x units right of the struck one.
    TestEnemy* Beside(EnemyBase* struck, float x, int hp) {
        TestEnemy* e = SpawnEnemy(hp, 40);
        e->transform()->setPosition(struck->transform()->position() + engine::Vector3{x, 0, 0});
        return e;
    }
    int StackOf(ILife* life, const std::string& key) {
        for (const auto& b : life->Buffs)
            if (b && !b->WaitDestory && b->buffKey == key) return b->Stack;
        return 0;
    }
};

// Two picks of 2 stacks each: a life with one debuff of 5 keeps 1; a life without debuffs and a
// life out of reach keep theirs.
TEST_F(EventEffectsTest, TheCycloneStripsStacksOfDebuffsRoundItsTarget) {
    TestEnemy* struck = SpawnEnemy(100, 40);
    TestEnemy* clean = Beside(struck, 0.5f, 100);
    TestEnemy* far = Beside(struck, 6, 100);
    battle().AddBuff(struck, LoadTemplate<BuffBase>("Buff/Weak"), 5);
    battle().AddBuff(clean, LoadTemplate<BuffBase>("Buff/Hard"), 3);
    battle().AddBuff(far, LoadTemplate<BuffBase>("Buff/Weak"), 5);
    auto* cyclone = Spawn<CleanCycloneEventEffectScript>("CleanCycloneEvent", struck);
    cyclone->removeStack = 2;
    EXPECT_FLOAT_EQ(cyclone->Run(0), 1.2f);
    app().RunFrames(40);  // under the second it waits
    EXPECT_EQ(StackOf(struck, "Weak"), 5);
    app().RunFrames(60);
    EXPECT_EQ(StackOf(struck, "Weak"), 1);
    EXPECT_EQ(StackOf(clean, "Hard"), 3);
    EXPECT_EQ(StackOf(far, "Weak"), 5);
}

// The bloom heals the struck enemy, an enemy beside it and the player when within reach, at once.
TEST_F(EventEffectsTest, TheBloomHealsEveryLifeRoundTheStruckEnemy) {
    struct Case {
        float playerDistance;
        int playerHealed;
    } cases[] = {{1.5f, 6}, {5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playerDistance);
        TestEnemy* struck = SpawnEnemy(100, 40);
        struck->transform()->setPosition(hero().transform()->position() + engine::Vector3{c.playerDistance, 0, 0});
        TestEnemy* beside = Beside(struck, 0.8f, 100);
        TestEnemy* far = Beside(struck, 8, 100);
        for (ILife* life : {static_cast<ILife*>(struck), static_cast<ILife*>(beside), static_cast<ILife*>(far), static_cast<ILife*>(&hero())})
            life->HP = 50;
        auto* bloom = Spawn<DegrowthEventEffectScript>("DegrowthEvent", struck);
        bloom->heal = 6;
        EXPECT_FLOAT_EQ(bloom->Run(0), 1.2f);
        app().RunFrames(15);
        EXPECT_EQ(struck->HP, 56);
        EXPECT_EQ(beside->HP, 56);
        EXPECT_EQ(far->HP, 50);
        EXPECT_EQ(hero().HP, 50 + c.playerHealed);
        for (EnemyBase* e : {static_cast<EnemyBase*>(struck), static_cast<EnemyBase*>(beside), static_cast<EnemyBase*>(far)}) {
            e->IsDead = true;
            e->transform()->setPosition({100, 100, 0});
        }
        app().RunFrames(1);
    }
}

}  // namespace
