// The shipped carpets, each hooked to a started battle as a run's carpet is and driven by the
// events its rule hangs on: the story of each is the wave, the round and what the player holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Global.h"
#include "Model/Battle/BattleRecords.h"
#include "Data/UserData.h"
#include "Model/Enchant/EnchantBase.h"
#include "Model/Item/CarpetBase.h"
#include "engine/resources/Resources.h"
#include "support/BattleFixture.h"
#include "support/content/TestItems.h"

namespace {

// Each test starts a battle without a pool, runs it to the operate step, hooks a carpet and then
// raises the battle's events by hand. The carpet is hooked that late so that the events of the
// battle's own start do not count towards its rule.
class CarpetFamilyTest : public ShippedBattleTest {
protected:
    // Makes a copy of the carpet's template and lets Init tie it to the battle. A missing template
    // is recorded as a failure and answered with nullptr, so callers wrap the call in ASSERT_TRUE
    // to stop there.
    CarpetBase* Hook(const std::string& key) {
        auto* tpl = engine::Resources::LoadKey<CarpetBase>(Global::Path_Carpet, key);
        EXPECT_TRUE(tpl) << key;
        if (!tpl) return nullptr;
        CarpetBase* carpet = engine::Instantiate(tpl);
        carpet->Init(&battle());
        return carpet;
    }
    // Sets the counters only and raises no event, so a rule acts just when the test raises its
    // event. Both counters start at 0: wave 10 is the eleventh.
    void AtWave(int wave, int round = 0) {
        battle().battleWaveManager->CurrentWave = wave;
        battle().battleWaveManager->CurrentRound = round;
    }
};

TEST_F(CarpetFamilyTest, EachCarpetsRuleAtTheWavesItActsOn) {
    // GloryLionCarpet adds 5 at the wave's end, 4 to 9. SunEmpireCarpet adds the wave index plus
    // one: 1 at wave 0, 10 at wave 9, and 95 + 10 stops at the limit of 99. MagicExploCarpet acts
    // only in round 0 of wave 10, where the round start sets 99 charges and the wave's end takes
    // them to 0. In round 1 or wave 9 the 3 charges stay.
    struct Case {
        const char* key;
        int wave, round, deleteBefore;
        bool roundStart, waveEnd;  // the events raised, in that order
        int deleteAfter;
        float rare, legendary;  // what one bullet draw's modifiers become
    } cases[] = {
        {"DefaultCarpet", 3, 0, 4, true, true, 4, 0, 0},
        {"GloryLionCarpet", 2, 0, 4, false, true, 9, 0.08f, 0},
        {"SunEmpireCarpet", 0, 0, 0, false, true, 1, -0.12f, -0.06f},
        {"SunEmpireCarpet", 9, 0, 0, false, true, 10, -0.12f, -0.06f},
        {"SunEmpireCarpet", 9, 0, 95, false, true, 99, -0.12f, -0.06f},
        {"MagicExploCarpet", 10, 0, 3, true, false, 99, 0, 0},
        {"MagicExploCarpet", 10, 0, 3, true, true, 0, 0, 0},
        {"MagicExploCarpet", 10, 1, 3, true, false, 3, 0, 0},
        {"MagicExploCarpet", 9, 0, 3, true, true, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " at wave " + std::to_string(c.wave) + ", round " + std::to_string(c.round));
        StartBattle({.bullets = NoPool(), .deleteTimes = c.deleteBefore});
        ASSERT_TRUE(RunToOperate());
        AtWave(c.wave, c.round);
        const int before = battle().DeleteTimes();
        // Makes sure the starting charges are the row's own, since the result is compared as a
        // total and not as a difference.
        ASSERT_EQ(before, c.deleteBefore);
        ASSERT_TRUE(Hook(c.key));
        // The start has to come before the end, as in a real wave: the row that ends at 0 depends
        // on the 99 being given first and then removed.
        if (c.roundStart) battle().OnRoundStart.Raise();
        if (c.waveEnd) battle().OnWaveFinish.Raise();
        EXPECT_EQ(battle().DeleteTimes(), c.deleteAfter);
        // A fresh model for each case, so the rates read below are what this one draw received.
        SelectionModifyModel draw;
        battle().OnBeforeBulletSelection.Raise(draw);
        EXPECT_FLOAT_EQ(draw.RareRateModify, c.rare);
        EXPECT_FLOAT_EQ(draw.LegendaryRateModify, c.legendary);
        // Ends the battle within the loop so that the next row starts with its own charges and
        // only its own carpet hooked.
        EndBattle();
    }
}

TEST_F(CarpetFamilyTest, TheGoldenTrailMakesAboutOneExtraBulletInFiveLegendary) {
    StartBattle({.bullets = NoPool()});
    ASSERT_TRUE(RunToOperate());
    ASSERT_TRUE(Hook("GoldenTrailCarpet"));
    int legendary = 0;
    for (int i = 0; i < 1000; ++i) {
        // Set back to Rare on each pass, because the handler changes the value in place and a
        // Legendary would otherwise carry over.
        ItemQualityEnum quality = ItemQualityEnum::Rare;
        battle().OnExtraBulletSelection.Raise(quality);
        legendary += quality == ItemQualityEnum::Legendary;
        ASSERT_TRUE(quality == ItemQualityEnum::Rare || quality == ItemQualityEnum::Legendary);
    }
    // One in five of 1000 is 200, with a standard deviation of about 12.6. The limits lie nearly
    // four deviations away, so a run fails by chance only very rarely.
    EXPECT_GT(legendary, 150);
    EXPECT_LT(legendary, 250);
}

// The second, fourth and eighth relic gained act at every check; the others and a ninth do not.
TEST_F(CarpetFamilyTest, TheBitAnthemForcesTheSecondFourthAndEighthRelic) {
    // The list holds positions from 0, so the second, fourth and eighth relic appear as 1, 3 and
    // 7. With nine relics the row also covers those between them and the one after the eighth.
    struct Case {
        int relics;
        std::vector<int> forced;
    } cases[] = {{1, {}}, {2, {1}}, {9, {1, 3, 7}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relics);
        StartBattle({.bullets = NoPool()});
        ASSERT_TRUE(RunToOperate());
        // The relic is made in code under a relic path, so the test does not depend on the effects
        // of a shipped one.
        auto* tpl = engine::Resources::NewTemplate("Item/Remains/CarpetTestSeal", "CarpetTestSeal");
        auto* relicTemplate = tpl->AddComponent<TestNumberRelic>();
        relicTemplate->itemKey = "CarpetTestSeal";
        // The same template is added again and again; each call must give an entry of its own,
        // which the count check confirms before positions are compared.
        for (int i = 0; i < c.relics; ++i) battle().AddRemains(relicTemplate);
        ASSERT_EQ(static_cast<int>(battle().RemainsList().size()), c.relics);
        ASSERT_TRUE(Hook("BitAnthemCarpet"));
        // One check is enough to mark all the relics due at the same time.
        battle().OnBeforeRemainsCheck.Raise();
        std::vector<int> forced;
        for (int i = 0; i < c.relics; ++i)
            if (battle().RemainsList()[static_cast<size_t>(i)]->WaitForceActive) forced.push_back(i);
        EXPECT_EQ(forced, c.forced);
        EndBattle();
    }
}

// A pool of 15 bullets or fewer is offered one more enchant with a bullet, its stack by the
// bullet's quality and doubled after the fourth wave.
TEST_F(CarpetFamilyTest, TheCleanFireOffersAnEnchantToSmallPools) {
    // The stack is 1 for Normal, 2 for Rare, 3 for Epic and 4 for Legendary, and doubles from wave
    // index 4 on: Legendary gives 4 * 2 = 8 there, while Rare at index 3 still gives 2. Pools of
    // 15 and 16 stand on either side of the size limit.
    struct Case {
        int pool, wave;
        ItemQualityEnum quality;
        int stack;  // 0: none offered
    } cases[] = {
        {15, 0, ItemQualityEnum::Normal, 1},   {16, 0, ItemQualityEnum::Normal, 0}, {15, 4, ItemQualityEnum::Legendary, 8},
        {3, 4, ItemQualityEnum::Normal, 2},    {3, 3, ItemQualityEnum::Rare, 2},    {3, 1, ItemQualityEnum::Epic, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("pool " + std::to_string(c.pool) + ", wave " + std::to_string(c.wave));
        StartBattle({.bullets = NoPool()});
        ASSERT_TRUE(RunToOperate());
        LoadPool(std::vector<std::string>(static_cast<size_t>(c.pool), "TestBullet"));
        AtWave(c.wave);
        ASSERT_TRUE(Hook("CleanFireCarpet"));
        // The bullet on offer is made outside the pool, so it does not count towards the size the
        // rule looks at.
        auto* offered = engine::CreateGameObject("offered")->AddComponent<TestBullet>();
        offered->itemQuality = c.quality;
        EnchantDataList enchants;
        // The list goes in empty and the handler appends to it, so what it holds afterwards came
        // from this event.
        battle().OnModifyEnchantBeforeSelect.Raise(enchants, offered);
        if (c.stack == 0) {
            EXPECT_TRUE(enchants.empty());
        } else {
            ASSERT_EQ(enchants.size(), 1u);
            EXPECT_EQ(enchants[0].Stack, c.stack);
            // Whichever enchant is offered, it must not be of this kind.
            EXPECT_FALSE(engine::ComponentRegistry::IsA(enchants[0].Enchant.get(), "LaterFireEnchantScript"));
        }
        EndBattle();
    }
}

// Even rounds give 2 energy; only with the energy full may a magazine bullet gain 1 instead.
TEST_F(CarpetFamilyTest, TheNortherKingdomGivesEnergyOnEvenRoundsAndPowerWhenItIsFull) {
    StartBattle({.bullets = NoPool()});
    ASSERT_TRUE(RunToOperate());
    ASSERT_TRUE(Hook("NortherKingdomCarpet"));
    // A reference to the manager's own counter: assigning to it below sets the battle's energy.
    auto& energy = battle().battleExtraManager->CurrentBulletChange;
    auto magazine = LoadMagazine({"TestBullet"});
    const int damage = magazine[0]->CurrentDamage;
    struct Step {
        // Round 0 counts as even. There 5 + 2 stops at the full 6, and round 2 takes 2 to 4; the
        // odd rounds 1 and 3 leave the energy alone.
        int round, energyBefore, energyAfter;
    } steps[] = {{1, 2, 2}, {3, 5, 5}, {0, 5, 6}, {2, 2, 4}};
    for (const Step& st : steps) {
        SCOPED_TRACE(st.round);
        AtWave(0, st.round);
        energy = st.energyBefore;
        battle().OnBeforePlayerOperate.Raise();
        EXPECT_EQ(energy, st.energyAfter);
        // The bullet must not gain in any of these steps, not even when the energy is filled up in
        // the same call: it has to be full beforehand.
        EXPECT_EQ(magazine[0]->CurrentDamage, damage);
    }
    int strengthened = 0;
    for (int i = 0; i < 200; ++i) {
        // Filled on each pass, as the power is given only from full energy. The round is still the
        // even 2 of the last step.
        energy = 6;
        const int before = magazine[0]->CurrentDamage;
        battle().OnBeforePlayerOperate.Raise();
        // Sums the damage gained. At 1 a time and a chance of one half, 200 passes give about 100,
        // and the limits leave 30 either way.
        strengthened += magazine[0]->CurrentDamage - before;
    }
    EXPECT_GT(strengthened, 70);
    EXPECT_LT(strengthened, 130);
    // With no bullet to choose from, the full energy must stay as it is and the draw must not
    // reach into an empty list.
    hero().Magazine.clear();
    energy = 6;
    battle().OnBeforePlayerOperate.Raise();  // an empty magazine: nothing to strengthen
    EXPECT_EQ(energy, 6);
}

// A deleted bullet's enchants go to the bullet right of it in its row; the last of a row passes none.
TEST_F(CarpetFamilyTest, TheRebirthPassesADeletedBulletsEnchantsToTheRight) {
    // Rows hold six, so index 5 ends the first row: its enchant must not move on to 6, though a
    // bullet lies there. Indexes 2 and 7 have a neighbour in their own row.
    struct Case {
        int deleted;
        int receiver;  // -1: none
    } cases[] = {{2, 3}, {5, -1}, {7, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deleted);
        StartBattle({.bullets = NoPool()});
        ASSERT_TRUE(RunToOperate());
        // Twelve bullets, each of a pool template of its own.
        std::vector<BulletBase*> templates;
        hero().Magazine.clear();
        for (int i = 0; i < 12; ++i) {
            // One template per slot, because enchants sit on the template: with a shared one every
            // slot would show the enchant and the receiver could not be told.
            auto* tpl = engine::Instantiate(LoadTemplate<BulletBase>("Item/TestBullet"), hero().transform());
            tpl->TemplateInit(&battle());
            auto* instance = engine::Instantiate(tpl);
            // The index given here is the magazine slot, which must match the position in the list
            // for the neighbour to be found.
            instance->Init(&battle(), tpl, i, nullptr);
            hero().Magazine.emplace_back(instance);
            templates.push_back(tpl);
        }
        auto* enchant = LoadTemplate<EnchantBase>("Enchant/Critical");
        templates[static_cast<size_t>(c.deleted)]->AddTemplateEnchant(enchant, 3);
        ASSERT_TRUE(Hook("RebirthCarpet"));
        // Only the event is raised and the bullet stays in the magazine, so the slots keep their
        // numbers while the results are read.
        battle().OnDeleteBullet.Raise(c.deleted, true);
        for (int i = 0; i < 12; ++i) {
            // The deleted bullet's own enchants are left out of the check; the rule is about who
            // receives them.
            if (i == c.deleted) continue;
            SCOPED_TRACE(i);
            const auto& held = templates[static_cast<size_t>(i)]->Enchants;
            EXPECT_EQ(held.size(), i == c.receiver ? 1u : 0u);
            if (i == c.receiver && !held.empty()) {
                // The stack of 3 has to arrive whole, not as a new enchant of 1.
                EXPECT_EQ(held[0]->StackNum, 3);
            }
        }
        EndBattle();
    }
}

TEST_F(CarpetFamilyTest, TheRebirthGivesDeleteChargesOnlyForTheBlacksmithsBullets) {
    StartBattle({.bullets = NoPool(), .deleteTimes = 0});
    ASSERT_TRUE(RunToOperate());
    ASSERT_TRUE(Hook("RebirthCarpet"));
    auto* bullet = LoadTemplate<BulletBase>("Item/TestBullet");
    // The flag tells whether the blacksmith gave the bullet. 300 additions without it must yield
    // nothing at all, so this part needs no tolerance.
    for (int i = 0; i < 300; ++i) battle().OnAddBulletToPool.Raise(bullet, false);
    EXPECT_EQ(battle().DeleteTimes(), 0);
    for (int i = 0; i < 500; ++i) battle().OnAddBulletToPool.Raise(bullet, true);
    // Between 26 and 79 charges from 500 additions fits a chance of about one in ten. The upper
    // limit also stays below 99, where the charges stop and the count would say nothing.
    EXPECT_GT(battle().DeleteTimes(), 25);
    EXPECT_LT(battle().DeleteTimes(), 80);
}

// Half the triple merges bring a second upgraded copy that gains the merge's damage twice.
TEST_F(CarpetFamilyTest, TheDesertMazeDoublesAboutHalfTheMerges) {
    StartBattle({.bullets = NoPool()});
    ASSERT_TRUE(RunToOperate());
    ASSERT_TRUE(Hook("DesertMazeCarpet"));
    auto* merged = LoadTemplate<BulletBase>("Item/TestBullet");
    // Adds one upgraded copy first to learn its damage without a merge bonus. The pool is counted
    // after it, so this copy is not taken for a doubled one.
    const int base = battle().AddBullet(merged, {}, true)->CurrentDamage;
    const size_t before = battle().BulletPool().size();
    // Raises only the merge event, so each bullet that joins the pool now is the carpet's extra
    // copy. Half of 40 is 20, and 9 to 31 are accepted.
    for (int i = 0; i < 40; ++i) battle().OnTripBulletToPool.Raise(merged, {}, 4);
    const auto& pool = battle().BulletPool();
    const size_t copies = pool.size() - before;
    EXPECT_GT(copies, 8u);
    EXPECT_LT(copies, 32u);
    for (size_t i = before; i < pool.size(); ++i) {
        // The merge's damage of 4 is gained twice, 4 * 2 = 8 on top of the plain upgraded copy.
        EXPECT_EQ(pool[i]->CurrentDamage, base + 8);
        EXPECT_EQ(pool[i]->UpgradeLevel, 1);
    }
}

// The 99 charges of the wave with index 10 come once a run: a battle resumed at that wave finds
// the mark they left in the saved carpet; another run gets them again.
TEST_F(CarpetFamilyTest, TheMagicBurstGivesItsChargesOnceARunAlsoAcrossAResume) {
    StartBattle({.bullets = NoPool(), .deleteTimes = 0});
    ASSERT_TRUE(RunToOperate());
    // The record is marked as a running game with a known seed and an unmarked carpet, so the mark
    // read back later can only come from the round start below.
    PlayingRecordModel saved = UserData::GetPlayingRecord();
    saved.GameRunning = true;
    saved.ModeSeed = 41;
    saved.CurrentCarpet = {"MagicExploCarpet", 0, 0, 0};
    UserData::SavePlayingRecord(saved);
    AtWave(10);
    ASSERT_TRUE(Hook("MagicExploCarpet"));
    battle().OnRoundStart.Raise();
    EXPECT_EQ(battle().DeleteTimes(), 99);
    // Kept as a copy, because the record is written again for each case.
    const CarpetModel marked = UserData::GetPlayingRecord().CurrentCarpet;

    // Both cases carry the same mark and differ only in the seed, so the mark must be tied to its
    // run: 41 finds its own and gives 0, while 42 does not accept it and gives 99.
    struct Case {
        int seed, deleteAfter;
    } cases[] = {{41, 0}, {42, 99}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        // At the top of the loop, because the first pass still has the battle that left the mark.
        EndBattle();
        StartBattle({.bullets = NoPool(), .deleteTimes = 0});
        ASSERT_TRUE(RunToOperate());
        saved = UserData::GetPlayingRecord();
        saved.GameRunning = true;
        saved.ModeSeed = c.seed;
        saved.CurrentCarpet = marked;
        UserData::SavePlayingRecord(saved);
        AtWave(10);
        CarpetBase* resumed = Hook("MagicExploCarpet");
        ASSERT_TRUE(resumed);
        // Hook makes a fresh carpet, so the saved tags are handed over here, as on a resume. This
        // must come before the round start, where the rule looks for its mark.
        resumed->LoadTag(marked.Tag1, marked.Tag2, marked.Tag3);
        battle().OnRoundStart.Raise();
        EXPECT_EQ(battle().DeleteTimes(), c.deleteAfter);
    }
}

}  // namespace
