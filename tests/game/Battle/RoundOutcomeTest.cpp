/*
 * Puts a battle at the end of a chosen round and checks what the round-end decision leads to: a
 * result with its reward, another round, or the change to the next wave. The fixture plays a
 * battle to the player's first turn, then overwrites wave, round and step, so a test need not play
 * up to that point. Tests set the remaining conditions after that setup, trigger the decision or
 * the choice that follows it, and let the app run on. The cleared step trace and the changed
 * managers then show which path was taken.
 */
#include <gtest/gtest.h>

#include "Battle/UI/BattleEventDialogScript.h"
#include "Core/GameManager.h"
#include "Model/Buff/LevelBuffBase.h"
#include "engine/core/Registry.h"
#include "support/BattleFixture.h"

class TestUnlimitBuff : public UnlimitLevelBuffBase {};
ENGINE_REGISTER_COMPONENT(TestUnlimitBuff);

namespace {
class RoundOutcomeTest : public BattleTest {
protected:
    static constexpr int kLast = -1;  // the wave's last round, its eliminate round
    // A battle of the mode brought to the end of a round of wave `wave`, round `round`.
    TracingBattleManager& AtRoundFinish(const std::string& mode, int wave, int round) {
        auto& bm = StartBattle({.modeKey = mode});
        // EXPECT rather than ASSERT, because the fatal form only compiles in a function that
        // returns void.
        EXPECT_TRUE(RunPastEventsToOperate());
        auto& wm = *bm.battleWaveManager;
        wm.CurrentWave = wave;
        // The wave's data is exchanged before the round is set, because kLast is worked out from
        // the number of rounds in it: with 8 rounds the index becomes 7.
        wm.CurrentWaveData = wm.WaveData->GetSingleWaveData(wm.GameLevel, wave);
        wm.CurrentRound = round == kLast ? static_cast<int>(wm.CurrentWaveData->GetRoundDatas().size()) - 1 : round;
        // Fixes the round count used in the rewards, so the expected sums do not depend on the
        // length of the test waves.
        wm.TotalRound = 12;
        bm.CurrentStep = Step::RoundFinish;
        // Drops the steps of the battle's start, so the first entry is the first step taken after
        // the round's end.
        bm.StepTrace.clear();
        return bm;
    }
    // Runs to the next PlayerOperate as a player who skips the battle events of a wave change.
    bool RunPastEventsToOperate() {
        return app().RunUntil([this] {
            // The dialog is looked up again on every poll, as it may open or close between two of
            // them, and it is skipped only once it accepts input.
            if (auto* events = battle().battleWaveManager->CurrentEventDialog.get(); events && events->canOperate) events->Skip();
            return battle().CurrentStep == Step::PlayerOperate;
        }, 5);
    }
};

TEST_F(RoundOutcomeTest, TheEndOfARoundIsADefeatAVictoryTheNextRoundOrTheEndOfTheWave) {
    struct Case {
        const char* name;
        std::string mode;
        int wave, round;
        int hp;
        bool bossDead;
        Step stepAfter;          // where the machine stands once the decision is made
        bool shown;              // a result screen
        bool echo, win;
        int reward;              // of the result, when one is shown
        int waveAfter;
    };
    // Normal rewards: (25 - min(round, 10)) x 12 rounds x 15 / 100, truncated.
    const std::vector<Case> cases = {
        {"no hit points: a defeat, even with the boss dead", "TestNormal", 2, 1, 0, true, Step::Result, true, false, false, 27, 2},
        {"the last boss dead in round 1", "TestNormal", 2, 1, 50, true, Step::RoundFinish, true, false, true, 43, 2},
        {"the last wave's eliminate round without the boss", "TestNormal", 2, 1, 50, false, Step::RoundFinish, true, false, true, 27, 2},
        {"a round that is not the wave's last", "TestNormal", 0, 1, 50, false, Step::PlayerOperate, false, false, false, 0, 0},
        {"a Normal wave's end: the relic choice, then the next wave", "TestNormal", 0, kLast, 50, false, Step::PlayerOperate, false, false, false, 0, 1},
        {"an Echo wave's end: the buff choice, then the next wave", "TestEcho", 1, kLast, 50, false, Step::PlayerOperate, false, false, false, 0, 2},
        {"an Echo defeat at wave 5 pays 240", "TestEcho", 5, 0, 0, false, Step::Result, true, true, false, 240, 5},
        {"an Echo defeat at wave 1 pays nothing", "TestEcho", 1, 0, 0, false, Step::Result, true, true, false, 0, 1},
        {"an Echo defeat at wave 0 is never negative", "TestEcho", 0, 0, 0, false, Step::Result, true, true, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& bm = AtRoundFinish(c.mode, c.wave, c.round);
        // Guards the setup: a row that expects a new wave must start from an eliminate round, and
        // one that stays in its wave must not.
        if (c.stepAfter == Step::PlayerOperate) {
            ASSERT_EQ(bm.GetCurrentRoundAction() == RoundTypeEnum::EliminateRound, c.waveAfter != c.wave);
        }
        player().HP = c.hp;
        bm.bigBossDead = c.bossDead;
        const int crystals = GameManager::Instance().GameProcess.GameCrystal;
        bm.roundFinish();
        if (c.stepAfter == Step::PlayerOperate) {
            ASSERT_TRUE(RunPastEventsToOperate());
        }
        // The condition is never true, so the full second passes; in the rows that play on, the
        // machine must still be waiting for the player afterwards.
        app().RunUntil([] { return false; }, 1.0);  // a defeat's screen comes a second later
        EXPECT_EQ(bm.CurrentStep, c.stepAfter);
        EXPECT_EQ(bm.CurrentWave(), c.waveAfter);
        // Fatal, because the checks below dereference the result.
        ASSERT_EQ(bm.LastResultShown.has_value(), c.shown);
        if (c.shown) {
            EXPECT_EQ(bm.LastResultShown->IsEcho, c.echo);
            EXPECT_EQ(bm.LastResultShown->IsWin, c.win);
            EXPECT_EQ(bm.LastResultShown->Reward, c.reward);
            EXPECT_EQ(GameManager::Instance().GameProcess.GameCrystal, crystals + c.reward);
            EXPECT_FALSE(BattleCoreSeam::GetPlayingRecord().GameRunning);  // the run has ended
        }
        if (c.waveAfter != c.wave) {
            // Through the wave's end, its events and the new wave's start to its first round.
            auto at = std::find(bm.StepTrace.begin(), bm.StepTrace.end(), Step::WaveEvent);
            ASSERT_NE(at, bm.StepTrace.end());
            EXPECT_EQ(std::vector<Step>(at, at + 3), (std::vector<Step>{Step::WaveEvent, Step::WaveStart, Step::RoundStart}));
            EXPECT_EQ(bm.CurrentRound(), 0);
        }
        // Each row needs a battle and global progress of its own, untouched by the run that the
        // previous row may have ended.
        EndBattle();
        GameManager::ResetForTests();
    }
}

TEST_F(RoundOutcomeTest, AHandlerThatSkipsTheRelicChoiceOpensNoDialogAndTheWaveStartPaysItsEnergy) {
    auto& bm = AtRoundFinish("TestNormal", 0, kLast);
    int asked = 0;
    bm.OnCheckNeedSelectRemains.AddDetached([&](bool& need) {
        ++asked;
        need = false;
    });
    // Starting at 4 makes the cap visible: 4 + 3 would be 7, but 6 is expected.
    bm.battleExtraManager->CurrentBulletChange = 4;
    const int mask = bm.WorldMask->TargetGridIndex;
    bm.roundFinish();
    // Checked before the app runs on: the question is asked within roundFinish itself, and once.
    EXPECT_EQ(asked, 1);
    ASSERT_TRUE(RunPastEventsToOperate());  // the pets leave at the wave's end
    ASSERT_GE(bm.StepTrace.size(), 3u);
    EXPECT_EQ(bm.StepTrace[0], Step::WaveEvent);  // WaveFinish is set, its row leads on
    EXPECT_EQ(bm.StepTrace[1], Step::WaveStart);
    EXPECT_EQ(bm.battleExtraManager->CurrentBulletChange, 6);  // +3, at most 6
    EXPECT_EQ(bm.WorldMask->TargetGridIndex, mask - 26);       // 78 / 3 waves
    EXPECT_TRUE(BattleCoreSeam::GetPlayingRecord().GameRunning);  // saved at the wave's start
    EXPECT_EQ(BattleCoreSeam::GetPlayingRecord().BattleProcess.CurrentWaveIndex, 1);
}

TEST_F(RoundOutcomeTest, TalentTwoRaisesTheBlacksmithWhenTheTenthWaveStarts) {
    struct Case {
        bool talent;
        int wave, level, levelAfter;
    };
    // Waves count from 0, so the tenth is 9. Level 3 is the top and stays 3; waves 8 and 10 on
    // either side, or a missing talent, leave the level alone.
    const Case cases[] = {{true, 9, 1, 2}, {true, 9, 2, 3}, {true, 9, 3, 3}, {true, 8, 1, 1}, {true, 10, 1, 1}, {false, 9, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.wave) + "/" + std::to_string(c.level));
        // One wave earlier, so that the end of its last round starts wave c.wave.
        auto& bm = AtRoundFinish("TestEcho", c.wave - 1, kLast);
        if (c.talent) GameManager::Instance().GameProcess.PlayerTalents.push_back({2, true});
        bm.battleExtraManager->BlacksmithLevel = c.level;
        bm.roundFinish();
        ASSERT_TRUE(RunPastEventsToOperate());  // past the wave change's event dialog
        EXPECT_EQ(bm.CurrentWave(), c.wave);
        EXPECT_EQ(bm.battleExtraManager->BlacksmithLevel, c.levelAfter);
        EndBattle();
        // Also takes away the talent given above, which the last row must not have.
        GameManager::ResetForTests();
    }
}
}  // namespace

