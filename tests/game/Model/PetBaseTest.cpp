/*
 * Tests when a pet acts, how it leaves, and how a spell book counts bullet hits and casts. SetUp
 * starts the battle and records every pet action event in order, together with its forced flag,
 * for the tests to compare. Steps, hits and the end of a round are triggered by direct calls and
 * raised events, not by playing rounds.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Model/Item/RemainsBase.h"
#include "engine/core/Layers.h"
#include "engine/render/Renderer.h"
#include "support/BattleFixture.h"
#include "support/content/TestItems.h"

class PetBaseTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        StartBattle();
        battle().OnPetAction.AddDetached([this](PetBase* pet, bool forced) { petActions.push_back({pet, forced}); });
    }
    template <class T>
    T* MakePet(const std::string& key) {
        auto* pet = engine::Instantiate(LoadTemplate<T>("Life/Pet/" + key));
        pet->Init(&battle(), &player());
        return pet;
    }
    // Raises only the event that books count, without a bullet or target, so no shot has to fly.
    void Hits(int n) {
        for (int i = 0; i < n; ++i) battle().OnBulletBeforeHit.Raise(nullptr, nullptr);
    }
    // Takes 60 frames as a second whatever the time scale: 0.2 s is 12 frames.
    void RunSeconds(double s) { app().RunFrames(static_cast<int>(std::lround(s * 60))); }

    std::vector<std::pair<PetBase*, bool>> petActions;
};

TEST_F(PetBaseTest, APetActsInThePlayersFireStepAndRaisesThePetActionEvent) {
    auto* pet = MakePet<TestPet>("TestPet");
    EXPECT_EQ(pet->gameObject()->layer, engine::Layers::NameToLayer("Pet"));
    EXPECT_EQ(pet->Parent.get(), static_cast<ILife*>(&player()));
    EXPECT_FALSE(pet->ItemInstanceKey.empty());

    EXPECT_FALSE(pet->CheckAction(Step::EnemyRun));
    ASSERT_TRUE(pet->CheckAction(Step::PlayerRun));
    EXPECT_FLOAT_EQ(pet->Action(Step::PlayerRun), 0.3f);
    EXPECT_EQ(pet->LiveRound, 1);
    pet->ForceAction();
    EXPECT_EQ(pet->Forced, 1);
    // The order matters as well as the content: the normal action reports false, the forced one
    // true, with one event each.
    EXPECT_EQ(petActions, (std::vector<std::pair<PetBase*, bool>>{{pet, false}, {pet, true}}));
}

TEST_F(PetBaseTest, RemoveStopsThePetAndDestroysItAfterItsLeave) {
    auto* pet = MakePet<TestPet>("TestPet");
    engine::Ref<PetBase> held(pet);
    ASSERT_TRUE(pet->CheckRemove());
    // Remove returns the length of the leave, and the pet refuses to act from that moment. It is
    // destroyed 0.1 s after the leave, at 0.3 s, so the checks at 0.2 and 0.4 s lie on either
    // side.
    EXPECT_FLOAT_EQ(pet->Remove(), 0.2f);
    EXPECT_FALSE(pet->CheckAction(Step::PlayerRun));
    RunSeconds(0.2);
    EXPECT_TRUE(held);
    RunSeconds(0.2);
    EXPECT_FALSE(held) << "0.1 s after its 0.2 s leave";
}

TEST_F(PetBaseTest, ASpellBookCastsEachTimeItsCountIsFullUntilItsRoundEnds) {
    auto* book = MakePet<TestSpellBook>("TestSpellBook");
    auto* enemy = SpawnEnemy(50);
    // One entry for each ball, so neither of the two casts runs out of targets.
    book->Targets = {enemy, enemy, enemy};
    Hits(4);
    EXPECT_TRUE(book->Spells.empty());
    Hits(1);
    EXPECT_EQ(book->Spells, std::vector<int>({1}));
    Hits(5);
    EXPECT_EQ(book->Spells, std::vector<int>({1, 2}));
    EXPECT_EQ(book->ActiveTimes(), 2);
    // These 3 hits leave the count partly full. With the 10 that follow the round's end, two more
    // casts would be due, so an unchanged count shows that the book has stopped.
    Hits(3);
    battle().OnBeforeRoundFinish.Raise();
    EXPECT_TRUE(book->IsStopped);
    Hits(10);
    EXPECT_EQ(book->ActiveTimes(), 2) << "no counting once its round is over";
    EXPECT_FALSE(book->CheckAction(Step::PlayerRun)) << "books act only by their count";
}

TEST_F(PetBaseTest, ACastWithoutATargetSendsNothingButStillCounts) {
    auto* book = MakePet<TestSpellBook>("TestSpellBook");
    auto* enemy = SpawnEnemy(50);
    // A cast of three balls with one target sends one. The second cast finds none and sends
    // nothing, yet ActiveTimes still rises to 2.
    book->CastNum = 3;
    book->Targets = {enemy};  // one target, then none: the cast's other balls are not sent
    book->ForceAction();
    EXPECT_EQ(book->Spells, std::vector<int>({1}));
    book->ForceAction();
    EXPECT_EQ(book->Spells, std::vector<int>({1}));
    EXPECT_EQ(book->ActiveTimes(), 2);
    // Each forced cast raises the event twice: forced, then the cast's own.
    EXPECT_EQ(petActions.size(), 4u);
    EXPECT_TRUE(petActions[0].second);
    EXPECT_FALSE(petActions[1].second);
}

TEST_F(PetBaseTest, AnActiveOptionalCourseSealLetsOneMoreBookStand) {
    auto* book = MakePet<TestSpellBook>("TestSpellBook");
    EXPECT_EQ(book->getStackMax(&battle()), 1);
    // The component is created by its class name, so the cast yields null if that name does not
    // produce a relic. The relic is then put straight into the battle's list, which is where
    // getStackMax finds it.
    auto* seal = dynamic_cast<RemainsBase*>(engine::CreateGameObject("Seal")->AddComponent("OptionalCourseSealScript"));
    ASSERT_NE(seal, nullptr);
    battle().battleExtraManager->RemainsList.emplace_back(seal);
    EXPECT_EQ(book->getStackMax(&battle()), 1) << "only while it is active";
    seal->Actived = true;
    EXPECT_EQ(book->getStackMax(&battle()), 2);
    auto* other = dynamic_cast<RemainsBase*>(engine::CreateGameObject("Other")->AddComponent("BolasSealScript"));
    other->Actived = true;
    // Replaces the whole list, so the seal is gone and the only active relic is a different one.
    battle().battleExtraManager->RemainsList = {engine::Ref<RemainsBase>(other)};
    EXPECT_EQ(book->getStackMax(&battle()), 1) << "no other relic";
}

TEST_F(PetBaseTest, ABookAppearsAfterItsPageTurningAndStopsWhenSetDestroyed) {
    auto* book = MakePet<TestSpellBook>("TestSpellBook");
    EXPECT_FALSE(book->render->gameObject()->activeSelf());
    // Four page frames of 0.08 s make 0.32 s. The checks fall at 0.05 s, while pages turn, at 0.35
    // s, when they are gone but the book is still hidden, and at 0.95 s, when it is visible.
    EXPECT_FLOAT_EQ(book->Show(false), 4 * 0.08f);
    RunSeconds(0.05);
    EXPECT_TRUE(book->changeRender->gameObject()->activeSelf());
    EXPECT_EQ(book->changeRender->sprite, "Pet/page_2") << "a new book skips the first two frames";
    RunSeconds(0.3);
    EXPECT_FALSE(book->changeRender->gameObject()->activeSelf());
    EXPECT_FALSE(book->render->gameObject()->activeSelf());
    RunSeconds(0.6);
    EXPECT_TRUE(book->render->gameObject()->activeSelf());

    // Hides the book and ends its counting at once, as 10 hits would otherwise be two casts. The
    // idle animation may finish its current pass, so 0.3 s go by before the frame is noted.
    book->SetDestroy();
    EXPECT_EQ(book->render->color.a, 0.f);
    Hits(10);
    EXPECT_EQ(book->ActiveTimes(), 0);
    RunSeconds(0.3);
    const std::string frame = book->render->sprite;
    RunSeconds(0.3);
    EXPECT_EQ(book->render->sprite, frame) << "the idle loop ended with its pass";
}
