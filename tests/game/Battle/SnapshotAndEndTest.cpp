/*
 * Checks what a battle leaves behind when it saves or ends: crystals, level unlocks, the playing
 * record, the kept runs and the achievements. The tests start a battle through the fixture, put
 * managers and records into a chosen state by hand, call one saving or ending method and compare
 * the outcome. Outcomes are read from the live models under GameManager, from the stored data that
 * UserData hands back, or from both where a value must also reach the store.
 */
#include <gtest/gtest.h>

#include "Battle/Data/GameModeBase.h"
#include "Core/GameManager.h"
#include "Core/MainBackManager.h"
#include "Data/UserData.h"
#include "Model/Buff/EventBuffBase.h"
#include "Model/Buff/LevelBuffBase.h"
#include "Model/Buff/SlotBuffBase.h"
#include "Model/Item/ItemDataModel.h"
#include "Model/Item/RemainsBase.h"
#include "Model/Item/UsableItemBase.h"
#include "engine/platform/StorePlatform.h"
#include "support/BattleFixture.h"

namespace {

// Empty subclasses give AddComponent a concrete type to attach; all their behaviour comes from the
// bases, so the snapshot test exercises the base classes' own state.
class SnapEventBuff : public EventBuffBase {};
class SnapSlotBuff : public SlotBuffBase {};
class SnapUnlimitBuff : public UnlimitLevelBuffBase {};

class SnapshotAndEndTest : public BattleTest {
protected:
    TracingBattleManager& Battle(const std::string& mode = "TestNormal", int level = 0) {
        TracingBattleManager& bm = StartBattle({.modeKey = mode, .level = level});
        return bm;
    }
    static GameManager& Game() { return GameManager::Instance(); }
    // Builds a kept run without playing one. Dates are fixed-width text from year down to second,
    // so comparing them as text also orders them by time.
    static BattleSingleSaveModel Kept(const std::string& id, const std::string& date, bool collected) {
        BattleSingleSaveModel k;
        k.RecordID = id;
        k.playingRecord.RecordID = id;
        k.SaveDate = date;
        k.Collectioned = collected;
        return k;
    }
    // Keeps the stored order, so a comparison also shows where a run was inserted or removed.
    static std::vector<std::string> KeptIds() {
        std::vector<std::string> ids;
        for (const auto& r : Game().BattleSave.Records) ids.push_back(r.RecordID);
        return ids;
    }
};

// The boss round counts as 1 to 10, and here each round past the first costs 8: round 2 pays 192 -
// 8 = 184 and round 10 pays 192 - 9 x 8 = 120. Round 12 pays the same as 10, while 0 and -3 pay
// the same as 1.
TEST_F(SnapshotAndEndTest, TheRewardFallsWithTheBossRoundAndNeverDropsBelowOne) {
    TracingBattleManager& bm = Battle("TestNormal", 5);
    bm.battleWaveManager->TotalRound = 40;
    const std::pair<int, int> rounds[] = {{10, 120}, {2, 184}, {0, 192}, {1, 192}, {12, 120}, {-3, 192}};
    for (auto [round, reward] : rounds) EXPECT_EQ(bm.getGameReward(round), reward) << round;
    // With no rounds played the product would be zero, so the floor of 1 decides the reward.
    bm.battleWaveManager->TotalRound = 0;
    EXPECT_EQ(bm.getGameReward(10), 1);
}

TEST_F(SnapshotAndEndTest, TheEndOfARunPaysCrystalsUpToTheCapAndEndsTheRecord) {
    TracingBattleManager& bm = Battle();
    struct Case {
        int before, reward, after;
    };
    // 999990 + 50 would be 1000040 and is cut to 999999. A negative reward leaves the balance at
    // 10 instead of charging it. The 0 + 120 row has to stay last, because the TalentAlert check
    // after the loop depends on the 120 crystals it leaves.
    const Case cases[] = {{999990, 50, 999999}, {10, 0, 10}, {10, -60, 10}, {0, 120, 120}};
    for (const Case& c : cases) {
        Game().GameProcess.GameCrystal = c.before;
        bm.SaveGameEnd(false, c.reward);
        EXPECT_EQ(Game().GameProcess.GameCrystal, c.after) << c.before << "+" << c.reward;
        // The balance must be stored too, not just changed in the live model.
        EXPECT_EQ(UserData::GetProcess().GameCrystal, c.after);
    }
    EXPECT_EQ(Game().GameProcess.TalentAlert, 1);  // 120 crystals and no first talent
    EXPECT_FALSE(UserData::GetPlayingRecord().GameRunning);
    // An Echo run that ends in wave index 0 earns nothing, not a debt.
    bm.battleWaveManager->CurrentWave = 0;
    EXPECT_EQ(bm.EchoReward(), 0);
    bm.battleWaveManager->CurrentWave = 4;
    EXPECT_EQ(bm.EchoReward(), 180);
}

// CheckUnlock returns the newly opened level, or -1 when nothing new opens. Even when it returns
// -1 it may still raise CurrentModeLevel, as the last level shows.
TEST_F(SnapshotAndEndTest, WinningALevelUnlocksTheNextOnce) {
    TracingBattleManager& bm = Battle("TestNormal", 2);  // the test mode has 3 levels
    auto& players = Game().GameProcess.PlayerRecords;
    EXPECT_EQ(bm.CheckUnlock(), -1);  // the character has no record
    players.push_back({});
    // The record is matched to the current character by LifeKey; without a match the call above
    // had nothing to write to.
    players.back().PlayerKey = bm.CurrentPlayer()->LifeKey;
    EXPECT_EQ(bm.CheckUnlock(), 3);  // a new entry
    ASSERT_EQ(players.back().UnlockRecords.size(), 1u);
    EXPECT_EQ(players.back().UnlockRecords[0].ModeKey, "TestNormal");
    EXPECT_EQ(players.back().UnlockRecords[0].CurrentSelectModeLevel, 3);
    EXPECT_EQ(bm.CheckUnlock(), -1);  // already there
    // A stored level of 5 is above the 3 this win would give, so it has to survive the call.
    players.back().UnlockRecords[0].CurrentModeLevel = 5;
    EXPECT_EQ(bm.CheckUnlock(), -1);
    EXPECT_EQ(players.back().UnlockRecords[0].CurrentModeLevel, 5);  // never lowered
    bm.battleWaveManager->GameLevel = 3;  // the last level
    // Set back to 0 so that the rise to 3 can only come from the next call. There is no fourth
    // level to open, hence the -1, yet the win itself is still recorded.
    players.back().UnlockRecords[0].CurrentModeLevel = 0;
    EXPECT_EQ(bm.CheckUnlock(), -1);
    EXPECT_EQ(players.back().UnlockRecords[0].CurrentModeLevel, 3);
}

// Gives every saved field its own recognisable value, so a field that is dropped or swapped with
// another fails its check.
TEST_F(SnapshotAndEndTest, TheWaveStartSnapshotStoresTheNewWaveAndTheRunState) {
    TracingBattleManager& bm = Battle();
    BattleWaveManager& wm = *bm.battleWaveManager;
    wm.WaveData->WaveTag1 = 0;
    wm.WaveData->WaveTag3 = 9;
    wm.TotalRound = 7;
    wm.TotalDmg = 1234;
    auto* event = engine::CreateGameObject("E")->AddComponent<SnapEventBuff>();
    event->buffKey = "Omen";
    // The last two numbers change places in the saved model: Init takes 2, 1, 4 and the expected
    // EventBuffModel ends in 2, 4, 1.
    event->Init(&bm, 2, 1, 4);
    event->BuffTag2 = "x";
    bm.battleExtraManager->EventBuffs.emplace_back(event);
    auto* slot = engine::CreateGameObject("S")->AddComponent<SnapSlotBuff>();
    slot->buffKey = "Mark";
    slot->Init(&bm, 5);
    slot->LoadData(1, 2, 3);
    bm.battleExtraManager->SlotBuffs.emplace_back(slot);
    auto* unlimit = engine::CreateGameObject("U")->AddComponent<SnapUnlimitBuff>();
    unlimit->buffKey = "Grow";
    unlimit->Init(&bm, nullptr);
    // One upgrade after Init gives the saved level 2, which tells it apart from a freshly created
    // buff.
    unlimit->Upgrade();
    bm.battleExtraManager->UnlimitLevelBuffs.emplace_back(unlimit);
    bm.battleExtraManager->UnlimitLevelBuffs.emplace_back();  // an empty entry is skipped

    // WaveStart moves on to the next wave, so starting from 2 the record must hold 3. The round is
    // saved as -1, meaning that no round of the new wave has begun.
    wm.CurrentWave = 2;
    bm.StepObserver = nullptr;
    bm.battleWaveManager->WaveStart();
    bm.SaveGame(false, false);

    PlayingRecordModel saved = UserData::GetPlayingRecord();
    EXPECT_TRUE(saved.GameRunning);
    EXPECT_EQ(saved.CurrentModeKey, "TestNormal");
    EXPECT_EQ(saved.BattleProcess.CurrentWaveIndex, 3);
    EXPECT_EQ(saved.BattleProcess.CurrentWaveRound, -1);
    EXPECT_EQ(saved.BattleProcess.TotalRound, 7);
    EXPECT_EQ(saved.BattleProcess.WaveTag3, 9);
    EXPECT_EQ(saved.TotalDmg, 1234);
    EXPECT_EQ(Game().GameProcess.LastBattleWave, 3);
    ASSERT_EQ(saved.EventBuffs.size(), 1u);
    EXPECT_EQ(saved.EventBuffs[0], (EventBuffModel{"Omen", "", "x", "", false, 2, 4, 1}));
    ASSERT_EQ(saved.SlotBuffs.size(), 1u);
    EXPECT_EQ(saved.SlotBuffs[0], (SlotBuffModel{"Mark", 5, 1, 2, 3}));
    ASSERT_EQ(saved.UnlimitBuffs.size(), 1u);
    EXPECT_EQ(saved.UnlimitBuffs[0], (UnlimitBuffModel{"Grow", 2}));
    EXPECT_TRUE(Game().BattleSave.Records.empty());  // no kept run mid-run
}

// Loads a full set of carried things from a record, adds some that are already marked for removal,
// and expects the saved record to equal the loaded one.
TEST_F(SnapshotAndEndTest, EverythingTheRunCarriesIsSavedWithItsStateAndWhatIsLeavingIsNot) {
    // The item prefabs fetched further down come from ItemData, so items are loaded before
    // anything asks for them.
    Game().LoadItem();
    TracingBattleManager& bm = Battle();
    ASSERT_TRUE(RunToOperate());
    PlayingRecordModel carried;
    carried.RemainsList = {{"TestFireSeal", 1, 2, 3, false}, {"TestOrderSeal", 4, 5, 6, true}};
    carried.UsableItems = {{"TestPotion", 7, 8, 9}};
    carried.PlayerStatus.Buffs = {{"TestBuffA", 2, 3, 4, 5}};
    carried.HugeUnitList = {{"TestHugeUnit", 1, 2, 3}};
    carried.CurrentCarpet = {"TestCarpet", 11, 12, 13};
    carried.BEUsedList = {"EventA"};
    BattleExtraManager& extras = *bm.battleExtraManager;
    extras.LoadData(carried);
    bm.battleEnemyManager->TotalKilled = 17;
    auto pool = LoadPool({"TestBullet", "TestHitBullet", "TestIceBullet"});
    // Removal at the template takes the bullet out of the run for good, so it is not saved. Three
    // bullets go in and two come out, in their old order.
    pool[1]->WaitRemove = BulletRemoveType::AtTemplate;
    pool[2]->WaitRemove = BulletRemoveType::AtInstance;  // only its instance goes
    // On their way out: a relic, an item that was used and a buff that no longer acts.
    bm.AddRemains(Game().ItemData->GetRemainsPrefab("TestFireSeal"))->WaitDestroy = true;
    // The added relic and item share their keys with carried ones, so the save has to filter by
    // the removal flag of each object and not by key.
    extras.AddUsableItem(Game().ItemData->GetUsableItemPrefab("TestPotion"))->WaitDestroy = true;
    if (auto buff = bm.AddBuff(&player(), LoadTemplate<BuffBase>("Buff/TestBuffB"), 1)) buff->WaitDestory = true;

    bm.SaveGame(false, false);
    const PlayingRecordModel saved = UserData::GetPlayingRecord();
    EXPECT_EQ(saved.RemainsList, carried.RemainsList);
    EXPECT_EQ(saved.UsableItems, carried.UsableItems);
    EXPECT_EQ(saved.PlayerStatus.Buffs, carried.PlayerStatus.Buffs);
    EXPECT_EQ(saved.HugeUnitList, carried.HugeUnitList);
    EXPECT_EQ(saved.CurrentCarpet, carried.CurrentCarpet);
    EXPECT_EQ(saved.BEUsedList, carried.BEUsedList);
    EXPECT_EQ(saved.TotalKilled, 17);
    ASSERT_EQ(saved.Bullets.size(), 2u);
    EXPECT_EQ(saved.Bullets[0].BulletKey, "TestBullet");
    EXPECT_EQ(saved.Bullets[1].BulletKey, "TestIceBullet");
}

// With nine or more runs kept, one uncollected run makes room for the new one, the earliest by
// SaveDate. Collected runs are never dropped, so the list may grow past nine.
TEST_F(SnapshotAndEndTest, AFinishedNormalRunJoinsTheKeptRunsWhichDropTheirEarliestUncollected) {
    TracingBattleManager& bm = Battle();
    struct Case {
        const char* name;
        std::vector<BattleSingleSaveModel> before;
        std::vector<std::string> idsAfter;  // before the new run, which always comes last
    };
    // Dates run against the list order: r0 gets day 9 and r8 day 1. Dropping the front entry
    // instead of the earliest would therefore fail. An uncollectedAt of -1 matches no index.
    auto nine = [](bool collected, int uncollectedAt) {
        std::vector<BattleSingleSaveModel> out;
        for (int i = 0; i < 9; ++i)
            out.push_back(Kept("r" + std::to_string(i), "2026/01/0" + std::to_string(9 - i) + " 10:00:00",
                               collected && i != uncollectedAt));
        return out;
    };
    // The only uncollected run has the latest date of all, yet it must go, since the other nine
    // are collected.
    auto ten = nine(true, -1);
    ten.push_back(Kept("late", "2026/02/01 00:00:00", false));
    const Case cases[] = {
        {"nine uncollected: the earliest date goes", nine(false, -1), {"r0", "r1", "r2", "r3", "r4", "r5", "r6", "r7"}},
        {"all collected: nothing goes", nine(true, -1), {"r0", "r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8"}},
        {"one uncollected: it goes", nine(true, 3), {"r0", "r1", "r2", "r4", "r5", "r6", "r7", "r8"}},
        {"ten kept: still trimmed", ten, {"r0", "r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8"}},
        {"few: nothing goes", {Kept("a", "2026/01/01 00:00:00", false)}, {"a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game().BattleSave.Records = c.before;
        bm.SaveGame(true, true);
        auto ids = KeptIds();
        // The new run is popped off next, and pop_back on an empty vector is undefined, so the
        // test stops here if nothing was kept.
        ASSERT_FALSE(ids.empty());
        ids.pop_back();
        EXPECT_EQ(ids, c.idsAfter);
        const auto& added = Game().BattleSave.Records.back();
        EXPECT_TRUE(added.IsWin);
        EXPECT_FALSE(added.Collectioned);
        EXPECT_EQ(added.RecordIndex, -1);
        // The kept copy still counts as running although the battle it came from is over.
        EXPECT_TRUE(added.playingRecord.GameRunning);
        EXPECT_EQ(added.SaveDate.size(), 19u);
        EXPECT_EQ(UserData::GetBattleSave().Records.size(), Game().BattleSave.Records.size());
    }
}

// An Echo run is played from a kept run and reports back to it through CopyFromRecordID instead of
// adding an entry of its own.
TEST_F(SnapshotAndEndTest, AnEchoRunRaisesItsSourcesBestWaveAndKeepsNoRun) {
    TracingBattleManager& bm = Battle("TestEcho");
    ASSERT_TRUE(bm.IsEchoMode);
    BattleSingleSaveModel source = Kept("source", "2026/01/01 00:00:00", true);
    source.UnlimitWave = 5;
    Game().BattleSave.Records = {Kept("other", "2026/01/01 00:00:00", false), source};
    // Reads the record the battle has already written and changes only the source id, leaving the
    // rest as the battle set it.
    PlayingRecordModel written = UserData::GetPlayingRecord();
    written.CopyFromRecordID = "source";
    BattleCoreSeam::SetPlayingRecord(written);

    bm.battleWaveManager->CurrentWave = 7;
    bm.SaveGame(true, false);
    EXPECT_EQ(Game().BattleSave.Records.size(), 2u);
    // Wave index 7 is the eighth wave, so the best rises from 5 to 8. The run with the other id
    // stays at 0.
    EXPECT_EQ(Game().BattleSave.Records[1].UnlimitWave, 8);
    EXPECT_EQ(Game().BattleSave.Records[0].UnlimitWave, 0);
    EXPECT_EQ(Game().GameProcess.LastBattleWave, 7);
    EXPECT_FALSE(UserData::GetPlayingRecord().GameRunning);  // the finishing snapshot writes no record
    bm.battleWaveManager->CurrentWave = 3;
    bm.SaveGame(true, false);
    EXPECT_EQ(Game().BattleSave.Records[1].UnlimitWave, 8);  // never lowered
}

// Giving up still pays for the rounds played and keeps the run, but as one that was not won.
TEST_F(SnapshotAndEndTest, AbandoningShowsTheResultAndEndsTheRun) {
    TracingBattleManager& bm = Battle("TestNormal", 1);
    bm.battleWaveManager->TotalRound = 10;
    bm.Abandon();
    EXPECT_EQ(bm.CurrentStep, Step::Result);
    ASSERT_TRUE(bm.LastResultShown);
    EXPECT_FALSE(bm.LastResultShown->IsEcho);
    EXPECT_EQ(bm.LastResultShown->Reward, 24);  // 15 x 10 x 16 / 100
    EXPECT_EQ(Game().GameProcess.GameCrystal, 24);
    EXPECT_EQ(Game().BattleSave.Records.size(), 1u);
    EXPECT_FALSE(Game().BattleSave.Records[0].IsWin);
}

// Uses a level above 15 to show that no level achievement is reported for it, then level 3 to show
// that one normally is. The pool achievement does not depend on the level.
TEST_F(SnapshotAndEndTest, AWonRunReportsItsLevelAndAFullPool) {
    engine::StorePlatform::Install(nullptr);
    auto* go = engine::CreateGameObject("MainBack");
    go->tag = Global::Param_MainBackTag;
    auto* back = go->AddComponent<MainBackManager>();
    // Searches the cache afresh on each call, so it sees what later Achievement calls add.
    auto has = [&](AchievementEnum a) {
        return std::find(back->achieveCache.begin(), back->achieveCache.end(), a) != back->achieveCache.end();
    };
    TracingBattleManager& bm = Battle("TestNormal", 16);
    bm.Achievement(false);
    EXPECT_TRUE(back->achieveCache.empty());  // nothing for a run that was not won
    LoadPool(std::vector<std::string>(35, "TestBullet"));
    bm.Achievement(true);
    EXPECT_TRUE(has(AchievementEnum::FullPower));
    for (int l = 0; l < 15; ++l) EXPECT_FALSE(has(static_cast<AchievementEnum>(l)));  // no level past 15
    bm.battleWaveManager->GameLevel = 3;
    bm.Achievement(true);
    EXPECT_TRUE(has(AchievementEnum::Level3));
    engine::StorePlatform::Install(nullptr);
}

}  // namespace
