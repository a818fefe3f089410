/*
 * Checks the timing of a player's shots: firing waits about half a second, spends one cool-down
 * between bullets that are really there, and reports once, when the last of them has finished its
 * flight. Each test loads a magazine, fires, and compares the shot times recorded by the gun with
 * the moment of the report. The start time is shared state: offsets are measured from it, so it
 * must be set before the fire they belong to.
 */
#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "support/BattleFixture.h"
#include "support/content/TestWeapons.h"

namespace {
// The player's firing sequence on the test gun (0.167 s cool-down), outside the step machine: the
// battle waits at PlayerOperate while the test fires.
class FiringSequenceTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        StartBattle();
        ASSERT_TRUE(RunToOperate());
        gun = dynamic_cast<TestGun*>(player().CurrentGun.get());
        ASSERT_NE(gun, nullptr);
    }
    // Fires and answers the game seconds from Fire to the report (-1 when none came).
    double FireAndTime(double maxSeconds = 10) {
        // All three are reset before Fire, since a report can come with no game time passing, and
        // a later reset would wipe it.
        start = engine::Time::timeAsDouble();
        reported = -1;
        reports = 0;
        player().Fire([this] {
            ++reports;
            reported = engine::Time::timeAsDouble() - start;
        });
        app().RunUntil([this] { return reports > 0; }, maxSeconds);
        app().RunFrames(3);  // a second report would land here
        return reported;
    }
    // Measured from the last value of start, so a test that calls Fire by itself must set start
    // first.
    std::vector<double> ShotOffsets() const {
        std::vector<double> out;
        for (double t : gun->ShotTimes) out.push_back(t - start);
        return out;
    }
    TestGun* gun = nullptr;
    double start = 0, reported = -1;
    int reports = 0;
};

constexpr double kFrame = 0.03;  // one frame of game time at the battle's speed, with margin

TEST_F(FiringSequenceTest, AnEmptyListReportsAtOnceAndAFullyEmptiedOneAfterTheReadyWait) {
    player().Magazine.clear();
    EXPECT_EQ(FireAndTime(), 0.0);
    EXPECT_TRUE(gun->ShotTimes.empty());
    EXPECT_NE(player().CurrentAction, LifeActionEnum::ReadyFire);

    // Twelve slots without a bullet still make a list, so the ready wait is spent, unlike with a
    // list of length 0.
    LoadMagazine(std::vector<std::string>(12, ""));
    EXPECT_NEAR(FireAndTime(), 0.5, kFrame);
    EXPECT_TRUE(gun->ShotTimes.empty());
    EXPECT_EQ(reports, 1);
}

TEST_F(FiringSequenceTest, EmptySlotsCostNoTimeAndTheReportWaitsForTheLastBullet) {
    std::vector<std::string> keys(12, "");
    keys[3] = keys[9] = "TestPierceBullet";  // no enemy: each flies its whole second
    LoadMagazine(keys);
    const double at = FireAndTime();
    auto shots = ShotOffsets();
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_NEAR(shots[0], 0.5, kFrame);
    // Five empty slots lie between the two bullets, yet only one cool-down separates them.
    EXPECT_NEAR(shots[1], 0.5 + 0.167, kFrame);
    EXPECT_NEAR(at, 0.5 + 0.167 + 1.0, 2 * kFrame);
    EXPECT_EQ(reports, 1);
}

TEST_F(FiringSequenceTest, TwelveBulletsLeaveOneCooldownApartAndAreReportedOnce) {
    LoadMagazine(std::vector<std::string>(12, "TestPierceBullet"));
    const double at = FireAndTime();
    auto shots = ShotOffsets();
    ASSERT_EQ(shots.size(), 12u);
    // Each wait can overrun by part of a frame, so the tolerance grows with their number: the last
    // shot is due at 0.5 + 1.837 = 2.337 s.
    EXPECT_NEAR(shots.back(), 0.5 + 11 * 0.167, 12 * kFrame);
    EXPECT_NEAR(at, shots.back() + 1.0, 2 * kFrame);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(player().FiredCount(), 0u);
}

TEST_F(FiringSequenceTest, ABulletTakenOutOfItsSlotBeforeItsTurnIsNotFired) {
    auto magazine = LoadMagazine({"TestPierceBullet", "TestPierceBullet", "TestPierceBullet"});
    player().Fire([this] { ++reports; });
    app().RunFrames(2);
    // Two frames end well inside the ready wait, so the slot is emptied before its turn. Two shots
    // then show that slots are read when their turn comes.
    player().Magazine[2].reset();
    app().RunUntil([this] { return reports > 0; }, 5);
    EXPECT_EQ(gun->ShotTimes.size(), 2u);
    EXPECT_EQ(reports, 1);
}

// Fires the magazine plus two hidden copies of its first bullet after it.
class ExtraShotPlayer : public TestPlayer {
public:
    std::vector<BulletBase*> GetExtraFireBulletInstance() override {
        auto* t = Magazine.empty() || !Magazine[0] ? nullptr : Magazine[0]->Template.get();
        if (!t) return {};
        // The null in the middle must be skipped without a shot: 1 from the magazine + 2 copies =
        // 3.
        return {t->HideReloadBullet(), nullptr, t->HideReloadBullet()};
    }
};

TEST_F(FiringSequenceTest, ExtraInstancesFireAfterTheMagazineAndTheReportWaitsForThem) {
    auto* extra = player().gameObject()->AddComponent<ExtraShotPlayer>();
    extra->BATTLE_MANAGER = &battle();
    // Sharing the fixture's gun puts these shots into the list that ShotOffsets reads.
    extra->CurrentGun = gun;
    LoadMagazine({"TestPierceBullet"});
    extra->Magazine = player().Magazine;
    start = engine::Time::timeAsDouble();
    double at = -1;
    extra->Fire([&] { at = engine::Time::timeAsDouble() - start; });
    app().RunUntil([&] { return at >= 0; }, 5);
    auto shots = ShotOffsets();
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_NEAR(shots[2], 0.5 + 2 * 0.167, 3 * kFrame);
    EXPECT_NEAR(at, shots[2] + 1.0, 2 * kFrame);
}
}  // namespace
