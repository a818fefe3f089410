/*
 * Checks how the wave manager moves through rounds and waves, brings enemies and mines, offers
 * events and draws bullets. Two tests run whole battles through StartBattle, where played rounds
 * advance the counters. The others use Standalone, which gives a manager its mode data without a
 * battle and leaves the test to set CurrentRound and CurrentWave by hand. Bullet draws go through
 * the replaceable BulletCatalogue function, so FakeCatalogue can count what the manager asks for.
 * Rates are random per slot, so those tests check ranges over many slots.
 */
#include <gtest/gtest.h>

#include <map>

#include "Battle/Data/NormalModeData.h"
#include "Battle/UI/BattleEventDialogScript.h"
#include "Core/GameManager.h"
#include "support/BattleFixture.h"

namespace {

class WaveManagerTest : public BattleTest {
protected:
    // A wave manager outside a battle on the test Normal mode, with as many waves as asked.
    BattleWaveManager* Standalone(int waves = 3) {
        auto* wm = engine::CreateGameObject("Waves")->AddComponent<BattleWaveManager>();
        auto* mode = engine::Instantiate(LoadTemplate<NormalModeData>("Battle/Data/TestNormal"), wm->transform());
        // Further waves are copies of the first one, added before Init so that it sees the full
        // list. A mode that already has enough waves is left as it is.
        while (static_cast<int>(mode->waveDatas.size()) < waves)
            mode->waveDatas.push_back(std::make_shared<NormalModeData::NormalWaveDataBase>(*mode->waveDatas[0]));
        // The null stands where a battle would go, as there is none here.
        mode->Init(nullptr, 0, 7);
        wm->WaveData = mode;
        wm->CurrentWaveData = mode->GetSingleWaveData(0, 0);
        return wm;
    }
    // Gives access to the Normal mode's own members, such as waveDatas; null if the manager holds
    // another kind of mode.
    NormalModeData* ModeOf(BattleWaveManager* wm) { return dynamic_cast<NormalModeData*>(wm->WaveData.get()); }
};

TEST_F(WaveManagerTest, ANewRunPlaysTheModesRoundsAndMovesToTheNextWaveAfterTheEliminateRound) {
    TracingBattleManager& bm = StartBattle({.modeKey = "TestNormal"});
    BattleWaveManager& wm = *bm.battleWaveManager;
    ASSERT_TRUE(wm.WaveData);
    EXPECT_EQ(wm.TotalWave(), 3);
    ASSERT_TRUE(RunToOperate());
    EXPECT_EQ(wm.CurrentRound, 0);
    EXPECT_EQ(wm.GetCurrentRoundAction(), RoundTypeEnum::EnemyRound);
    player().HPMax = player().HP = 100000;  // the player fires nothing yet: it must outlive the dead rush
    ASSERT_TRUE(PlayRounds(4));  // rounds 0..3, now in the eliminate round
    EXPECT_EQ(wm.GetCurrentRoundAction(), RoundTypeEnum::EliminateRound);
    EXPECT_EQ(wm.CurrentWave, 0);
    BattleUIManager::Of(bm)->CloseLearnSub();  // the eliminate round's tip holds the game until closed
    ASSERT_TRUE(PlayRounds(1));
    EXPECT_EQ(wm.CurrentWave, 1);
    EXPECT_EQ(wm.CurrentRound, 0);
    // Four rounds and then one more have been started since the first, which makes 5 even though
    // CurrentRound is back at 0.
    EXPECT_EQ(wm.TotalRound, 5);  // the first round of the run is not counted
    EXPECT_EQ(wm.CurrentWaveData, wm.WaveData->GetSingleWaveData(0, 1));
    EXPECT_TRUE(wm.CurrentWaveData->IsBossWave());
}

TEST_F(WaveManagerTest, AResumedRunContinuesItsSavedWave) {
    TracingBattleManager& bm = StartBattle({.resume = true, .savedWave = 2, .savedTotalRound = 9, .modeKey = "TestNormal"});
    BattleWaveManager& wm = *bm.battleWaveManager;
    ASSERT_TRUE(RunToOperate());
    EXPECT_EQ(wm.CurrentWave, 2);
    EXPECT_EQ(wm.CurrentRound, 0);
    // Unlike in a new run, the first round after resuming is counted: 9 saved plus 1.
    EXPECT_EQ(wm.TotalRound, 10);
    // Waves count from 0, so wave 2 is the last of 3.
    EXPECT_TRUE(wm.CheckLastWave());
    EXPECT_EQ(wm.GetEnemyBasicHp(), 80);
}

TEST_F(WaveManagerTest, TheWaveListSkipsWavesPastTheLast) {
    BattleWaveManager* wm = Standalone(12);
    struct Case {
        int start, length;
        std::vector<int> waves;
    };
    // Twelve waves have the indexes 0 to 11: from 10, a length of 5 yields just 10 and 11, and 12
    // is already past the end. A length of zero or less gives an empty list.
    const Case cases[] = {{10, 5, {10, 11}}, {12, 1, {}}, {0, 0, {}}, {3, 2, {3, 4}}, {5, -1, {}}};
    for (const Case& c : cases) {
        std::vector<int> got;
        for (const auto& w : wm->GetWaveList(c.start, c.length)) got.push_back(w->WaveIndex);
        EXPECT_EQ(got, c.waves) << c.start << "," << c.length;
    }
}

TEST_F(WaveManagerTest, RoundsBringNewEnemiesAtTheWavesStrengthAndOneMineAWave) {
    BattleWaveManager* wm = Standalone();
    // No battle advances the rounds here, so the test picks the round whose enemies it wants.
    wm->CurrentRound = 0;
    auto born = wm->GetBornEnemy();
    ASSERT_EQ(born.size(), 4u);
    for (EnemyBase* e : born) {
        EXPECT_NE(e, LoadTemplate<EnemyBase>("Life/Mode/A"));  // a new object, not the template
        EXPECT_EQ(e->HPMax, 40);
        EXPECT_EQ(e->HP, 40);
        EXPECT_EQ(e->Damage, 3);
    }
    EXPECT_EQ(wm->CheckMine(), nullptr);  // round 0 holds no mine
    wm->CurrentRound = 3;
    EnemyBase* mine = wm->CheckMine();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->HPMax, 40);
    EXPECT_EQ(mine->Damage, 1);  // set up with no damage: the enemy base's floor
    // The round is still 3, so it is the mine already given that makes this one null.
    EXPECT_EQ(wm->CheckMine(), nullptr);  // once a wave
    // Starting a wave puts the round one before the first, so that the next advance lands on 0,
    // and allows a mine again.
    wm->WaveStart();
    EXPECT_EQ(wm->CurrentRound, -1);
    wm->CurrentRound = 0;  // wave 1's second-to-last round
    EXPECT_NE(wm->CheckMine(), nullptr);
}

