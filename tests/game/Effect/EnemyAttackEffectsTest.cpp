/*
 * Plays enemy attacks in a battle and checks whom they hurt, heal or shield, either through whole
 * rounds or through one effect that is spawned, given its numbers and run by hand. Start and Place
 * set the scene, and CountPlayerHits is hooked up before the attack whose hits it counts. Frames
 * are then run until the effect has landed. A scene that is followed by another in the same test
 * ends with EndBattle.
 */
#include <gtest/gtest.h>

#include "Effect/EnemyAttackEffects.h"
#include "Model/Life/PlayerBase.h"
#include "game/Life/EnemyRosterFixture.h"

namespace {

class EnemyAttackEffectsTest : public EnemyRosterTest {
protected:
    // Makes an effect from its template and hands it its source and target without running it, so
    // a test can set its numbers first.
    template <class E>
    E* Spawn(const std::string& path, EnemyBase* source, ILife* target) {
        E* prefab = LoadTemplate<E>(path);
        EXPECT_NE(prefab, nullptr) << path;
        return SpawnEnemyEffect(engine::Ref<E>(prefab), &battle(), source, target);
    }
    engine::Collider2D* Body(ILife* life) { return life->GetComponent<engine::Collider2D>(); }
};

// A shot hits the first life of the player's side it touches, once; it never hurts an enemy, and
// one that reaches its end untouched deals nothing.
TEST_F(EnemyAttackEffectsTest, AShotHitsThePlayerOnceAndNothingElse) {
    Start();
    EnemyBase* sniper = Place("Sniper", 56);
    EnemyBase* inTheWay = Place("CircleBeetle", 10, 1000);
    HitCounter counter;
    CountPlayerHits(counter);
    auto* shot = Spawn<SniperEffectScript>("Effect/Enemy/Sniper", sniper, &player());
    shot->SetParam(5, sniper->transform()->position());
    shot->Run(0);
    const int beetleHp = inTheWay->HP;
    // Contacts are fed in by hand to fix their order: the beetle first, which must not use up the
    // shot, then the player twice, of which only the first counts. The total of 5 is that one hit.
    shot->OnTriggerEnter2D(Body(inTheWay));
    shot->OnTriggerEnter2D(Body(&player()));
    shot->OnTriggerEnter2D(Body(&player()));
    app().RunFrames(60);  // it flies on through the player's body
    EXPECT_EQ(counter.hits, 1);
    EXPECT_EQ(counter.total, 5);
    EXPECT_EQ(inTheWay->HP, beetleHp);
    EndBattle();

    // Without the player's body in its way the shot lands on nothing, and the turn still ends.
    Start();
    Place("Sniper", 56);
    Body(&player())->SetEnabled(false);
    EXPECT_EQ(LossOverRound(), 0);
}

// Who the areas and beams reach, each from the rule of its effect.
TEST_F(EnemyAttackEffectsTest, AreasAndBeamsReachWhomTheirRuleNames) {
    {
        SCOPED_TRACE("the crawl wizard's blast heals the wizard standing in it");
        Start();
        EnemyBase* wizard = Place("CrawlWizard", 0, 100, 10);  // Damage 10
        EnemyBase* far = Place("CrawlWizard", 87, 100, 10);
        wizard->SetHP(100);
        far->SetHP(100);
        HitCounter counter;
        CountPlayerHits(counter);
        PlayOneRound();
        app().RunFrames(60);
        EXPECT_EQ(wizard->HP, 100 + 2 * 10) << "both blasts fall on the player, beside it";
        EXPECT_EQ(far->HP, 100);
        EXPECT_EQ(counter.hits, 2);
        EndBattle();
    }
    {
        SCOPED_TRACE("a storm shield that covers the player shields the player by its own maximum");
        Start();
        EnemyBase* prophet = Place("StromProphet", 60);
        EnemyBase* nearPlayer = Place("CircleBeetle", 0, 1000);
        player().HPMax = 10000;
        // Cleared so that the shield read later is the gain alone: 10000 * 5 / 100 = 500, from the
        // player's own maximum and not the beetle's.
        player().Shield = 0;
        auto* cast = Spawn<StromProphetEffectScript>("Effect/Enemy/StromProphet", prophet, nearPlayer);
        cast->shieldRate = 5;
        cast->Run(0);
        app().RunFrames(30);
        EXPECT_EQ(player().Shield, 500);
        EXPECT_EQ(nearPlayer->Shield, nearPlayer->HPMax * 5 / 100);
        EXPECT_EQ(prophet->Shield, 0) << "out of the area";
        EndBattle();
    }
    {
        SCOPED_TRACE("a storm shield on a tiny life gives at least 1");
        Start();
        EnemyBase* prophet = Place("StromProphet", 60);
        EnemyBase* tiny = Place("CircleBeetle", 30, 10);
        // Holds the case to its point: 10 * 5 / 100 is 0 in whole numbers, so only the lower limit
        // can give the 1 expected below.
        ASSERT_LT(tiny->HPMax * 5, 100);
        auto* cast = Spawn<StromProphetEffectScript>("Effect/Enemy/StromProphet", prophet, tiny);
        cast->shieldRate = 5;
        cast->Run(0);
        app().RunFrames(30);
        EXPECT_EQ(tiny->Shield, 1);
        EndBattle();
    }
    {
        SCOPED_TRACE("the doctor's flask without a patient shows nothing");
        Start();
        EnemyBase* doctor = Place("Doctor", 38);
        auto* flask = Spawn<DoctorEffectScript>("Effect/Enemy/Doctor", doctor, nullptr);
        // A null target is allowed here: Run returns 0 and the effect needs no patient.
        EXPECT_EQ(flask->Run(0), 0.f);
    }
}

}  // namespace
