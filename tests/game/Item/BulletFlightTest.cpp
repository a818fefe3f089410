/*
 * Fires bullets at spawned enemies and measures when the owner is told that a bullet is finished,
 * what the hit did and what its enchants added. Most timing goes through one helper that fires,
 * runs the game until the callback comes and then runs on a little to catch a second one. Other
 * tests call the hit, attack and unload steps directly, without a flight. The rule behind the
 * firing tests is that a fired bullet reports exactly once, however it ends.
 */
#include <gtest/gtest.h>

#include "Model/Enchant/EnchantBase.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "support/BattleFixture.h"
#include "support/content/TestWeapons.h"

namespace {
class BulletFlightTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        StartBattle();
        ASSERT_TRUE(RunToOperate());
    }
    // Answers the magazine instance; the pool template it was made from is reached through its
    // Template.
    BulletBase* Instance(const std::string& key) { return LoadMagazine({key})[0]; }
    // Fires from the player's spot and answers the game seconds until the report (-1: none in time).
    double FireAndTime(BulletBase* b, double maxSeconds = 6) {
        const double start = engine::Time::timeAsDouble();
        // Reset on each call because a test may fire more than once, and the wait below would
        // otherwise end at once on the old count.
        reports = 0;
        double at = -1;
        b->FireBullet({0, 0, 0}, {2.3f, 0}, [&, start](BulletBase*) {
            ++reports;
            at = engine::Time::timeAsDouble() - start;
        });
        // The limit has to exceed the flight plus the longest delay tested, 4 s; when it runs out,
        // the answer stays -1.
        app().RunUntil([&] { return reports > 0; }, maxSeconds);
        app().RunUntil([] { return false; }, 1.5);  // a late second report would land here
        return at;
    }
    // Works on a copy of the shared enchant template, so the changed fields do not leak into other
    // tests. The key decides the kind: two different keys give two enchants on the bullet, where
    // equal keys would stack into one. The enchant goes onto the bullet's template.
    EnchantBase* AddEnchant(BulletBase* b, const std::string& key, float effectTime, bool ignoreTrigger = false) {
        auto* e = engine::Instantiate(LoadTemplate<TestEnchant>("Enchant/TestEnchant"));
        e->enchantKey = key;
        e->EffectTime = effectTime;
        e->ignoreOnEnchantTrigger = ignoreTrigger;
        return b->AddTemplateEnchant(e, 1);
    }
    int reports = 0;
};

constexpr double kFrames = 0.06;  // a few frames of game time

// One table row a run: the killing hit's report waits for the longer of the hit effect (0.3 s) and
// the target's own delay, also past the 3 s after which the bullet's object goes.
class KillingHitTest : public BulletFlightTest, public ::testing::WithParamInterface<std::pair<float, double>> {};

TEST_P(KillingHitTest, ReportsAfterTheLongerOfTheEffectAndTheTargetsDelay) {
    const auto [targetDelay, reportAfterHit] = GetParam();
    BulletBase* b = Instance("TestHitBullet");  // 1 hit point
    auto* enemy = SpawnEnemy(50, 20);
    enemy->NextEffectDelay = targetDelay;
    // The report is timed from the shot, so the travel to the enemy's grid cell is added to the
    // expected wait.
    const double flight = (battle().GetGrid(20).GridCenterPos.x - 0.15) / 23.0;
    BattleTrace().clear();
    EXPECT_NEAR(FireAndTime(b), flight + reportAfterHit, kFrames);
    EXPECT_EQ(reports, 1);
    // The hit takes 7 from 50.
    EXPECT_EQ(enemy->HP, 43);
    EXPECT_EQ(BattleTrace().front(), "Effect:TestHitBullet");
}
INSTANTIATE_TEST_SUITE_P(Delays, KillingHitTest,
                         ::testing::Values(std::pair{0.f, 0.3}, std::pair{0.5f, 0.5}, std::pair{4.f, 4.0}));

TEST_F(BulletFlightTest, APiercingBulletFliesOnAndReportsWhenItsLifeEnds) {
    BulletBase* b = Instance("TestPierceBullet");
    auto* enemy = SpawnEnemy(50, 20);
    // The bullet has 2 hit points and loses one to the enemy, so the hit does not end it. The
    // report comes with the end of its 1 s life, and the enemy is down 5.
    EXPECT_NEAR(FireAndTime(b), 1.0, kFrames);
    EXPECT_EQ(enemy->HP, 45);
    EXPECT_EQ(b->Hp, 1);
    EXPECT_EQ(b->HitTimes, 1);
    EXPECT_TRUE(b->IsDead);

    BulletBase* slow = Instance("TestPierceBullet");
    slow->itemTag = TagKeyEnum::TagDelay;
    // The life time was worked out when the instance was made, before it had the tag, so it is
    // computed again here; the tag doubles it from 1 s to 2 s.
    slow->CurrentLifeTime = slow->SetLifeTime();
    EXPECT_NEAR(FireAndTime(slow), 2.0, kFrames);
}

