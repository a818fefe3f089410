/*
 * Drives the battle's step machine and checks the order of its steps, what holds a step open and
 * what the player may do meanwhile. StepTrace records the steps as they are dispatched, and tests
 * clear it just before the part they measure. A barrier step waits until StepSubList is empty:
 * InsertSubStep adds a name, FinishSubStep takes it off, and the last one off moves the machine
 * on. Some tests walk whole rounds frame by frame, while others set CurrentStep and StepSubList by
 * hand to enter the machine in the middle.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Battle/Manager/DebugManagerScript.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "support/BattleFixture.h"

namespace {
class StepMachineTest : public BattleTest {};

// One full round as seen from PlayerOperate: it starts with the step after it and ends on the next
// PlayerOperate, so rounds can be appended end to end.
std::vector<Step> OneRound() {
    return {Step::PlayerStatusRun, Step::PlayerRun,   Step::PlayerRunFinish, Step::EnemyStatusRun,
            Step::EnemyRun,        Step::CombatFinish, Step::RoundFinish,    Step::RoundStart,
            Step::SelectBullet,    Step::EnemyReady,  Step::Reload,          Step::SealCheck,
            Step::PlayerOperate};
}

// The opening has neither RoundStart nor SelectBullet, so the round counters stay at 0 until the
// first whole round is played. Two rounds then give 4 + 2 x 13 = 30 traced steps.
TEST_F(StepMachineTest, NewBattleSkipsTheFirstRoundStartAndThenWalksWholeRounds) {
    auto& bm = StartBattle();
    ASSERT_TRUE(RunToOperate());
    std::vector<Step> opening{Step::EnemyReady, Step::Reload, Step::SealCheck, Step::PlayerOperate};
    EXPECT_EQ(bm.StepTrace, opening);
    EXPECT_EQ(bm.CurrentRound(), 0);
    EXPECT_EQ(bm.battleWaveManager->TotalRound, 0);

    ASSERT_TRUE(PlayRounds(2));
    std::vector<Step> expected = opening;
    for (int i = 0; i < 2; ++i) {
        auto r = OneRound();
        expected.insert(expected.end(), r.begin(), r.end());
    }
    EXPECT_EQ(bm.StepTrace, expected);
    EXPECT_EQ(bm.CurrentRound(), 2);
    EXPECT_EQ(bm.battleWaveManager->TotalRound, 2);
    EXPECT_TRUE(bm.StepSubList.empty());
}

// A resumed wave enters through RoundStart, unlike a new battle, and that counts as a round: the
// saved total of 17 becomes 18, while the round within the wave is 0.
TEST_F(StepMachineTest, ResumedBattleReplaysItsWaveFromRoundStart) {
    auto& bm = StartBattle({.resume = true, .savedWave = 3, .savedTotalRound = 17, .erosionRate = 50});
    EXPECT_TRUE(bm.StepTrace.empty()) << "the wave begins on the next frame, as after a wave change";
    app().RunFrames(1);
    ASSERT_FALSE(bm.StepTrace.empty());
    EXPECT_EQ(bm.StepTrace.front(), Step::RoundStart);
    EXPECT_EQ(bm.CurrentRound(), 0);
    EXPECT_EQ(bm.battleWaveManager->TotalRound, 18);
    EXPECT_EQ(bm.CurrentWave(), 3);
    ASSERT_TRUE(bm.WorldMask);
    // The mask takes its target cell directly from the saved erosion rate.
    EXPECT_EQ(bm.WorldMask->TargetGridIndex, 50);
    ASSERT_TRUE(RunToOperate());
}

// Each order puts the manager in a different place, because the barrier must not favour any name:
// two finishes leave the step alone and the third ends it.
TEST_F(StepMachineTest, BarrierEndsOnlyWhenTheManagerAndBothEffectsFinishInAnyOrder) {
    const std::vector<std::vector<std::string>> orders = {
        {"BattleEnemyManager", "fx1", "fx2"},
        {"fx2", "BattleEnemyManager", "fx1"},
        {"fx1", "fx2", "BattleEnemyManager"},
    };
    for (const auto& order : orders) {
        SCOPED_TRACE(order[0] + "," + order[1] + "," + order[2]);
        auto& bm = StartBattle();
        bm.CurrentStep = Step::EnemyRun;
        // Stands in for a running enemy step, so that the names below are the only things the
        // barrier waits for.
        bm.StepSubList = {"BattleEnemyManager"};
        bm.InsertSubStep("fx1");
        bm.InsertSubStep("fx2");
        bm.InsertSubStep("fx1");  // a duplicate needs no second finish
        EXPECT_EQ(bm.StepSubList.size(), 3u);
        bm.StepTrace.clear();
        bm.FinishSubStep(order[0]);
        bm.FinishSubStep(order[1]);
        EXPECT_EQ(bm.CurrentStep, Step::EnemyRun);
        EXPECT_TRUE(bm.StepTrace.empty());
        bm.FinishSubStep(order[2]);
        // No frame has run since the last finish, so both steps were dispatched within that one
        // call. More may follow them, hence a minimum and not an exact size.
        ASSERT_GE(bm.StepTrace.size(), 2u);
        EXPECT_EQ(bm.StepTrace[0], Step::CombatFinish);
        EXPECT_EQ(bm.StepTrace[1], Step::RoundFinish);
        EndBattle();
    }
}

// Finishing a name that is not on the list must do nothing. If it advanced the machine, a manager
// reporting at the wrong time would cut the enemies' step short.
TEST_F(StepMachineTest, UnregisteredNameNeitherAdvancesNorChangesTheList) {
    auto& bm = StartBattle();
    bm.CurrentStep = Step::EnemyRun;
    bm.StepSubList = {"BattleEnemyManager"};
    bm.StepTrace.clear();
    bm.FinishSubStep("BattleWaveManager");
    bm.FinishSubStep("BattleMapManager");
    EXPECT_EQ(bm.StepSubList, std::vector<std::string>{"BattleEnemyManager"});
    EXPECT_EQ(bm.CurrentStep, Step::EnemyRun);
    EXPECT_TRUE(bm.StepTrace.empty());
}

// The hook takes the list from empty to one name and back to empty, which is exactly what ends a
// barrier step. Here the step is not waiting on a barrier, so an advance would skip a step and the
// trace would differ from two plain rounds.
TEST_F(StepMachineTest, ALateFinishOutsideABarrierStepSkipsNothing) {
    // An effect that holds and releases a name while the step does not wait on its barrier.
    struct Case {
        const char* name;
        std::function<void(BattleManager&)> hook;
    };
    const std::vector<Case> cases = {
        {"while the player operates",
         [](BattleManager& bm) {
             bm.OnBeforePlayerOperate.AddDetached([&bm] {
                 bm.InsertSubStep("fx");
                 bm.FinishSubStep("fx");
             });
         }},
        {"while the fire finishes",
         [](BattleManager& bm) {
             bm.OnFireFinish.AddDetached([&bm](float&) {
                 bm.InsertSubStep("fx");
                 bm.FinishSubStep("fx");
             });
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& bm = StartBattle();
        ASSERT_TRUE(RunToOperate());
        // Added only once the battle has reached PlayerOperate, so the hook acts in the rounds
        // that are traced.
        c.hook(bm);
        bm.StepTrace.clear();
        ASSERT_TRUE(PlayRounds(2));
        auto expected = OneRound();
        auto second = OneRound();
        expected.insert(expected.end(), second.begin(), second.end());
        EXPECT_EQ(bm.StepTrace, expected);
        EXPECT_TRUE(bm.StepSubList.empty());
        EndBattle();
    }
}

// A key that names no character falls back to Everyone, and must not keep the pool loaded before
// it.
TEST_F(StepMachineTest, BulletPoolOfAKeyThatIsNoCharacterIsEveryonesPool) {
    struct Case {
        std::string key;
        PlayerEnum pools;
    };
    const Case cases[] = {{"Mage", PlayerEnum::Mage}, {"NoSuchHero", PlayerEnum::Everyone}, {"", PlayerEnum::Everyone},
                          {"Judge", PlayerEnum::Judge}, {"Everyone", PlayerEnum::Everyone}};
    // Starting the battle already loads the pool of its own character, before any direct call.
    auto& bm = StartBattle({.playerKey = "Succubus"});
    EXPECT_EQ(BattleCoreSeam::PoolPlayer(), PlayerEnum::Succubus);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Each load follows a different character's, so a kept pool shows.
        bm.LoadBulletPool("DragonWarrior");
        bm.LoadBulletPool(c.key);
        EXPECT_EQ(BattleCoreSeam::PoolPlayer(), c.pools);
    }
}

// Covers two requests that the battle manager answers from its wave and extra managers: the type
// of the current round and the energy for exchanging bullets.
TEST_F(StepMachineTest, RoundTypeAndExchangeEnergyGoThroughTheBattle) {
    auto& bm = StartBattle();
    bm.battleWaveManager->StubRoundTypes = {RoundTypeEnum::BlankRound, RoundTypeEnum::EliminateRound};
    bm.battleWaveManager->CurrentRound = 1;
    EXPECT_EQ(bm.GetCurrentRoundAction(), RoundTypeEnum::EliminateRound);
    // Index 5 lies past the two listed types, and such a round counts as blank.
    bm.battleWaveManager->CurrentRound = 5;
    EXPECT_EQ(bm.GetCurrentRoundAction(), RoundTypeEnum::BlankRound);

    // Without a source the energy lands at once, with one when its orb has flown in; at 6 it is full.
    EXPECT_TRUE(bm.AddBulletExchange());
    // The call reports success before the energy arrives, so the count is still 1 on the next line
    // and reaches 1 + 2 = 3 only after the orb has landed.
    EXPECT_TRUE(bm.AddBulletExchange(2, portal().gameObject()));
    EXPECT_EQ(bm.battleExtraManager->CurrentBulletChange, 1);
    EXPECT_TRUE(app().RunUntil([&] { return bm.battleExtraManager->CurrentBulletChange == 3; }, 2));
    // 3 + 5 would be 8 but stops at 6. The call still returns true because there was room for some
    // of it; the next one finds the store full and returns false.
    EXPECT_TRUE(bm.AddBulletExchange(5));
    EXPECT_FALSE(bm.AddBulletExchange(1));
    EXPECT_TRUE(bm.AddBulletExchange(1, portal().gameObject()));  // a flying orb answers at once
    // Gives the orb time to land, which shows that the limit also holds on arrival, when the
    // earlier true can no longer be taken back.
    app().RunFrames(120);
    EXPECT_EQ(bm.battleExtraManager->CurrentBulletChange, 6);
}

// NeedCheck puts StepCheck between a row and the step it leads to, without changing where it
// leads.
TEST_F(StepMachineTest, NeedCheckRowPassesThroughStepCheckToTheRowsNextStep) {
    auto& bm = StartBattle();
    ASSERT_TRUE(RunToOperate());
    bm.StepList[Step::CombatFinish].NeedCheck = true;
    bm.CurrentStep = Step::EnemyRun;
    bm.StepSubList = {"BattleEnemyManager"};
    bm.StepTrace.clear();
    bm.FinishSubStep("BattleEnemyManager");
    ASSERT_GE(bm.StepTrace.size(), 3u);
    EXPECT_EQ(bm.StepTrace[0], Step::CombatFinish);
    EXPECT_EQ(bm.StepTrace[1], Step::StepCheck);
    EXPECT_EQ(bm.StepTrace[2], Step::RoundFinish);
    // After the detour PrevStep holds RoundFinish, the step that follows CombatFinish, and not
    // CombatFinish itself.
    EXPECT_EQ(bm.PrevStep, Step::RoundFinish);
}

// A plain dialog blocks everything, and a dialog with bag leaves only the bag usable. When both
// are open the plain one wins. Outside PlayerOperate the config can still be opened, but nothing
// else can.
TEST_F(StepMachineTest, StartFightOnlyAtPlayerOperateWithNoDialogOpen) {
    struct Case {
        const char* name;
        bool atOperate, dialog, dialogWithBag;
        bool fights, canOpenBag, canMainOperate, canOpenConfig;
    };
    const Case cases[] = {
        {"free", true, false, false, true, true, true, true},
        {"dialog", true, true, false, false, false, false, false},
        {"dialog with bag", true, false, true, false, true, false, false},
        {"both dialogs", true, true, true, false, false, false, false},
        {"outside operate", false, false, false, false, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& bm = StartBattle();
        ASSERT_TRUE(RunToOperate());
        if (!c.atOperate) bm.CurrentStep = Step::EnemyRun;
        if (c.dialog) bm.ActiveDialog(true);
        if (c.dialogWithBag) bm.ActiveDialogWithBag(true);
        // The permissions are read before StartFight, because a successful start leaves
        // PlayerOperate and would change the answers.
        EXPECT_EQ(bm.CanOpenBag(), c.canOpenBag);
        EXPECT_EQ(bm.CanMainOperate(), c.canMainOperate);
        EXPECT_EQ(bm.CanOpenConfig(), c.canOpenConfig);
        int fired = 0;
        bm.OnFireBullet.AddDetached([&fired] { ++fired; });
        Step before = bm.CurrentStep;
        EXPECT_EQ(bm.StartFight(), c.fights);
        EXPECT_EQ(fired, c.fights ? 1 : 0);
        // A refused start must leave the step as it was; an accepted one reaches PlayerStatusRun
        // within the call, without a frame.
        EXPECT_EQ(bm.CurrentStep, c.fights ? Step::PlayerStatusRun : before);
        EndBattle();
    }
}

// Opening and closing a dialog only switches the controls; the machine stays at PlayerOperate
// throughout.
TEST_F(StepMachineTest, DialogFlagsMaskTheControlsAndLeaveTheMachineAlone) {
    auto& bm = StartBattle();
    ASSERT_TRUE(RunToOperate());
    EXPECT_TRUE(BattleUIManager::Of(bm)->ControlsEnabled);
    bm.ActiveDialog(true);
    EXPECT_FALSE(BattleUIManager::Of(bm)->ControlsEnabled);
    bm.ActiveDialog(false);
    EXPECT_TRUE(BattleUIManager::Of(bm)->ControlsEnabled);
    EXPECT_EQ(bm.CurrentStep, Step::PlayerOperate);
}

// Speeds 1, 2 and 3 stand for scales 1.15, 1.4 and 1.8, and 3 wraps round to 1.
TEST_F(StepMachineTest, GameSpeedCyclesAndSetsTheTimeScale) {
    struct Case {
        int speed, next;
        float scale;
    };
    // The row for 0 also shows that the saved speed is what counts: the battle was left at 1 by
    // the row before, and stepping on from there would give 2.
    const Case cases[] = {{1, 2, 1.4f}, {2, 3, 1.8f}, {3, 1, 1.15f}, {0, 1, 1.15f}};
    auto& bm = StartBattle();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        BattleCoreSeam::SaveSpeedConfig(c.speed);
        EXPECT_EQ(bm.ChangeGameSpeed(), c.next);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.scale);
        EXPECT_EQ(bm.GetGameSpeed(), c.next);
    }
}

// Values outside 1 to 3 are pulled to the nearest speed, so 0 runs at 1.15 and 5 at 1.8.
TEST_F(StepMachineTest, InitTakesTheTimeScaleFromTheSavedSpeed) {
    const std::pair<int, float> cases[] = {{0, 1.15f}, {1, 1.15f}, {2, 1.4f}, {3, 1.8f}, {5, 1.8f}};
    for (const auto& [speed, scale] : cases) {
        SCOPED_TRACE(speed);
        BattleCoreSeam::SaveSpeedConfig(speed);
        StartBattle();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), scale);
        EndBattle();
    }
}

// The tip stops time by setting the scale to 0, and closing it has to bring back the scale of the
// saved speed, 1.4 for speed 2, and not a plain 1.
TEST_F(StepMachineTest, TutorialTipPausesOnlyTheFirstTimeInTheLifeOfTheSave) {
    BattleCoreSeam::SaveSpeedConfig(2);
    auto& bm = StartBattle({.resume = true, .savedWave = 4});
    ASSERT_TRUE(RunToOperate());
    EXPECT_EQ(BattleUIManager::Of(bm)->ShownLearnSub, 4);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
    // The tip is marked as seen while it is still open, so it counts as shown even before it is
    // closed.
    EXPECT_TRUE(BattleCoreSeam::HasLearnSub(4));

    BattleUIManager::Of(bm)->CloseLearnSub();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.4f);
    ASSERT_TRUE(PlayRounds(1));
    EXPECT_EQ(BattleUIManager::Of(bm)->ShownLearnSub, -1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.4f);
}

// An eliminate round closes the wave after its first round, so the battle goes on in wave 1 with
// its round counter back at 0.
TEST_F(StepMachineTest, EliminateRoundShowsItsTipAndEndsTheWave) {
    auto& bm = StartBattle();
    ASSERT_TRUE(RunToOperate());
    bm.battleWaveManager->StubWaveCount = 10;
    bm.battleWaveManager->StubRoundTypes = {RoundTypeEnum::EliminateRound};
    // Cleared so that the search below finds the RoundFinish of the round about to be played.
    bm.StepTrace.clear();
    ASSERT_TRUE(PlayRounds(1));
    EXPECT_EQ(bm.CurrentWave(), 1);
    EXPECT_EQ(bm.CurrentRound(), 0);
    auto at = std::find(bm.StepTrace.begin(), bm.StepTrace.end(), Step::RoundFinish);
    ASSERT_NE(at, bm.StepTrace.end());
    // The wave's end is set directly to WaveFinish, so its row leads on without a dispatch of its own.
    std::vector<Step> waveChange(at + 1, at + 4);
    EXPECT_EQ(waveChange, (std::vector<Step>{Step::WaveEvent, Step::WaveStart, Step::RoundStart}));
    // 78 / 10 waves: the mask walks 7 cells.
    EXPECT_EQ(bm.WorldMask->TargetGridIndex, 71);
    EXPECT_EQ(BattleUIManager::Of(bm)->ShownLearnSub, 5);
}

// A handler can veto the clearing of pets. The wave change then goes on to WaveStart, and the
// shield is still removed.
TEST_F(StepMachineTest, OnCheckClearPetKeepingThePetsGoesStraightToWaveStart) {
    auto& bm = StartBattle();
    bm.OnCheckClearPet.AddDetached([](bool& clear) { clear = false; });
    // Both flags start as the opposite of what is expected, so the checks pass only if
    // runWaveFinish really writes them.
    bool clearShield = false, clearPet = true;
    bm.runWaveFinish(clearShield, clearPet);
    EXPECT_TRUE(clearShield);
    EXPECT_FALSE(clearPet);
    // Gives the player something to lose, since a shield that was already 0 would prove nothing.
    player().Shield = 5;
    bm.StepTrace.clear();
    bm.CurrentStep = Step::WaveFinish;
    bm.nextStepProcess();
    app().RunFrames(1);  // the new wave's first round begins on the next frame
    ASSERT_GE(bm.StepTrace.size(), 3u);
    EXPECT_EQ(bm.StepTrace[1], Step::WaveStart);
    EXPECT_EQ(player().Shield, 0);
}

// OnFireFinish hands its handlers a delay by reference, and the machine stays in PlayerRunFinish
// for as long as the value they leave.
TEST_F(StepMachineTest, FireFinishWaitsTheDelayTheHandlersLeave) {
    const float delays[] = {0.f, 1.f};
    for (float delay : delays) {
        SCOPED_TRACE(delay);
        auto& bm = StartBattle();
        // Taking the maximum lets a handler lengthen the wait without shortening one that another
        // handler asked for.
        bm.OnFireFinish.AddDetached([delay](float& v) { v = std::max(v, delay); });
        bm.CurrentStep = Step::PlayerRun;
        bm.StepSubList = {"BattlePlayerManager"};
        bm.FinishSubStep("BattlePlayerManager");
        // Even with a delay of 0 the step is not left within the call itself, only once a frame
        // runs.
        EXPECT_EQ(bm.CurrentStep, Step::PlayerRunFinish);
        float start = engine::Time::time();
        app().RunFrames(1);
        if (delay == 0) {
            // No delay: on at the end of the same frame.
            EXPECT_NE(bm.CurrentStep, Step::PlayerRunFinish);
        } else {
            EXPECT_EQ(bm.CurrentStep, Step::PlayerRunFinish);
            ASSERT_TRUE(app().RunUntil([&] { return bm.CurrentStep != Step::PlayerRunFinish; }, 5));
            // The small tolerance absorbs float rounding in the subtraction. The upper bound
            // allows for the wait ending on a frame boundary, slightly after the delay.
            EXPECT_GE(engine::Time::time() - start + 1e-4f, delay);
            EXPECT_LT(engine::Time::time() - start, delay + 0.1f);
        }
        EndBattle();
    }
}

// Runs several frames with one key down and expects no panel and no gift of deletions.
TEST_F(StepMachineTest, DebugChordNeedsBothKeysHeld) {
    using engine::KeyCode;
    const std::pair<bool, bool> cases[] = {{true, false}, {false, true}};
    for (const auto& [ctrl, f10] : cases) {
        SCOPED_TRACE(ctrl ? "LeftControl alone" : "F10 alone");
        auto& bm = StartBattle();
        // Both keys are set in each pass, so the key held in the pass before does not carry over
        // and complete the chord.
        engine::Input::SetKey(KeyCode::LeftControl, ctrl);
        engine::Input::SetKey(KeyCode::F10, f10);
        app().RunFrames(3);
        EXPECT_FALSE(bm.openDebug);
        EXPECT_TRUE(engine::FindObjectsOfType<DebugManagerScript>().empty());
        EXPECT_EQ(bm.DeleteTimes(), 0);
        EndBattle();
    }
}

// The chord is polled every frame, so openDebug has to keep a held chord from opening a panel and
// granting its gifts again and again.
TEST_F(StepMachineTest, HoldingTheDebugChordOpensOnePanelUntilItIsClosed) {
    using engine::KeyCode;
    auto& bm = StartBattle();
    engine::Input::SetKey(KeyCode::LeftControl, true);
    engine::Input::SetKey(KeyCode::F10, true);
    app().RunFrames(1);
    auto panels = engine::FindObjectsOfType<DebugManagerScript>();
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_TRUE(bm.openDebug);
    // Opening the panel also grants 99 deletions and fills the exchange energy to its limit of 6.
    EXPECT_EQ(bm.DeleteTimes(), 99);
    EXPECT_EQ(bm.battleExtraManager->CurrentBulletChange, 6);

    // Still held: no second panel and no second gift.
    bm.battlePlayerManager->DeleteTimes = 0;
    bm.battleExtraManager->CurrentBulletChange = 0;
    app().RunFrames(10);
    EXPECT_EQ(engine::FindObjectsOfType<DebugManagerScript>().size(), 1u);
    EXPECT_EQ(bm.DeleteTimes(), 0);
    EXPECT_EQ(bm.battleExtraManager->CurrentBulletChange, 0);

    // Closed while the keys are still held: the next frame opens another.
    panels[0]->Close();
    // Close clears the flag at once, and that is what lets the still held keys open the next
    // panel, gifts included.
    EXPECT_FALSE(bm.openDebug);
    app().RunFrames(2);
    EXPECT_TRUE(bm.openDebug);
    // Still one panel, so the closed one is gone and does not linger beside the new one.
    EXPECT_EQ(engine::FindObjectsOfType<DebugManagerScript>().size(), 1u);
    EXPECT_EQ(bm.DeleteTimes(), 99);
}
}  // namespace