TEST_F(WaveManagerTest, AnEventOfferWithoutCardsWaitsForItsSkipAndNoOfferFinishesAtOnce) {
    BattleWaveManager* wm = Standalone();
    int finished = 0;
    wm->ShowWaveEvent(nullptr, [&] { ++finished; });
    // Checked without running a frame: a missing offer calls back inside ShowWaveEvent itself.
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(wm->CurrentEventDialog);
    wm->ShowWaveEvent(ModeOf(wm)->GetWaveEvents(1, 1), [&] { ++finished; });  // an offer with an empty pool
    engine::Ref<BattleEventDialogScript> dialog = wm->CurrentEventDialog.As<BattleEventDialogScript>();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->Events.empty());
    // The condition never holds, so this simply lets the full second pass.
    app().RunUntil([] { return false; }, 1);
    EXPECT_EQ(finished, 1) << "nothing closes it but the player";
    ASSERT_TRUE(dialog->canOperate);
    dialog->Skip();
    // Together with the wait below this brackets the delay: not finished after 0.15 s, finished by
    // 0.25 s.
    app().RunUntil([] { return false; }, 0.15);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(app().RunUntil([&] { return finished == 2; }, 0.1));  // 0.2 s after the skip
    app().RunUntil([] { return false; }, 3.1);
    // The reference turns false when the dialog object is destroyed.
    EXPECT_FALSE(dialog) << "gone 3 s after it finished";
}

// A catalogue that hands out numbered bullets of each quality while its stock lasts.
struct FakeCatalogue {
    std::map<ItemQualityEnum, int> stock;
    // Counts requests, not deliveries, so it shows the qualities the manager chose even where the
    // stock runs out.
    std::map<ItemQualityEnum, int> asked;
    std::vector<BulletBase*> made;
    // The returned function keeps a pointer to this catalogue, so the catalogue must live as long
    // as the manager may draw from it.
    BattleWaveManager::BulletDraw Draw() {
        return [this](ItemQualityEnum q, int count, const std::vector<std::string>&, ElementTypeEnum) {
            asked[q] += count;
            std::vector<BulletBase*> out;
            // Hands out fewer than asked when stock ends. A quality missing from the map starts at
            // 0 and so yields nothing.
            for (int i = 0; i < count && stock[q] > 0; ++i, --stock[q]) {
                auto* b = engine::CreateGameObject("Bullet")->AddComponent<BulletBase>();
                // The key is the number of the quality, which lets a test tell from a bullet alone
                // which quality it was drawn as.
                b->itemKey = std::to_string(static_cast<int>(q));
                out.push_back(b);
                made.push_back(b);
            }
            return out;
        };
    }
};

