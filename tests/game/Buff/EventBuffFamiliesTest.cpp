/*
 * Event buffs are granted in a running battle, the battle's events are raised by hand, and the
 * outcome is read back from the lives, the pool, the enemy list or the argument the event carries.
 * The fixture starts a battle and stops it at the player's turn; Grant adds a buff from its
 * template, At moves the wave and round, and RoundStart and Attack wrap the two longer paths. A
 * granted buff stays hooked until it is disabled or the battle ends, so several tests disable one
 * before they go on. Chance effects are raised many times and checked against a band around the
 * expected count.
 */
#include <gtest/gtest.h>

#include "Buff/EventBuff/NamedEventBuffs.h"
#include "Core/GameManager.h"
#include "Data/Local.h"
#include "Model/Battle/BattleRecords.h"
#include "Model/Buff/EventBuffBase.h"
#include "Model/ContentTable.h"
#include "Model/Item/BulletDataModel.h"
#include "Model/Life/MoveRateModel.h"
#include "Model/Buff/SlotBuffBase.h"
#include "Model/Item/RemainsBase.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "support/BattleFixture.h"
#include "support/content/TestItems.h"

namespace {

// The shipped event buffs, granted as their cards grant them, in a battle waiting at its first
// PlayerOperate; the events they hook are raised as the battle raises them.
class EventBuffFamiliesTest : public ShippedBattleTest {
protected:
    // Half of 100 hit points leaves room both ways: a heal is not cut off by the maximum and a
    // small loss does not kill. Tests that expect 98, 110 or 160 count from these two values.
    void SetUp() override {
        ShippedBattleTest::SetUp();
        GameManager::Instance().LoadBullet();
        StartBattle({.bullets = NoPool(), .deleteTimes = 0});
        ASSERT_TRUE(RunToOperate());
        hero().HPMax = 100;
        hero().HP = 50;
    }
    // A missing template is reported with EXPECT because ASSERT cannot be used in a function that
    // returns a value. The defaults, wave -1 and round 0, serve buffs that are not tied to a wave;
    // the time gate, the invasion and the insect shell pass their own.
    EventBuffBase* Grant(const std::string& key, int wave = -1, int round = 0) {
        auto* prefab = LoadTemplate<EventBuffBase>("Buff/EventBuff/" + key);
        EXPECT_TRUE(prefab) << key;
        return battle().AddEventBuff(prefab, wave, round, -1);
    }
    // Writes the counters straight into the wave manager without running any battle step, so
    // nothing is raised by the move itself. Both count from 0.
    void At(int wave, int round) {
        battle().battleWaveManager->CurrentWave = wave;
        battle().battleWaveManager->CurrentRound = round;
    }
    // The round-start walk of the event buffs, as the RoundStart step runs it.
    void RoundStart(int wave, int round) {
        // The position and the step must be set before the walk, since the buffs compare their
        // target wave and round with them. Two frames then run before the step goes back to the
        // player's turn.
        At(wave, round);
        battle().CurrentStep = Step::RoundStart;
        battle().battleExtraManager->CheckEventBuff();
        app().RunFrames(2);
        battle().CurrentStep = Step::PlayerOperate;
    }
    // One attack of dmg on the target through the before-attack hook; the damage it ends with.
    int Attack(ILife* target, int dmg, bool deadRush = false, ILife* source = nullptr) {
        auto attack = std::make_shared<AttackModel>();
        attack->Damage = dmg;
        attack->IsDeadRush = deadRush;
        attack->LifeSource = source;
        auto modify = std::make_shared<AttackModifyModel>();
        battle().OnBeforeAttack.Raise(target, modify, attack);
        return attack->Damage;
    }
    // Depends on the bullet catalogue that SetUp has loaded.
    BulletBase* CatalogueBullet(ItemQualityEnum quality) { return GameManager::Instance().BulletData->GetBullet(quality); }
};

// Each suns buff pays 4, so two of them give 8, which also shows that equal buffs add up and do
// not replace each other.
TEST_F(EventBuffFamiliesTest, WaveEndBoonsPayOutAtEveryWaveEnd) {
    struct Case {
        const char* name;
        std::vector<std::string> buffs;
        int deleteTimes;  // gained at one wave end
        size_t poolGrowth;
    };
    const Case cases[] = {
        {"two suns", {"SunEventBuff", "SunEventBuff"}, 8, 0},
        {"division", {"DivisionEventBuff"}, 6, 0},
        {"lode: a rare gem", {"LodeEventBuff"}, 0, 1},
        {"anti-gravity pays in exchange energy", {"AntiGravityEventBuff"}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new battle for each case drops the buffs of the case before; otherwise the 8 charges
        // of the two suns would be paid again on top of the 6 of the division case.
        EndBattle();
        StartBattle({.bullets = NoPool(), .deleteTimes = 0});
        ASSERT_TRUE(RunToOperate());
        for (const auto& key : c.buffs) Grant(key);
        const size_t pool = battle().BulletPool().size();
        battle().OnWaveFinish.Raise();
        app().RunFrames(2);
        EXPECT_EQ(battle().DeleteTimes(), c.deleteTimes);
        // Must stop the test on a mismatch: the next lines call back() on the pool, which is
        // undefined for an empty one.
        ASSERT_EQ(battle().BulletPool().size(), pool + c.poolGrowth);
        if (c.poolGrowth) {
            EXPECT_EQ(battle().BulletPool().back()->itemQuality, ItemQualityEnum::Rare);
            EXPECT_TRUE(GameManager::Instance().BulletData->GetGemBullets(ItemQualityEnum::Rare).size() > 0);
        }
    }
    // The count is capped by the battle.
    Grant("SunEventBuff");
    // Two suns on top of 95 charges would make 95 + 4 + 4 = 103, so the result of 99 can come only
    // from the cap.
    Grant("SunEventBuff");
    battle().AddDeleteTimes(95);
    battle().OnWaveFinish.Raise();
    EXPECT_EQ(battle().DeleteTimes(), 99);
}

TEST_F(EventBuffFamiliesTest, EtherWindGrowsThePoolsStrongestBulletByItsShare) {
    GameManager::Instance().LoadBullet();
    auto pool = LoadPool({"Bullet/Normal/FireBullet", "Bullet/Normal/FireBullet"});
    ASSERT_EQ(pool.size(), 2u);
    pool[0]->CurrentDamage = 3;   // 20 % of 3 is below 1: still 1
    pool[1]->CurrentDamage = 30;  // the strongest: 20 % is 6
    // One raise changes one bullet: 30 gains 6 and becomes 36, while the 3 next to it stays as it
    // was.
    Grant("EtherWindEventBuff");
    battle().OnWaveFinish.Raise();
    EXPECT_EQ(pool[0]->CurrentDamage, 3);
    EXPECT_EQ(pool[1]->CurrentDamage, 36);
    // Both are set back to 3 to make the tie. 20 % of 3 is 0.6, lifted to 1, so the first bullet
    // ends at 4 and the second keeps its 3.
    pool[1]->CurrentDamage = 3;
    pool[0]->CurrentDamage = 3;  // a tie goes to the first in the pool
    battle().OnWaveFinish.Raise();
    EXPECT_EQ(pool[0]->CurrentDamage, 4);
    EXPECT_EQ(pool[1]->CurrentDamage, 3);
}

// Rows run in one battle and share one enemy. Attack leaves the target's hit points alone, so the
// rows differ only in the buff, the wave and the target.
TEST_F(EventBuffFamiliesTest, AttackBoonsAndBurdensChangeTheDamageOfTheAttacksTheyAimAt) {
    TestEnemy* enemy = SpawnEnemy(100, 30);
    struct Case {
        const char* name;
        const char* buff;
        int wave;
        ILife* target;
        int dmg, expected;
    };
    // The unstable reality grows with the wave: it adds 2 to an attack of 5 in wave 2 and 4 in
    // wave 13. The cut-in takes 1 off and does not stop at zero, so an attack of 0 leaves the hook
    // at -1.
    const Case cases[] = {
        {"unstable reality on an enemy", "UnstableRealityEventBuff", 2, enemy, 5, 7},
        {"unstable reality in wave index 13", "UnstableRealityEventBuff", 13, enemy, 5, 9},
        {"unstable reality spares the player", "UnstableRealityEventBuff", 13, &hero(), 5, 5},
        {"cut-in on an enemy", "CutinEventBuff", 0, enemy, 5, 4},
        {"cut-in below nothing", "CutinEventBuff", 0, enemy, 0, -1},
        {"cut-in spares the player", "CutinEventBuff", 0, &hero(), 5, 5},
        {"void shield never takes an attack of 14", "VoidShieldEventBuff", 0, enemy, 14, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventBuffBase* buff = Grant(c.buff);
        At(c.wave, 0);
        // The repeats matter for the void shield, which acts by chance. If it took attacks of 14
        // at its usual 11 in 100, thirty tries would show it in about 97 of 100 runs.
        for (int i = 0; i < 30; ++i) EXPECT_EQ(Attack(c.target, c.dmg), c.expected);
        // Also keeps the rows apart: with no new battle between them, a buff left enabled would
        // change the damage expected in the next row.
        buff->Disable();  // a disabled buff acts no more
        EXPECT_EQ(Attack(c.target, c.dmg), c.dmg);
    }
}

// Bands are wide on purpose, more than three standard deviations to each side, so that ordinary
// luck does not fail the test while a clearly wrong rate still does.
TEST_F(EventBuffFamiliesTest, ChanceBurdensHitAboutAsOftenAsTheirRate) {
    TestEnemy* enemy = SpawnEnemy(100, 30);
    EventBuffBase* shield = Grant("VoidShieldEventBuff");
    int cancelled = 0;
    // A cancelled attack leaves the hook with a damage of -99999. The attack of 15 is the smallest
    // the shield reacts to, as the row with 14 in the test above shows.
    for (int i = 0; i < 1000; ++i) cancelled += Attack(enemy, 15) == -99999 ? 1 : 0;
    // 1000 tries at 11 in 100 give 110. The roll starts at 0, so "<= 10" covers the eleven values
    // 0 to 10.
    EXPECT_NEAR(cancelled, 110, 35) << "d100 <= 10: 11 in 100";
    shield->Disable();

    Grant("ParticleEventBuff");
    int hits = 0;
    for (int i = 0; i < 200; ++i) {
        // Set back before every raise, so that a value below 50 means a hit in this round and not
        // one left over from an earlier round.
        hero().HP = 50;
        battle().OnRoundStart.Raise();
        if (hero().HP < 50) {
            ++hits;
            EXPECT_EQ(hero().HP, 49) << "always for 1";
        }
    }
    // 200 rounds at 76 in 100 give 152; the values 0 to 75 are the 76 that hit.
    EXPECT_NEAR(hits, 152, 25) << "d100 <= 75: 76 in 100";
}

TEST_F(EventBuffFamiliesTest, DeadRushBurdensActOnlyOnDeadRushes) {
    TestEnemy* beyond = SpawnEnemy(100, Global::Param_MapGridNum - 1);
    // Accepts a battle that has no target grid for the world mask. The expectations below
    // therefore ask the enemy itself whether it stands in the mask instead of taking it for
    // granted.
    ASSERT_TRUE(beyond->CheckInWorldMask() || !battle().WorldMaskTargetGrid());
    Grant("DeathCometEventBuff");
    EXPECT_EQ(Attack(&hero(), 20, false, beyond), 20);
    // The share is 3 on a damage of 20. On a damage of 2 it would fall below 1, so the least raise
    // applies and the result is 3.
    EXPECT_EQ(Attack(&hero(), 20, true, beyond), beyond->CheckInWorldMask() ? 23 : 20);
    EXPECT_EQ(Attack(&hero(), 2, true, beyond), beyond->CheckInWorldMask() ? 3 : 2) << "at least 1 more";

    Grant("PermanentDamageEventBuff");
    // The second burden listens after the attack, so it needs a raise of its own: Attack goes
    // through the before-attack hook alone. Only the dead rush flag differs between the two calls.
    auto raiseAfter = [&](bool deadRush) {
        auto attack = std::make_shared<AttackModel>();
        attack->IsDeadRush = deadRush;
        battle().OnAfterAttack.Raise(&hero(), attack, std::make_shared<AttackResultModel>());
    };
    raiseAfter(false);
    EXPECT_EQ(hero().HPMax, 100);
    raiseAfter(true);
    // Maximum and current hit points both fall by 2, from 100 to 98 and from 50 to 48.
    EXPECT_EQ(hero().HPMax, 98);
    EXPECT_EQ(hero().HP, 48);
}

// LifeHpModify and LifeShieldModify return the gain after the buffs have changed it; the enemy
// itself is not touched, so the pairs do not influence each other.
TEST_F(EventBuffFamiliesTest, EffulgenceGrowsEveryEnemyGainByAtLeastOne) {
    TestEnemy* enemy = SpawnEnemy(100, 30);
    Grant("EffulgenceEventBuff");
    // A gain of 0 still becomes 1 through the least raise, 10 becomes 13, and a loss of 5 passes
    // unchanged because the buff works on gains, not on losses.
    const std::pair<int, int> gains[] = {{0, 1}, {10, 13}, {-5, -5}};
    for (auto [gain, expected] : gains) {
        EXPECT_EQ(battle().LifeHpModify(enemy, 50, gain), expected) << gain;
        EXPECT_EQ(battle().LifeShieldModify(enemy, 0, gain), expected) << gain;
    }
    EXPECT_EQ(battle().LifeHpModify(&hero(), 50, 10), 10) << "the player's heals stay";
}

// Both burdens act when the bullets are fired, but pick from opposite ends: the nearest enemy gets
// Heavy and Hard, the farthest gets Fury.
TEST_F(EventBuffFamiliesTest, FightStartBurdensPickTheirEnemies) {
    TestEnemy* near = SpawnEnemy(100, 20);
    TestEnemy* far = SpawnEnemy(100, 40);
    SpawnEnemy(100, 20);  // a tie with the nearest: the first listed is taken
    Grant("CorruptionEarthEventBuff");
    auto* fury = dynamic_cast<EventBuffBase*>(Grant("FuryEventBuff"));
    // Fury comes by chance, so one raise would prove nothing. At one in five, sixty fires without
    // it happen fewer than two times in a million runs.
    for (int i = 0; i < 60; ++i) battle().OnFireBullet.Raise();
    EXPECT_TRUE(near->CheckBuff("Heavy"));
    EXPECT_TRUE(near->CheckBuff("Hard"));
    EXPECT_FALSE(far->CheckBuff("Heavy"));
    EXPECT_TRUE(far->CheckBuff("Fury")) << "about one fire in five";
    EXPECT_FALSE(near->CheckBuff("Fury"));
    fury->Disable();
}

// The two heals round a small share differently: the lord flag lifts it to 1, the shadow heal cuts
// it down to 0. Maxima of 10 and 100 make the difference visible.
TEST_F(EventBuffFamiliesTest, LordFlagAndShadowHealHealByTheirShare) {
    TestEnemy* boss = SpawnEnemy(10, 30);
    // The level is what makes this enemy count for the flag; the plain one beside it has the same
    // hit points and gets nothing.
    boss->Level = LifeLevelEnum::S;
    boss->HP = 5;
    TestEnemy* plain = SpawnEnemy(10, 31);
    plain->HP = 5;
    Grant("LordFlagEventBuff");
    battle().OnFireBullet.Raise();
    EXPECT_EQ(boss->HP, 6) << "5 % of 10 is below 1: 1";
    EXPECT_EQ(boss->Shield, 1);
    EXPECT_EQ(plain->HP, 5) << "only elites and bosses";
    // The buff granted last is the last in the list. It has to go quiet before the next fire, or
    // both heals would act on the same raise.
    battle().EventBuffs().back()->Disable();

    // The shadow heal: only beyond the world mask, and 5 % of 10 truncates to nothing.
    TestEnemy* small = SpawnEnemy(10, Global::Param_MapGridNum - 1);
    TestEnemy* big = SpawnEnemy(100, Global::Param_MapGridNum - 2);
    TestEnemy* near = SpawnEnemy(100, 5);
    ASSERT_TRUE(small->CheckInWorldMask() && big->CheckInWorldMask());
    ASSERT_FALSE(near->CheckInWorldMask());
    // Starts at 5, 50 and 50. The shadow heal then adds 0 to the first (0.5 cut off), 5 to the
    // second and nothing to the third, which stands short of the mask.
    for (TestEnemy* e : {small, big, near}) e->HP = e->HPMax / 2;
    Grant("ShadowHealEventBuff");
    battle().OnFireBullet.Raise();
    EXPECT_EQ(small->HP, 5);
    EXPECT_EQ(big->HP, 55);
    EXPECT_EQ(near->HP, 50) << "short of the world mask";
}

// Two buffs with different targets wait in the same battle: the gate for wave 3, round 0, the
// invasion for wave 5, round 1. Each must leave the other's turn alone.
TEST_F(EventBuffFamiliesTest, RoundStartBuffsActInTheirWaveAndRoundOnly) {
    GameManager::Instance().BulletData->InitBattleData(PlayerEnum::Everyone);
    BulletBase* kind = CatalogueBullet(ItemQualityEnum::Normal);
    ASSERT_TRUE(kind);
    auto* gate = dynamic_cast<TimeGateEventScript*>(Grant("TimeGateEvent", 3, 0));
    ASSERT_TRUE(gate);
    gate->SetData(kind->itemKey);
    // The text shows the wave counted from 1, so target wave 3 reads as "4".
    EXPECT_EQ(gate->GetInfo(false), FillInfo(Local::GetBuffLocal("TimeGateEvent", true), {"4", kind->GetName()}));
    auto* invasion = dynamic_cast<InvasionEventBuffScript*>(Grant("InvasionEventBuff", 5, 1));
    ASSERT_TRUE(invasion);
    invasion->SetData("Soldier", 3);

    const size_t pool = battle().BulletPool().size();
    const size_t enemies = battle().EnemyList().size();
    // Near misses, chosen so that a check of only one number would fail: 3/1 has the gate's wave,
    // 2/0 and 5/0 its round; 5/0 has the invasion's wave, 3/1 and 4/1 its round.
    for (auto [wave, round] : {std::pair{2, 0}, {3, 1}, {5, 0}, {4, 1}}) {
        RoundStart(wave, round);
        EXPECT_EQ(battle().BulletPool().size(), pool) << wave << "/" << round;
        EXPECT_EQ(battle().EnemyList().size(), enemies) << wave << "/" << round;
    }
    RoundStart(3, 0);
    ASSERT_EQ(battle().BulletPool().size(), pool + 1);
    EXPECT_EQ(battle().BulletPool().back()->itemKey, kind->itemKey);
    EXPECT_EQ(battle().BulletPool().back()->UpgradeLevel, 1);
    EXPECT_TRUE(gate->Disabled);
    // The three enemies are the count handed to SetData above.
    RoundStart(5, 1);
    EXPECT_EQ(battle().EnemyList().size(), enemies + 3);
    EXPECT_TRUE(invasion->Disabled);
    RoundStart(3, 0);  // disabled: never again
    RoundStart(5, 1);
    EXPECT_EQ(battle().BulletPool().size(), pool + 1);
    EXPECT_EQ(battle().EnemyList().size(), enemies + 3);
}

TEST_F(EventBuffFamiliesTest, RoundStartBuffsOnBrokenDataDoNothingHarmful) {
    // A gate whose bullet left the catalogue waits, enabled; an invasion count that is no
    // positive whole number brings one enemy.
    auto* gate = dynamic_cast<TimeGateEventScript*>(Grant("TimeGateEvent", 1, 0));
    gate->SetData("NoSuchBullet");
    const size_t pool = battle().BulletPool().size();
    RoundStart(1, 0);
    EXPECT_EQ(battle().BulletPool().size(), pool);
    EXPECT_FALSE(gate->Disabled);
    for (const char* count : {"x", "0", "-2", ""}) {
        SCOPED_TRACE(count);
        auto* invasion = dynamic_cast<InvasionEventBuffScript*>(Grant("InvasionEventBuff", 2, 1));
        // The tags are written directly because SetData takes the count as a number, while a saved
        // record holds it as text and so could hold any of these strings.
        invasion->BuffTag1 = "Soldier";
        invasion->BuffTag2 = count;
        EXPECT_EQ(invasion->Count(), 1);
    }
    const size_t enemies = battle().EnemyList().size();
    RoundStart(2, 1);
    // Four invasions were granted for the same wave and round, one for each broken count, and each
    // brings its single enemy.
    EXPECT_EQ(battle().EnemyList().size(), enemies + 4);
}

TEST_F(EventBuffFamiliesTest, InsectShellGrowsOnceAndSkipsTheNextWavesRelicChoiceOnly) {
    At(4, 0);
    auto* shell = dynamic_cast<InsectShellEventBuffScript*>(Grant("InsectShellEventBuff", 5, 0));
    ASSERT_TRUE(shell);
    // Growth is a separate call and not part of being granted: it adds 60 to the maximum and to
    // the current hit points, 100 to 160 and 50 to 110.
    shell->GrantHpMax();
    EXPECT_EQ(hero().HPMax, 160);
    EXPECT_EQ(hero().HP, 110);
    // Buffs answer through the reference. Wave 4 comes before the target, 5 is the target and
    // spends the shell, and 6 shows that the spent shell leaves the choice alone.
    for (auto [wave, skipped] : {std::pair{4, false}, {5, true}, {6, false}}) {
        At(wave, 3);
        bool needSelect = true;
        battle().OnCheckNeedSelectRemains.Raise(needSelect);
        EXPECT_EQ(needSelect, !skipped) << wave;
    }
    EXPECT_TRUE(shell->Disabled);

    // A resumed run makes the shell again from its template and its saved values, as the
    // restore does: the saved maximum already holds the growth, so nothing is granted again.
    EventBuffBase* restored = Grant("InsectShellEventBuff", 5, 0);
    // Values in order: three empty tags, disabled, wave 5, -1, round 0. Had the growth been
    // granted again, the hero would stand at 220 and 170.
    restored->LoadData("", "", "", true, 5, -1, 0);
    EXPECT_EQ(hero().HPMax, 160);
    EXPECT_EQ(hero().HP, 110);
}

// No buff is disabled along the way because each one listens to a different event. Most of them
// answer by changing an argument passed by reference, so the value is read after the raise.
TEST_F(EventBuffFamiliesTest, BlacksmithAndOfferBoonsChangeWhatTheyAreHanded) {
    Grant("GorgeousClipperEventBuff");
    int drop = 10;
    battle().OnBlacksmithEnergyDrop.Raise(nullptr, drop);
    EXPECT_EQ(drop, 13);
    Grant("HolyCrownEventBuff");
    int stack = 1;
    battle().OnTripUpgrade.Raise(nullptr, nullptr, stack);
    EXPECT_EQ(stack, 3);
    Grant("TreasureHunterEventBuff");
    SelectionModifyModel model;
    battle().OnBeforeBulletSelection.Raise(model);
    EXPECT_FLOAT_EQ(model.EpicRateModify, 0.01f);
    EXPECT_FLOAT_EQ(model.LegendaryRateModify, 0.01f);
    EXPECT_FLOAT_EQ(model.RareRateModify, 0);
    Grant("FixedEventBuff");
    for (auto [charges, cleared] : {std::pair{4, true}, {5, false}}) {
        // Adds the difference, which sets the count to exactly 4 and then 5 whatever it was
        // before. From 5 charges on the flag is turned off.
        battle().AddDeleteTimes(charges - battle().DeleteTimes());
        bool clear = true;
        battle().OnCheckClearPet.Raise(clear);
        EXPECT_EQ(clear, cleared) << charges;
    }
    hero().HP = 40;  // 5 % of 60 missing is 3
    Grant("HealerEventBuff");
    battle().OnDeleteBullet.Raise(0, true);
    EXPECT_EQ(hero().HP, 43);
}

// A skipped blacksmith choice strengthens, about one time in three, the magazine bullets that
// stand on slot buffs; never the others, never after a bullet was taken, never without slot buffs.
TEST_F(EventBuffFamiliesTest, EnergyTransferStrengthensOnlyTheBulletsOnSlotBuffs) {
    auto magazine = LoadMagazine({"Bullet/Normal/FireBullet", "Bullet/Normal/IceCrystal"});
    ASSERT_EQ(magazine.size(), 2u);
    BulletBase* marked = magazine[0];
    BulletBase* plain = magazine[1];
    Grant("EnergyTransferEventBuff");
    // Damage is held twice, by the bullet in the magazine and by its template, so both are noted
    // before anything is raised.
    const int plainDamage = plain->CurrentDamage, plainTemplate = plain->RunStateHolder()->CurrentDamage;

    const int before = marked->CurrentDamage;
    // A null bullet stands for a skipped choice. At 35 in 100, twenty raises would let a wrong
    // gain slip by less than once in 5000 runs.
    for (int i = 0; i < 20; ++i) battle().OnBlacksmithResult.Raise(nullptr, {});
    EXPECT_EQ(marked->CurrentDamage, before) << "no slot buff in the run: nothing";

    // Slot 0 is where the marked bullet stands; the plain one in slot 1 stays without a slot buff.
    ASSERT_TRUE(battle().AddSlotBuff(LoadTemplate<SlotBuffBase>("Buff/SlotBuff/SlotArmorBreaker"), 0));
    for (int i = 0; i < 20; ++i) battle().OnBlacksmithResult.Raise(plain, {});
    EXPECT_EQ(marked->CurrentDamage, before) << "a bullet was taken: nothing";

    const int templateBefore = marked->RunStateHolder()->CurrentDamage;
    for (int i = 0; i < 300; ++i) battle().OnBlacksmithResult.Raise(nullptr, {});
    // Each success adds 1 damage, so the growth is also the number of successes: 300 tries at 35
    // in 100 give 105.
    const int gains = marked->CurrentDamage - before;
    EXPECT_NEAR(gains, 105, 30) << "d100 < 35: 35 in 100";
    EXPECT_EQ(marked->RunStateHolder()->CurrentDamage - templateBefore, gains) << "its template grows with it";
    EXPECT_EQ(plain->CurrentDamage, plainDamage);
    EXPECT_EQ(plain->RunStateHolder()->CurrentDamage, plainTemplate);
}

// The tenth to twelfth relics are forced active at every relic check, as far as they exist.
TEST_F(EventBuffFamiliesTest, AnalysisForcesTheTenthToTwelfthRelics) {
    auto* tpl = engine::Resources::NewTemplate("Item/Remains/AnalysisTestSeal", "AnalysisTestSeal");
    auto* relic = tpl->AddComponent<TestNumberRelic>();
    relic->itemKey = "AnalysisTestSeal";
    // One relic is added again and again, since only the place in the list matters here. The
    // filling loop below relies on AddRemains accepting repeats; if it refused them, the loop
    // would not end.
    Grant("AnalysisEventBuff");
    for (int count : {9, 11, 14}) {
        SCOPED_TRACE(count);
        while (static_cast<int>(battle().RemainsList().size()) < count) battle().AddRemains(relic);
        // Clears the flags of the round before, so that each count shows what this one check has
        // forced.
        for (const auto& r : battle().RemainsList()) r->WaitForceActive = false;
        battle().OnBeforeRemainsCheck.Raise();
        std::vector<int> forced;
        for (int i = 0; i < count; ++i)
            if (battle().RemainsList()[static_cast<size_t>(i)]->WaitForceActive) forced.push_back(i);
        // Counted from 0, the tenth to twelfth relics are 9, 10 and 11. Nine relics reach none of
        // them, eleven reach two, and with fourteen the last two stay unforced.
        const std::vector<int> expected = count == 9 ? std::vector<int>{} : count == 11 ? std::vector<int>{9, 10} : std::vector<int>{9, 10, 11};
        EXPECT_EQ(forced, expected);
    }
}

TEST_F(EventBuffFamiliesTest, GambleStoneTurnsTheFirstRoundsBlacksmithIntoAGem) {
    Grant("GambleStoneEventBuff");
    const size_t pool = battle().BulletPool().size();
    // Round 0 both times: blacksmith level 2 gives a rare gem and level 3 an epic one. The cleared
    // flag tells the blacksmith not to open its dialog.
    for (auto [round, level, quality] : {std::tuple{0, 2, ItemQualityEnum::Rare}, {0, 3, ItemQualityEnum::Epic}}) {
        At(1, round);
        int checkLevel = level;
        bool extCheck = true;
        battle().OnBlacksmithActive.Raise(checkLevel, extCheck);
        EXPECT_FALSE(extCheck) << "no choice dialog";
        EXPECT_EQ(battle().BulletPool().back()->itemQuality, quality);
    }
    EXPECT_EQ(battle().BulletPool().size(), pool + 2);
    At(1, 1);
    int checkLevel = 2;
    bool extCheck = true;
    battle().OnBlacksmithActive.Raise(checkLevel, extCheck);
    EXPECT_TRUE(extCheck) << "from round 1 the blacksmith works as ever";
    EXPECT_EQ(battle().BulletPool().size(), pool + 2);
}

TEST_F(EventBuffFamiliesTest, TwistNeverActsOnThePlayersOwnDelete) {
    auto pool = LoadPool({"Bullet/Normal/FireBullet"});
    ASSERT_EQ(pool.size(), 1u);
    Grant("TwistEventBuff");
    const size_t before = battle().BulletPool().size();
    // The second argument marks the player's own delete. The raise alone does not take the bullet
    // out of the pool, so the same one can be used in each turn.
    for (int i = 0; i < 50; ++i) battle().OnDeleteBulletSuccess.Raise(pool[0], true);
    EXPECT_EQ(battle().BulletPool().size(), before);
    int back = 0;
    for (int i = 0; i < 100; ++i) {
        const size_t n = battle().BulletPool().size();
        battle().OnDeleteBulletSuccess.Raise(pool[0], false);
        // Counts turns in which the pool grew, not bullets, so a turn adds at most 1 whatever came
        // back.
        back += battle().BulletPool().size() > n ? 1 : 0;
    }
    EXPECT_NEAR(back, 50, 20) << "d101 <= 50";
}

// A resumed run makes each saved event buff again from its template and its saved values: the
// enabled ones act again, a disabled one stays dimmed and quiet, a key the content lacks is skipped,
// and the insect shell's growth is not granted a second time.
TEST_F(EventBuffFamiliesTest, ARestoredRunBringsItsEventBuffsBackAsTheyWereSaved) {
    // Set as a save made after the shell's growth would hold them, to show that the restore adds
    // no further 60.
    hero().HPMax = 160;
    hero().HP = 110;
    PlayingRecordModel record;
    record.EventBuffs = {
        {"SunEventBuff", "", "", "", false, -1, -1, 0},
        {"InsectShellEventBuff", "", "", "", true, 5, -1, 0},
        {"NoSuchEventBuff", "", "", "", false, -1, -1, 0},
        {"InvasionEventBuff", "Soldier", "3", "", false, 5, -1, 1},
    };
    // Emptied first, so that the count and the positions below belong to the restored buffs alone.
    // The unknown key leaves no gap: the sun is at 0, the shell at 1 and the invasion at 2.
    battle().battleExtraManager->EventBuffs.clear();
    battle().battleExtraManager->LoadData(record);
    ASSERT_EQ(battle().EventBuffs().size(), 3u);
    EXPECT_EQ(hero().HPMax, 160) << "the saved maximum already holds the shell's growth";
    EXPECT_EQ(hero().HP, 110);

    EventBuffBase* shell = battle().EventBuffs()[1].get();
    EXPECT_TRUE(shell->Disabled);
    EXPECT_FLOAT_EQ(shell->Render()->color.a, 0.5f) << "dimmed";
    At(5, 3);
    bool needSelect = true;
    battle().OnCheckNeedSelectRemains.Raise(needSelect);
    EXPECT_TRUE(needSelect) << "a spent shell skips nothing";

    auto* invasion = dynamic_cast<InvasionEventBuffScript*>(battle().EventBuffs()[2].get());
    ASSERT_TRUE(invasion);
    EXPECT_EQ(invasion->TargetWave, 5);
    EXPECT_EQ(invasion->TargetRound, 1);
    EXPECT_EQ(invasion->Count(), 3);
    const size_t enemies = battle().EnemyList().size();
    RoundStart(5, 1);
    EXPECT_EQ(battle().EnemyList().size(), enemies + 3);

    // Brings the charges back to zero, so that the 4 paid by the sun is the whole count.
    battle().AddDeleteTimes(-battle().DeleteTimes());
    battle().OnWaveFinish.Raise();
    EXPECT_EQ(battle().DeleteTimes(), 4) << "the sun shines again";
}

TEST_F(EventBuffFamiliesTest, EveryShippedEventBuffHasItsTextsFilled) {
    const std::vector<std::pair<std::string, std::string>> filled = {
        {"SunEventBuff", "4"}, {"UnstableRealityEventBuff", "14"}, {"CrystalStorageEventBuff", "50"},
        {"VoidShieldEventBuff", "15"}, {"ParticleEventBuff", "75"}};
    for (const auto& [key, shown] : filled) {
        EventBuffBase* buff = Grant(key);
        const std::string info = buff->GetInfo(false);
        EXPECT_NE(info.find(shown), std::string::npos) << key << ": " << info;
        // A brace left in the text would mean a placeholder that was not filled. A name equal to
        // its key would mean that no name text was found.
        EXPECT_EQ(info.find('{'), std::string::npos) << key << ": " << info;
        EXPECT_NE(buff->GetName(), key);
    }
}

TEST_F(EventBuffFamiliesTest, TailWindSpeedsOnlyTheEnemiesBeyondTheWorldMask) {
    TestEnemy* beyond = SpawnEnemy(100, Global::Param_MapGridNum - 1);
    TestEnemy* near = SpawnEnemy(100, 5);
    Grant("TailWindEventBuff");
    // The expected speed follows from the enemy's own answer about the mask: 2 becomes 2.5 inside
    // it and stays 2 outside.
    for (auto [enemy, faster] : {std::pair{beyond, beyond->CheckInWorldMask()}, {near, near->CheckInWorldMask()}}) {
        auto model = std::make_shared<MoveRateModel>();
        model->OriginMoveRate = 2;
        model->CurrentMoveRate = 2;
        battle().OnEnemyMoveRateChange.Raise(enemy, model);
        EXPECT_FLOAT_EQ(model->CurrentMoveRate, faster ? 2.5f : 2.f);
    }
}

TEST_F(EventBuffFamiliesTest, FirstRoundBurdensBringTheirEnemiesAndBulletsInRoundZeroOnly) {
    Grant("BugWaveEventBuff");
    Grant("MagicTideEventBuff");
    // Round 1 comes first and must bring nothing; round 0 then brings three enemies and two
    // bullets, which shows that the wrong round has not used the buffs up.
    for (auto [round, enemies, bullets] : {std::tuple{1, 0u, 0u}, {0, 3u, 2u}}) {
        SCOPED_TRACE(round);
        const size_t e = battle().EnemyList().size(), b = battle().BulletPool().size();
        At(2, round);
        battle().OnRoundStart.Raise();
        EXPECT_EQ(battle().EnemyList().size(), e + enemies);
        ASSERT_EQ(battle().BulletPool().size(), b + bullets);
        if (bullets) {
            EXPECT_EQ(battle().BulletPool().back()->itemKey, "MagicBubble");
        }
        if (enemies) {
            EXPECT_EQ(battle().EnemyList().back()->lifeKey(), "SharpBeetle");
        }
    }
}

TEST_F(EventBuffFamiliesTest, CrystallizationBringsItsStoneOnlyIntoAPoolWithoutOne) {
    Grant("CrystallizationEventBuff");
    int added = 0;
    for (int i = 0; i < 200; ++i) {
        // Each turn needs an empty pool: a stone kept from an earlier turn would stop the next one
        // and be counted again in the size.
        LoadPool({});
        battle().OnBlacksmithResult.Raise(nullptr, {});
        added += battle().BulletPool().size();
    }
    // 200 turns at 25 in 100 give 50.
    EXPECT_NEAR(added, 50, 20) << "d100 < 25";
    LoadPool({"Bullet/Rare/BlackMagicStone"});
    for (int i = 0; i < 50; ++i) battle().OnBlacksmithResult.Raise(nullptr, {});
    EXPECT_EQ(battle().BulletPool().size(), 1u) << "one is held: never a second";
    LoadPool({});
    auto* chosen = LoadPool({"Bullet/Normal/FireBullet"}).front();
    for (int i = 0; i < 50; ++i) battle().OnBlacksmithResult.Raise(chosen, {});
    EXPECT_EQ(battle().BulletPool().size(), 1u) << "a bullet was chosen: nothing";
}

}  // namespace
