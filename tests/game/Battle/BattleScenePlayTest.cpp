#include <gtest/gtest.h>

#include "Battle/Manager/BattleWaveManager.h"
#include "Battle/UI/BattleEventDialogScript.h"
#include "Battle/UI/LearnScript.h"
#include "Battle/UI/MobileSelectRemainsScript.h"
#include "Battle/UI/ResultScripts.h"
#include "Model/Battle/BattleEventBase.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "support/BattleScene.h"

namespace {
// The first shown button of a list, none when none is up.
engine::Button* ShownButton(const std::vector<engine::Ref<engine::Button>>& buttons) {
    for (const auto& b : buttons)
        if (b && b->gameObject()->activeInHierarchy()) return b.get();
    return nullptr;
}
}  // namespace

// A person plays the shipped first level with the mouse alone: Fire each round, a tip's close
// button, the relic offer's skip, the first card of a wave change's events; the level ends on its
// result screen.
TEST_F(BattleSceneTest, TheFirstLevelPlaysToItsResultScreenByClicks) {
    BattleManager& bm = OpenBattle();
    int fights = 0;
    for (int guard = 0; guard < 4000 && !engine::FindObjectOfType<ResultScriptBase>(); ++guard) {
        BattleUIManager& ui = hud();
        if (ui.currentLearnTip && ui.ShownLearnSub >= 0) {
            if (engine::Button* close = ShownButton(ui.currentLearnTip->btnCloses)) Click(close);
            else app().RunFrames(6);
            continue;
        }
        if (MobileSelectRemainsScript* offer = ui.mobileCurrentSelectRemains.get()) {
            if (!offer->isOperating && offer->btnSkip && offer->btnSkip->interactable) Click(offer->btnSkip.get());
            else app().RunFrames(6);
            continue;
        }
        if (BattleEventDialogScript* events = bm.battleWaveManager->CurrentEventDialog.As<BattleEventDialogScript>().get(); events && !events->Closing()) {
            if (events->canOperate && !events->Events.empty()) Click(events->Events.front().get());
            else app().RunFrames(6);
            continue;
        }
        if (bm.CurrentStep == Step::PlayerOperate && !bm.runningDialog && !bm.runningDialogWithBag &&
            ui.btnStart && ui.btnStart->interactable) {
            Click(ui.btnStart.get());
            ++fights;
            continue;
        }
        app().RunFrames(30);
    }
    ResultScriptBase* result = engine::FindObjectOfType<ResultScriptBase>();
    ASSERT_TRUE(result) << "no result screen after " << fights << " fights, stuck at " << StepName(bm.CurrentStep)
                        << " in wave " << bm.CurrentWave();
    EXPECT_GT(fights, 1);
    ASSERT_TRUE(bm.LastResultShown.has_value());
}
