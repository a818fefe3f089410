/*
 * Tests how a player's pets join, are seated, act and leave, mostly through AddPet, PetAction and
 * CheckPetRemove and the times in seconds that these return. The roster object is null until the
 * first pet is added, so a test must add one before it looks inside. Templates are loaded by key
 * and changed in place to set a limit, seat or show time, while the live pets are read back from
 * the roster's list by index. Leaving a pet's turn and leaving the list are separate events, which
 * is why many checks compare the full list with the active one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Common/Global.h"
#include "Core/SkinModel.h"
#include "Model/Life/PetsManagerScript.h"
#include "engine/render/Renderer.h"
#include "support/BattleFixture.h"
#include "support/content/TestItems.h"

namespace {
class PetsManagerTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        StartBattle();
    }
    template <class T = TestPet>
    T* Prefab(const std::string& key) {
        return LoadTemplate<T>("Life/Pet/" + key);
    }
    float Add(const std::string& key) { return player().AddPet(Prefab<PetBase>(key), 0); }
    // Dereferences the player's roster pointer, so it may be called only after a first AddPet has
    // created it.
    PetsManagerScript& roster() { return *player().PetsManager; }
    template <class T = TestPet>
    T* Pet(size_t i) {
        // An index outside the list throws, while a pet of another class than T gives null.
        return dynamic_cast<T*>(roster().PetList.at(i).get());
    }
    // Turns game seconds into 60 Hz frames at a time scale of 1.15, plus one frame to get past the
    // moment: 0.5 s gives 26 + 1 = 27 frames, about 0.52 s.
    void RunSeconds(double s) { app().RunFrames(static_cast<int>(std::lround(s * 60 / 1.15)) + 1); }
};

TEST_F(PetsManagerTest, EachKindStaysWithinItsLimitAndOverflowsInstead) {
    EXPECT_EQ(player().PetsManager.get(), nullptr) << "the roster comes with the first pet";
    EXPECT_FLOAT_EQ(Add("TestSlowPet"), 0.6f) << "the arrival's time";
    ASSERT_TRUE(player().PetsManager);
    EXPECT_EQ(roster().transform()->parent(), player().transform());
    EXPECT_FLOAT_EQ(roster().transform()->localPosition().x, -0.4f);
    EXPECT_EQ(Pet(0)->Parent.get(), static_cast<ILife*>(&player()));
    EXPECT_EQ(Pet(0)->transform()->parent(), roster().transform());

    EXPECT_FLOAT_EQ(Add("TestSlowPet"), 0.4f) << "a kind at its limit answers its overflow";
    // A refused pet never becomes an instance, so the overflow is counted on the template. Loading
    // the key again must give that same object for the count to be seen.
    EXPECT_EQ(Prefab("TestSlowPet")->Overflows, 1);
    Add("TestPet");
    Add("TestPet");
    EXPECT_EQ(roster().PetList.size(), 3u) << "the limit is per kind";
    Add("TestPet");
    EXPECT_EQ(roster().PetList.size(), 3u);
    EXPECT_EQ(Prefab("TestPet")->Overflows, 1);

    // The removed pet keeps index 1 in the list and only drops out of the active pets. The two
    // live TestPets therefore end up at indices 2 and 3, which fits their limit of two.
    Pet(1)->Remove();
    EXPECT_EQ(roster().ActivePetList().size(), 2u);
    EXPECT_EQ(roster().FindPet("TestPet"), Pet(2)) << "a leaving pet is not found";
    Add("TestPet");
    EXPECT_EQ(roster().PetList.size(), 4u) << "a leaving pet frees its place in the limit";
    EXPECT_EQ(Prefab("TestPet")->Overflows, 1);
}

// Each kind takes the place its class calls for; one that needs an enemy and finds none leaves at once.
TEST_F(PetsManagerTest, EachKindIsSeatedWhereItsClassCallsFor) {
    auto* prefab = Prefab("TestPet");
    // A high limit keeps the many additions below from being answered as overflow. The show time
    // of 0.3 differs from the leave time of 0.2, so the returned value tells which of the two
    // happened.
    prefab->stackMax = 99;
    prefab->ShowTime = 0.3f;
    // Writes the seat into the shared template before adding, so it holds for the pet made by this
    // call and stays set until the next one.
    auto addAs = [&](PetSeat seat, int grid = 0) {
        prefab->seat = static_cast<int>(seat);
        return player().AddPet(prefab, grid);
    };
    auto last = [&] { return Pet(roster().PetList.size() - 1); };

    EXPECT_FLOAT_EQ(addAs(PetSeat::AtEnemy), 0.2f) << "no enemy: its leave";
    EXPECT_FLOAT_EQ(addAs(PetSeat::ZhenBing, 0), 0.2f);
    EXPECT_TRUE(roster().PetList.empty()) << "taken out of the list at once";
    // Grid 0 counts as no cell given and sends this seat looking for an enemy, as the line above
    // and the later check with an enemy show.
    EXPECT_FLOAT_EQ(addAs(PetSeat::ZhenBing, 30), 0.3f) << "a given cell needs no enemy";
    EXPECT_EQ(last()->Grid, 30);

    addAs(PetSeat::GuardSlot);
    EXPECT_EQ(last()->transform()->parent(), roster().group1Pos[0]->transform());
    // The first guard still holds the slot, so this pet falls back to hanging directly on the
    // roster. The cannon seat does the same below.
    addAs(PetSeat::GuardSlot);
    EXPECT_EQ(last()->transform()->parent(), roster().transform()) << "no free guard slot";
    addAs(PetSeat::CannonSlot);
    EXPECT_EQ(last()->transform()->parent(), roster().group5Pos[0]->transform());
    EXPECT_FLOAT_EQ(last()->transform()->position().x, roster().group5Pos[0]->transform()->position().x);
    EXPECT_FLOAT_EQ(last()->transform()->position().y, 0.f) << "on the ground";
    addAs(PetSeat::CannonSlot);
    EXPECT_EQ(last()->transform()->parent(), roster().transform());
    addAs(PetSeat::FalconSlot);
    EXPECT_EQ(last()->transform()->parent(), roster().group3Pos->transform());
    addAs(PetSeat::StarSlot);
    EXPECT_EQ(last()->transform()->parent(), roster().group2Pos->transform());
    addAs(PetSeat::OnGrid, 80);
    EXPECT_EQ(last()->Grid, 80);

    // Spawned only now, because the first checks need a field without enemies. It stands in cell
    // 40, which the ZhenBing pet must take over.
    EnemyBase* enemy = SpawnEnemy(50, 40);
    const float enemyX = enemy->transform()->position().x;
    addAs(PetSeat::AtEnemy);
    EXPECT_NEAR(last()->transform()->position().x, enemyX, 0.5f);
    addAs(PetSeat::ZhenBing, 0);
    EXPECT_EQ(last()->Grid, 40) << "the enemy's cell";
    EXPECT_NEAR(last()->transform()->position().x, enemyX, 0.2f);
    addAs(PetSeat::BesidePlayer);
    EXPECT_FLOAT_EQ(last()->transform()->position().x, player().GroundPos().x + 2);
    addAs(PetSeat::LaneEnd);
    const MapGridModel end = battle().GetGrid(Global::Param_MapGridNum - 1);
    EXPECT_NEAR(last()->transform()->position().x, end.GridCenterPos.x + 1.2f, end.GridRadius);

    const size_t listed = roster().PetList.size();
    // The list grows although the returned time is 0, so its size is not a count of visible pets.
    EXPECT_FLOAT_EQ(addAs(PetSeat::None), 0.f) << "an unknown kind is not shown";
    EXPECT_EQ(roster().PetList.size(), listed + 1) << "but listed";
}

TEST_F(PetsManagerTest, AJoiningPetWearsThePlayersSkinForItsKind) {
    // The entry for another kind comes first, so the skin must be found by PetKey and not by
    // position.
    PetSkinModel other, mine;
    other.PetKey = "TestSlowPet";
    other.Skin1 = {"slow_skin"};
    mine.PetKey = "TestPet";
    mine.Skin1 = {"pet_skin"};
    player().PetSkinModels = {other, mine};
    Add("TestPet");
    EXPECT_EQ(Pet(0)->Skin, "pet_skin");
    player().PetSkinModels.clear();
    Add("TestPet");
    EXPECT_EQ(Pet(1)->Skin, "");
}

TEST_F(PetsManagerTest, SpellBooksShareOneLimitAndANewBookTakesTheFirstStoppedBooksPlace) {
    auto* prefab = Prefab<TestSpellBook>("TestSpellBook");
    player().AddPet(prefab, 0);
    auto* first = Pet<TestSpellBook>(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform()->parent(), roster().group4Pos[0]->transform());
    EXPECT_FLOAT_EQ(player().AddPet(prefab, 0), 0.f) << "one book at a time";
    EXPECT_EQ(roster().PetList.size(), 1u);

    // Stopping the book does not take it off its place. It gives way only when the next book
    // arrives, and is then moved to the destroy position.
    battle().OnBeforeRoundFinish.Raise();  // the first book's round is over
    EXPECT_FLOAT_EQ(player().AddPet(prefab, 0), 4 * 0.08f);
    auto* second = Pet<TestSpellBook>(1);
    EXPECT_EQ(second->transform()->parent(), roster().group4Pos[0]->transform()) << "the stopped book's place";
    EXPECT_TRUE(first->WaitDestroy);
    EXPECT_EQ(first->transform()->parent(), roster().group4DestroyPos->transform());
    // Four frames make about 0.077 s, just short of one 0.08 s step, so the first page must still
    // be showing.
    RunSeconds(0.05);
    EXPECT_EQ(second->changeRender->sprite, "Pet/page_0") << "a replacing book turns every page";

    // With a limit of three, the third live book passes the limit but finds both places taken.
    // This separates running out of places from reaching the limit.
    prefab->stackMax = 3;
    player().AddPet(prefab, 0);
    EXPECT_EQ(Pet<TestSpellBook>(2)->transform()->parent(), roster().group4Pos[1]->transform());
    EXPECT_FLOAT_EQ(player().AddPet(prefab, 0), 0.f) << "no free place: listed, hidden and inert";
    auto* homeless = Pet<TestSpellBook>(3);
    EXPECT_EQ(homeless->transform()->parent(), roster().transform());
    EXPECT_TRUE(homeless->WaitDestroy);
    // The book is given a target, so a lack of targets cannot be the reason why it casts nothing.
    homeless->Targets = {SpawnEnemy(50)};
    for (int i = 0; i < 10; ++i) battle().OnBulletBeforeHit.Raise(nullptr, nullptr);
    EXPECT_TRUE(homeless->Spells.empty());
    // Four books are listed, but the replaced first one and the one without a place are both
    // waiting for destruction.
    EXPECT_EQ(roster().ActivePetList().size(), 2u);
}

TEST_F(PetsManagerTest, ThePetsTurnIsTakenByThePetsThereWhenItBegan) {
    Add("TestSummonerPet");
    Add("TestSlowPet");
    Add("TestPet");
    Pet(2)->Remove();
    // Set by hand, since PetAction returns 0 outside this step.
    battle().CurrentStep = Step::PlayerRun;
    EXPECT_FLOAT_EQ(player().PetAction(), 1.2f) << "the longest turn";
    EXPECT_EQ(Pet(0)->LiveRound, 1);
    EXPECT_EQ(Pet(1)->LiveRound, 1);
    EXPECT_EQ(Pet(2)->LiveRound, 0) << "a leaving pet takes no turn";
    // The summoner adds to the list during the turn itself, so the turn must not run on to pets
    // appended after it began.
    ASSERT_EQ(roster().PetList.size(), 4u) << "the summoned pet joined";
    EXPECT_EQ(Pet(3)->LiveRound, 0) << "and waits for the next turn";
    battle().CurrentStep = Step::EnemyRun;
    EXPECT_FLOAT_EQ(player().PetAction(), 0.f) << "pets act in the player's fire step only";
}

TEST_F(PetsManagerTest, TheRemovalPassLetsLeavingPetsGoAndKeepsTheOthers) {
    EXPECT_FLOAT_EQ(player().CheckPetRemove(), 0.f) << "no roster yet";
    Add("TestPet");
    Add("TestSlowPet");
    Add("TestPet");
    // Set on the instance and not on the template, so the other TestPet still leaves.
    Pet(2)->Leaves = false;
    // Taken before the pass, which drops the pet from the list at once. The reference does not
    // keep the pet alive and tests false once it is destroyed.
    engine::Ref<PetBase> slow(Pet(1));
    EXPECT_FLOAT_EQ(player().CheckPetRemove(), 0.5f) << "the longest leave";
    ASSERT_EQ(roster().PetList.size(), 1u);
    // The pet that stayed was at index 2 and has moved up to 0.
    EXPECT_FALSE(Pet(0)->Leaves);
    RunSeconds(0.5);
    EXPECT_TRUE(slow) << "still leaving";
    // The two runs add up to 27 + 9 = 36 frames, about 0.69 s, which is past the 0.5 s leave plus
    // 0.1 s.
    RunSeconds(0.15);
    EXPECT_FALSE(slow) << "gone 0.1 s after its leave";
}
}  // namespace
