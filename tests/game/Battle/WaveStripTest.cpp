/*
 * Drives the round strip and the wave counter, partly with hand-made waves given to LoadWaveShow
 * and partly by playing a battle from one wave into the next. The hand-made wave and event let a
 * test choose the rounds and the event that the HUD has to draw. Tests that time animations set
 * the time scale to 1 after StartBattle, then let time pass with a RunUntil whose condition never
 * holds, so it runs for its full limit.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Battle/Data/GameModeBase.h"
#include "Battle/UI/WaveShowScript.h"
#include "Data/Local.h"
#include "Model/Battle/BattleEventBase.h"
#include "engine/core/Registry.h"
#include "engine/render/Animator.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/BattleFixture.h"

namespace {

// Sets just the two values that the strip's choice of picture is tested against: the round's type
// and its elite flag.
struct TestRound : SingleRoundDataBase {
    TestRound(RoundTypeEnum type, bool elite) {
        RoundType = type;
        HasElite = elite;
    }
};

// A wave of the given rounds.
class TestWave : public SingleWaveDataBase {
public:
    std::vector<TestRound> rounds;
    std::vector<const SingleRoundDataBase*> GetRoundDatas() const override {
        std::vector<const SingleRoundDataBase*> out;
        // The loop takes references because the result points into rounds. Copies would leave
        // dangling pointers, and the pointers hold only while this wave lives and its rounds stay
        // unchanged.
        for (const auto& r : rounds) out.push_back(&r);
        return out;
    }
    bool IsBossWave() const override { return false; }
};

// A battle event of a kind the counter has no description for.
class StripTestEvent : public BattleEventBase {
public:
    float OnShow() override { return 0; }
    void OnEnter() override {}
    void OnExit() override {}
    float OnClick() override { return 0; }
    std::string GetName(BattleServices*) override { return "Storm Front"; }
    std::string GetInfo(BattleServices*) override { return ""; }
    float OnDestroySelf(bool) override { return 0; }
};
ENGINE_REGISTER_COMPONENT(StripTestEvent);

class WaveStripTest : public BattleTest {
protected:
    BattleUIManager& hud() { return *BattleUIManager::Of(battle()); }
    // Looked up afresh on each call, since a new wave replaces the strip object. The result is
    // dereferenced unchecked, so a strip must exist.
    WaveShowScript& strip() { return *hud().WaveShow(); }
    // The marker index is not checked here; tests assert the size of RoundList before they use it.
    float alphaOf(int marker) { return strip().RoundList()[static_cast<size_t>(marker)]->Icon->color.a; }
    std::string pictureOf(int marker) { return strip().RoundList()[static_cast<size_t>(marker)]->Icon->sprite; }
};

TEST_F(WaveStripTest, AWavesMarkersAppearOneByOneAndTheFrameFollowsTheRunningRound) {
    StartBattle();
    engine::Time::SetTimeScale(1);  // waits below are in game seconds
    TestWave wave;
    // The two enemy rounds differ only in the elite flag: the elite one gets the enemy picture,
    // while the plain one shares the empty picture with the blank and custom rounds.
    wave.rounds = {{RoundTypeEnum::BlankRound, false}, {RoundTypeEnum::EnemyRound, true}, {RoundTypeEnum::EnemyRound, false},
                   {RoundTypeEnum::CustomeRound, false}, {RoundTypeEnum::EliminateRound, false}};
    hud().LoadWaveShow(&wave, nullptr, true);
    ASSERT_EQ(strip().RoundList().size(), 5u);
    const std::vector<std::string> pictures = {strip().emptyRoundIcon, strip().enenmyRoundIcon, strip().emptyRoundIcon,
                                               strip().emptyRoundIcon, strip().eliminateRoundIcon};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(pictureOf(i), pictures[static_cast<size_t>(i)]) << i;

    // 0.1 s apart: at 0.25 s the first three have begun, the last two not yet.
    app().RunUntil([] { return false; }, 0.25);
    EXPECT_GT(alphaOf(2), 0);
    EXPECT_EQ(alphaOf(3), 0);
    // The frame stays invisible while markers are still appearing.
    EXPECT_EQ(strip().selectIcon->color.a, 0);
    // This makes 0.6 s in all. The last marker began at about 0.4 s, so the frame has had time to
    // settle on marker 0 and start fading in.
    app().RunUntil([] { return false; }, 0.35);
    EXPECT_EQ(strip().selectIcon->transform()->position(), strip().RoundList()[0]->transform()->position());
    EXPECT_GT(strip().selectIcon->color.a, 0);

    hud().ChangeRoundShow(0);  // already there
    app().RunUntil([] { return false; }, 0.3);
    // Moving to the index already shown must not mark the running round as finished.
    EXPECT_EQ(pictureOf(0), strip().emptyRoundIcon);
    hud().ChangeRoundShow(1);
    app().RunUntil([] { return false; }, 0.3);
    // A marker turns to the finished picture when the frame moves on from it, here from 0 to 1.
    EXPECT_EQ(pictureOf(0), strip().finishedRoundIcon);
    EXPECT_EQ(strip().currentIndex, 1);
    EXPECT_EQ(strip().selectIcon->transform()->position(), strip().RoundList()[1]->transform()->position());
    EXPECT_FLOAT_EQ(strip().selectIcon->color.a, 1);
    // With five markers the valid indices are 0 to 4, so 5 and -1 test the first index beyond each
    // end.
    hud().ChangeRoundShow(5);
    hud().ChangeRoundShow(-1);
    EXPECT_EQ(strip().currentIndex, 1) << "indices outside the wave are ignored";
    // The tutorial's tip 5 points at the eliminate round's marker.
    const engine::Vector3 last = strip().RoundList()[4]->transform()->position();
    EXPECT_EQ(hud().LastRoundIconPos, (engine::Vector2{last.x, last.y}));
}

TEST_F(WaveStripTest, TheStripFollowsTheBattleAcrossTheEliminateRoundIntoTheNextWave) {
    // The high HP keeps the player alive through the whole first wave, which the test must finish
    // to reach the second strip.
    StartBattle({.modeKey = "TestNormal", .playerHp = 100000});
    ASSERT_TRUE(RunToOperate());
    // The first wave's strip is drawn when the HUD grows in.
    engine::Ref<WaveShowScript> first(hud().WaveShow());
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->RoundList().empty());
    // The strip exists before it has any markers; Show() creates them, so the test calls it
    // instead of waiting for the HUD.
    first->Show();
    ASSERT_EQ(first->RoundList().size(), 5u);
    EXPECT_EQ(first->RoundList()[1]->Icon->sprite, first->enenmyRoundIcon);
    EXPECT_EQ(first->RoundList()[4]->Icon->sprite, first->eliminateRoundIcon);
    // One round is played per pass, so the strip's index and the manager's CurrentRound are
    // compared after every step. Index 4 is the fifth marker, the eliminate round.
    for (int round = 1; round <= 4; ++round) {
        ASSERT_TRUE(PlayRounds(1, 30)) << round;
        EXPECT_EQ(first->currentIndex, round);
        EXPECT_EQ(battle().battleWaveManager->CurrentRound, round);
    }
    ASSERT_EQ(battle().GetCurrentRoundAction(), RoundTypeEnum::EliminateRound);
    for (int done = 0; done < 4; ++done) EXPECT_EQ(first->RoundList()[static_cast<size_t>(done)]->Icon->sprite, first->finishedRoundIcon);

    // The eliminate round ends the wave: the next wave's strip replaces this one, drawn at once.
    ASSERT_TRUE(PlayRounds(1, 60)) << static_cast<int>(battle().CurrentStep) << " wave " << battle().CurrentWave();
    EXPECT_EQ(battle().CurrentWave(), 1);
    EXPECT_FALSE(first);
    ASSERT_TRUE(hud().WaveShow());
    ASSERT_EQ(strip().RoundList().size(), 2u);
    EXPECT_EQ(strip().currentIndex, 0);
    EXPECT_EQ(pictureOf(0), strip().emptyRoundIcon);
    EXPECT_EQ(pictureOf(1), strip().eliminateRoundIcon);
    // CurrentWave counts from 0 and the counter from 1, so wave 1 reads as "2/" and the total.
    EXPECT_EQ(hud().WaveProgressShow()->txt->text, "2/" + std::to_string(battle().TotalWave()));
}

TEST_F(WaveStripTest, TheCounterShowsTheWaveOfAllOrAloneAndTheWavesFirstEvent) {
    struct Case {
        const char* name;
        int totalWaves;
        const char* shown;
    };
    // CurrentWave is set to 6 below, which shows as 7. The run of 10 adds "/10", while the endless
    // run leaves its total out.
    const Case cases[] = {{"Normal run of 10 waves", 10, "7/10"}, {"Echo run without end", 9999999, "7"}};
    for (const Case& c : cases) {
        StartBattle();
        engine::Time::SetTimeScale(1);
        // Both values must be in place before LoadWaveShow, which makes the counter work out its
        // text.
        battle().battleWaveManager->StubWaveCount = c.totalWaves;
        battle().battleWaveManager->CurrentWave = 6;
        BattleWaveDataBase events;
        auto* event = engine::CreateGameObject("Storm")->AddComponent<StripTestEvent>();
        event->smallIcon = "event_storm";
        events.EventPool.emplace_back(event);
        TestWave wave;
        hud().LoadWaveShow(&wave, &events, false);
        WaveProgressShowScript& counter = *hud().WaveProgressShow();
        // The icon is still off right after loading, even though the wave has an event. Text and
        // icon are checked 0.2 s into the change animation.
        EXPECT_FALSE(counter.icon->gameObject()->activeSelf()) << c.name;
        EXPECT_TRUE(counter.anim->isActiveAndEnabled()) << c.name << ": the change animation plays";
        app().RunUntil([] { return false; }, 0.2);
        EXPECT_EQ(counter.txt->text, c.shown) << c.name;
        ASSERT_TRUE(counter.icon->gameObject()->activeSelf()) << c.name;
        EXPECT_EQ(counter.icon->sprite, "event_storm") << c.name;
        auto* hover = counter.icon->GetComponent<WaveProgressIconScript>();
        ASSERT_TRUE(hover) << c.name;
        EXPECT_EQ(hover->title->text, "Storm Front") << c.name;
        EXPECT_EQ(hover->desc->text, "") << c.name << ": a kind without a text of its own";
        // At 0.7 s after loading the change is over, and the animator must have been switched off
        // again.
        app().RunUntil([] { return false; }, 0.5);
        EXPECT_FALSE(counter.anim->isActiveAndEnabled()) << c.name;

        // A wave without events hides the icon.
        hud().LoadWaveShow(&wave, nullptr, false);
        app().RunUntil([] { return false; }, 0.2);
        EXPECT_FALSE(counter.icon->gameObject()->activeSelf()) << c.name;
        EndBattle();
    }
}

}  // namespace
