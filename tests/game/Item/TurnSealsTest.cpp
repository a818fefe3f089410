// The shipped relics that act at the turns of the battle, held in a shipped battle and driven by
// the event of the turn: the start of the fight, the end of the firing, deaths, round starts,
// moves and pushes, repeat counts, deletions and the check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/Manager/BattleEnemyManager.h"
#include "Data/UserData.h"
#include "Buff/StatusBuffs.h"
#include "Item/Remains/MarkerSeals.h"
#include "Model/Item/BulletBase.h"
#include "Model/Life/EnemyBase.h"
#include "Model/Life/PetBase.h"
#include "Model/Life/PlayerBase.h"
#include "engine/resources/Resources.h"
#include "support/SealFixture.h"
#include "support/content/TestItems.h"

namespace {

class TurnSealsTest : public SealFamilyTest {
protected:
    // The hit points lost by each enemy since it was spawned.
    static std::vector<int> Losses(const std::vector<EnemyBase*>& enemies) {
        std::vector<int> out;
        for (EnemyBase* e : enemies) out.push_back(e->HPMax - e->HP);
        return out;
    }
    // A running total, so tests read it before the event and compare the difference.
    int Dropped() { return battle().battleEnemyManager->DroppedBlacksmithEnergy; }
};

// One cast strikes for the player's and the enemy's Frozen stacks together: 3 + 2 = 5, and the
// trident's second cast makes it 10.
TEST_F(TurnSealsTest, BurstShotStrikesForEveryFrozenStackOncePerCast) {
    struct Case {
        int playerFrozen, enemyFrozen;
        bool trident;
        int lost;  // by the one enemy on the field
    } cases[] = {
        {0, 0, false, 0},
        {3, 0, false, 3},  // the player's stacks alone still strike
        {3, 2, false, 5},
        {3, 2, true, 10},  // two casts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.playerFrozen) + " + " + std::to_string(c.enemyFrozen) + (c.trident ? " with trident" : ""));
        RemainsBase* burst = Hold("BurstShotSeal");
        if (c.trident) Hold("TridentSeal");
        EnemyBase* enemy = SpawnEnemy(1000);
        if (c.playerFrozen) battle().AddBuff(&hero(), Buff("Frozen"), c.playerFrozen);
        if (c.enemyFrozen) battle().AddBuff(enemy, Buff("Frozen"), c.enemyFrozen);
        EXPECT_EQ(burst->GetRepeatTimes(), c.trident ? 2 : 1);
        // The event is raised by hand, so no bullet flies and the whole loss comes from the relic.
        // The strikes need time, hence the wait before the enemy is measured.
        battle().OnFireBullet.Raise();
        Wait(1);
        EXPECT_EQ(enemy->HPMax - enemy->HP, c.lost);
        // A new battle for each case keeps relics, stacks and enemies of the last one out of the
        // sums.
        EndBattle();
        StartBattle({.bullets = NoPool()});
        ASSERT_TRUE(RunToOperate());
    }
}

// One cast of its own, one for each of the two pets and one for the trident make 4. Both pets come
// from the same template and still count separately.
TEST_F(TurnSealsTest, BurstShotCastsOnceMoreForEveryActivePetAndTheTridentOnceMore) {
    RemainsBase* burst = Hold("BurstShotSeal");
    Hold("TridentSeal");
    auto* pet = LoadTemplate<PetBase>("Life/Pet/TestPet");
    ASSERT_TRUE(pet);
    battle().AddPet(pet);
    battle().AddPet(pet);
    ASSERT_EQ(battle().ActivePetList().size(), 2u);
    EXPECT_EQ(burst->GetRepeatTimes(), 4);
}

TEST_F(TurnSealsTest, DeathsPassBuffsOnAndArm) {
    struct Case {
        const char* key;
        const char* buff;
        int stacks;
        std::vector<int> cells;  // the first dies; the others stand
        std::vector<int> hp;     // of the others
        std::vector<int> given;  // stacks of the buff on the others after the death
        int demonBlades = 0;     // on the player
    };
    // In the first row the dying enemy stands at 40 and the others are 20, 5 and 5 cells away; the
    // tie goes to the one spawned first, so the enemy at 35 takes all 4 stacks. In the healthiest
    // row the enemy with 90 hit points takes the 3 Weak although it stands 40 cells off. The last
    // row arms the player with 3 DemonBlade, with no stacks on the dead.
    const Case cases[] = {
        {"HighTemperatureSeal", "Burn", 4, {40, 60, 35, 45}, {50, 50, 50}, {0, 4, 0}},  // nearest, the first of a tie
        {"HighTemperatureSeal", "Burn", 4, {40}, {}, {}},                              // the last one passes nothing
        {"HighTemperatureSeal", "Burn", 0, {40, 45}, {50}, {0}},
        {"WeakPointSeal", "Weak", 3, {40, 41, 80}, {20, 90}, {0, 3}},                  // the healthiest, however far
        {"WeakPointSeal", "Weak", 0, {40, 41}, {20}, {0}},
        {"SoulWeaponSeal", "Weak", 0, {40, 41}, {20}, {0}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " case " + std::to_string(&c - cases));
        Hold(c.key);
        EnemyBase* dead = SpawnEnemy(10, c.cells[0]);
        // A case with 0 stacks adds no buff at all, so it tests a death without the buff.
        if (c.stacks) battle().AddBuff(dead, Buff(c.buff), c.stacks);
        std::vector<EnemyBase*> others;
        // The first cell belongs to the dying enemy, so hp lags cells by one. Everyone must stand
        // on the field before the death, since the heir is chosen when it happens.
        for (size_t i = 1; i < c.cells.size(); ++i) others.push_back(SpawnEnemy(c.hp[i - 1], c.cells[i]));
        // The blow of 10 equals the dying enemy's hit points, and the assertion after it makes
        // sure that a real death was handled.
        Lost(dead, Attack(ElementTypeEnum::Physical, 10));
        ASSERT_TRUE(dead->IsDead);
        std::vector<int> given;
        for (EnemyBase* e : others) given.push_back(Stacks(e, c.buff));
        EXPECT_EQ(given, c.given);
        EXPECT_EQ(Stacks(&hero(), "DemonBlade"), c.demonBlades);
        EndBattle();
        StartBattle({.bullets = NoPool()});
        ASSERT_TRUE(RunToOperate());
    }
}

// The two relics answer the same event for different enemies. Twice the weakest's 30 is 60, which
// stops at 0 hit points, and this is read before any time passes. The ice strike on the enemy with
// 20 stacks is read after a second and must be exactly 30, so the wither may not have touched that
// enemy.
TEST_F(TurnSealsTest, RoundStartsStrikeTheFrozenAndTheWeakest) {
    Hold("FrostFlowerSeal");
    Hold("WitherSeal");
    EnemyBase* frozen = SpawnEnemy(200, 40);
    EnemyBase* lightly = SpawnEnemy(100, 50);
    EnemyBase* weakest = SpawnEnemy(30, 60);
    battle().AddBuff(frozen, Buff("Frozen"), 20);
    battle().AddBuff(lightly, Buff("Frozen"), 19);
    battle().OnRoundStart.Raise();
    EXPECT_EQ(weakest->HP, 0) << "the wither deals twice the weakest's hit points";
    Wait(1);
    EXPECT_EQ(frozen->HPMax - frozen->HP, 30) << "15 % of 200 as ice";
    EXPECT_EQ(lightly->HP, lightly->HPMax) << "19 stacks are fewer than P1";
}

TEST_F(TurnSealsTest, FightStartsIgniteDrillAndDropEnergy) {
    Hold("IgniteSeal");
    Hold("EarthSmithSeal");
    RemainsBase* drill = Hold("ImpactDrillSeal");
    // A rate of 100 takes the luck out of the drill, so its gain can be asserted exactly.
    ASSERT_TRUE(SetIntField(drill, "rate", 100));
    EnemyBase* burning = SpawnEnemy(100);
    EnemyBase* plain = SpawnEnemy(100);
    battle().AddBuff(burning, Buff("Burn"), 3);
    auto magazine = LoadMagazine({"Bullet/Normal/RubyNormal", "Bullet/Normal/SapphireNormal"});
    // The enchant goes on the first bullet's template only, which leaves the second bullet as the
    // one that must not gain.
    magazine[0]->Template->AddTemplateEnchant(engine::Resources::Load<EnchantBase>("Enchant/Pierce"), 1);
    // These values are read after the enchant is applied, so they hold whatever it changed and the
    // later differences are the drill's alone. Template and loaded bullet are tracked apart
    // because both must gain 1.
    const int templateBefore = magazine[0]->Template->CurrentDamage;
    const int instanceBefore = magazine[0]->CurrentDamage;
    const int otherBefore = magazine[1]->CurrentDamage;
    const int dropped = Dropped();
    battle().OnFireBullet.Raise();
    Wait(0.2);
    EXPECT_LT(burning->HP, burning->HPMax) << "its burn acted";
    EXPECT_EQ(plain->HP, plain->HPMax);
    EXPECT_EQ(magazine[0]->Template->CurrentDamage, templateBefore + 1);
    EXPECT_EQ(magazine[0]->CurrentDamage, instanceBefore + 1);
    EXPECT_EQ(magazine[1]->CurrentDamage, otherBefore) << "no enchant, no power";
    EXPECT_EQ(Dropped(), dropped + 3);
}

// The drop count is handed to the handlers as a variable they may write to. The relic leaves that
// 2 alone and puts its extra energy on the manager's total, which rises by 1. Its text shows its
// own rate and amount, so the rate set here appears as 100%.
TEST_F(TurnSealsTest, TheFortitudeSmithDropsMoreByChanceAndLeavesTheEnemysDrop) {
    RemainsBase* smith = Hold("FortitudeSmithSeal");
    ASSERT_TRUE(SetIntField(smith, "rate", 100));
    int drop = 2;
    const int before = Dropped();
    battle().OnEnemyBlacksmithEnergyDrop.Raise(SpawnEnemy(10), drop);
    EXPECT_EQ(drop, 2);
    EXPECT_EQ(Dropped(), before + 1);
    EXPECT_EQ(smith->GetInfo(true), "When an enemy drops blacksmith energy, 100% chance to drop 1 more.");
}

TEST_F(TurnSealsTest, MovesPushesAndRepeatsChange) {
    Hold("LowPressureSeal");
    Hold("TridentSeal");
    // Held inactive, unlike the two above, because this relic must work in that state.
    Hold("ImpactWaveSeal", false);
    EnemyBase* enemy = SpawnEnemy(100);
    // Each event passes its number by reference and the relics rewrite it, so the tests read the
    // answer back from the local variable: 5 cells become 3, 2 repeats become 3, a push of 1
    // becomes 2.
    int grids = 5;
    battle().OnModifyEnemyStepGrid.Raise(grids);
    EXPECT_EQ(grids, 3);
    int times = 2;
    battle().OnModifyRepeatTimes.Raise(times);
    EXPECT_EQ(times, 3);
    int range = 1;
    battle().OnEnemyHitBackModifyEvent.Raise(enemy, range);
    EXPECT_EQ(range, 2) << "the impact wave acts while inactive";
}

TEST_F(TurnSealsTest, WindEyeMakesTheCutActOncePerCellOfThePush) {
    Hold("WindEyeSeal");
    struct Case {
        int range, cuts;
    } cases[] = {{0, 1}, {3, 3}, {15, 10}};
    for (const Case& c : cases) {
        EnemyBase* enemy = SpawnEnemy(1000);
        battle().AddBuff(enemy, Buff("Cut"), 1);
        // What one cut costs is measured on a separate enemy with the same single stack, so the
        // test does not depend on the buff's own numbers.
        const int perCut = [&] {
            EnemyBase* probe = SpawnEnemy(1000);
            engine::Ref<BuffBase> cut = battle().AddBuff(probe, Buff("Cut"), 1);
            static_cast<CutBuffScript*>(cut.get())->CutActive(nullptr);
            return probe->HPMax - probe->HP;
        }();
        // Guards the division below and stops the test if a cut costs nothing.
        ASSERT_GT(perCut, 0);
        battle().OnBeforeEnemyHitBack.Raise(enemy, c.range);
        Wait(0.8);
        EXPECT_EQ((enemy->HPMax - enemy->HP) / perCut, c.cuts) << c.range << " cells";
    }
}

// The neighbour gains the deleted bullet's current damage, 7, and only for the physical element.
// Slot 0 has nothing to its left, so deleting it gives nothing.
TEST_F(TurnSealsTest, InterTwineGivesADeletedPhysicalBulletsDamageToItsLeftNeighbour) {
    Hold("InterTwineSeal");
    struct Case {
        int deleted;
        ElementTypeEnum element;
        int gained;  // by slot 0
    } cases[] = {{1, ElementTypeEnum::Physical, 7}, {1, ElementTypeEnum::Fire, 0}, {0, ElementTypeEnum::Physical, 0}};
    for (const Case& c : cases) {
        auto magazine = LoadMagazine({"Bullet/Normal/RubyNormal", "Bullet/Normal/RubyNormal"});
        magazine[static_cast<size_t>(c.deleted)]->ElementType = c.element;
        magazine[static_cast<size_t>(c.deleted)]->CurrentDamage = 7;
        // Read after the bullet is prepared, because when slot 0 is the deleted one its own damage
        // has just been set to 7 and would look like a gain.
        const int before = magazine[0]->CurrentDamage;
        battle().OnDeleteBullet.Raise(c.deleted, true);
        EXPECT_EQ(magazine[0]->CurrentDamage - before, c.deleted == 0 ? 0 : c.gained);
    }
}

// Only damage by pets between the start of the fire and its finish counts: the 50 before the start
// and the 40 without a pet source drop out, 30 + 20 remain, and 120 % of that is 60.
TEST_F(TurnSealsTest, WinterHarvestReturnsThePetsDamageOfOneFiring) {
    RemainsBase* relic = Hold("WinterHarvestSeal");
    auto* pet = engine::CreateGameObject("Pet")->AddComponent<TestPet>();
    EnemyBase* enemy = SpawnEnemy(10000);
    auto petHit = [&](int dmg) {
        auto attack = Attack(ElementTypeEnum::Ice, dmg);
        attack->PetSource = pet;
        Lost(enemy, attack);
    };
    petHit(50);
    battle().OnFireBullet.Raise();
    relic->Actived = false;
    petHit(30);  // counted whatever the state
    relic->Actived = true;
    petHit(20);
    Lost(enemy, Attack(ElementTypeEnum::Ice, 40));  // not a pet's
    // Taken after all the hits, so the difference below is the returned damage alone.
    const int before = enemy->HP;
    // The handler stretches this delay from 0.2 to 1 through the reference, and the wait that
    // follows is as long.
    float delay = 0.2f;
    battle().OnFireFinish.Raise(delay);
    EXPECT_FLOAT_EQ(delay, 1);
    Wait(1);
    EXPECT_EQ(before - enemy->HP, 60) << "120 % of the 50 since the fight started";
}

TEST_F(TurnSealsTest, DoppelgangerActsOncePerRunEvenAfterAResume) {
    // The template is built by hand so that its bullet field can be pointed at a known bullet
    // before any relic is made from it.
    auto* tpl = engine::Resources::NewTemplate("Item/Remains/DoppelgangerSeal", "DoppelgangerSeal");
    auto* prefab = static_cast<RemainsBase*>(tpl->AddComponent("DoppelgangerSealScript"));
    prefab->itemKey = "DoppelgangerSeal";
    ASSERT_TRUE(SetRefField(prefab, "bullet", LoadTemplate<BulletBase>("Item/Bullet/Normal/RubyNormal")));
    RemainsBase* relic = battle().AddRemains(prefab);
    const size_t pool = battle().BulletPool().size();
    relic->CheckActive();
    EXPECT_EQ(battle().BulletPool().size(), pool) << "not while inactive";
    relic->ForceActive();
    relic->CheckActive();
    EXPECT_EQ(battle().BulletPool().size(), pool + 2);
    // The mark lies in the first tag, the same value that LoadTag puts back below.
    EXPECT_EQ(relic->ItemTag1, 1);
    relic->CheckActive();
    EXPECT_EQ(battle().BulletPool().size(), pool + 2) << "once";

    // A second relic from the same template stands for the resumed one. Its tags are loaded before
    // its first check, since that check would otherwise add two more bullets.
    RemainsBase* resumed = battle().AddRemains(prefab);
    resumed->LoadTag(1, 0, 0);
    resumed->ForceActive();
    resumed->CheckActive();
    EXPECT_EQ(battle().BulletPool().size(), pool + 2) << "the saved mark holds after a resume";
}

// A marker does nothing by itself: it listens to no event, and the code that wants its effect has
// to look it up by class name.
TEST_F(TurnSealsTest, MarkersAreFoundAsTheirTestersAskAndActOnNothingThemselves) {
    for (const char* key : {"ChoirSeal", "DeadSeaScrollsSeal", "FastBurnSeal", "GoldArmorSeal", "ThunderScriptureSeal"}) {
        RemainsBase* relic = Hold(key);
        ASSERT_TRUE(relic) << key;
        EXPECT_EQ(MarkedSeal(&battle(), relic->ClassName()), relic) << key;
        EXPECT_EQ(relic->ListenerCount(), 0u) << key;
    }
}

// The two enemies stand on adjacent cells, 40 and 41. Half of 5 stacks is 2.5, of which 2 is
// dealt, and the waiting time lets the burst land.
TEST_F(TurnSealsTest, ABurningEnemysDeathBurstsOnItsNeighbours) {
    Hold("BlameBoomSeal");
    EnemyBase* dying = SpawnEnemy(10, 40);
    EnemyBase* beside = SpawnEnemy(100, 41);
    battle().AddBuff(dying, Buff("Burn"), 5);
    Lost(dying, Attack(ElementTypeEnum::Physical, 10));
    Wait(0.5);
    EXPECT_EQ(beside->HPMax - beside->HP, 2) << "5 burn stacks by 2, times 1, truncated";
}

}  // namespace
