// The road a person takes on a first start, by pointer events alone: the first scene, the language,
// the intro, the main menu, the mode choice, the run set-up, a battle, its result and the main menu.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Battle/Component/BattleUIManager.h"
#include "Battle/Manager/BattleManager.h"
#include "Battle/UI/BattleConfigScript.h"
#include "Battle/UI/LearnScript.h"
#include "Battle/UI/ResultScripts.h"
#include "Common/Global.h"
#include "Core/GameManager.h"
#include "Data/Local.h"
#include "Data/UserData.h"
#include "Menu/MainMenuManager.h"
#include "Menu/SelectModeScript.h"
#include "Menu/SelectPlayerScript.h"
#include "Menu/Startup/StarterManager.h"
#include "Menu/Startup/languageManager.h"
#include "Model/Life/PlayerBase.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/Selectable.h"
#include "support/BattleScene.h"
#include "support/MenuRoad.h"

namespace {

// Adds nothing to the shared fixture; it gives the road a suite name of its own.
class WholeRoadTest : public MenuRoadTest {};

// Every step needs the screen the step before it opened, so the steps are assertions that end the
// test at the first screen that fails to come.
TEST_F(WholeRoadTest, FromTheFirstSceneToABattleAndBackToTheMainMenu) {
    ASSERT_TRUE(app().scenes().LoadScene(StarterManager::SceneName));
    ASSERT_TRUE(app().RunUntil([&] { return active() == Global::Scene_Language; }, 20));

    // The button is passed as a lookup and not as a pointer, because its screen may not exist yet;
    // until then the lookup gives null.
    ASSERT_TRUE(ClickUntil([&] { auto* s = Find<languageManager>(); return s ? s->btnEN.get() : nullptr; },
                           [&] { return active() == Global::Scene_CG; }));
    EXPECT_EQ(UserData::GetConfig().Language, GameLanguage::English);

    // The intro: one click per page until it leaves.
    ASSERT_TRUE(app().RunUntil(
        [&] {
            // Down on even frames and up on odd ones: frame 100 presses, 101 releases, 102 presses
            // again. A button held down would count as one press only.
            engine::Input::SetMouseButton(0, engine::Time::frameCount() % 2 == 0);
            return active() == Global::Scene_Main;
        },
        90));
    // The wait may end on an even frame with the button still down, and the clicks that follow
    // have to start from a released one.
    engine::Input::SetMouseButton(0, false);

    ASSERT_TRUE(ClickUntil([&] { auto* m = Find<MainMenuManager>(); return m ? m->btnStart.get() : nullptr; },
                           [&] { return Find<SelectModeScript>() != nullptr; }));
    ASSERT_TRUE(ClickUntil([&] { auto* s = Find<SelectModeScript>(); return s ? s->btnMode1.get() : nullptr; },
                           [&] { return Find<SelectPlayerScript>() != nullptr; }));
    SelectPlayerScript* setUp = Find<SelectPlayerScript>();
    ASSERT_TRUE(setUp);
    ASSERT_TRUE(ClickUntil([&] { auto* s = Find<SelectPlayerScript>(); return s ? s->btnStart.get() : nullptr; },
                           [&] { return Find<BattleManager>() != nullptr; }));

    BattleManager* battle = Find<BattleManager>();
    ASSERT_TRUE(battle);
    // A first battle opens the tutorial, then its tips: each is closed with its close button.
    BattleUIManager* hud = BattleUIManager::Of(battle);
    ASSERT_TRUE(hud);
    // The guard ends the loop after 2000 passes, so a battle that gets stuck fails the assertion
    // below instead of hanging the run.
    for (int guard = 0; guard < 2000 && battle->CurrentStep != Step::PlayerOperate; ++guard) {
        // The button may be active itself while a parent is hidden, so the whole hierarchy is
        // asked.
        if (hud->currentLearn && hud->currentLearn->btnClose->gameObject()->activeInHierarchy()) {
            ClickAtMiddle(hud->currentLearn->btnClose.get());
            continue;
        }
        if (hud->currentLearnTip && hud->ShownLearnSub >= 0)
            for (const auto& close : hud->currentLearnTip->btnCloses)
                if (close && close->gameObject()->activeInHierarchy()) {
                    ClickAtMiddle(close.get());
                    // One close per pass: the click may change the tip whose list is being walked,
                    // so the state is read afresh on the next pass.
                    break;
                }
        // Lets the battle move on between looks. A closed tip also comes through here, since its
        // break leaves only the inner loop, while the tutorial's continue skips it.
        app().RunFrames(6);
    }
    ASSERT_EQ(battle->CurrentStep, Step::PlayerOperate) << "the battle never let the player act";
    EXPECT_EQ(UserData::GetConfig().LearnGame, 1) << "the tutorial is marked as seen";
    // The run the set-up wrote is the one the battle plays.
    PlayingRecordModel record = UserData::GetPlayingRecord();
    EXPECT_EQ(record.CurrentModeKey, "NormalMode");
    EXPECT_FALSE(record.Bullets.empty());
    ASSERT_TRUE(battle->CurrentPlayer());
    // The road never picks a character, so the key is compared with the record and not with a
    // fixed name.
    EXPECT_EQ(battle->CurrentPlayer()->LifeKey, record.CurrentPlayerKey);

    // Menu, abandon, confirm: the defeat screen, whose button leads back to the main menu.
    ASSERT_TRUE(ClickUntil([&] { return hud->btnConfig.get(); }, [&] { return Find<BattleConfigScript>() != nullptr; }));
    // The abandon button only brings up the confirmation; the defeat screen comes after the second
    // button.
    ASSERT_TRUE(ClickUntil([&] { auto* c = Find<BattleConfigScript>(); return c ? c->btnLose.get() : nullptr; },
                           [&] { auto* c = Find<BattleConfigScript>(); return c && c->abandonConfirm->activeSelf(); }));
    ASSERT_TRUE(ClickUntil(
        [&] { auto* c = Find<BattleConfigScript>(); return c ? c->btnConfirmAbandon.get() : nullptr; },
        [&] { return Find<FailResultScript>() != nullptr; }));
    // Both halves are needed: the battle has to be gone and the menu there, as either alone could
    // hold in the middle of the change. From here the battle and hud pointers must not be used.
    ASSERT_TRUE(ClickUntil([&] { auto* r = Find<FailResultScript>(); return r ? r->btnBack.get() : nullptr; },
                           [&] { return Find<BattleManager>() == nullptr && Find<MainMenuManager>() != nullptr; }, 30));
    EXPECT_EQ(active(), Global::Scene_Main);
    EXPECT_FALSE(UserData::GetPlayingRecord().GameRunning) << "the abandoned run is over";
    MainMenuManager* menu = Find<MainMenuManager>();
    ASSERT_TRUE(menu);
    // The stored record and the button have to agree: with no run going, continue can't be
    // pressed.
    EXPECT_FALSE(menu->btnContinue->interactable) << "nothing left to continue";
}

}  // namespace