TEST_F(BulletFlightTest, ARepeatingBulletRunsItsEffectAsOftenAsTheHandlersSay) {
    struct Case {
        int times;
        int effects;
        float hitTime;
    };
    auto* enemy = SpawnEnemy(500, 20);
    for (const Case& c : {Case{3, 3, 0.2f + 0.8f}, Case{0, 0, 0.8f}}) {
        SCOPED_TRACE(c.times);
        BulletBase* b = Instance("TestRepeatBullet");
        // Effect times of 0.8 and 0.3 show that enchants run side by side: the longer one counts,
        // not the sum of 1.1.
        AddEnchant(b, "Slow", 0.8f);
        AddEnchant(b, "Quick", 0.3f);
        // The handler overwrites the count. With 3 the effect runs three times yet adds its 0.2 s
        // once, 0.2 + 0.8 = 1.0; with 0 it adds nothing and 0.8 remains.
        auto token = battle().OnModifyRepeatTimes.AddDetached([&c](int& t) { t = c.times; });
        BattleTrace().clear();
        float hitTime = -1;
        std::vector<EnchantBase*> none;
        b->OnHitEnemy(enemy, hitTime, none);
        EXPECT_EQ(std::count(BattleTrace().begin(), BattleTrace().end(), "Effect:TestRepeatBullet"), c.effects);
        EXPECT_FLOAT_EQ(hitTime, c.hitTime);  // the longest effect plus the longest enchant
        // The handler refers to this pass's case, so it has to be gone before the next pass adds
        // its own.
        battle().OnModifyRepeatTimes.Remove(token);
        b->Template->DestroyTemplate();
    }
}

TEST_F(BulletFlightTest, EnchantsLeftOutOfEnchantAttacksActOnlyOnTheBulletsOwnHit) {
    BulletBase* b = Instance("TestHitBullet");
    AddEnchant(b, "Plain", 0);
    AddEnchant(b, "Shy", 0, true);
    auto* lent = engine::Instantiate(LoadTemplate<TestEnchant>("Enchant/TestEnchant"));
    lent->ignoreOnEnchantTrigger = true;
    // The null entry checks that gaps in the list are skipped.
    std::vector<EnchantBase*> extra{lent, nullptr};
    for (bool byEnchant : {false, true}) {
        SCOPED_TRACE(byEnchant);
        auto attack = b->GetAttackModel(nullptr, false);
        b->EnchantOnHit(attack, nullptr, &extra, byEnchant);
        // Each acting enchant adds 1 to the damage of 7. On the bullet's own hit all three act,
        // giving 10; in an attack made by an enchant only Plain does, giving 8.
        EXPECT_EQ(attack->Damage, byEnchant ? 7 + 1 : 7 + 3);
    }
    auto plain = b->GetAttackModel(nullptr, true);
    EXPECT_EQ(plain->LifeSource.get(), static_cast<ILife*>(&player()));
    EXPECT_EQ(plain->BulletSource.get(), b);
    EXPECT_EQ(plain->HitBack, HitBackEnum::Normal);
    EXPECT_EQ(plain->AttackType, ElementTypeEnum::Fire);
    EXPECT_TRUE(plain->IsBasicDmg);
}

TEST_F(BulletFlightTest, AnInstanceFliesWithItsOwnCopyOfTheTemplatesSpriteAndFadesItWhenItDies) {
    auto* t = LoadPool({"TestPierceBullet"})[0];
    // Added before the reload, since that is when the instance gets its own renderer from the
    // template's.
    t->render = t->gameObject()->AddComponent<engine::SpriteRenderer>();
    float delay = 0;
    BulletBase* b = t->ReloadBullet({}, 0, delay, nullptr);
    ASSERT_TRUE(b->Render);
    EXPECT_EQ(b->Render->gameObject(), b->gameObject());
    EXPECT_FLOAT_EQ(b->Render->color.a, 1.f);
    b->FinishBulletLife();
    // Fading to alpha 0 must touch the copy alone; on a shared renderer the template, and with it
    // later instances, would turn invisible.
    EXPECT_FLOAT_EQ(b->Render->color.a, 0.f);
    EXPECT_FLOAT_EQ(t->render->color.a, 1.f);
}

TEST_F(BulletFlightTest, ABulletThatLeavesTheMagazineReportsOnlyWhenItWasFired) {
    BulletBase* unfired = Instance("TestPierceBullet");
    int told = 0;
    unfired->Unload();
    EXPECT_TRUE(unfired->IsDead);

    BulletBase* flying = Instance("TestPierceBullet");
    flying->FireBullet({0, 0, 0}, {2.3f, 0}, [&](BulletBase*) { ++told; });
    app().RunFrames(2);
    flying->DestroySelf();
    // DestroySelf reports within the call, without waiting for a frame.
    EXPECT_EQ(told, 1);
    app().RunUntil([] { return false; }, 1.5);  // its life timer finds it dead
    EXPECT_EQ(told, 1);

    BulletBase* gone = Instance("TestPierceBullet");
    gone->FireBullet({0, 0, 0}, {2.3f, 0}, [&](BulletBase*) { ++told; });
    // Destroys the object from outside, past the bullet's own ending; the report must still arrive
    // by the next frame or whoever waits for the shot would wait forever.
    engine::Destroy(gone->gameObject());
    app().RunFrames(1);
    EXPECT_EQ(told, 2);
}
}  // namespace
