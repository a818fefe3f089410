// The meta game's road a returning player takes, by pointer events alone: from the first scene,
// a talent bought in the tree, a carpet bought and chosen, a Normal run fought to its result, the
// run kept in the run records, an Echo run set up from that record and its first wave, and back
// to the main menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "Battle/Component/BattleUIManager.h"
#include "Battle/Manager/BattleExtraManager.h"
#include "Battle/Manager/BattleManager.h"
#include "Battle/UI/BattleConfigScript.h"
#include "Battle/UI/LearnScript.h"
#include "Battle/UI/ResultScripts.h"
#include "Common/Global.h"
#include "Core/GameManager.h"
#include "Data/UserData.h"
#include "Menu/BattleSaveManager.h"
#include "Menu/CarpetSettingScript.h"
#include "Menu/MainMenuManager.h"
#include "Menu/SelectEchoScript.h"
#include "Menu/SelectModeScript.h"
#include "Menu/SelectPlayerScript.h"
#include "Menu/Startup/StarterManager.h"
#include "Menu/Startup/languageManager.h"
#include "Menu/TalentMenuScript.h"
#include "Model/Effect/TalentBase.h"
#include "Model/Item/CarpetBase.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "support/BattleScene.h"
#include "support/MenuRoad.h"

namespace {

// Plays one long session in a single test, where the stages lean on the save data left by earlier
// ones: crystals pay for talents, a talent opens the carpet menu, and the finished run becomes the
// record the Echo run copies. The helpers cover what a single click cannot: buying a talent,
// telling whether a button can really be hit, and fighting through the panels that interrupt a
// battle. Screen changes mostly go through ClickUntil, which takes one lambda that finds the
// button afresh and one that tells when the change has happened. The chosen carpet and the run's
// ID are carried along and compared again in later stages.
class MetaRoadTest : public MenuRoadTest {
protected:
    // Gives null both when the tree is not open and when no tile has the id, so callers check a
    // single result.
    MobileTalentShowScript* TalentTile(int id) {
        TalentMenuScript* tree = Find<TalentMenuScript>();
        if (!tree) return nullptr;
        // Tiles are matched by talent ID, not by their place in the list. The cast is unchecked
        // and relies on the tree holding tiles of this type.
        for (const auto& tile : tree->showList)
            if (tile && tile->Talent->talentID == id) return static_cast<MobileTalentShowScript*>(tile.get());
        return nullptr;
    }
    // Buys a talent as a person does: its tile, then the unlock button its card shows.
    void BuyTalent(int id) {
        // A failed ASSERT in this helper leaves only the helper, not the test. The talent and
        // crystal checks after the tree closes catch a purchase that stopped here.
        MobileTalentShowScript* tile = TalentTile(id);
        ASSERT_TRUE(tile);
        // The unlock button is looked at only after this click and two frames, because it belongs
        // to the card the tile opens.
        ClickAtMiddle(tile);
        app().RunFrames(2);
        ASSERT_TRUE(tile->btnunlock && tile->btnunlock->gameObject()->activeSelf()) << "talent " << id << " is for sale";
        ClickAtMiddle(tile->btnunlock.get());
        app().RunFrames(2);
        EXPECT_EQ(tile->Status, MobileTalentShowScript::Owned);
    }
    // A button a click at its middle reaches: shown, answering and not covered.
    static bool Reachable(engine::Button* b) {
        // The null, hidden and disabled cases are settled first, so the corners and the raycast
        // are needed only for a button that could answer.
        if (!b || !b->gameObject()->activeInHierarchy() || !b->interactable) return false;
        // Corners 0 and 2 lie opposite each other, so their average is the centre: (100, 40) and
        // (300, 100) give (200, 70).
        const auto c = b->GetComponent<engine::RectTransform>()->GetWorldCorners();
        engine::GameObject* hit = engine::EventSystem::current().Raycast({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2}).gameObject;
        // The ray may hit a label or icon inside the button, which still counts as the button. A
        // panel lying on top is not its child, so a covered button gives false.
        return hit && hit->transform()->IsChildOf(b->transform());
    }
    // Fights as a player who only fires: Fire whenever it answers, every other panel left by its
    // skip, close or cancel, until done says so.
    bool Fight(BattleManager* battle, const std::function<bool()>& done, double maxSeconds) {
        BattleUIManager* hud = BattleUIManager::Of(battle);
        // The deadline uses unscaled time because a panel can set the time scale to zero. Scaled
        // time would then stand still and the loop could run on without end.
        const double until = engine::Time::unscaledTimeAsDouble() + maxSeconds;
        while (engine::Time::unscaledTimeAsDouble() < until) {
            // The goal is tested before anything is clicked, so a panel that done is waiting for
            // is not closed by the clicks below.
            if (done()) return true;
            if (hud->currentLearn && Reachable(hud->currentLearn->btnClose.get())) ClickAtMiddle(hud->currentLearn->btnClose.get());
            // A click can close the tip and free its buttons: one click, then look again.
            if (hud->currentLearnTip)
                for (const auto& close : hud->currentLearnTip->btnCloses)
                    if (Reachable(close.get())) {
                        ClickAtMiddle(close.get());
                        break;
                    }
            // Panels without a case of their own are found by their button's name. A new panel
            // that blocks the fight needs its button name in this list, or the loop waits until
            // the deadline.
            for (engine::Button* b : engine::FindObjectsOfType<engine::Button>()) {
                const std::string name = b->gameObject()->name;
                // The offers at a wave's end name theirs "BtnSkip", the battle event dialog "BtnJump".
                if ((name == "btnSkip" || name == "BtnSkip" || name == "BtnJump" || name == "btnClose" || name == "btnCancel") &&
                    Reachable(b)) {
                    ClickAtMiddle(b);
                    // The click may destroy objects that the found list still points to, so the
                    // scan ends here and the next pass searches again.
                    break;
                }
            }
            // Firing comes last and needs both the player's step and an uncovered button, so a
            // panel still in the way holds the shot back until a later pass.
            if (battle->CurrentStep == Step::PlayerOperate && Reachable(hud->btnStart.get())) ClickAtMiddle(hud->btnStart.get());
            app().RunFrames(10);
        }
        // The last frames may have met the goal just as the time ran out, so it is asked once
        // more.
        return done();
    }
};

TEST_F(MetaRoadTest, TalentCarpetNormalRunRecordsEchoSetUpAndAnEchoWave) {
    // A returning player: crystals to spend and a roster that has opened Echo mode.
    GameProcessModel process = UserData::getDefaultGameProcess();
    // The two talents bought below cost 100 and 150, which leaves 750 when the carpet menu opens.
    process.GameCrystal = 1000;
    process.CheckTalent14_15 = 1;
    for (PlayerRecordModel& record : process.PlayerRecords)
        for (PlayerModeUnlockModel& unlock : record.UnlockRecords) unlock.CurrentModeLevel = 8;
    // The progress has to be on disk before the starter scene loads, since the whole road builds
    // on it.
    UserData::SaveProcess(process);

    ASSERT_TRUE(app().scenes().LoadScene(StarterManager::SceneName));
    ASSERT_TRUE(app().RunUntil([&] { return active() == Global::Scene_Language; }, 20));
    // The first lambda gives null while the language screen is absent, so it can be called at any
    // moment of the scene change.
    ASSERT_TRUE(ClickUntil([&] { auto* s = Find<languageManager>(); return s ? s->btnEN.get() : nullptr; },
                           [&] { return active() == Global::Scene_CG; }));
    ASSERT_TRUE(app().RunUntil(
        [&] {
            // The button is down on even frames and up on odd ones, which makes a fresh press
            // every second frame. Holding it down would count as one press only.
            engine::Input::SetMouseButton(0, engine::Time::frameCount() % 2 == 0);
            return active() == Global::Scene_Main && Find<MainMenuManager>() != nullptr;
        },
        90));
    // The wait can end on an even frame with the button still down, so it is let go before the
    // clicks that follow.
    engine::Input::SetMouseButton(0, false);
    // Takes a pointer to a menu member and returns a finder that looks the menu up on each call,
    // since the menu is replaced between stages. The member pointer is captured by value because
    // the finder outlives this call.
    auto menuButton = [&](engine::Ref<engine::Button> MainMenuManager::*button) {
        return [this, button]() -> engine::Button* {
            MainMenuManager* m = Find<MainMenuManager>();
            // A menu that is busy or leaving yields no button, so a click does not land on one
            // that is on its way out.
            return m && !m->processing ? (m->*button).get() : nullptr;
        };
    };

    // The talent tree: the root, then the carpet talent it opens.
    ASSERT_FALSE(Find<MainMenuManager>()->btnCarpet->gameObject()->activeSelf());
    ASSERT_TRUE(ClickUntil(menuButton(&MainMenuManager::btnTalent), [&] { return Find<TalentMenuScript>() != nullptr; }));
    app().RunFrames(20);
    BuyTalent(1);
    BuyTalent(3);
    ASSERT_TRUE(ClickUntil([&] { auto* t = Find<TalentMenuScript>(); return t ? t->btnBack.get() : nullptr; },
                           [&] { return Find<TalentMenuScript>() == nullptr; }));
    EXPECT_TRUE(GameManager::Instance().CheckPlayerTalent(3));
    // Both prices must have reached the saved progress, not just the screen: 1000 - 100 - 150 =
    // 750.
    EXPECT_EQ(UserData::GetProcess().GameCrystal, 1000 - 100 - 150);
    app().RunFrames(5);
    ASSERT_TRUE(Find<MainMenuManager>()->btnCarpet->gameObject()->activeSelf()) << "the carpet talent shows the carpet button";

    // The carpet menu: the next carpet bought, then chosen.
    ASSERT_TRUE(ClickUntil(menuButton(&MainMenuManager::btnCarpet),
                           [&] { auto* c = Find<CarpetSettingScript>(); return c && c->canOperate; }));
    CarpetSettingScript* carpets = Find<CarpetSettingScript>();
    ClickAtMiddle(carpets->btnRight.get());
    // The step to the right makes the menu busy for a while, and the select button is pressed only
    // once it answers again.
    ASSERT_TRUE(app().RunUntil([&] { return carpets->canOperate; }, 2));
    // One step right from the first carpet is index 1.
    CarpetBase* chosen = carpets->showList[1]->Carpet.get();
    // The same button does two jobs: the first click unlocks the carpet, and the second, once it
    // is owned, selects it.
    ClickAtMiddle(carpets->btnSelect.get());
    ASSERT_TRUE(carpets->showList[1]->Unlocked);
    ClickAtMiddle(carpets->btnSelect.get());
    EXPECT_EQ(UserData::GetProcess().SelectedCarpet, chosen->itemKey);
    ASSERT_TRUE(ClickUntil([&] { auto* c = Find<CarpetSettingScript>(); return c ? c->btnBack.get() : nullptr; },
                           [&] { return Find<CarpetSettingScript>() == nullptr; }));

    // A Normal run, fired through to its result.
    ASSERT_TRUE(ClickUntil(menuButton(&MainMenuManager::btnStart), [&] { return Find<SelectModeScript>() != nullptr; }));
    ASSERT_TRUE(ClickUntil([&] { auto* s = Find<SelectModeScript>(); return s ? s->btnMode1.get() : nullptr; },
                           [&] { return Find<SelectPlayerScript>() != nullptr; }));
    ASSERT_TRUE(ClickUntil([&] { auto* s = Find<SelectPlayerScript>(); return s ? s->btnStart.get() : nullptr; },
                           [&] { return Find<BattleManager>() != nullptr; }));
    const PlayingRecordModel normal = UserData::GetPlayingRecord();
    EXPECT_EQ(normal.CurrentCarpet.CarpetKey, chosen->itemKey);
    EXPECT_EQ(normal.DefaultDeleteTimes, 2) << "the first talent's two delete charges";
    BattleManager* battle = Find<BattleManager>();
    // The carpet may appear some frames after the battle manager does, so both pointers are
    // awaited before the key is read.
    ASSERT_TRUE(app().RunUntil([&] { return battle->battleExtraManager && battle->battleExtraManager->CurrentCarpet; }, 10));
    EXPECT_EQ(battle->battleExtraManager->CurrentCarpet->itemKey, chosen->itemKey) << "the run plays on the chosen carpet";
    // A win and a loss both count here, as the later stages need only a finished run.
    ASSERT_TRUE(Fight(battle, [&] { return BattleUIManager::Of(battle)->currentResult.get() != nullptr; }, 3600))
        << "the run never came to its result";
    // Both conditions matter: the battle must be gone and the new menu present. From here on the
    // battle pointer is stale, and it is looked up again for the Echo run.
    ASSERT_TRUE(ClickUntil([&] { auto* r = Find<ResultScriptBase>(); return r ? r->btnBack.get() : nullptr; },
                           [&] { return Find<BattleManager>() == nullptr && Find<MainMenuManager>() != nullptr; }, 30));
    ASSERT_EQ(GameManager::Instance().BattleSave.Records.size(), 1u);
    // The ID is copied out as text, so it can be compared after the screens and records it came
    // from have changed.
    const std::string runId = GameManager::Instance().BattleSave.Records.front().RecordID;

    // The run records: the run is there, and is kept.
    ASSERT_TRUE(ClickUntil(menuButton(&MainMenuManager::btnBattleSave), [&] { return Find<BattleSaveManager>() != nullptr; }));
    BattleSaveManager* records = Find<BattleSaveManager>();
    ASSERT_EQ(records->records.size(), 1u);
    BattleSaveShowScript* row = records->records.front().get();
    EXPECT_EQ(row->Model.RecordID, runId);
    EXPECT_TRUE(row->Selected);
    // Keeping a run can rebuild the rows, so the button is fetched through the list each time.
    // Success is read from the saved data rather than from the button.
    ASSERT_TRUE(ClickUntil([&] { return records->records.front()->btnCollection.get(); },
                           [&] { return UserData::GetBattleSave().Records.front().Collectioned; }, 5));
    ASSERT_TRUE(ClickUntil([&] { auto* r = Find<BattleSaveManager>(); return r ? r->btnBack.get() : nullptr; },
                           [&] { return Find<BattleSaveManager>() == nullptr; }));

    // The Echo set-up from that record, and the Echo run's first wave.
    ASSERT_TRUE(ClickUntil(menuButton(&MainMenuManager::btnStart), [&] { return Find<SelectModeScript>() != nullptr; }));
    ASSERT_TRUE(ClickUntil([&] { auto* s = Find<SelectModeScript>(); return s ? s->btnMode2.get() : nullptr; },
                           [&] { auto* e = Find<SelectEchoScript>(); return e && e->canOperate; }));
    SelectEchoScript* echo = Find<SelectEchoScript>();
    // Nothing has been clicked on this screen yet, so the only record must already be selected.
    ASSERT_TRUE(echo->selectedRecord);
    EXPECT_EQ(echo->selectedRecord->Model.RecordID, runId);
    ASSERT_TRUE(ClickUntil([&] { auto* e = Find<SelectEchoScript>(); return e ? e->btnStart.get() : nullptr; },
                           [&] { return Find<BattleManager>() != nullptr; }));
    const PlayingRecordModel echoRun = UserData::GetPlayingRecord();
    EXPECT_EQ(echoRun.CurrentModeKey, "EchoMode");
    // The link points to the ID inside the copied playing record, not to the ID of the save entry
    // around it.
    EXPECT_EQ(echoRun.CopyFromRecordID, GameManager::Instance().BattleSave.Records.front().playingRecord.RecordID);
    EXPECT_EQ(echoRun.CurrentCarpet.CarpetKey, chosen->itemKey) << "the Echo run keeps the run's carpet";
    battle = Find<BattleManager>();
    ASSERT_TRUE(app().RunUntil([&] { return battle->CurrentStep == Step::PlayerOperate; }, 30));
    EXPECT_TRUE(battle->IsEchoMode);
    // The wave may end with the run going on or with the run lost. Accepting the result as well
    // keeps a loss from using up the whole time limit.
    ASSERT_TRUE(Fight(battle, [&] { return battle->CurrentWave() >= 1 || BattleUIManager::Of(battle)->currentResult; }, 600))
        << "the Echo run's first wave never ended";

    // And back to the main menu: through the settings panel's abandon when the run goes on.
    BattleUIManager* hud = BattleUIManager::Of(battle);
    if (!hud->currentResult) {
        // Offers at the wave's end can still cover the screen, so the fight goes on until the
        // player may act. If that is already so, no shot is fired.
        ASSERT_TRUE(Fight(battle, [&] { return battle->CurrentStep == Step::PlayerOperate; }, 60));
        ASSERT_TRUE(ClickUntil([&] { return hud->btnConfig.get(); }, [&] { return Find<BattleConfigScript>() != nullptr; }));
        // Abandoning takes two steps: this button only opens the confirmation, and the confirm
        // button then brings up the result.
        ASSERT_TRUE(ClickUntil([&] { auto* c = Find<BattleConfigScript>(); return c ? c->btnLose.get() : nullptr; },
                               [&] { auto* c = Find<BattleConfigScript>(); return c && c->abandonConfirm->activeSelf(); }));
        ASSERT_TRUE(ClickUntil([&] { auto* c = Find<BattleConfigScript>(); return c ? c->btnConfirmAbandon.get() : nullptr; },
                               [&] { return hud->currentResult.get() != nullptr; }));
    }
    // A lost run and an abandoned one meet here, since both have a result screen with a back
    // button.
    ASSERT_TRUE(ClickUntil([&] { auto* r = Find<ResultScriptBase>(); return r ? r->btnBack.get() : nullptr; },
                           [&] { return Find<BattleManager>() == nullptr && Find<MainMenuManager>() != nullptr; }, 30));
    EXPECT_EQ(active(), Global::Scene_Main);
    // The saved run must be marked as ended, because the main menu's continue button answers only
    // while a running game is saved.
    EXPECT_FALSE(UserData::GetPlayingRecord().GameRunning);
}

}  // namespace
