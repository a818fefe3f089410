/*
 * Runs the shipped portal and the big eye inside a real battle and checks what they show and when
 * their state changes. The portal tests start opening and closing clips, run frames until the clip
 * is over, and then read the state and the count of finished reports. The big eye tests step
 * through waves and compare the shown position with a path of five points, once for a live run and
 * once for a resumed one. The last test lets the battle place the unit itself, ends a wave by hand
 * and looks in the saved record. A battle has to be started before either helper makes its object.
 */
#include <gtest/gtest.h>

#include "Battle/CoreDataSeam.h"
#include "Battle/Manager/BattleWaveManager.h"
#include "Core/GameManager.h"
#include "Life/HugeUnitScripts.h"
#include "Life/PortalScripts.h"
#include "Model/Buff/LevelBuffBase.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "support/BattleFixture.h"

namespace {

class PortalAndHugeUnitTest : public ShippedBattleTest {
protected:
    DefaultPoartalScript* Portal() {
        auto* portal = engine::Instantiate(LoadTemplate<DefaultPoartalScript>("Life/Portal/DefaultPortal"));
        portal->Init(&battle());
        return portal;
    }
    // The shipped big eye on a path of five points.
    BigEyeScript* Eye(int wave = 0) {
        // The wave is set before the caller runs Init or LoadData, because a resumed eye takes its
        // point from it.
        battle().battleWaveManager->CurrentWave = wave;
        auto* eye = engine::Instantiate(LoadTemplate<BigEyeScript>("Life/HugeUnit/BigEye"));
        eye->PosList = Points();
        return eye;
    }
    // Neighbouring points differ in x and in height, so an eye standing one point off fails the
    // check.
    static std::vector<engine::Vector3> Points() { return {{9, 3, 0}, {7, 3.5f, 0}, {5, 3, 0}, {3, 3.5f, 0}, {1, 3, 0}}; }
    // Reads the position of Show, the object that is tweened, and leaves z unchecked.
    static void ExpectAt(BigEyeScript* eye, engine::Vector3 p) {
        const engine::Vector3 at = eye->Show->transform()->position();
        EXPECT_NEAR(at.x, p.x, 1e-4f);
        EXPECT_NEAR(at.y, p.y, 1e-4f);
    }
};

TEST_F(PortalAndHugeUnitTest, PortalPlaysItsOpeningAndClosingAndTakesItsStateWhenTheClipEnds) {
    StartBattle();
    DefaultPoartalScript* portal = Portal();
    EXPECT_EQ(portal->CurrentAction, LifeActionEnum::Idle);
    ASSERT_TRUE(portal->anim);

    portal->ActiveDamagable(true);  // opening
    EXPECT_TRUE(portal->statusChanging);
    EXPECT_EQ(portal->CurrentAction, LifeActionEnum::Idle) << "the state waits for the clip";
    app().RunFrames(2);
    EXPECT_EQ(portal->anim->currentStateName(), "Open");
    app().RunFrames(30);
    EXPECT_FALSE(portal->statusChanging);
    EXPECT_EQ(portal->CurrentAction, LifeActionEnum::Stun);

    int finished = 0;
    // The action reports at once, yet the portal keeps the callback: the closing below calls it a
    // second time and then lets it go, so the count ends at 2.
    portal->RunAction(Step::EnemyReady, [&finished](ILife*) { ++finished; });
    app().RunFrames(10);
    EXPECT_EQ(finished, 1) << "finished at once";
    portal->ActiveDamagable(false);  // closing
    app().RunFrames(2);
    EXPECT_EQ(portal->anim->currentStateName(), "Close");
    app().RunFrames(30);
    EXPECT_EQ(portal->CurrentAction, LifeActionEnum::Idle);
    EXPECT_EQ(finished, 2) << "the closing clip reports the stored action";
    // Another closing does not report the same action a third time.
    portal->ChangeLifeStatus(LifeActionEnum::Idle);
    app().RunFrames(30);
    EXPECT_EQ(finished, 2);

    // Other actions play nothing.
    portal->ChangeLifeStatus(LifeActionEnum::Attack);
    EXPECT_FALSE(portal->statusChanging);
    EXPECT_TRUE(portal->CheckAction(Step::EnemyReady));
    EXPECT_FALSE(portal->CheckAction(Step::EnemyRun));
}

TEST_F(PortalAndHugeUnitTest, PortalTakesTheSceneColourShowsItsBuffsAndExplodes) {
    StartBattle();
    DefaultPoartalScript* portal = Portal();
    const engine::Color colour{0.2f, 0.4f, 0.6f, 1};
    portal->SetColor(colour);
    EXPECT_FLOAT_EQ(portal->light->color.g, 0.4f);

    auto* prefab = LoadTemplate<LevelBuffBase>("Buff/LevelBuff/LB_Gate");
    ASSERT_NE(prefab, nullptr);
    auto* shown = engine::Instantiate(prefab);
    auto* hidden = engine::Instantiate(prefab);
    shown->showInBattle = true;
    hidden->showInBattle = false;
    // The null between the two buffs has to be passed over, and the hidden one after it still has
    // to be placed.
    portal->AddLevelBuff({shown, nullptr, hidden});
    EXPECT_EQ(shown->transform()->parent(), portal->showLevelBuffContainer->transform());
    EXPECT_EQ(hidden->transform()->parent(), portal->hideLevelBuffContainer->transform());

    // The portal is opened first and given 40 frames, so the opening clip is over before the blow
    // for all its hit points lands.
    portal->ActiveDamagable(true);
    app().RunFrames(40);
    auto blow = std::make_shared<AttackModel>();
    blow->Damage = portal->HP;
    battle().HitLife(portal, blow, nullptr);
    app().RunFrames(1);
    EXPECT_NE(engine::FindObjectOfType<PortalExploScript>(), nullptr);
    app().RunFrames(150);  // the explosion clears itself after 2 s
    EXPECT_EQ(engine::FindObjectOfType<PortalExploScript>(), nullptr);
}

TEST_F(PortalAndHugeUnitTest, BigEyeMovesToTheWavesPointAndStopsPastItsPath) {
    StartBattle();
    BigEyeScript* eye = Eye();
    eye->Init(&battle());
    ExpectAt(eye, Points()[0]);
    // The path has indexes 0 to 4. Waves 1 to 4 each start a tween; waves 5 and 6 start none, and
    // min(wave, 4) keeps the expected place at the last point.
    for (int wave = 1; wave <= 6; ++wave) {
        SCOPED_TRACE(wave);
        eye->ActionStep(wave);
        EXPECT_EQ(engine::Tween::IsTweening(eye->Show.get()), wave < 5);
        // The whole move plus 5 spare frames, so the tween has ended before the place is read and
        // before the next step begins.
        app().RunFrames(static_cast<int>(eye->moveTime * 60) + 5);
        ExpectAt(eye, Points()[static_cast<size_t>(std::min(wave, 4))]);
    }
}

TEST_F(PortalAndHugeUnitTest, ResumedBigEyeStandsAtItsWavesPointWithoutAMove) {
    struct Case {
        int wave;
        size_t point;
    };
    // Wave 3 lies on the path and gives point 3. Wave 7 lies past it and gives point 0, unlike a
    // live run, which stops at point 4.
    for (const Case& c : std::vector<Case>{{3, 3}, {7, 0}}) {
        SCOPED_TRACE(c.wave);
        StartBattle();
        BigEyeScript* eye = Eye(c.wave);
        eye->Init(&battle());
        eye->LoadData(1, 2, 3);
        EXPECT_FALSE(engine::Tween::IsTweening(eye->Show.get()));
        ExpectAt(eye, Points()[c.point]);  // past the path it stays at its first point
        // Destroying takes effect as frames run, so one frame passes before the next case starts
        // its battle.
        engine::Destroy(battle().gameObject());
        app().RunFrames(1);
    }
}

TEST_F(PortalAndHugeUnitTest, ANewRunPlacesTheScenesHugeUnitWhichActsAtEachWaveAndIsSaved) {
    GameManager::Instance().Config.LearnGame = 1;
    auto& bm = StartBattle({.modeKey = "NormalMode", .opening = true});
    ASSERT_TRUE(RunToOperate(15));
    ASSERT_EQ(bm.battleExtraManager->HugeUnits.size(), 1u);
    auto* eye = dynamic_cast<BigEyeScript*>(bm.battleExtraManager->HugeUnits.front().get());
    ASSERT_NE(eye, nullptr);
    ExpectAt(eye, eye->PosList[0]);

    // The first wave ends: the next one's start moves the eye and saves it with the run.
    auto& wm = *bm.battleWaveManager;
    // Puts the run in the last round of its wave, since indexes start at 0: with five rounds this
    // is 4. Finishing the round then ends the wave instead of leading to another round.
    wm.CurrentRound = static_cast<int>(wm.CurrentWaveData->GetRoundDatas().size()) - 1;
    // The handler answers through its reference, so the run can come back to the operate step
    // without anybody making a choice.
    bm.OnCheckNeedSelectRemains.AddDetached([](bool& need) { need = false; });
    bm.CurrentStep = Step::RoundFinish;
    bm.roundFinish();
    ASSERT_TRUE(RunToOperate(15));
    ASSERT_EQ(bm.CurrentWave(), 1);
    app().RunFrames(static_cast<int>(eye->moveTime * 60) + 5);
    ExpectAt(eye, eye->PosList[1]);
    const auto saved = BattleCoreSeam::GetPlayingRecord().HugeUnitList;
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved.front().UnitKey, "BigEye");
}

}  // namespace
