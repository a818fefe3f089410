/*
 * Checks what a gun gets from its base class alone, then fires the player's own gun to see that
 * muzzle flashes come from a reused pool and that shots start close to the gun.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/BattleFixture.h"
#include "support/content/TestWeapons.h"

namespace {
class GunBaseTest : public BattleTest {};

// Overrides nothing, so the values found after Init are the base class's.
class PlainGun : public GunBase {};

TEST_F(GunBaseTest, AGunThatSetsNoCooldownWaitsTheDefault) {
    StartBattle();
    auto* gun = engine::CreateGameObject("Gun")->AddComponent<PlainGun>();
    gun->Init(&battle());
    EXPECT_FLOAT_EQ(gun->AttackCD, 0.167f);
    EXPECT_EQ(gun->ItemType, ItemTypeEnum::Weapon);
    EXPECT_FALSE(gun->ItemInstanceKey.empty());
}

TEST_F(GunBaseTest, ShotsLeaveNearTheMuzzleAndFlashesAreReused) {
    StartBattle();
    ASSERT_TRUE(RunToOperate());
    auto* gun = player().CurrentGun.get();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->transform()->parent(), player().transform());
    const engine::Vector3 muzzle = gun->transform()->position();
    auto magazine = LoadMagazine(std::vector<std::string>(6, "TestPierceBullet"));
    gun->SingleFire(magazine[0], nullptr, nullptr);
    // No frame runs between these two shots, so the first flash is still showing and the pool has
    // to make a second. The later shots are spaced by 10 frames and must get by with those two.
    gun->SingleFire(magazine[1], nullptr, nullptr);  // overlapping flashes
    EXPECT_EQ(gun->OpenFirePool->CountAll(), 2);
    EXPECT_EQ(gun->OpenFirePool->CountActive(), 2);
    app().RunUntil([&] { return gun->OpenFirePool->CountActive() == 0; }, 1);
    for (size_t i = 2; i < magazine.size(); ++i) {
        gun->SingleFire(magazine[i], nullptr, nullptr);
        app().RunFrames(10);
    }
    EXPECT_EQ(gun->OpenFirePool->CountAll(), 2);
    // The fire point may vary per call, hence many samples, each within 0.05 of the gun on both
    // axes.
    for (int i = 0; i < 200; ++i) {
        const engine::Vector3 at = gun->FirePoint();
        ASSERT_LE(std::fabs(at.x - muzzle.x), 0.05f);
        ASSERT_LE(std::fabs(at.y - muzzle.y), 0.05f);
    }
}
}  // namespace