namespace {
TEST_F(RoundOutcomeTest, TheEchoBuffChoiceAddsANewBuffToTheRunOrRaisesAHeldOne) {
    auto& bm = AtRoundFinish("TestEcho", 0, kLast);
    auto& held = bm.battleExtraManager->UnlimitLevelBuffs;
    // Called directly in place of a click in the dialog. It both records the buff and leads on to
    // the next wave, which the run to wave 1 below confirms.
    bm.finishUnlimitBuffSelect(LoadTemplate<UnlimitLevelBuffBase>("Buff/UnlimitLevelBuff/TestGrow"), true);
    ASSERT_EQ(held.size(), 1u);
    ASSERT_TRUE(held[0]);
    EXPECT_EQ(held[0]->buffKey, "TestGrow");
    EXPECT_EQ(held[0]->Level, 1);
    EXPECT_EQ(held[0]->transform()->parent(), bm.transform());  // it goes with the battle
    ASSERT_TRUE(RunPastEventsToOperate());
    EXPECT_EQ(bm.CurrentWave(), 1);

    // The step is still PlayerOperate from the wave just reached; left so, it could end the wait
    // below before the second wave change.
    bm.CurrentStep = Step::RoundFinish;
    // With false the buff is one already held: its level goes from 1 to 2 and the list stays at
    // one entry.
    bm.finishUnlimitBuffSelect(held[0].get(), false);
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0]->Level, 2);
    ASSERT_TRUE(RunPastEventsToOperate());
    EXPECT_EQ(bm.CurrentWave(), 2);
}
}  // namespace
