/*
 * Fires the melee gun at enemies in a running battle and checks where its bullet starts, what it
 * hits and how it looks. The fixture brings the battle to the point where the player may act, then
 * makes a gun from its template and ties it to that battle. The tests hand a loaded bullet, a
 * callback and a target to SingleFire, run frames until the callback reports the bullet's end, and
 * read the bullet afterwards.
 */
#include <gtest/gtest.h>

#include "Common/Global.h"
#include "Item/Weapon/Guns.h"
#include "engine/render/Renderer.h"
#include "support/BattleFixture.h"

namespace {
// The melee gun on its shipped template, fired by hand at enemies of the test battle.
class MeleeGunTest : public ShippedBattleTest {
protected:
    void SetUp() override {
        ShippedBattleTest::SetUp();
        StartBattle();
        // The gun is made only once the battle stands, because Init takes that battle.
        ASSERT_TRUE(RunToOperate());
        auto* prefab = LoadTemplate<Gun4Script>("Item/Weapon/Gun4");
        ASSERT_NE(prefab, nullptr);
        gun = engine::Instantiate(prefab);
        gun->Init(&battle());
    }
    static int Waves(BulletBase* bullet) {
        return static_cast<int>(bullet->gameObject()->GetComponentsInChildren<DragonWarriorMeleeWaveScript>().size());
    }
    Gun4Script* gun = nullptr;
};

TEST_F(MeleeGunTest, ABulletStartsOnItsTargetWithoutAFlashAndReportsOnce) {
    auto* enemy = SpawnEnemy(50, 30);
    BulletBase* bullet = LoadMagazine({"TestHitBullet"})[0];
    int reports = 0;
    const float targetX = enemy->transform()->position().x;  // the hit pushes it on
    gun->SingleFire(bullet, [&](BulletBase*) { ++reports; }, enemy);
    app().RunUntil([&] { return reports > 0; }, 3);
    EXPECT_TRUE(bullet->IsMeleeBullet);
    EXPECT_FLOAT_EQ(bullet->AttackStartXPos, targetX);
    EXPECT_EQ(enemy->HP, 50 - 7);
    EXPECT_EQ(gun->OpenFirePool->CountAll(), 0) << "no muzzle flash";
    // Some frames more, in which a second report would show up.
    app().RunFrames(3);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(gun->GetName(), "");
}

TEST_F(MeleeGunTest, OnlyABulletThatGoesOnAfterItsFirstHitCarriesAWaveInItsElementsColour) {
    // Three enemies close together, so that a bullet with 3 hit points finds a target for each of
    // them.
    auto* first = SpawnEnemy(50, 30);
    SpawnEnemy(50, 31);
    SpawnEnemy(50, 32);
    const struct {
        std::string key;
        int hitPoints;
        ElementTypeEnum element;
        int waves;
    } rows[] = {
        {"TestPierceBullet", 3, ElementTypeEnum::Fire, 1},
        {"TestPierceBullet", 3, ElementTypeEnum::Dark, 1},
        {"TestHitBullet", 1, ElementTypeEnum::Fire, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.key << " " << row.hitPoints);
        BulletBase* bullet = LoadMagazine({row.key})[0];
        // Set by hand after loading: the bullet's hit points decide how many enemies it hits and
        // whether it carries a wave.
        bullet->Hp = row.hitPoints;
        bullet->ElementType = row.element;
        bool done = false;
        gun->SingleFire(bullet, [&](BulletBase*) { done = true; }, first);
        app().RunUntil([&] { return done; }, 3);
        EXPECT_EQ(bullet->HitTimes, row.hitPoints);
        // Stops the test on a wrong count, because the wave is used without a null check below.
        ASSERT_EQ(Waves(bullet), row.waves);
        if (row.waves) {
            auto* wave = bullet->gameObject()->GetComponentInChildren<DragonWarriorMeleeWaveScript>();
            // The bullet's end hides every sprite under it, the wave's too: compare the tint alone.
            engine::Color tint = wave->render->color;
            tint.a = 1;
            EXPECT_EQ(tint, Global::GetBulletColor(row.element));
        }
    }
    // The two colours must differ, or a wave with one fixed tint would pass both pierce rows.
    EXPECT_NE(Global::GetBulletColor(ElementTypeEnum::Fire), Global::GetBulletColor(ElementTypeEnum::Dark));
}
}  // namespace