TEST_F(WaveManagerTest, OfferedBulletsFollowTheQualityRatesAndFillWithNormals) {
    BattleWaveManager* wm = Standalone();
    // A reference into wave 0, the wave a standalone manager is on, so assigning to it changes the
    // rates of the next draw.
    auto& rates = *ModeOf(wm)->waveDatas[0]->BulletLevel;
    auto offer = [&](float legendary, float epic, float rare, int refresh, int num, FakeCatalogue& cat,
                     float legendaryModify = 0) {
        rates = {legendary, epic, rare};
        // Far more of each than any call here asks for, so no slot is refilled for want of stock
        // and the counts reflect the rates alone.
        cat.stock = {{ItemQualityEnum::Normal, 1000}, {ItemQualityEnum::Rare, 1000}, {ItemQualityEnum::Epic, 1000},
                     {ItemQualityEnum::Legendary, 1000}};
        wm->BulletCatalogue = cat.Draw();
        SelectionModifyModel modify;
        modify.CurrentRefreshTime = refresh;
        modify.LegendaryRateModify = legendaryModify;
        return wm->GetBulletSelection(modify, ElementTypeEnum::None, num, {});
    };
    {
        FakeCatalogue cat;  // every rate 0: all Normal
        EXPECT_EQ(offer(0, 0, 0, 0, 3, cat).size(), 3u);
        EXPECT_EQ(cat.asked[ItemQualityEnum::Normal], 3);
        EXPECT_EQ(cat.asked[ItemQualityEnum::Rare], 0);
    }
    {
        FakeCatalogue cat;  // 0.4 x 1.1^8 = 0.86 < 1: refreshes past 8 add nothing, so some slots stay Normal
        offer(0, 0, 0.4f, 12, 400, cat);
        // At 0.86 about 57 of 400 slots stay Normal. Had all 12 refreshes counted, 0.4 x 1.1^12 =
        // 1.26 would have left none.
        EXPECT_GT(cat.asked[ItemQualityEnum::Normal], 20);
        EXPECT_LT(cat.asked[ItemQualityEnum::Normal], 100);
    }
    {
        FakeCatalogue cat;  // a negative modifier never makes a rate negative, and a rate of 1 fills every slot
        offer(0, 1, 0, 0, 50, cat, -0.5f);
        EXPECT_EQ(cat.asked[ItemQualityEnum::Epic] + cat.asked[ItemQualityEnum::Normal], 50);
        EXPECT_GE(cat.asked[ItemQualityEnum::Epic], 49);
    }
    {
        FakeCatalogue cat;  // one Epic left for two Epic slots: the missing slot is a Normal
        // Set by hand because offer would refill the stock that has to run short here.
        rates = {0, 1, 0};
        cat.stock = {{ItemQualityEnum::Epic, 1}, {ItemQualityEnum::Normal, 10}};
        wm->BulletCatalogue = cat.Draw();
        auto got = wm->GetBulletSelection({}, ElementTypeEnum::None, 2, {});
        ASSERT_EQ(got.size(), 2u);
        std::multiset<std::string> keys;
        for (auto* b : got) keys.insert(b->itemKey);
        // Compared as a multiset, since the order of the bullets doesn't matter: one Normal and
        // one Epic.
        EXPECT_EQ(keys, (std::multiset<std::string>{"1", "3"}));
    }
}

TEST_F(WaveManagerTest, TalentTenRaisesTheRareRateFromWaveFour) {
    BattleWaveManager* wm = Standalone(6);
    auto& rates = *ModeOf(wm)->waveDatas[4]->BulletLevel;
    rates = {0, 0, 0.7f};  // 0.7 x 1.2 = 0.84
    FakeCatalogue cat;
    cat.stock = {{ItemQualityEnum::Normal, 1000}, {ItemQualityEnum::Rare, 1000}};
    wm->BulletCatalogue = cat.Draw();
    // Counts from 0 and must match the waveDatas entry changed above, or other rates would be
    // drawn.
    wm->CurrentWave = 4;
    wm->GetBulletSelection({}, ElementTypeEnum::None, 1000, {});
    const int plain = cat.asked[ItemQualityEnum::Rare];
    GameManager::Instance().GameProcess.PlayerTalents.push_back({10, true});
    cat.asked.clear();
    // The first draw used up about 700 of the Rare stock, so both draws start from the same
    // amount.
    cat.stock = {{ItemQualityEnum::Normal, 1000}, {ItemQualityEnum::Rare, 1000}};
    wm->GetBulletSelection({}, ElementTypeEnum::None, 1000, {});
    EXPECT_NEAR(plain, 700, 60);
    // The two accepted ranges, 640 to 760 and 790 to 890, don't overlap, so passing both shows a
    // real rise and not chance.
    EXPECT_NEAR(cat.asked[ItemQualityEnum::Rare], 840, 50);
}

}  // namespace
