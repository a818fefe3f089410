/*
 * Summons pets through the battle's roster and measures what their turns, forced actions and
 * spells do to placed enemies, together with the relics that alter them, the characters that bring
 * them, the dragon warrior's combo, a new run's items and the pooled muzzle flash. SetUp leaves a
 * battle waiting at the player's operate step with an empty bullet pool. A test then spawns,
 * summons and acts, and often has to run game time before it reads the hit points lost, because
 * many strikes land later than the call that starts them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Battle/NewRunRecord.h"
#include "Buff/StatusBuffs.h"
#include "Core/GameManager.h"
#include "Model/Item/UsableItemBase.h"
#include "Effect/PetEffects.h"
#include "Item/Remains/MarkerSeals.h"
#include "Life/Pet/AreaPets.h"
#include "Life/Pet/FalconPet.h"
#include "Life/Pet/HuntingPets.h"
#include "Life/Player/DragonWarrior.h"
#include "Life/Player/RangedPlayers.h"
#include "Model/Life/PetsManagerScript.h"
#include "Model/Life/SpellBookPetBase.h"
#include "Model/Weapon/GunBase.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider2D.h"
#include "engine/time/Time.h"
#include "support/BattleFixture.h"

namespace {
// The shipped pets on a battle of the test player, 100 hit points and no pool of its own.
class PetFamiliesTest : public ShippedBattleTest {
protected:
    void SetUp() override {
        ShippedBattleTest::SetUp();
        Restart();
    }
    // A new battle waiting at the player's operate step.
    void Restart() {
        // With no pool, damage that is worked out from the pool's bullets falls to its least value
        // until a test loads bullets of its own.
        StartBattle({.playerHp = 100, .bullets = NoPool()});
        ASSERT_TRUE(RunToOperate());
    }
    // The pets' turn, as the fire step takes it.
    float Turn() {
        // The step is set to PlayerRun just for the call and put back after it, so the battle goes
        // on waiting where it was. What the pets have started then plays out under the restored
        // step, in the frames the test runs next.
        const Step was = battle().CurrentStep;
        battle().CurrentStep = Step::PlayerRun;
        const float delay = player().PetAction();
        battle().CurrentStep = was;
        return delay;
    }
    template <class T = PetBase>
    T* Prefab(const std::string& key) {
        return LoadTemplate<T>("Life/Pet/" + key);
    }
    // The pet the roster made of the template, or none.
    template <class T = PetBase>
    T* Summon(const std::string& key, int grid = 0) {
        // A refused pet is recognised by the list not growing, so null means that the roster took
        // none, or that the new pet is not a T. The manager may not exist before the first pet,
        // hence the check on both sides of AddPet.
        const size_t before = player().PetsManager ? player().PetsManager->PetList.size() : 0;
        battle().AddPet(Prefab(key), grid);
        if (!player().PetsManager || player().PetsManager->PetList.size() == before) return nullptr;
        return dynamic_cast<T*>(player().PetsManager->PetList.back().get());
    }
    // A held relic of the class with its numbers, active.
    template <class T>
    T* Seal(int p1 = 0, int p2 = 0) {
        // The key is the registered name without its last six characters, so a name ending in
        // Script loses that word. The class has to be registered, as the name is read through the
        // pointer without a check.
        const std::string* name = engine::ComponentRegistry::NameOf(typeid(T));
        auto* seal = engine::CreateGameObject(*name)->AddComponent<T>();
        seal->itemKey = name->substr(0, name->size() - 6);
        seal->ParamTag1 = p1;
        seal->ParamTag2 = p2;
        seal->Actived = true;
        // The relic is put straight into the held list, so a test may change its numbers or
        // Actived afterwards and the next lookup sees them.
        battle().battleExtraManager->RemainsList.emplace_back(seal);
        return seal;
    }
    void RunGameSeconds(double seconds) {
        // The end is fixed as a point in game time before the frames run, so the wait covers at
        // least the asked seconds, overrunning by less than a frame. RunUntil gives up at its own
        // limit of 60, and longer waits would be cut short.
        const double until = engine::Time::timeAsDouble() + seconds;
        app().RunUntil([until] { return engine::Time::timeAsDouble() >= until; }, 60);
    }
    void Hits(int n) {
        // The event is raised with no bullet and no target: the books count the raises, so a
        // handler hooked here has to cope with nulls.
        for (int i = 0; i < n; ++i) battle().OnBulletBeforeHit.Raise(nullptr, nullptr);
    }
    // The loss adds up over a whole test, which is why later checks on the same enemy expect sums
    // or subtract an earlier reading.
    static int Lost(const EnemyBase* e) { return e->HPMax - e->HP; }
    static int Stack(const EnemyBase* e, const std::string& key) { return e->CheckBuffStack(key); }
};

// ---- spell books -------------------------------------------------------------------------------------

// Each book counts its round's bullet hits; the full count throws a ball whose arrival releases the spell.
TEST_F(PetFamiliesTest, EachSpellBookCastsItsSpellWhenItsRoundsHitsFillIt) {
    const struct {
        const char* key;
        ElementTypeEnum element;
        int hits;
        int lost;  // by the one enemy within reach
        const char* buff;
        int stacks;
    } rows[] = {
        {"SpellBookDark", ElementTypeEnum::Dark, 6, 2, "Weak", 1},
        {"SpellBookLight", ElementTypeEnum::Light, 5, 3, "", 0},      // three hits of 1
        {"SpellBookThunder", ElementTypeEnum::Thunder, 7, 1, "", 0},  // half of an empty pool, at least 1
        {"SpellBookWind", ElementTypeEnum::Physical, 4, 0, "Cut", 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        auto* enemy = SpawnEnemy(100, 20);
        auto* book = Summon<SpellBookPetBase>(row.key);
        ASSERT_NE(book, nullptr);
        EXPECT_EQ(book->mainType, row.element);
        EXPECT_EQ(book->GetInfo(), "");
        // One hit short of the full count, and time for a ball to land: a book that fired too soon
        // would show in ActiveTimes here.
        Hits(row.hits - 1);
        RunGameSeconds(1.5);
        EXPECT_EQ(book->ActiveTimes(), 0);
        Hits(1);
        // The cast counts at once, the spell when the ball arrives. That is why the loss is still
        // 0 on the next check and is read again 1.5 s later.
        EXPECT_EQ(book->ActiveTimes(), 1);
        EXPECT_EQ(Lost(enemy), 0) << "the ball is still flying";
        RunGameSeconds(1.5);
        EXPECT_EQ(Lost(enemy), row.lost);
        if (row.stacks) {
            EXPECT_EQ(Stack(enemy, row.buff), row.stacks);
        }
        if (std::string(row.key) == "SpellBookWind") {
            EXPECT_EQ(enemy->CurrentGrid.GridIndex, 22) << "pushed back 2";
        }

        // The end of the round stops the book. Twenty hits would fill the hungriest book, at 7,
        // more than twice over, so an unchanged ActiveTimes shows that charging has ended.
        battle().OnBeforeRoundFinish.Raise();
        Hits(20);
        RunGameSeconds(1.5);
        EXPECT_TRUE(book->IsStopped);
        EXPECT_EQ(book->ActiveTimes(), 1) << "a stopped book charges no more";
        // A new battle for the next row, since a stopped book, its enemy and the stacks on it
        // would otherwise stay in play.
        EndBattle();
        Restart();
    }
}

TEST_F(PetFamiliesTest, RelicsChangeWhatTheBooksNeedThrowAndDeal) {
    auto* enemy = SpawnEnemy(200, 20);
    // Held before the books are summoned, as both show the shorter charge right after they appear:
    // 6 - 2 = 4 for the dark book and 5 - 2 = 3 for the light one.
    Seal<InstantSealScript>(2);
    auto* dark = Summon<SpellBookPetBase>("SpellBookDark");
    EXPECT_EQ(dark->ChargeMaxTimes, 4) << "the instant relic takes 2 off";

    Seal<MulticastSealScript>(1);
    auto* light = Summon<SpellBookPetBase>("SpellBookLight");
    EXPECT_EQ(light->ChargeMaxTimes, 3);
    light->ForceAction();
    EXPECT_EQ(light->GetCastNum(), 2) << "its first cast throws one more ball";
    RunGameSeconds(1.5);
    EXPECT_EQ(Lost(enemy), 6) << "two balls, three hits of 1 each";
    // The extra ball belongs to a first cast, so the second throws one: three more hits of 1 bring
    // the enemy's loss from 6 to 9.
    light->ForceAction();
    EXPECT_EQ(light->GetCastNum(), 1);
    RunGameSeconds(1.5);

    dark->ForceAction();
    RunGameSeconds(1.5);
    EXPECT_EQ(Lost(enemy), 6 + 3 + 2);
    EXPECT_EQ(Stack(enemy, "Weak"), 1);
    // This relic comes after the dark book was summoned and still works, so it is looked up when
    // the book casts. The stacks go from 1 to 4.
    Seal<DarkStudySealScript>();
    dark->ForceAction();
    RunGameSeconds(1.5);
    EXPECT_EQ(Stack(enemy, "Weak"), 1 + 3) << "the dark study relic gives 3";
}

TEST_F(PetFamiliesTest, TheThunderBookDealsHalfThePoolAndTheWindBookPowersTheMagazine) {
    const struct {
        std::vector<std::string> pool;
        int damage;
    } rows[] = {{{}, 1}, {{"TestPierceBullet"}, 2}, {std::vector<std::string>(5, "TestPierceBullet"), 12}};
    // One enemy takes the casts of every row, so each row compares the loss with a reading taken
    // just before it.
    auto* enemy = SpawnEnemy(500, 20);
    // Bullets of 5 are summed, halved and rounded down, with 1 as the least: 0 gives 1, 5 gives 2,
    // 25 gives 12.
    for (const auto& row : rows) {
        LoadPool(row.pool);
        auto* thunder = Summon<SpellBookPetBase>("SpellBookThunder");
        const int before = Lost(enemy);
        thunder->ForceAction();
        RunGameSeconds(1.5);
        EXPECT_EQ(Lost(enemy) - before, row.damage) << row.pool.size() << " bullets of 5";
        battle().OnBeforeRoundFinish.Raise();  // a stopped book leaves room for the next
    }
    LoadPool({"TestPierceBullet"});
    Seal<SiegeBreakerSealScript>();
    // The shield of 7 is added to the first cast alone: 5 / 2 = 2, and 2 + 7 = 9. The next cast
    // adds a bare 2, for 11 in all.
    player().Shield = 7;
    auto* thunder = Summon<SpellBookPetBase>("SpellBookThunder");
    const int before = Lost(enemy);
    thunder->ForceAction();
    RunGameSeconds(1.5);
    EXPECT_EQ(Lost(enemy) - before, 2 + 7) << "the siege breaker adds the shield to a first cast";
    thunder->ForceAction();
    RunGameSeconds(1.5);
    EXPECT_EQ(Lost(enemy) - before, 2 + 7 + 2);

    // A 5 of the pool, loaded: two wind books with the power ceremony give it its power twice.
    auto magazine = LoadMagazine({"TestPierceBullet"});
    Seal<PowerCeremonySealScript>(3);
    Summon("SpellBookWind");
    Summon("SpellBookWind");
    // Each wind book summoned adds the relic's 3, so two give 6. The raise shows on the loaded
    // bullet and on its Template alike, so it is not confined to the copy in the magazine.
    EXPECT_EQ(magazine[0]->CurrentDamage, 5 + 6);
    EXPECT_EQ(magazine[0]->Template->CurrentDamage, 5 + 6);
}

TEST_F(PetFamiliesTest, ACastWithNoEnemyThrowsNoBallButSpendsItsCharge) {
    auto* book = Summon<SpellBookPetBase>("SpellBookWind");
    Hits(4);
    EXPECT_EQ(book->ActiveTimes(), 1);
    EXPECT_EQ(book->CurrentChargeTimes, 0);
    // The enemy appears after the cast and still gets no Cut, so the target is chosen when the
    // book casts and a cast without one is not kept for later. The charge is back at 0 all the
    // same.
    auto* enemy = SpawnEnemy(100, 20);
    RunGameSeconds(1.5);
    EXPECT_EQ(enemy->CheckBuffStack("Cut"), 0) << "nothing was thrown";
}

// ---- falcon ------------------------------------------------------------------------------------------

TEST_F(PetFamiliesTest, TheFalconStrikesTheFarthestEnemyForThreeTimesThePool) {
    auto* falcon = Summon<FalconScript>("Falcon");
    ASSERT_NE(falcon, nullptr);
    EXPECT_EQ(falcon->transform()->parent(), player().PetsManager->group3Pos->transform());
    RunGameSeconds(1);
    EXPECT_FLOAT_EQ(falcon->Action(Step::PlayerRun), 0.f) << "no enemy: no strike";

    auto* near = SpawnEnemy(100, 10);
    auto* far = SpawnEnemy(100, 50);
    auto* twin = SpawnEnemy(100, 50);
    // Twelve frames of 0.08 s make a turn of 0.96 s.
    EXPECT_FLOAT_EQ(falcon->Action(Step::PlayerRun), (4 + 5 + 3) * 0.08f) << "fly-in, strike and fly-out frames";
    // The first strike was launched on an empty pool and keeps its damage of 1. The second is
    // launched with a bullet of 5 in the pool and deals 3 x 5 = 15, for 16 in all.
    LoadPool({"TestPierceBullet"});  // too late: the damage was fixed as it left
    RunGameSeconds(2);
    EXPECT_EQ(Lost(far), 1) << "an empty pool gives the least, 1";
    EXPECT_EQ(Lost(twin), 0) << "a tie goes to the first in the list";
    EXPECT_EQ(Lost(near), 0);
    // The position is local to the slot it hangs from, so 0 means that it has returned there
    // wherever the player stands.
    EXPECT_FLOAT_EQ(falcon->transform()->localPosition().x, 0.f) << "back in its slot";

    falcon->Action(Step::PlayerRun);
    RunGameSeconds(2);
    EXPECT_EQ(Lost(far), 1 + 15);
    falcon->ForceAction();
    RunGameSeconds(2);
    EXPECT_EQ(Lost(far), 16) << "a forced action does not strike";
    EXPECT_FALSE(falcon->CheckRemove()) << "it never leaves";
}

TEST_F(PetFamiliesTest, AFalconSkinChangesItsFramesAndItsTiming) {
    PetSkinModel skin;
    skin.PetKey = "Falcon";
    skin.Skin1 = {"a"};
    skin.Skin2 = {"b", "b"};
    skin.Skin3 = {"c"};
    skin.Skin4 = {"d", "d", "d", "d", "d", "d", "d", "d"};
    // The skin has to be on the player before the summon. Its lists hold 1, 2, 1 and 8 frames, and
    // the turn counts 11 of those 12, so one list of a single frame takes no part in the timing:
    // 11 x 0.08 = 0.88 s.
    player().PetSkinModels = {skin};
    auto* falcon = Summon<FalconScript>("Falcon");
    SpawnEnemy(100, 30);
    EXPECT_FLOAT_EQ(falcon->Action(Step::PlayerRun), (2 + 8 + 1) * 0.08f);
}

// ---- judge and succubus ------------------------------------------------------------------------------

TEST_F(PetFamiliesTest, TheJudgeGetsItsFalconFourSecondsIntoANewRunAndNotOnAResume) {
    EndBattle();
    StartBattle({.playerKey = "Judge", .shippedPlayer = true});
    auto& judge = dynamic_cast<JudgeScript&>(hero());
    // The two waits bracket the four seconds: nothing at 3.8 s, the falcon by 4.2 s.
    RunGameSeconds(3.8);
    EXPECT_EQ(judge.Falcon(), nullptr);
    RunGameSeconds(0.4);
    ASSERT_NE(judge.Falcon(), nullptr);
    EXPECT_EQ(judge.Falcon()->itemKey, "Falcon");
    judge.Falcon()->Remove();
    EXPECT_EQ(judge.Falcon(), nullptr) << "a leaving falcon is no longer the judge's";
    EndBattle();

    StartBattle({.resume = true, .playerKey = "Judge", .pets = {{"Falcon"}}, .shippedPlayer = true});
    // Five seconds go past the moment at which a new run would add its falcon, so a second one
    // would show in the count.
    RunGameSeconds(5);
    ASSERT_TRUE(hero().PetsManager);
    EXPECT_EQ(hero().PetsManager->ActivePetList().size(), 1u) << "the saved falcon only";
}

TEST_F(PetFamiliesTest, TheSuccubusSummonsABookForEachOfHerFirstFourLoadedBulletsOfABooksElement) {
    EndBattle();
    const struct {
        std::vector<std::string> magazine;
        std::vector<ElementTypeEnum> books;  // the books of known kind, in order; -1 rows are random
        // In the first row the dark bullet is fifth, past the four that count, so there is no book
        // and the optional is empty. In the second the empty slot is passed over and two bullets
        // name their books, but four books come; the kinds of the other two are not checked.
        size_t total;
    } rows[] = {
        {{"TestBullet", "TestIceBullet", "TestBullet", "TestIceBullet", "TestDarkBullet"}, {}, 0},
        {{"TestDarkBullet", "", "TestLightBullet"}, {ElementTypeEnum::Dark, ElementTypeEnum::Light}, 4},
    };
    for (const auto& row : rows) {
        StartBattle({.playerKey = "Succubus", .playerHp = 100, .bullets = NoPool(), .shippedPlayer = true});
        auto& succubus = dynamic_cast<SuccubusScript&>(hero());
        LoadMagazine(row.magazine);
        succubus.Fire([] {});
        const auto books = succubus.GetAllSpellBook();
        ASSERT_EQ(books.has_value(), row.total > 0);
        if (books) {
            ASSERT_EQ(books->size(), row.total);
            for (size_t i = 0; i < row.books.size(); ++i) EXPECT_EQ((*books)[i]->mainType, row.books[i]);
            EXPECT_EQ(succubus.GetSpellBookByElement(ElementTypeEnum::Dark)->front()->mainType, ElementTypeEnum::Dark);
            EXPECT_NE(succubus.GetRandomSpellBook(), nullptr);
        }
        RunGameSeconds(4);
        EndBattle();
    }
}

// ---- dragon warrior ------------------------------------------------------------------------------------

class DragonWarriorTest : public PetFamiliesTest {
protected:
    // This goes straight to ShippedBattleTest's SetUp and skips the one of PetFamiliesTest, which
    // would first start a battle with the test player.
    void SetUp() override {
        ShippedBattleTest::SetUp();
        StartBattle({.playerKey = "DragonWarrior", .playerHp = 100, .bullets = NoPool(), .shippedPlayer = true});
        EXPECT_TRUE(RunToOperate(20));
    }
    DragonWarriorScript& dw() { return dynamic_cast<DragonWarriorScript&>(hero()); }
    // Loads the slots ("x" a bullet), fires and plays to the one report; the seconds it took.
    double Combo(const std::string& slots) {
        std::vector<std::string> keys;
        // A character other than x becomes an empty slot, so the string's length is the number of
        // slots handed to the magazine.
        for (char c : slots) keys.push_back(c == 'x' ? "TestBullet" : "");
        LoadMagazine(keys);
        int reports = 0;
        const double start = engine::Time::timeAsDouble();
        double at = -1;
        dw().Fire([&] {
            ++reports;
            at = engine::Time::timeAsDouble() - start;
        });
        app().RunUntil([&] { return reports > 0; }, 20);
        // Time runs on after the first report so that a second one would be counted; the returned
        // seconds were noted at the report and leave this wait out.
        RunGameSeconds(1.5);
        EXPECT_EQ(reports, 1);
        return at;
    }
};

TEST_F(DragonWarriorTest, TakesBulletsInGroupsOfThreeThreeAndSix) {
    const struct {
        std::string slots;
        std::vector<size_t> groups;
        int fireIndex;
    } rows[] = {
        {"....x....x..", {2}, 12},  // the search runs on to the end: no second stage
        {"xxxx", {3, 1}, 4},
        {"xxxxxxxxxxxx", {3, 3, 6}, 12},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.slots);
        std::vector<std::string> keys;
        for (char c : row.slots) keys.push_back(c == 'x' ? "TestPierceBullet" : "");
        LoadMagazine(keys);
        dw().FireIndex = 0;
        std::vector<size_t> groups;
        for (int n : {3, 3, 6}) {
            // findBullet moves FireIndex on itself, over empty slots too, so the next call starts
            // where this one stopped. With bullets in slots 4 and 9 the first call looks for a
            // third, reaches the end at 12 and returns two; the next finds nothing and ends the
            // loop.
            const auto group = dw().findBullet(dw().FireIndex, n);
            if (group.empty()) break;
            groups.push_back(group.size());
        }
        EXPECT_EQ(groups, row.groups);
        EXPECT_EQ(dw().FireIndex, row.fireIndex);
    }
}

TEST_F(DragonWarriorTest, AStageStrikesTheEnemiesWithinItsReachRoundRobin) {
    auto* first = SpawnEnemy(100, 10);
    auto* second = SpawnEnemy(100, 23);
    auto* beyond = SpawnEnemy(100, 24);
    auto bullets = LoadMagazine({"TestBullet", "TestBullet", "TestBullet"});
    EXPECT_FALSE(dw().attack(30, 14, bullets, 1)) << "none within reach";
    // The arguments are a first cell and a count of cells: 10 and 14 cover 10 to 23. Three bullets
    // of 10 go round the two enemies found, first, second, first, which gives 20 and 10.
    ASSERT_TRUE(dw().attack(10, 14, bullets, 1));
    RunGameSeconds(1.5);
    EXPECT_EQ(Lost(first), 20) << "bullets one and three";
    EXPECT_EQ(Lost(second), 10);
    EXPECT_EQ(Lost(beyond), 0) << "cells 10 to 23, not 24";
    EXPECT_EQ(bullets[0]->InstanceMeleeStep, 1);
}

TEST_F(DragonWarriorTest, TheComboJumpsBeforeEachNearestEnemyAndReportsOnceBackHome) {
    auto* enemy = SpawnEnemy(200, 5);
    const float home = dw().transform()->position().x;
    std::vector<int> stages;
    battle().OnCustomAction.AddDetached([&](PlayerEnum who, int stage) {
        EXPECT_EQ(who, PlayerEnum::DragonWarrior);
        stages.push_back(stage);
        // Each stage stands 8 cells before the cell its enemy was on, the blows pushing it back.
        const int cell = dw().CurrentAttackGridIndex;
        if (stage == 1) {
            EXPECT_EQ(cell, 5);
        }
        // The place is eight cells before the enemy's but not below cell 0: for stage 1, 5 - 8 =
        // -3 becomes 0.
        EXPECT_FLOAT_EQ(dw().transform()->position().x, battle().GetGrid(std::max(cell - 8, 0)).GridCenterPos.x) << stage;
    });
    EXPECT_GT(Combo("xxxxxxxxxxxx"), 0);
    EXPECT_EQ(stages, (std::vector<int>{1, 2, 3}));
    // The twelve bullets are spent over the three stages, in groups of 3, 3 and 6, and all strike
    // the one enemy: 12 x 10 = 120 of its 200.
    EXPECT_EQ(Lost(enemy), 12 * 10);
    EXPECT_FLOAT_EQ(dw().transform()->position().x, home);
    EXPECT_EQ(dw().CurrentAttackGridIndex, 0);

    EndBattle();
    // A new battle has no enemy on the lane. The report must still come, as the fire step waits
    // for it.
    StartBattle({.playerKey = "DragonWarrior", .playerHp = 100, .bullets = NoPool(), .shippedPlayer = true});
    ASSERT_TRUE(RunToOperate(20));
    EXPECT_NEAR(Combo("xxx"), 0, 0.02) << "no enemy: the step ends at once";
}

TEST_F(DragonWarriorTest, OnlyWhatAnEnemyDealsWithoutABuffLowersItsHitPoints) {
    auto* enemy = SpawnEnemy(100, 5);
    auto* burn = battle().GetBuffPrefab("Burn");
    // Damage counts when the source is an enemy and no buff is named. The other rows break one of
    // the two conditions and must cost nothing, even though the attack carries the same 10.
    const struct {
        const char* what;
        ILife* source;
        BuffBase* buff;
        int lost;
    } rows[] = {{"an enemy's blow", enemy, nullptr, 10}, {"an enemy's burn", enemy, burn, 0}, {"no source", nullptr, nullptr, 0},
                {"its own", &hero(), nullptr, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const int before = hero().HP;
        auto attack = std::make_shared<AttackModel>();
        attack->Damage = 10;
        attack->LifeSource = row.source;
        attack->BuffSource = row.buff;
        battle().HitLife(&hero(), attack, nullptr);
        EXPECT_EQ(before - hero().HP, row.lost);
    }
}

// ---- area and hazard pets ------------------------------------------------------------------------------

// Each summoned beside an enemy, one turn after its first (the rock and the ZhenBing wait one).
TEST_F(PetFamiliesTest, EachAreaPetStrikesTheEnemiesAroundItsSeat) {
    const struct {
        const char* key;
        int turns;
        int lost;  // by the enemy it was seated at
    } rows[] = {
        {"ArmorDwarf", 1, 10}, {"Chain", 1, 2}, {"IceBow", 1, 2}, {"StoneAudio", 1, 3},
        {"HangingRock", 2, 6}, {"ZhenBing", 2, 8},  // two hits of 4
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        auto* enemy = SpawnEnemy(100, 30);
        PetBase* pet = Summon(row.key);
        ASSERT_NE(pet, nullptr);
        EXPECT_NEAR(pet->transform()->position().x, enemy->transform()->position().x, 0.5f);
        RunGameSeconds(0.6);
        // A rock or ZhenBing spends its first turn waiting, so it needs two turns for its one
        // strike. CheckRemove is read after that strike, when the pet has done its work.
        for (int i = 0; i < row.turns; ++i) {
            Turn();
            RunGameSeconds(2);
        }
        EXPECT_EQ(Lost(enemy), row.lost);
        EXPECT_TRUE(pet->CheckRemove());
        EndBattle();
        Restart();
    }
}

TEST_F(PetFamiliesTest, ARockOrZhenBingSummonedInTheFireWaitsATurnAndActsOnce) {
    auto* enemy = SpawnEnemy(100, 30);
    auto* rock = Summon("HangingRock");
    // The first action answers 0.1 s and does nothing but use up the wait; the second is the real
    // one and takes 1.75 s.
    EXPECT_FLOAT_EQ(rock->Action(Step::PlayerRun), 0.1f) << "too early";
    EXPECT_FLOAT_EQ(rock->Action(Step::PlayerRun), 1.75f);
    RunGameSeconds(2);
    EXPECT_EQ(Lost(enemy), 6);
    EXPECT_TRUE(rock->WaitDestroy) << "spent";

    auto* zhen = Summon<ZhenBingScript>("ZhenBing");
    // Summoned with grid 0, it still sits on cell 30: it takes its seat from the enemy, not from
    // the number passed in.
    EXPECT_EQ(zhen->CurrentGrid, 30) << "the enemy's cell";
    std::vector<ElementTypeEnum> hits;
    battle().OnAfterAttack.AddDetached([&](ILife*, AttackModelPtr attack, AttackResultModelPtr) {
        // Hits are kept by the pet that made them, so damage from another source cannot enter the
        // order checked below.
        if (attack && attack->PetSource.get() == zhen) hits.push_back(attack->AttackType);
    });
    // A forced action does not wait a turn. It bursts twice, with an ice and then a light hit in
    // each burst, so four hits come in that order.
    zhen->ForceAction();
    RunGameSeconds(1);
    EXPECT_EQ(hits, (std::vector<ElementTypeEnum>{ElementTypeEnum::Ice, ElementTypeEnum::Light, ElementTypeEnum::Ice,
                                                  ElementTypeEnum::Light}))
        << "a forced ZhenBing bursts twice, each burst two separate hits";
    EXPECT_TRUE(zhen->WaitDestroy);
}

TEST_F(PetFamiliesTest, AForcedShotWithinTheShotsWindowIsRefused) {
    auto* enemy = SpawnEnemy(100, 30);
    auto* chain = Summon<ChainScript>("Chain");
    EXPECT_FLOAT_EQ(chain->Action(Step::PlayerRun), 0.5f);
    // Forced in the same moment as the turn's own shot, this one is refused and the loss stays at
    // one shot's 2. The next try comes 0.9 s after the shot, past the window of 0.75 s, and brings
    // it to 4.
    chain->ForceAction();
    RunGameSeconds(0.5);
    EXPECT_EQ(Lost(enemy), 2) << "within 0.75 s";
    RunGameSeconds(0.4);
    chain->ForceAction();
    RunGameSeconds(0.3);
    EXPECT_EQ(Lost(enemy), 4);
}

TEST_F(PetFamiliesTest, TheStoneSpeakerCountsEachStrikeOnTheConcertRelic) {
    auto* enemy = SpawnEnemy(100, 30);
    auto* speaker = Summon<StoneAudioScript>("StoneAudio");
    auto* concert = Seal<ConcertSealScript>();
    concert->Actived = false;  // held is enough
    EXPECT_FLOAT_EQ(speaker->Action(Step::PlayerRun), 0.5f);
    // Unlike the chain, the speaker accepts a forced strike right after its turn: both count on
    // the relic, and 2 x 3 hit points are lost.
    speaker->ForceAction();
    EXPECT_EQ(concert->ItemTag1, 2);
    RunGameSeconds(1);
    EXPECT_EQ(Lost(enemy), 2 * 3);
}

TEST_F(PetFamiliesTest, TheDwarfAddsTheDarkIronRelicsShareOfTheBurnsInPlay) {
    auto* enemy = SpawnEnemy(100, 30);
    auto* dwarf = Summon<ArmorDwarfScript>("ArmorDwarf");
    EXPECT_EQ(dwarf->StrikeDamage(), 10);
    battle().AddBuff(enemy, battle().GetBuffPrefab("Burn"), 4);
    battle().AddBuff(&player(), battle().GetBuffPrefab("Burn"), 3);
    // The burns of both sides count, 4 on the enemy and 3 on the player. With 1 and 1 as the
    // relic's numbers the full sum is added: 10 + 7 = 17. The dwarf was there first, so its damage
    // is worked out anew on each call.
    Seal<DarkIronSealScript>(1, 1);
    EXPECT_EQ(dwarf->StrikeDamage(), 17);
}

TEST_F(PetFamiliesTest, TheStoneThornWoundsEnemiesPushedBackThroughItAndGrowsWhenSummonedAgain) {
    // The damage is a percentage of the second argument: a push of 10 cells against 1000 gives 15
    // percent, 150. For a range of 0 the function itself still answers 50; it is the event below
    // that deals nothing for a push of 0.
    const struct {
        int range, percent;
    } pushes[] = {{0, 0}, {2, 5}, {10, 15}, {25, 30}};
    for (const auto& p : pushes)
        EXPECT_EQ(StoneThornScript::PushDamage(p.range, 1000), p.range > 0 ? p.percent * 10 : 50) << p.range;

    auto* thorn = Summon<StoneThornScript>("StoneThorn");
    ASSERT_NE(thorn, nullptr);
    EXPECT_FLOAT_EQ(thorn->coll->size.x, 4.44f);
    // A refused summon adds no pet but widens the thorn already standing, from 4.44 to 9.32 and
    // then 13.5. The third try finds it at level 3 and changes nothing.
    for (float width : {9.32f, 13.5f, 13.5f}) {
        EXPECT_EQ(Summon("StoneThorn"), nullptr) << "over its limit";
        EXPECT_FLOAT_EQ(thorn->coll->size.x, width);
    }
    EXPECT_EQ(thorn->level, 3);

    auto* enemy = SpawnEnemy(1000, 44);
    // The enemy is moved onto the thorn by position, and the short run lets the physics notice the
    // contact before the push is raised.
    enemy->transform()->setPosition({thorn->transform()->position().x, 0, 0});
    RunGameSeconds(0.1);
    battle().OnEnemyHitBackEvent.Raise(enemy, 0);
    EXPECT_EQ(Lost(enemy), 0);
    battle().OnEnemyHitBackEvent.Raise(enemy, 10);
    EXPECT_EQ(Lost(enemy), 150);
}

TEST_F(PetFamiliesTest, TheFrozenCoreStrengthensPhysicalAndIceHitsInsideItAndMoreStandWithTheStorageBox) {
    auto* enemy = SpawnEnemy(500, 30);
    auto* core = Summon<FrozenCoreScript>("FrozenCore");
    ASSERT_NE(core, nullptr);
    // The core acts on enemies inside its collider, so the contact has to be registered before the
    // first hit. A hit of 5 then costs 25 when it is physical or ice and stays 5 for fire.
    RunGameSeconds(0.1);
    const struct {
        ElementTypeEnum element;
        int lost;
    } rows[] = {{ElementTypeEnum::Physical, 25}, {ElementTypeEnum::Ice, 25}, {ElementTypeEnum::Fire, 5}};
    for (const auto& row : rows) {
        const int before = Lost(enemy);
        auto attack = std::make_shared<AttackModel>();
        attack->Damage = 5;
        attack->AttackType = row.element;
        battle().HitLife(enemy, attack, nullptr);
        EXPECT_EQ(Lost(enemy) - before, row.lost) << EnumName(row.element);
    }
    const int limit = Prefab("FrozenCore")->stackMax;
    EXPECT_EQ(Prefab("FrozenCore")->getStackMax(&battle()), limit);
    // The relic is held with both of its numbers at 0 and the limit still rises by 2, so the raise
    // does not come from them.
    Seal<StorageBoxSealScript>();
    EXPECT_EQ(Prefab("FrozenCore")->getStackMax(&battle()), limit + 2);
}

// ---- hunting and running pets -----------------------------------------------------------------------------

TEST_F(PetFamiliesTest, TheFrozenGuardStrikesRandomEnemiesAgainAndAgain) {
    auto* guard = Summon<FrozenGuardScript>("FrozenGuard");
    EXPECT_FLOAT_EQ(guard->Action(Step::PlayerRun), 0.1f) << "no enemy";
    auto* enemy = SpawnEnemy(100, 30);
    // Targets may repeat: with one enemy on the lane, all three strikes of 10 fall on it, and they
    // land within the call, so no time is run before the check.
    guard->targetNum = 3;
    EXPECT_FLOAT_EQ(guard->Active(), 0.5f);
    EXPECT_EQ(Lost(enemy), 30) << "one enemy struck three times";
}

TEST_F(PetFamiliesTest, TheIcePrincessShattersFrozenEnemiesForTwiceTheirStacks) {
    auto* frozen = SpawnEnemy(100, 30);
    auto* thawed = SpawnEnemy(100, 31);
    // Damage is twice the stacks, 2 x 7 = 14, and the enemy without the buff is left alone
    // although it stands one cell away.
    battle().AddBuff(frozen, battle().GetBuffPrefab("Frozen"), 7);
    auto* princess = Summon("IcePrincess");
    EXPECT_FLOAT_EQ(princess->transform()->position().x, player().GroundPos().x + 2);
    RunGameSeconds(0.6);
    EXPECT_FLOAT_EQ(princess->Action(Step::PlayerRun), 1.f);
    RunGameSeconds(1);
    EXPECT_EQ(Lost(frozen), 14);
    EXPECT_EQ(Lost(thawed), 0);
}

TEST_F(PetFamiliesTest, TheLurkingDemonStrikesAndPullsTheFarHalfOfTheLane) {
    auto* demon = Summon("LurkingDemon");
    // The two stand on either side of the middle: the lane's last cell is 87, so its far half
    // begins at 44. The struck one is then pulled from 44 to 41.
    auto* near = SpawnEnemy(100, 43);
    auto* far = SpawnEnemy(100, 44);
    EXPECT_FLOAT_EQ(demon->Action(Step::PlayerRun), 0.1f) << "an empty magazine";
    // The empty first slot is passed over, so the damage is that of the bullet of 5 in the second.
    // With nothing loaded the action just above did nothing.
    LoadMagazine({"", "TestPierceBullet"});
    EXPECT_FLOAT_EQ(demon->Action(Step::PlayerRun), 1.f);
    RunGameSeconds(1);
    EXPECT_EQ(Lost(near), 0);
    EXPECT_EQ(Lost(far), 5) << "the first loaded bullet's damage";
    EXPECT_EQ(far->CurrentGrid.GridIndex, 41) << "pulled 3 closer";
}

TEST_F(PetFamiliesTest, TheDeathStarStrikesTheEightNearestOnEveryDeathItsOwnIncluded) {
    auto* star = Summon<DeathStarScript>("DeathStar");
    ASSERT_NE(star, nullptr);
    std::vector<TestEnemy*> crowd;
    for (int i = 0; i < 11; ++i) crowd.push_back(SpawnEnemy(i == 0 ? 49 : 1000, 10 + i));
    star->Strike();
    for (int i = 0; i < 11; ++i) EXPECT_EQ(Lost(crowd[static_cast<size_t>(i)]), i == 0 ? 1 : (i < 8 ? 20 : 0)) << i;

    EXPECT_EQ(Summon("DeathStar"), nullptr) << "one at a time";
    EXPECT_EQ(Lost(crowd[1]), 40) << "a second one makes the first strike at once";
}

// Every death strikes the survivors again; the chain is deeper than the hit guard allows, which
// stops it and leaves the battle going.
TEST_F(PetFamiliesTest, ACrowdOfSixtyDyingInOneChainEndsWithinTheHitGuard) {
    auto* star = Summon<DeathStarScript>("DeathStar");
    // Handles are used because the dead may be destroyed while the test still counts them; e is
    // tested before IsDead is read.
    std::vector<engine::Ref<TestEnemy>> crowd;
    for (int i = 0; i < 60; ++i) crowd.emplace_back(SpawnEnemy(1, i));
    star->Strike();
    int dead = 0;
    for (const auto& e : crowd) dead += e && e->IsDead;
    // One strike reaches eight enemies, so a ninth death can only come from a strike that a death
    // set off. The exact number is left open, since the guard decides where the chain stops.
    EXPECT_GT(dead, 8) << "deaths it caused struck again";
    RunGameSeconds(1);
    EXPECT_FALSE(star->WaitDestroy);
}

TEST_F(PetFamiliesTest, TheManaCannonFiresWhenForcedAndSometimesWhenABookActs) {
    // 1 << 20 is 1,048,576 hit points. Even 200 shots of 500 take 100,000, so the target outlives
    // both counting runs.
    auto* enemy = SpawnEnemy(1 << 20, 5);
    auto* aside = SpawnEnemy(1 << 20, 5);
    auto* cannon = Summon<ManaCannonScript>("ManaCannon");
    ASSERT_NE(cannon, nullptr);
    const float x = cannon->transform()->position().x;
    enemy->transform()->setPosition({x, 0, 0});
    aside->transform()->setPosition({x + 1, 0, 0});
    RunGameSeconds(0.1);
    cannon->ForceAction();
    RunGameSeconds(1);
    EXPECT_EQ(Lost(enemy), 500);
    EXPECT_EQ(Lost(aside), 0) << "the blast is small and stands at the cannon";
    EXPECT_EQ(player().HP, 100) << "it never hits the player";

    // 11 chances in 101 at every action of a book, none at another pet's.
    auto* book = Summon("SpellBookDark");
    auto* other = Summon("Chain");
    auto fired = [&](PetBase* acting) {
        int shots = 0;
        for (int i = 0; i < 200; ++i) {
            const int before = Lost(enemy);
            // The event is raised by hand, so the book itself casts nothing and a rise in the
            // enemy's loss is the cannon's shot. The wait after each raise lets that shot land
            // before the next reading, so none is counted twice.
            battle().OnPetAction.Raise(acting, false);
            RunGameSeconds(0.35);
            shots += Lost(enemy) > before;
        }
        return shots;
    };
    EXPECT_EQ(fired(other), 0);
    const int shots = fired(book);
    // About 200 x 11 / 101 = 22 shots are expected. The bounds are wide because the draws are
    // random, yet they exclude a cannon that never fires or fires at half of the actions.
    EXPECT_GT(shots, 5);
    EXPECT_LT(shots, 45);
}

// ---- pet effects ----------------------------------------------------------------------------------------

// The gust reaches farther with each hit-back stack up to the fifth, and plays that stack's frames.
TEST_F(PetFamiliesTest, TheWindSpellsReachAndFramesFollowItsHitBackStack) {
    const struct {
        int hitBack;
        float reach;
        // Stack 7 has the same reach and frames as stack 5, which shows the cap.
        size_t frames;
        bool far;  // reaches an enemy 4.5 beyond its target
    } rows[] = {{0, 1.18f, 2, false}, {2, 1.78f, 3, false}, {5, 3.54f, 6, true}, {7, 3.54f, 6, true}};
    auto* book = Summon<SpellBookPetBase>("SpellBookWind");
    auto* prefab = LoadTemplate<SpellBookWindEffectScript>("Effect/Pet/SpellBookWind");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.hitBack);
        auto* target = SpawnEnemy(100, 20);
        auto* far = SpawnEnemy(100, 20);
        // Both are spawned on cell 20 and told apart by position alone, so it is the gust's
        // collider that decides whether the far one gets Cut.
        far->transform()->setPosition(target->transform()->position() + engine::Vector3{4.5f, 0, 0});
        RunGameSeconds(0.1);
        auto* wind = engine::Instantiate(prefab);
        wind->Init(book, &battle(), target);
        wind->setDmg(row.hitBack, 2, 2);
        EXPECT_FLOAT_EQ(wind->Reach(), row.reach);
        EXPECT_EQ(wind->Frames().size(), row.frames);
        EXPECT_FLOAT_EQ(wind->Run(0), 1.2f);
        RunGameSeconds(0.5);
        EXPECT_EQ(Stack(target, "Cut"), 2);
        EXPECT_EQ(target->CurrentGrid.GridIndex, 22) << "pushed back 2, no damage";
        EXPECT_EQ(Lost(target), 0);
        EXPECT_EQ(Stack(far, "Cut") > 0, row.far);
        EndBattle();
        Restart();
        // The old book belonged to the battle just ended, and the gust of the next row needs a
        // living one as its source.
        book = Summon<SpellBookPetBase>("SpellBookWind");
    }
}

TEST_F(PetFamiliesTest, ABallWithoutAFinishStillFliesToItsTargetAndGoes) {
    auto* enemy = SpawnEnemy(100, 20);
    auto* ball = engine::Instantiate(LoadTemplate<SpellBookBallScript>("Effect/Pet/SpellBookBall"));
    engine::Ref<SpellBookBallScript> flying(ball);
    // The null is the finish callback: the ball has nothing to release on arrival but must still
    // fly and be destroyed. The handle is tested before the raw pointer is read again, as the ball
    // goes away by itself.
    ball->Init(player().transform(), enemy->transform(), {1, 1, 1, 1}, nullptr, 1, battle().Streams.Game);
    RunGameSeconds(0.4);
    ASSERT_TRUE(flying);
    EXPECT_GT(ball->transform()->position().y, player().transform()->position().y + 1) << "it rises first";
    RunGameSeconds(1);
    EXPECT_FALSE(flying) << "gone once it landed";
}

TEST_F(PetFamiliesTest, TheSawBladeStepsUpTheLaneAndStopsAtItsEnd) {
    auto* blade = Summon<SawBladeScript>("SawBlade", 80);
    ASSERT_NE(blade, nullptr);
    EXPECT_EQ(blade->CurrentGrid, 80);
    std::vector<int> cells;
    // The loop stops when the blade may be removed, and after 240 frames at the latest, so a blade
    // that never ends fails the checks instead of hanging the test. A cell is noted when it
    // changes, so standing still adds nothing.
    for (int i = 0; i < 60 * 4 && !blade->canRemove; ++i) {
        app().RunFrames(1);
        if (cells.empty() || cells.back() != blade->CurrentGrid) cells.push_back(blade->CurrentGrid);
    }
    // Steps of four go from 80 to 84, and 84 + 4 = 88 is held at 87, the last cell.
    EXPECT_EQ(cells, (std::vector<int>{80, 84, 87})) << "the third step stays on the last cell";
    EXPECT_TRUE(blade->canRemove);

    Seal<EnergizeSealScript>(2, 50);
    // The relic's 50 fits a step of 4 raised by half to 6, and its 2 fits three hits raised to 5.
    auto* energized = Summon<SawBladeScript>("SawBlade", 0);
    EXPECT_EQ(energized->hitTimes, 5);
    EXPECT_EQ(energized->step, 6);
}

TEST_F(PetFamiliesTest, TheGuardianDragonsDamageIsFixedWhenItAppears) {
    LoadPool({"TestPierceBullet", "TestPierceBullet"});
    auto* enemy = SpawnEnemy(100, 40);
    auto* dragon = Summon<GuardianDragonScript>("GuardianDragon");
    ASSERT_NE(dragon, nullptr);
    EXPECT_EQ(dragon->dmg, 6) << "0.6 of the pool's 10";
    // A pool of 25 would give 15, so an unchanged 6 shows that the dragon does not read the pool
    // again.
    LoadPool(std::vector<std::string>(5, "TestPierceBullet"));
    EXPECT_EQ(dragon->dmg, 6);
    EXPECT_FALSE(dragon->CheckRemove());
    RunGameSeconds(2.8);
    EXPECT_EQ(Lost(enemy), 6) << "burnt once as it crossed";
    EXPECT_TRUE(dragon->CheckRemove()) << "after its run";
}

// ---- what a new run brings ----------------------------------------------------------------------------------

TEST_F(PetFamiliesTest, ANewRunTakesTheItemsItsCharactersLevelHasReachedIntoItsItemBar) {
    EndBattle();
    auto itemsOf = [](int level) {
        GameProcessModel& process = GameManager::Instance().GameProcess;
        // The records live in a shared GameManager, so they are cleared before each reading. What
        // the last call leaves behind matters: the battle started further down reads the level 4
        // record and therefore begins with three items.
        process.PlayerRecords.clear();
        PlayerRecordModel dragon;
        dragon.PlayerKey = "DragonWarrior";
        dragon.Level = level;
        process.PlayerRecords.push_back(dragon);
        std::vector<std::string> keys;
        for (const auto& item : NewRunRecord({"DragonWarrior", 1}).UsableItems) keys.push_back(item.ItemKey);
        return keys;
    };
    EXPECT_EQ(itemsOf(0), (std::vector<std::string>{"MiniHealPotion"}));
    EXPECT_EQ(itemsOf(4), (std::vector<std::string>{"MiniHealPotion", "FireDebris", "HealPotion"}));

    StartBattle({.playerKey = "DragonWarrior", .shippedPlayer = true});
    ASSERT_TRUE(RunToOperate(20));
    std::vector<std::string> held;
    for (const auto& item : battle().battleExtraManager->UsableItemList) held.push_back(item->itemKey);
    EXPECT_EQ(held, (std::vector<std::string>{"MiniHealPotion", "FireDebris", "HealPotion"})) << "in the item bar";
}

// ---- gun visuals -------------------------------------------------------------------------------------------

// A flash goes back to its gun's pool 0.06 s after its shot, so a volley takes the same one again.
TEST_F(PetFamiliesTest, AVolleyReusesThePooledMuzzleFlash) {
    EndBattle();
    StartBattle({.playerKey = "Mage", .playerHp = 100, .bullets = NoPool(), .shippedPlayer = true});
    ASSERT_TRUE(RunToOperate(20));
    GunBase* gun = hero().CurrentGun.get();
    ASSERT_NE(gun, nullptr);
    for (BulletBase* bullet : LoadMagazine(std::vector<std::string>(12, "TestBullet"))) {
        gun->SingleFire(bullet, [](BulletBase*) {}, nullptr);
        EXPECT_EQ(gun->OpenFirePool->CountActive(), 1);
        // The shots are spaced by the gun's own cooldown, which has to outlast the flash's 0.06 s.
        // If it did not, a second flash would be taken from the pool and CountAll would rise above
        // 1.
        RunGameSeconds(gun->AttackCD);
    }
    EXPECT_EQ(gun->OpenFirePool->CountAll(), 1) << "one flash served all twelve shots";
    EXPECT_EQ(gun->OpenFirePool->CountActive(), 0);
}
}  // namespace
